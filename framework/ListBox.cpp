/*
 * Fetches item text, unpacks point lookups and passes the owner-draw messages to the virtual
 * DrawItem and MeasureItem.
 */
#include "framework/ListBox.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

void CListBox::GetText(int nIndex, CString& rString) const
{
    int n = GetTextLen(nIndex);
    if (n == LB_ERR) {
        rString.Empty();
        return;
    }
    // LB_GETTEXTLEN leaves out the terminator, hence n + 1.
    SendMessage(LB_GETTEXT, nIndex, (LPARAM)rString.GetBuffer(n + 1));
    rString.ReleaseBuffer();
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    DWORD r = (DWORD)SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    // The high word is the outside flag, the low word the index: 0x00010003 means item 3, point
    // outside.
    bOutside = HIWORD(r);
    return LOWORD(r);
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The base class goes first; what it handles never reaches the virtuals.
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    if (message == WM_DRAWITEM)
        DrawItem((LPDRAWITEMSTRUCT)lParam);
    else if (message == WM_MEASUREITEM)
        MeasureItem((LPMEASUREITEMSTRUCT)lParam);
    else
        return FALSE;
    *pResult = TRUE;
    return TRUE;
}
