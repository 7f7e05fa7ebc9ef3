/*
 * Creates the status bar window and reads pane text back by asking the control for the length
 * before fetching the characters.
 */
#include "framework/StatusBarCtrl.h"
#include "framework/CommonControls.h"

IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

BOOL CStatusBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxInitCommonControls(ICC_BAR_CLASSES);
    return CWnd::Create(STATUSCLASSNAMEA, nullptr, dwStyle, rect, pParentWnd, nID);
}

CString CStatusBarCtrl::GetText(int nPane, int* pType) const
{
    // The low word is the text length, the high word the drawing type.
    DWORD r = (DWORD)SendMessage(SB_GETTEXTLENGTHA, nPane);
    CString text;
    SendMessage(SB_GETTEXTA, nPane, (LPARAM)text.GetBuffer(LOWORD(r) + 1));
    text.ReleaseBuffer(LOWORD(r));
    if (pType)
        *pType = HIWORD(r);
    return text;
}
