/*
 * Draws, measures and prints a grid cell through its virtual getters, so derived cells can differ
 * in storage and share this code. Draw and PrintCell save the device context, settle the colours,
 * paint background, edge and image, and give the text what is left of the rectangle before
 * restoring the context. Fallback values come from a default cell found through the grid and the
 * fixed bits of m_nState, so a cell needs its grid before it can be painted.
 */
#include "toolkit/GridCellBase.h"
#include "framework/Brush.h"
#include "framework/DC.h"
#include "framework/Font.h"
#include "framework/ImageList.h"
#include "framework/Pen.h"
#include "toolkit/GridCtrl.h"
#include "toolkit/GridDefaultCell.h"

IMPLEMENT_DYNAMIC(CGridCellBase, CObject)

CGridCellBase* CGridCellBase::GetDefaultCell() const
{
    CGridCtrl* pGrid = GetGrid();
    if (!pGrid)
        return nullptr;
    // The two fixed bits pick one of the grid's four default cells; with neither bit set the
    // ordinary one is used.
    return pGrid->GetDefaultCell((m_nState & GVIS_FIXEDROW) != 0, (m_nState & GVIS_FIXEDCOL) != 0);
}

// Format and margin are read through getters that may already have applied the default, so the
// copy can end up with explicit values where the source had none. The font is passed as null when
// the source uses the default, which keeps that link alive. The whole state word is copied, fixed
// and selected bits included.
void CGridCellBase::operator=(const CGridCellBase& cell)
{
    if (this == &cell)
        return;
    SetGrid(cell.GetGrid());
    SetText(cell.GetText());
    SetImage(cell.GetImage());
    SetData(cell.GetData());
    SetState(cell.GetState());
    SetFormat(cell.GetFormat());
    SetTextClr(cell.GetTextClr());
    SetBackClr(cell.GetBackClr());
    SetFont(cell.IsDefaultFont() ? nullptr : cell.GetFont());
    SetMargin(cell.GetMargin());
}

BOOL CGridCellBase::GetImageSize(CSize& size) const
{
    CGridCtrl* pGrid = GetGrid();
    IMAGEINFO info;
    if (!pGrid || !pGrid->GetImageList() || GetImage() < 0 || !pGrid->GetImageList()->GetImageInfo(GetImage(), &info))
        return FALSE;
    size = CSize(info.rcImage.right - info.rcImage.left + 1, info.rcImage.bottom - info.rcImage.top + 1);
    return TRUE;
}

// Light lines run along the top and left, dark ones along the right and bottom. The old pen goes
// back before the two local pens are destroyed, because a pen still selected into a context cannot
// be deleted.
void CGridCellBase::DrawRaisedEdge(CDC* pDC, CRect& rect)
{
    CPen lightPen(PS_SOLID, 1, ::GetSysColor(COLOR_3DHIGHLIGHT));
    CPen darkPen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
    CPen* pOldPen = pDC->SelectObject(&lightPen);
    pDC->MoveTo(rect.right, rect.top);
    pDC->LineTo(rect.left, rect.top);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->SelectObject(&darkPen);
    pDC->MoveTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->SelectObject(pOldPen);
    rect.DeflateRect(1, 1);
}

