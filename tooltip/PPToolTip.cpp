/*
 * Shows pop-up tips for windows, rectangles inside them, toolbar buttons, menu items and fixed
 * points. Mouse and key messages enter through RelayEvent, which looks up the tool under the
 * cursor and hands it to ShowTool. From there timers move m_nTooltipState from hidden through
 * appearing and shown to disappearing. PrepareDisplayTooltip lays out the pending tool
 * m_tiNextTool, and OnPaint makes it the displayed one, m_tiDisplayed, against which later mouse
 * moves are compared. OnDraw composes each frame off screen from bitmaps that live until the next
 * tip is prepared. Create has to succeed before messages are relayed, since RelayEvent does
 * nothing without a window.
 */
#include "tooltip/PPToolTip.h"
#include <algorithm>
#include <commctrl.h>
#include <cstring>
#include "framework/ControlBar.h"
#include "framework/ResourceException.h"

namespace {

const char kClassName[] = "CPPToolTip";

struct MenuWindowSearch
{
    HWND hWnd = nullptr;
};

// "#32768" is the system's window class for menus. Returning FALSE stops EnumWindows at the first
// match, which is the menu highest in the Z order. Longer class names are cut to 15 characters and
// so still cannot compare equal.
BOOL CALLBACK FindMenuWindow(HWND hWnd, LPARAM lParam)
{
    char szClass[16] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (std::strcmp(szClass, "#32768") != 0)
        return TRUE;
    ((MenuWindowSearch*)lParam)->hWnd = hWnd;
    return FALSE;
}

struct ChildSearch
{
    POINT pt;
    BOOL bDisabledToo;
    HWND hFound = nullptr;
};

BOOL CALLBACK FindChildAt(HWND hWnd, LPARAM lParam)
{
    ChildSearch* s = (ChildSearch*)lParam;
    // Returning TRUE just goes on to the next window. A disabled child is passed over unless
    // bDisabledToo is set, so the point then belongs to whatever encloses it.
    if (!::IsWindowVisible(hWnd) || (!s->bDisabledToo && !::IsWindowEnabled(hWnd)))
        return TRUE;
    if ((::GetWindowLongA(hWnd, GWL_STYLE) & 0x0F) == BS_GROUPBOX &&
        (::SendMessageA(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
        return TRUE;
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    if (::PtInRect(&rc, s->pt))
        s->hFound = hWnd;  // the last match is the innermost window
    return TRUE;
}

// Takes screen coordinates and does not return null for a valid owner: a point that hits no child
// falls back to hOwner itself.
HWND ChildWindowAt(HWND hOwner, POINT ptScreen, BOOL bDisabledToo)
{
    ChildSearch s{ptScreen, bDisabledToo};
    ::EnumChildWindows(hOwner, FindChildAt, (LPARAM)&s);
    return s.hFound ? s.hFound : hOwner;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPPToolTip, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_ACTIVATEAPP()
    ON_MESSAGE(UDM_TOOLTIP_REPAINT, OnRepaintWindow)
END_MESSAGE_MAP()

CPPToolTip::CPPToolTip()
{
    m_defaults.crBegin = m_defaults.crMid = m_defaults.crEnd = ::GetSysColor(COLOR_INFOBK);
    m_defaults.nDirection = PPTOOLTIP_BOTTOMEDGE_LEFT;
    // The object owns this brush. It is deleted in the destructor or by HideBorder, whichever
    // replaces it first.
    m_hbrBorder = ::CreateSolidBrush(::GetSysColor(COLOR_INFOTEXT));
    SetDefaultSizes(TRUE);
    WNDCLASSA wc;
    // The class is registered once per process and shared by later objects, so a second
    // constructor finds it and skips this block.
    if (!::GetClassInfoA(::GetModuleHandleA(nullptr), kClassName, &wc))
    {
        // Zeroing leaves hbrBackground null, so the window is not erased before painting. OnDraw
        // depends on that when it copies what lies behind the tip.
        std::memset(&wc, 0, sizeof(wc));
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
        wc.lpszClassName = kClassName;
        if (!::RegisterClassA(&wc))
            AfxThrowResourceException();
    }
}

CPPToolTip::~CPPToolTip()
{
    FreeResources();
    if (m_hbrBorder)
        ::DeleteObject(m_hbrBorder);
    m_mapTools.clear();
    m_arrToolBars.clear();
    if (m_hWnd)
        CWnd::DestroyWindow();
}

// Clearing the handles matters as much as deleting the objects: OnDraw returns early without
// m_hBitmapBk or m_hrgnTooltip, and a null m_hBitmapCapture makes it capture the background
// afresh.
void CPPToolTip::FreeResources()
{
    if (m_hrgnTooltip)
        ::DeleteObject(m_hrgnTooltip);
    if (m_hBitmapBk)
        ::DeleteObject(m_hBitmapBk);
    if (m_hBitmapCapture)
        ::DeleteObject(m_hBitmapCapture);
    m_hrgnTooltip = nullptr;
    m_hBitmapBk = m_hBitmapCapture = nullptr;
}

BOOL CPPToolTip::Create(CWnd* pParentWnd, BOOL bBalloon)
{
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, nullptr, WS_POPUP, 0, 0, 0, 0,
                  pParentWnd->GetSafeHwnd(), nullptr))
        return FALSE;
    m_hCreator = pParentWnd->GetSafeHwnd();
    // This overwrites all entries of m_nSizes, so values given to SetSize before Create are lost.
    // Call SetSize afterwards.
    SetDefaultSizes(bBalloon);
    // Needs the window handle, so it has to follow CreateEx. The registered message arrives in
    // OnRepaintWindow.
    m_drawer.SetCallbackRepaint(m_hWnd, UDM_TOOLTIP_REPAINT, 0);
    return TRUE;
}

BOOL CPPToolTip::DestroyWindow()
{
    // Pop stops the timers and hides the tip while the window still exists.
    Pop();
    return CWnd::DestroyWindow();
}

BOOL CPPToolTip::PreTranslateMessage(MSG* pMsg)
{
    // The message is only observed here. Whether it counts as handled is left to the base class.
    RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

void CPPToolTip::DrawBorder(HDC hDC, HRGN hRgn)
{
    ::FrameRgn(hDC, hRgn, m_hbrBorder, m_nBorderWidth, m_nBorderHeight);
}

// ---- tools ----

void CPPToolTip::AddTool(CWnd* pWnd, const CString& sTooltipText, LPCRECT lpRectBounds, UINT nIDTool)
{
    PPTOOLTIP_INFO ti;
    ti.nIDTool = nIDTool;
    // Without a rectangle, rectBounds keeps the default that PPTOOLTIP_INFO gives it.
    if (lpRectBounds)
        ti.rectBounds = *lpRectBounds;
    ti.sTooltip = sTooltipText;
    AddToolInfo(pWnd->GetSafeHwnd(), ti);
}

void CPPToolTip::AddTool(CWnd* pWnd, UINT nIdText, LPCRECT lpRectBounds, UINT nIDTool)
{
    CString s;
    // If the string cannot be loaded, s is empty. A tip whose text is still empty after the
    // notification is not shown, see PrepareDisplayTooltip.
    s.LoadString(nIdText);
    AddTool(pWnd, s, lpRectBounds, nIDTool);
}

void CPPToolTip::AddTool(CWnd* pWnd, const CString& sTooltipText, HICON hIcon, LPCRECT lpRectBounds, UINT nIDTool)
{
    AddTool(pWnd, IconText(sTooltipText, hIcon), lpRectBounds, nIDTool);
}

void CPPToolTip::AddTool(CWnd* pWnd, const CString& sTooltipText, UINT nIdIcon, CSize szIcon, LPCRECT lpRectBounds,
                         UINT nIDTool)
{
    AddTool(pWnd, IconText(sTooltipText, nIdIcon, szIcon), lpRectBounds, nIDTool);
}

void CPPToolTip::AddTool(CWnd* pWnd, UINT nIdText, HICON hIcon, LPCRECT lpRectBounds, UINT nIDTool)
{
    CString s;
    s.LoadString(nIdText);
    AddTool(pWnd, s, hIcon, lpRectBounds, nIDTool);
}

void CPPToolTip::AddTool(CWnd* pWnd, UINT nIdText, UINT nIdIcon, CSize szIcon, LPCRECT lpRectBounds, UINT nIDTool)
{
    CString s;
    s.LoadString(nIdText);
    AddTool(pWnd, s, nIdIcon, szIcon, lpRectBounds, nIDTool);
}

// Puts icon and text side by side in a table for the drawer. Only the handle's number goes into
// the text, so the caller must keep the icon alive as long as the tip can be shown. The cast to 32
// bits loses nothing, because Windows handles carry no more significant bits than that.
CString CPPToolTip::IconText(const CString& sText, HICON hIcon)
{
    if (!hIcon)
        return sText;
    CString s;
    s.Format("<table><tr><td><icon handle=0x%X></td><td>%s</td></tr></table>", (UINT)(UINT_PTR)hIcon, sText);
    return s;
}

CString CPPToolTip::IconText(const CString& sText, UINT nIdIcon, CSize szIcon)
{
    CString s;
    s.Format("<table><tr><td><icon idres=%d width=%d height=%d></td><td>%s</td></tr></table>", nIdIcon, szIcon.cx,
             szIcon.cy, sText);
    return s;
}

// Within one window the rectangle is the key: adding the same rectangle again replaces the earlier
// tool instead of stacking a second one. Different rectangles may overlap, and FindTool then picks
// the one added first.
void CPPToolTip::AddToolInfo(HWND hWnd, const PPTOOLTIP_INFO& ti)
{
    std::vector<PPTOOLTIP_INFO>& tools = m_mapTools[hWnd];
    for (PPTOOLTIP_INFO& t : tools)
        if (::EqualRect(&t.rectBounds, &ti.rectBounds))
        {
            t = ti;
            return;
        }
    tools.push_back(ti);
}

// A null rectangle removes the window's tools altogether, otherwise the one with exactly equal
// bounds goes. A tip already on screen is not closed by this.
void CPPToolTip::RemoveTool(CWnd* pWnd, LPCRECT lpRectBounds)
{
    const auto it = m_mapTools.find(pWnd->GetSafeHwnd());
    if (it == m_mapTools.end())
        return;
    if (!lpRectBounds)
    {
        m_mapTools.erase(it);
        return;
    }
    std::vector<PPTOOLTIP_INFO>& tools = it->second;
    for (size_t i = 0; i < tools.size(); i++)
        if (::EqualRect(&tools[i].rectBounds, lpRectBounds))
        {
            tools.erase(tools.begin() + i);
            break;
        }
    // Drop the window's entry with its last tool, so that the map does not collect empty lists.
    if (tools.empty())
        m_mapTools.erase(it);
}

void CPPToolTip::RemoveAllTools()
{
    m_mapTools.clear();
}

// Expects ptClient in client coordinates of the tip's owner window, not of hWnd, and converts it
// when the two differ. On a miss ti is left untouched.
BOOL CPPToolTip::FindTool(HWND hWnd, POINT ptClient, PPTOOLTIP_INFO& ti) const
{
    const auto it = m_mapTools.find(hWnd);
    if (it == m_mapTools.end() || it->second.empty())
        return FALSE;
    const std::vector<PPTOOLTIP_INFO>& tools = it->second;
    // An empty rectangle stands for the whole window only while it is the window's sole tool. Next
    // to other tools it goes through PtInRect, which never hits an empty rectangle.
    if (tools.size() == 1 && ::IsRectEmpty(&tools[0].rectBounds))
    {
        ti = tools[0];
        return TRUE;
    }
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    if (hWnd != hOwner)
    {
        ::ClientToScreen(hOwner, &ptClient);
        ::ScreenToClient(hWnd, &ptClient);
    }
    // PtInRect excludes the right and bottom edges, so adjoining rectangles such as 0 to 10 and 10
    // to 20 do not both claim x = 10.
    for (const PPTOOLTIP_INFO& t : tools)
        if (::PtInRect(&t.rectBounds, ptClient))
        {
            ti = t;
            return TRUE;
        }
    return FALSE;
}

// Tries the innermost enabled child under the point first, then that child's direct parent, and no
// further up. A tool on a dialog is thus still found when the cursor is over a control that has
// none. The returned window is the one the tool was registered for.
HWND CPPToolTip::FindToolWindow(POINT ptClient, PPTOOLTIP_INFO& ti) const
{
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    POINT ptScreen = ptClient;
    ::ClientToScreen(hOwner, &ptScreen);
    HWND hWnd = ChildWindowAt(hOwner, ptScreen, FALSE);
    if (FindTool(hWnd, ptClient, ti))
        return hWnd;
    HWND hParent = ::GetParent(hWnd);
    if (hParent && FindTool(hParent, ptClient, ti))
        return hParent;
    return nullptr;
}

void CPPToolTip::SetNotify(BOOL bParentNotify)
{
    // the window the tip was made for: the system owns a popup by that window's top-level window
    m_hNotifyWnd = bParentNotify ? m_hCreator : nullptr;
}

void CPPToolTip::SetNotify(HWND hWnd)
{
    m_hNotifyWnd = hWnd;
}

// ---- settings ----

void CPPToolTip::SetDelayTime(DWORD dwDuration, UINT nTime)
{
    switch (dwDuration)
    {
    case TTDT_AUTOPOP_: m_nTimeAutoPop = nTime; break;
    case TTDT_INITIAL_: m_nTimeInitial = nTime; break;
    case PPTOOLTIP_TIME_FADEIN: m_nTimeFadeIn = nTime; break;
    case PPTOOLTIP_TIME_FADEOUT: m_nTimeFadeOut = nTime; break;
    }
}

UINT CPPToolTip::GetDelayTime(DWORD dwDuration) const
{
    switch (dwDuration)
    {
    case TTDT_AUTOPOP_: return m_nTimeAutoPop;
    case TTDT_INITIAL_: return m_nTimeInitial;
    case PPTOOLTIP_TIME_FADEIN: return m_nTimeFadeIn;
    case PPTOOLTIP_TIME_FADEOUT: return m_nTimeFadeOut;
    }
    return 0;
}

void CPPToolTip::SetSize(int nSizeIndex, int nValue)
{
    if (nSizeIndex >= 0 && nSizeIndex < PPTTSZ_MAX_SIZES)
        m_nSizes[nSizeIndex] = nValue;
}

int CPPToolTip::GetSize(int nSizeIndex) const
{
    return nSizeIndex >= 0 && nSizeIndex < PPTTSZ_MAX_SIZES ? m_nSizes[nSizeIndex] : 0;
}

// Both tables follow the order of the PPTTSZ_ indices and must grow with PPTTSZ_MAX_SIZES, because
// entries left out would become 0. Zero anchor sizes make GetTooltipRgn leave out the pointer.
void CPPToolTip::SetDefaultSizes(BOOL bBalloon)
{
    static const int balloon[PPTTSZ_MAX_SIZES] = {16, 16, 12, 12, 12, 16, 16, 0, 0};
    static const int plain[PPTTSZ_MAX_SIZES] = {0, 0, 3, 1, 0, 0, 0, 0, 0};
    std::copy(bBalloon ? balloon : plain, (bBalloon ? balloon : plain) + PPTTSZ_MAX_SIZES, m_nSizes);
}

// Like the other setters that write m_defaults, this takes effect when the next tip is prepared,
// and only for tools whose nMask lacks the matching bit.
void CPPToolTip::SetEffectBk(int nEffect, BYTE nGranularity)
{
    m_defaults.nEffect = nEffect;
    m_defaults.nGranularity = nGranularity;
}

void CPPToolTip::SetColorBk(COLORREF color)
{
    SetColorBk(color, color, color);
}

void CPPToolTip::SetColorBk(COLORREF clrBegin, COLORREF clrEnd)
{
    SetColorBk(clrBegin, clrBegin, clrEnd);
}

void CPPToolTip::SetColorBk(COLORREF clrBegin, COLORREF clrMid, COLORREF clrEnd)
{
    m_defaults.crBegin = clrBegin;
    m_defaults.crMid = clrMid;
    m_defaults.crEnd = clrEnd;
}

// 0 is opaque and 100 invisible. Values above 100 are ignored and the previous setting stays,
// whereas SetTooltipShadow clamps its darkness.
void CPPToolTip::SetTransparency(BYTE nTransparency)
{
    if (nTransparency <= 100)
        m_defaults.nTransparency = nTransparency;
}

// Takes ownership of hBrush in every case, even when a zero width or height means no border and it
// is deleted at once. HideBorder deletes the current brush first, so hBrush must not be the one
// already in use.
void CPPToolTip::SetBorder(HBRUSH hBrush, int nWidth, int nHeight)
{
    HideBorder();
    if (!hBrush || !nWidth || !nHeight)
    {
        if (hBrush)
            ::DeleteObject(hBrush);
        return;
    }
    m_hbrBorder = hBrush;
    m_nBorderWidth = nWidth;
    m_nBorderHeight = nHeight;
}

void CPPToolTip::SetBorder(COLORREF color, int nWidth, int nHeight)
{
    SetBorder(::CreateSolidBrush(color), nWidth, nHeight);
}

// The widths stay as they are. The null brush alone is what makes OnDraw skip the border.
void CPPToolTip::HideBorder()
{
    if (m_hbrBorder)
        ::DeleteObject(m_hbrBorder);
    m_hbrBorder = nullptr;
}

// Offsets of 0 and 0 switch the shadow off, whatever the other values are. Darkness is a
// percentage and is capped at 100.
void CPPToolTip::SetTooltipShadow(int nOffsetX, int nOffsetY, BYTE nDarkness, BOOL bGradient, int nDepthX, int nDepthY)
{
    m_nShadowDx = nOffsetX;
    m_nShadowDy = nOffsetY;
    m_nShadowDarkness = std::min<BYTE>(nDarkness, 100);
    m_bShadowSoft = bGradient;
    m_nShadowBlurX = nDepthX;
    m_nShadowBlurY = nDepthY;
}

// ---- the relay ----

void CPPToolTip::RelayEvent(MSG* pMsg)
{
    if (!m_hWnd || !pMsg)
        return;
    switch (pMsg->message)
    {
    case WM_MOUSEMOVE:
    {
        // A help tip pinned to a point ignores mouse moves. Both modes are checked because
        // m_nDisplayedMode changes only at the first paint, while m_nNextMode is set as soon as
        // the tip is requested.
        if (m_nDisplayedMode == SHOW_POINT || m_nNextMode == SHOW_POINT)
            return;
        POINT pt = pMsg->pt;
        // Windows also sends WM_MOUSEMOVE when the cursor has not moved, for instance after a
        // window appears or vanishes beneath it. Without this test the tip's own showing could
        // count as a move and close it.
        if (pt.x == m_ptLastCursor.x && pt.y == m_ptLastCursor.y)
            return;
        m_ptLastCursor = pt;
        HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
        POINT ptClient = pt;
        ::ScreenToClient(hOwner, &ptClient);

        if (m_bDebugMode)
        {
            // The information tip is rebuilt on each move and has no tool window, so the displayed
            // tool is cleared to keep it from matching a real one later.
            ShowTool(m_hWnd, GetDebugInfoTool(ptClient), TRUE, SHOW_CURSOR);
            m_hwndDisplayedTool = nullptr;
            return;
        }
        // The cursor is over the tip itself. A tip that follows the mouse is left alone, one with
        // PPTOOLTIP_NOCLOSE_OVER gets its full display time again, and others close.
        if (IsWindowVisible() && ::WindowFromPoint(pt) == m_hWnd)
        {
            if (!(m_tiDisplayed.nBehaviour & PPTOOLTIP_TRACKING_MOUSE))
            {
                if (m_tiDisplayed.nBehaviour & PPTOOLTIP_NOCLOSE_OVER)
                    StartAutopop(m_tiDisplayed);
                else
                    HideTooltip();
            }
            return;
        }
        PPTOOLTIP_INFO ti;
        HWND hTool = nullptr;
        // Registered toolbars go first, since their tools are individual buttons that AddTool
        // knows nothing about.
        if (!FindToolBarItem(pt, ti, hTool))
            hTool = FindToolWindow(ptClient, ti);
        if (!hTool)
        {
            // Forgetting the displayed tool lets it show again when the cursor comes back. The
            // show timer must go too, because HideTooltip does nothing while a tip is merely
            // pending.
            m_hwndDisplayedTool = nullptr;
            ::SetRectEmpty(&m_tiDisplayed.rectBounds);
            KillTimer(TIMER_SHOW);
            HideTooltip();
            return;
        }
        // Still on the tool displayed last. The rectangle is compared as well, since one window
        // can hold several tools, such as the buttons of a toolbar.
        if (hTool == m_hwndDisplayedTool && ::EqualRect(&ti.rectBounds, &m_tiDisplayed.rectBounds))
        {
            const UINT nBehaviour = m_tiDisplayed.nBehaviour;
            if (nBehaviour & PPTOOLTIP_TRACKING_MOUSE)
            {
                StartAutopop(m_tiDisplayed);
                ::SetWindowPos(m_hWnd, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                return;
            }
            if (nBehaviour & PPTOOLTIP_CLOSE_LEAVEWND)
            {
                StartAutopop(m_tiDisplayed);
                return;
            }
            // m_hwndDisplayedTool survives the hiding, so once a tip has closed, further moves on
            // the same tool keep ending here and the tip stays away until the cursor has left.
            // PPTOOLTIP_MULTIPLE_SHOW falls through and schedules it again.
            if (!(nBehaviour & PPTOOLTIP_MULTIPLE_SHOW))
            {
                HideTooltip();
                return;
            }
        }
        // As long as the tip is pending, each move comes here and restarts the initial delay, so
        // the tip appears only after the cursor has rested for that time.
        ShowTool(hTool, ti, TRUE, SHOW_CURSOR);
        return;
    }
    case WM_LBUTTONDOWN:
        // A click on the tip is passed to the drawer in the tip's client coordinates, which has to
        // happen before Pop hides the window.
        if (IsWindowVisible() && ::WindowFromPoint(pMsg->pt) == m_hWnd)
        {
            POINT pt = pMsg->pt;
            ::ScreenToClient(m_hWnd, &pt);
            m_drawer.OnLButtonDown(pt);
        }
        Pop();
        return;
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: case WM_MOUSEWHEEL: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK:
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
        Pop();
        return;
    }
}

// Makes ti the pending tool and starts it now, after the initial delay, or when the tip on screen
// has faded out. A newer request replaces an older one, so at most one tool is waiting.
void CPPToolTip::ShowTool(HWND hWnd, const PPTOOLTIP_INFO& ti, BOOL bDelayed, int nShowMode)
{
    // Must precede HideStep: with no fade-out time, HideStep runs straight through to the hidden
    // state and would start a tool queued earlier.
    m_bNextToolExist = FALSE;
    if (m_nTooltipState == STATE_APPEARING || m_nTooltipState == STATE_SHOWN)
    {
        KillTimer(TIMER_FADEIN);
        HideStep();
    }
    // Stored after HideStep, because an immediate hide resets m_nNextMode to SHOW_CURSOR.
    m_tiNextTool = ti;
    m_hwndNextTool = hWnd;
    m_nNextMode = nShowMode;
    // The old tip is still fading. The end of the fade-out in OnTimer picks up the queued tool and
    // applies the delay noted here.
    if (m_nTooltipState == STATE_DISAPPEARING)
    {
        m_bNextToolExist = TRUE;
        m_bDelayNextTool = bDelayed && m_nTimeInitial;
        return;
    }
    if (bDelayed && m_nTimeInitial)
        SetTimer(TIMER_SHOW, m_nTimeInitial);
    else
        ShowStep();
}

// Restarts the display time from zero. With PPTOOLTIP_DISABLE_AUTOPOP or a time of 0 no timer is
// set, and the tip stays until something else closes it.
void CPPToolTip::StartAutopop(const PPTOOLTIP_INFO& ti)
{
    KillTimer(TIMER_HIDE);
    if (!(ti.nBehaviour & PPTOOLTIP_DISABLE_AUTOPOP) && m_nTimeAutoPop)
        SetTimer(TIMER_HIDE, m_nTimeAutoPop);
}

void CPPToolTip::ShowStep()
{
    // Window timers repeat until killed, and this one is meant to fire once.
    KillTimer(TIMER_SHOW);
    POINT pt = m_ptLastCursor;
    // Only cursor tips are checked against the real cursor. Menu and help tips keep
    // m_ptLastCursor, where their callers have put the anchor point, and so always pass the test
    // below.
    if (m_nNextMode == SHOW_CURSOR)
        ::GetCursorPos(&pt);
    // The cursor has moved since the last relayed move, perhaps to a window whose messages do not
    // come here, so the pending tip is out of date.
    if (pt.x != m_ptLastCursor.x || pt.y != m_ptLastCursor.y)
    {
        if (m_nTooltipState == STATE_APPEARING || m_nTooltipState == STATE_SHOWN)
        {
            KillTimer(TIMER_FADEIN);
            HideStep();
        }
        return;
    }
    if (m_nTooltipState != STATE_HIDDEN)
        return;
    m_nTooltipState = STATE_APPEARING;
    if (!PrepareDisplayTooltip(pt))
    {
        // Nothing to show. Going back to hidden is needed, or later calls would stop at the state
        // test above.
        m_nTooltipState = STATE_HIDDEN;
        return;
    }
    if (m_nTimeFadeIn)
        SetTimer(TIMER_FADEIN, m_nTimeFadeIn);
    else
    {
        m_nTooltipState = STATE_SHOWN;
        // Uses m_tiNextTool because m_tiDisplayed is filled only when WM_PAINT is handled.
        StartAutopop(m_tiNextTool);
    }
}

// Starts the fade-out from the present transparency, so a tip caught halfway through fading in
// does not jump. If it is already disappearing, the running fade goes on undisturbed.
void CPPToolTip::HideStep()
{
    KillTimer(TIMER_SHOW);
    KillTimer(TIMER_FADEIN);
    KillTimer(TIMER_HIDE);
    if (m_nTooltipState == STATE_DISAPPEARING)
        return;
    m_nTooltipState = STATE_DISAPPEARING;
    if (m_nTimeFadeOut)
        SetTimer(TIMER_FADEOUT, m_nTimeFadeOut);
    else
    {
        // Without a fade, one direct call finishes the job: from 100 the fade-out branch goes
        // straight to hiding the window, and the state is hidden again before this method returns.
        m_nTransparency = 100;
        OnTimer(TIMER_FADEOUT);
    }
}

void CPPToolTip::HideTooltip()
{
    if (m_nTooltipState == STATE_APPEARING || m_nTooltipState == STATE_SHOWN)
        HideStep();
}

// Closes at once without a fade and also cancels a tip that is only pending. HideTooltip, by
// contrast, fades and leaves pending tips alone.
void CPPToolTip::Pop()
{
    m_nTooltipState = STATE_HIDDEN;
    m_nDisplayedMode = m_nNextMode = SHOW_CURSOR;
    KillTimers();
    if (m_hWnd && IsWindowVisible())
    {
        // Forget the tool so that the next move over it can show the tip again. Other tools stay
        // remembered and remain closed until the cursor leaves them.
        if (m_tiDisplayed.nBehaviour & PPTOOLTIP_MULTIPLE_SHOW)
        {
            m_hwndDisplayedTool = nullptr;
            ::SetRectEmpty(&m_tiDisplayed.rectBounds);
        }
        ShowWindow(SW_HIDE);
    }
}

void CPPToolTip::KillTimers(UINT nIDTimer)
{
    if (!m_hWnd)
        return;
    // Zero means all timers. The loop relies on the ids from TIMER_SHOW to TIMER_FADEOUT being
    // consecutive.
    if (nIDTimer)
        KillTimer(nIDTimer);
    else
        for (UINT id = TIMER_SHOW; id <= TIMER_FADEOUT; id++)
            KillTimer(id);
}

void CPPToolTip::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case TIMER_SHOW:
        ShowStep();
        break;
    case TIMER_HIDE:
        HideStep();
        break;
    case TIMER_FADEIN:
        // Steps down by 20 and stops at the tip's own transparency. With a target of 15 the values
        // are 80, 60, 40, 20 and then 15, since 0 falls below the target.
        m_nTransparency = (BYTE)std::max(0, m_nTransparency - 20);
        if (m_nTransparency <= m_tiDisplayed.nTransparency)
        {
            m_nTransparency = m_tiDisplayed.nTransparency;
            KillTimer(TIMER_FADEIN);
            m_nTooltipState = STATE_SHOWN;
            StartAutopop(m_tiDisplayed);
        }
        RedrawNow(m_nTransparency);
        break;
    case TIMER_FADEOUT:
        // Steps up by 20 and jumps to 100 from 80 on, so the value cannot pass 100. From 15 it
        // runs 35, 55, 75, 95, 100.
        m_nTransparency = m_nTransparency >= 80 ? 100 : (BYTE)(m_nTransparency + 20);
        if (m_nTransparency < 100)
        {
            RedrawNow(m_nTransparency);
            break;
        }
        KillTimer(TIMER_FADEOUT);
        ShowWindow(SW_HIDE);
        // Set before ShowStep, which refuses to start a tip in any state but hidden.
        m_nTooltipState = STATE_HIDDEN;
        if (m_bNextToolExist)
        {
            m_bNextToolExist = FALSE;
            if (m_bDelayNextTool)
                SetTimer(TIMER_SHOW, m_nTimeInitial);
            else
                ShowStep();
        }
        else
            m_nDisplayedMode = m_nNextMode = SHOW_CURSOR;
        break;
    default:
        CWnd::OnTimer(nIDEvent);
    }
}

// The receiver is called synchronously and gets a pointer to the pending tool itself, so it can
// supply or change text and looks before the layout. pt is this call's own copy, so changes to it
// do not move the tip. Neither pointer may be kept after the call.
void CPPToolTip::SendNotify(POINT pt, PPTOOLTIP_INFO& ti)
{
    if (!m_hNotifyWnd || !m_hWnd)
        return;
    NM_PPTOOLTIP_DISPLAY lpnm;
    lpnm.hdr.hwndFrom = m_hWnd;
    lpnm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    lpnm.hdr.code = UDM_TOOLTIP_DISPLAY;
    lpnm.hwndTool = m_hwndNextTool;
    lpnm.pt = &pt;
    lpnm.ti = &ti;
    ::SendMessageA(m_hNotifyWnd, WM_NOTIFY, (WPARAM)GetDlgCtrlID(), (LPARAM)&lpnm);
}

// ---- preparing and placing a tip ----

BOOL CPPToolTip::PrepareDisplayTooltip(POINT pt)
{
    PPTOOLTIP_INFO& ti = m_tiNextTool;
    // A bit in nMask means the tool brings its own value. Where the bit is missing, the value is
    // overwritten with the current default, before the receiver of the notification sees it.
    if (!(ti.nMask & PPTOOLTIP_MASK_STYLES))
        ti.nStyles = m_defaults.nStyles;
    if (!(ti.nMask & PPTOOLTIP_MASK_EFFECT))
    {
        ti.nEffect = m_defaults.nEffect;
        ti.nGranularity = m_defaults.nGranularity;
    }
    if (!(ti.nMask & PPTOOLTIP_MASK_COLORS))
    {
        ti.crBegin = m_defaults.crBegin;
        ti.crMid = m_defaults.crMid;
        ti.crEnd = m_defaults.crEnd;
    }
    if (!(ti.nMask & PPTOOLTIP_MASK_DIRECTION))
        ti.nDirection = m_defaults.nDirection;
    if (!(ti.nMask & PPTOOLTIP_MASK_BEHAVIOUR))
        ti.nBehaviour = m_defaults.nBehaviour;
    if (!(ti.nMask & PPTOOLTIP_MASK_TRANSPARENCY))
        ti.nTransparency = m_defaults.nTransparency;
    SendNotify(pt, ti);
    if (ti.sTooltip.IsEmpty())
        return FALSE;

    HDC hDC = ::GetDC(m_hWnd);
    const CSize sz = m_drawer.PrepareOutput(hDC, ti.sTooltip);
    ::ReleaseDC(m_hWnd, hDC);
    // Kept apart from the tool because m_tiNextTool may be replaced while this tip is still fading
    // out, and OnDraw must go on drawing the old text.
    m_sShownText = ti.sTooltip;
    // The cap of 4096 per side bounds the bitmaps made from this size. With a text of 100 by 20
    // and margins of 12, the body is 124 by 44 and the text starts at (12, 12).
    m_rcText = RECT{0, 0, std::min<LONG>(sz.cx, 4096), std::min<LONG>(sz.cy, 4096)};
    const int mx = m_nSizes[PPTTSZ_MARGIN_CX], my = m_nSizes[PPTTSZ_MARGIN_CY];
    m_rcBody = RECT{0, 0, m_rcText.right + 2 * mx, m_rcText.bottom + 2 * my};
    ::OffsetRect(&m_rcText, mx, my);

    POINT ptAnchor;
    // Also moves m_rcBody and m_rcText to make room for the anchor, so the region and the bitmap
    // have to be built afterwards.
    m_nDirectionInEffect = GetTooltipDirection(ti.nDirection, pt, ptAnchor, m_rcWindow, m_rcBody, m_rcText);
    // Releases the previous tip's objects, including its captured background, which would be wrong
    // at the new position.
    FreeResources();
    m_hrgnTooltip = GetTooltipRgn(m_nDirectionInEffect, m_rcBody, ptAnchor);
    m_szTip = SIZE{m_rcWindow.right - m_rcWindow.left, m_rcWindow.bottom - m_rcWindow.top};

    // The background of the window without its shadow.
    HDC hScreen = ::GetDC(m_hWnd);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    m_hBitmapBk = ::CreateCompatibleBitmap(hScreen, m_szTip.cx, m_szTip.cy);
    ::ReleaseDC(m_hWnd, hScreen);
    if (hMem && m_hBitmapBk)
    {
        HGDIOBJ hOld = ::SelectObject(hMem, m_hBitmapBk);
        CPPDrawManager* pDM = m_drawer.GetDrawManager();
        pDM->FillEffect(hMem, ti.nEffect, &m_rcBody, ti.crBegin, ti.crMid, ti.crEnd, ti.nGranularity, 5);
        const RECT& b = m_rcBody;
        // The fill covers only the body. The strip that holds the anchor gets a row or column from
        // just inside the adjoining edge, repeated across it, so that the pointer continues the
        // body's colours.
        const int nSide = m_nDirectionInEffect & 0x30;
        if (nSide == 0x00 && b.top > 0)
            pDM->TileBlt(hMem, b.left, 0, b.right - b.left, b.top, hMem, b.left, b.top + 1, b.right - b.left, 1);
        else if (nSide == 0x10 && m_szTip.cy > b.bottom)
            pDM->TileBlt(hMem, b.left, b.bottom, b.right - b.left, m_szTip.cy - b.bottom, hMem, b.left, b.bottom - 2,
                         b.right - b.left, 1);
        else if (nSide == 0x20 && b.left > 0)
            pDM->TileBlt(hMem, 0, b.top, b.left, b.bottom - b.top, hMem, b.left + 1, b.top, 1, b.bottom - b.top);
        else if (nSide == 0x30 && m_szTip.cx > b.right)
            pDM->TileBlt(hMem, b.right, b.top, m_szTip.cx - b.right, b.bottom - b.top, hMem, b.right - 2, b.top, 1,
                         b.bottom - b.top);
        ::SelectObject(hMem, hOld);
    }
    if (hMem)
        ::DeleteDC(hMem);

    // With a fade-in the first paint is fully transparent and the timer brings the tip up from
    // there.
    m_nTransparency = m_nTimeFadeIn ? 100 : ti.nTransparency;
    int cx = m_szTip.cx, cy = m_szTip.cy;
    // SetWindowRgn hands this region to the system, so it must be a copy and is not deleted here.
    // OnDraw still needs m_hrgnTooltip. CombineRgn requires an existing target, hence the empty
    // rectangle.
    HRGN hWindowRgn = ::CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(hWindowRgn, m_hrgnTooltip, nullptr, RGN_COPY);
    // The window has to include the shifted shadow, or the region would cut it off. Offsets of 4
    // and 4 turn a tip of 124 by 60 into a window of 128 by 64.
    if (m_nShadowDx || m_nShadowDy)
    {
        HRGN hShadow = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(hShadow, m_hrgnTooltip, nullptr, RGN_COPY);
        ::OffsetRgn(hShadow, m_nShadowDx, m_nShadowDy);
        ::CombineRgn(hWindowRgn, hWindowRgn, hShadow, RGN_OR);
        ::DeleteObject(hShadow);
        cx += m_nShadowDx;
        cy += m_nShadowDy;
    }
    ::SetWindowRgn(m_hWnd, hWindowRgn, FALSE);
    ::SetWindowPos(m_hWnd, HWND_TOP, pt.x - ptAnchor.x, pt.y - ptAnchor.y, cx, cy,
                   SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOCOPYBITS);
    return TRUE;
}

// Spans all monitors. The origin can be negative when a monitor lies to the left of or above the
// primary one.
RECT CPPToolTip::GetScreenRect()
{
    if (::GetSystemMetrics(SM_CMONITORS))
    {
        const int x = ::GetSystemMetrics(SM_XVIRTUALSCREEN), y = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
        return RECT{x, y, x + ::GetSystemMetrics(SM_CXVIRTUALSCREEN), y + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    }
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

// Picks a direction that fits the screen and returns it, with the window size, the anchor in
// window coordinates, and body and text moved to their places. In the code, bits 0x30 give the
// side with the anchor: 0x00 top, 0x10 bottom, 0x20 left, 0x30 right. The low digit gives its
// place along that side: 0 near the left or top end, 1 near the other end, 2 the middle.
int CPPToolTip::GetTooltipDirection(int nDirection, POINT pt, POINT& ptAnchor, RECT& rcWindow, RECT& rcBody,
                                    RECT& rcText) const
{
    const RECT screen = GetScreenRect();
    const int nAnchorH = m_nSizes[PPTTSZ_HEIGHT_ANCHOR], nDist = m_nSizes[PPTTSZ_MARGIN_ANCHOR];
    rcWindow = rcBody;
    if (nDirection < PPTOOLTIP_LEFTEDGE_TOP)
        rcWindow.bottom += nAnchorH;
    else
        rcWindow.right += nAnchorH;
    // The changes below swap top with bottom or left with right, never one pair for the other, so
    // W and H stay valid.
    const int W = rcWindow.right - rcWindow.left, H = rcWindow.bottom - rcWindow.top;
    int d = nDirection;

    // First the horizontal fit. With W 124, anchor height 16, pt.x 1850 and a right edge of 1920,
    // 1850 + 124 - 16 = 1958 is too far, so 0 becomes 1 and the tip extends to the left.
    if ((d == 0 || d == 16) && pt.x + W - nAnchorH > screen.right)
        d += 1;
    else if ((d == 1 || d == 17) && pt.x + nAnchorH - W < screen.left)
        d -= 1;
    else if (d >= 32 && d <= 34 && pt.x + W > screen.right)
        d += 16;
    else if (d >= 48 && d <= 50 && pt.x - W < screen.left)
        d -= 16;

    // Then the vertical fit, on the direction already adjusted. With H 60, pt.y 1060 and a bottom
    // edge of 1080, 1120 is too far, so 1 becomes 17 and the tip stands above the point.
    if (d >= 0 && d <= 2 && pt.y + H > screen.bottom)
        d += 16;
    else if (d >= 16 && d <= 18 && pt.y - H < screen.top)
        d -= 16;
    else if ((d == 32 || d == 48) && pt.y + H - nAnchorH > screen.bottom)
        d += 1;
    else if ((d == 33 || d == 49) && pt.y + nAnchorH - H < screen.top)
        d -= 1;

    const int nSide = d & 0x30, nPlace = d & 0x0F;
    if (nSide == 0x00 || nSide == 0x10)
    {
        ptAnchor.y = nSide == 0x00 ? 0 : H;
        ptAnchor.x = nPlace == 0 ? nDist : nPlace == 1 ? W - nDist : W / 2;
    }
    else
    {
        ptAnchor.x = nSide == 0x20 ? 0 : W;
        ptAnchor.y = nPlace == 0 ? nDist : nPlace == 1 ? H - nDist : H / 2;
    }

    // If the tip still sticks out at the end tested here, the anchor moves within the window, so
    // the window shifts while the pointer's tip stays on pt. For direction 2 with W 200 and pt.x
    // 30, the anchor goes from 100 to 30 and the window starts at 0.
    if (d == 0 || d == 2 || d == 16 || d == 18)
    {
        if (pt.x - ptAnchor.x < screen.left)
            ptAnchor.x = pt.x - screen.left;
    }
    else if (d == 1 || d == 17)
    {
        if (pt.x - ptAnchor.x + W > screen.right)
            ptAnchor.x = pt.x + W - screen.right;
    }
    else if (d == 32 || d == 34 || d == 48 || d == 50)
    {
        if (pt.y - ptAnchor.y < screen.top)
            ptAnchor.y = pt.y - screen.top;
    }
    else if (d == 33 || d == 49)
    {
        if (pt.y - ptAnchor.y + H > screen.bottom)
            ptAnchor.y = pt.y + H - screen.bottom;
    }

    // Only an anchor at the top or left comes before the body and pushes it away from the origin.
    // At the bottom or right the strip follows the body.
    if (nSide == 0x00)
    {
        ::OffsetRect(&rcBody, 0, nAnchorH);
        ::OffsetRect(&rcText, 0, nAnchorH);
    }
    else if (nSide == 0x20)
    {
        ::OffsetRect(&rcBody, nAnchorH, 0);
        ::OffsetRect(&rcText, nAnchorH, 0);
    }
    return d;
}

// Joins the rounded body with a triangle from the anchor point to the body's edge. The caller owns
// the returned region.
HRGN CPPToolTip::GetTooltipRgn(int nDirection, const RECT& rcBody, POINT ptAnchor) const
{
    HRGN hRgn = ::CreateRoundRectRgn(rcBody.left, rcBody.top, rcBody.right + 1, rcBody.bottom + 1,
                                     m_nSizes[PPTTSZ_ROUNDED_CX], m_nSizes[PPTTSZ_ROUNDED_CY]);
    const int nBase = m_nSizes[PPTTSZ_WIDTH_ANCHOR], nHeight = m_nSizes[PPTTSZ_HEIGHT_ANCHOR];
    const int nDist = m_nSizes[PPTTSZ_MARGIN_ANCHOR];
    if (!nBase || !nHeight)
        return hRgn;
    const int nSide = nDirection & 0x30, nPlace = nDirection & 0x0F;
    POINT pts[3];
    pts[0] = ptAnchor;
    if (nSide == 0x00 || nSide == 0x10)
    {
        const int y = nSide == 0x00 ? rcBody.top : rcBody.bottom;
        // The base depends on the direction alone, not on ptAnchor, so a shifted anchor gives a
        // slanted pointer. For a body from 0 to 124, distance 16 and base 12, it spans 16 to 28,
        // 96 to 108 or 56 to 68.
        const int x = nPlace == 0 ? rcBody.left + nDist
                    : nPlace == 1 ? rcBody.right - nDist - nBase
                                  : (rcBody.left + rcBody.right) / 2 - nBase / 2;
        pts[1] = POINT{x, y};
        pts[2] = POINT{x + nBase, y};
    }
    else
    {
        const int x = nSide == 0x20 ? rcBody.left : rcBody.right;
        const int y = nPlace == 0 ? rcBody.top + nDist
                    : nPlace == 1 ? rcBody.bottom - nDist - nBase
                                  : (rcBody.top + rcBody.bottom) / 2 - nBase / 2;
        pts[1] = POINT{x, y};
        pts[2] = POINT{x, y + nBase};
    }
    HRGN hAnchor = ::CreatePolygonRgn(pts, 3, ALTERNATE);
    ::CombineRgn(hRgn, hRgn, hAnchor, RGN_OR);
    ::DeleteObject(hAnchor);
    return hRgn;
}

// ---- painting ----

void CPPToolTip::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    // From here on the pending tool counts as displayed. RelayEvent, the fade-in and Pop read
    // these copies.
    m_tiDisplayed = m_tiNextTool;
    m_hwndDisplayedTool = m_hwndNextTool;
    m_nDisplayedMode = m_nNextMode;
    OnDraw(hDC, m_nTransparency);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CPPToolTip::OnRepaintWindow(WPARAM, LPARAM)
{
    if (m_bHotLinkRepaint && IsWindowVisible())
        RedrawNow(0);
    return 0;
}

// Draws directly instead of invalidating, so a fade step is visible at once and the pending tool
// is not taken over as OnPaint would do.
void CPPToolTip::RedrawNow(int nTransparency)
{
    if (!m_hWnd)
        return;
    HDC hDC = ::GetDC(m_hWnd);
    OnDraw(hDC, nTransparency);
    ::ReleaseDC(m_hWnd, hDC);
}

// Builds a complete frame in memory and copies it to the window in one go, which avoids flicker.
// If a device context or bitmap cannot be made, nothing is drawn, but whatever was created is
// still released at the end.
void CPPToolTip::OnDraw(HDC hDC, int nTransparency)
{
    if (!m_hBitmapBk || !m_hrgnTooltip)
        return;
    nTransparency = std::max(0, std::min(nTransparency, 100));
    const int cx = m_szTip.cx + std::max(0, m_nShadowDx), cy = m_szTip.cy + std::max(0, m_nShadowDy);
    CPPDrawManager* pDM = m_drawer.GetDrawManager();

    HDC hTipDC = ::CreateCompatibleDC(hDC), hResultDC = ::CreateCompatibleDC(hDC), hWorkDC = ::CreateCompatibleDC(hDC);
    HBITMAP hTip = ::CreateCompatibleBitmap(hDC, m_szTip.cx, m_szTip.cy);
    HBITMAP hResult = ::CreateCompatibleBitmap(hDC, cx, cy);
    // Taken only on the first draw after PrepareDisplayTooltip, before the tip has put anything
    // into the window. Later it would capture the tip itself.
    if (!m_hBitmapCapture)
    {
        // What lay behind the window when it appeared: the class paints no background.
        m_hBitmapCapture = ::CreateCompatibleBitmap(hDC, cx, cy);
        if (m_hBitmapCapture && hWorkDC)
        {
            HGDIOBJ hOld = ::SelectObject(hWorkDC, m_hBitmapCapture);
            ::BitBlt(hWorkDC, 0, 0, cx, cy, hDC, 0, 0, SRCCOPY);
            ::SelectObject(hWorkDC, hOld);
        }
    }
    if (hTipDC && hResultDC && hWorkDC && hTip && hResult && m_hBitmapCapture)
    {
        HGDIOBJ hOldTip = ::SelectObject(hTipDC, hTip);
        HGDIOBJ hOldWork = ::SelectObject(hWorkDC, m_hBitmapBk);
        ::BitBlt(hTipDC, 0, 0, m_szTip.cx, m_szTip.cy, hWorkDC, 0, 0, SRCCOPY);
        m_drawer.DrawPreparedOutput(hTipDC, m_sShownText, &m_rcText);
        if (m_hbrBorder && m_nBorderWidth && m_nBorderHeight)
            DrawBorder(hTipDC, m_hrgnTooltip);

        // Each frame starts from the captured background and not from the screen, or the steps of
        // a fade would add up on top of one another.
        HGDIOBJ hOldResult = ::SelectObject(hResultDC, hResult);
        ::SelectObject(hWorkDC, m_hBitmapCapture);
        ::BitBlt(hResultDC, 0, 0, cx, cy, hWorkDC, 0, 0, SRCCOPY);
        ::SelectObject(hWorkDC, hOldWork);

        if (m_nShadowDx || m_nShadowDy)
        {
            HBITMAP hMask = ::CreateCompatibleBitmap(hDC, m_szTip.cx, m_szTip.cy);
            if (hMask)
            {
                HGDIOBJ hOld = ::SelectObject(hWorkDC, hMask);
                RECT all = {0, 0, m_szTip.cx, m_szTip.cy};
                ::FillRect(hWorkDC, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
                // The mask is white outside the tip and grey inside, and the grey lightens with
                // transparency so the shadow fades along. Darkness 50 gives a = 128, and at
                // transparency 40 g = 128 + 127 * 40 / 100 = 178. At 100 it is 255, the same white
                // as outside.
                const int a = ::MulDiv(255, 100 - m_nShadowDarkness, 100);
                const int g = a + (255 - a) * nTransparency / 100;
                HBRUSH hGrey = ::CreateSolidBrush(RGB(g, g, g));
                ::FillRgn(hWorkDC, m_hrgnTooltip, hGrey);
                ::DeleteObject(hGrey);
                ::SelectObject(hWorkDC, hOld);
                pDM->DrawShadow(hResultDC, m_nShadowDx, m_nShadowDy, m_szTip.cx, m_szTip.cy, hMask, m_bShadowSoft,
                                m_nShadowBlurX, m_nShadowBlurY);
                ::DeleteObject(hMask);
            }
        }
        ::SelectClipRgn(hResultDC, m_hrgnTooltip);
        // Clipped to the tip's region, so the background and shadow already in the result remain
        // visible around rounded corners and the pointer. The last argument is the opacity, the
        // reverse of nTransparency.
        pDM->BlendBlt(hResultDC, 0, 0, m_szTip.cx, m_szTip.cy, hTipDC, 0, 0, 100 - nTransparency);
        ::SelectClipRgn(hResultDC, nullptr);
        ::BitBlt(hDC, 0, 0, cx, cy, hResultDC, 0, 0, SRCCOPY);
        ::SelectObject(hResultDC, hOldResult);
        ::SelectObject(hTipDC, hOldTip);
    }
    if (hTip)
        ::DeleteObject(hTip);
    if (hResult)
        ::DeleteObject(hResult);
    if (hTipDC)
        ::DeleteDC(hTipDC);
    if (hResultDC)
        ::DeleteDC(hResultDC);
    if (hWorkDC)
        ::DeleteDC(hWorkDC);
}

BOOL CPPToolTip::OnSetCursor(CWnd*, UINT, UINT)
{
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    // The drawer may set a cursor of its own for the spot under the mouse. Returning TRUE
    // afterwards keeps the choice from being overridden by default handling.
    if (!m_drawer.OnSetCursor(pt))
        ::SetCursor(::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW));
    return TRUE;
}

void CPPToolTip::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CWnd::OnActivateApp(bActive, dwThreadID);
    // The window is topmost, so without this it would stay above the application being switched
    // to.
    if (!bActive)
        Pop();
}

// ---- toolbars, menus, help tips and window information ----

CString CPPToolTip::GetCommandString(UINT nID, int nPart) const
{
    return CPPHtmlDrawer::GetResCommandPrompt(nID, nPart);
}

void CPPToolTip::AddToolBar(HWND hToolBar)
{
    if (!hToolBar || std::find(m_arrToolBars.begin(), m_arrToolBars.end(), hToolBar) != m_arrToolBars.end())
        return;
    m_arrToolBars.push_back(hToolBar);
}

void CPPToolTip::AddToolBar(CControlBar* pBar)
{
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    AddToolBar(pBar->GetSafeHwnd());
    // Turns off the bar's own tips, which would otherwise appear alongside these.
    pBar->SetBarStyle(pBar->GetBarStyle() & ~CBRS_TOOLTIPS);
}

// Finds the button under the cursor only if the window there is itself a registered toolbar. The
// bounds are in the bar's client coordinates, and RelayEvent uses them to notice the change from
// one button to the next.
BOOL CPPToolTip::FindToolBarItem(POINT ptScreen, PPTOOLTIP_INFO& ti, HWND& hToolBar) const
{
    if (m_arrToolBars.empty())
        return FALSE;
    HWND hWnd = ::WindowFromPoint(ptScreen);
    if (std::find(m_arrToolBars.begin(), m_arrToolBars.end(), hWnd) == m_arrToolBars.end())
        return FALSE;
    POINT pt = ptScreen;
    ::ScreenToClient(hWnd, &pt);
    const int nCount = (int)::SendMessageA(hWnd, TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < nCount; i++)
    {
        RECT rc;
        if (!::SendMessageA(hWnd, TB_GETITEMRECT, i, (LPARAM)&rc) || !::PtInRect(&rc, pt))
            continue;
        TBBUTTON button = {};
        ::SendMessageA(hWnd, TB_GETBUTTON, i, (LPARAM)&button);
        ti = PPTOOLTIP_INFO();
        ti.nIDTool = (UINT)button.idCommand;
        ti.rectBounds = rc;
        // A command id of 0 gets no text, yet the item still counts as found, so the search does
        // not go on to tools registered for the windows below.
        ti.sTooltip = ti.nIDTool ? GetCommandString(ti.nIDTool, 1) : CString();
        hToolBar = hWnd;
        return TRUE;
    }
    return FALSE;
}

void CPPToolTip::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSubMenu)
{
    // Flags of 0xFFFF report that the menu has closed. Submenu entries and separators get no tip
    // either.
    if (nFlags == 0xFFFF || (nFlags & (MF_POPUP | MF_SEPARATOR)))
    {
        Pop();
        return;
    }
    if (!nItemID || !hSubMenu)
        return;
    MenuWindowSearch search;
    ::EnumWindows(FindMenuWindow, (LPARAM)&search);
    if (!search.hWnd)
    {
        Pop();
        return;
    }
    RECT rcMenu;
    ::GetWindowRect(search.hWnd, &rcMenu);
    // Item positions are added up from the top of the menu window, so only the height and width of
    // each item rectangle matter for placement. With items 22 high, the third one starts 44 below
    // this value.
    int y = rcMenu.top + ::GetSystemMetrics(SM_CYEDGE) + 1;
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    const int nCount = ::GetMenuItemCount(hSubMenu);
    for (int i = 0; i < nCount; i++)
    {
        RECT rc = {0, 0, 0, 0};
        ::GetMenuItemRect(hOwner, hSubMenu, i, &rc);
        const int nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
        if (::GetMenuItemID(hSubMenu, i) != nItemID)
        {
            y += nHeight;
            continue;
        }
        PPTOOLTIP_INFO ti;
        ti.rectBounds = rc;
        ti.sTooltip = GetCommandString(nItemID, (::GetMenuState(hSubMenu, nItemID, MF_BYCOMMAND) & MF_DISABLED) ? 2 : 0);
        int x = rcMenu.left;
        // The low bits of m_nMenuAlign place the anchor across the item and the high ones down it.
        // Centre is tested first and wins over the far edge, and with no bit set the near edge is
        // used.
        if (m_nMenuAlign & 0x02)
            x += nWidth / 2;
        else if (m_nMenuAlign & 0x01)
            x += nWidth;
        if (m_nMenuAlign & 0x20)
            y += nHeight / 2;
        else if (m_nMenuAlign & 0x10)
            y += nHeight;
        // ShowStep takes the anchor for SHOW_MENU from here instead of asking for the cursor
        // position.
        m_ptLastCursor = POINT{x, y};
        ShowTool(search.hWnd, ti, TRUE, SHOW_MENU);
        return;
    }
    Pop();
}

// Closes a fully shown menu tip once the cursor is no longer over the menu window that reported
// the idle state.
void CPPToolTip::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    if (nWhy != MSGF_MENU || m_nDisplayedMode != SHOW_MENU || m_nTooltipState != STATE_SHOWN)
        return;
    POINT pt;
    ::GetCursorPos(&pt);
    if (::WindowFromPoint(pt) != pWho->GetSafeHwnd())
        HideTooltip();
}

// Shows a tip at a fixed screen point with no delay and no automatic closing. It changes the
// caller's ti: the mask is cut down to the behaviour bit, so colours, direction, effect, styles
// and transparency come from the defaults, whatever ti held.
void CPPToolTip::ShowHelpTooltip(POINT pt, PPTOOLTIP_INFO& ti)
{
    m_ptLastCursor = pt;
    ti.nBehaviour = m_defaults.nBehaviour | PPTOOLTIP_DISABLE_AUTOPOP;
    ti.nMask = PPTOOLTIP_MASK_BEHAVIOUR;
    m_bNextToolExist = FALSE;
    if (m_nTooltipState == STATE_APPEARING || m_nTooltipState == STATE_SHOWN)
    {
        KillTimer(TIMER_FADEIN);
        HideStep();
    }
    // Set after HideStep for the same reason as in ShowTool: an immediate hide resets the mode.
    m_nNextMode = SHOW_POINT;
    m_hwndNextTool = nullptr;
    m_tiNextTool = ti;
    if (m_nTooltipState == STATE_DISAPPEARING)
    {
        m_bNextToolExist = TRUE;
        m_bDelayNextTool = FALSE;
        return;
    }
    ShowStep();
}

void CPPToolTip::ShowHelpTooltip(POINT pt, const CString& sText, HICON hIcon)
{
    PPTOOLTIP_INFO ti;
    ti.sTooltip = IconText(sText, hIcon);
    ShowHelpTooltip(pt, ti);
}

void CPPToolTip::ShowHelpTooltip(POINT pt, const CString& sText, UINT nIdIcon, CSize szIcon)
{
    PPTOOLTIP_INFO ti;
    ti.sTooltip = IconText(sText, nIdIcon, szIcon);
    ShowHelpTooltip(pt, ti);
}

void CPPToolTip::ShowHelpTooltip(POINT pt, UINT nIdText, HICON hIcon)
{
    CString s;
    s.LoadString(nIdText);
    ShowHelpTooltip(pt, s, hIcon);
}

void CPPToolTip::ShowHelpTooltip(POINT pt, UINT nIdText, UINT nIdIcon, CSize szIcon)
{
    CString s;
    s.LoadString(nIdText);
    ShowHelpTooltip(pt, s, nIdIcon, szIcon);
}

CString CPPToolTip::ShortName(const CString& sText)
{
    CString s = sText.Left(128);
    // A "<" in a window title or class name would otherwise be read as the start of a tag in the
    // tip's markup.
    s.Replace('<', '?');
    // Keeps the result within 25 characters: a name of 40 becomes its first 21 plus the four of "
    // ...".
    if (s.GetLength() > 25)
        s = s.Left(21) + " ...";
    return s;
}

PPTOOLTIP_INFO CPPToolTip::GetDebugInfoTool(POINT ptClient) const
{
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    POINT ptScreen = ptClient;
    ::ClientToScreen(hOwner, &ptScreen);
    // Disabled windows are included here, so they can be inspected too, although FindToolWindow
    // passes over them.
    HWND hWnd = ChildWindowAt(hOwner, ptScreen, TRUE);
    HWND hParent = ::GetParent(hWnd);
    char sz[129];
    // The buffer is emptied before each call, so a failed query gives an empty name and not the
    // previous one.
    auto className = [&](HWND h) { sz[0] = 0; ::GetClassNameA(h, sz, sizeof(sz)); return ShortName(sz); };
    auto title = [&](HWND h) { sz[0] = 0; ::GetWindowTextA(h, sz, sizeof(sz)); return ShortName(sz); };
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    // Only the fact of a hit is used. Toolbar buttons found by FindToolBarItem do not count here.
    PPTOOLTIP_INFO probe;
    const BOOL bHasTip = FindToolWindow(ptClient, probe) != nullptr;

    CString s, row;
    s = "<table><tr><td><font color=darkblue>Window</font><table border=1>";
    s += "<tr><td bgcolor=buttonface>Class Name</td><td bgcolor=window>" + className(hWnd) + "</td></tr>";
    s += "<tr><td bgcolor=buttonface>Title</td><td bgcolor=white>" + title(hWnd) + "</td></tr>";
    row.Format("<tr><td bgcolor=buttonface>Handle</td><td bgcolor=white>0x%08X</td></tr>", (UINT)(UINT_PTR)hWnd);
    s += row;
    row.Format("<tr><td bgcolor=buttonface>Control ID</td><td bgcolor=white>%d</td></tr>",
               (int)::GetWindowLongPtrA(hWnd, GWLP_ID));
    s += row;
    row.Format("<tr><td bgcolor=buttonface>Styles</td><td bgcolor=white>0x%08X</td></tr>",
               (UINT)::GetWindowLongA(hWnd, GWL_STYLE));
    s += row;
    row.Format("<tr><td bgcolor=buttonface>RECT</td><td bgcolor=white>(%d, %d)-(%d, %d)</td></tr>", (int)rc.left,
               (int)rc.top, (int)rc.right, (int)rc.bottom);
    s += row;
    row.Format("<tr><td bgcolor=buttonface>Width</td><td bgcolor=white>%d</td></tr>", (int)(rc.right - rc.left));
    s += row;
    row.Format("<tr><td bgcolor=buttonface>Height</td><td bgcolor=white>%d</td></tr>", (int)(rc.bottom - rc.top));
    s += row;
    s += CString("<tr><td bgcolor=buttonface>Has Tooltip</td><td bgcolor=white>") + (bHasTip ? "Yes" : "No") +
         "</td></tr>";
    s += "</table></td>";
    s += "<td><font color=darkblue>Window Owner</font><table border=1>";
    s += "<tr><td bgcolor=buttonface>Class Name</td><td bgcolor=white>" +
         (hParent ? className(hParent) : CString("N/A")) + "</td></tr>";
    s += "<tr><td bgcolor=buttonface>Title</td><td bgcolor=white>" + (hParent ? title(hParent) : CString("N/A")) +
         "</td></tr>";
    row.Format("<tr><td bgcolor=buttonface>Handle</td><td bgcolor=white>0x%08X</td></tr>", (UINT)(UINT_PTR)hParent);
    s += row;
    s += "</table>";
    s += "<font color=darkblue>Mouse Cursor</font><table border=1>";
    row.Format("<tr><td bgcolor=buttonface>X</td><td bgcolor=white>%d</td></tr>", (int)ptClient.x);
    s += row;
    row.Format("<tr><td bgcolor=buttonface>Y</td><td bgcolor=white>%d</td></tr>", (int)ptClient.y);
    s += row;
    s += "</table></td></tr></table>";

    PPTOOLTIP_INFO ti;
    ti.sTooltip = s;
    return ti;
}
