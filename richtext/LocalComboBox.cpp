/*
 * Gives a format bar's combo box its text lookup and its keyboard behaviour, with keys caught in
 * PreTranslateMessage before the control sees them; returning TRUE there consumes the key.
 */
#include "richtext/LocalComboBox.h"
#include "richtext/FormatBar.h"

IMPLEMENT_DYNAMIC(CLocalComboBox, CStyleCombo)

CString CLocalComboBox::GetCurrentText() const
{
    CString text;
    int nSel = GetCurSel();
    if (nSel == CB_ERR)
        GetWindowText(text);
    else
        GetLBText(nSel, text);
    return text;
}

void CLocalComboBox::SelectText(const char* lpszText, BOOL bExact)
{
    int nIndex = bExact ? FindStringExact(-1, lpszText) : FindString(-1, lpszText);
    if (nIndex == CB_ERR) {
        // Clearing the selection also empties the edit field, so the text has to be written
        // afterwards.
        SetCurSel(-1);
        SetWindowText(lpszText);
    } else if (nIndex != GetCurSel()) {
        SetCurSel(nIndex);
    }
}

BOOL CLocalComboBox::LimitText(int nMaxChars)
{
    BOOL bDone = CStyleCombo::LimitText(nMaxChars);
    if (bDone)
        m_nLimitText = nMaxChars;
    return bDone;
}

BOOL CLocalComboBox::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CStyleCombo::PreTranslateMessage(pMsg);
    // Null when the parent is no CFormatBar; Enter and Escape are then consumed without effect.
    CFormatBar* pBar = dynamic_cast<CFormatBar*>(GetParent());
    switch (pMsg->wParam) {
    case VK_TAB:
        if (CWnd* pBarWnd = GetParent()) {
            HWND hNext = ::GetNextDlgTabItem(pBarWnd->GetSafeHwnd(), GetSafeHwnd(), ::GetKeyState(VK_SHIFT) < 0);
            if (hNext)
                ::SetFocus(hNext);
        }
        return TRUE;
    case VK_ESCAPE:
        if (pBar)
            pBar->SyncWithSelection();
        [[fallthrough]];  // then as Enter
    case VK_RETURN:
        if (pBar)
            pBar->NotifyOwner(NM_RETURN);
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        // A plain arrow on a closed list opens it instead of changing the selection. With the list
        // open, or with Alt or Ctrl held, the key goes on to the base class.
        if (::GetKeyState(VK_MENU) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 && !GetDroppedState()) {
            ShowDropDown();
            return TRUE;
        }
        break;
    }
    return CStyleCombo::PreTranslateMessage(pMsg);
}
