// BCMenu: measuring and drawing items in the classic and the XP look.
#include "toolkit/BCMenu.h"
#include <algorithm>
#include <cwchar>
#include <string>
#include "framework/Brush.h"
#include "framework/MemDC.h"
#include "framework/Pen.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

namespace {
// FrameRect draws a border one unit wide inside the rectangle and leaves the interior alone, so
// callers can fill first and frame afterwards.
void FrameSolid(CDC* pDC, const CRect& r, COLORREF cr)
{
    CBrush brush(cr);
    pDC->FrameRect(&r, &brush);
}

// The menu font of the system; the caller deletes it.
HFONT CreateMenuFont()
{
    // Zeroed first so that a failed query still leaves a defined font description. cbSize has to
    // be set before the call, because Windows uses it to recognise the layout of the structure.
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0);
    return ::CreateFontIndirectA(&ncm.lfMenuFont);
}

// The text left-aligned up to its first tab and, after its last tab, right-aligned
// nRightInset pixels from the right edge.
void DrawMenuText(CDC* pDC, const wchar_t* lpszText, CRect rc, int nRightInset, COLORREF cr)
{
    // Null text becomes an empty string. rc arrives by value, so narrowing it for the right-hand
    // part below does not affect the caller's rectangle.
    std::wstring text = lpszText ? lpszText : L"";
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(cr);
    // DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX is left out, so an ampersand
    // underlines the mnemonic letter instead of being printed.
    const UINT kFormat = DT_VCENTER | DT_SINGLELINE;
    size_t first = text.find(L'\t');
    if (first == std::wstring::npos) {
        ::DrawTextW(pDC->m_hDC, text.c_str(), (int)text.size(), &rc, kFormat | DT_LEFT);
        return;
    }
    std::wstring left = text.substr(0, first);
    // Anything between the first and last tab is dropped: "Open\tx\tCtrl+O" draws "Open" on the
    // left and "Ctrl+O" on the right. With a single tab both searches find the same one.
    std::wstring right = text.substr(text.rfind(L'\t') + 1);
    ::DrawTextW(pDC->m_hDC, left.c_str(), (int)left.size(), &rc, kFormat | DT_LEFT);
    rc.right -= nRightInset;
    ::DrawTextW(pDC->m_hDC, right.c_str(), (int)right.size(), &rc, kFormat | DT_RIGHT);
}

// The item's menu holds a check-mark bitmap for it: a radio item.
BOOL HasCheckedBitmap(LPDRAWITEMSTRUCT lpDIS)
{
    // For a menu item hwndItem carries the menu handle, and FALSE makes the lookup go by command
    // id. As the structure starts zeroed, a failed lookup reads as "no bitmap" and the item gets
    // an ordinary check mark.
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_CHECKMARKS;
    ::GetMenuItemInfoA((HMENU)lpDIS->hwndItem, lpDIS->itemID, FALSE, &info);
    return info.hbmpChecked != nullptr;
}
}

// ---- measuring ----

void BCMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    // An item without a record keeps whatever size the caller put in the structure.
    auto* pData = (BCMenuData*)lpMIS->itemData;
    if (!pData)
        return;
    BOOL bXP = IsXPLookActive();
    // Vertical room around the icon. The classic 4 is the two-pixel border on both sides of the
    // image; the XP 7 is also what DrawItemXP adds to the icon width for its left band.
    int nGap = bXP ? 7 : 4;
    CSize icon = GetIconSize();
    if (pData->nFlags & MF_SEPARATOR) {
        lpMIS->itemWidth = 0;
        // The XP look uses a fixed three pixels. The classic look takes half a menu line or half
        // an icon row, whichever is larger: a 16-pixel icon gives (16 + 4) / 2 = 10, so a menu
        // height of 18 yields max(9, 10) = 10.
        lpMIS->itemHeight = bXP ? 3 : (UINT)std::max(::GetSystemMetrics(SM_CYMENU) >> 1, (int)((icon.cy + nGap) / 2));
        return;
    }
    int nVersion = GetWindowsVersionCode();
    CWnd* pMain = AfxGetMainWnd();
    // The measure request brings no device context, so one is borrowed from the main window or,
    // before that exists, from the desktop. It must be released with the same window handle.
    HWND hWnd = pMain && pMain->m_hWnd ? pMain->m_hWnd : ::GetDesktopWindow();
    HDC hDC = ::GetDC(hWnd);
    HFONT hFont = CreateMenuFont();
    // For version codes 0 and 1 the context's own font is kept and hOldFont stays null, which
    // skips the restore at the end. Otherwise the old font must go back before hFont is deleted,
    // because a selected font must not be deleted.
    HGDIOBJ hOldFont = nVersion >= 2 ? ::SelectObject(hDC, hFont) : nullptr;
    const wchar_t* lpszText = pData->m_szMenuText ? pData->m_szMenuText : L"";
    int nLength = (int)wcslen(lpszText);
    SIZE size = {};
    ::GetTextExtentPoint32W(hDC, lpszText, nLength, &size);
    int nTextWidth = size.cx;
    // This branch widens the text by 3 pixels and then by about three average characters: 10
    // characters measuring 67 become 70, then 70 + 3 * 70 / 10 = 91. The length test prevents a
    // division by zero for empty text.
    if (nVersion == 0) {
        RECT rc = {};
        ::DrawTextW(hDC, lpszText, nLength, &rc, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
        nTextWidth = rc.right - rc.left + 3;
        if (nLength > 0)
            nTextWidth += 3 * nTextWidth / nLength;
    }
    // Has to agree with the text start used in drawing. With a 16-pixel icon the XP look adds 16 +
    // 7 + 8 = 31, exactly where DrawItemXP begins the text; the classic look adds 33, and its text
    // begins at 25.
    lpMIS->itemWidth = bXP ? nTextWidth + icon.cx + nGap + 8 : nTextWidth + 2 * icon.cx + 1;
    // Never lower than a standard menu line, so small icons do not squeeze the text. A 16-pixel
    // icon needs 20 pixels in the classic look and 23 in the XP look.
    lpMIS->itemHeight = (UINT)std::max(::GetSystemMetrics(SM_CYMENU), (int)(icon.cy + nGap));
    if (hOldFont)
        ::SelectObject(hDC, hOldFont);
    ::DeleteObject(hFont);
    ::ReleaseDC(hWnd, hDC);
}

// ---- drawing ----

BOOL BCMenu::GetItemImage(BCMenuData* pData, CImageList*& pList, int& nIndex) const
{
    // The shared store counts only for a record without an own image, and only once the store
    // exists. The two conditions exclude each other, so their order does not decide the result.
    if (pData->m_nImageSource < 0 && pData->m_nSharedIndex >= 0 && GetSharedImages()) {
        pList = GetSharedImages();
        nIndex = pData->m_nSharedIndex;
        return TRUE;
    }
    if (pData->m_nImageSource >= 0 && pData->m_pOwnList) {
        pList = pData->m_pOwnList;
        nIndex = pData->m_nOwnListIndex;
        return TRUE;
    }
    return FALSE;
}

void BCMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // A palette device gets the classic look even when the XP look is active, because the XP look
    // depends on blended in-between colours that a palette may not contain.
    if (::GetDeviceCaps(lpDIS->hDC, RASTERCAPS) & RC_PALETTE)
        DrawItemClassic(lpDIS);
    else if (IsXPLookActive())
        DrawItemXP(lpDIS);
    else
        DrawItemClassic(lpDIS);
}

