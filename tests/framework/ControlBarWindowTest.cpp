#include <gtest/gtest.h>
#include <windows.h>
#include "framework/CmdUI.h"
#include "framework/DockBar.h"
#include "framework/FrameWnd.h"
#include "framework/MiniDockFrameWnd.h"
#include "framework/StatusBar.h"
#include "framework/StatusBarCtrl.h"
#include "framework/ToolBar.h"
#include "framework/WinApp.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestResources.h"

namespace {

// A frame whose command handlers the tests can see.
class CProbeFrame : public CFrameWnd
{
public:
    int m_nCommands = 0;
    void OnTestOne() { ++m_nCommands; }
    void OnUpdateTestOne(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeFrame, CFrameWnd)
    ON_COMMAND(ID_TEST_ONE, OnTestOne)
    ON_UPDATE_COMMAND_UI(ID_TEST_ONE, OnUpdateTestOne)
    ON_COMMAND_EX(ID_TEST_PANE_WIDE, OnBarCheck)
END_MESSAGE_MAP()

// A 600 x 400 frame with a view, a status bar and two toolbars docked at the top,
// each on its own row.
class BarFrame : public ::testing::Test
{
protected:
    CWinApp app{"BarTests"};
    CProbeFrame* frame = nullptr;
    CWnd view;
    CStatusBar status;
    CToolBar bar1, bar2;
    CSize button;

    void SetUp() override
    {
        app.SetRegistryKey("VelmoraTests");
        frame = new CProbeFrame;
        ASSERT_TRUE(frame->Create(nullptr, "bars", WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410)));
        ASSERT_TRUE(view.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST));
        ASSERT_TRUE(status.Create(frame));
        static const UINT indicators[] = { ID_SEPARATOR, ID_TEST_PANE_WIDE, ID_TEST_PANE_NARROW };
        ASSERT_TRUE(status.SetIndicators(indicators, 3));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        for (CToolBar* bar : { &bar1, &bar2 }) {
            ASSERT_TRUE(bar->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0),
                                      bar == &bar1 ? 501 : 502));
            ASSERT_TRUE(bar->LoadToolBar(IDT_TEST_TOOLBAR));
            bar->EnableDocking(CBRS_ALIGN_ANY);
            frame->DockControlBar(bar);
        }
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->RecalcLayout();
        DWORD size = (DWORD)bar1.SendMessage(TB_GETBUTTONSIZE);
        button = CSize(LOWORD(size), HIWORD(size));
    }
    void TearDown() override
    {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        CWnd::DeleteTempMap();
    }

    CRect Client() const
    {
        CRect r;
        frame->GetClientRect(&r);
        return r;
    }
    // The window's rectangle in the frame's client co-ordinates.
    CRect InFrame(const CWnd& wnd) const
    {
        CRect r;
        wnd.GetWindowRect(&r);
        frame->ScreenToClient(&r);
        return r;
    }
    int StatusHeight() { return status.CalcFixedLayout(TRUE, TRUE).cy; }
    // A point of the frame's client area on the screen.
    CPoint OnScreen(CPoint ptClient) const
    {
        frame->ClientToScreen(&ptClient);
        return ptClient;
    }
    // The control id of the dock bar holding the bar.
    UINT DockOf(const CControlBar& bar) const { return (UINT)::GetDlgCtrlID(::GetParent(bar.m_hWnd)); }
    // A drag with the left button, queued as the mouse gives it, then carried by the drag's own loop;
    // keys are held from its end to the drop.
    void Drag(CPoint ptFrom, CPoint ptTo, std::initializer_list<WORD> held = {})
    {
        std::vector<INPUT> in{ MouseMoveEvent(ptFrom) };
        INPUT button = {};
        button.type = INPUT_MOUSE;
        button.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in.push_back(button);
        for (int i = 1; i <= 4; ++i)
            in.push_back(MouseMoveEvent(CPoint(ptFrom.x + (ptTo.x - ptFrom.x) * i / 4, ptFrom.y + (ptTo.y - ptFrom.y) * i / 4)));
        // the keys go down once the mouse has stopped: Wine takes the modifiers of each pointer move from X
        for (WORD vk : held)
            in.push_back(KeyEvent(vk, false));
        button.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        in.push_back(button);
        for (auto it = held.end(); it != held.begin();)
            in.push_back(KeyEvent(*--it, true));
        ::SendInput((UINT)in.size(), in.data(), sizeof(INPUT));
        PumpFor(100);
    }
    // Both bars with a gripper, the frame in front to take the mouse.
    void WithGripper()
    {
        for (CToolBar* bar : { &bar1, &bar2 })
            bar->SetBarStyle(bar->GetBarStyle() | CBRS_GRIPPER);
        frame->RecalcLayout();
        FocusWindow(frame->m_hWnd);
    }
    CPoint GripperOf(const CControlBar& bar) const
    {
        CRect r;
        bar.GetWindowRect(&r);
        return bar.IsHorz() ? CPoint(r.left + 3, r.CenterPoint().y) : CPoint(r.CenterPoint().x, r.top + 3);
    }
    // three buttons and one separator of 8 pixels in a row
    int BarLength() const { return 3 * button.cx + 8; }
};

}  // namespace

