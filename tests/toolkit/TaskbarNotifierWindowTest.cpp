/*
 * Walks the taskbar popup through its stages by sending the timer messages by hand and reading
 * stage and position after each one. Show prepares a slide, appear ticks bring the popup to the
 * waiting stage, and disappear ticks take it back to hidden. Clicks are reported by messages
 * posted to the owner window, which the fixture takes straight from the queue. A separate table
 * checks how the work area is turned into a taskbar edge.
 */
#include <gtest/gtest.h>
#include "toolkit/TaskbarNotifier.h"
#include "tests/support/TestResources.h"

namespace {

class Notifier : public ::testing::Test
{
protected:
    CWnd owner;
    CTaskbarNotifier notifier;
    CRect work;

    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        ASSERT_TRUE(notifier.Create(&owner));
        ASSERT_TRUE(notifier.SetSkin(IDB_TEST_SKIN));
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        Drain();
    }
    void TearDown() override
    {
        // The popup goes first, so that the window it posts to outlives it.
        notifier.DestroyWindow();
        owner.DestroyWindow();
    }
    // Empties the owner's queue of messages in the range that Posted looks at, so that nothing
    // left from set-up is taken for a report of the popup.
    void Drain()
    {
        MSG msg;
        while (::PeekMessageA(&msg, owner.m_hWnd, WM_USER, WM_USER + 200, PM_REMOVE)) {
        }
    }
    // the first message the popup posted to its owner, 0 for none
    UINT Posted()
    {
        MSG msg;
        return ::PeekMessageA(&msg, owner.m_hWnd, WM_USER, WM_USER + 200, PM_REMOVE) ? msg.message : 0;
    }
    // The message is sent, not posted, so the stage returned is the one after the tick.
    int Tick(UINT nTimer) { notifier.SendMessage(WM_TIMER, nTimer); return notifier.GetStage(); }
    // Slides the popup fully out; returns the number of ticks taken.
    int SlideIn()
    {
        int ticks = 0;
        // The limit keeps a popup that never reaches the waiting stage from hanging the run.
        while (notifier.GetStage() != CTaskbarNotifier::stageWaiting && ticks < 1000) {
            Tick(CTaskbarNotifier::timerAppear);
            ++ticks;
        }
        return ticks;
    }
    void Click(int x, int y)
    {
        notifier.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
};

}  // namespace

TEST(TaskbarNotifierEdge, TheWorkAreaTellsWhereTheTaskbarLies)
{
    // The screen is 1280 by 1024. A work area ending at x = 1200 leaves 80 pixels on the right,
    // and one starting at y = 30 leaves a strip at the top.
    struct { RECT work; int edge; } cases[] = {
        { { 0, 0, 1200, 1024 }, CTaskbarNotifier::edgeRight },
        { { 80, 0, 1280, 1024 }, CTaskbarNotifier::edgeLeft },
        { { 0, 30, 1280, 1024 }, CTaskbarNotifier::edgeTop },
        { { 0, 0, 1280, 994 }, CTaskbarNotifier::edgeBottom },
        { { 0, 0, 1280, 1024 }, CTaskbarNotifier::edgeBottom },  // no taskbar
    };
    for (auto& c : cases)
        EXPECT_EQ(c.edge, CTaskbarNotifier::TaskbarEdge(c.work, 1280, 1024)) << c.work.left << "," << c.work.top;
}

