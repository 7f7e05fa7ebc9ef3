/*
 * Lays a bar out along the edge of its frame and draws the borders and gripper around it. On
 * WM_SIZEPARENT the bar measures itself through CalcFixedLayout, cuts its strip off the rectangle
 * passed along and moves there. The CBRS_ bits in m_dwStyle steer layout, border widths and
 * painting, and GetNonClientBorders is the common source of those widths. Child notifications and
 * idle updates go to m_pDockSite, or else to the nearest frame above. A show or hide can wait in
 * m_nDelayed until ApplyDelayedShow runs.
 */
#include "framework/ControlBar.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/DockBar.h"
#include "framework/DockContext.h"
#include "framework/FrameWnd.h"
#include "framework/WindowDC.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {
// Pixels the gripper takes: off the left of a horizontal bar, off the top of another.
const int kGripperSize = 8;
}

CControlBar::~CControlBar()
{
    if (m_pDockBar)
        m_pDockBar->RemoveControlBar(this);
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    // The derived parts are gone by now, so virtual calls made while the window dies end in this
    // class's own versions.
    if (m_hWnd)
        DestroyWindow();
    delete m_pDockContext;
}

// Example: 0x10002800 (WS_VISIBLE with CBRS_TOP) stores 0x2800 and returns 0x10000000.
// CBRS_GRIPPER shares its bit with WS_DLGFRAME, so that window style never gets through and turns
// into a gripper.
DWORD CControlBar::SplitStyle(DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    return dwStyle & ~CBRS_ALL;
}

// Climbs from the parent, passing over windows that have no permanent object or are not frames.
// For a popup GetParent gives the owner, so the climb can leave a floating window for the frame
// that owns it. Null when no frame is found.
CFrameWnd* CControlBar::FindFrame() const
{
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h)) {
        CWnd* p = FromHandlePermanent(h);
        if (p && p->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(p);
    }
    return nullptr;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // Only a direct frame parent becomes the dock site; a bar created inside another window leaves
    // m_pDockSite alone, and FindFrame serves instead.
    CWnd* pParent = FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        m_pDockSite = static_cast<CFrameWnd*>(pParent);
        m_pDockSite->AddControlBar(this);
    }
    return 0;
}

