// CGridCtrl: painting, scroll bars, scrolling and keeping a cell in view.
#include "framework/Brush.h"
#include "framework/MemDC.h"
#include "framework/PaintDC.h"
#include "framework/Pen.h"
#include "toolkit/GridCtrl.h"

// The paint DC is created even when drawing is off, since that is what marks the window area as
// painted; without it Windows would keep sending WM_PAINT. memDC is made after dc and goes out of
// scope first, while the DC it was built on still exists.
void CGridCtrl::OnPaint()
{
    CPaintDC dc(this);
    if (m_bDoubleBuffer) {
        CMemDC memDC(&dc);
        OnDraw(&memDC);
    } else {
        OnDraw(&dc);
    }
}

// TRUE tells Windows that the background is taken care of. OnDraw fills it through EraseBkgnd in
// the same pass as the cells, which avoids the flicker of a separate erase.
BOOL CGridCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

// Fills only what lies in the clip box, block by block: the fixed cells in the colours of their
// default cells, then the scrolling cells, then the space past the last column and row.
void CGridCtrl::EraseBkgnd(CDC* pDC)
{
    CRect VisRect, ClipRect, rect;
    if (pDC->GetClipBox(ClipRect) == ERROR)
        return;
    GetVisibleNonFixedCellRange(VisRect);
    const int nFixedColumnWidth = GetFixedColumnWidth();
    const int nFixedRowHeight = GetFixedRowHeight();
    CGridDefaultCell* pDefCell = GetDefaultCell(FALSE, FALSE);
    CGridDefaultCell* pDefCellFixedRow = GetDefaultCell(TRUE, FALSE);
    CGridDefaultCell* pDefCellFixedCol = GetDefaultCell(FALSE, TRUE);
    CGridDefaultCell* pDefCellFixedBoth = GetDefaultCell(TRUE, TRUE);

    if (ClipRect.left < nFixedColumnWidth && ClipRect.top < nFixedRowHeight)
        pDC->FillSolidRect(CRect(ClipRect.left, ClipRect.top, nFixedColumnWidth, nFixedRowHeight),
                           pDefCellFixedBoth->GetBackClr());
    if (ClipRect.left < nFixedColumnWidth && ClipRect.top < VisRect.bottom)
        pDC->FillSolidRect(CRect(ClipRect.left, ClipRect.top, nFixedColumnWidth, VisRect.bottom),
                           pDefCellFixedCol->GetBackClr());
    if (ClipRect.top < nFixedRowHeight && ClipRect.right > nFixedColumnWidth && ClipRect.left < VisRect.right)
        pDC->FillSolidRect(CRect(nFixedColumnWidth - 1, ClipRect.top, VisRect.right, nFixedRowHeight),
                           pDefCellFixedRow->GetBackClr());
    // The clip box may reach into the fixed cells, so the left and top edges are pushed out to
    // where the scrolling cells begin. With fixed columns 60 wide, a clip box from x = 20 starts
    // at 60 here, and one from x = 100 stays at 100.
    if (rect.IntersectRect(VisRect, ClipRect)) {
        CRect CellRect(rect.left > nFixedColumnWidth ? rect.left : nFixedColumnWidth,
                       rect.top > nFixedRowHeight ? rect.top : nFixedRowHeight, rect.right, rect.bottom);
        pDC->FillSolidRect(CellRect, pDefCell->GetBackClr());
    }
    if (VisRect.right < ClipRect.right)
        pDC->FillSolidRect(CRect(VisRect.right, ClipRect.top, ClipRect.right, ClipRect.bottom), m_crGridBkColour);
    // Stops at VisRect.right because the strip to the right of it was already filled over the full
    // clip height just above.
    if (VisRect.bottom < ClipRect.bottom && ClipRect.left < VisRect.right)
        pDC->FillSolidRect(CRect(ClipRect.left, VisRect.bottom, VisRect.right, ClipRect.bottom), m_crGridBkColour);
}

