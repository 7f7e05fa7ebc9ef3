/*
 * Implements a dockable bar that the user resizes by its edges, with separate sizes for horizontal
 * docking, vertical docking and floating. A press on an edge starts tracking, mouse moves change
 * the stored sizes of the bar and its row, and a frame layout turns these into window positions.
 * During layout the first sizing bar of a row shares out the row's length among its neighbours and
 * then lines the bars up. A static list of the bars that have a window tells sizing bars from
 * other bars and drives loading and saving of the sizes.
 */
#include "toolkit/SizingControlBar.h"
#include <algorithm>
#include <vector>
#include "app/BasedApp.h"
#include "framework/DC.h"
#include "framework/DockBar.h"
#include "framework/DockContext.h"
#include "framework/Font.h"
#include "framework/FrameWnd.h"
#include "framework/HalftoneBrush.h"
#include "framework/WindowDC.h"

IMPLEMENT_DYNAMIC(CSizingControlBar, CControlBar)

BEGIN_MESSAGE_MAP(CSizingControlBar, CControlBar)
    ON_WM_CREATE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
END_MESSAGE_MAP()

namespace {

BOOL DragFullWindows()
{
    // Stays FALSE if the query fails, which selects the inverted tracker instead of live resizing.
    BOOL bFull = FALSE;
    ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &bFull, 0);
    return bFull;
}

// What the frame's client area leaves for its view once its docked bars took their share.
CRect FreeClientArea(CFrameWnd* pFrame)
{
    CRect rc;
    pFrame->GetClientRect(&rc);
    for (HWND h = ::GetWindow(pFrame->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        auto* pBar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(h));
        // Hidden and floating bars take no room from the client area. With 800x600, a top bar 30
        // high and a left bar 200 wide leave 600x570.
        if (!pBar || !(pBar->GetStyle() & WS_VISIBLE) || (pBar->m_dwStyle & CBRS_FLOATING))
            continue;
        CRect rb;
        pBar->GetWindowRect(&rb);
        if (pBar->m_dwStyle & CBRS_ALIGN_TOP)
            rc.top += rb.Height();
        else if (pBar->m_dwStyle & CBRS_ALIGN_BOTTOM)
            rc.bottom -= rb.Height();
        else if (pBar->m_dwStyle & CBRS_ALIGN_LEFT)
            rc.left += rb.Width();
        else if (pBar->m_dwStyle & CBRS_ALIGN_RIGHT)
            rc.right -= rb.Width();
    }
    return rc;
}

