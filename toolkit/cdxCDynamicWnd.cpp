/*
 * Moves a window's children as its client area changes. StartLayout records the size that growth
 * counts from and fills m_mapCtrl, which maps a child's handle to its start rectangle, anchors and
 * minimum size; size messages then run Layout, which computes from those start rectangles, so
 * rounding does not build up. During a border drag the redraw bits of the window class are
 * changed, and a timer puts them back. StopLayout has to run while the window exists to undo that
 * change. A DisabledCount above 0 makes the size, sizing and min-max handlers return at once.
 */
#include "toolkit/cdxCDynamicWnd.h"
#include "framework/DeferWindowPos.h"
#include "toolkit/cdxCSizeIconCtrl.h"

namespace {

const UINT kBaseMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
// With these class style bits Windows repaints the whole client area when the width or height
// changes.
const DWORD kRedrawBits = CS_HREDRAW | CS_VREDRAW;

// The anchor is a percentage of the growth, multiplied before dividing to keep precision. Edge
// 200, anchor 50 and growth 31 give 200 + 1550 / 100 = 215; growth -31 gives 185, as the division
// rounds toward zero.
int EdgeGrowth(int nEdge, int nAnchor, int nGrowth)
{
    return nEdge + nAnchor * nGrowth / 100;
}

}  // namespace

// ---- one child's rectangle ----

CRect cdxCDynamicWnd::Position::CalcRect(const cdxCDynamicLayoutInfo& li) const
{
    CRect rc = m_rcInitial;
    // A scrolled window does not squeeze its children: a negative growth is ignored on that axis,
    // and they just shift by the scroll position. With a start width of 400, a present width of
    // 300 and a scroll position of 40, a child at 50 to 150 goes to 10 to 110.
    if (li.m_bUseScrollPos) {
        rc.OffsetRect(-li.m_pntScrollPos.x, -li.m_pntScrollPos.y);
        if (li.m_szDelta.cx >= 0) {
            rc.left = EdgeGrowth(rc.left, m_anchor[0], li.m_szDelta.cx);
            rc.right = EdgeGrowth(rc.right, m_anchor[2], li.m_szDelta.cx);
        }
        if (li.m_szDelta.cy >= 0) {
            rc.top = EdgeGrowth(rc.top, m_anchor[1], li.m_szDelta.cy);
            rc.bottom = EdgeGrowth(rc.bottom, m_anchor[3], li.m_szDelta.cy);
        }
    } else {
        rc.left = EdgeGrowth(rc.left, m_anchor[0], li.m_szDelta.cx);
        rc.right = EdgeGrowth(rc.right, m_anchor[2], li.m_szDelta.cx);
        rc.top = EdgeGrowth(rc.top, m_anchor[1], li.m_szDelta.cy);
        rc.bottom = EdgeGrowth(rc.bottom, m_anchor[3], li.m_szDelta.cy);
    }
    // too small: parked just outside the client area
    if (rc.left + m_szMin.cx >= rc.right) {
        // With a minimum width of 30, edges at 100 and 125 are parked at -40 and -10. The start
        // rectangle is untouched, so the child comes back once there is room.
        rc.right = -10;
        rc.left = -10 - m_szMin.cx;
    }
    if (rc.top + m_szMin.cy >= rc.bottom) {
        rc.bottom = -10;
        rc.top = -10 - m_szMin.cy;
    }
    return rc;
}

// ---- the engine ----

cdxCDynamicWnd::cdxCDynamicWnd(int nFreedom, int nFlags) : m_nFreedom(nFreedom), m_nFlags(nFlags)
{
}

cdxCDynamicWnd::~cdxCDynamicWnd()
{
    StopLayout();
}

// For a child the placement is in its parent's client coordinates, the same ones SetWindowPos
// takes, so the result can be compared with a computed rectangle directly.
CRect cdxCDynamicWnd::NormalRect(HWND hWnd)
{
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    ::GetWindowPlacement(hWnd, &wp);
    return wp.rcNormalPosition;
}

// The first value is for the left or top edge, the second for the right or bottom. Equal values
// move a child without resizing it, so mdRelative shifts it by half the growth; an unknown mode
// leaves it fixed.
void cdxCDynamicWnd::ModeToAnchors(int nMode, signed char& first, signed char& second)
{
    switch (nMode) {
    case mdResize: first = 0; second = 100; break;
    case mdRepos: first = 100; second = 100; break;
    case mdRelative: first = 50; second = 50; break;
    default: first = 0; second = 0; break;
    }
}

