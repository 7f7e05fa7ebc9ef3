/*
 * Drives a real CPPToolTip window that belongs to a small popup window. The tests relay mouse, key
 * and menu events to the tooltip and step its timers by sending WM_TIMER, so no test waits for a
 * real delay. The owner's window procedure writes what it receives into global variables, which
 * the tests read afterwards. Pump handles the remaining messages and drops the tooltip's own timer
 * messages, so its display state changes only when a test asks for it.
 */
#include <gtest/gtest.h>
#include "support/DialogDriver.h"
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "framework/ToolBar.h"
#include "tooltip/PPToolTip.h"

namespace {

// OwnerProc is a plain callback without access to the fixture, so its results go into globals.
// SetUp resets those for the notification; the link counter and the list of repaints are reset by
// the test that uses them.
std::string g_notifiedText;
int g_notifyCount = 0;
bool g_emptyTheText = false;
std::string g_linkTarget;
int g_linkCount = 0;
// Private messages from WM_APP upwards, which do not collide with system messages.
const UINT kLinkMessage = WM_APP + 7;
const UINT kRepaintMessage = WM_APP + 8;
std::vector<int> g_repaintLinks;

LRESULT CALLBACK OwnerProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY && ((NMHDR*)lParam)->code == UDM_TOOLTIP_DISPLAY)
    {
        // The notification header is the first member of the larger structure, so the same pointer
        // serves for both.
        NM_PPTOOLTIP_DISPLAY* pNotify = (NM_PPTOOLTIP_DISPLAY*)lParam;
        g_notifyCount++;
        // Copied before the text may be emptied, so a test can see the original even when the
        // owner removes it.
        g_notifiedText = pNotify->ti->sTooltip.GetString();
        if (g_emptyTheText)
            pNotify->ti->sTooltip.Empty();
        return 0;
    }
    if (msg == kRepaintMessage)
    {
        // The link number arrives in wParam and has to be read as signed, since -2 means no link.
        g_repaintLinks.push_back((int)wParam);
        return 0;
    }
    if (msg == kLinkMessage)
    {
        g_linkCount++;
        // Here wParam is a pointer to the target's characters. The text is copied and does not
        // depend on the sender's buffer later.
        g_linkTarget = (const char*)wParam;
        return 0;
    }
    return ::DefWindowProcA(hWnd, msg, wParam, lParam);
}

// Command strings of the tests instead of a string table.
class TestToolTip : public CPPToolTip
{
protected:
    // Knows the commands 100 and 101. Part 0 is the prompt, part 1 the short toolbar text and part
    // 2 the text for a disabled item; other commands and later parts give an empty string.
    CString GetCommandString(UINT nID, int nPart) const override
    {
        if (nID != 100 && nID != 101)
            return CString();
        const char* parts[] = {"Open the note", "Open", "Nothing to open"};
        return nPart < 3 ? parts[nPart] : "";
    }
};

// Empties the thread's message queue without waiting for new messages. The timer identifiers 256
// to 259 are dropped for every window, so a real timer that happens to fire cannot change the
// tooltip between two steps.
void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_TIMER && msg.wParam >= 256 && msg.wParam <= 259)
            continue;  // the tests drive the tooltip's timers themselves
        ::DispatchMessageA(&msg);
    }
}

// Creates the owner and the tooltip for each test and offers the three ways to drive it: moves,
// other relayed messages and timer steps.
class ToolTipWindow : public ::testing::Test
{
protected:
    HWND hOwner = nullptr;
    TestToolTip tip;
    POINT centre = {0, 0};