TEST_F(BarFrame, TwoToolbarsAndAStatusBarLeaveTheViewTheRest)
{
    CRect client = Client();
    int hs = StatusHeight();
    EXPECT_EQ(CRect(0, client.bottom - hs, client.right, client.bottom), InFrame(status));
    // the rows overlap by the 2 pixels of their shared border, and the first starts 2 pixels left
    // of and above the client area
    EXPECT_EQ(CRect(-2, -2, BarLength() - 2, button.cy - 2), InFrame(bar1));
    EXPECT_EQ(CRect(-2, button.cy - 4, BarLength() - 2, 2 * button.cy - 4), InFrame(bar2));
    EXPECT_EQ(CRect(0, 2 * button.cy - 4, client.right, client.bottom - hs), InFrame(view));
    EXPECT_TRUE(bar1.IsHorz());
    EXPECT_FALSE(bar1.IsFloating());
}

TEST_F(BarFrame, ABarDockedAtTheLeftStandsVerticallyBetweenTopAndStatusBar)
{
    frame->DockControlBar(&bar2, AFX_IDW_DOCKBAR_LEFT);
    CRect client = Client();
    int hs = StatusHeight();
    EXPECT_FALSE(bar2.IsHorz());
    EXPECT_EQ(AFX_IDW_DOCKBAR_LEFT, (UINT)::GetDlgCtrlID(::GetParent(bar2.m_hWnd)));
    // one button a row; the separator ends the second row without a row of its own, beside it; the
    // bar is as tall as the rows the control placed (it sets the row after a separator apart),
    // shifted up by 2 under the top dock
    CRect last;
    bar2.GetItemRect(3, &last);
    EXPECT_GE(last.bottom, 3 * button.cy);
    EXPECT_EQ(CRect(0, button.cy - 4, button.cx, button.cy - 4 + last.bottom), InFrame(bar2));
    EXPECT_EQ(CRect(button.cx, button.cy - 2, client.right, client.bottom - hs), InFrame(view));
    EXPECT_TRUE(bar2.GetButtonStyle(0) & (TBSTATE_WRAP << 16));
    EXPECT_TRUE(bar2.GetButtonStyle(2) & (TBSTATE_WRAP << 16));
    EXPECT_FALSE(bar2.GetButtonStyle(1) & (TBSTATE_WRAP << 16));
}

TEST_F(BarFrame, ABarDockedAtAPointJoinsTheRowThere)
{
    CRect r;
    bar1.GetWindowRect(&r);
    r.OffsetRect(r.Width() + 1, 0);
    frame->DockControlBar(&bar2, AFX_IDW_DOCKBAR_TOP, &r);
    // the top row starts 2 pixels left of and above the frame's client area
    EXPECT_EQ(CRect(BarLength() - 4, -2, 2 * BarLength() - 4, button.cy - 2), InFrame(bar2));
    EXPECT_EQ(button.cy - 2, InFrame(view).top);
}

