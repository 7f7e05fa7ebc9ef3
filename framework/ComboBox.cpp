/*
 * Holds the two combo box operations that need more than one message: fetching an item's text into
 * a string, and turning the owner-draw messages passed back to the control into virtual calls.
 */
#include "framework/ComboBox.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    int n = GetLBTextLen(nIndex);
    if (n == CB_ERR) {
        rString.Empty();
        return;
    }
    // CB_GETLBTEXTLEN leaves out the terminating zero, so a text of 5 characters needs a buffer of
    // 6.
    SendMessage(CB_GETLBTEXT, nIndex, (LPARAM)rString.GetBuffer(n + 1));
    rString.ReleaseBuffer();
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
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