// The order matters: background first, then the four blocks of cells, then the grid lines on top,
// since the cells would cover lines drawn earlier. Lines are drawn here for the scrolling cells
// only.
void CGridCtrl::OnDraw(CDC* pDC)
{
    if (!m_bAllowDraw)
        return;
    CRect clipRect;
    if (pDC->GetClipBox(clipRect) == ERROR)
        return;
    EraseBkgnd(pDC);

    const int nFixedRowHeight = GetFixedRowHeight();
    const int nFixedColWidth = GetFixedColumnWidth();
    CCellID idTopLeft = GetTopleftNonFixedCell();
    const int minVisibleRow = idTopLeft.row, minVisibleCol = idTopLeft.col;
    CRect VisRect;
    CCellRange VisCellRange = GetVisibleNonFixedCellRange(VisRect);
    const int maxVisibleRow = VisCellRange.maxRow, maxVisibleCol = VisCellRange.maxCol;
    // Goes out before the first cell is asked for, so the owner can prepare the visible block at
    // once. It covers the scrolling cells but not the fixed ones, which are drawn as well.
    if (m_bVirtualMode)
        SendCacheHintToParent(VisCellRange);

    // The top-left corner is drawn whole; the other blocks pass over what lies outside the clip box.
    DrawCells(pDC, CCellRange(0, 0, m_nFixedRows - 1, m_nFixedCols - 1), CPoint(0, 0), nullptr);
    // Without fixed columns this range ends at column -1 and DrawCells finds nothing to draw. The
    // fixed-row block below comes out empty in the same way when there are no fixed rows.
    DrawCells(pDC, CCellRange(minVisibleRow, 0, maxVisibleRow, m_nFixedCols - 1), CPoint(0, nFixedRowHeight),
              &clipRect);
    DrawCells(pDC, CCellRange(0, minVisibleCol, m_nFixedRows - 1, maxVisibleCol), CPoint(nFixedColWidth, 0),
              &clipRect);
    DrawCells(pDC, CCellRange(minVisibleRow, minVisibleCol, maxVisibleRow, maxVisibleCol),
              CPoint(nFixedColWidth, nFixedRowHeight), &clipRect);

    // A width of 0 gives a line one pixel wide whatever the mapping mode of the DC.
    CPen pen(PS_SOLID, 0, m_crGridLineColour);
    CPen* pOldPen = pDC->SelectObject(&pen);
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_VERT) {
        int x = nFixedColWidth;
        for (int col = minVisibleCol; col <= maxVisibleCol; col++) {
            if (GetColumnWidth(col) <= 0)
                continue;
            x += GetColumnWidth(col);
            // The line takes the last pixel of the column. With fixed columns 50 wide and a first
            // column of 80, x becomes 130 and the line stands at 129, which is also the right edge
            // DrawCells gives that column.
            pDC->MoveTo(x - 1, nFixedRowHeight);
            pDC->LineTo(x - 1, VisRect.bottom);
        }
    }
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_HORZ) {
        int y = nFixedRowHeight;
        for (int row = minVisibleRow; row <= maxVisibleRow; row++) {
            if (GetRowHeight(row) <= 0)
                continue;
            y += GetRowHeight(row);
            pDC->MoveTo(nFixedColWidth, y - 1);
            pDC->LineTo(VisRect.right, y - 1);
        }
    }
    // The pen is deleted when it goes out of scope, and GDI does not delete an object that is
    // still selected into a DC, so the old one has to go back first.
    pDC->SelectObject(pOldPen);
    // A default-constructed range after the last cell tells the owner that this round of painting
    // is done.
    if (m_bVirtualMode)
        SendCacheHintToParent(CCellRange());
}

void CGridCtrl::DrawCells(CDC* pDC, const CCellRange& cells, CPoint origin, const CRect* pClip)
{
    CRect rect;
    // The edges are inclusive, so the start lies one pixel before the origin. With origin.y = 0
    // and rows 20 high, the first row runs from 0 to 19 and the next begins at 20. A hidden row
    // leaves the edge where it is.
    rect.bottom = origin.y - 1;
    for (int row = cells.minRow; row <= cells.maxRow; row++) {
        if (GetRowHeight(row) <= 0)
            continue;
        rect.top = rect.bottom + 1;
        rect.bottom = rect.top + GetRowHeight(row) - 1;
        // Rows come in order of position, so once one starts below the clip box the rest do too
        // and the loop can end. A row above the box is only skipped, after its height has moved
        // the edge on for those that follow.
        if (pClip && rect.top > pClip->bottom)
            break;
        if (pClip && rect.bottom < pClip->top)
            continue;
        rect.right = origin.x - 1;
        for (int col = cells.minCol; col <= cells.maxCol; col++) {
            if (GetColumnWidth(col) <= 0)
                continue;
            rect.left = rect.right + 1;
            rect.right = rect.left + GetColumnWidth(col) - 1;
            if (pClip && rect.left > pClip->right)
                break;
            if (pClip && rect.right < pClip->left)
                continue;
            if (CGridCellBase* pCell = GetCell(row, col)) {
                pCell->SetCoords(row, col);
                pCell->Draw(pDC, row, col, rect, FALSE);
            }
        }
    }
}