// The shows and hides of a row of bars that wait for the layout, in one batch of window moves.
void ShowAsDelayed(const CPtrArray& bars, int nFirst, int nLast)
{
    std::vector<CControlBar*> pending;
    for (int i = nFirst; i <= nLast; ++i) {
        auto* p = static_cast<CControlBar*>(bars[i]);
        // Picks the bars whose wanted visibility differs from what the window style says now.
        if (p && p->m_hWnd && p->IsVisible() != ((p->GetStyle() & WS_VISIBLE) != 0))
            pending.push_back(p);
    }
    if (pending.empty())
        return;
    HDWP hdwp = ::BeginDeferWindowPos((int)pending.size());
    for (CControlBar* p : pending)
        if (hdwp)
            hdwp = ::DeferWindowPos(hdwp, p->m_hWnd, nullptr, 0, 0, 0, 0,
                                    SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                                        (p->IsVisible() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (hdwp)
        ::EndDeferWindowPos(hdwp);
    for (CControlBar* p : pending)  // clears what waited: the windows already are as it says
        p->ApplyDelayedShow();
}

// The extent in the row's direction: the width in a horizontal row, the height in a vertical one.
// It returns a reference so that callers can assign through it.
LONG& Along(CSize& size, BOOL bHorz)
{
    return bHorz ? size.cx : size.cy;
}

// The row's thickness, the extent that its bars share; also assignable.
LONG& Across(CSize& size, BOOL bHorz)
{
    return bHorz ? size.cy : size.cx;
}

}  // namespace

// The list is built on first use and does not own the bars. OnCreate adds to it, while
// DestroyWindow and the destructor both remove, so no entry outlives its bar.
CSCBArray& CSizingControlBar::AllBars()
{
    static CSCBArray s_arrBars;
    return s_arrBars;
}

CSizingControlBar::CSizingControlBar() : m_szHorz(200, 200), m_szVert(200, 200), m_szFloat(200, 200), m_szMin(33, 32)
{
}

CSizingControlBar::~CSizingControlBar()
{
    // a window destroyed with its parent never passes through DestroyWindow
    CSCBArray& all = AllBars();
    // Walks backwards because RemoveAt shifts the entries behind the removed one.
    for (INT_PTR i = all.GetSize() - 1; i >= 0; --i)
        if (all[i] == this)
            all.RemoveAt(i);
}

BOOL CSizingControlBar::Create(const char* lpszWindowName, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper,
                               UINT nID, DWORD dwStyle)
{
    m_szHorz = m_szVert = m_szFloat = sizeDefault;
    m_cyGripper = bHasGripper ? kGripperSize : 0;
    DWORD dwWindowStyle = SplitStyle(dwStyle) | WS_CLIPCHILDREN;
    const char* cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    // The window starts with an empty rectangle; its size comes from the layout, out of the three
    // sizes set above.
    return CWnd::Create(cls, lpszWindowName, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CSizingControlBar::DestroyWindow()
{
    // Once the bar is off the list SaveAllStates no longer reaches it, so sizes have to be saved
    // before the bars are destroyed.
    CSCBArray& all = AllBars();
    for (INT_PTR i = all.GetSize() - 1; i >= 0; --i)
        if (all[i] == this)
            all.RemoveAt(i);
    return CControlBar::DestroyWindow();
}

int CSizingControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CControlBar::OnCreate(lpcs) == -1)
        return -1;
    // Added after the base class has succeeded, so a failed creation leaves no entry.
    AllBars().Add(this);
    m_bDragShowContent = DragFullWindows();
    return 0;
}

void CSizingControlBar::OnSettingChange(UINT, const char*)
{
    m_bDragShowContent = DragFullWindows();
    Default();
}

BOOL CSizingControlBar::IsHorzDocked() const
{
    return m_nDockBarID == AFX_IDW_DOCKBAR_TOP || m_nDockBarID == AFX_IDW_DOCKBAR_BOTTOM;
}

BOOL CSizingControlBar::IsVertDocked() const
{
    return m_nDockBarID == AFX_IDW_DOCKBAR_LEFT || m_nDockBarID == AFX_IDW_DOCKBAR_RIGHT;
}

BOOL CSizingControlBar::IsSideTracking() const
{
    // Tells an edge between neighbours of one row from an edge that sets the row's thickness. In a
    // horizontal row the left and right edges are side edges, and dragging the top or bottom one
    // resizes the whole row.
    return IsHorzDocked() ? m_htEdge == HTLEFT || m_htEdge == HTRIGHT : m_htEdge == HTTOP || m_htEdge == HTBOTTOM;
}

// Compares addresses without following p, so null is a valid argument. Callers rely on a match
// before they cast an entry to CSizingControlBar.
BOOL CSizingControlBar::IsSizingBar(const void* p)
{
    CSCBArray& all = AllBars();
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (all[i] == p)
            return TRUE;
    return FALSE;
}

// ---- the row ----

void CSizingControlBar::GetRowInfo(int& nFirst, int& nLast, int& nThis) const
{
    // The dock bar's array holds its rows one after another with null entries between them. For B
    // in { null, A, B, null, C, null } this gives first 1, last 2 and this 2. All three stay -1 if
    // the bar is not in a dock bar's array.
    nFirst = nLast = nThis = -1;
    if (!m_pDockBar)
        return;
    const CPtrArray& arr = m_pDockBar->m_arrBars;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        if (arr[i] == this)
            nThis = (int)i;
    if (nThis < 0)
        return;
    nFirst = nThis;
    while (nFirst > 0 && arr[nFirst - 1])
        --nFirst;
    nLast = nThis;
    while (nLast + 1 < arr.GetSize() && arr[nLast + 1])
        ++nLast;
}

void CSizingControlBar::GetRowSizingBars(CSCBArray& arrBars, int& nThis) const
{
    // Collects the visible sizing bars in row order. nThis is an index into arrBars, not into the
    // dock bar's array, and stays -1 when this bar is hidden or in no row.
    arrBars.RemoveAll();
    nThis = -1;
    int nFirst, nLast, nThisIndex;
    GetRowInfo(nFirst, nLast, nThisIndex);
    if (nThisIndex < 0)
        return;
    for (int i = nFirst; i <= nLast; ++i) {
        void* p = m_pDockBar->m_arrBars[i];
        if (!p || !IsSizingBar(p))
            continue;
        auto* pBar = static_cast<CSizingControlBar*>(p);
        if (!pBar->IsVisible())
            continue;
        if (pBar == this)
            nThis = (int)arrBars.GetSize();
        arrBars.Add(pBar);
    }
}

void CSizingControlBar::GetRowSizingBars(CSCBArray& arrBars) const
{
    int nThis;
    GetRowSizingBars(arrBars, nThis);
}

// ---- non-client area ----

CRect CSizingControlBar::GetEdgeRect(UINT nHitTest) const
{
    // The result is in screen coordinates. The side edges are shortened at both ends, which leaves
    // the corners to the edges that run along the row: with an edge width of 6, the left edge of a
    // 200x100 horizontal bar covers x 0 to 6 and y 6 to 94.
    CRect rc;
    GetWindowRect(&rc);
    BOOL bHorz = IsHorzDocked();
    switch (nHitTest) {
    case HTLEFT:
        rc.right = rc.left + m_cxEdge;
        if (bHorz)
            rc.DeflateRect(0, m_cxEdge);
        break;
    case HTRIGHT:
        rc.left = rc.right - m_cxEdge;
        if (bHorz)
            rc.DeflateRect(0, m_cxEdge);
        break;
    case HTTOP:
        rc.bottom = rc.top + m_cxEdge;
        if (!bHorz)
            rc.DeflateRect(m_cxEdge, 0);
        break;
    case HTBOTTOM:
        rc.top = rc.bottom - m_cxEdge;
        if (!bHorz)
            rc.DeflateRect(m_cxEdge, 0);
        break;
    default:
        // An empty rectangle contains no point, so other hit codes match nothing.
        rc.SetRectEmpty();
    }
    return rc;
}

CRect CSizingControlBar::GetCloseButtonRect() const
{
    // Relative to the window's top left corner, as OnNcCalcSize stores it; callers that compare
    // with the mouse must add the window's position.
    return CRect(m_ptClose.x, m_ptClose.y, m_ptClose.x + kCloseSize, m_ptClose.y + kCloseSize);
}

void CSizingControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // The first rectangle comes in as the window's and goes out as the client area's. On the way
    // the draggable edges and the close button's place are worked out, and hit testing and
    // painting depend on both.
    CRect rcWindow(lpncsp->rgrc[0]);
    CRect rc = rcWindow;
    rc.DeflateRect(m_cxEdge, m_cxEdge);

    // The edge bits are rebuilt each time, as docking elsewhere changes them. The edge facing the
    // middle of the frame can be dragged on a docked bar.
    m_dwSCBStyle &= ~(edgeLeft | edgeRight | edgeTop | edgeBottom);
    switch (m_nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: m_dwSCBStyle |= edgeBottom; break;
    case AFX_IDW_DOCKBAR_BOTTOM: m_dwSCBStyle |= edgeTop; break;
    case AFX_IDW_DOCKBAR_LEFT: m_dwSCBStyle |= edgeRight; break;
    case AFX_IDW_DOCKBAR_RIGHT: m_dwSCBStyle |= edgeLeft; break;
    }
    BOOL bHorz = IsHorzDocked();
    if (bHorz)
        rc.left += m_cyGripper;
    else if (IsVertDocked())
        rc.top += m_cyGripper;

    if (IsDocked()) {
        CSCBArray arr;
        int nThis;
        GetRowSizingBars(arr, nThis);
        // A boundary inside the row is draggable from both sides: the bar before it gets a
        // trailing edge and the bar behind it a leading one.
        if (nThis > 0)
            m_dwSCBStyle |= bHorz ? edgeLeft : edgeTop;
        if (nThis >= 0 && nThis < arr.GetSize() - 1)
            m_dwSCBStyle |= bHorz ? edgeRight : edgeBottom;
    }

    // The gripper's width is taken off again, so the button lies within the gripper strip, one
    // pixel outside the inner border. It sits at the left of a horizontal bar and at the right end
    // of the strip otherwise.
    if (bHorz)
        m_ptClose = CPoint(rc.left - m_cyGripper - 1 - rcWindow.left, rc.top - 1 - rcWindow.top);
    else
        m_ptClose = CPoint(rc.right - kCloseSize - rcWindow.left, rc.top - m_cyGripper - 1 - rcWindow.top);

    // A window smaller than its borders and gripper would otherwise give an inverted client
    // rectangle.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    lpncsp->rgrc[0] = rc;
}