void BCMenu::DrawItemClassic(LPDRAWITEMSTRUCT lpDIS)
{
    auto* pData = (BCMenuData*)lpDIS->itemData;
    if (!pData)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rc(lpDIS->rcItem);
    int h = rc.Height();
    CSize icon = GetIconSize();
    int nVersion = GetWindowsVersionCode();
    // On a themed system the background is the button face colour instead of the menu colour.
    // DrawClassicCheck repeats this choice, so change both together or the check cell will stand
    // out.
    COLORREF bg = ::GetSysColor(IsXPThemedSystem() ? COLOR_BTNFACE : COLOR_MENU);
    COLORREF crHighlight3D = ::GetSysColor(COLOR_BTNHIGHLIGHT), crShadow3D = ::GetSysColor(COLOR_BTNSHADOW);
    if (pData->nFlags & MF_SEPARATOR) {
        pDC->FillSolidRect(&rc, bg);
        // Only the top edge of this rectangle is drawn, which places the etched line at half
        // height: an item 10 pixels high starting at 40 gets its line at 45.
        CRect line(rc.left, rc.top + h / 2, rc.right, rc.bottom);
        pDC->DrawEdge(&line, EDGE_ETCHED, BF_TOP);
        return;
    }
    BOOL bChecked = (lpDIS->itemState & ODS_CHECKED) != 0;
    BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    BOOL bDisabled = (lpDIS->itemState & ODS_GRAYED) != 0;
    CImageList* pList = nullptr;
    int nImage = -1;
    BOOL bImage = GetItemImage(pData, pList, nImage);
    // An item's own image takes precedence over a check-mark bitmap; its checked state then shows
    // only in the frame and fill around the image.
    BOOL bCheckBitmap = bChecked && !bImage && ((bSelected && m_nSelectedCheckID > 0) || m_nUnselectedCheckID > 0);

    pDC->FillSolidRect(&rc, bg);
    COLORREF crText = ::GetSysColor(COLOR_MENUTEXT);
    if (bSelected) {
        CRect bar = rc;
        // The bar starts right of the image cell so that the cell keeps the menu background, at 21
        // pixels for a 16-pixel icon. An item with neither image nor check mark is highlighted
        // over its full width.
        if (bImage || bCheckBitmap || bChecked)
            bar.left = rc.left + icon.cx + 5;
        pDC->FillSolidRect(&bar, ::GetSysColor(COLOR_HIGHLIGHT));
        crText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    // Centres the icon plus its four border pixels: a height of 26 with a 16-pixel icon gives (26
    // - 16 - 4) / 2 = 3. The lower bound of 0 keeps the cell from starting above a row that is too
    // short.
    int dy = std::max(0, (h - (int)icon.cy - 4) / 2);
    // Three nested areas share one centre. For a 16-pixel icon, outer is 20 pixels wide and
    // carries the 3D edge, cell is 18 wide and carries the fill, and the image itself starts 2
    // pixels in.
    CRect cell(rc.left + 1, rc.top + dy + 1, rc.left + icon.cx + 3, rc.top + dy + icon.cy + 3);
    CRect outer(rc.left, rc.top + dy, rc.left + icon.cx + 4, rc.top + dy + icon.cy + 4);
    CPoint at(rc.left + 2, rc.top + dy + 2);
    if (bImage || bCheckBitmap)
        FrameSolid(pDC, cell, bg);
    if (bCheckBitmap && m_pCheckmarks) {
        pDC->FillSolidRect(&cell, bg);
        FrameSolid(pDC, outer, bg);
        m_pCheckmarks->Draw(pDC, bSelected ? 1 : 0, at, ILD_TRANSPARENT);
    } else if (bImage && bDisabled) {
        CBitmap bitmap;
        // Works on a bitmap of its own, since DrawGreyed alters the bitmap it is given and the
        // image list must keep its colours.
        GetImageBitmap(pDC, pList, nImage, bitmap);
        FrameSolid(pDC, outer, bg);
        if (m_bDibEmboss)
            DrawEmbossedDib(pDC->m_hDC, at.x, at.y, icon.cx, icon.cy, bitmap, 0, 0, bg);
        else if (IsHighColor())
            DrawGreyed(pDC, at.x, at.y, icon.cx, icon.cy, bitmap, bg);
        else
            DrawEmbossedMask(pDC, at.x, at.y, icon.cx, icon.cy, bitmap, 0, 0, bg);
    } else if (bImage && bSelected) {
        pDC->FillSolidRect(&cell, bg);
        // The first colour goes to the top and left edges. Shadow there makes a checked image look
        // pressed in, highlight there makes an unchecked one look raised.
        if (nVersion >= 2) {
            if (bChecked)
                pDC->Draw3dRect(&outer, crShadow3D, crHighlight3D);
            else
                pDC->Draw3dRect(&outer, crHighlight3D, crShadow3D);
        }
        pList->Draw(pDC, nImage, at, ILD_TRANSPARENT);
    } else if (bImage) {
        if (bChecked) {
            // The lighter fill keeps a checked image recognisable while the item is not selected.
            // The selected branch above uses the plain background and shows the check by its
            // sunken edge alone.
            pDC->FillSolidRect(&cell, BlendToWhite(bg, 0.6));
            if (nVersion >= 2)
                pDC->Draw3dRect(&outer, crShadow3D, crHighlight3D);
        } else {
            pDC->FillSolidRect(&cell, bg);
            FrameSolid(pDC, outer, bg);
        }
        pList->Draw(pDC, nImage, at, ILD_TRANSPARENT);
    } else if (bChecked && !bCheckBitmap) {
        CRect check(rc.left + 1, rc.top + dy + 2, rc.left + icon.cx + 1, rc.top + dy + icon.cy + 2);
        DrawClassicCheck(pDC, check, bSelected, HasCheckedBitmap(lpDIS));
    }

    // For a 16-pixel icon the text begins at 25, four pixels inside the highlight bar that starts
    // at 21. The rectangle is moved up by one pixel as a whole, which also raises the vertically
    // centred text.
    CRect text(rc.left + icon.cx + 9, rc.top - 1, rc.right, rc.bottom - 1);
    if (!bDisabled) {
        DrawMenuText(pDC, pData->m_szMenuText, text, icon.cx, crText);
    } else if (bSelected) {
        // Plain background colour on the highlight bar, without the embossed second copy that an
        // unselected greyed item gets.
        DrawMenuText(pDC, pData->m_szMenuText, text, icon.cx, bg);
    } else {
        CRect shifted = text;
        shifted.OffsetRect(1, 1);
        // The light copy, one pixel down and right, goes first so that the grey text covers it and
        // only a thin rim remains. The reverse order would paint the rim over the letters.
        DrawMenuText(pDC, pData->m_szMenuText, shifted, icon.cx, crHighlight3D);
        DrawMenuText(pDC, pData->m_szMenuText, text, icon.cx, ::GetSysColor(COLOR_GRAYTEXT));
    }
}

void BCMenu::DrawItemXP(LPDRAWITEMSTRUCT lpDIS)
{
    auto* pData = (BCMenuData*)lpDIS->itemData;
    if (!pData)
        return;
    CDC* pTarget = CDC::FromHandle(lpDIS->hDC);
    CRect rc(lpDIS->rcItem);
    // From here on all drawing goes to this context, which is built over the item's rectangle and
    // lives until the function returns.
    CMemDC mem(pTarget, &rc);
    CDC* pDC = &mem;
    HFONT hFont = CreateMenuFont();
    // The font is selected explicitly here, while the classic look writes with the font already in
    // the target context. As mem is still alive at the end of the function, the old font is put
    // back before hFont is deleted.
    HGDIOBJ hOldFont = ::SelectObject(pDC->m_hDC, hFont);

    BOOL bThemed = IsXPThemedSystem();
    COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // W fills the text area, F the image band on the left, S the selected row, and K is the border
    // of a selected row or a checked cell. Deriving them from system colours lets them follow the
    // user's scheme.
    COLORREF W = BlendToBlack(::GetSysColor(COLOR_WINDOW), 0.02);
    COLORREF F = bThemed ? face : BlendToWhite(face, 0.25);
    COLORREF S = BlendToWhite(::GetSysColor(COLOR_HIGHLIGHT), bThemed ? 0.7 : 0.85);
    COLORREF K = ::GetSysColor(COLOR_HIGHLIGHT);
    CSize icon = GetIconSize();
    int bw = icon.cx + 7;
    int h = rc.Height();
    CRect band(rc.left, rc.top, rc.left + bw, rc.bottom);

    if (pData->nFlags & MF_SEPARATOR) {
        pDC->FillSolidRect(&rc, W);
        pDC->FillSolidRect(&band, F);
        FrameSolid(pDC, band, F);
        // The line starts 7 pixels right of the band, at 30 for a 16-pixel icon, so that the band
        // runs on without a break between the neighbouring items.
        CRect line(rc.left + bw + 7, rc.top + h / 2, rc.right, rc.bottom);
        pDC->DrawEdge(&line, EDGE_ETCHED, BF_TOP);
    } else {
        BOOL bChecked = (lpDIS->itemState & ODS_CHECKED) != 0;
        BOOL bDisabled = (lpDIS->itemState & ODS_GRAYED) != 0;
        BOOL bStateSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
        // A greyed item under the pointer keeps its normal background. The raw state stays in
        // bStateSelected because the text colour further down still depends on it.
        BOOL bSelected = bStateSelected && !bDisabled;
        CImageList* pList = nullptr;
        int nImage = -1;
        BOOL bImage = GetItemImage(pData, pList, nImage);
        BOOL bCheckBitmap = bChecked && !bImage && ((bSelected && m_nSelectedCheckID > 0) || m_nUnselectedCheckID > 0);
        BOOL bDerived = FALSE;
        // Variants sit directly behind the normal image: 1 further for an idle item, 2 for the
        // shadow under a raised image, 3 for a disabled item. In an own list only image 0 can have
        // them; for the shared store HasDerivedImages decides.
        if (bImage && pList == pData->m_pOwnList)
            bDerived = nImage == 0 && pList->GetImageCount() > 2;
        else if (bImage)
            bDerived = HasDerivedImages(nImage);

        if (bSelected) {
            pDC->FillSolidRect(&rc, S);
            FrameSolid(pDC, rc, K);
        } else {
            pDC->FillSolidRect(&rc, W);
            pDC->FillSolidRect(&band, F);
            FrameSolid(pDC, rc, W);
            FrameSolid(pDC, band, F);
        }
        // Adding 0.5 before the cast rounds halves up: a height of 23 with a 16-pixel icon gives
        // 3.5 + 0.5 = 4. The lower bound of 0 covers rows smaller than the icon.
        int dy = std::max(0, (int)((h - icon.cy) * 0.5 + 0.5));
        int dx = std::max(0, (int)((bw - icon.cx) * 0.5 + 0.5));
        CPoint at(rc.left + dx, rc.top + dy);
        CPoint raised(at.x - 1, at.y - 1);
        // Stays one pixel inside the row so that the fill does not erase the selection border
        // drawn before it.
        CRect cell(rc.left + 1, rc.top + 1, rc.left + bw - 2, rc.bottom - 1);

        if (bCheckBitmap && m_pCheckmarks) {
            pDC->FillSolidRect(&cell, F);
            m_pCheckmarks->Draw(pDC, bSelected ? 1 : 0, at, ILD_TRANSPARENT);
        } else if (bImage && bDisabled) {
            if (bDerived) {
                pList->Draw(pDC, nImage + 3, at, ILD_TRANSPARENT);
            } else {
                CBitmap bitmap;
                GetImageBitmap(pDC, pList, nImage, bitmap);
                if (m_bDibEmboss)
                    DrawEmbossedDib(pDC->m_hDC, at.x, at.y, icon.cx, icon.cy, bitmap, 0, 0, F);
                else
                    DrawEmbossedMask(pDC, at.x, at.y, icon.cx, icon.cy, bitmap, 0, 0, F);
            }
        } else if (bImage && bSelected) {
            if (bChecked) {
                pDC->FillSolidRect(&cell, BlendToWhite(K, 0.55));
                FrameSolid(pDC, cell, K);
                pList->Draw(pDC, nImage, raised, ILD_TRANSPARENT);
            } else {
                pDC->FillSolidRect(&cell, S);
                if (bDerived) {
                    // The shadow goes one pixel down and right, then the normal image one pixel up
                    // and left, leaving two pixels between them so that the image seems to float.
                    // The image has to come second to cover the shadow.
                    pList->Draw(pDC, nImage + 2, CPoint(at.x + 1, at.y + 1), ILD_TRANSPARENT);
                    pList->Draw(pDC, nImage, raised, ILD_TRANSPARENT);
                } else {
                    pList->Draw(pDC, nImage, at, ILD_TRANSPARENT);
                }
            }
        } else if (bImage) {
            if (bChecked) {
                pDC->FillSolidRect(&cell, BlendToWhite(K, 0.85));
                FrameSolid(pDC, cell, K);
                pList->Draw(pDC, nImage, raised, ILD_TRANSPARENT);
            } else {
                pDC->FillSolidRect(&cell, F);
                FrameSolid(pDC, cell, F);
                // An idle item shows the first variant if there is one; the unaltered image is
                // kept for selected or checked items.
                pList->Draw(pDC, bDerived ? nImage + 1 : nImage, at, ILD_TRANSPARENT);
            }
        } else if (bChecked && !bCheckBitmap) {
            // Reached only without an image. A check-mark bitmap attached to the Windows item is
            // not drawn itself, it merely switches the glyph from a tick to a radio dot.
            DrawXPCheck(pDC, cell, HasCheckedBitmap(lpDIS), K, bSelected);
        }

        CRect text(rc.left + bw + 8, rc.top - 1, rc.right, rc.bottom - 1);
        COLORREF crText = ::GetSysColor(COLOR_MENUTEXT);
        // Greyed text is lightened further only on an unthemed system while the row is not
        // selected; the other cases use the system grey as it is.
        if (bDisabled)
            crText = bThemed || bStateSelected ? ::GetSysColor(COLOR_GRAYTEXT) : BlendToWhite(::GetSysColor(COLOR_GRAYTEXT), 0.4);
        DrawMenuText(pDC, pData->m_szMenuText, text, icon.cx, crText);
    }
    ::SelectObject(pDC->m_hDC, hOldFont);
    ::DeleteObject(hFont);
}

// ---- pieces ----

void BCMenu::DrawClassicCheck(CDC* pDC, const CRect& rcCell, BOOL bSelected, BOOL bRadio)
{
    COLORREF bg = ::GetSysColor(IsXPThemedSystem() ? COLOR_BTNFACE : COLOR_MENU);
    // An unselected item gets a lighter cell, as a checked image does in DrawItemClassic; a
    // selected one gets the plain background.
    pDC->FillSolidRect(&rcCell, bSelected ? bg : BlendToWhite(bg, 0.6));
    if (GetWindowsVersionCode() >= 2) {
        CRect edge = rcCell;
        pDC->DrawEdge(&edge, BDR_SUNKENOUTER, BF_RECT);
    }
    COLORREF cr = ::GetSysColor(COLOR_MENUTEXT);
    if (bRadio)
        DrawRadioDot(pDC, rcCell.left + 5, rcCell.top + 4, cr);
    else
        DrawCheckGlyph(pDC, rcCell.left + 4, rcCell.top + 4, cr, FALSE);
}

void BCMenu::DrawXPCheck(CDC* pDC, const CRect& rcCell, BOOL bRadio, COLORREF crHighlight, BOOL bSelected)
{
    pDC->FillSolidRect(&rcCell, BlendToWhite(crHighlight, bSelected ? 0.55 : 0.85));
    FrameSolid(pDC, rcCell, crHighlight);
    // Centres a glyph about 6 pixels wide: a cell 20 wide gives 10 - 3 = 7. Cells under 6 pixels
    // use 0, since the formula would turn negative and draw outside the cell.
    int ox = rcCell.Width() < 6 ? 0 : rcCell.Width() / 2 - 3;
    int oy = rcCell.Height() < 6 ? 0 : rcCell.Height() / 2 - 3;
    COLORREF cr = ::GetSysColor(COLOR_MENUTEXT);
    if (bRadio)
        DrawRadioDot(pDC, rcCell.left + ox, rcCell.top + oy, cr);
    else
        DrawCheckGlyph(pDC, rcCell.left + ox, rcCell.top + oy, cr, TRUE);
}

void BCMenu::DrawRadioDot(CDC* pDC, int x, int y, COLORREF cr)
{
    // Pen and brush share one colour, so outline and inside merge into a solid dot. Both are
    // deselected before they go out of scope, because GDI does not delete an object that is still
    // in use.
    CPen pen(PS_SOLID, 1, cr);
    CBrush brush(cr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Ellipse(x, y, x + 6, y + 6);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void BCMenu::DrawCheckGlyph(CDC* pDC, int x, int y, COLORREF cr, BOOL bNarrow)
{
    // Top offset of each of the seven columns. The values grow to 4 in the third column and then
    // fall to 0, which forms the short left arm and the long right arm of the tick.
    static const int kTop[7] = {2, 3, 4, 3, 2, 1, 0};
    CPen pen(PS_SOLID, 1, cr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    int nLength = bNarrow ? 2 : 3;
    for (int k = 0; k < 7; ++k) {
        pDC->MoveTo(x + k, y + kTop[k]);
        // LineTo leaves out its end point, so each column is exactly nLength pixels high. In the
        // third column the narrow form covers y + 4 and y + 5, the full form also y + 6.
        pDC->LineTo(x + k, y + kTop[k] + nLength);
    }
    pDC->SelectObject(pOldPen);
}

// A monochrome mask of the bitmap: 1 where a pixel is the face or highlight colour.
static void BuildFaceMask(CDC& maskDC, CBitmap& mask, CDC& source, int nWidth, int nHeight, int xSrc, int ySrc)
{
    mask.CreateBitmap(nWidth, nHeight, 1, 1, nullptr);
    maskDC.SelectObject(&mask);
    // When colour is copied to monochrome, pixels equal to the source's background colour become 1
    // and the rest 0. The first copy marks the face colour; the second, with SRCPAINT, adds the
    // highlight colour by OR without clearing the first marks.
    source.SetBkColor(::GetSysColor(COLOR_BTNFACE));
    maskDC.BitBlt(0, 0, nWidth, nHeight, &source, xSrc, ySrc, SRCCOPY);
    source.SetBkColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
    maskDC.BitBlt(0, 0, nWidth, nHeight, &source, xSrc, ySrc, SRCPAINT);
}

// Paints the mask's foreground (its 0 pixels) with a brush colour at (x, y) of dc.
static void PaintForeground(CDC& dc, int x, int y, int nWidth, int nHeight, CDC& maskDC, COLORREF cr)
{
    CBrush brush(cr);
    CBrush* pOld = dc.SelectObject(&brush);
    // A monochrome source is expanded with the target's colours: 0 bits take the text colour and 1
    // bits the background colour. Black and white are therefore required here, whatever colours
    // the context had before.
    dc.SetBkColor(RGB(255, 255, 255));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.BitBlt(x, y, nWidth, nHeight, &maskDC, 0, 0, 0xB8074A);
    dc.SelectObject(pOld);
}

void BCMenu::DrawEmbossedMask(CDC* pDC, int x, int y, int nWidth, int nHeight, CBitmap& bitmap, int xSrc, int ySrc,
                              COLORREF crBackground)
{
    CBitmap mask, scratch;  // outlive the contexts they are selected into
    CDC source, maskDC, scratchDC;
    source.CreateCompatibleDC(pDC);
    maskDC.CreateCompatibleDC(pDC);
    scratchDC.CreateCompatibleDC(pDC);
    CBitmap* pOldSource = source.SelectObject(&bitmap);
    BuildFaceMask(maskDC, mask, source, nWidth, nHeight, xSrc, ySrc);
    scratch.CreateCompatibleBitmap(pDC, nWidth, nHeight);
    CBitmap* pOldScratch = scratchDC.SelectObject(&scratch);
    scratchDC.FillSolidRect(0, 0, nWidth, nHeight, crBackground);
    COLORREF crHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    PaintForeground(scratchDC, 0, 0, nWidth, nHeight, maskDC, crHighlight);
    // Copied one pixel down and right first. The later copy at (x, y) covers all of it but the
    // last column and row: 16 pixels wide, this one reaches x + 16 and the later one only x + 15.
    pDC->BitBlt(x + 1, y + 1, nWidth, nHeight, &scratchDC, 0, 0, SRCCOPY);
    PaintForeground(scratchDC, 1, 1, nWidth, nHeight, maskDC, crHighlight);
    // The scratch bitmap needs no refill between the passes: the shadow uses the same mask at the
    // same place as the first highlight and covers it completely, leaving only the copy shifted by
    // one pixel as a rim.
    PaintForeground(scratchDC, 0, 0, nWidth, nHeight, maskDC, ::GetSysColor(COLOR_BTNSHADOW));
    pDC->BitBlt(x, y, nWidth, nHeight, &scratchDC, 0, 0, SRCCOPY);
    scratchDC.SelectObject(pOldScratch);
    source.SelectObject(pOldSource);
}

void BCMenu::DrawGreyed(CDC* pDC, int x, int y, int nWidth, int nHeight, CBitmap& bitmap, COLORREF crBackground)
{
    // Greyed before it is selected below, as a bitmap can be selected into only one device context
    // at a time. The caller's bitmap stays grey afterwards.
    GreyBitmap(bitmap, crBackground);
    CDC source;
    source.CreateCompatibleDC(pDC);
    CBitmap* pOld = source.SelectObject(&bitmap);
    pDC->BitBlt(x, y, nWidth, nHeight, &source, 0, 0, SRCCOPY);
    source.SelectObject(pOld);
}

void BCMenu::DrawEmbossedDib(HDC hDC, int x, int y, int nWidth, int nHeight, CBitmap& bitmap, int xSrc, int ySrc,
                             COLORREF crBackground)
{
    CDC* pDC = CDC::FromHandle(hDC);
    CBitmap mask;
    CDC source, maskDC;
    source.CreateCompatibleDC(pDC);
    maskDC.CreateCompatibleDC(pDC);
    CBitmap* pOldSource = source.SelectObject(&bitmap);
    mask.CreateBitmap(nWidth, nHeight, 1, 1, nullptr);
    CBitmap* pOldMask = maskDC.SelectObject(&mask);
    // Only pure white counts as background here, whereas DrawEmbossedMask leaves out the button
    // face and highlight colours. All other pixels become part of the embossed shape.
    source.SetBkColor(RGB(255, 255, 255));
    maskDC.BitBlt(0, 0, nWidth, nHeight, &source, xSrc, ySrc, SRCCOPY);
    // One pixel larger each way to make room for the shifted highlight: a 16-pixel image clears 17
    // by 17. This method paints straight onto the target without a scratch bitmap, so the old
    // content has to go first.
    pDC->FillSolidRect(x, y, nWidth + 1, nHeight + 1, crBackground);
    PaintForeground(*pDC, x + 1, y + 1, nWidth, nHeight, maskDC, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // Painted after the highlight so that the shadow lies on top and the light copy shows only
    // along the lower right edges.
    PaintForeground(*pDC, x, y, nWidth, nHeight, maskDC, ::GetSysColor(COLOR_BTNSHADOW));
    maskDC.SelectObject(pOldMask);
    source.SelectObject(pOldSource);
}