// Paints at once instead of waiting for WM_PAINT. A caller that draws many cells passes its own
// DC; otherwise one is fetched and released here. If none can be had, the cell is invalidated
// instead and the result stays TRUE.
BOOL CGridCtrl::RedrawCell(int nRow, int nCol, CDC* pDC)
{
    if (!m_bAllowDraw || !IsCellVisible(nRow, nCol))
        return FALSE;
    CRect rect;
    if (!GetCellRect(nRow, nCol, rect))
        return FALSE;
    BOOL bMustReleaseDC = FALSE;
    if (!pDC) {
        pDC = GetDC();
        if (pDC)
            bMustReleaseDC = TRUE;
    }
    BOOL bResult = TRUE;
    if (pDC) {
        CGridCellBase* pCell = GetCell(nRow, nCol);
        // The last argument asks the cell to clear its background, which DrawCells leaves out
        // because EraseBkgnd has already run there.
        bResult = pCell && pCell->Draw(pDC, nRow, nCol, rect, TRUE);
        // Clearing the cell wipes out the grid lines on its right and bottom edges, so they are
        // drawn again. Fixed cells get no lines here, just as in OnDraw.
        if (!IsCellFixed(nRow, nCol)) {
            CPen pen(PS_SOLID, 0, m_crGridLineColour);
            CPen* pOldPen = pDC->SelectObject(&pen);
            if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_HORZ) {
                pDC->MoveTo(rect.left, rect.bottom);
                // LineTo leaves out its end point, hence the extra pixel to reach the corner.
                pDC->LineTo(rect.right + 1, rect.bottom);
            }
            if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_VERT) {
                pDC->MoveTo(rect.right, rect.top);
                pDC->LineTo(rect.right, rect.bottom + 1);
            }
            pDC->SelectObject(pOldPen);
        }
    } else {
        InvalidateRect(rect, TRUE);
    }
    if (bMustReleaseDC)
        ReleaseDC(pDC);
    return bResult;
}

// Shares one DC among the cells. RedrawCell stands before the && so that a failure does not keep
// the remaining cells from being drawn. The result is FALSE as soon as one cell is out of view,
// even if the visible ones were painted.
BOOL CGridCtrl::RedrawRow(int row)
{
    BOOL bResult = TRUE;
    CDC* pDC = GetDC();
    for (int col = 0; col < GetColumnCount(); col++)
        bResult = RedrawCell(row, col, pDC) && bResult;
    if (pDC)
        ReleaseDC(pDC);
    return bResult;
}

BOOL CGridCtrl::RedrawColumn(int col)
{
    BOOL bResult = TRUE;
    CDC* pDC = GetDC();
    for (int row = 0; row < GetRowCount(); row++)
        bResult = RedrawCell(row, col, pDC) && bResult;
    if (pDC)
        ReleaseDC(pDC);
    return bResult;
}

BOOL CGridCtrl::InvalidateCellRect(int row, int col)
{
    if (!::IsWindow(GetSafeHwnd()) || !m_bAllowDraw || !IsValid(row, col) || !IsCellVisible(row, col))
        return FALSE;
    CRect rect;
    if (!GetCellRect(row, col, rect))
        return FALSE;
    // Cell rectangles include their last pixel, whereas InvalidateRect leaves out the right and
    // bottom edges. Without the extra pixel the grid lines, which lie on those edges, would not be
    // repainted.
    rect.right++;
    rect.bottom++;
    InvalidateRect(rect, TRUE);
    return TRUE;
}