void CSizingControlBar::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rcClient, rcWindow;
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    GetWindowRect(&rcWindow);
    // A window DC has its origin at the window's corner, so both rectangles are moved there from
    // screen coordinates.
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    // Excluding the client area keeps the background fill from painting over the bar's contents.
    dc.ExcludeClipRect(&rcClient);
    DrawBorders(&dc, rcWindow);
    ::FillRect(dc.m_hDC, &rcWindow, (HBRUSH)::GetClassLongPtrA(m_hWnd, GCLP_HBRBACKGROUND));
    if (m_cyGripper && IsDocked())
        DrawGripper(&dc, rcClient);
}

void CSizingControlBar::DrawGripper(CDC* pDC, const CRect& rcClient)
{
    COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    CRect rcClose = GetCloseButtonRect();
    if (IsHorzDocked()) {
        // vertical grooves at the left, below the close button
        int top = rcClose.bottom + 3, bottom = rcClient.bottom;
        pDC->Draw3dRect(CRect(rcClose.left + 1, top, rcClose.left + 4, bottom), clrHilite, clrShadow);
        pDC->Draw3dRect(CRect(rcClose.left + 5, top, rcClose.left + 8, bottom), clrHilite, clrShadow);
    } else {
        // horizontal grooves at the top, ending before the close button
        int left = rcClient.left, right = rcClose.left - 3;
        pDC->Draw3dRect(CRect(left, rcClose.top + 2, right, rcClose.top + 5), clrHilite, clrShadow);
        pDC->Draw3dRect(CRect(left, rcClose.top + 6, right, rcClose.top + 9), clrHilite, clrShadow);
    }
    // Swapping highlight and shadow makes the button look sunken while pressed and raised while
    // merely hovered over.
    if (m_bClosePushed)
        pDC->Draw3dRect(&rcClose, clrShadow, clrHilite);
    else if (m_bCloseRaised)
        pDC->Draw3dRect(&rcClose, clrHilite, clrShadow);
    // the cross of the Marlett font, the same size in pixels at any resolution
    CFont font;
    // The size is in tenths of a point. At 96 dpi it is 60, or 6 points, which is 8 pixels; at 144
    // dpi it is 40, or 4 points, again 8 pixels.
    int nPoints = ::MulDiv(60, 96, pDC->GetDeviceCaps(LOGPIXELSX));
    if (font.CreatePointFont(nPoints, "Marlett", pDC)) {
        CFont* pOld = pDC->SelectObject(&font);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        pDC->SetBkMode(TRANSPARENT);
        int nPush = m_bClosePushed ? 1 : 0;
        pDC->TextOut(rcClose.left + 2 + nPush, rcClose.top + 2 + nPush, "r");
        // The local font must be out of the DC before it is destroyed at the end of the block.
        pDC->SelectObject(pOld);
    }
}