// Clears both pointers after unhooking, so the destructor does not unhook the bar a second time.
void CControlBar::OnDestroy()
{
    if (m_pDockBar) {
        m_pDockBar->RemoveControlBar(this);
        m_pDockBar = nullptr;
    }
    if (m_pDockSite) {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy()
{
    // Such a bar must come from new, and nothing may touch the object after this call.
    if (m_bAutoDelete)
        delete this;
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
    RecalcFrame();
}

// Replaces the whole set of bits: passing CBRS_ALIGN_TOP alone also drops borders and gripper.
void CControlBar::SetBarStyle(DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    RecalcFrame();
}

void CControlBar::RecalcFrame()
{
    // SWP_FRAMECHANGED forces a WM_NCCALCSIZE although the size stays the same; without it the
    // client area would keep the old borders.
    if (m_hWnd)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    // The context is made once, on the first call that allows a side, and lives until the
    // destructor. The mouse handlers go by this pointer.
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    if (m_dwDockStyle && !m_pDockContext)
        m_pDockContext = new CDockContext(this);
}

LRESULT CControlBar::OnNcHitTest(CPoint point)
{
    CRect rc;
    GetWindowRect(&rc);
    // Calling the whole window client area makes clicks on the gripper and borders arrive at
    // OnLButtonDown and OnLButtonDblClk as client messages.
    if (m_pDockContext && rc.PtInRect(point))
        return HTCLIENT;
    return Default();
}

void CControlBar::OnLButtonDown(UINT, CPoint point)
{
    if (!m_pDockContext || HitsItem(point)) {
        Default();
        return;
    }
    // A click on the left gripper has a negative client x here; the drag works in screen
    // coordinates.
    ClientToScreen(&point);
    m_pDockContext->StartDrag(point);
}

void CControlBar::OnLButtonDblClk(UINT, CPoint point)
{
    if (!m_pDockContext || HitsItem(point)) {
        Default();
        return;
    }
    m_pDockContext->ToggleDocking();
}

// Goes by the dock bar's flag, whereas the layout and the gripper go by CBRS_FLOATING in
// m_dwStyle.
BOOL CControlBar::IsFloating() const
{
    return m_pDockBar && m_pDockBar->m_bFloating;
}

BOOL CControlBar::IsHorz() const
{
    return (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
}

BOOL CControlBar::IsVisible() const
{
    if (m_nDelayed != delayNone)
        return m_nDelayed == delayShow;
    // Reads the bar's own style bit, so a bar inside a hidden parent still counts as visible.
    return m_hWnd && (GetStyle() & WS_VISIBLE) != 0;
}

int CControlBar::GetCount() const
{
    return 0;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return FindFrame();
}

void CControlBar::DelayShow(BOOL bShow)
{
    BOOL bVisibleNow = m_hWnd && (GetStyle() & WS_VISIBLE) != 0;
    // A request for the present state cancels a waiting one: on a visible bar FALSE gives
    // delayHide, and TRUE after it gives delayNone. The comparison is exact, so bShow must be 0 or
    // 1.
    m_nDelayed = bShow == bVisibleNow ? delayNone : bShow ? delayShow : delayHide;
}

BOOL CControlBar::ApplyDelayedShow()
{
    if (m_nDelayed == delayNone || !m_hWnd)
        return FALSE;
    BOOL bShow = m_nDelayed == delayShow;
    // Cleared before the window changes, so that IsVisible, if asked during the messages this
    // sends, reports the real state.
    m_nDelayed = delayNone;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                                                    (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (IsFloating()) {
        // the small frame around a floating bar shows and hides with it
        HWND hMiniFrame = ::GetParent(m_pDockBar->m_hWnd);
        if (bShow)
            ::SendMessageA(hMiniFrame, WM_SIZE, 0, 0);
        ::ShowWindow(hMiniFrame, bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    return TRUE;
}

// The result is four widths, not a rectangle. CBRS_TOP with CBRS_GRIPPER and no padding gives left
// 8, bottom 1 and zeros elsewhere.
CRect CControlBar::GetNonClientBorders() const
{
    CRect r(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        ++r.left;
    if (m_dwStyle & CBRS_BORDER_TOP)
        ++r.top;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        ++r.right;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        ++r.bottom;
    if ((m_dwStyle & CBRS_GRIPPER) && !(m_dwStyle & CBRS_FLOATING)) {
        if (m_dwStyle & CBRS_ORIENT_HORZ)
            r.left += kGripperSize;
        else
            r.top += kGripperSize;
    }
    return r;
}

// Takes the orientation from m_dwStyle, not from the BOOL. Nothing is clamped, so a rectangle
// narrower than the borders comes out inverted.
void CControlBar::CalcInsideRect(CRect& rect, BOOL) const
{
    CRect b = GetNonClientBorders();
    rect.left += b.left;
    rect.top += b.top;
    rect.right -= b.right;
    rect.bottom -= b.bottom;
}

// 32767 means as long as there is room; OnSizeParent cuts it to the space at hand, such as 800.
CSize CControlBar::Stretched(CSize size, BOOL bStretch, BOOL bHorz)
{
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

// Zero thickness: a bar class that does not override this takes no room from the frame.
CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return Stretched(CSize(0, 0), bStretch, bHorz);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // what a child control reports goes to the frame unless the child takes it back
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
        LRESULT result = 0;
        // The bar's own message map comes first; what it leaves unhandled goes to the frame, whose
        // answer returns to the child.
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        CFrameWnd* pOwner = m_pDockSite ? m_pDockSite : FindFrame();
        if (pOwner && pOwner->m_hWnd)
            return pOwner->SendMessage(message, wParam, lParam);
        return DefWindowProc(message, wParam, lParam);
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// rgrc[0] arrives as the window rectangle and leaves as the client rectangle. It sits at the start
// of the structure, so the code also holds when Windows passes a lone RECT.
void CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    Default();
    CRect b = GetNonClientBorders();
    RECT& r = lpncsp->rgrc[0];
    r.left += b.left;
    r.top += b.top;
    r.right -= b.right;
    r.bottom -= b.bottom;
    // A bar of height 0 with a bottom line would end one pixel above its top; the clamp makes the
    // client area empty instead.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
}

// Shrinks rect by the lines drawn, so the gripper drawn next starts inside them. The padding is
// not taken off.
void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF clrLine = (m_dwStyle & CBRS_BORDER_3D) ? clrHilite : clrShadow;
    if (m_dwStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clrLine);
    if (m_dwStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clrLine);
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clrShadow);
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clrShadow);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        ++rect.left;
    if (m_dwStyle & CBRS_BORDER_TOP)
        ++rect.top;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        --rect.right;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        --rect.bottom;
}

// Draws a raised strip 3 pixels thick, 2 pixels in from the edge, which fits in the 8 of
// kGripperSize.
void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    if (!(m_dwStyle & CBRS_GRIPPER) || (m_dwStyle & CBRS_FLOATING))
        return;
    COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    if (m_dwStyle & CBRS_ORIENT_HORZ)
        pDC->Draw3dRect(CRect(rect.left + 2, rect.top + 2, rect.left + 5, rect.bottom - 2), clrHilite, clrShadow);
    else
        pDC->Draw3dRect(CRect(rect.left + 2, rect.top + 2, rect.right - 2, rect.top + 5), clrHilite, clrShadow);
}

void CControlBar::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rectClient;
    GetClientRect(&rectClient);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // Now relative to the client origin: with 8 pixels of gripper, left is -8, and the next line
    // shifts the client rectangle by +8 into window coordinates.
    ScreenToClient(&rectWindow);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    // Keeps the background fill below off the client area.
    dc.ExcludeClipRect(&rectClient);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    dc.FillSolidRect(&rectWindow, ::GetSysColor(COLOR_BTNFACE));
    DrawBorders(&dc, rectWindow);
    DrawGripper(&dc, rectWindow);
}

// pLayout->rect is the area still free, and each bar shrinks it for the next, so the order of the
// messages decides who gets the corners. In 800 by 600 a stretched top bar of height 30 gets
// 0,0,800,30 and leaves top at 30.
LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // Tests the real window state, so a waiting DelayShow has to be applied before the layout for
    // the bar to gain or lose its place.
    if (!(GetStyle() & WS_VISIBLE) || (m_dwStyle & CBRS_FLOATING))
        return 0;
    CRect rect(pLayout->rect);
    CSize avail = rect.Size();
    BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    if (!bHorz && !(m_dwStyle & CBRS_ORIENT_VERT))
        return 0;
    CSize size = CalcFixedLayout(pLayout->bStretch, bHorz);
    size.cx = std::min<LONG>(size.cx, avail.cx);
    size.cy = std::min<LONG>(size.cy, avail.cy);
    if (m_dwStyle & CBRS_ALIGN_TOP) {
        pLayout->rect.top += size.cy;
    } else if (m_dwStyle & CBRS_ALIGN_BOTTOM) {
        rect.top = rect.bottom - size.cy;
        pLayout->rect.bottom -= size.cy;
    } else if (m_dwStyle & CBRS_ALIGN_LEFT) {
        pLayout->rect.left += size.cx;
    } else {
        rect.left = rect.right - size.cx;
        pLayout->rect.right -= size.cx;
    }
    // An area that arrives inverted gives a negative size; the window gets 0.
    size.cx = std::max<LONG>(size.cx, 0);
    size.cy = std::max<LONG>(size.cy, 0);
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    // no bits carried along: after the frame grew, where the bar stood may not be painted yet,
    // and children the move leaves at their size would keep that blank for good
    ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    OnBarPlaced(rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    CFrameWnd* pTarget = m_pDockSite ? m_pDockSite : FindFrame();
    if (pTarget)
        OnUpdateCmdUI(pTarget, (BOOL)wParam);
    return 0;
}