    void SetUp() override
    {
        // The class is never unregistered, so from the second test on the name is already there
        // and the window is created from the first registration.
        WNDCLASSA wc = {};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "VelmoraTipOwner";
        wc.hbrBackground = (HBRUSH)::GetStockObject(WHITE_BRUSH);
        ::RegisterClassA(&wc);
        hOwner = ::CreateWindowExA(0, "VelmoraTipOwner", "owner", WS_POPUP | WS_VISIBLE, 200, 200, 300, 200, nullptr,
                                   nullptr, wc.hInstance, nullptr);
        ASSERT_NE(nullptr, hOwner);
        ASSERT_TRUE(tip.Create(CWnd::FromHandle(hOwner), TRUE));
        // Both delays are a minute long. The timers really exist, so a test can ask whether one is
        // pending, but they do not run out while a test is working.
        tip.SetDelayTime(CPPToolTip::TTDT_INITIAL_, 60000);
        tip.SetDelayTime(CPPToolTip::TTDT_AUTOPOP_, 60000);
        // The middle of the owner in screen coordinates: 200 + 300 / 2 and 200 + 200 / 2.
        centre = POINT{350, 300};
        g_notifyCount = 0;
        g_notifiedText.clear();
        g_emptyTheText = false;
        Pump();
    }
    void TearDown() override
    {
        // The tooltip goes before its owner. The queue is emptied next, and the temporary window
        // objects made by FromHandle are dropped last, when nothing uses them any more.
        tip.DestroyWindow();
        ::DestroyWindow(hOwner);
        Pump();
        CWnd::DeleteTempMap();
    }
    // Moves the cursor there and relays the move.
    void MoveTo(POINT pt)
    {
        ::SetCursorPos(pt.x, pt.y);
        // The real cursor has to move along with the message, because the tooltip looks at the
        // cursor again when its show timer runs out.
        MSG msg = {};
        msg.hwnd = hOwner;
        msg.message = WM_MOUSEMOVE;
        msg.pt = pt;
        tip.RelayEvent(&msg);
    }
    // Relays any other message at the place where the cursor is now.
    void Relay(UINT message)
    {
        MSG msg = {};
        msg.hwnd = hOwner;
        msg.message = message;
        ::GetCursorPos(&msg.pt);
        tip.RelayEvent(&msg);
    }
    void Timer(UINT id)
    {
        // Sending calls the window procedure directly and so passes by the filter in Pump, which
        // would drop a posted timer message with this number.
        tip.SendMessage(WM_TIMER, id, 0);
        Pump();
    }
};

}  // namespace