// Draws nothing, but has to validate the window, or Windows would keep sending WM_PAINT.
void CSizingControlBar::OnPaint()
{
    ::ValidateRect(m_hWnd, nullptr);
}

LRESULT CSizingControlBar::OnNcHitTest(CPoint point)
{
    if (!IsDocked())
        return Default();
    static const struct { DWORD dwEdge; UINT nHit; } kEdges[] = {
        { edgeLeft, HTLEFT }, { edgeTop, HTTOP }, { edgeRight, HTRIGHT }, { edgeBottom, HTBOTTOM },
    };
    // Only edges enabled by OnNcCalcSize count, and where two of them overlap the earlier entry of
    // the table wins.
    for (const auto& e : kEdges)
        if ((m_dwSCBStyle & e.dwEdge) && GetEdgeRect(e.nHit).PtInRect(point))
            return e.nHit;
    if (m_cyGripper) {
        // the button is drawn only with the gripper
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        CRect rcClose = GetCloseButtonRect();
        rcClose.OffsetRect(rcWindow.left, rcWindow.top);
        if (rcClose.PtInRect(point))
            return HTSCBCLOSE;
    }
    // The gripper and the borders that cannot be dragged count as client area too, so a press
    // there arrives in OnLButtonDown and starts docking.
    return HTCLIENT;
}

// ---- mouse ----

void CSizingControlBar::OnNcLButtonDown(UINT nHitTest, CPoint)
{
    if (!IsDocked()) {
        Default();
        return;
    }
    // The codes from HTLEFT to HTBOTTOMRIGHT are consecutive and cover the sizing edges and
    // corners. HTSCBCLOSE is not handled on the press; the bar is hidden on release.
    if (!m_bTracking && nHitTest >= HTLEFT && nHitTest <= HTBOTTOMRIGHT)
        StartTracking(nHitTest);
}

void CSizingControlBar::OnNcLButtonUp(UINT nHitTest, CPoint)
{
    if (nHitTest == HTSCBCLOSE && m_pDockSite)
        m_pDockSite->ShowControlBar(this, FALSE, FALSE);
    Default();
}

void CSizingControlBar::OnLButtonDown(UINT, CPoint point)
{
    if (!IsDocked() || !m_pDockContext) {
        Default();
        return;
    }
    // The docking context is given screen coordinates, while the message brings client ones.
    ClientToScreen(&point);
    m_pDockContext->StartDrag(point);
}

void CSizingControlBar::OnLButtonDblClk(UINT, CPoint)
{
    if (m_pDockContext && m_pDockSite)
        m_pDockContext->ToggleDocking();
    else
        Default();
}

void CSizingControlBar::OnLButtonUp(UINT, CPoint)
{
    if (m_bTracking)
        StopTracking();
    else
        Default();
}

// During tracking a right click ends it just as releasing the left button does: the size reached
// is kept, not the one from the start.
void CSizingControlBar::OnRButtonDown(UINT, CPoint)
{
    if (m_bTracking)
        StopTracking();
    else
        Default();
}

void CSizingControlBar::OnMouseMove(UINT, CPoint point)
{
    if (!m_bTracking) {
        Default();
        return;
    }
    ClientToScreen(&point);
    OnTrackUpdateSize(point);
}

void CSizingControlBar::OnCaptureChanged(CWnd* pWnd)
{
    // Losing the capture to another window ends tracking, since the button release may no longer
    // arrive here.
    if (m_bTracking && pWnd != this)
        StopTracking();
    Default();
}

LRESULT CSizingControlBar::OnWindowPosChanging(WPARAM, LPARAM lParam)
{
    auto* lpwp = reinterpret_cast<WINDOWPOS*>(lParam);
    // Forces WM_NCCALCSIZE even when the size stays the same, because edges and gripper depend on
    // the docking side and on the neighbours.
    lpwp->flags |= SWP_FRAMECHANGED;
    // The parent's control id is the dock bar's id, so reading it with each position change keeps
    // the docking side current when the bar moves to another parent.
    m_nDockBarID = (UINT)::GetDlgCtrlID(::GetParent(m_hWnd));
    // A docked bar being shown keeps its stored size in the next sharing of the row; the
    // neighbours give way first.
    if (IsDocked() && (lpwp->flags & SWP_SHOWWINDOW))
        m_bKeepSize = TRUE;
    return Default();
}

void CSizingControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    if (!IsDocked())
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    // The button's look follows from the cursor and button state at the time of the update, with
    // the same hit test the mouse messages use.
    BOOL bOver = OnNcHitTest(pt) == HTSCBCLOSE;
    int vkPrimary = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    BOOL bDown = ::GetKeyState(vkPrimary) < 0;
    BOOL bPushed = bOver && bDown, bRaised = bOver && !bDown;
    // Repaints the frame only on a change, since this handler may run often and would flicker.
    if (bPushed != m_bClosePushed || bRaised != m_bCloseRaised) {
        m_bClosePushed = bPushed;
        m_bCloseRaised = bRaised;
        SendMessage(WM_NCPAINT);
    }
}

// ---- tracking ----

void CSizingControlBar::StartTracking(UINT nHitTest)
{
    // The capture keeps mouse moves coming when the cursor leaves the bar. Pending painting is
    // finished now, as a later repaint could wipe out parts of the inverted tracker.
    SetCapture();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    BOOL bHorz = IsHorzDocked();
    m_szOld = bHorz ? m_szHorz : m_szVert;
    // Mouse movement is measured from the middle of the edge, not from the point pressed, so the
    // edge lines up with the cursor.
    m_ptOld = GetEdgeRect(nHitTest).CenterPoint();
    m_htEdge = nHitTest;
    m_bTracking = TRUE;

    CSCBArray arr;
    int nThis;
    GetRowSizingBars(arr, nThis);
    // Bars of a row share their thickness, so the largest minimum among them limits it: minimums
    // of 32 and 50 allow no less than 50.
    m_szMinT = m_szMin;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        Across(m_szMinT, bHorz) = std::max(Across(m_szMinT, bHorz), Across(arr[i]->m_szMin, bHorz));

    CSizingControlBar* pNeighbour = nullptr;
    if (IsSideTracking()) {
        // Left and top edges adjoin the previous bar, right and bottom edges the next one.
        int n = (m_htEdge == HTLEFT || m_htEdge == HTTOP) ? nThis - 1 : nThis + 1;
        if (nThis >= 0 && n >= 0 && n < arr.GetSize())
            pNeighbour = arr[n];
    }
    if (pNeighbour) {
        CSize szNeighbour = bHorz ? pNeighbour->m_szHorz : pNeighbour->m_szVert;
        // The two bars only trade length, so this one can grow until the neighbour is at its
        // minimum: 200 with a neighbour of 150 and a minimum of 33 may reach 317.
        m_szMaxT = CSize(m_szOld.cx + szNeighbour.cx - pNeighbour->m_szMin.cx,
                         m_szOld.cy + szNeighbour.cy - pNeighbour->m_szMin.cy);
    } else {
        // Without a neighbour the bar may grow into the room left for the view, less 4 pixels.
        CSize szFree = m_pDockSite ? FreeClientArea(m_pDockSite).Size() : CSize(0, 0);
        m_szMaxT = CSize(szFree.cx + m_szOld.cx - 4, szFree.cy + m_szOld.cy - 4);
    }
    OnTrackInvertTracker();
}

void CSizingControlBar::StopTracking()
{
    // Inverting a second time erases the tracker, so this has to come while the edge and sizes are
    // still those it was drawn with.
    OnTrackInvertTracker();
    // Cleared before the capture is released: the release sends WM_CAPTURECHANGED, which would
    // otherwise call this method again.
    m_bTracking = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_pDockSite)
        m_pDockSite->DelayRecalcLayout();
}

