#include "framework/FindReplaceDialog.h"
#include "framework/Wnd.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFindReplaceDialog, CDialog)


CFindReplaceDialog::CFindReplaceDialog()
{
    memset(&m_fr, 0, sizeof(m_fr));
    m_fr.lStructSize = sizeof(m_fr);
    m_fr.lpstrFindWhat = m_szFindWhat;
    m_fr.wFindWhatLen = sizeof(m_szFindWhat);
    m_fr.lpstrReplaceWith = m_szReplaceWith;
    m_fr.wReplaceWithLen = sizeof(m_szReplaceWith);
    m_fr.lCustData = (LPARAM)this;
}

BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, const char* pszFindWhat, const char* pszReplaceWith,
                                DWORD dwFlags, CWnd* pParentWnd)
{
    lstrcpynA(m_szFindWhat, pszFindWhat ? pszFindWhat : "", sizeof(m_szFindWhat));
    lstrcpynA(m_szReplaceWith, pszReplaceWith ? pszReplaceWith : "", sizeof(m_szReplaceWith));
    m_fr.Flags = dwFlags;
    m_fr.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_fr.hInstance = nullptr;
    AfxHookWindowCreate(this);
    HWND hWnd = bFindDialogOnly ? ::FindTextA(&m_fr) : ::ReplaceTextA(&m_fr);
    AfxUnhookWindowCreate();
    if (!hWnd && m_hWnd)
        Detach();
    return hWnd != nullptr;
}

CFindReplaceDialog* CFindReplaceDialog::GetNotifier(LPARAM lParam)
{
    return lParam ? reinterpret_cast<CFindReplaceDialog*>(reinterpret_cast<FINDREPLACEA*>(lParam)->lCustData) : nullptr;
}

void CFindReplaceDialog::PostNcDestroy()
{
    delete this;
}
