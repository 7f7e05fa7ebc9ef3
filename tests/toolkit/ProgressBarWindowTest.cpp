/*
 * Checks a progress bar that lives inside a status bar pane: where it is placed, what text the
 * pane shows meanwhile, and what the pane gets back afterwards. The fixture builds a real main
 * frame and fills its status bar with two panes; the bar finds that status bar through the frame
 * rather than through an argument. Expected rectangles are recomputed from the pane and the
 * label's measured width, in the status bar's client coordinates. The first test needs the
 * opposite state, with no main frame at all.
 */
#include <gtest/gtest.h>
#include <memory>
#include "framework/ClientDC.h"
#include "framework/StatusBar.h"
#include "mainwnd/MainFrame.h"
#include "resources/resource.h"
#include "toolkit/ProgressBar.h"

namespace {
// The main frame with a status bar of a stretching pane 0 and a fixed pane 1.
class ProgressBarTest : public ::testing::Test
{
protected:
    CMainFrame* frame = nullptr;
    CStatusBar* pStatus = nullptr;  // the frame's own status bar

    void SetUp() override
    {
        frame = new CMainFrame;
        ASSERT_TRUE(frame->Create(nullptr, "progress", WS_OVERLAPPEDWINDOW, CRect(10, 10, 510, 310)));
        pStatus = static_cast<CStatusBar*>(frame->GetMessageBar());
        ASSERT_NE(nullptr, pStatus);
        // The separator entry makes pane 0 the stretching one. Pane 1 gets a fixed width of 150
        // below, so the layout must be recalculated before panes are measured.
        static const UINT indicators[] = {ID_SEPARATOR, IDS_APP_TITLE};
        ASSERT_TRUE(pStatus->SetIndicators(indicators, 2));
        pStatus->SetPaneInfo(1, IDS_APP_TITLE, SBPS_NORMAL, 150);
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->RecalcLayout();
    }
    void TearDown() override
    {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        CWnd::DeleteTempMap();
    }
    CRect Pane(int nPane) const
    {
        CRect r;
        pStatus->GetItemRect(nPane, &r);
        return r;
    }
    // Measures in the status bar's own font, because label widths are compared with what the pane
    // shows. The old font goes back in before the DC is released.
    int TextWidth(const char* lpszText)
    {
        CClientDC dc(pStatus);
        HGDIOBJ hOld = dc.SelectObject(pStatus->GetFontHandle());
        int cx = dc.GetTextExtent(CString(lpszText)).cx;
        dc.SelectObject(hOld);
        return cx;
    }
    // Window rectangles are in screen coordinates; converting them to the status bar's client area
    // makes them comparable with Pane().
    CRect BarRect(CProgressBar& bar)
    {
        CRect r;
        bar.GetWindowRect(&r);
        pStatus->ScreenToClient(&r);
        return r;
    }
};
}

TEST(ProgressBarAlone, WithoutAMainFrameNothingIsCreatedAndEveryCallIsNeutral)
{
    // A frame left over from another test would let the bar be created, so the precondition is
    // asserted first.
    ASSERT_EQ(nullptr, g_pMainFrame);
    CProgressBar bar("Done", 100, 100, FALSE, 0);
    EXPECT_EQ(nullptr, bar.m_hWnd);
    EXPECT_FALSE(bar.SetRange(0, 10, 1));
    EXPECT_EQ(0, bar.SetPos(5));
    EXPECT_EQ(0, bar.StepIt());
    EXPECT_EQ(CLR_DEFAULT, bar.SetBarColour(RGB(1, 2, 3)));
    EXPECT_FALSE(bar.Resize());
}