TEST_F(BarFrame, FloatingPutsTheBarInItsOwnFrameAndDockingBackRemovesThatFrame)
{
    frame->FloatControlBar(&bar2, CPoint(200, 150));
    ASSERT_TRUE(bar2.IsFloating());
    HWND hMini = ::GetParent(::GetParent(bar2.m_hWnd));
    CWnd* pMini = CWnd::FromHandlePermanent(hMini);
    ASSERT_TRUE(pMini && pMini->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    EXPECT_TRUE(::IsWindowVisible(hMini));
    CRect miniClient, miniWindow;
    ::GetClientRect(hMini, &miniClient);
    ::GetWindowRect(hMini, &miniWindow);
    EXPECT_EQ(CSize(BarLength(), button.cy), miniClient.Size());
    EXPECT_EQ(CPoint(200, 150), miniWindow.TopLeft());
    EXPECT_EQ(button.cy - 2, InFrame(view).top) << "the top dock keeps only the first bar";

    // a command from the floating bar still reaches the frame
    CRect item;
    bar2.GetItemRect(0, &item);
    bar2.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.left + 3, item.top + 3));
    bar2.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(item.left + 3, item.top + 3));
    EXPECT_EQ(1, frame->m_nCommands);

    frame->DockControlBar(&bar2, AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_FALSE(bar2.IsFloating());
    EXPECT_FALSE(::IsWindow(hMini));
    EXPECT_EQ(Client().bottom - StatusHeight() - button.cy, InFrame(view).bottom);
}

TEST_F(BarFrame, ShowingAndHidingBarsNowOrAtTheNextLayout)
{
    int top = InFrame(view).top;
    frame->ShowControlBar(&bar1, FALSE, FALSE);
    EXPECT_FALSE(bar1.IsWindowVisible());
    EXPECT_EQ(button.cy - 2, InFrame(view).top);

    frame->ShowControlBar(&bar1, TRUE, TRUE);
    EXPECT_TRUE(bar1.IsVisible()) << "a delayed show counts at once";
    EXPECT_FALSE(bar1.IsWindowVisible()) << "and happens at the next layout";
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(bar1.IsWindowVisible());
    EXPECT_EQ(top, InFrame(view).top);

    // a bar's own id toggles it through the frame
    frame->SendMessage(WM_COMMAND, ID_TEST_PANE_WIDE, 0);  // no bar has this id: nothing happens
    EXPECT_TRUE(bar1.IsVisible());
    EXPECT_TRUE(frame->OnBarCheck(501));
    EXPECT_FALSE(bar1.IsVisible());
    EXPECT_FALSE(frame->OnBarCheck(9999));
}

TEST_F(BarFrame, BarStateRestoresDockSideRowPlaceFloatingAndVisibility)
{
    CRect r;
    bar1.GetWindowRect(&r);
    r.OffsetRect(r.Width() + 1, 0);
    frame->DockControlBar(&bar2, AFX_IDW_DOCKBAR_TOP, &r);  // bar1, bar2 on one row
    frame->DockControlBar(&bar1, AFX_IDW_DOCKBAR_LEFT);
    frame->FloatControlBar(&bar2, CPoint(300, 200));
    frame->ShowControlBar(&status, FALSE, FALSE);
    frame->SaveBarState("TestBars");
    EXPECT_EQ(3u, app.GetProfileInt("TestBars-Summary", "Bars", 0));

    frame->DockControlBar(&bar1, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(&bar2, AFX_IDW_DOCKBAR_BOTTOM);
    frame->ShowControlBar(&status, TRUE, FALSE);
    frame->LoadBarState("TestBars");

    EXPECT_EQ(AFX_IDW_DOCKBAR_LEFT, (UINT)bar1.m_pDockBar->GetDlgCtrlID());
    ASSERT_TRUE(bar2.IsFloating());
    CRect mini;
    ::GetWindowRect(::GetParent(bar2.m_pDockBar->m_hWnd), &mini);
    EXPECT_EQ(CPoint(300, 200), mini.TopLeft());
    EXPECT_FALSE(status.IsWindowVisible());
    EXPECT_EQ(CRect(button.cx, 0, Client().right, Client().bottom), InFrame(view));
}

TEST_F(BarFrame, BarStateKeepsTheOrderWithinARowAndIgnoresUnknownDockBars)
{
    CRect r;
    bar1.GetWindowRect(&r);
    r.OffsetRect(r.Width() + 1, 0);
    frame->DockControlBar(&bar2, AFX_IDW_DOCKBAR_TOP, &r);
    frame->SaveBarState("TestRow");

    frame->DockControlBar(&bar1, AFX_IDW_DOCKBAR_BOTTOM);
    frame->DockControlBar(&bar2, AFX_IDW_DOCKBAR_RIGHT);
    frame->LoadBarState("TestRow");
    int row = -1, pos = -1;
    ASSERT_EQ(AFX_IDW_DOCKBAR_TOP, (UINT)bar2.m_pDockBar->GetDlgCtrlID());
    EXPECT_TRUE(bar2.m_pDockBar->FindBar(&bar2, row, pos));
    EXPECT_EQ(0, row);
    EXPECT_EQ(1, pos);
    // the top row starts 2 pixels left of and above the frame's client area
    EXPECT_EQ(CRect(BarLength() - 4, -2, 2 * BarLength() - 4, button.cy - 2), InFrame(bar2));

    // the records run status bar, bar1, bar2: bar1's names a dock bar the frame does not have
    app.WriteProfileInt("TestRow-Bar1", "DockBarID", 12345);
    frame->DockControlBar(&bar1, AFX_IDW_DOCKBAR_RIGHT);
    frame->LoadBarState("TestRow");
    EXPECT_EQ(AFX_IDW_DOCKBAR_RIGHT, (UINT)bar1.m_pDockBar->GetDlgCtrlID()) << "left where it was";
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, (UINT)bar2.m_pDockBar->GetDlgCtrlID());
}

