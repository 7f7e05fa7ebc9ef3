/*
 * Scrolls a view over content larger than its window, with the position kept in the window's own
 * scroll bars and not in a member. SetScrollSizes and resizing lead to UpdateBars, which decides
 * which bars are needed and pulls the position back into range. Bar messages and the mouse wheel
 * are turned into distances that end in OnScrollBy, where they are clamped before the window
 * moves.
 */
#include "framework/ScrollView.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = { 0, 0 };

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalDev = CSize(std::max<LONG>(sizeTotal.cx, 0), std::max<LONG>(sizeTotal.cy, 0));
    m_pageDev = sizePage;
    // A zero is replaced per axis, the page before the line because the line derives from it: a
    // total of 1000 gives a page of 100 and a line of 10.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    m_lineDev = sizeLine;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    if (m_hWnd)
        UpdateBars();
}

CPoint CScrollView::GetScrollPosition() const
{
    return CPoint(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
}

CSize CScrollView::GetScrollLimit() const
{
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    // Content smaller than the client area gives 0, so that axis cannot scroll.
    return CSize(std::max<LONG>(m_totalDev.cx - rc.Width(), 0), std::max<LONG>(m_totalDev.cy - rc.Height(), 0));
}

void CScrollView::UpdateBars()
{
    if (m_bInsideUpdate || !m_hWnd)
        return;
    // Showing or hiding a bar changes the client area and sends WM_SIZE, whose handler calls back
    // here. The flag stops that recursion.
    m_bInsideUpdate = TRUE;
    // the client area without any bar, then the bars that area still needs
    CRect rc;
    GetClientRect(&rc);
    CSize client = rc.Size();
    int cxBar = ::GetSystemMetrics(SM_CXVSCROLL), cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
    DWORD dwStyle = GetStyle();
    // The client area excludes bars now showing, so their thickness is added back. Otherwise the
    // decision would depend on which bars happened to be visible.
    if (dwStyle & WS_VSCROLL)
        client.cx += cxBar;
    if (dwStyle & WS_HSCROLL)
        client.cy += cyBar;
    bool bNeedH = m_totalDev.cx > client.cx, bNeedV = m_totalDev.cy > client.cy;
    // One bar takes room from the other axis and can make the second necessary. With a 500 by 500
    // area, 17-pixel bars and a total of 1000 by 500, the horizontal bar leaves a height of 483,
    // so the vertical one is needed too.
    if (bNeedH && !bNeedV)
        bNeedV = m_totalDev.cy > client.cy - cyBar;
    if (bNeedV && !bNeedH)
        bNeedH = m_totalDev.cx > client.cx - cxBar;
    CSize avail(client.cx - (bNeedV ? cxBar : 0), client.cy - (bNeedH ? cyBar : 0));

    CPoint pos = GetScrollPosition();
    CPoint posNew(bNeedH ? std::min<LONG>(pos.x, m_totalDev.cx - avail.cx) : 0,
                  bNeedV ? std::min<LONG>(pos.y, m_totalDev.cy - avail.cy) : 0);
    posNew.x = std::max<LONG>(posNew.x, 0);
    posNew.y = std::max<LONG>(posNew.y, 0);
    // After the window grows or the total shrinks, the old position may lie past the end; the
    // pixels move by the same amount as the position.
    if (posNew.x != pos.x || posNew.y != pos.y)
        ScrollWindow(pos.x - posNew.x, pos.y - posNew.y);

    const struct { int nBar; bool bNeed; LONG nTotal, nPage, nPos; } bars[] = {
        { SB_HORZ, bNeedH, m_totalDev.cx, avail.cx, posNew.x },
        { SB_VERT, bNeedV, m_totalDev.cy, avail.cy, posNew.y },
    };
    for (const auto& b : bars) {
        SCROLLINFO si = { sizeof(si), SIF_ALL, 0, 0, 0, 0, 0 };
        if (b.bNeed) {
            // The range is inclusive, so the last unit is total - 1. With the page size set, the
            // bar stops at total - page, the same limit GetScrollLimit computes.
            si.nMax = b.nTotal - 1;
            si.nPage = (UINT)b.nPage;
            si.nPos = b.nPos;
        }
        ::SetScrollInfo(m_hWnd, b.nBar, &si, TRUE);
        ::ShowScrollBar(m_hWnd, b.nBar, b.bNeed);
    }
    m_bInsideUpdate = FALSE;
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    CPoint pos = GetScrollPosition();
    CSize limit = GetScrollLimit();
    CPoint posNew(std::max<LONG>(0, std::min<LONG>(pos.x + sizeScroll.cx, limit.cx)),
                  std::max<LONG>(0, std::min<LONG>(pos.y + sizeScroll.cy, limit.cy)));
    // The comparison follows the clamping, so a request at either end reports FALSE. With
    // bDoScroll FALSE the result only tells whether a move is possible.
    if (posNew.x == pos.x && posNew.y == pos.y)
        return FALSE;
    if (bDoScroll) {
        ScrollWindow(pos.x - posNew.x, pos.y - posNew.y);
        ::SetScrollPos(m_hWnd, SB_HORZ, posNew.x, TRUE);
        ::SetScrollPos(m_hWnd, SB_VERT, posNew.y, TRUE);
    }
    return TRUE;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    CPoint pos = GetScrollPosition();
    OnScrollBy(CSize(pt.x - pos.x, pt.y - pos.y));
}

BOOL CScrollView::OnScroll(int nBar, UINT nSBCode)
{
    SCROLLINFO si = { sizeof(si), SIF_ALL, 0, 0, 0, 0, 0 };
    ::GetScrollInfo(m_hWnd, nBar, &si);
    LONG nLine = nBar == SB_HORZ ? m_lineDev.cx : m_lineDev.cy;
    LONG nPage = nBar == SB_HORZ ? m_pageDev.cx : m_pageDev.cy;
    LONG nTarget = si.nPos;
    switch (nSBCode) {
    case SB_TOP: nTarget = 0; break;
    // Lies beyond the last reachable position; OnScrollBy cuts it back to the limit.
    case SB_BOTTOM: nTarget = si.nMax; break;
    case SB_LINEUP: nTarget -= nLine; break;
    case SB_LINEDOWN: nTarget += nLine; break;
    case SB_PAGEUP: nTarget -= nPage; break;
    case SB_PAGEDOWN: nTarget += nPage; break;
    case SB_THUMBTRACK:
    // Taken from SCROLLINFO because the position carried by the scroll message has only 16 bits.
    case SB_THUMBPOSITION: nTarget = si.nTrackPos; break;
    default: return FALSE;
    }
    LONG nDelta = nTarget - si.nPos;
    return OnScrollBy(nBar == SB_HORZ ? CSize(nDelta, 0) : CSize(0, nDelta));
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    // A non-null pointer means a scroll bar control sent the message, not the view's own bar, so
    // the view must not move.
    if (pScrollBar)
        Default();
    else
        OnScroll(SB_HORZ, nSBCode);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar)
        Default();
    else
        OnScroll(SB_VERT, nSBCode);
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    UINT nLines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    LONG nStep = nLines == WHEEL_PAGESCROLL ? m_pageDev.cy : (LONG)nLines * m_lineDev.cy;
    // A positive delta means the wheel turned away from the user, which scrolls up. With 3 lines
    // of 10 pixels, one notch of 120 gives -30 and a half notch of 60 gives -15.
    return OnScrollBy(CSize(0, -zDelta * nStep / WHEEL_DELTA));
}
