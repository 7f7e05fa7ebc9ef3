/*
 * Gives a floating control bar its own small window, holding one dock bar that holds the control
 * bar. Create makes the window with no size; RecalcLayout later fits it around the bar, keeps it
 * on the screen and copies the bar's title. Mouse presses on the caption or border go to the bar's
 * dock context, while commands and closing go to the dock site.
 */
#include "framework/MiniDockFrameWnd.h"
#include <algorithm>
#include "framework/DockContext.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {
// Shared by Create and WindowRectAround: the computed border is right only if both use the same
// styles.
const DWORD kMiniFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
const DWORD kMiniFrameExStyle = WS_EX_TOOLWINDOW;
}

BOOL CMiniDockFrameWnd::Create(CFrameWnd* pDockSite)
{
    m_pDockSite = pDockSite;
    const char* cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    if (!CreateEx(kMiniFrameExStyle, cls, "", kMiniFrameStyle, 0, 0, 0, 0, pDockSite->GetSafeHwnd(), nullptr))
        return FALSE;
    // On failure the frame window already exists; it is not destroyed here.
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_FLOAT))
        return FALSE;
    m_wndDockBar.m_pDockSite = pDockSite;
    return TRUE;
}

// Entries of the bar array may be null and are skipped; null is returned when no bar is left.
CControlBar* CMiniDockFrameWnd::GetBar() const
{
    for (INT_PTR i = 0; i < m_wndDockBar.m_arrBars.GetSize(); ++i)
        if (m_wndDockBar.m_arrBars[i])
            return static_cast<CControlBar*>(m_wndDockBar.m_arrBars[i]);
    return nullptr;
}

// Gives null for a docked dock bar, or when the parent is not one of these frames.
CMiniDockFrameWnd* CMiniDockFrameWnd::FromDockBar(CDockBar* pDockBar)
{
    if (!pDockBar || !pDockBar->m_bFloating)
        return nullptr;
    CWnd* p = CWnd::FromHandlePermanent(::GetParent(pDockBar->m_hWnd));
    return p && p->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)) ? static_cast<CMiniDockFrameWnd*>(p) : nullptr;
}

// Grows a client rectangle by caption and border. The thick frame is added only for resizable
// bars, so the flag must match the style that RecalcLayoutKeeping sets.
CRect CMiniDockFrameWnd::WindowRectAround(const CRect& rectBar, BOOL bResizable)
{
    CRect r(rectBar);
    ::AdjustWindowRectEx(&r, kMiniFrameStyle | (bResizable ? WS_THICKFRAME : 0), FALSE, kMiniFrameExStyle);
    return r;
}

// Moves a window into the work area of the nearest monitor. With a work area from 0 to 1920, a
// window 300 wide at 1800 moves to 1620. If it is too large to fit, the outer max keeps its left
// and top edges visible.
CPoint CMiniDockFrameWnd::OnScreen(const CRect& rect)
{
    MONITORINFO info = { sizeof(info) };
    if (!::GetMonitorInfoA(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info))
        return rect.TopLeft();
    const CRect work(info.rcWork);
    return CPoint(std::max<LONG>(work.left, std::min<LONG>(rect.left, work.right - rect.Width())),
                  std::max<LONG>(work.top, std::min<LONG>(rect.top, work.bottom - rect.Height())));
}

// Keeps the current top left corner while the size changes.
void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    CRect rectNow;
    if (m_hWnd)
        GetWindowRect(&rectNow);
    RecalcLayoutKeeping(rectNow, FALSE, FALSE);
}

// Sizes the frame from its bar, so only the position comes from rectStart. The flags hold the
// right or bottom edge still, for example when a left or top border is dragged.
void CMiniDockFrameWnd::RecalcLayoutKeeping(const CRect& rectStart, BOOL bKeepRight, BOOL bKeepBottom)
{
    if (!m_hWnd || !m_wndDockBar.m_hWnd)
        return;
    CControlBar* pBar = GetBar();
    BOOL bResizable = IsResizable(pBar);
    DWORD dwStyle = GetStyle(), dwWanted = bResizable ? dwStyle | WS_THICKFRAME : dwStyle & ~WS_THICKFRAME;
    if (dwWanted != dwStyle)
        ::SetWindowLongA(m_hWnd, GWL_STYLE, (LONG)dwWanted);
    CSize size = m_wndDockBar.LayoutBars(TRUE);
    CRect r = WindowRectAround(CRect(0, 0, size.cx, size.cy), bResizable);
    CPoint topLeft = rectStart.TopLeft();
    // With the right edge at 500 and a new width of 200, the left edge goes to 300.
    if (bKeepRight)
        topLeft.x = rectStart.right - r.Width();
    if (bKeepBottom)
        topLeft.y = rectStart.bottom - r.Height();
    // Corrected last, so staying on the screen takes precedence over the edge to be kept.
    CPoint pt = OnScreen(CRect(topLeft, r.Size()));
    ::SetWindowPos(m_hWnd, nullptr, pt.x, pt.y, r.Width(), r.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | (dwWanted != dwStyle ? SWP_FRAMECHANGED : 0));
    ::MoveWindow(m_wndDockBar.m_hWnd, 0, 0, size.cx, size.cy, TRUE);
    if (pBar) {
        CString title;
        pBar->GetWindowText(title);
        SetWindowText(title);
    }
}

void CMiniDockFrameWnd::OnClose()
{
    // closing a floating bar hides it; the window stays for the next showing
    CControlBar* pBar = GetBar();
    // The dock site does the hiding when there is a bar; a frame without one just hides itself.
    if (pBar && m_pDockSite)
        m_pDockSite->ShowControlBar(pBar, FALSE, FALSE);
    else
        ShowWindow(SW_HIDE);
}

BOOL CMiniDockFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // commands of a floating bar are the dock site's
    if (m_pDockSite && m_pDockSite->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Reached only when the dock site did not handle the command. CFrameWnd's own routing is
    // bypassed.
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CMiniDockFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CControlBar* pBar = GetBar();
    // The hit codes from HTLEFT to HTBOTTOMRIGHT are consecutive and cover the four borders and
    // four corners.
    if (message == WM_NCLBUTTONDOWN && wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT && IsResizable(pBar) &&
        pBar->m_pDockContext) {
        ::SetActiveWindow(m_hWnd);
        // Non-client messages carry screen coordinates in lParam. Returning 0 without calling the
        // base class keeps Windows from starting its own sizing loop.
        pBar->m_pDockContext->StartResize((UINT)wParam, CPoint(lParam));
        return 0;
    }
    if ((message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK) && wParam == HTCAPTION && pBar &&
        pBar->m_pDockContext) {
        if (message == WM_NCLBUTTONDOWN) {
            ::SetActiveWindow(m_hWnd);
            pBar->m_pDockContext->StartDrag(CPoint(lParam));
        } else {
            // A double click on the caption switches between floating and docked. Its first click
            // has already arrived as WM_NCLBUTTONDOWN and gone to StartDrag.
            pBar->m_pDockContext->ToggleDocking();
        }
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}
