/*
 * Moves plain text between strings and the Windows clipboard through global memory blocks, opening
 * the clipboard for the caller's window and closing it before returning.
 */
#include "app/ClipboardHelpers.h"

#include <string.h>

namespace
{
class CWaitCursorScope
{
public:
    CWaitCursorScope() : m_hOld(::SetCursor(::LoadCursor(NULL, IDC_WAIT))) {}
    ~CWaitCursorScope() { ::SetCursor(m_hOld); }

private:
    HCURSOR m_hOld;
};
}

BOOL CopyTextToClipboard(LPCSTR pszText, HWND hOwner)
{
    if (pszText == NULL || *pszText == 0)
        return FALSE;
    CWaitCursorScope wait;
    // The terminator is counted in, since CF_TEXT ends at a zero byte: "abc" takes 4 bytes.
    SIZE_T nSize = strlen(pszText) + 1;
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (hBlock == NULL)
        return FALSE;
    char* pBlock = (char*)::GlobalLock(hBlock);
    if (pBlock == NULL)
    {
        ::GlobalFree(hBlock);
        return FALSE;
    }
    memcpy(pBlock, pszText, nSize);
    ::GlobalUnlock(hBlock);
    if (!::OpenClipboard(hOwner))
    {
        ::GlobalFree(hBlock);
        return FALSE;
    }
    BOOL bOk = ::EmptyClipboard() && ::SetClipboardData(CF_TEXT, hBlock) != NULL;
    ::CloseClipboard();
    // After a successful SetClipboardData the system owns the block, so it is freed here only when
    // the hand-over failed.
    if (!bOk)
        ::GlobalFree(hBlock);
    return bOk;
}

BOOL GetClipboardText(CString& strText, HWND hOwner)
{
    if (!::IsClipboardFormatAvailable(CF_TEXT) || !::OpenClipboard(hOwner))
        return FALSE;
    BOOL bOk = FALSE;
    // The handle stays the clipboard's: it is locked and copied before CloseClipboard and not
    // freed.
    HANDLE hData = ::GetClipboardData(CF_TEXT);
    const char* pData = hData != NULL ? (const char*)::GlobalLock(hData) : NULL;
    if (pData != NULL)
    {
        // The block may lack its terminator; never read past its size.
        SIZE_T nSize = ::GlobalSize(hData);
        strText = CString(pData, (int)strnlen(pData, nSize));
        ::GlobalUnlock(hData);
        bOk = TRUE;
    }
    ::CloseClipboard();
    return bOk;
}
