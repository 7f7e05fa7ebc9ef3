/*
 * Turns two toolbar buttons into gaps and lays combo boxes over them, then fills one with the
 * screen's font families and the other with the caller's sizes. The static helpers set and read a
 * combo's selection by text.
 */
#include "richtext/EditToolbar.h"

IMPLEMENT_DYNCREATE(CEditToolbar, CToolBarEx)

namespace
{
int CALLBACK AddFamily(const LOGFONTA* pFont, const TEXTMETRICA*, DWORD, LPARAM lParam)
{
    CComboBox* pCombo = reinterpret_cast<CComboBox*>(lParam);
    // The search keeps a family that is reported again from being listed twice.
    if (pCombo->FindStringExact(-1, pFont->lfFaceName) < 0)
        pCombo->AddString(pFont->lfFaceName);
    // Nonzero asks for the next family.
    return 1;
}

BOOL PlaceCombo(CToolBarEx& bar, int nButton, UINT nId, int nWidth, int nLeftInset, DWORD dwStyle, CComboBox& combo)
{
    // For a separator the last argument is its width, which reserves the room the combo covers.
    bar.SetButtonInfo(nButton, nId, TBSTYLE_SEP, nWidth);
    CRect rect;
    bar.GetItemRect(nButton, &rect);
    rect.left += nLeftInset;
    rect.top = 1;
    // The height of a drop-down combo includes its opened list.
    rect.bottom = 201;
    if (!combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | dwStyle, rect, &bar, nId))
        return FALSE;
    combo.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    return TRUE;
}
}

BOOL CEditToolbar::AddFontCombos(UINT nNameId, UINT nSizeId, DWORD dwSizeStyle, const char* const* ppszSizes,
                                 int nSizes)
{
    // the size takes the layout's second button: a separator between the two stays
    int nSizeButton = 1;
    while (nSizeButton < GetCount() - 1 && (GetButtonStyle(nSizeButton) & TBSTYLE_SEP))
        ++nSizeButton;
    // The name combo goes first: widening button 0 shifts the later buttons, and the size combo's
    // rectangle must be read after that.
    if (!PlaceCombo(*this, 0, nNameId, 150, 0, CBS_DROPDOWN | WS_VSCROLL | CBS_SORT, m_wndFontName) ||
        !PlaceCombo(*this, nSizeButton, nSizeId, 50, 5, dwSizeStyle, m_wndFontSize))
        return FALSE;
    HDC hdc = ::GetDC(GetSafeHwnd());
    ::EnumFontFamiliesA(hdc, nullptr, AddFamily, (LPARAM)&m_wndFontName);
    ::ReleaseDC(GetSafeHwnd(), hdc);
    for (int i = 0; i < nSizes; ++i)
        m_wndFontSize.AddString(ppszSizes[i]);
    return TRUE;
}

void CEditToolbar::SelectText(CComboBox& combo, const char* pszText)
{
    const int nIndex = combo.FindStringExact(-1, pszText);
    combo.SetCurSel(nIndex);
    // The mask isolates the combo kind, since CBS_DROPDOWNLIST (3) also contains the CBS_DROPDOWN
    // bit (2).
    if (nIndex < 0 && (combo.GetStyle() & 3) == CBS_DROPDOWN)
        combo.SetWindowText(pszText);  // a face the screen lacks still shows by its name
}

CString CEditToolbar::SelectedText(const CComboBox& combo)
{
    CString strText;
    if (combo.GetCurSel() >= 0)
        combo.GetLBText(combo.GetCurSel(), strText);
    return strText;
}