TEST_F(Notifier, SlidesOutWaitsAndSlidesBackOnItsTimers)
{
    EXPECT_EQ(CSize(48, 15), notifier.GetSkinSize());
    notifier.Show("Reminder", 480, 1000, 240);
    ASSERT_EQ(CTaskbarNotifier::edgeBottom, notifier.GetEdge()) << "Xvfb has no taskbar";
    EXPECT_EQ(CTaskbarNotifier::stageHidden, notifier.GetStage()) << "until the first tick";
    // 15 / 2 gives 7 whole steps, so 480 is split into intervals of 68 and, below, 240 into
    // intervals of 34.
    EXPECT_EQ(480u / 7, notifier.GetShowStep()) << "15 pixels high, 2 a step";
    EXPECT_EQ(240u / 7, notifier.GetHideStep());
    EXPECT_EQ(CPoint(work.right - 48, work.bottom), notifier.GetPosition());

    EXPECT_EQ(CTaskbarNotifier::stageAppearing, Tick(CTaskbarNotifier::timerAppear));
    EXPECT_EQ(work.bottom - 2, notifier.GetPosition().y);
    EXPECT_EQ(8, SlideIn()) << "seven more moves and the tick that finds it out";
    // Eight moves of 2 pixels make 16, one more than the skin is high, so the window's lower edge
    // ends at work.bottom - 1.
    EXPECT_EQ(work.bottom - 16, notifier.GetPosition().y);
    CRect r;
    notifier.GetWindowRect(&r);
    EXPECT_EQ(CRect(work.right - 48, work.bottom - 16, work.right, work.bottom - 1), r);

    EXPECT_EQ(CTaskbarNotifier::stageWaiting, Tick(CTaskbarNotifier::timerWait));
    EXPECT_EQ(CTaskbarNotifier::stageDisappearing, Tick(CTaskbarNotifier::timerDisappear));
    // The first disappear tick changes the stage and moves as well: from 16 above the edge to 14.
    EXPECT_EQ(work.bottom - 14, notifier.GetPosition().y);

    // shown again while leaving: straight back to the fully shown place
    notifier.Show("Again", 480, 1000, 240);
    EXPECT_EQ(CTaskbarNotifier::stageDisappearing, notifier.GetStage());
    // This place is worked out from the skin height of 15, not from the 16 that the slide reaches
    // in steps of 2.
    EXPECT_EQ(work.bottom - 15, notifier.GetPosition().y);
    EXPECT_EQ(CString("Again"), notifier.GetText());

    int ticks = 0;
    while (notifier.GetStage() != CTaskbarNotifier::stageHidden && ticks++ < 100)
        Tick(CTaskbarNotifier::timerDisappear);
    EXPECT_EQ(CTaskbarNotifier::stageHidden, notifier.GetStage());
    EXPECT_FALSE(notifier.IsWindowVisible());
    EXPECT_EQ(0u, Posted()) << "sliding away reports nothing";
}

TEST_F(Notifier, ClicksInTheBottomBandWhileWaitingPostTheirOwnMessages)
{
    notifier.Show("Reminder", 480, 0, 240);
    SlideIn();
    // Offsets count from the lower right corner of the 48 by 15 skin: -20, -25 becomes the point
    // 28, -10. The point lies above the small test skin, which does not matter because the click
    // is sent directly to the window.
    struct { int dx, dy; UINT message; int stage; } cases[] = {
        { -20, -25, WM_USER + 124, CTaskbarNotifier::stageWaiting },
        { -30, -25, WM_USER + 125, CTaskbarNotifier::stageWaiting },
        { -25, -25, WM_USER + 125, CTaskbarNotifier::stageWaiting },  // right - 25 belongs to +125
        { -20, -35, WM_USER + 123, CTaskbarNotifier::stageHidden },   // above the band
    };
    for (auto& c : cases) {
        // Clicks in the band leave the popup waiting, so it is shown again only after a row that
        // hid it.
        if (notifier.GetStage() != CTaskbarNotifier::stageWaiting) {
            notifier.Show("Reminder", 480, 0, 240);
            SlideIn();
        }
        Click(48 + c.dx, 15 + c.dy);
        EXPECT_EQ(c.message, Posted()) << c.dx << "," << c.dy;
        EXPECT_EQ(c.stage, notifier.GetStage()) << c.dx << "," << c.dy;
    }
}

TEST_F(Notifier, AClickWhileAppearingReportsAndHides)
{
    notifier.SetLinkText("Folder@@@@@Note");
    notifier.Show("Reminder", 480, 1000, 240);
    Tick(CTaskbarNotifier::timerAppear);
    // The same point posts WM_USER + 124 while the popup is waiting; during the slide it counts as
    // a plain click.
    Click(48 - 20, 15 - 25);
    EXPECT_EQ((UINT)WM_TASKBARNOTIFIERCLICKED, Posted());
    EXPECT_EQ(CTaskbarNotifier::stageHidden, notifier.GetStage());
    EXPECT_EQ(CString("Folder@@@@@Note"), notifier.GetLinkText());
}

TEST_F(Notifier, HidingBeforeTheFirstTickStopsTheSlide)
{
    notifier.Show("Reminder", 480, 1000, 240);
    notifier.Hide();
    // KillTimer fails when there is no such timer, which is how its absence is seen.
    EXPECT_FALSE(::KillTimer(notifier.m_hWnd, CTaskbarNotifier::timerAppear)) << "no timer left to bring it out";
    EXPECT_EQ(CTaskbarNotifier::stageHidden, notifier.GetStage());
}

TEST_F(Notifier, AMissingSkinKeepsThePreviousOneAndNoSkinStillShows)
{
    notifier.SetTextRect(CRect(1, 2, 3, 4));
    EXPECT_FALSE(notifier.SetSkin(4711));
    EXPECT_EQ(CSize(48, 15), notifier.GetSkinSize());

    CTaskbarNotifier bare;
    ASSERT_TRUE(bare.Create(&owner));
    bare.Show("No skin", 500, 100, 500);  // zero-sized skin: one step, no division by zero
    EXPECT_EQ(500u, bare.GetShowStep());
    bare.DestroyWindow();
}