BOOL CGridCellBase::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd)
{
    CGridCtrl* pGrid = GetGrid();
    if (!pGrid || !pDC || rect.Width() <= 0 || rect.Height() <= 0)
        return FALSE;
    // The font and text colour set below are undone by RestoreDC, so each exit after this point
    // has to call it.
    int nSavedDC = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    CGridCellBase* pDefault = GetDefaultCell();
    if (!pDefault) {
        pDC->RestoreDC(nSavedDC);
        return FALSE;
    }

    COLORREF textClr = GetTextClr() == CLR_DEFAULT ? pDefault->GetTextClr() : GetTextClr();
    COLORREF backClr = pDefault->GetBackClr();
    if (GetBackClr() != CLR_DEFAULT) {
        backClr = GetBackClr();
        // A cell with its own background must be filled even if the caller has already erased with
        // the default colour.
        bEraseBkgnd = TRUE;
    }
    const int nGridLines = pGrid->GetGridLines();
    const DWORD state = GetState();
    if ((state & GVIS_FOCUSED) || (state & GVIS_DROPHILITED)) {
        if (state & GVIS_SELECTED) {
            backClr = GRID_SELECTED_BKCLR;
            textClr = RGB(255, 255, 255);
            bEraseBkgnd = TRUE;
        }
        // The rectangle includes its last pixel but a fill stops before right and bottom, so it is
        // widened for the fill. A cell from 0 to 49 is filled up to 50 and covers 50 pixels.
        rect.right++;
        rect.bottom++;
        if (bEraseBkgnd) {
            CBrush brush;
            if (brush.CreateSolidBrush(backClr))
                pDC->FillRect(rect, &brush);
        }
        if (nGridLines != GVL_NONE) {
            rect.right--;
            rect.bottom--;
        }
        pDC->SetTextColor(textClr);
        if (nGridLines == GVL_NONE) {
            rect.right--;
            rect.bottom--;
        }
        // By now the rectangle is back to its original size; this insets the contents of a focused
        // or drop-highlighted cell by one pixel on three sides.
        rect.top++;
        rect.right--;
        rect.bottom--;
    } else if (state & GVIS_SELECTED) {
        rect.right++;
        rect.bottom++;
        pDC->FillSolidRect(rect, GRID_SELECTED_BKCLR);
        rect.right--;
        rect.bottom--;
        pDC->SetTextColor(RGB(255, 255, 255));
    } else {
        if (bEraseBkgnd) {
            rect.right++;
            rect.bottom++;
            pDC->FillSolidRect(rect, backClr);
            rect.right--;
            rect.bottom--;
        }
        pDC->SetTextColor(textClr);
    }

    if (IsFixed() && nGridLines != GVL_NONE) {
        CCellID focus = pGrid->GetFocusCell();
        // With focus tracking on, the headers in the focus cell's row and column stay flat, which
        // marks its position.
        bool bFlat = pGrid->GetTrackFocusCell() && pGrid->IsValid(focus) && (focus.row == nRow || focus.col == nCol);
        if (!bFlat)
            DrawRaisedEdge(pDC, rect);
    }

    // When printing, the font already selected into the context is kept.
    if (!pDC->IsPrinting()) {
        if (CFont* pFont = GetFontObject())
            pDC->SelectObject(pFont);
    }
    const int nMargin = (int)GetMargin();
    rect.DeflateRect(nMargin, 0);

    CSize image;
    // The image is left out when it does not fit. Adding two margins makes up for the margin just
    // taken from the left and right.
    if (GetImageSize(image) && rect.left + image.cx <= rect.right + 2 * nMargin &&
        rect.top + image.cy <= rect.bottom + 2 * nMargin)
        pGrid->GetImageList()->Draw(pDC, GetImage(), rect.TopLeft(), ILD_NORMAL);

    if (nRow == 0 && nCol == pGrid->GetSortColumn()) {
        // The sort arrow is a little smaller than a line of text: a text height of 16 gives 12. In
        // a rectangle only 10 high, 12 is too much and the size becomes 6.
        int nSize = pDC->GetTextExtent("M", 1).cy - 4;
        if (nSize >= rect.Height())
            nSize = rect.Height() - 4;
        LOGFONT lf = {};
        const LOGFONT* plf = GetFont();
        if (plf)
            lf = *plf;
        // Escapement counts tenths of a degree, so 900 is text running upwards. The arrow is then
        // centred across the cell and takes no width from the text.
        const bool bVertical = lf.lfEscapement == 900;
        if (rect.left + nSize < rect.right + 2 * nMargin) {
            CRect arrow;
            arrow.top = (rect.top + rect.bottom - nSize) / 2;
            arrow.left = bVertical ? (rect.left + rect.right - nSize) / 2 : rect.right - nSize;
            arrow.right = arrow.left + nSize;
            arrow.bottom = arrow.top + nSize;
            CPen lightPen(PS_SOLID, 0, ::GetSysColor(COLOR_3DHIGHLIGHT));
            CPen shadowPen(PS_SOLID, 0, ::GetSysColor(COLOR_3DSHADOW));
            CPen* pOldPen = pDC->SelectObject(&lightPen);
            const int mid = arrow.left + nSize / 2;
            // The first pass draws the triangle in the light colour, shifted by one pixel; the
            // second draws it unshifted in the shadow colour on top, which gives the relief.
            for (int pass = 0; pass < 2; ++pass) {
                int d = pass == 0 ? 1 : 0;
                if (pGrid->GetSortAscending()) {
                    pDC->MoveTo(arrow.left + d, arrow.bottom + d);
                    pDC->LineTo(mid + d, arrow.top + d);
                    pDC->LineTo(arrow.right + d, arrow.bottom + d);
                    pDC->LineTo(arrow.left + d, arrow.bottom + d);
                } else {
                    pDC->MoveTo(arrow.left + d, arrow.top + d);
                    pDC->LineTo(mid + d, arrow.bottom + d);
                    pDC->LineTo(arrow.right + d, arrow.top + d);
                    pDC->LineTo(arrow.left + d, arrow.top + d);
                }
                pDC->SelectObject(&shadowPen);
            }
            pDC->SelectObject(pOldPen);
            if (!bVertical)
                rect.right -= nSize;
        }
    }

    GetTextRect(rect);
    CString text = GetText();
    pDC->DrawText(text, rect, DT_NOPREFIX);
    pDC->RestoreDC(nSavedDC);
    return TRUE;
}