BOOL CGridCtrl::InvalidateCellRect(const CCellRange& cellRange)
{
    if (!::IsWindow(GetSafeHwnd()) || !m_bAllowDraw)
        return FALSE;
    // Cut down to the scrolling cells in view, so fixed cells within the range are not invalidated
    // here.
    CCellRange visibleCellRange = GetVisibleNonFixedCellRange().Intersect(cellRange);
    CRect rect;
    if (!GetCellRangeRect(visibleCellRange, rect))
        return FALSE;
    rect.right++;
    rect.bottom++;
    InvalidateRect(rect, TRUE);
    return TRUE;
}

void CGridCtrl::SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars)
{
    if (bAllowDraw && !m_bAllowDraw) {
        // Has to be set before the call, because Refresh does nothing while drawing is off. The
        // calls are not counted: after two with FALSE, a single TRUE switches drawing on again.
        m_bAllowDraw = TRUE;
        Refresh();
    }
    m_bAllowDraw = bAllowDraw;
    if (bResetScrollBars)
        ResetScrollBars();
}

void CGridCtrl::Refresh()
{
    if (GetSafeHwnd() && m_bAllowDraw)
        Invalidate();
}

void CGridCtrl::SetGridLines(int nWhichLines)
{
    m_nGridLines = nWhichLines;
    Refresh();
}

// ---- scroll bars ----

int CGridCtrl::GetScrollPos32(int nBar, BOOL bGetTrackPos)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = bGetTrackPos ? SIF_TRACKPOS : SIF_POS;
    if (!GetSafeHwnd() || !::GetScrollInfo(m_hWnd, nBar, &si))
        return 0;
    return bGetTrackPos ? si.nTrackPos : si.nPos;
}

BOOL CGridCtrl::SetScrollPos32(int nBar, int nPos, BOOL bRedraw)
{
    // The remembered top-left cell belongs to the old position and must be worked out again.
    // Windows also limits nPos to what the page size allows: with a maximum of 999 and a page of
    // 300, the highest position is 999 - 300 + 1 = 700. Callers that need the real position read
    // it back.
    m_idTopLeftCell.row = -1;
    SCROLLINFO si = {};
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = SIF_POS;
    si.nPos = nPos;
    return GetSafeHwnd() && ::SetScrollInfo(m_hWnd, nBar, &si, bRedraw);
}

// Changes only the bars that do not yet have the wanted state. The bit is set before
// ShowScrollBar, since a bar that appears or goes away alters the client area and can bring OnSize
// in before the call returns.
void CGridCtrl::EnableScrollBars(int nBar, BOOL bEnable)
{
    if (bEnable) {
        if (!(m_nBarState & GVL_HORZ) && (nBar == SB_HORZ || nBar == SB_BOTH)) {
            m_nBarState |= GVL_HORZ;
            ::ShowScrollBar(m_hWnd, SB_HORZ, TRUE);
        }
        if (!(m_nBarState & GVL_VERT) && (nBar == SB_VERT || nBar == SB_BOTH)) {
            m_nBarState |= GVL_VERT;
            ::ShowScrollBar(m_hWnd, SB_VERT, TRUE);
        }
    } else {
        if ((m_nBarState & GVL_HORZ) && (nBar == SB_HORZ || nBar == SB_BOTH)) {
            m_nBarState &= ~GVL_HORZ;
            ::ShowScrollBar(m_hWnd, SB_HORZ, FALSE);
        }
        if ((m_nBarState & GVL_VERT) && (nBar == SB_VERT || nBar == SB_BOTH)) {
            m_nBarState &= ~GVL_VERT;
            ::ShowScrollBar(m_hWnd, SB_VERT, FALSE);
        }
    }
}