TEST_F(BarFrame, IdleUpdateDisablesButtonsWithoutHandlersAndChecksHandledOnes)
{
    bar1.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(bar1.SendMessage(TB_ISBUTTONENABLED, ID_TEST_ONE));
    EXPECT_TRUE(bar1.SendMessage(TB_ISBUTTONCHECKED, ID_TEST_ONE));
    EXPECT_FALSE(bar1.SendMessage(TB_ISBUTTONENABLED, ID_TEST_TWO));
    EXPECT_FALSE(bar1.SendMessage(TB_ISBUTTONENABLED, ID_TEST_THREE));
}

TEST_F(BarFrame, StatusPanesTakeTheWidthOfTheirSizingTexts)
{
    ASSERT_EQ(3, status.GetCount());
    UINT nID, nStyle;
    int cxWide, cxNarrow;
    status.GetPaneInfo(1, nID, nStyle, cxWide);
    EXPECT_EQ((UINT)ID_TEST_PANE_WIDE, nID);
    status.GetPaneInfo(2, nID, nStyle, cxNarrow);
    EXPECT_GT(cxWide, 3 * cxNarrow);
    status.GetPaneInfo(0, nID, nStyle, cxWide);
    EXPECT_TRUE(nStyle & SBPS_STRETCH);

    CRect last, first, client;
    status.GetItemRect(2, &last);
    status.GetItemRect(0, &first);
    status.GetClientRect(&client);
    EXPECT_EQ(client.right, last.right);
    EXPECT_GT(first.Width(), client.Width() / 2) << "the stretching pane takes what is left";

    EXPECT_EQ(1, status.CommandToIndex(ID_TEST_PANE_WIDE));
    EXPECT_EQ(-1, status.CommandToIndex(4242));
    EXPECT_TRUE(status.SetPaneText(1, "Ln 1/2"));
    EXPECT_EQ(CString("Ln 1/2"), status.GetPaneText(1));
    EXPECT_EQ(CString("Ln 1/2"), status.GetStatusBarCtrl().GetText(1));
    EXPECT_FALSE(status.SetPaneText(7, "x"));
    frame->SetMessageText("Ready");
    EXPECT_EQ(CString("Ready"), status.GetPaneText(0));

    static const UINT missing[] = { ID_SEPARATOR, ID_TEST_PANE_MISSING };
    EXPECT_FALSE(status.SetIndicators(missing, 2)) << "a pane without its sizing text";
    EXPECT_EQ(2, status.GetCount());
}

TEST(ToolBarResource, AMissingOrTruncatedLayoutIsRefused)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&parent));
    EXPECT_FALSE(bar.LoadToolBar(4711));
    EXPECT_FALSE(bar.LoadToolBar(IDT_TEST_TRUNCATED));
    EXPECT_EQ(0, bar.GetCount());
    EXPECT_TRUE(bar.LoadToolBar(IDT_TEST_TOOLBAR));
    EXPECT_EQ(4, bar.GetCount());
    EXPECT_EQ((UINT)ID_TEST_THREE, bar.GetItemID(3));
    EXPECT_EQ(3, bar.CommandToIndex(ID_TEST_THREE));
    UINT nID, nStyle;
    int iImage;
    bar.GetButtonInfo(2, nID, nStyle, iImage);
    EXPECT_EQ(0u, nID);
    EXPECT_TRUE(LOWORD(nStyle) & TBSTYLE_SEP);
    bar.GetButtonInfo(3, nID, nStyle, iImage);
    EXPECT_EQ(2, iImage) << "images count only the buttons";
    parent.DestroyWindow();
}

