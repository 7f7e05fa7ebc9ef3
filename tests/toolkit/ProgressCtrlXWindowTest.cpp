/*
 * Drives a custom progress control through the standard progress bar messages and its own style
 * bits, and checks results, painted pixels and tooltip text. The fixture creates a popup host with
 * the control as its child, 100 pixels wide, so that with the range 0 to 100 one position equals
 * one pixel. Messages are sent synchronously, timers included, so nothing here waits for the
 * clock. Within a test the steps build on each other, because the control keeps its range,
 * position and style between messages.
 */
#include <gtest/gtest.h>
#include "framework/Bitmap.h"
#include "framework/DC.h"
#include "tests/support/ScreenCanvas.h"
#include "toolkit/ProgressCtrlX.h"

namespace {
class ProgressCtrlXTest : public ::testing::Test
{
protected:
    CWnd parent;
    CProgressCtrlX bar;
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 100, 100, 240, 60, nullptr, nullptr));
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &parent, 1));
    }
    void TearDown() override
    {
        // The child goes before its parent, and the temporary wrapper maps are cleared last, when
        // no window of the test needs them.
        bar.DestroyWindow();
        parent.DestroyWindow();
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
        CWnd::DeleteTempMap();
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return bar.SendMessage(message, wParam, lParam); }
};

}

TEST_F(ProgressCtrlXTest, ProgressMessagesMoveThePositionInsideTheRange)
{
    struct Step { const char* what; UINT message; WPARAM wParam; LPARAM lParam; LRESULT result; int pos; };
    // Each row starts from the state the row before left, and result is the old value the message
    // replaces. So 50 + 30 gives 80 and returns 50, the new step of 25 returns the former step 10,
    // and stepping gives 80 + 25 = 105. Narrowing the range to 10..60 lifts position 0 to 10, and
    // 30..90 lifts it to 30.
    const Step steps[] = {
        {"range 0..200", PBM_SETRANGE32, 0, 200, MAKELONG(0, 100), 0},
        {"position 50", PBM_SETPOS, 50, 0, 0, 50},
        {"delta 30", PBM_DELTAPOS, 30, 0, 50, 80},
        {"step 25", PBM_SETSTEP, 25, 0, 10, 80},
        {"step it", PBM_STEPIT, 0, 0, 80, 105},
        {"beyond the upper bound", PBM_SETPOS, 500, 0, 105, 200},
        {"below the lower bound", PBM_DELTAPOS, (WPARAM)-300, 0, 200, 0},
        {"16-bit range 10..60 clamps", PBM_SETRANGE, 0, MAKELPARAM(10, 60), MAKELONG(0, 200), 10},
        {"reversed range is swapped", PBM_SETRANGE32, 90, 30, MAKELONG(10, 60), 30},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(s.result, Send(s.message, s.wParam, s.lParam)) << s.what;
        EXPECT_EQ(s.pos, (int)Send(PBM_GETPOS)) << s.what;
    }
    PBRANGE range = {};
    // TRUE asks for the lower bound as the result and FALSE for the upper one; the structure
    // receives both when a pointer is passed.
    EXPECT_EQ(30, Send(PBM_GETRANGE, TRUE, (LPARAM)&range));
    EXPECT_EQ(90, Send(PBM_GETRANGE, FALSE, 0));
    EXPECT_EQ(30, range.iLow);
    EXPECT_EQ(90, range.iHigh);
}

TEST_F(ProgressCtrlXTest, TimerElevenStepsAndOtherTimersLeaveThePosition)
{
    Send(PBM_SETSTEP, 7);
    Send(WM_TIMER, CProgressCtrlX::kStepTimer);
    EXPECT_EQ(7, bar.GetPos());
    Send(WM_TIMER, CProgressCtrlX::kAnimationTimer);
    EXPECT_EQ(7, bar.GetPos());
}

TEST_F(ProgressCtrlXTest, TheTextTemplateIsTheWindowTextAndCopiesAreCut)
{
    EXPECT_TRUE(Send(WM_SETTEXT, 0, (LPARAM) "%d%%"));
    EXPECT_EQ(4, Send(WM_GETTEXTLENGTH));
    char buffer[8] = "xxxxxxx";
    // The size counts the terminating null, so 3 leaves room for two characters. The template is
    // stored raw: its length is 4, with both percent signs.
    EXPECT_EQ(2, Send(WM_GETTEXT, 3, (LPARAM)buffer));
    EXPECT_STREQ("%d", buffer);
    EXPECT_EQ(4, Send(WM_GETTEXT, sizeof(buffer), (LPARAM)buffer));
    EXPECT_STREQ("%d%%", buffer);
    EXPECT_EQ(0, Send(WM_GETTEXT, 0, (LPARAM)buffer));
    HFONT hFont = (HFONT)::GetStockObject(ANSI_VAR_FONT);
    Send(WM_SETFONT, (WPARAM)hFont, FALSE);
    EXPECT_EQ((LRESULT)hFont, Send(WM_GETFONT));
}