void CGridCtrl::ResetScrollBars()
{
    m_idTopLeftCell.row = -1;
    if (!m_bAllowDraw || !::IsWindow(GetSafeHwnd()))
        return;
    // Both bars go first, so that GetClientRect measures the window without them and the need for
    // each is judged afresh.
    EnableScrollBars(SB_BOTH, FALSE);
    CRect rect;
    GetClientRect(rect);
    if (rect.left == rect.right || rect.top == rect.bottom)
        return;
    rect.left += GetFixedColumnWidth();
    rect.top += GetFixedRowHeight();
    // The fixed cells alone fill the window, so there is no room left in which anything could
    // scroll.
    if (rect.left >= rect.right || rect.top >= rect.bottom) {
        EnableScrollBars(SB_BOTH, FALSE);
        return;
    }
    CRect VisibleRect(GetFixedColumnWidth(), GetFixedRowHeight(), rect.right, rect.bottom);
    CRect VirtualRect(GetFixedColumnWidth(), GetFixedRowHeight(), GetVirtualWidth(), GetVirtualHeight());
    // A bar takes space from the other direction and may make the second one necessary. Say 300 x
    // 200 pixels are free for cells of 290 x 500: a vertical bar 17 wide leaves 283, less than
    // 290, so the horizontal bar is needed too and the height drops to 183.
    if (VisibleRect.Height() < VirtualRect.Height())
        VisibleRect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (VisibleRect.Width() < VirtualRect.Width())
        VisibleRect.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);

    if (VisibleRect.Height() < VirtualRect.Height()) {
        EnableScrollBars(SB_VERT, TRUE);
        // The range runs from 0 to the height less one. For cells 500 high and a page of 183 the
        // maximum is 499, and Windows then allows positions up to 499 - 183 + 1 = 317, where the
        // last pixel row just comes into view.
        m_nVScrollMax = VirtualRect.Height() - 1;
    } else {
        EnableScrollBars(SB_VERT, FALSE);
        m_nVScrollMax = 0;
    }
    if (VisibleRect.Width() < VirtualRect.Width()) {
        EnableScrollBars(SB_HORZ, TRUE);
        m_nHScrollMax = VirtualRect.Width() - 1;
    } else {
        EnableScrollBars(SB_HORZ, FALSE);
        m_nHScrollMax = 0;
    }

    // The position is not among the fields set, so the grid stays where it was scrolled to, unless
    // the new range is too short for it.
    SCROLLINFO si = {};
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = SIF_PAGE | SIF_RANGE;
    si.nPage = m_nHScrollMax > 0 ? VisibleRect.Width() : 0;
    si.nMin = 0;
    si.nMax = m_nHScrollMax;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.fMask |= SIF_DISABLENOSCROLL;
    si.nPage = m_nVScrollMax > 0 ? VisibleRect.Height() : 0;
    si.nMax = m_nVScrollMax;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    // ResetScrollBars shows and hides bars, which changes the client area and sends WM_SIZE again
    // from inside this handler. The flag drops those nested calls, and the outer one completes the
    // layout.
    static BOOL bAlreadyInsideThisProcedure = FALSE;
    if (bAlreadyInsideThisProcedure || !::IsWindow(m_hWnd))
        return;
    m_DropTarget.Register(this);
    bAlreadyInsideThisProcedure = TRUE;
    EndEditing();
    CWnd::OnSize(nType, cx, cy);
    ResetScrollBars();
    bAlreadyInsideThisProcedure = FALSE;
}

// The position that comes with the message has only 16 bits, so it is ignored here and in
// OnVScroll; ScrollStep reads the full value from the bar.
void CGridCtrl::OnHScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    ScrollStep(SB_HORZ, nSBCode);
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    ScrollStep(SB_VERT, nSBCode);
}