void cdxCDynamicWnd::StartLayout(CWnd* pWnd)
{
    CRect rc;
    if (pWnd && ::IsWindow(pWnd->m_hWnd))
        ::GetClientRect(pWnd->m_hWnd, &rc);
    StartLayout(pWnd, rc.Size());
}

void cdxCDynamicWnd::StartLayout(CWnd* pWnd, const CSize& szInitial)
{
    if (!pWnd || !::IsWindow(pWnd->m_hWnd))
        return;
    m_pWnd = pWnd;
    // The starting size is also the least size allowed, until m_szMin is changed.
    m_szInitial = m_szMin = szInitial;
    m_szBorder = GetBorderSize();
    int nBefore = GetControlCount();

    // The map is walked before the grip exists, so an entry for all children cannot take the grip
    // in.
    WalkLayoutMap();

    if (m_nFlags & flSizeIcon) {
        m_pSizeIcon = new cdxCSizeIconCtrl(TRUE);
        m_pSizeIcon->Create(m_pWnd, m_nSizeIconId);
        const signed char corner[4] = { 100, 100, 100, 100 };
        AddControl(m_pSizeIcon->m_hWnd, corner, CSize(0, 0), FALSE);
        m_pSizeIcon->ShowWindow(SW_SHOW);
    }

    m_bStyleChanged = false;
    m_nTimerId = TimerId;
    // Taken before any sizing period can alter the bits. This is the state that DoOnTimer and
    // StopLayout put back.
    m_dwClassStyle = (DWORD)::GetClassLongPtrA(m_pWnd->m_hWnd, GCL_STYLE) & kRedrawBits;

    // Comes after the registrations: should the hook resize the window, the start rectangles are
    // already recorded.
    RestoreWindowPositionHook();

    if (GetControlCount() > nBefore)
        Layout();
}

void cdxCDynamicWnd::WalkLayoutMap()
{
    const LayoutEntry* pEntry = GetLayoutMap(nullptr);
    if (!pEntry)
        return;
    for (; pEntry->nKind != lkEnd; ++pEntry) {
        signed char anchors[4];
        // A mode entry uses two values, x then y; other kinds give four anchors as left, top,
        // right, bottom.
        if (pEntry->nKind == lkMode) {
            ModeToAnchors(pEntry->values[0], anchors[0], anchors[2]);
            ModeToAnchors(pEntry->values[1], anchors[1], anchors[3]);
        } else {
            for (int i = 0; i < 4; ++i)
                anchors[i] = pEntry->values[i];
        }
        // Id 0 covers the children that no earlier entry has registered. A later entry for one of
        // them replaces its record.
        if (pEntry->nId == 0) {
            AddAllControls(anchors, FALSE, FALSE);
            continue;
        }
        HWND hChild = ::GetDlgItem(m_pWnd->m_hWnd, (int)pEntry->nId);
        if (hChild)
            AddControl(hChild, anchors, CSize(0, 0), FALSE);
    }
}

void cdxCDynamicWnd::StopLayout()
{
    if (IsUp()) {
        // The hook runs while m_pWnd is still set. A repeated StopLayout finds it null and skips
        // this block.
        StoreWindowPositionHook();
        // a sizing period cut short must not leave the shared class style changed
        ::KillTimer(m_pWnd->m_hWnd, m_nTimerId);
        if (m_bStyleChanged) {
            // The style is read afresh and just the two redraw bits are replaced, so other changes
            // to the class style survive.
            DWORD dwStyle = (DWORD)::GetClassLongPtrA(m_pWnd->m_hWnd, GCL_STYLE);
            ::SetClassLongPtrA(m_pWnd->m_hWnd, GCL_STYLE, (LONG_PTR)((dwStyle & ~kRedrawBits) | m_dwClassStyle));
            m_bStyleChanged = false;
        }
    }
    DisabledCount = 1;
    m_pWnd = nullptr;
    m_mapCtrl.RemoveAll();
    if (m_pSizeIcon) {
        m_pSizeIcon->DestroyWindow();
        delete m_pSizeIcon;
        m_pSizeIcon = nullptr;
    }
}

CSize cdxCDynamicWnd::GetClientSize() const
{
    if (!IsUp())
        return CSize(0, 0);
    CRect rc;
    ::GetClientRect(m_pWnd->m_hWnd, &rc);
    return rc.Size();
}