void CSizingControlBar::OnTrackUpdateSize(CPoint& point)
{
    BOOL bHorz = IsHorzDocked();
    // The change is taken from the size at the start of tracking, so rounding or clamping in
    // earlier moves does not add up. Left and top edges grow against the axis: moving the left
    // edge 10 pixels left turns 200 into 210.
    CSize delta = point - m_ptOld;
    CSize szNew = m_szOld;
    switch (m_htEdge) {
    case HTLEFT: szNew.cx -= delta.cx; break;
    case HTRIGHT: szNew.cx += delta.cx; break;
    case HTTOP: szNew.cy -= delta.cy; break;
    case HTBOTTOM: szNew.cy += delta.cy; break;
    }
    auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; };
    szNew.cx = clamp(szNew.cx, m_szMinT.cx, m_szMaxT.cx);
    szNew.cy = clamp(szNew.cy, m_szMinT.cy, m_szMaxT.cy);

    CSize& szCurrent = DockedSize();
    if (szNew.cx == szCurrent.cx && szNew.cy == szCurrent.cy)
        return;
    // The tracker's place is computed from the stored sizes, so it is erased before they change
    // and drawn again after.
    OnTrackInvertTracker();
    int nGrowth = Along(szNew, bHorz) - Along(szCurrent, bHorz);
    szCurrent = szNew;

    CSCBArray arr;
    int nThis;
    GetRowSizingBars(arr, nThis);
    if (IsSideTracking()) {
        int n = (m_htEdge == HTLEFT || m_htEdge == HTTOP) ? nThis - 1 : nThis + 1;
        // The neighbour gives up what this bar gains, which keeps the row's length: from 200 to
        // 230 here takes a neighbour from 150 to 120.
        if (nThis >= 0 && n >= 0 && n < arr.GetSize())
            Along(bHorz ? arr[n]->m_szHorz : arr[n]->m_szVert, bHorz) -= nGrowth;
    } else {
        // Dragging the row's outer edge gives every visible sizing bar in it the same thickness.
        for (INT_PTR i = 0; i < arr.GetSize(); ++i)
            Across(bHorz ? arr[i]->m_szHorz : arr[i]->m_szVert, bHorz) = Across(szNew, bHorz);
    }
    OnTrackInvertTracker();
    // With live resizing the layout follows each change; with the tracker it waits for
    // StopTracking.
    if (m_bDragShowContent && m_pDockSite)
        m_pDockSite->DelayRecalcLayout();
}

// Draws by inverting pixels, so calls come in pairs, the second removing what the first drew.
// Nothing is drawn while window contents are shown during dragging.
void CSizingControlBar::OnTrackInvertTracker()
{
    if (m_bDragShowContent || !m_pDockSite || !m_pDockBar)
        return;
    BOOL bHorz = IsHorzDocked();
    CRect rc = GetEdgeRect(m_htEdge);
    if (!IsSideTracking()) {
        // across the row the tracker spans the whole dock bar
        CRect rcDock;
        m_pDockBar->GetWindowRect(&rcDock);
        if (bHorz) {
            rc.left = rcDock.left + 1;
            rc.right = rcDock.right - 1;
        } else {
            rc.top = rcDock.top + 1;
            rc.bottom = rcDock.bottom - 1;
        }
    }
    // The windows have not moved yet, so the edge is shifted by the change since the start: a bar
    // gone from 200 to 230 puts its right edge 30 pixels to the right, or its left edge 30 to the
    // left.
    CSize szNow = bHorz ? m_szHorz : m_szVert;
    CSize change(szNow.cx - m_szOld.cx, szNow.cy - m_szOld.cy);
    switch (m_htEdge) {
    case HTLEFT: rc.OffsetRect(-change.cx, 0); break;
    case HTRIGHT: rc.OffsetRect(change.cx, 0); break;
    case HTTOP: rc.OffsetRect(0, -change.cy); break;
    case HTBOTTOM: rc.OffsetRect(0, change.cy); break;
    }
    CRect rcFrame;
    m_pDockSite->GetWindowRect(&rcFrame);
    // From screen coordinates to those of the frame's window DC, whose origin is the frame's
    // corner.
    rc.OffsetRect(-rcFrame.left, -rcFrame.top);
    HDC hDC = ::GetDCEx(m_pDockSite->m_hWnd, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (!hDC)
        return;
    HGDIOBJ hOld = ::SelectObject(hDC, AfxGetHalftoneBrush());
    ::PatBlt(hDC, rc.left, rc.top, rc.Width(), rc.Height(), PATINVERT);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_pDockSite->m_hWnd, hDC);
}

// ---- layout ----

CSize CSizingControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // A stretched bar asks for more length than any row has and keeps its own thickness.
    if (bStretch)
        return bHorz ? CSize(32767, m_szHorz.cy) : CSize(m_szVert.cx, 32767);

    int nFirst, nLast, nThis;
    GetRowInfo(nFirst, nLast, nThis);
    if (nThis >= 0)
        ShowAsDelayed(m_pDockBar->m_arrBars, nFirst, nLast);

    if (m_pDockBar && !m_pDockBar->m_bFloating && IsVisible() && m_bParentSizing) {
        CRect rcLayout = m_pDockBar->m_rectLayout;
        // Without a layout rectangle from the dock bar, the frame's client area gives the length.
        if (rcLayout.IsRectEmpty() && m_pDockSite)
            m_pDockSite->GetClientRect(&rcLayout);
        int nLength = bHorz ? rcLayout.Width() + 2 : rcLayout.Height() - 2;
        CSCBArray arr;
        GetRowSizingBars(arr);
        // The first visible sizing bar acts for the whole row, so the row is shared out once
        // rather than once per bar. NegotiateSpace returns FALSE when it has moved this bar to
        // another row, and then there is nothing to align.
        if (arr.GetSize() > 0 && arr[0] == this && NegotiateSpace(nLength, bHorz))
            AlignControlBars();
    }
    // The flag holds for one layout; CalcDynamicLayout sets it again when it is called with a
    // length of -1.
    m_bParentSizing = FALSE;

    // a docked bar's length is its row's to give, which may be less than its minimum
    CSize size = bHorz ? m_szHorz : m_szVert;
    BOOL bDocked = m_pDockBar && !m_pDockBar->m_bFloating;
    // With a minimum of 33x32, a stored size of 20x100 stays 20x100 when docked horizontally but
    // becomes 33x100 when floating.
    if (bDocked)
        return bHorz ? CSize(size.cx, std::max(size.cy, m_szMin.cy)) : CSize(std::max(size.cx, m_szMin.cx), size.cy);
    return CSize(std::max(size.cx, m_szMin.cx), std::max(size.cy, m_szMin.cy));
}