// Serves both bars: the values of the chosen axis are picked first, and the switch then works on
// them without regard to direction.
void CGridCtrl::ScrollStep(int nBar, UINT nSBCode)
{
    EndEditing();
    m_TitleTip.Hide();
    const bool bHorz = nBar == SB_HORZ;
    const int scrollPos = GetScrollPos32(nBar);
    const int nMax = bHorz ? m_nHScrollMax : m_nVScrollMax;
    // A copy from before the move, which the thumb case compares with the cell found afterwards.
    const CCellID idTopLeft = GetTopleftNonFixedCell();
    const int nFirst = bHorz ? idTopLeft.col : idTopLeft.row;
    const int nCount = bHorz ? GetColumnCount() : GetRowCount();
    const int nFixed = bHorz ? GetFixedColumnCount() : GetFixedRowCount();
    auto lineSize = [&](int i) { return bHorz ? GetColumnWidth(i) : GetRowHeight(i); };
    CRect rect;
    GetClientRect(rect);
    // The area to repaint excludes only the fixed cells that stand still. On a horizontal scroll
    // the fixed rows stay in it, since the column headings move along with the cells.
    CRect nonFixed(rect);
    if (bHorz)
        nonFixed.left = GetFixedColumnWidth();
    else
        nonFixed.top = GetFixedRowHeight();
    const int nPage = bHorz ? rect.right - nonFixed.left : rect.bottom - nonFixed.top;

    // the codes of the two bars have the same values
    switch (nSBCode) {
    case SB_LINEDOWN:
        if (scrollPos < nMax) {
            int iToUse = nFirst;
            // Hidden lines are passed over, as a step of their size would not move the view. With
            // widths 0, 0 and 80 from the first column on, the step is 80.
            while (iToUse < nCount - 1 && lineSize(iToUse) < 1)
                iToUse++;
            SetScrollPos32(nBar, scrollPos + lineSize(iToUse));
            // Near the end Windows may hold the position where it was, and then there is nothing
            // to repaint. EnsureVisible relies on the same sign to stop.
            if (GetScrollPos32(nBar) != scrollPos)
                InvalidateRect(nonFixed);
        }
        break;
    case SB_LINEUP:
        if (scrollPos > 0 && nFirst > nFixed) {
            int iToUse = nFirst - 1;
            while (iToUse > nFixed && lineSize(iToUse) < 1)
                iToUse--;
            const int nScroll = lineSize(iToUse);
            SetScrollPos32(nBar, scrollPos - nScroll > 0 ? scrollPos - nScroll : 0);
            InvalidateRect(nonFixed);
        }
        break;
    case SB_PAGEDOWN:
        if (scrollPos < nMax) {
            SetScrollPos32(nBar, scrollPos + nPage < nMax ? scrollPos + nPage : nMax);
            InvalidateRect(nonFixed);
        }
        break;
    case SB_PAGEUP:
        if (scrollPos > 0) {
            SetScrollPos32(nBar, scrollPos - nPage > 0 ? scrollPos - nPage : 0);
            InvalidateRect(nonFixed);
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetScrollPos32(nBar, GetScrollPos32(nBar, TRUE));
        m_idTopLeftCell.row = -1;
        // The view moves by whole cells, so a thumb movement within the same top-left cell needs
        // no repaint.
        if (GetTopleftNonFixedCell() != idTopLeft)
            InvalidateRect(nonFixed);
        break;
    case SB_TOP:
        if (scrollPos > 0) {
            SetScrollPos32(nBar, 0);
            Invalidate();
        }
        break;
    case SB_BOTTOM:
        if (scrollPos < nMax) {
            SetScrollPos32(nBar, nMax);
            Invalidate();
        }
        break;
    default:
        break;
    }
}

// A notch is a zDelta of 120, positive when the wheel turns away from the user. With 3 lines a
// notch, 120 gives three steps up and -240 gives six down. The sign decides which of the two loops
// runs. The steps are posted, so they are handled after this message.
BOOL CGridCtrl::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    if (m_nRowsPerWheelNotch == -1) {
        int nPagesScrolled = zDelta / 120;
        for (int i = 0; i < nPagesScrolled; i++)
            PostMessage(WM_VSCROLL, SB_PAGEUP, 0);
        for (int i = 0; i > nPagesScrolled; i--)
            PostMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    } else {
        int nRowsScrolled = m_nRowsPerWheelNotch * zDelta / 120;
        for (int i = 0; i < nRowsScrolled; i++)
            PostMessage(WM_VSCROLL, SB_LINEUP, 0);
        for (int i = 0; i > nRowsScrolled; i--)
            PostMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    }
    return TRUE;
}