// Goes once through the whole course: a move starts the delay, the show timer opens the window,
// and the hide timer closes it. The stored text keeps its tags, as they are only interpreted for
// display.
TEST_F(ToolTipWindow, ShowsAfterTheInitialDelayAndHidesAtAutopop)
{
    tip.AddTool(CWnd::FromHandle(hOwner), "Hello <b>tip</b>");
    MoveTo(centre);
    EXPECT_EQ(CPPToolTip::STATE_HIDDEN, tip.GetDisplayState()) << "nothing before the delay";
    Timer(CPPToolTip::TIMER_SHOW);
    EXPECT_EQ(CPPToolTip::STATE_SHOWN, tip.GetDisplayState());
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(CString("Hello <b>tip</b>"), tip.GetShownTool().sTooltip);
    RECT rc;
    tip.GetWindowRect(&rc);
    EXPECT_GT(rc.right - rc.left, 30);
    Timer(CPPToolTip::TIMER_HIDE);
    EXPECT_EQ(CPPToolTip::STATE_HIDDEN, tip.GetDisplayState());
    EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(ToolTipWindow, TheBalloonPointsAtTheCursorWithRoundCornersAnAnchorAndAShadow)
{
    tip.AddTool(CWnd::FromHandle(hOwner), "A balloon tip");
    MoveTo(centre);
    Timer(CPPToolTip::TIMER_SHOW);
    ASSERT_EQ(CPPToolTip::STATE_SHOWN, tip.GetDisplayState());
    RECT rc;
    tip.GetWindowRect(&rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // Direction 16: the anchor (16 high, 16 from the left) below the body; the shadow 6 x 6 beyond both.
    const int bodyRight = w - 6, bodyBottom = h - 6 - 16;
    EXPECT_EQ(centre.x - 16, rc.left);
    EXPECT_EQ(centre.y, rc.bottom - 6) << "the anchor's tip is at the cursor";

    // GetWindowRgn copies into a region that must already exist. It returns ERROR when the window
    // has no region, in which case the points would say nothing.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(tip.m_hWnd, hRgn));
    // Two points below the body tell anchor and shadow apart: 4 rows down the shadow is still
    // there, 10 rows down it has ended and only the anchor, near the left edge, goes on.
    struct Case { int x, y; BOOL inside; const char* what; } cases[] = {
        {0, 0, FALSE, "rounded corner"},
        {bodyRight / 2, bodyBottom / 2, TRUE, "body"},
        {19, bodyBottom + 4, TRUE, "anchor"},
        {bodyRight / 2, bodyBottom + 10, FALSE, "beside the anchor"},
        {bodyRight + 3, bodyBottom / 2, TRUE, "shadow at the right"},
        {bodyRight / 2, bodyBottom + 4, TRUE, "shadow below"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, ::PtInRegion(hRgn, c.x, c.y)) << c.what;
    ::DeleteObject(hRgn);
}

TEST_F(ToolTipWindow, MovingBeforeTheDelayRestartsItAndMovingInsideAShownTipHidesIt)
{
    tip.AddTool(CWnd::FromHandle(hOwner), "tip");
    MoveTo(centre);
    ::SetCursorPos(centre.x + 1, centre.y);  // moved, but the move not yet relayed
    // The timer finds the cursor at another place than the last relayed move, so the tip stays
    // hidden until that move has been relayed and the delay has run again.
    Timer(CPPToolTip::TIMER_SHOW);
    EXPECT_EQ(CPPToolTip::STATE_HIDDEN, tip.GetDisplayState());
    MoveTo(POINT{centre.x + 1, centre.y});
    Timer(CPPToolTip::TIMER_SHOW);
    EXPECT_EQ(CPPToolTip::STATE_SHOWN, tip.GetDisplayState());
    MoveTo(POINT{centre.x + 2, centre.y});
    EXPECT_EQ(CPPToolTip::STATE_HIDDEN, tip.GetDisplayState()) << "behaviour 0: the tip goes";
    MoveTo(POINT{centre.x + 3, centre.y});
    // KillTimer succeeds only if the timer exists, so it serves here as the question whether
    // another show is pending.
    EXPECT_FALSE(::KillTimer(tip.m_hWnd, CPPToolTip::TIMER_SHOW)) << "and does not come back inside the same tool";

    tip.SetDefaultBehaviour(CPPToolTip::PPTOOLTIP_MULTIPLE_SHOW);
    MoveTo(POINT{centre.x + 10, centre.y});
    Timer(CPPToolTip::TIMER_SHOW);
    ASSERT_EQ(CPPToolTip::STATE_SHOWN, tip.GetDisplayState());
    MoveTo(POINT{centre.x + 11, centre.y});
    EXPECT_TRUE(::KillTimer(tip.m_hWnd, CPPToolTip::TIMER_SHOW)) << "with 0x01 it comes back after the delay";
}

TEST_F(ToolTipWindow, FadeOutTakesFiveStepsAndKeysPopTheTip)
{
    tip.AddTool(CWnd::FromHandle(hOwner), "tip");
    // Long enough that the fade advances only through the timer steps sent below.
    tip.SetDelayTime(CPPToolTip::PPTOOLTIP_TIME_FADEOUT, 60000);
    MoveTo(centre);
    Timer(CPPToolTip::TIMER_SHOW);
    ASSERT_EQ(CPPToolTip::STATE_SHOWN, tip.GetDisplayState());
    tip.HideTooltip();
    EXPECT_EQ(CPPToolTip::STATE_DISAPPEARING, tip.GetDisplayState());
    // Each step adds 20 to the transparency. Four steps give 80 with the window still there; the
    // fifth completes the fade and hides it.
    for (int i = 0; i < 4; i++)
        Timer(CPPToolTip::TIMER_FADEOUT);
    EXPECT_EQ(CPPToolTip::STATE_DISAPPEARING, tip.GetDisplayState());
    EXPECT_EQ(80, tip.GetCurrentTransparency());
    Timer(CPPToolTip::TIMER_FADEOUT);
    EXPECT_EQ(CPPToolTip::STATE_HIDDEN, tip.GetDisplayState());

    // Without a fade-out time the tip goes straight to hidden, so the state can be checked right
    // after the key.
    tip.SetDelayTime(CPPToolTip::PPTOOLTIP_TIME_FADEOUT, 0);
    MoveTo(POINT{centre.x - 20, centre.y});
    Timer(CPPToolTip::TIMER_SHOW);
    ASSERT_EQ(CPPToolTip::STATE_SHOWN, tip.GetDisplayState());
    Relay(WM_KEYDOWN);
    EXPECT_EQ(CPPToolTip::STATE_HIDDEN, tip.GetDisplayState());
    EXPECT_FALSE(tip.IsWindowVisible());
}

// The notification is sent before the tip is shown, with a pointer to the tool's data. When the
// owner empties the text there, the window does not open, although the delay has passed.
TEST_F(ToolTipWindow, TheNotifyWindowSeesAndMayEmptyTheText)
{
    tip.AddTool(CWnd::FromHandle(hOwner), "original");
    tip.SetNotify(TRUE);
    EXPECT_TRUE(tip.IsNotify());
    g_emptyTheText = true;
    MoveTo(centre);
    Timer(CPPToolTip::TIMER_SHOW);
    EXPECT_EQ(1, g_notifyCount);
    EXPECT_EQ("original", g_notifiedText);
    EXPECT_EQ(CPPToolTip::STATE_HIDDEN, tip.GetDisplayState());
    EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(ToolTipWindow, ToolsWithEqualRectanglesReplaceEachOther)
{
    // The two halves of the owner's client area. A tool is identified by its window together with
    // its rectangle.
    const RECT left = {0, 0, 150, 200}, right = {150, 0, 300, 200};
    tip.AddTool(CWnd::FromHandle(hOwner), "first", &left);
    tip.AddTool(CWnd::FromHandle(hOwner), "second", &left);
    tip.AddTool(CWnd::FromHandle(hOwner), "right", &right);
    PPTOOLTIP_INFO ti;
    ASSERT_TRUE(tip.FindTool(hOwner, POINT{10, 10}, ti));
    EXPECT_EQ(CString("second"), ti.sTooltip);
    ASSERT_TRUE(tip.FindTool(hOwner, POINT{200, 10}, ti));
    EXPECT_EQ(CString("right"), ti.sTooltip);
    // With a rectangle only the tool with that rectangle goes, and the right half stays. The call
    // without one below removes what is left for the window.
    tip.RemoveTool(CWnd::FromHandle(hOwner), &left);
    EXPECT_FALSE(tip.FindTool(hOwner, POINT{10, 10}, ti));
    tip.RemoveTool(CWnd::FromHandle(hOwner));
    EXPECT_FALSE(tip.FindTool(hOwner, POINT{200, 10}, ti));
}

// Up to 18 the anchor is above or below the body: 16 added means below, and 1 means near the right
// end instead of the left. From 32 on it is at a side: 16 more selects the other side, and 1 the
// other end. Near a screen edge the matching part is switched, and in a corner both are, as when
// 16 becomes 1.
TEST_F(ToolTipWindow, PlacementFlipsAtTheScreenEdges)
{
    const RECT screen = CPPToolTip::GetScreenRect();
    struct Case { int dir; POINT pt; int want; } cases[] = {
        {16, {screen.left + 400, screen.top + 400}, 16},
        {16, {screen.right - 20, screen.top + 400}, 17},
        {16, {screen.left + 400, screen.top + 10}, 0},
        {16, {screen.right - 20, screen.top + 10}, 1},
        {17, {screen.left + 20, screen.top + 400}, 16},
        {0, {screen.left + 400, screen.bottom - 10}, 16},
        {2, {screen.left + 400, screen.bottom - 10}, 18},
        {32, {screen.right - 20, screen.top + 400}, 48},
        {48, {screen.left + 20, screen.top + 400}, 32},
        {32, {screen.left + 400, screen.bottom - 10}, 33},
        {49, {screen.left + 400, screen.top + 10}, 48},
    };
    for (const Case& c : cases)
    {
        // The call moves these rectangles to their final places, so each case needs new ones.
        RECT body = {0, 0, 200, 80}, text = {12, 12, 188, 68}, window;
        POINT anchor;
        EXPECT_EQ(c.want, tip.GetTooltipDirection(c.dir, c.pt, anchor, window, body, text))
            << c.dir << " at " << c.pt.x << "," << c.pt.y;
        // The window placed at the point minus the anchor stays on the screen horizontally.
        if (c.want < 32)
        {
            // The window's left edge is the point minus the anchor's offset, and its width is the
            // right edge of the rectangle returned.
            EXPECT_GE(c.pt.x - anchor.x, screen.left);
            EXPECT_LE(c.pt.x - anchor.x + window.right, screen.right);
        }
    }
    RECT body = {0, 0, 200, 80}, text = {12, 12, 188, 68}, window;
    POINT anchor;
    // Direction 0 with room on all sides: the anchor's 16 rows come first, so the body of 80 runs
    // from 16 to 96 and the anchor's tip is at (16, 0).
    tip.GetTooltipDirection(0, POINT{600, 400}, anchor, window, body, text);
    EXPECT_EQ(16, body.top) << "a top anchor moves the body below it";
    EXPECT_EQ(96, window.bottom);
    EXPECT_EQ(0, anchor.y);
    EXPECT_EQ(16, anchor.x);
}

TEST_F(ToolTipWindow, ToolbarButtonsShowTheirCommandTooltipPart)
{
    // The two CCS styles keep the bar at the given place and size instead of letting it align
    // itself with its parent.
    HWND hBar = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN,
                                  0, 0, 300, 30, hOwner, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, hBar);
    ::SendMessageA(hBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON buttons[2] = {};
    buttons[0].iBitmap = I_IMAGENONE;
    buttons[0].idCommand = 100;
    buttons[0].fsState = TBSTATE_ENABLED;
    buttons[0].fsStyle = TBSTYLE_BUTTON;
    buttons[1].fsStyle = TBSTYLE_SEP;
    // For a separator this field is its width in pixels, here wide enough to put the cursor on it.
    buttons[1].iBitmap = 40;
    ::SendMessageA(hBar, TB_ADDBUTTONSA, 2, (LPARAM)buttons);
    tip.AddToolBar(hBar);
    // Adding the same bar a second time must not disturb the lookup of its buttons.
    tip.AddToolBar(hBar);
    tip.SetNotify(TRUE);
    Pump();

    RECT rc;
    ::SendMessageA(hBar, TB_GETITEMRECT, 0, (LPARAM)&rc);
    POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(hBar, &pt);
    MoveTo(pt);
    Timer(CPPToolTip::TIMER_SHOW);
    EXPECT_EQ("Open", g_notifiedText) << "part 1 of the command string";
    EXPECT_EQ(CPPToolTip::STATE_SHOWN, tip.GetDisplayState());

    ::SendMessageA(hBar, TB_GETITEMRECT, 1, (LPARAM)&rc);
    pt = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(hBar, &pt);
    // Tells an empty text in a notification from no notification at all, which would leave this
    // value in place.
    g_notifiedText = "unchanged";
    MoveTo(pt);
    Timer(CPPToolTip::TIMER_SHOW);
    EXPECT_EQ("", g_notifiedText) << "a separator has no text";
    EXPECT_NE(CPPToolTip::STATE_SHOWN, tip.GetDisplayState());
    ::DestroyWindow(hBar);
}

// A help tip opens at once, without the initial delay and without a tool under the cursor. The
// behaviour flag checked here keeps it from closing by itself, so that a mouse button ends it.
TEST_F(ToolTipWindow, HelpTipsIgnoreMovesAndStayUntilAClick)
{
    tip.ShowHelpTooltip(POINT{400, 400}, CString("Help text"));
    EXPECT_EQ(CPPToolTip::STATE_SHOWN, tip.GetDisplayState());
    Pump();
    MoveTo(POINT{10, 10});
    EXPECT_EQ(CPPToolTip::STATE_SHOWN, tip.GetDisplayState()) << "moves are ignored";
    EXPECT_NE(0u, tip.GetShownTool().nBehaviour & CPPToolTip::PPTOOLTIP_DISABLE_AUTOPOP);
    Relay(WM_LBUTTONDOWN);
    EXPECT_EQ(CPPToolTip::STATE_HIDDEN, tip.GetDisplayState());
}

TEST_F(ToolTipWindow, MenuSelectionWithoutAnOpenMenuPops)
{
    tip.ShowHelpTooltip(POINT{400, 400}, CString("Help text"));
    // Flags of 0xFFFF together with a null menu are the system's sign that a menu was closed.
    tip.OnMenuSelect(0, 0xFFFF, nullptr);
    EXPECT_EQ(CPPToolTip::STATE_HIDDEN, tip.GetDisplayState());
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuA(hMenu, MF_STRING, 100, "Open");
    // Shown again, because the first half has closed it. This time the selection names a real
    // item, yet its menu is not on the screen.
    tip.ShowHelpTooltip(POINT{400, 400}, CString("Help text"));
    tip.OnMenuSelect(100, 0, hMenu);
    EXPECT_EQ(CPPToolTip::STATE_HIDDEN, tip.GetDisplayState()) << "no menu window is open";
    ::DestroyMenu(hMenu);
}

namespace {

// What a menu item's tip showed, read while the menu is open.
struct MenuTipSeen
{
    // The values are collected while the menu is open and checked after it has closed. The states
    // start at -1 so that one never read cannot pass for a real state.
    bool bMenuOpen = false;
    std::string enabledText, disabledText;
    int enabledState = -1, disabledState = -1, closedState = -1;
};
MenuTipSeen s_menuTip;
CPPToolTip* s_pMenuTip = nullptr;
HMENU s_hTipMenu = nullptr;

// Runs from the message loop inside TrackPopupMenu, the only place where the test can act while
// the menu is open. A timer callback gets no pointer of its own, hence the static variables.
void CALLBACK SelectMenuItems(HWND, UINT, UINT_PTR id, DWORD)
{
    // The timer may fire before the menu's window exists. The callback then returns with the timer
    // still running and tries again at the next tick.
    HWND hMenuWnd = ShownPopupMenu();
    if (!hMenuWnd)
        return;
    ::KillTimer(nullptr, id);
    s_menuTip.bMenuOpen = true;
    g_notifiedText.clear();
    s_pMenuTip->OnMenuSelect(100, MF_STRING, s_hTipMenu);
    // Sent, not posted, so the tip's state is final when it is read two lines further down.
    s_pMenuTip->SendMessage(WM_TIMER, CPPToolTip::TIMER_SHOW);
    s_menuTip.enabledText = g_notifiedText;
    s_menuTip.enabledState = s_pMenuTip->GetDisplayState();
    g_notifiedText.clear();
    s_pMenuTip->OnMenuSelect(101, MF_STRING | MF_GRAYED | MF_DISABLED, s_hTipMenu);
    s_pMenuTip->SendMessage(WM_TIMER, CPPToolTip::TIMER_SHOW);
    s_menuTip.disabledText = g_notifiedText;
    s_menuTip.disabledState = s_pMenuTip->GetDisplayState();
    // Reports the closing while the menu is still there, so that the tip's reaction can be
    // recorded before the loop is ended.
    s_pMenuTip->OnMenuSelect(0, 0xFFFF, nullptr);
    s_menuTip.closedState = s_pMenuTip->GetDisplayState();
    ::EndMenu();
}

}  // namespace

TEST_F(ToolTipWindow, MenuItemsShowThePromptOrTheDisabledTextOfTheirCommand)
{
    s_hTipMenu = ::CreatePopupMenu();
    ::AppendMenuA(s_hTipMenu, MF_STRING, 100, "Open");
    ::AppendMenuA(s_hTipMenu, MF_STRING | MF_GRAYED | MF_DISABLED, 101, "Open again");
    s_pMenuTip = &tip;
    s_menuTip = MenuTipSeen();
    tip.SetNotify(TRUE);
    // Has to be set before TrackPopupMenu, which does not return until the menu is closed. The
    // timer is stopped again afterwards for the case that the callback never found a menu.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 30, &SelectMenuItems);
    ::SetForegroundWindow(hOwner);
    ::TrackPopupMenu(s_hTipMenu, TPM_RETURNCMD, 250, 250, 0, hOwner, nullptr);
    ::KillTimer(nullptr, timer);
    ::DestroyMenu(s_hTipMenu);
    s_pMenuTip = nullptr;

    // If the callback did not run, the values below are only their defaults and comparing them
    // would mislead.
    ASSERT_TRUE(s_menuTip.bMenuOpen);
    EXPECT_EQ("Open the note", s_menuTip.enabledText) << "part 0: the prompt";
    EXPECT_EQ(CPPToolTip::STATE_SHOWN, s_menuTip.enabledState);
    EXPECT_EQ("Nothing to open", s_menuTip.disabledText) << "part 2 for a disabled item";
    EXPECT_EQ(CPPToolTip::STATE_SHOWN, s_menuTip.disabledState);
    EXPECT_EQ(CPPToolTip::STATE_HIDDEN, s_menuTip.closedState) << "closing the menu pops the tip";
}

TEST_F(ToolTipWindow, WindowInformationText)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    // The '<' in the name would begin a tag in the tip's own markup; it is expected as a question
    // mark. The name is also too long and is cut after 21 characters.
    wc.lpszClassName = "Velmora<LongClassNameForTests30";
    ::RegisterClassA(&wc);
    // For a child window the menu parameter carries the control's identifier, which the table
    // shows as 77.
    HWND hChild = ::CreateWindowExA(0, wc.lpszClassName, "Short", WS_CHILD | WS_VISIBLE, 10, 10, 50, 40, hOwner,
                                    (HMENU)77, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, hChild);
    // The point is in the owner's client coordinates and falls on the child, which covers 10 to 60
    // across and 10 to 50 down.
    const PPTOOLTIP_INFO ti = tip.GetDebugInfoTool(POINT{20, 20});
    const std::string text = ti.sTooltip.GetString();
    EXPECT_EQ(0u, text.find("<table><tr><td><font color=darkblue>Window</font><table border=1>"));
    EXPECT_NE(std::string::npos,
              text.find("<tr><td bgcolor=buttonface>Class Name</td><td bgcolor=window>Velmora?LongClassName ...</td></tr>"));
    EXPECT_NE(std::string::npos, text.find("<td bgcolor=white>Short</td>"));
    EXPECT_NE(std::string::npos, text.find("<tr><td bgcolor=buttonface>Control ID</td><td bgcolor=white>77</td></tr>"));
    EXPECT_NE(std::string::npos, text.find("<tr><td bgcolor=buttonface>Width</td><td bgcolor=white>50</td></tr>"));
    EXPECT_NE(std::string::npos, text.find("Has Tooltip</td><td bgcolor=white>No</td>"));
    EXPECT_NE(std::string::npos, text.find("<td bgcolor=white>VelmoraTipOwner</td>"));
    EXPECT_NE(std::string::npos, text.find("<tr><td bgcolor=buttonface>X</td><td bgcolor=white>20</td></tr>"));
    // The closing tags are 26 characters long, so finding them at this position means that the
    // text ends with them.
    EXPECT_EQ(text.size() - 26, text.rfind("</table></td></tr></table>"));
    EXPECT_EQ(CString("abc"), CPPToolTip::ShortName("abc"));
    EXPECT_EQ(CString("123456789012345678901234567890").Left(21) + " ...",
              CPPToolTip::ShortName("123456789012345678901234567890"));
    ::DestroyWindow(hChild);
}

TEST_F(ToolTipWindow, LinkClicksSendTheTargetAndEmptyTargetsDoNothing)
{
    CPPHtmlDrawer drawer;
    drawer.SetCallbackHyperlink(hOwner, kLinkMessage, 0);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    // A new memory device context holds a bitmap of a single pixel. The links need a larger
    // surface to be painted on, and their areas exist only after painting.
    HBITMAP hBitmap = ::CreateBitmap(300, 100, 1, 32, nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const char* text = "<a msg=\"Go There\">go</a> <a msg=\"\">empty</a>";
    drawer.DrawHtml(hDC, text, 0, 0);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    // A copy, so the areas stay usable whatever the drawer does with its own list later.
    const auto links = drawer.GetLinkAreas();
    ASSERT_EQ(2u, links.size());
    g_linkCount = 0;
    drawer.OnLButtonDown(POINT{links[0].rcArea.left + 1, links[0].rcArea.top + 1});
    EXPECT_EQ(1, g_linkCount);
    EXPECT_EQ("go there", g_linkTarget) << "tag texts are lower-cased";
    drawer.OnLButtonDown(POINT{links[1].rcArea.left + 1, links[1].rcArea.top + 1});
    EXPECT_EQ(1, g_linkCount);
    drawer.SetCallbackHyperlink(nullptr, 0, 0);
    drawer.OnLButtonDown(POINT{links[0].rcArea.left + 1, links[0].rcArea.top + 1});
    EXPECT_EQ(1, g_linkCount) << "no callback: nothing";

    // The hot link changes: the repaint callback hears the link's number, then -2.
    drawer.SetCallbackRepaint(hOwner, kRepaintMessage, 0);
    g_repaintLinks.clear();
    const POINT overFirst = {links[0].rcArea.left + 1, links[0].rcArea.top + 1};
    // Five moves give three messages: entering the first link, passing to the second, which counts
    // although its target is empty, and leaving both. Staying where the cursor was sends nothing.
    EXPECT_TRUE(drawer.OnSetCursor(overFirst));
    EXPECT_TRUE(drawer.OnSetCursor(overFirst));
    EXPECT_FALSE(drawer.OnSetCursor(POINT{links[1].rcArea.left + 1, links[1].rcArea.top + 1})) << "empty target";
    EXPECT_FALSE(drawer.OnSetCursor(POINT{1000, 1000}));
    EXPECT_FALSE(drawer.OnSetCursor(POINT{1000, 1000}));
    EXPECT_EQ((std::vector<int>{0, 1, -2}), g_repaintLinks);
}

// Adding a framework toolbar takes the tooltip style from it, since otherwise the bar's own tip
// and this one could appear for the same button.
TEST_F(ToolTipWindow, AFrameworkToolbarStopsShowingItsOwnTips)
{
    CToolBar bar;
    ASSERT_TRUE(bar.Create(CWnd::FromHandle(hOwner), WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
    // The style has to be there first, or its absence after the call would prove nothing.
    ASSERT_NE(0u, bar.GetBarStyle() & CBRS_TOOLTIPS);
    tip.AddToolBar(&bar);
    EXPECT_EQ(0u, bar.GetBarStyle() & CBRS_TOOLTIPS);
    bar.DestroyWindow();
}