CSize CSizingControlBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (dwMode & (LM_HORZDOCK | LM_VERTDOCK)) {
        if (nLength == -1)
            m_bParentSizing = TRUE;
        return CControlBar::CalcDynamicLayout(nLength, dwMode);
    }
    // Modes that ask for the last used size or commit it leave the floating size alone. In the
    // others nLength is the new height with LM_LENGTHY and the new width without it; the minimum
    // is applied afterwards in either case.
    if (!(dwMode & (LM_MRUWIDTH | LM_COMMIT))) {
        if (dwMode & LM_LENGTHY)
            m_szFloat.cy = nLength;
        else
            m_szFloat.cx = nLength;
    }
    m_szFloat.cx = std::max(m_szFloat.cx, m_szMin.cx);
    m_szFloat.cy = std::max(m_szFloat.cy, m_szMin.cy);
    return m_szFloat;
}

// Fits the stored lengths of the row's sizing bars to the row and evens out their thickness. It
// changes sizes, not windows, apart from the case where the row is too short and the bar moves to
// a new row, which returns FALSE.
BOOL CSizingControlBar::NegotiateSpace(int nLengthTotal, BOOL bHorz)
{
    int nFirst, nLast, nThisIndex;
    GetRowInfo(nFirst, nLast, nThisIndex);
    if (nThisIndex < 0)
        return FALSE;
    CPtrArray& row = m_pDockBar->m_arrBars;
    for (int i = nFirst; i <= nLast; ++i) {
        auto* p = static_cast<CControlBar*>(row[i]);
        if (p && p->IsVisible() && !IsSizingBar(p)) {
            CRect rc;
            p->GetWindowRect(&rc);
            // Bars of other kinds keep their length, so it is taken off first. Neighbours share a
            // border, so each bar counts 2 pixels less than its size here and in the sums below.
            nLengthTotal -= (bHorz ? rc.Width() : rc.Height()) - 2;
        }
    }

    CSCBArray arr;
    GetRowSizingBars(arr);
    int nActual = 0, nMinTotal = 2, nCross = 0;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        CSize& size = bHorz ? arr[i]->m_szHorz : arr[i]->m_szVert;
        nActual += Along(size, bHorz) - 2;
        nMinTotal += Along(arr[i]->m_szMin, bHorz) - 2;
        nCross = std::max(nCross, (int)Across(size, bHorz));
    }

    if (nLengthTotal < nMinTotal) {
        if (nFirst != nLast) {
            // too short for every minimum: this bar takes a row of its own just below
            row.InsertAt(nLast + 2, (void*)nullptr);
            row.InsertAt(nLast + 2, this);
            // Both insertions lie behind the old entry, so its index still holds. With A moving, {
            // null, A, B, null, C, null } becomes { null, B, null, A, null, C, null }.
            row.RemoveAt(nThisIndex);
            return FALSE;
        }
        // alone in a row shorter than its minimum: it still ends where the row ends
        Along(bHorz ? m_szHorz : m_szVert, bHorz) = std::max(nLengthTotal + 2, 2);
        return TRUE;
    }

    // The thickest bar sets the thickness of the row.
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        Across(bHorz ? arr[i]->m_szHorz : arr[i]->m_szVert, bHorz) = nCross;

    // Handed out a pixel at a time in turn, so that the bars grow or shrink evenly. Bars of 200
    // and 150 count as 346; in a length of 400 the spare 54 makes them 227 and 177.
    int nDelta = nLengthTotal - nActual;
    while (nDelta != 0) {
        int nStep = nDelta > 0 ? 1 : -1;
        bool bProgress = false;
        for (INT_PTR i = 0; i < arr.GetSize() && nDelta != 0; ++i) {
            CSizingControlBar* pBar = arr[i];
            LONG& nLength = Along(bHorz ? pBar->m_szHorz : pBar->m_szVert, bHorz);
            // Bars told to keep their size are passed over, and shrinking stops at a bar's
            // minimum.
            if (pBar->m_bKeepSize || (nStep < 0 && nLength <= Along(pBar->m_szMin, bHorz)))
                continue;
            nLength += nStep;
            nDelta -= nStep;
            bProgress = true;
        }
        if (bProgress)
            continue;
        // No bar could take a pixel, so the bars that kept their size are released for another
        // round. If none was held there is nothing left to adjust, and the loop ends instead of
        // running forever.
        bool bReleased = false;
        for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
            bReleased = bReleased || arr[i]->m_bKeepSize;
            arr[i]->m_bKeepSize = FALSE;
        }
        if (!bReleased)
            break;
    }
    // Keeping a size is good for one sharing, even if it was not needed.
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        arr[i]->m_bKeepSize = FALSE;
    return TRUE;
}