// The caller deletes the result. It is null without a window or for an icon, so callers must test
// it.
cdxCDynamicLayoutInfo* cdxCDynamicWnd::NewLayoutInfo() const
{
    if (!IsUp() || ::IsIconic(m_pWnd->m_hWnd))
        return nullptr;
    cdxCDynamicLayoutInfo* pInfo = new cdxCDynamicLayoutInfo;
    pInfo->m_szCurrent = GetClientSize();
    pInfo->m_szInitial = m_szInitial;
    pInfo->m_szDelta = CSize(pInfo->m_szCurrent.cx - m_szInitial.cx, pInfo->m_szCurrent.cy - m_szInitial.cy);
    pInfo->m_nCtrlCnt = GetControlCount();
    pInfo->m_pntScrollPos = CPoint(::GetScrollPos(m_pWnd->m_hWnd, SB_HORZ), ::GetScrollPos(m_pWnd->m_hWnd, SB_VERT));
    pInfo->m_bUseScrollPos = m_bScrolled;
    return pInfo;
}

BOOL cdxCDynamicWnd::SetControlPosition(HWND hWnd, const Position& pos, BOOL bReposition)
{
    if (!IsUp() || !::IsWindow(hWnd))
        return FALSE;
    // Registering a child again overwrites its earlier record.
    m_mapCtrl[hWnd] = pos;
    if (bReposition)
        UpdateControlPosition(hWnd);
    return TRUE;
}

BOOL cdxCDynamicWnd::AddControl(HWND hWnd, const signed char anchors[4], const CSize& szMin, BOOL bReposition)
{
    if (!::IsWindow(hWnd))
        return FALSE;
    Position pos;
    // The present rectangle is stored as the one at the starting size, so a child is best
    // registered before the window has grown or scrolled.
    pos.m_rcInitial = NormalRect(hWnd);
    for (int i = 0; i < 4; ++i)
        pos.m_anchor[i] = anchors[i];
    pos.m_szMin = szMin;
    return SetControlPosition(hWnd, pos, bReposition);
}

BOOL cdxCDynamicWnd::AddControlByModes(HWND hWnd, int nModeX, int nModeY, const CSize& szMin, BOOL bReposition)
{
    signed char anchors[4];
    ModeToAnchors(nModeX, anchors[0], anchors[2]);
    ModeToAnchors(nModeY, anchors[1], anchors[3]);
    return AddControl(hWnd, anchors, szMin, bReposition);
}

// With bIncludeRegistered, children already in the map get a new record with these anchors and
// their present rectangle as the start; otherwise theirs stays. Returns the number of records
// written.
int cdxCDynamicWnd::AddAllControls(const signed char anchors[4], BOOL bIncludeRegistered, BOOL bRelayout)
{
    if (!IsUp())
        return 0;
    bool bTakeAll = bIncludeRegistered || m_mapCtrl.IsEmpty();
    int nAdded = 0;
    for (HWND h = ::GetWindow(m_pWnd->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        Position old;
        if (!bTakeAll && m_mapCtrl.Lookup(h, old))
            continue;
        if (AddControl(h, anchors, CSize(0, 0), TRUE))
            ++nAdded;
    }
    if (nAdded > 0 && bRelayout)
        Layout();
    return nAdded;
}

BOOL cdxCDynamicWnd::RemoveControl(HWND hWnd)
{
    return m_mapCtrl.RemoveKey(hWnd);
}

BOOL cdxCDynamicWnd::RemoveControlAndRestore(HWND hWnd, BOOL bRestore)
{
    Position pos;
    // The start rectangle has to be looked up before RemoveControl drops the record.
    if (bRestore && m_mapCtrl.Lookup(hWnd, pos) && ::IsWindow(hWnd)) {
        const RECT& rc = pos.m_rcInitial;
        ::SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, kBaseMoveFlags);
    }
    return RemoveControl(hWnd);
}

BOOL cdxCDynamicWnd::CalcControlRect(HWND hWnd, UINT, CRect& rect, const cdxCDynamicLayoutInfo& li)
{
    Position pos;
    // Without a record the answer is FALSE, and Layout leaves that child where it is.
    if (!m_mapCtrl.Lookup(hWnd, pos))
        return FALSE;
    rect = pos.CalcRect(li);
    return TRUE;
}

UINT cdxCDynamicWnd::MoveFlags() const
{
    // SWP_NOCOPYBITS makes Windows discard a moved child's old pixels and repaint it;
    // flSWPCopyBits keeps them.
    return kBaseMoveFlags | ((m_nFlags & flSWPCopyBits) ? 0 : SWP_NOCOPYBITS);
}