TEST_F(ProgressBarTest, TheBarTakesTheMiddleOfThePaneRightOfItsLabel)
{
    const CString wide('W', 400);
    struct Case { const char* label; int size; int pane; };
    const Case cases[] = {{"", 100, 0}, {"Done", 100, 0}, {"Done", 50, 0}, {"Saving", 100, 1}, {wide, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.label).Left(10) + " in pane " + CString(char('0' + c.pane)));
        CProgressBar bar(c.label, c.size, 100, FALSE, c.pane);
        ASSERT_TRUE(bar.m_hWnd);
        CRect pane = Pane(c.pane), expected = pane;
        if (*c.label)
            expected.left += TextWidth(c.label) + 4 * TextWidth(" ");
        // Size is a percentage of what the label leaves over. With 240 pixels left and size 50,
        // 240 * 50 / 100 = 120 are cut from the right.
        expected.right -= expected.Width() * (100 - c.size) / 100;
        if (expected.right < expected.left)
            expected.right = expected.left;
        // A fifth of the height stays free above and below: a pane 20 high gives a bar 12 high, 4
        // pixels down.
        int h = pane.Height() / 5;
        expected.top += h;
        expected.bottom -= h;
        EXPECT_EQ(expected, BarRect(bar));
        EXPECT_EQ(expected, bar.GetPlacement());
        if (!*c.label)
            EXPECT_EQ(pane.left, BarRect(bar).left) << "no label: the whole pane";
        // This compares addresses, not text: the table holds the pointer taken from wide, which
        // must therefore stay unchanged while the cases run.
        if (c.label == (const char*)wide)
            EXPECT_EQ(0, BarRect(bar).Width()) << "a label wider than the pane leaves no bar";
    }
}

TEST_F(ProgressBarTest, ThePaneShowsTheLabelWhileTheBarIsVisible)
{
    pStatus->SetPaneText(1, "before");
    CProgressBar bar("Loading", 100, 100, FALSE, 1);
    EXPECT_EQ(CString("Loading"), pStatus->GetPaneText(1));
    bar.ShowWindow(SW_HIDE);
    CRect before = BarRect(bar);
    bar.SetText("Saving a much longer label");
    EXPECT_EQ(CString("Loading"), pStatus->GetPaneText(1)) << "hidden: the pane keeps its text";
    EXPECT_GT(BarRect(bar).left, before.left) << "but the layout follows the label";
    // The result is the position before the call, and setting a position makes the hidden bar
    // visible again.
    EXPECT_EQ(0, bar.SetPos(40));
    EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
    bar.SendMessage(WM_ERASEBKGND, (WPARAM)::GetDC(bar.m_hWnd));
    EXPECT_EQ(CString("Saving a much longer label"), pStatus->GetPaneText(1));
}

TEST_F(ProgressBarTest, ASizeAbove100StaysInsideThePane)
{
    CProgressBar bar("", 100, 100, FALSE, 0);
    CRect full = BarRect(bar);
    bar.SetSize(150);
    EXPECT_EQ(full, BarRect(bar));
    EXPECT_LE(BarRect(bar).right, Pane(0).right);
    bar.SetSize(-20);
    EXPECT_EQ(0, BarRect(bar).Width());
}

TEST_F(ProgressBarTest, PositionsGoToTheControlWhichClampsThem)
{
    CProgressBar bar("Done", 100, 100, FALSE, 0);
    // The third argument is the step, so StepIt() below returns the old 10 and leaves 15.
    EXPECT_TRUE(bar.SetRange(0, 100, 5));
    bar.SetPos(150);
    EXPECT_EQ(100, (int)bar.SendMessage(PBM_GETPOS));
    bar.SetPos(10);
    EXPECT_EQ(10, bar.StepIt());
    EXPECT_EQ(15, (int)bar.SendMessage(PBM_GETPOS));
}

TEST_F(ProgressBarTest, WhenTheBarGoesThePaneGetsItsTextBack)
{
    pStatus->SetPaneText(0, "Some message");
    pStatus->SetPaneText(1, "Pane one");
    {
        // Locals are destroyed in reverse order, so pane 1 is given back before pane 0.
        CProgressBar first("Done", 100, 100, FALSE, 0);
        CProgressBar second("Busy", 100, 100, FALSE, 1);
        EXPECT_EQ(CString("Busy"), pStatus->GetPaneText(1));
    }
    EXPECT_EQ(CString("Ready"), pStatus->GetPaneText(0)) << "pane 0 shows the idle message";
    EXPECT_EQ(CString("Pane one"), pStatus->GetPaneText(1));
}

TEST_F(ProgressBarTest, APaneOutsideTheStatusBarCreatesNothing)
{
    CProgressBar bar("Done", 100, 100, FALSE, 2);
    EXPECT_EQ(nullptr, bar.m_hWnd);
    CProgressBar negative("Done", 100, 100, FALSE, -1);
    EXPECT_EQ(nullptr, negative.m_hWnd);
}