void CSizingControlBar::AlignControlBars()
{
    int nFirst, nLast, nThis;
    GetRowInfo(nFirst, nLast, nThis);
    if (nThis < 0)
        return;
    // rows start 2 pixels under the frame's edge (a vertical row's top as the raised top row's
    // dock bar places it); neighbours share their 2-pixel border
    BOOL bHorz = IsHorzDocked();
    int nOffset = -CDockBar::kSharedBorder;
    bool bMoved = false;
    for (int i = nFirst; i <= nLast; ++i) {
        auto* p = static_cast<CControlBar*>(m_pDockBar->m_arrBars[i]);
        if (!p || !p->IsVisible())
            continue;
        CRect rc;
        p->GetWindowRect(&rc);
        m_pDockBar->ScreenToClient(&rc);
        if (IsSizingBar(p)) {
            // The window may still have its old size, so the negotiated one is used for placing
            // this bar and the ones after it.
            CSize size = bHorz ? static_cast<CSizingControlBar*>(p)->m_szHorz : static_cast<CSizingControlBar*>(p)->m_szVert;
            rc.right = rc.left + size.cx;
            rc.bottom = rc.top + size.cy;
        }
        int nLead = bHorz ? rc.left : rc.top;
        // A bar whose leading edge is already right is not moved, even if its size differs.
        if (nLead != nOffset) {
            if (bHorz)
                rc.OffsetRect(nOffset - rc.left, 0);
            else
                rc.OffsetRect(0, nOffset - rc.top);
            p->MoveWindow(&rc);
            bMoved = true;
        }
        // The next bar starts inside this one's border. With an overlap of 2 and a start at -2, a
        // bar 227 wide puts the next one at 223.
        nOffset += (bHorz ? rc.Width() : rc.Height()) - m_pDockBar->GetBarOverlap(p);
    }
    // Moved windows need another layout; once all of them are in place no more is requested, which
    // ends the cycle.
    if (bMoved && m_pDockSite)
        m_pDockSite->DelayRecalcLayout();
}

// ---- saved sizes ----

namespace {
CString BarSection(const char* lpszProfileName, UINT nID)
{
    char section[256];
    ::_snprintf(section, sizeof(section) - 1, "%s-SCBar-%u", lpszProfileName, nID);
    // _snprintf leaves a text that fills the buffer unterminated. The profile name Main and the id
    // 5 give Main-SCBar-5.
    section[sizeof(section) - 1] = 0;
    return section;
}

// Width and height keys in pairs, in the order of the sizes arrays in LoadState and SaveState:
// index 1, the vertical size, uses entries 2 and 3. Changing one order without the other mixes up
// the sizes.
const char* const kSizeKeys[] = { "sizeHorzCX", "sizeHorzCY", "sizeVertCX", "sizeVertCY", "sizeFloatCX",
                                  "sizeFloatCY" };
}  // namespace

void CSizingControlBar::LoadState(const char* lpszProfileName)
{
    if (!g_pBasedApp)
        return;
    CString section = BarSection(lpszProfileName, GetDlgCtrlID());
    CSize* sizes[] = { &m_szHorz, &m_szVert, &m_szFloat };
    for (int i = 0; i < 3; ++i) {
        // The present size is passed as the default, and a stored value below the minimum is
        // raised to it. No layout is requested here, so loaded sizes take effect with the next
        // one.
        sizes[i]->cx = std::max((int)m_szMin.cx, g_pBasedApp->GetSettingInt(section, kSizeKeys[2 * i], sizes[i]->cx));
        sizes[i]->cy = std::max((int)m_szMin.cy, g_pBasedApp->GetSettingInt(section, kSizeKeys[2 * i + 1], sizes[i]->cy));
    }
}

void CSizingControlBar::SaveState(const char* lpszProfileName)
{
    if (!g_pBasedApp)
        return;
    CString section = BarSection(lpszProfileName, GetDlgCtrlID());
    const CSize* sizes[] = { &m_szHorz, &m_szVert, &m_szFloat };
    for (int i = 0; i < 3; ++i) {
        g_pBasedApp->WriteSettingInt(section, kSizeKeys[2 * i], sizes[i]->cx);
        g_pBasedApp->WriteSettingInt(section, kSizeKeys[2 * i + 1], sizes[i]->cy);
    }
}

void CSizingControlBar::LoadAllStates(const char* lpszProfileName)
{
    // Reaches the bars that have a window at this moment, so it has to run after they are created.
    for (INT_PTR i = 0; i < AllBars().GetSize(); ++i)
        AllBars()[i]->LoadState(lpszProfileName);
}

void CSizingControlBar::SaveAllStates(const char* lpszProfileName)
{
    for (INT_PTR i = 0; i < AllBars().GetSize(); ++i)
        AllBars()[i]->SaveState(lpszProfileName);
}
