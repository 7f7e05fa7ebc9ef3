/*
 * Runs the main frame as a real window and checks its toolbar, tray icon, placement, full screen
 * and topmost states, tools menu, hot keys and tooltip. The fixture swaps the tray notification
 * function for a recorder, so the tests see the order of the tray calls. Open creates a frame and
 * Close destroys it; doing both and opening again stands for two program runs that share the
 * stored settings. Commands go in as window messages, and results are read from styles,
 * rectangles, menus and settings.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <set>
#include <vector>
#include <commctrl.h>
#include "support/ProgramDriver.h"
#include "app/BasedApp.h"
#include "framework/Menu.h"
#include "support/DialogDriver.h"
#include "support/ToolkitFixture.h"
#include "toolkit/BasedMainFrame.h"
#include "resources/resource.h"

namespace {

// Global because the recorder is a plain function with no object to write to. SetUp empties it, so
// it holds the calls of the current test in order.
std::vector<DWORD> g_trayCalls;

// Answers TRUE so that the caller takes the notification as done, although nothing is passed on
// from here.
BOOL RecordTrayCall(DWORD dwMessage, NOTIFYICONDATAA*)
{
    g_trayCalls.push_back(dwMessage);
    return TRUE;
}

class MainFrame : public ToolkitFixture
{
protected:
    TrayNotifyFunction previous = nullptr;
    CBasedMainFrame* frame = nullptr;  // deletes itself with its window

    void SetUp() override
    {
        // The recorder has to be in place before a test calls Open, because creating the frame
        // already adds the icon.
        ToolkitFixture::SetUp();
        g_trayCalls.clear();
        previous = SetTrayNotifyFunction(RecordTrayCall);
    }
    void TearDown() override
    {
        // The order matters: closing the frame still sends tray calls, which must reach the
        // recorder, so the previous function is put back afterwards. The tools are deleted only
        // once the window that lists them is gone.
        Close();
        DeleteExternalTools(m_pApp->m_aExternalTools);
        SetTrayNotifyFunction(previous);
        CWnd::DeleteTempMap();
        ToolkitFixture::TearDown();
    }
    void Open()
    {
        frame = new CBasedMainFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Velmora"));
        // The status bar needs the frame as its parent, so it comes second; RecalcLayout then fits
        // it into the shown window.
        ASSERT_TRUE(frame->m_wndStatusBar.Create(frame));
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->RecalcLayout();
    }
    void Close()
    {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        // Destroying the window has deleted the object, so the pointer is dropped. That also lets
        // TearDown call Close again after a test has done so.
        frame = nullptr;
    }
    CRect Window() const
    {
        CRect r;
        frame->GetWindowRect(&r);
        return r;
    }
    // The message is sent, not posted, so the command has been carried out when this returns.
    void Command(UINT nID) { frame->SendMessage(WM_COMMAND, nID); }
    BOOL Visible() const { return frame->IsWindowVisible(); }
    void AddTool(const char* title, const char* command, WORD wKey = 0, WORD wModifiers = 0, const char* hotKey = "")
    {
        // The application's array holds the bare pointer; TearDown deletes the tools through
        // DeleteExternalTools.
        auto* pTool = new CExternalTool;
        pTool->m_sTitle = title;
        pTool->m_sCommand = command;
        pTool->m_wKeyCode = wKey;
        pTool->m_wModifiers = wModifiers;
        pTool->m_sHotKeyText = hotKey;
        m_pApp->m_aExternalTools.Add(pTool);
    }
    BOOL PressKey(UINT vk)
    {
        // Hands the key straight to the frame without the message queue and without pressing
        // anything, so modifier keys count as up unless they are really held. TRUE means that the
        // frame used the key.
        MSG msg = { frame->m_hWnd, WM_KEYDOWN, vk, 0 };
        return frame->PreTranslateMessage(&msg);
    }
};

// The window's creation: the main toolbar docked at the top with the images of bitmap 146,
// the tray icon with the program's title, the hidden progress, and "Topmost" applied.
TEST_F(MainFrame, CreationMakesTheMainToolbarTheTrayIconAndTheProgress)
{
    // Written before Open, because the frame applies the setting while it is being created.
    WriteSetting("MainFrame", "Topmost", 1);
    Open();
    HWND hBar = frame->m_wndToolBar.GetSafeHwnd();
    ASSERT_NE(nullptr, hBar);
    EXPECT_TRUE(::IsWindowVisible(hBar));
    EXPECT_EQ(AFX_IDW_TOOLBAR, ::GetDlgCtrlID(hBar));
    char szTitle[64] = {};
    ::GetWindowTextA(hBar, szTitle, sizeof szTitle);
    EXPECT_STREQ("Main Toolbar", szTitle);
    EXPECT_GT(::SendMessageA(hBar, TB_BUTTONCOUNT, 0, 0), 0);
    RECT rcBar, rcClient;
    ::GetWindowRect(hBar, &rcBar);
    frame->GetClientRect(&rcClient);
    frame->ClientToScreen(&rcClient);
    EXPECT_LE(rcBar.top - rcClient.top, 4) << "docked at the top";
    // Two image lists are measured: the one the bar draws with has pictures 16 wide, while the
    // frame's own m_imgToolbar has them 32 wide.
    int cx = 0, cy = 0;
    ASSERT_TRUE(::ImageList_GetIconSize((HIMAGELIST)::SendMessageA(hBar, TB_GETIMAGELIST, 0, 0), &cx, &cy));
    EXPECT_EQ(16, cx) << "the height of bitmap 146's pictures";
    ASSERT_NE(nullptr, frame->m_imgToolbar.GetSafeHandle());
    ASSERT_TRUE(::ImageList_GetIconSize((HIMAGELIST)frame->m_imgToolbar.GetSafeHandle(), &cx, &cy));
    EXPECT_EQ(32, cx);
    EXPECT_GT(frame->m_imgToolbar.GetImageCount(), 0);
    // the buttons' pictures are drawn: the bar shows more than its face colour
    auto colours = [&] {
        // Samples every second screen pixel along the middle of the bar, from 8 to 118, which
        // makes 56 points. These are pixels of the screen, so the bar must not be covered.
        std::set<COLORREF> seen;
        HDC hScreen = ::GetDC(nullptr);
        for (int x = rcBar.left + 8; x < rcBar.left + 120; x += 2)
            seen.insert(::GetPixel(hScreen, x, (rcBar.top + rcBar.bottom) / 2));
        ::ReleaseDC(nullptr, hScreen);
        return seen.size();
    };
    // Painting happens only when messages are handled, so the sampling is repeated while messages
    // are pumped.
    EXPECT_TRUE(PumpUntil([&] { return colours() > 3; })) << colours() << " colours";

    EXPECT_EQ(std::vector<DWORD>{ NIM_ADD }, g_trayCalls);
    EXPECT_TRUE(frame->m_TrayIcon.IsEnabled());
    EXPECT_EQ(CString(AfxGetAppName()), frame->m_TrayIcon.GetTooltipText());
    EXPECT_NE(nullptr, frame->m_pProgress.get());
    EXPECT_TRUE(::GetWindowLongA(frame->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The second run with the setting at 0 shows that the topmost style follows the setting and is
    // not there by default.
    Close();
    WriteSetting("MainFrame", "Topmost", 0);
    Open();
    EXPECT_FALSE(::GetWindowLongA(frame->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// A right click on the frame outside any view opens the View menu (submenu 1 of menu 105).
UINT s_firstContextItem = 0;
// -1 means that no menu has been read yet; a count of 0 would already be an answer.
int s_nContextItems = -1;
// Called from the message loop of the open menu. It waits for a popup to appear, notes its item
// count and first id, and ends the menu so that the blocked loop can return.
void CALLBACK ReadContextMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND hMenuWnd = ShownPopupMenu();
    if (!hMenuWnd)
        return;
    ::KillTimer(nullptr, id);
    HMENU hMenu = (HMENU)::SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0);
    s_nContextItems = ::GetMenuItemCount(hMenu);
    s_firstContextItem = ::GetMenuItemID(hMenu, 0);
    ::EndMenu();
}

TEST_F(MainFrame, ARightClickOutsideTheViewsOpensTheViewMenu)
{
    Open();
    // The expected values come from the resource itself, so adding or moving menu items does not
    // upset the test.
    HMENU hMain = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(CBasedMainFrame::kMainMenu));
    ASSERT_NE(nullptr, hMain);
    HMENU hView = ::GetSubMenu(hMain, 1);
    const int nItems = ::GetMenuItemCount(hView);
    const UINT nFirst = ::GetMenuItemID(hView, 0);
    ::DestroyMenu(hMain);

    // Reset before the click, since the wait below ends as soon as the count is no longer
    // negative.
    s_nContextItems = -1;
    ::SetForegroundWindow(frame->m_hWnd);
    RECT rc;
    frame->GetClientRect(&rc);
    POINT pt = { rc.right / 2, rc.bottom / 2 };  // below the toolbar, in the empty client area
    frame->ClientToScreen(&pt);
    UINT_PTR timer = ::SetTimer(nullptr, 0, 30, &ReadContextMenu);
    // Real mouse input goes to whatever window lies at that screen point, which is why the frame
    // is brought to the foreground first.
    UserInput::Click(pt, true);
    EXPECT_TRUE(PumpUntil([] { return s_nContextItems >= 0; })) << "no menu came";
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(nItems, s_nContextItems);
    EXPECT_EQ(nFirst, s_firstContextItem);
}

TEST_F(MainFrame, AMenuItemIsGreyedAndEnabledByItsCommand)
{
    Open();
    HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(CBasedMainFrame::kMainMenu));
    // A menu attached to a window is destroyed together with it, so the test does not free this
    // one.
    ASSERT_TRUE(::SetMenu(frame->m_hWnd, hMenu));
    // The lookup by command id also searches the submenus, so the item's position does not matter.
    frame->EnableMenuItemById(ID_ALWAYS_ON_TOP, FALSE);
    EXPECT_TRUE(::GetMenuState(hMenu, ID_ALWAYS_ON_TOP, MF_BYCOMMAND) & MF_GRAYED);
    frame->EnableMenuItemById(ID_ALWAYS_ON_TOP, TRUE);
    EXPECT_FALSE(::GetMenuState(hMenu, ID_ALWAYS_ON_TOP, MF_BYCOMMAND) & MF_GRAYED);
}

}  // namespace

TEST_F(MainFrame, FirstStartIsEightHundredBySixHundredAtTheOrigin)
{
    Open();
    // No placement is stored at this point, so these are the built-in values.
    EXPECT_EQ(CRect(0, 0, 800, 600), Window());
    EXPECT_TRUE(frame->GetStyle() & WS_CAPTION);
}

TEST_F(MainFrame, RestoredRectangleAndStateAreKeptAcrossRuns)
{
    Open();
    frame->SetWindowPos(nullptr, 50, 60, 700, 500, SWP_NOZORDER);
    // Read while the frame is still open: moving the window stores its place at once, not on
    // closing.
    EXPECT_EQ(50, Setting("Settings", "Main Frame X"));
    EXPECT_EQ(60, Setting("Settings", "Main Frame Y"));
    EXPECT_EQ(700, Setting("Settings", "Main Frame Width"));
    EXPECT_EQ(500, Setting("Settings", "Main Frame Height"));
    EXPECT_EQ(SIZE_RESTORED, Setting("Settings", "Main Frame State"));

    // maximised: the state, but neither size nor place
    frame->ShowWindow(SW_MAXIMIZE);
    EXPECT_EQ(SIZE_MAXIMIZED, Setting("Settings", "Main Frame State"));
    EXPECT_EQ(50, Setting("Settings", "Main Frame X"));
    EXPECT_EQ(700, Setting("Settings", "Main Frame Width"));
    // Restored before closing, so that the last stored state is the normal one and the next run
    // opens with the kept rectangle.
    frame->ShowWindow(SW_RESTORE);
    Close();

    Open();
    // Stored as place and size, compared as edges: 50 + 700 = 750 and 60 + 500 = 560.
    EXPECT_EQ(CRect(50, 60, 750, 560), Window());
}

TEST_F(MainFrame, FullScreenCoversTheScreenAndComesBack)
{
    Open();
    frame->SetWindowPos(nullptr, 30, 40, 640, 480, SWP_NOZORDER);
    ASSERT_TRUE(frame->m_wndStatusBar.IsWindowVisible());
    Command(CBasedMainFrame::ID_FULL_SCREEN);
    EXPECT_TRUE(frame->IsFullScreen());
    int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    // The window reaches 4 pixels beyond the screen on all four sides, so a screen of 1024 by 768
    // gives (-4, -4, 1028, 772).
    EXPECT_EQ(CRect(-4, -4, cx + 4, cy + 4), Window());
    EXPECT_FALSE(frame->GetStyle() & (WS_BORDER | WS_DLGFRAME));
    EXPECT_FALSE(frame->m_wndStatusBar.IsWindowVisible());

    Command(CBasedMainFrame::ID_FULL_SCREEN);
    EXPECT_FALSE(frame->IsFullScreen());
    // Back to the rectangle from before the switch: 30 + 640 = 670 and 40 + 480 = 520.
    EXPECT_EQ(CRect(30, 40, 670, 520), Window());
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME; the comparison demands both,
    // where a plain test would accept either one.
    EXPECT_EQ((DWORD)WS_CAPTION, frame->GetStyle() & WS_CAPTION);
    EXPECT_TRUE(frame->m_wndStatusBar.IsWindowVisible());
}

TEST_F(MainFrame, FullScreenFromAMaximisedWindowGoesBackMaximised)
{
    Open();
    frame->ShowWindow(SW_MAXIMIZE);
    Command(CBasedMainFrame::ID_FULL_SCREEN);
    // Full screen is not the maximised state: the frame gives that up on entering and must
    // remember to return to it.
    EXPECT_FALSE(frame->IsZoomed());
    Command(CBasedMainFrame::ID_FULL_SCREEN);
    EXPECT_TRUE(frame->IsZoomed());
}

TEST_F(MainFrame, TheFullScreenFlagIsStoredAtTheEndAndReadAtTheStart)
{
    Open();
    Command(CBasedMainFrame::ID_FULL_SCREEN);
    Close();
    EXPECT_EQ(1, Setting("CBasedMainFrame", "m_bFullScreen"));
    Open();
    EXPECT_TRUE(frame->IsFullScreen());
    // leaving without a rectangle from this run keeps the window where it is
    CRect before = Window();
    // Only the top left corner is compared afterwards, because this run has no earlier rectangle
    // that could fix the size.
    Command(CBasedMainFrame::ID_FULL_SCREEN);
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_EQ(before.TopLeft(), Window().TopLeft());
    EXPECT_TRUE(frame->GetStyle() & WS_CAPTION);
}

TEST_F(MainFrame, AlwaysOnTopTwiceLeavesTheWindowNotTopmost)
{
    Open();
    // This Wine makes no window topmost that owns a popup, as the tooltip is: a bare owner shows it.
    frame->m_tooltip.DestroyWindow();
    Command(ID_ALWAYS_ON_TOP);
    EXPECT_TRUE(frame->GetExStyle() & WS_EX_TOPMOST);
    // The setting changes with each use of the command, while the window is still open.
    EXPECT_EQ(1, Setting("MainFrame", "Topmost"));
    EXPECT_TRUE(CBasedMainFrame::IsTopmostSet());
    Command(ID_ALWAYS_ON_TOP);
    EXPECT_FALSE(frame->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ(0, Setting("MainFrame", "Topmost"));
}

TEST_F(MainFrame, MinimisingToTheTrayHidesTheWindowAndKeepsTheIcon)
{
    Open();
    EXPECT_EQ(std::vector<DWORD>{ NIM_ADD }, g_trayCalls) << "the window's creation adds the icon";

    // This command hides the window even though the minimise option has not been turned on.
    Command(ID_TRAY_MINIMIZE);
    EXPECT_FALSE(Visible());
    Command(ID_TRAY_SHOW);
    EXPECT_TRUE(Visible());

    // minimising hides the window only with the option on
    frame->ShowWindow(SW_MINIMIZE);
    // Windows counts a minimised window as visible, so TRUE here means that it was not hidden.
    EXPECT_TRUE(Visible());
    frame->ShowWindow(SW_RESTORE);
    m_pApp->m_bMinimizeToTray = 1;
    frame->ShowWindow(SW_MINIMIZE);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(SIZE_MINIMIZED, Setting("Settings", "Main Frame State"));
    Command(ID_TRAY_SHOW);
    EXPECT_TRUE(Visible());
    // Showing the window from the tray has to undo the minimising too, or only a taskbar button
    // would come back.
    EXPECT_FALSE(frame->IsIconic());
    // Hiding and showing leave the icon alone, so the list still holds the single add from the
    // creation.
    EXPECT_EQ(std::vector<DWORD>{ NIM_ADD }, g_trayCalls);

    // the icon goes with the window (the tray object removes it once more when deleted)
    Close();
    ASSERT_GE(g_trayCalls.size(), 2u);
    for (size_t i = 1; i < g_trayCalls.size(); ++i)
        EXPECT_EQ((DWORD)NIM_DELETE, g_trayCalls[i]);
}

TEST_F(MainFrame, TheToolsMenuListsTheToolsAfterASeparator)
{
    Open();
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, CBasedMainFrame::ID_EXTERNAL_TOOLS, "External Tools...");
    // Sending this message stands for opening the menu. Without tools no separator is added
    // either, so the count stays 1.
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, 0);
    EXPECT_EQ(1, popup.GetMenuItemCount());

    AddTool("Notepad", "notepad.exe", VK_F5, 0, "F5");
    AddTool("Calc", "calc.exe");
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, 0);
    ASSERT_EQ(4, popup.GetMenuItemCount());
    // A separator reports the id 0, and the tools are numbered upwards from 40000 in the order of
    // the array.
    const UINT ids[] = { CBasedMainFrame::ID_EXTERNAL_TOOLS, 0, 40000, 40001 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ids[i], popup.GetMenuItemID(i)) << i;
    CString text;
    popup.GetMenuString(2, text, MF_BYPOSITION);
    // The hot key text follows a tab and some padding spaces; a tool without a hot key gets its
    // bare title.
    EXPECT_EQ(CString("Notepad\t        F5"), text);
    popup.GetMenuString(3, text, MF_BYPOSITION);
    EXPECT_EQ(CString("Calc"), text);

    // opened again, the list is rebuilt rather than appended to
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, 0);
    EXPECT_EQ(4, popup.GetMenuItemCount());
}

TEST_F(MainFrame, AToolsHotKeyRunsItWithExactlyItsModifiers)
{
    Open();
    // The path does not exist, so the test starts no program and reaches the warning instead.
    AddTool("Missing", "Z:\\no such folder\\nothing.exe", VK_F9, 0);
    AddTool("Shifted", "Z:\\no such folder\\nothing.exe", VK_F8, HOTKEYF_SHIFT);
    // a tool that cannot start warns; the key counts as handled
    {
        // The warning blocks PressKey until it is closed, so the driver that presses OK must be
        // there first.
        DialogDriver driver([](HWND hDlg) { ClickButton(hDlg, IDOK); });
        EXPECT_TRUE(PressKey(VK_F9));
        EXPECT_TRUE(DialogDriver::Acted());
    }
    // The tool on F8 asks for Shift, so the bare key must not start it and is passed on. F7
    // belongs to no tool.
    EXPECT_FALSE(PressKey(VK_F8));  // Shift is not down
    EXPECT_FALSE(PressKey(VK_F7));
}

TEST_F(MainFrame, TheFirstPreTranslatedMessageCreatesTheTooltip)
{
    Open();
    ASSERT_TRUE(::IsWindow(frame->m_tooltip.m_hWnd)) << "the window's creation makes it";
    // Removes the tooltip made at creation, so that only the next message can be what brings it
    // back.
    frame->m_tooltip.DestroyWindow();
    EXPECT_EQ(nullptr, frame->m_tooltip.m_hWnd);
    MSG msg = { frame->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10) };
    // FALSE means that the mouse message still goes on to its window; creating the tooltip does
    // not use it up.
    EXPECT_FALSE(frame->PreTranslateMessage(&msg));
    EXPECT_TRUE(::IsWindow(frame->m_tooltip.m_hWnd));
}