// The mouse on a bar's gripper carries it to the side it is dropped on, or out into a small frame;
// that frame's caption carries it back; a button under the mouse is pressed, not dragged.
TEST_F(BarFrame, DraggingByTheGripperDocksOnTheSideDroppedOnFloatsElsewhereAndTheCaptionDocksBack)
{
    WithGripper();
    CRect client = Client();
    Drag(GripperOf(bar1), OnScreen(CPoint(4, client.Height() / 2)));
    ASSERT_EQ(AFX_IDW_DOCKBAR_LEFT, DockOf(bar1));
    EXPECT_FALSE(bar1.IsHorz());
    EXPECT_EQ(0, InFrame(bar1).left);

    CPoint middle = OnScreen(CPoint(client.Width() / 2, client.Height() / 2));
    Drag(GripperOf(bar1), middle);
    ASSERT_TRUE(bar1.IsFloating());
    HWND hMini = ::GetParent(::GetParent(bar1.m_hWnd));
    CRect mini;
    ::GetWindowRect(hMini, &mini);
    EXPECT_TRUE(mini.PtInRect(middle)) << "the small frame stands where the bar was dropped";
    EXPECT_TRUE(::IsWindowVisible(hMini));

    CPoint caption(mini.CenterPoint().x, mini.top + ::GetSystemMetrics(SM_CYFIXEDFRAME) + 3);
    Drag(caption, OnScreen(CPoint(client.Width() / 2, client.bottom - StatusHeight() - 2)));
    EXPECT_EQ(AFX_IDW_DOCKBAR_BOTTOM, DockOf(bar1));
    EXPECT_FALSE(::IsWindow(hMini));
    EXPECT_EQ(client.bottom - StatusHeight() - button.cy, InFrame(view).bottom);

    // a press on a button is the button's: the bar stays where it is
    CRect item;
    bar2.GetItemRect(0, &item);
    bar2.ClientToScreen(&item);
    Drag(item.CenterPoint(), item.CenterPoint() + CSize(0, 100));
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, DockOf(bar2));
}

// A bar dropped above the first row takes a new first row; one dropped on a row joins it.
TEST_F(BarFrame, ADraggedBarTakesTheRowItIsDroppedOnOrANewFirstRow)
{
    WithGripper();
    CRect r2 = InFrame(bar2);
    // bar1 onto bar2's row, right of it
    Drag(GripperOf(bar1), OnScreen(CPoint(r2.right + 10, r2.CenterPoint().y)));
    int row = -1, pos = -1;
    ASSERT_TRUE(bar1.m_pDockBar->FindBar(&bar1, row, pos));
    EXPECT_EQ(0, row) << "bar2's row, the first once bar1's own is empty";
    EXPECT_EQ(1, pos);
    EXPECT_EQ(button.cy - 2, InFrame(view).top);

    // above the only row: a new first row
    CRect top;
    bar1.m_pDockBar->GetWindowRect(&top);
    Drag(GripperOf(bar2), CPoint(GripperOf(bar2).x, top.top - 6));
    ASSERT_TRUE(bar2.m_pDockBar->FindBar(&bar2, row, pos));
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, DockOf(bar2));
    EXPECT_EQ(0, row);
    EXPECT_EQ(0, pos);
    ASSERT_TRUE(bar1.m_pDockBar->FindBar(&bar1, row, pos));
    EXPECT_EQ(1, row);
}

// Ctrl held through the drag keeps the bar from docking; Esc ends the drag with the bar in place.
TEST_F(BarFrame, CtrlFloatsTheBarWhereItWouldDockAndEscCancelsTheDrag)
{
    WithGripper();
    CRect client = Client();
    CPoint left = OnScreen(CPoint(4, client.Height() / 2));
    Drag(GripperOf(bar1), left, { VK_CONTROL });
    ASSERT_TRUE(bar1.IsFloating());
    CRect mini;
    ::GetWindowRect(::GetParent(bar1.m_pDockBar->m_hWnd), &mini);
    EXPECT_TRUE(mini.PtInRect(left));

    CRect before = InFrame(bar2);
    INPUT down = {};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    INPUT up = down;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    INPUT in[] = { MouseMoveEvent(GripperOf(bar2)), down, MouseMoveEvent(left), KeyEvent(VK_ESCAPE, false),
                   KeyEvent(VK_ESCAPE, true), up };
    ::SendInput(6, in, sizeof(INPUT));
    PumpFor(100);
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, DockOf(bar2));
    EXPECT_EQ(before, InFrame(bar2));
}