// Moves just the left edge, past the image and one margin; without a usable image the rectangle
// stays as it is.
BOOL CGridCellBase::GetTextRect(LPRECT pRect)
{
    CSize image;
    if (GetImageSize(image))
        pRect->left += image.cx + (int)GetMargin();
    return TRUE;
}

// Measures the text in the cell's font and adds the margins. Null text, or no context to measure
// with, yields the default cell's width and height.
CSize CGridCellBase::GetTextExtent(const char* szText, CDC* pDC)
{
    CGridCtrl* pGrid = GetGrid();
    CGridCellBase* pDefault = GetDefaultCell();
    CSize fallback;
    if (pDefault && pDefault->IsKindOf(RUNTIME_CLASS(CGridDefaultCell))) {
        auto* pDef = static_cast<CGridDefaultCell*>(pDefault);
        fallback = CSize(pDef->GetWidth(), pDef->GetHeight());
    }
    if (!szText)
        return fallback;
    CDC* pOwnDC = nullptr;
    if (!pDC) {
        if (!pGrid || !pGrid->GetSafeHwnd() || !(pOwnDC = pGrid->GetDC()))
            return fallback;
        pDC = pOwnDC;
    }
    CFont* pOldFont = nullptr;
    CFont* pFont = GetFontObject();
    if (pFont)
        pOldFont = pDC->SelectObject(pFont);

    CSize size;
    const DWORD nFormat = GetFormat();
    CString text = szText;
    if ((nFormat & DT_WORDBREAK) && !(nFormat & DT_SINGLELINE)) {
        int nWidest = 0;
        int nStart = 0;
        // Finds the widest line. For "ab\ncd" the pieces start at 0 and 3, and the next start, 6,
        // exceeds the length 5 and ends the loop.
        while (nStart <= text.GetLength()) {
            int nEnd = text.Find('\n', nStart);
            if (nEnd < 0)
                nEnd = text.GetLength();
            CSize piece = pDC->GetTextExtent(text.Mid(nStart, nEnd - nStart));
            if (piece.cx > nWidest)
                nWidest = piece.cx;
            nStart = nEnd + 1;
        }
        CRect rect(0, 0, nWidest + 1, 0);
        // DT_CALCRECT makes DrawText compute the rectangle without drawing. The width passed in is
        // that of the widest line plus one, so lines break at the existing newlines.
        pDC->DrawText(text, rect, nFormat | DT_CALCRECT);
        size = rect.Size();
    } else {
        size = pDC->GetTextExtent(text);
    }
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    size.cx += tm.tmOverhang;
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    if (pOwnDC)
        pGrid->ReleaseDC(pOwnDC);

    const int nMargin = (int)GetMargin();
    // Text of 40 by 14 with a margin of 3 becomes 52 by 20. For vertical text the sides are
    // swapped and four more margins added to the height, giving 20 by 64.
    size.cx += 4 * nMargin;
    size.cy += 2 * nMargin;
    const LOGFONT* plf = GetFont();
    if (plf && (plf->lfEscapement == 900 || plf->lfEscapement == -900))
        return CSize(size.cy, size.cx + 4 * nMargin);
    return size;
}

