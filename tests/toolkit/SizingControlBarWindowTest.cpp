/*
 * Tests resizable docking bars in a real frame window: their size on each side, dragging, sharing
 * a row, floating, saving, and panes that host a dialog. The fixture supplies a frame with docking
 * enabled and a view that takes whatever area the bars leave, so the view's rectangle also shows
 * the layout. Mouse actions are sent as messages straight to the bar, without moving the real
 * pointer. A docked bar takes one dimension from its own stored size and the other from its row.
 * Sizes therefore settle when the frame recalculates its layout, and the tests do that after
 * docking or dragging before they measure.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include "app/BasedApp.h"
#include "framework/DockBar.h"
#include "framework/FrameWnd.h"
#include "support/ToolkitFixture.h"
#include "toolkit/SizingControlBar.h"
#include "toolkit/ToolkitWindowTestIds.h"
#include "toolkit/cdxCDynamicBarT.h"

namespace {

const DWORD kPaneStyle = 0x50002800;  // child, visible, top, bottom border

// Counts the button's commands, as the frame class does below, so a test can tell which of the two
// received one. The dynamic map lets the edit control grow with the dialog while the button keeps
// its size and moves.
class BarDlg : public cdxCDynamicBarDlg
{
public:
    explicit BarDlg(CWnd* pParent = nullptr, UINT nID = IDD_BAR_TEST) : cdxCDynamicBarDlg(nID, pParent) {}
    int m_nActs = 0;
    void OnAct() { ++m_nActs; }
    DECLARE_DYNAMIC_MAP()
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarDlg, cdxCDynamicBarDlg)
    ON_COMMAND(IDC_BAR_BUTTON, OnAct)
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(BarDlg)
    DYNAMIC_MAP_XY_ENTRY(IDC_BAR_EDIT, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_BAR_BUTTON, mdRepos, mdRepos)
END_DYNAMIC_MAP()

// A dialog whose template does not exist.
class MissingDlg : public cdxCDynamicBarDlg
{
public:
    MissingDlg() : cdxCDynamicBarDlg(4242) {}
};

// The frame counts the commands that reach it.
class PaneFrame : public CFrameWnd
{
public:
    int m_nActs = 0;
    void OnAct() { ++m_nActs; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaneFrame, CFrameWnd)
    ON_COMMAND(IDC_BAR_BUTTON, OnAct)
END_MESSAGE_MAP()

// A 600 x 400 frame with a view and docking on every side.
class SizingBar : public ToolkitFixture
{
protected:
    PaneFrame* frame = nullptr;
    CWnd view;

    void SetUp() override
    {
        ToolkitFixture::SetUp();
        frame = new PaneFrame;
        ASSERT_TRUE(frame->Create(nullptr, "panes", WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410)));
        // This id marks the window as the frame's main pane, which the layout stretches over the
        // area left by the bars.
        ASSERT_TRUE(view.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        frame->ShowWindow(SW_SHOWNORMAL);
    }
    void TearDown() override
    {
        // SetUp may have stopped before the window existed, so both the pointer and the window are
        // checked. The frame goes before the base fixture is torn down.
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        CWnd::DeleteTempMap();
        ToolkitFixture::TearDown();
    }

    // The bar must be a window and accept docking before the frame can dock it. The layout at the
    // end gives it its real rectangle; the size passed in only seeds the stored sizes.
    void Dock(CSizingControlBar& bar, UINT nID, CSize size, BOOL bGripper, UINT nSide)
    {
        ASSERT_TRUE(bar.Create("bar", frame, size, bGripper, nID, kPaneStyle | CBRS_SIZE_DYNAMIC));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar, nSide);
        frame->RecalcLayout();
    }
    // The cast relies on nSide being the id of a dock bar, which the frame keeps among its control
    // bars.
    CDockBar* DockBar(UINT nSide) { return static_cast<CDockBar*>(frame->GetControlBar(nSide)); }
    CRect Client() const
    {
        CRect r;
        frame->GetClientRect(&r);
        return r;
    }
    CRect InFrame(const CWnd& wnd) const
    {
        CRect r;
        wnd.GetWindowRect(&r);
        frame->ScreenToClient(&r);
        return r;
    }
    // Gives a screen point two pixels in from the outermost pixel of the edge. Right and bottom
    // are exclusive: in a bar 10 wide the last pixel is 9, so right - 3 is 7, as deep as left + 2.
    // An edge not named falls to the bottom case.
    static CPoint EdgeCentre(CWnd& bar, UINT nHit)
    {
        CRect r;
        bar.GetWindowRect(&r);
        switch (nHit) {
        case HTLEFT: return CPoint(r.left + 2, (r.top + r.bottom) / 2);
        case HTRIGHT: return CPoint(r.right - 3, (r.top + r.bottom) / 2);
        case HTTOP: return CPoint((r.left + r.right) / 2, r.top + 2);
        default: return CPoint((r.left + r.right) / 2, r.bottom - 3);
        }
    }
    static UINT HitTest(CWnd& bar, CPoint screen)
    {
        return (UINT)bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    }
    // Presses on the edge, moves the mouse by (dx, dy) and releases it; the frame then lays out.
    void Drag(CWnd& bar, UINT nHit, int dx, int dy)
    {
        // The press is a non-client message with screen coordinates, while the move and release
        // are client messages, so the point is converted in between. Checking the hit code first
        // stops the drag if the edge cannot be grabbed.
        CPoint pt = EdgeCentre(bar, nHit);
        ASSERT_EQ(nHit, HitTest(bar, pt));
        bar.SendMessage(WM_NCLBUTTONDOWN, nHit, MAKELPARAM(pt.x, pt.y));
        pt.Offset(dx, dy);
        bar.ScreenToClient(&pt);
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        frame->RecalcLayout();
    }
};

}  // namespace

TEST_F(SizingBar, DockedBarsTakeTheSizeOfTheirSideAndFillTheRow)
{
    CSizingControlBar bottom, left;
    // Of 240 x 60 only the height counts at the bottom, and of 240 x 500 only the width at the
    // left; the row decides the other dimension.
    Dock(bottom, 59424, CSize(240, 60), TRUE, AFX_IDW_DOCKBAR_BOTTOM);
    Dock(left, 59426, CSize(240, 500), FALSE, AFX_IDW_DOCKBAR_LEFT);
    CRect client = Client();
    EXPECT_TRUE(bottom.IsHorzDocked());
    EXPECT_TRUE(left.IsVertDocked());
    // a lone bar's row is the dock bar's length and 2 pixels beyond it on each side
    EXPECT_EQ(CSize(client.Width() + 4, 60), bottom.GetHorzSize());
    EXPECT_EQ(CRect(-2, client.bottom - 60, client.right + 2, client.bottom), InFrame(bottom));
    // a vertical row is 2 pixels shorter than its dock bar and shifted up by 2
    EXPECT_EQ(CRect(0, -2, 240, client.bottom - 62), InFrame(left));
    // The view gets the rest: it starts right of the 240 pixels of the left bar and ends above the
    // 60 of the bottom one.
    EXPECT_EQ(CRect(240, 0, client.right, client.bottom - 60), InFrame(view));
}

TEST_F(SizingBar, EachSideKeepsItsOwnSize)
{
    CSizingControlBar bar;
    Dock(bar, 59424, CSize(240, 60), TRUE, AFX_IDW_DOCKBAR_BOTTOM);
    // Dragging the top edge up by 30 makes 60 into 90. At the left side the bar still has its
    // initial width of 240, which the next drag turns into 265. Returning to the bottom must find
    // 90 again and leave 265 alone.
    Drag(bar, HTTOP, 0, -30);
    EXPECT_EQ(90, bar.GetHorzSize().cy);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    EXPECT_EQ(240, InFrame(bar).Width());
    Drag(bar, HTRIGHT, 25, 0);
    EXPECT_EQ(265, bar.GetVertSize().cx);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
    frame->RecalcLayout();
    EXPECT_EQ(90, InFrame(bar).Height());
    EXPECT_EQ(265, bar.GetVertSize().cx);
}

TEST_F(SizingBar, DragsStopAtTheMinimumAndAtTheFreeArea)
{
    CSizingControlBar bar;
    Dock(bar, 59424, CSize(240, 60), TRUE, AFX_IDW_DOCKBAR_BOTTOM);
    // Moving down by 100 would give 60 - 100 = -40, so the height stops at the minimum of 32.
    Drag(bar, HTTOP, 0, 100);
    EXPECT_EQ(32, bar.GetHorzSize().cy);
    int nFree = InFrame(view).Height();
    // Upwards the limit is the space the view still has. The bar can take all of it except 4
    // pixels, on top of its present 32.
    Drag(bar, HTTOP, 0, -1000);
    EXPECT_EQ(nFree + 32 - 4, bar.GetHorzSize().cy);
    EXPECT_FALSE(bar.IsTracking());
}

TEST_F(SizingBar, BarsInOneRowShareItsLength)
{
    CSizingControlBar one, two;
    Dock(one, 501, CSize(200, 60), TRUE, AFX_IDW_DOCKBAR_BOTTOM);
    ASSERT_TRUE(two.Create("two", frame, CSize(200, 80), TRUE, 502, kPaneStyle | CBRS_SIZE_DYNAMIC));
    two.EnableDocking(CBRS_ALIGN_ANY);
    // Row 0, position 1 places the second bar beside the first. The Dock helper is not used for
    // it, because it leaves the choice of row to the frame.
    DockBar(AFX_IDW_DOCKBAR_BOTTOM)->DockControlBarAt(&two, 0, 1);
    frame->RecalcLayout();
    int nRow = Client().Width() + 2;
    // the largest height for both, the row's length split between them
    EXPECT_EQ(80, one.GetHorzSize().cy);
    EXPECT_EQ(80, two.GetHorzSize().cy);
    // Each stored width is 2 pixels more than the bar's share of the row, so 2 is taken off per
    // bar before the sum is compared.
    EXPECT_EQ(nRow, one.GetHorzSize().cx - 2 + two.GetHorzSize().cx - 2);
    // the facing edges can be dragged, the outer ones cannot
    EXPECT_EQ((DWORD)(CSizingControlBar::edgeTop | CSizingControlBar::edgeRight), one.GetSizingEdges());
    EXPECT_EQ((DWORD)(CSizingControlBar::edgeTop | CSizingControlBar::edgeLeft), two.GetSizingEdges());

    int nOne = one.GetHorzSize().cx, nTwo = two.GetHorzSize().cx;
    // What one bar gains its neighbour loses: 10 pixels move across the shared edge and the sum
    // stays the same.
    Drag(one, HTRIGHT, 10, 0);
    EXPECT_EQ(nOne + 10, one.GetHorzSize().cx);
    EXPECT_EQ(nTwo - 10, two.GetHorzSize().cx);
    // The move asks for far more than there is. The second bar stops at its minimum width of 33,
    // and the first receives the remainder of the old total.
    Drag(two, HTLEFT, 2000, 0);
    EXPECT_EQ(33, two.GetHorzSize().cx);
    EXPECT_EQ(nOne + nTwo - 33, one.GetHorzSize().cx);
    // a new height goes to the whole row
    Drag(two, HTTOP, 0, -20);
    EXPECT_EQ(100, one.GetHorzSize().cy);
    EXPECT_EQ(100, two.GetHorzSize().cy);
}

TEST_F(SizingBar, ARowTooShortForItsMinimumsWrapsTheFirstBar)
{
    CSizingControlBar one, two;
    Dock(one, 501, CSize(200, 60), FALSE, AFX_IDW_DOCKBAR_BOTTOM);
    ASSERT_TRUE(two.Create("two", frame, CSize(200, 60), FALSE, 502, kPaneStyle | CBRS_SIZE_DYNAMIC));
    DockBar(AFX_IDW_DOCKBAR_BOTTOM)->DockControlBarAt(&two, 0, 1);
    // Two minimums of 400 need 800 pixels in a frame 600 wide. The layout moves the first bar to a
    // row of its own, row 1, and the second stays in row 0.
    one.m_szMin.cx = two.m_szMin.cx = 400;
    frame->RecalcLayout();
    int nRow = -1, nPos = -1;
    ASSERT_TRUE(DockBar(AFX_IDW_DOCKBAR_BOTTOM)->FindBar(&one, nRow, nPos));
    EXPECT_EQ(1, nRow);
    ASSERT_TRUE(DockBar(AFX_IDW_DOCKBAR_BOTTOM)->FindBar(&two, nRow, nPos));
    EXPECT_EQ(0, nRow);
}

TEST_F(SizingBar, HitTestingFindsEdgesAndTheCloseButton)
{
    CSizingControlBar bar, plain;
    Dock(bar, 501, CSize(240, 60), TRUE, AFX_IDW_DOCKBAR_BOTTOM);
    Dock(plain, 502, CSize(200, 300), FALSE, AFX_IDW_DOCKBAR_LEFT);
    CRect w;
    bar.GetWindowRect(&w);
    CRect close = bar.GetCloseButtonRect();
    // The rectangle is relative to the window's corner, so the window's left and top are added
    // before hit testing, which takes screen points.
    EXPECT_EQ(CRect(4, 4, 15, 15), close);
    struct Case { CPoint pt; UINT nHit; } cases[] = {
        { CPoint(w.left + 100, w.top + 1), HTTOP },
        { CPoint(w.left + 100, w.bottom - 1), HTCLIENT },  // no edge faces the frame's border
        { CPoint(w.left + 1, w.top + 30), HTCLIENT },
        { CPoint(w.left + close.left + 5, w.top + close.top + 5), HTCLOSE },
        { CPoint(w.left + 100, w.top + 30), HTCLIENT },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nHit, HitTest(bar, c.pt)) << c.pt.x - w.left << ", " << c.pt.y - w.top;
    // without a gripper no close button is drawn, and none answers
    CRect p;
    plain.GetWindowRect(&p);
    EXPECT_EQ((UINT)HTRIGHT, HitTest(plain, CPoint(p.right - 2, p.top + 100)));
    // The rectangle is still computed for a bar without a gripper; it is the hit test that must
    // not answer there.
    CRect pc = plain.GetCloseButtonRect();
    EXPECT_EQ((UINT)HTCLIENT, HitTest(plain, CPoint(p.left + pc.left + 5, p.top + pc.top + 5)));
}

TEST_F(SizingBar, TheCloseButtonHidesTheBarOnlyWhenReleasedOverIt)
{
    CSizingControlBar bar;
    Dock(bar, 501, CSize(240, 60), TRUE, AFX_IDW_DOCKBAR_BOTTOM);
    CRect w;
    bar.GetWindowRect(&w);
    CPoint over(w.left + 8, w.top + 8), away(w.left + 100, w.top + 30);
    // The point 8, 8 lies inside the button's 4 to 15. Releasing elsewhere leaves the bar visible.
    bar.SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(over.x, over.y));
    bar.SendMessage(WM_NCLBUTTONUP, HTCLIENT, MAKELPARAM(away.x, away.y));
    EXPECT_TRUE(bar.IsWindowVisible());
    // No new press precedes this release, and it still hides the bar, so a release over the button
    // is what counts. The view then grows down to the frame's lower edge.
    bar.SendMessage(WM_NCLBUTTONUP, HTCLOSE, MAKELPARAM(over.x, over.y));
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_EQ(Client().bottom, InFrame(view).bottom);
}

TEST_F(SizingBar, DoubleClickFloatsAndDocksBackWithTheFloatingSize)
{
    CSizingControlBar bar;
    Dock(bar, 501, CSize(240, 60), TRUE, AFX_IDW_DOCKBAR_BOTTOM);
    // The point is in client coordinates and lies inside the bar's client area, where a double
    // click switches between docked and floating.
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(50, 20));
    ASSERT_TRUE(bar.IsFloating());
    EXPECT_FALSE(bar.IsDocked());
    CRect r;
    bar.GetWindowRect(&r);
    EXPECT_EQ(CSize(240, 60), r.Size());
    // a floating bar takes the platform's hit-testing
    EXPECT_NE((UINT)HTTOP, HitTest(bar, CPoint(r.left + 100, r.top + 1)));
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(50, 20));
    EXPECT_TRUE(bar.IsDocked());
}

TEST_F(SizingBar, AFloatingBarTakesTheRequestedLengthsAndKeepsThemApartFromTheDockedSizes)
{
    CSizingControlBar bar;
    Dock(bar, 502, CSize(240, 60), TRUE, AFX_IDW_DOCKBAR_BOTTOM);
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(50, 20));
    ASSERT_TRUE(bar.IsFloating());
    // the floating frame's requests while it is resized
    const struct { int nLength; DWORD dwMode; CSize size; } cases[] = {
        { 320, LM_HORZ, CSize(320, 60) },
        { 150, LM_HORZ | LM_LENGTHY, CSize(320, 150) },
        { 500, LM_HORZ | LM_MRUWIDTH, CSize(320, 150) },          // asks for the last size
        { 500, LM_HORZ | LM_COMMIT, CSize(320, 150) },
        { 5, LM_HORZ, CSize(33, 150) },                           // not below the minimum
        { 310, LM_HORZ, CSize(310, 150) },
    };
    // The rows build on each other. A horizontal request sets the width to 320, a lengthy one sets
    // the height to 150, and the requests for the last size and for committing ignore their length
    // of 500. A width of 5 is raised to 33, then 310 replaces it while the height stays 150.
    for (const auto& c : cases) {
        EXPECT_EQ(c.size, bar.CalcDynamicLayout(c.nLength, c.dwMode)) << c.nLength << " " << c.dwMode;
        EXPECT_EQ(c.size, bar.GetFloatSize());
    }
    // docked again: the height of its side is as before (the width fills the row); floated
    // again: the floating size comes back
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 20));
    ASSERT_TRUE(bar.IsDocked());
    frame->RecalcLayout();
    EXPECT_EQ(60, InFrame(bar).Height());
    EXPECT_EQ(60, bar.GetHorzSize().cy);
    // The last request was 310 x 150, and this size must return although the bar was docked in
    // between.
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(50, 20));
    ASSERT_TRUE(bar.IsFloating());
    CRect r;
    bar.GetWindowRect(&r);
    EXPECT_EQ(CSize(310, 150), r.Size());
}

TEST_F(SizingBar, BarsJoinTheListWhenCreatedAndLeaveItWhenDestroyed)
{
    // Compared as a difference, so bars that already exist do not matter.
    INT_PTR nBefore = CSizingControlBar::AllBars().GetSize();
    {
        CSizingControlBar bar;
        Dock(bar, 501, CSize(240, 60), TRUE, AFX_IDW_DOCKBAR_BOTTOM);
        EXPECT_EQ(nBefore + 1, CSizingControlBar::AllBars().GetSize());
        // Destroying the window takes the bar off the list while its object still lives; in the
        // second block deleting the object must do the same.
        bar.DestroyWindow();
        EXPECT_EQ(nBefore, CSizingControlBar::AllBars().GetSize());
    }
    {
        auto* pBar = new CSizingControlBar;
        Dock(*pBar, 502, CSize(240, 60), TRUE, AFX_IDW_DOCKBAR_BOTTOM);
        delete pBar;  // the window goes with the object
        EXPECT_EQ(nBefore, CSizingControlBar::AllBars().GetSize());
    }
}

TEST_F(SizingBar, SavedSizesComeBackNoSmallerThanTheMinimum)
{
    CSizingControlBar bar;
    Dock(bar, 501, CSize(240, 60), TRUE, AFX_IDW_DOCKBAR_BOTTOM);
    bar.m_szVert = CSize(150, 400);
    bar.SaveState("Panes");
    // The section name joins the profile name, a fixed middle part and the bar's id 501, so bars
    // with different ids keep separate entries.
    EXPECT_EQ(150, Setting("Panes-SCBar-501", "sizeVertCX"));
    EXPECT_EQ(400, Setting("Panes-SCBar-501", "sizeVertCY"));
    // A stored width of 5 is below the minimum, and loading must raise it to 33. The size in
    // memory is spoiled next, so the 150 x 400 checked afterwards can only come from the settings.
    WriteSetting("Panes-SCBar-501", "sizeFloatCX", 5);
    bar.m_szVert = CSize(1, 1);
    bar.LoadState("Panes");
    EXPECT_EQ(CSize(150, 400), bar.GetVertSize());
    EXPECT_EQ(33, bar.GetFloatSize().cx);
}

// ---- the docking panes ----

TEST_F(SizingBar, DynamicBarsLayOutTheirDialogAndHandItTheirCommands)
{
    cdxCDynamicBarT<BarDlg> pane;
    ASSERT_TRUE(pane.Create("Bottom dialog", frame, CSize(240, 150), TRUE, 59424,
                            kPaneStyle | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC));
    pane.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_BOTTOM);
    frame->RecalcLayout();
    ASSERT_TRUE(::IsWindow(pane.m_dialog.m_hWnd));
    EXPECT_EQ(pane.m_hWnd, ::GetParent(pane.m_dialog.m_hWnd));

    // the minimum is the dialog's plus the non-client borders
    CSize dlgMin = pane.m_dialog.m_szMin;
    // With 17 on the left and 5 on the other sides, the borders add 22 to the dialog's minimum
    // width and 10 to its minimum height.
    CRect b = pane.m_rectNcBorder;
    EXPECT_EQ(CRect(5 + 12, 5, 5, 5), b);
    EXPECT_EQ(CSize(dlgMin.cx + b.left + b.right, dlgMin.cy + b.top + b.bottom), pane.m_szMin);
    // If the minimum exceeded 150, the bar would be forced higher and the next check would not
    // show the requested height.
    EXPECT_LT(pane.m_szMin.cy, 150);
    EXPECT_EQ(150, InFrame(pane).Height());

    // the dialog fills the client area and lays out its children
    CRect client, dlg;
    // The client size is taken before the drag and serves as the reference after it. The 40 pixels
    // must reach the bar, its dialog and the button, whose top moves down by as much because it is
    // repositioned.
    pane.GetClientRect(&client);
    ::GetClientRect(pane.m_dialog.m_hWnd, &dlg);
    EXPECT_EQ(client.Size(), dlg.Size());
    CRect button = ChildRect(::GetDlgItem(pane.m_dialog.m_hWnd, IDC_BAR_BUTTON));
    int nHeight = InFrame(pane).Height();
    Drag(pane, HTTOP, 0, -40);
    EXPECT_EQ(nHeight + 40, InFrame(pane).Height());
    ::GetClientRect(pane.m_dialog.m_hWnd, &dlg);
    EXPECT_EQ(client.Height() + 40, dlg.Height());
    EXPECT_EQ(button.top + 40, ChildRect(::GetDlgItem(pane.m_dialog.m_hWnd, IDC_BAR_BUTTON)).top);

    // a command sent to the bar reaches the dialog, not the frame
    pane.SendMessage(WM_COMMAND, IDC_BAR_BUTTON, 0);
    // One command counted by the dialog and none by the frame shows that the bar hands it on once
    // and does not let it travel further.
    EXPECT_EQ(1, pane.m_dialog.m_nActs);
    EXPECT_EQ(0, frame->m_nActs);
    // Escape and Close leave the docked dialog open
    pane.m_dialog.SendMessage(WM_CLOSE);
    pane.m_dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindow(pane.m_dialog.m_hWnd));
}

TEST_F(SizingBar, ABarWhoseDialogCannotBeCreatedIsDestroyed)
{
    cdxCDynamicBarT<MissingDlg> pane;
    // A failed dialog makes Create return FALSE, and the bar's window, already made as the
    // dialog's parent, must not be left behind.
    EXPECT_FALSE(pane.Create("Left dialog", frame, CSize(240, 500), FALSE, 59426, kPaneStyle));
    EXPECT_EQ(nullptr, pane.m_hWnd);
}

TEST_F(SizingBar, TheOwningBarDestroysTheDialogBeforeItself)
{
    // The handles are copied out because the pane no longer exists when they are checked; IsWindow
    // then tells whether both windows went with it.
    HWND hDialog = nullptr, hBar = nullptr;
    {
        cdxCDynamicBarT<BarDlg> pane;
        ASSERT_TRUE(pane.Create("Left dialog", frame, CSize(240, 500), FALSE, 59426, kPaneStyle | CBRS_SIZE_DYNAMIC));
        frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
        frame->RecalcLayout();
        hDialog = pane.m_dialog.m_hWnd;
        hBar = pane.m_hWnd;
        EXPECT_EQ(240, InFrame(pane).Width());
    }
    EXPECT_FALSE(::IsWindow(hDialog));
    EXPECT_FALSE(::IsWindow(hBar));
    // The frame has to lay out again without the destroyed bar, and the view moves back from 240
    // to the left edge.
    frame->RecalcLayout();
    EXPECT_EQ(0, InFrame(view).left);
}