// Falls back to 3 lines when the setting cannot be read. Windows 95 does not know the system
// parameter, so there the value comes from the registry. The setting for a page per notch is the
// largest UINT, which the cast to int turns into the -1 that OnMouseWheel tests.
int CGridCtrl::GetMouseScrollLines()
{
    int nScrollLines = 3;
    OSVERSIONINFOA VersionInfo = {};
    VersionInfo.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    if (!::GetVersionExA(&VersionInfo) ||
        (VersionInfo.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && VersionInfo.dwMinorVersion == 0)) {
        HKEY hKey;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_QUERY_VALUE, &hKey) == ERROR_SUCCESS) {
            char szData[128];
            DWORD dwKeyDataType, dwDataBufSize = sizeof(szData);
            if (::RegQueryValueExA(hKey, "WheelScrollLines", nullptr, &dwKeyDataType, (LPBYTE)szData,
                                   &dwDataBufSize) == ERROR_SUCCESS)
                nScrollLines = (int)strtoul(szData, nullptr, 10);
            ::RegCloseKey(hKey);
        }
    } else {
        UINT nLines = 3;
        if (::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0))
            nScrollLines = (int)nLines;
    }
    return nScrollLines;
}

// Scrolls by sending line steps to its own window. SendMessage returns only after ScrollStep has
// run, so each check sees the new position. A first round counts lines, and a second one looks at
// the pixels of the cell, because lines differ in size and the count may fall short.
void CGridCtrl::EnsureVisible(int nRow, int nCol)
{
    if (!m_bAllowDraw)
        return;
    // Each scroll step ends any editing, which can move the focus. The window that had it gets it
    // back at the end, provided it still exists by then.
    HWND hFocus = ::GetFocus();
    CCellRange VisibleCells = GetVisibleNonFixedCellRange();
    // A fixed row or column never scrolls: only the other axis moves.
    const bool bFixedCol = nCol < m_nFixedCols, bFixedRow = nRow < m_nFixedRows;
    // Positive only on the side where the cell lies outside the view. With columns 2 to 6 visible
    // and column 9 wanted, right is 3 and left is -7, so only the loop to the right runs.
    int right = bFixedCol ? 0 : nCol - VisibleCells.maxCol;
    int left = bFixedCol ? 0 : VisibleCells.minCol - nCol;
    int down = bFixedRow ? 0 : nRow - VisibleCells.maxRow;
    int up = bFixedRow ? 0 : VisibleCells.minRow - nRow;

    int iColumnStart = VisibleCells.maxCol + 1;
    while (right > 0) {
        // Hidden columns on the way are counted but get no step, since ScrollStep passes over them
        // by itself.
        if (iColumnStart < GetColumnCount() && GetColumnWidth(iColumnStart) > 0)
            SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
        right--;
        iColumnStart++;
    }
    iColumnStart = VisibleCells.minCol - 1;
    while (left > 0) {
        if (iColumnStart >= 0 && GetColumnWidth(iColumnStart) > 0)
            SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
        left--;
        iColumnStart--;
    }
    int iRowStart = VisibleCells.maxRow + 1;
    while (down > 0) {
        if (iRowStart < GetRowCount() && GetRowHeight(iRowStart) > 0)
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        down--;
        iRowStart++;
    }
    iRowStart = VisibleCells.minRow - 1;
    while (up > 0) {
        if (iRowStart >= 0 && GetRowHeight(iRowStart) > 0)
            SendMessage(WM_VSCROLL, SB_LINEUP, 0);
        up--;
        iRowStart--;
    }

    CRect rectCell;
    if (GetCellRect(nRow, nCol, rectCell)) {
        CRect rectWindow;
        GetClientRect(rectWindow);
        // Stops when a line step no longer moves the view.
        while (rectCell.right > rectWindow.right && rectCell.left > GetFixedColumnWidth()) {
            // Read before each step: at the end of the range the position stays the same, and
            // without this check a column wider than the window could keep the loop going.
            int before = GetScrollPos32(SB_HORZ);
            SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
            if (GetScrollPos32(SB_HORZ) == before || !GetCellRect(nRow, nCol, rectCell))
                break;
        }
        // Limits the steps to the number of rows, so the loop ends even when the bar can go no
        // further.
        int nCount = 0;
        while (rectCell.bottom > rectWindow.bottom + GetFixedRowHeight() && rectCell.top > GetFixedRowHeight() &&
               nCount < GetRowCount()) {
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
            nCount++;
            if (!GetCellRect(nRow, nCol, rectCell))
                break;
        }
    }
    if (hFocus && ::IsWindow(hFocus))
        ::SetFocus(hFocus);
}