void cdxCDynamicWnd::Layout()
{
    if (!IsUp())
        return;
    cdxCDynamicLayoutInfo* pInfo = NewLayoutInfo();
    if (!pInfo)
        return;
    {
        CDeferWindowPos batch(GetControlCount());
        // The walk follows the live children and not the map, so a record whose window is gone is
        // passed over. Children already in place stay out of the batch.
        for (HWND h = ::GetWindow(m_pWnd->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            CRect rcOld = NormalRect(h), rcNew;
            if (CalcControlRect(h, (UINT)::GetDlgCtrlID(h), rcNew, *pInfo) && rcNew != rcOld)
                batch.Move(h, rcNew, MoveFlags());
        }
    }
    delete pInfo;
}

void cdxCDynamicWnd::UpdateControlPosition(HWND hWnd)
{
    if (!IsUp() || !::IsWindow(hWnd))
        return;
    cdxCDynamicLayoutInfo* pInfo = NewLayoutInfo();
    if (!pInfo)
        return;
    // With no growth and no scrolling the child already has its start rectangle, so there is
    // nothing to compute.
    bool bScrolledAway = pInfo->m_bUseScrollPos && pInfo->m_pntScrollPos != CPoint(0, 0);
    CRect rcNew;
    if ((pInfo->m_szDelta != CSize(0, 0) || bScrolledAway) &&
        CalcControlRect(hWnd, (UINT)::GetDlgCtrlID(hWnd), rcNew, *pInfo) && rcNew != NormalRect(hWnd))
        ::SetWindowPos(hWnd, nullptr, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(), kBaseMoveFlags);
    delete pInfo;
}

// ---- messages ----

void cdxCDynamicWnd::DoOnSize(UINT nType)
{
    if (DisabledCount > 0)
        return;
    if (IsUp() && nType != SIZE_MINIMIZED) {
        // Refreshed at each real size because DoOnGetMinMaxInfo relies on this stored value.
        m_szBorder = GetBorderSize();
        Layout();
    }
}

void cdxCDynamicWnd::DoOnSizing(UINT fwSide)
{
    if (!m_nTimerId || DisabledCount > 0 || !IsUp() || !(m_nFlags & flAntiFlicker))
        return;
    OnSizingStart(fwSide == WMSZ_RIGHT || fwSide == WMSZ_BOTTOM || fwSide == WMSZ_BOTTOMRIGHT);
}

// Starts a sizing period or prolongs a running one. Each call restarts the timer, so the period
// ends AntiFlickerDelay milliseconds after the last call.
void cdxCDynamicWnd::OnSizingStart(bool bBottomRight)
{
    if (!IsUp())
        return;
    HWND hWnd = m_pWnd->m_hWnd;
    ::KillTimer(hWnd, m_nTimerId);
    ::SetTimer(hWnd, m_nTimerId, AntiFlickerDelay, nullptr);
    // Later steps of the same drag just extend the timer; the style chosen at the first step holds
    // until the period ends.
    if (m_bStyleChanged)
        return;
    DWORD dwStyle = (DWORD)::GetClassLongPtrA(hWnd, GCL_STYLE);
    // Dragging the right or bottom side leaves the top-left corner in place, so full repaints are
    // turned off; from the other sides the content's origin moves and they are turned on.
    dwStyle = bBottomRight ? (dwStyle & ~kRedrawBits) : (dwStyle | kRedrawBits);
    ::SetClassLongPtrA(hWnd, GCL_STYLE, (LONG_PTR)dwStyle);
    m_bStyleChanged = true;
}

void cdxCDynamicWnd::DoOnTimer(UINT_PTR nIDEvent)
{
    // The host's other timers arrive here too and are left alone.
    if (!m_nTimerId || nIDEvent != m_nTimerId || !IsUp())
        return;
    HWND hWnd = m_pWnd->m_hWnd;
    ::KillTimer(hWnd, m_nTimerId);
    if (m_bStyleChanged) {
        DWORD dwStyle = (DWORD)::GetClassLongPtrA(hWnd, GCL_STYLE);
        ::SetClassLongPtrA(hWnd, GCL_STYLE, (LONG_PTR)((dwStyle & ~kRedrawBits) | m_dwClassStyle));
        m_bStyleChanged = false;
    }
}

void cdxCDynamicWnd::DoOnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // an icon has no client area to keep
    if (DisabledCount > 0 || !IsUp() || ::IsIconic(m_pWnd->m_hWnd))
        return;
    // the border as last seen at a size; while the window comes back from an icon its
    // rectangles are still the icon's
    LimitTrackSize(lpMMI, m_nFreedom, m_szMin, m_szMax, m_szBorder);
}

