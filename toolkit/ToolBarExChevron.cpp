// CToolBarEx: the chevron of a bar docked across a row too short for it.
#include "framework/ClientDC.h"
#include "framework/FrameWnd.h"
#include "toolkit/ChevDrop.h"
#include "toolkit/ToolBarEx.h"

namespace
{
const int kChevronWidth = 14;
}

// Compares the bar and its parent in screen coordinates and turns the result into client ones only
// at the end. A bar that is floating, not horizontal, not visible or without a window or parent
// gets an empty rectangle.
CRect CToolBarEx::ChevronRect() const
{
    CWnd* pRow = GetParent();
    if (!m_hWnd || !pRow || IsFloating() || !(GetBarStyle() & CBRS_ORIENT_HORZ) || !IsWindowVisible())
        return CRect();
    CRect rectBar, rectRow;
    GetWindowRect(&rectBar);
    pRow->GetClientRect(&rectRow);
    pRow->ClientToScreen(&rectRow);
    // With the row ending at x = 300, a bar from 10 to 400 gets a chevron from 286 to 300. A bar
    // starting at 286 or later would show nothing beside the chevron, so it gets none.
    if (rectBar.right <= rectRow.right || rectRow.right - kChevronWidth <= rectBar.left)
        return CRect();
    CRect rect(rectRow.right - kChevronWidth, rectBar.top, rectRow.right, rectBar.bottom);
    ScreenToClient(&rect);
    CRect rectClient;
    GetClientRect(&rectClient);
    rect.top = rectClient.top;
    rect.bottom = rectClient.bottom;
    return rect;
}

void CToolBarEx::DrawChevron(CDC& dc)
{
    // Stored even when empty, so that OnUpdateCmdUI compares with what the last painting left.
    m_rectChevronShown = ChevronRect();
    const CRect& rect = m_rectChevronShown;
    if (rect.IsRectEmpty())
        return;
    dc.FillSolidRect(&rect, m_clrBtnFace);
    dc.FillSolidRect(rect.left, rect.top + 2, 1, rect.Height() - 4, m_clrBtnShadow);
    // two arrow heads pointing right, ">>"
    const COLORREF clrArrow = ::GetSysColor(COLOR_BTNTEXT);
    const int cy = rect.top + rect.Height() / 2;
    for (int nArrow = 0; nArrow < 2; ++nArrow) {
        // The heads start 3 and 7 pixels in. In each, d runs from the outer rows, cy - 3 and cy +
        // 3, to the tip at cy, moving one pixel right per row.
        const int x = rect.left + 3 + nArrow * 4;
        for (int d = 0; d <= 3; ++d) {
            dc.FillSolidRect(x + d, cy - 3 + d, 2, 1, clrArrow);
            dc.FillSolidRect(x + d, cy + 3 - d, 2, 1, clrArrow);
        }
    }
}

void CToolBarEx::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    // a row that shrank or grew leaves the bar's own window as it was: draw the chevron anew
    const CRect rect = ChevronRect();
    if (rect != m_rectChevronShown) {
        InvalidateRect(&m_rectChevronShown);
        InvalidateRect(&rect);
        // Recorded now, so that another update before the repaint does not invalidate the same
        // areas again.
        m_rectChevronShown = rect;
    }
}

void CToolBarEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The chevron lies over buttons, so it must be tested before the base class sees the click. An
    // empty rectangle contains no point, and the click then passes on.
    if (ChevronRect().PtInRect(point)) {
        OpenChevron();
        return;
    }
    CToolBar::OnLButtonDown(nFlags, point);
}

void CToolBarEx::OpenChevron()
{
    const CRect rectChevron = ChevronRect();
    if (rectChevron.IsRectEmpty())
        return;
    if (!m_pChevronDrop)
        m_pChevronDrop = new CChevDrop;
    if (!m_pChevronDrop->CreatePopup(this))
        return;
    // the buttons under the chevron count as cut off
    CRect rectVisible(0, 0, rectChevron.left, rectChevron.bottom);
    // The popup's anchor is the chevron's lower left corner, in screen coordinates.
    CPoint point(rectChevron.left, rectChevron.bottom);
    ClientToScreen(&point);
    CWnd* pOwner = m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : FindFrame();
    m_pChevronDrop->ShowPopup(pOwner, this, rectVisible, point);
}
