/*
 * Builds a popup menu whose command ids do three jobs: index into the colour table, string
 * resource of the label, and command sent on a click. Drawing and GetColorOfId both resolve an id
 * through ColorOfId, so the swatch and the chosen colour agree. RememberClickColor then stores the
 * choice under the setting picked by the pending flags in g_pSettings, and the two getters read
 * those settings back.
 */
#include "richtext/ColorMenu.h"
#include "app/BasedApp.h"
#include "app/VelmoraSettings.h"
#include "editors/DisplayIC.h"
#include "framework/String.h"

namespace
{
// A COLORREF has red in its low byte, so 0x0000FF is red. The order must follow the command ids
// from kFirstColor up.
const COLORREF kColors[] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0,
    0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x0A80F5,
};
// 33218 - 33200 + 1 = 19 items: the 17 table colours, then the custom and the automatic one.
const int kItems = CColorMenu::kAutomatic - CColorMenu::kFirstColor + 1;
const int kSwatchWidth = 50;

int SettingInt(const char* pszKey, int nDefault)
{
    return g_pBasedApp ? g_pBasedApp->GetSettingInt("Settings", pszKey, nDefault) : nDefault;
}

COLORREF ColorOfId(UINT nID)
{
    if (nID >= CColorMenu::kFirstColor && nID < CColorMenu::kCustom)
        return kColors[nID - CColorMenu::kFirstColor];
    if (nID == CColorMenu::kCustom)
        return (COLORREF)SettingInt("ClickTextColor", (int)::GetSysColor(COLOR_WINDOWTEXT));
    return ::GetSysColor(COLOR_WINDOWTEXT);
}

CString LabelOf(UINT nID)
{
    CString strLabel;
    strLabel.LoadString(nID);
    return strLabel;
}
}

CColorMenu::CColorMenu()
{
    CreatePopupMenu();
    for (int i = 0; i < kItems; ++i)
        AppendMenu(MF_OWNERDRAW, kFirstColor + i, (const char*)(UINT_PTR)(kFirstColor + i));
}

CColorMenu::~CColorMenu()
{
    DestroyMenu();
}

void CColorMenu::Measure(LPMEASUREITEMSTRUCT lpMIS)
{
    CString strLabel = LabelOf(LOWORD(lpMIS->itemID));  // the command, whatever the high word holds
    CDisplayIC dc;
    SIZE size = {};
    ::GetTextExtentPoint32A(dc.m_hDC, strLabel, strLabel.GetLength(), &size);
    // The extra 50 pixels are the swatch column: DrawItem paints the swatch from 5 to 45 and
    // starts the text at 50.
    lpMIS->itemWidth = size.cx + kSwatchWidth;
    lpMIS->itemHeight = size.cy;
}

void CColorMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    HDC hDC = lpDIS->hDC;
    RECT rc = lpDIS->rcItem;
    BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    if (lpDIS->itemState & ODS_FOCUS)
        ::DrawFocusRect(hDC, &rc);
    HBRUSH hBack = ::CreateSolidBrush(bSelected ? ::GetSysColor(COLOR_HIGHLIGHT) : ::GetBkColor(hDC));
    ::FillRect(hDC, &rc, hBack);
    ::DeleteObject(hBack);
    COLORREF clrOldText = ::SetTextColor(hDC, bSelected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : ::GetTextColor(hDC));
    int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    CString strLabel = LabelOf(lpDIS->itemID);
    ::TextOutA(hDC, rc.left + kSwatchWidth, rc.top, strLabel, strLabel.GetLength());
    HBRUSH hSwatch = ::CreateSolidBrush(ColorOfId(lpDIS->itemID));
    HGDIOBJ hOldBrush = ::SelectObject(hDC, hSwatch);
    // A menu's context may come with the null pen; the outline then takes a fresh context's pen.
    const bool bNoPen = ::GetCurrentObject(hDC, OBJ_PEN) == ::GetStockObject(NULL_PEN);
    HGDIOBJ hOldPen = bNoPen ? ::SelectObject(hDC, ::GetStockObject(BLACK_PEN)) : nullptr;
    ::Rectangle(hDC, rc.left + 5, rc.top + 2, rc.left + 45, rc.bottom - 2);
    // hOldPen is null when the context kept its own pen, and then there is nothing to put back.
    if (hOldPen)
        ::SelectObject(hDC, hOldPen);
    ::SelectObject(hDC, hOldBrush);
    ::DeleteObject(hSwatch);
    ::SetBkMode(hDC, nOldMode);
    ::SetTextColor(hDC, clrOldText);
}

COLORREF GetColorOfId(UINT nID)
{
    COLORREF clr = ColorOfId(nID);
    RememberClickColor(clr);
    return clr;
}

void RememberClickColor(COLORREF clr)
{
    if (!g_pSettings || !g_pBasedApp)
        return;
    // The fill flag is tested first and stays set; the text flag is cleared once its colour is
    // stored.
    if (g_pSettings->m_bTextFillPending) {
        g_pBasedApp->WriteSettingInt("Settings", "ClickTextBckColor", (int)clr);
    } else if (g_pSettings->m_bTextColorPending) {
        g_pBasedApp->WriteSettingInt("Settings", "ClickTextColor", (int)clr);
        g_pSettings->m_bTextColorPending = 0;
    }
}

COLORREF GetClickTextColor()
{
    return (COLORREF)SettingInt("ClickTextColor", 255);
}

COLORREF GetClickFillColor()
{
    return (COLORREF)SettingInt("ClickTextBckColor", 0xFF0000);
}
