/*
 * Fills the clipboard with a run of one repeated character and builds the message that a paste
 * over the limit should show.
 */
#include "support/LargeClipboard.h"

#include <cstring>

bool PutClipboardText(HWND hOwner, size_t nBytes, char ch)
{
    if (!::OpenClipboard(hOwner))
        return false;
    ::EmptyClipboard();
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, nBytes + 1);
    char* p = hText ? static_cast<char*>(::GlobalLock(hText)) : nullptr;
    if (p)
    {
        memset(p, ch, nBytes);
        p[nBytes] = '\0';
        ::GlobalUnlock(hText);
    }
    // The system owns the block once SetClipboardData succeeds, so it is freed here only if that
    // failed.
    bool bPut = p && ::SetClipboardData(CF_TEXT, hText);
    if (!bPut && hText)
        ::GlobalFree(hText);
    ::CloseClipboard();
    return bPut;
}

std::string PasteTooLargeMessage(int nMB)
{
    return "The note with the pasted text is too large: " + std::to_string(nMB) +
           " MB of text, more than the 256 MB a note holds.";
}