CSize CGridCellBase::GetCellExtent(CDC* pDC)
{
    CSize size = GetTextExtent(GetText(), pDC);
    CSize image;
    if (GetImageSize(image)) {
        size.cx += image.cx;
        if (image.cy > size.cy)
            size.cy = image.cy;
    }
    return size;
}

BOOL CGridCellBase::PrintCell(CDC* pDC, int /*nRow*/, int /*nCol*/, CRect rect)
{
    CGridCtrl* pGrid = GetGrid();
    if (!pGrid || !pDC || rect.Width() <= 0 || rect.Height() <= 0)
        return FALSE;
    int nSavedDC = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    COLORREF textClr = RGB(0, 0, 0);
    if (pGrid->GetShadedPrintOut()) {
        CGridCellBase* pDefault = GetDefaultCell();
        if (!pDefault) {
            pDC->RestoreDC(nSavedDC);
            return FALSE;
        }
        // CLR_DEFAULT stays in place as the sign for no fill: a non-fixed cell without a
        // background of its own is printed straight on the paper.
        COLORREF backClr = CLR_DEFAULT;
        bool bOwnBack = GetBackClr() != CLR_DEFAULT && GetBackClr() != pDefault->GetBackClr();
        if (IsFixed())
            backClr = GetBackClr() != CLR_DEFAULT ? GetBackClr() : pDefault->GetBackClr();
        else if (bOwnBack)
            backClr = GetBackClr();
        textClr = bOwnBack && GetTextClr() != CLR_DEFAULT ? GetTextClr() : pDefault->GetTextClr();
        // On a two-colour device the text is darkened by weighting its channels: RGB(200, 200,
        // 200) becomes (60, 118, 22).
        if (backClr == CLR_DEFAULT && pDC->GetDeviceCaps(NUMCOLORS) == 2)
            textClr = RGB((int)(GetRValue(textClr) * 0.30), (int)(GetGValue(textClr) * 0.59),
                          (int)(GetBValue(textClr) * 0.11));
        if (backClr != CLR_DEFAULT)
            pDC->FillSolidRect(rect.left, rect.top, rect.Width() + 1, rect.Height() + 1, backClr);
    }
    pDC->SetTextColor(textClr);
    if (CFont* pFont = GetFontObject())
        pDC->SelectObject(pFont);
    if (IsFixed() && pGrid->GetGridLines() != GVL_NONE)
        DrawRaisedEdge(pDC, rect);
    const int nMargin = (int)GetMargin();
    rect.DeflateRect(nMargin, 0);
    CSize image;
    if (GetImageSize(image)) {
        pGrid->GetImageList()->Draw(pDC, GetImage(), rect.TopLeft(), ILD_NORMAL);
        // GetImageSize reports one more than right minus left, so that pixel is taken off again
        // before the margin is added.
        rect.left += image.cx - 1 + nMargin;
    }
    CString text = GetText();
    pDC->DrawText(text, rect, GetFormat() | DT_NOPREFIX);
    pDC->RestoreDC(nSavedDC);
    return TRUE;
}

BOOL CGridCellBase::OnSetCursor()
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

LRESULT CGridCellBase::SendMessageToParent(int nRow, int nCol, int nMessage)
{
    CGridCtrl* pGrid = GetGrid();
    return pGrid ? pGrid->SendMessageToParent(nRow, nCol, nMessage) : 0;
}