// Turns client size limits into window size limits by adding the border: a minimum of 300 with a
// border of 16 gives 316. An axis without freedom gets its maximum set to its minimum, so it
// cannot be resized. A maximum of 0 keeps the value already in the structure.
void cdxCDynamicWnd::LimitTrackSize(MINMAXINFO* lpMMI, int nFreedom, const CSize& szMin, const CSize& szMax,
                                    const CSize& szBorder)
{
    lpMMI->ptMinTrackSize.x = szMin.cx + szBorder.cx;
    lpMMI->ptMinTrackSize.y = szMin.cy + szBorder.cy;
    if (nFreedom & fdHoriz) {
        if (szMax.cx > 0)
            lpMMI->ptMaxTrackSize.x = szMax.cx + szBorder.cx;
    } else {
        lpMMI->ptMaxTrackSize.x = lpMMI->ptMinTrackSize.x;
    }
    if (nFreedom & fdVert) {
        if (szMax.cy > 0)
            lpMMI->ptMaxTrackSize.y = szMax.cy + szBorder.cy;
    } else {
        lpMMI->ptMaxTrackSize.y = lpMMI->ptMinTrackSize.y;
    }
}

void cdxCDynamicWnd::DoOnParentNotify(UINT message, LPARAM lParam)
{
    // The low word holds the event, and for WM_DESTROY lParam is the child's handle. The record is
    // dropped because Windows may later give the same handle value to another window.
    if (LOWORD(message) == WM_DESTROY && lParam && ::IsWindow((HWND)lParam))
        RemoveControl((HWND)lParam);
}

// One entry for hosts that forward from WindowProc, as the property page and sheet do;
// cdxCDynamicHostT calls the handlers directly.
void cdxCDynamicWnd::DoOnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: DoOnSize((UINT)wParam); break;
    case WM_SIZING: DoOnSizing((UINT)wParam); break;
    case WM_TIMER: DoOnTimer(wParam); break;
    case WM_GETMINMAXINFO: DoOnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); break;
    case WM_PARENTNOTIFY: DoOnParentNotify((UINT)wParam, lParam); break;
    default: break;
    }
}

CSize cdxCDynamicWnd::GetBorderSize() const
{
    return IsUp() ? BorderSize(m_pWnd->m_hWnd) : CSize(0, 0);
}

CSize cdxCDynamicWnd::BorderSize(HWND hWnd)
{
    if (!::IsWindow(hWnd) || ::IsIconic(hWnd))
        return CSize(0, 0);
    CRect rcWindow, rcClient;
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetClientRect(hWnd, &rcClient);
    return CSize(rcWindow.Width() - rcClient.Width(), rcWindow.Height() - rcClient.Height());
}

BOOL cdxCDynamicWnd::StretchWindow(const CSize& szGrow)
{
    return IsUp() && StretchWindow(m_pWnd->m_hWnd, szGrow);
}

// Grows the window about its centre. The halves are rounded apart so that an odd growth is not
// lost: 15 adds 7 on the left and 8 on the right. A negative size shrinks it, and FALSE is
// returned if no area would remain.
BOOL cdxCDynamicWnd::StretchWindow(HWND hWnd, const CSize& szGrow)
{
    CRect rc = NormalRect(hWnd);
    rc.left -= szGrow.cx / 2;
    rc.top -= szGrow.cy / 2;
    rc.right += (szGrow.cx + 1) / 2;
    rc.bottom += (szGrow.cy + 1) / 2;
    if (rc.left >= rc.right || rc.top >= rc.bottom)
        return FALSE;
    return ::SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), kBaseMoveFlags);
}

BOOL cdxCDynamicWnd::StretchWindow(int nPercent)
{
    return IsUp() && StretchWindow(m_pWnd->m_hWnd, nPercent);
}

BOOL cdxCDynamicWnd::StretchWindow(HWND hWnd, int nPercent)
{
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    // The percentage is what gets added, not the final size: 10 on a window 400 wide adds 40.
    return StretchWindow(hWnd, CSize((rc.right - rc.left) * nPercent / 100, (rc.bottom - rc.top) * nPercent / 100));
}