TEST_F(ProgressCtrlXTest, TheBarIsPaintedAsAGradientUpToThePosition)
{
    // wParam carries the end colour and lParam the start colour, so this gradient runs from red to
    // blue. The result is the previous colour, still the default.
    EXPECT_EQ(CLR_DEFAULT, Send(PBM_SETBARCOLOR, RGB(0, 0, 255), RGB(255, 0, 0)));
    EXPECT_EQ(CLR_DEFAULT, Send(PBM_SETBKCOLOR, 0, RGB(1, 2, 3)));
    bar.SetBkColor(RGB(255, 255, 255));
    Send(PBM_SETPOS, 50);
    ScreenCanvas canvas(100, 20);
    // Passing a DC in wParam makes the control paint into the canvas, where its pixels can be read
    // back.
    Send(WM_PAINT, (WPARAM)canvas.dc.m_hDC);
    // Red to blue over the 100 pixels of the control: pixel i carries i steps of 255/100.
    struct Probe { int x; COLORREF colour; };
    // Steps are truncated: pixel 25 carries 25 * 2.55 = 63.75, cut to 63, and pixel 49 carries
    // 124.95, cut to 124. Position 50 fills pixels 0 to 49, so pixel 50 is the first of the
    // background.
    const Probe probes[] = {
        {0, RGB(255, 0, 0)},
        {25, RGB(255 - 63, 0, 63)},
        {49, RGB(255 - 124, 0, 124)},
        {50, RGB(255, 255, 255)},
        {99, RGB(255, 255, 255)},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.colour, canvas.dc.GetPixel(p.x, 10)) << "x " << p.x;

    bar.ModifyBarStyle(0, PBS_X_REVERSE);
    EXPECT_TRUE(bar.GetStyle() & PBS_X_REVERSE) << "the bar's style is the window style";
    Send(WM_PAINT, (WPARAM)canvas.dc.m_hDC);
    EXPECT_EQ(RGB(255, 0, 0), canvas.dc.GetPixel(99, 10)) << "reversed: the bar grows from the right";
    EXPECT_EQ(RGB(255, 255, 255), canvas.dc.GetPixel(10, 10));
}

TEST_F(ProgressCtrlXTest, ASnakeRunsToTheEndAndComesBackReversed)
{
    bar.ModifyBarStyle(0, PBS_X_SNAKE);
    Send(PBM_SETSTEP, 10);
    // Ten steps of 10 bring the head to 100 with the tail 40 behind. Four more steps bring the
    // tail up to 100, and the next one restarts at 10 with the direction turned.
    for (int i = 0; i < 10; ++i)
        Send(PBM_STEPIT);
    EXPECT_EQ(100, bar.GetPos());
    EXPECT_EQ(60, bar.GetTail());
    for (int i = 0; i < 4; ++i)
        Send(PBM_STEPIT);
    EXPECT_EQ(100, bar.GetTail());
    EXPECT_FALSE(bar.GetStyle() & PBS_X_REVERSE);
    Send(PBM_STEPIT);
    EXPECT_EQ(10, bar.GetPos());
    EXPECT_EQ(0, bar.GetTail());
    EXPECT_TRUE(bar.GetStyle() & PBS_X_REVERSE) << "the direction bit lives in the window style";
}

TEST_F(ProgressCtrlXTest, TheTooltipFollowsThePosition)
{
    Send(PBM_SETPOS, 20);
    bar.SetTooltipFormat("%d%% done", PBS_X_SHOW_PERCENT);
    ASSERT_TRUE(bar.GetToolTip().m_hWnd);
    CString text;
    bar.GetToolTip().GetText(text, &bar);
    EXPECT_EQ(CString("20% done"), text);
    // The percentage is taken from the range: 150 of 0..200 is 75. The position format further
    // down shows the raw number instead.
    Send(PBM_SETRANGE32, 0, 200);
    Send(PBM_SETPOS, 150);
    bar.GetToolTip().GetText(text, &bar);
    EXPECT_EQ(CString("75% done"), text);
    bar.SetTooltipFormat("Item %d", PBS_X_SHOW_POSITION);
    Send(PBM_DELTAPOS, 1);
    bar.GetToolTip().GetText(text, &bar);
    EXPECT_EQ(CString("Item 151"), text);
}
