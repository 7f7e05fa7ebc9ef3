/*
 * Paints the shortcut list itself, with the item data as a CAccelsOb pointer that tells whether
 * the shortcut is locked. Focus changes repaint the selected item through RepaintSelected.
 */
#include "app/AccelListBox.h"
#include "app/AccelsOb.h"

IMPLEMENT_DYNAMIC(CAccelListBox, CListBox)

BEGIN_MESSAGE_MAP(CAccelListBox, CListBox)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CAccelListBox::CAccelListBox()
    : m_crHighlight(::GetSysColor(COLOR_HIGHLIGHT)), m_crHighlightText(::GetSysColor(COLOR_HIGHLIGHTTEXT)),
      m_crGrayText(::GetSysColor(COLOR_GRAYTEXT)), m_crWindow(::GetSysColor(COLOR_WINDOW))
{
}

void CAccelListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // Windows passes -1 when there is no item to draw, as in an empty list with the focus.
    if ((int)lpDIS->itemID == -1)
        return;
    HDC hdc = lpDIS->hDC;
    bool bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    bool bFocusAction = (lpDIS->itemAction & ODA_FOCUS) != 0;
    if (GetCount() <= 0) {
        ::FillRect(hdc, &lpDIS->rcItem, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        if (bSelected && bFocusAction)
            ::DrawFocusRect(hdc, &lpDIS->rcItem);
        return;
    }
    CString strText;
    GetText((int)lpDIS->itemID, strText);
    const CAccelsOb* pAccel = (const CAccelsOb*)lpDIS->itemData;
    COLORREF crText = m_crHighlightText, crBack = m_crHighlight;
    // The lock comes before the selection, so a selected locked shortcut keeps the grey text and
    // window background. An item without a pointer is drawn as unlocked.
    if (pAccel && pAccel->m_bLocked) {
        crText = m_crGrayText;
        crBack = m_crWindow;
    } else if (!bSelected) {
        crText = ::GetSysColor(COLOR_WINDOWTEXT);
        crBack = m_crWindow;
    }
    COLORREF crOldText = ::SetTextColor(hdc, crText);
    COLORREF crOldBack = ::SetBkColor(hdc, crBack);
    HBRUSH hBrush = ::CreateSolidBrush(crBack);
    ::FillRect(hdc, &lpDIS->rcItem, hBrush);
    ::DeleteObject(hBrush);
    RECT rc = lpDIS->rcItem;
    ::DrawTextA(hdc, strText, strText.GetLength(), &rc, DT_NOPREFIX);
    // DrawFocusRect inverts pixels, so a second call on the same rectangle would erase it.
    if (bSelected && bFocusAction)
        ::DrawFocusRect(hdc, &lpDIS->rcItem);
    ::SetTextColor(hdc, crOldText);
    ::SetBkColor(hdc, crOldBack);
}

void CAccelListBox::RepaintSelected()
{
    // GetCurSel is negative without a selection, and then there is nothing to repaint.
    int nSel = GetCurSel();
    RECT rc;
    if (nSel >= 0 && GetItemRect(nSel, &rc) != LB_ERR) {
        ::InvalidateRect(m_hWnd, &rc, TRUE);
        ::UpdateWindow(m_hWnd);
    }
}

void CAccelListBox::OnSetFocus(CWnd*)
{
    // The list box handles the focus change first, so the repaint shows its new state.
    Default();
    RepaintSelected();
}

void CAccelListBox::OnKillFocus(CWnd*)
{
    Default();
    RepaintSelected();
}
