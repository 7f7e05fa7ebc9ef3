/*
 * Tests the about box with real windows: its scrolling credits, the ways to close it, the logo
 * wave and the splash progress bar. Most tests open the box through OpenStill, which stops the
 * timer, and then call DrawFrame themselves, so that positions and angles can be checked frame by
 * frame. Set-up has already drawn one frame, and the expected numbers count it. A modeless box is
 * created with new and ends with DestroyWindow, after which its pointer must not be used.
 */
#include <gtest/gtest.h>
#include "app/AboutDlg.h"
#include "app/AboutText.h"
#include "app/VersionInfoBlock.h"
#include <cmath>
#include <commctrl.h>
#include "framework/ClientDC.h"
#include "resources/AppDialogIds.h"
#include "support/DialogDriver.h"
#include "support/ToolkitFixture.h"

namespace {

class AboutDlgTest : public ToolkitFixture
{
protected:
    // A modeless box with its timers stopped, so that frames are stepped by hand.
    CAboutDlg* OpenStill(BYTE bScroll)
    {
        CAboutDlg* pDlg = new CAboutDlg("\tVelmora\n***\n\rCredits\nSomeone", 150, 0, bScroll);
        EXPECT_TRUE(pDlg->Create(nullptr));
        // With the timer running, frames drawn while messages are pumped would upset the counts.
        pDlg->m_credits.KillTimer(CAboutCtrl::kTimerId);
        // The handle is kept apart from the object, so that a test can still ask about the window
        // once the object is gone.
        hDlg = pDlg->GetSafeHwnd();
        return pDlg;
    }
    int CreditsHeight(CAboutDlg* pDlg)
    {
        CRect rc;
        ::GetClientRect(pDlg->m_credits.GetSafeHwnd(), &rc);
        return rc.Height();
    }
    CAboutTextHolder holder;
    HWND hDlg = nullptr;
};

TEST_F(AboutDlgTest, CreditsScrollThreePassesThenTheBoxClosesItself)
{
    CAboutDlg* pDlg = OpenStill(1);
    int h = CreditsHeight(pDlg);
    ASSERT_GT(h, 100);
    EXPECT_EQ(CString("\tVelmora\n") + GetVersionString(FALSE) + "\n\rCredits\nSomeone", holder.m_strText);
    EXPECT_EQ(150, pDlg->m_credits.m_nTextLeft);
    EXPECT_EQ(h - 1, pDlg->m_credits.m_nTextTop);  // the first frame is drawn when it is attached
    for (int i = 0; i < 10; ++i)
        pDlg->m_credits.DrawFrame();
    EXPECT_EQ(h - 11, pDlg->m_credits.m_nTextTop);
    // One frame from set-up and the ten drawn above.
    int frames = 11;
    // The limit lies ten frames past the expected end, so credits that never finish fail the test
    // instead of hanging it.
    while (::IsWindow(hDlg) && frames < 3 * (h + 421) + 10) {
        pDlg->m_credits.DrawFrame();
        ++frames;
        if (pDlg->m_credits.m_nPassesLeft == -1)
            break;
    }
    // With a height of 200, one pass takes 621 frames and three take 1863.
    EXPECT_EQ(3 * (h + 421), frames);
    // The close is a posted message, so nothing happens until messages are pumped. It hides the
    // box; DestroyWindow below is still needed to end it.
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(hDlg); }));  // the posted close ended it
    pDlg->DestroyWindow();  // deletes itself
    EXPECT_FALSE(::IsWindow(hDlg));
}

TEST_F(AboutDlgTest, WithoutScrollingTheCreditsStandStill)
{
    CAboutDlg* pDlg = OpenStill(0);
    for (int i = 0; i < 2000; ++i)
        pDlg->m_credits.DrawFrame();
    // The count of passes has not moved, and so no close was posted.
    EXPECT_EQ(2, pDlg->m_credits.m_nPassesLeft);
    PumpMessages();
    EXPECT_TRUE(::IsWindow(hDlg));
    pDlg->DestroyWindow();
}

TEST_F(AboutDlgTest, AClickOnTheCreditsOrEscapeClosesTheModalBox)
{
    struct Case
    {
        const char* how;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*close)(HWND);
    } cases[] = {
        { "credits click",
          [](HWND h) { ::SendMessageA(::GetDlgItem(h, IDC_ABOUT_CREDITS), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); } },
        { "box click", [](HWND h) { ::SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1)); } },
        { "Escape", [](HWND h) { ::SendMessageA(h, WM_COMMAND, IDCANCEL, 0); } },
    };
    for (const Case& c : cases) {
        bool bCaption = true;
        // DoModal does not return until the box closes, so the action that closes it has to be in
        // place before the call.
        DialogDriver driver([&](HWND h) {
            // WS_CAPTION is made of two style bits, one of which is WS_BORDER, so a border alone
            // must not count as a caption.
            bCaption = (::GetWindowLongA(h, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
            c.close(h);
        });
        CAboutDlg dlg("\tVelmora\n***\n", 150, 0, 1);
        EXPECT_EQ(IDCANCEL, dlg.DoModal()) << c.how;
        // Shows that the action ran and the box was not ended by something else.
        EXPECT_TRUE(DialogDriver::Acted()) << c.how;
        EXPECT_FALSE(bCaption) << c.how;
    }
}

// The logo wave: the angles advance each frame and go back to 0 at 360, the step turns at
// -180, and the logo drifts down right and comes back in from the left and the top.
TEST_F(AboutDlgTest, TheLogoWaveAdvancesEachFrameAndWraps)
{
    CAboutDlg* pDlg = OpenStill(1);
    CAboutCtrl& credits = pDlg->m_credits;
    CRect rc;
    credits.GetClientRect(&rc);
    struct Checkpoint
    {
        int nFrames;  // drawn in all, the one at set-up included
        // From frame 1 to 25 the first angle goes up by 3 a frame, 183 + 24 * 3 = 255, and the
        // second by 12, 72 + 24 * 12 = 360, which becomes 0. The logo moves 2 right and 1 down a
        // frame, so frame 60 finds it at 120, 60.
        int nAngle1, nAngle2, nX, nY;
    } checkpoints[] = {{1, 183, 72, 2, 1}, {25, 255, 0, 50, 25}, {60, 0, 60, 120, 60}};
    int nFrames = 1;
    for (const Checkpoint& c : checkpoints) {
        // The count carries on from one checkpoint to the next, so they must stand in rising
        // order.
        for (; nFrames < c.nFrames; ++nFrames)
            credits.DrawFrame();
        EXPECT_EQ(c.nAngle1, credits.m_nWaveAngle1) << c.nFrames;
        EXPECT_EQ(c.nAngle2, credits.m_nWaveAngle2) << c.nFrames;
        EXPECT_EQ(6, credits.m_nWaveStep) << c.nFrames;
        EXPECT_EQ(c.nX, credits.m_nLogoX) << c.nFrames;
        EXPECT_EQ(c.nY, credits.m_nLogoY) << c.nFrames;
    }
    // Puts the wave and the logo one frame short of their turning points, so that a single
    // DrawFrame shows each of them turn.
    credits.m_nWaveStep = -6;
    credits.m_nWaveAngle1 = -177;
    credits.m_nLogoWidth = 40;
    credits.m_nLogoHeight = 20;
    credits.m_nLogoX = rc.Width() - 1;
    credits.m_nLogoY = rc.Height();
    credits.DrawFrame();
    EXPECT_EQ(-180, credits.m_nWaveAngle1);
    EXPECT_EQ(6, credits.m_nWaveStep) << "the step turns at -180";
    EXPECT_EQ(-20, credits.m_nLogoX);
    EXPECT_EQ(-20, credits.m_nLogoY);
    pDlg->DestroyWindow();
}

// Given a logo and the wave flag, each column of the logo darkens the picture where the wave puts it.
TEST_F(AboutDlgTest, AGivenLogoIsDrawnColumnByColumnAlongTheWave)
{
    CAboutDlg* pDlg = OpenStill(0);
    CAboutCtrl& credits = pDlg->m_credits;
    CClientDC screen(&credits);
    credits.m_pLogo = new CDC;
    ASSERT_TRUE(credits.m_pLogo->CreateCompatibleDC(&screen));
    // The bitmap is made to match the screen, because a new memory DC holds a monochrome bitmap
    // and would give another of that kind.
    HBITMAP hLogo = ::CreateCompatibleBitmap(screen.GetSafeHdc(), 40, 20);
    // The old bitmap is put back before hLogo is deleted, since GDI does not delete a bitmap that
    // is still selected into a DC.
    HGDIOBJ hOld = ::SelectObject(credits.m_pLogo->GetSafeHdc(), hLogo);
    RECT rcLogo = {0, 0, 40, 20};
    ::FillRect(credits.m_pLogo->GetSafeHdc(), &rcLogo, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    credits.m_nLogoWidth = 40;
    credits.m_nLogoHeight = 20;
    credits.m_nLogoX = 40;  // left of the credits, which start at 150
    credits.m_nLogoY = 40;
    credits.m_bWave = 1;
    // DrawFrame moves the angles on after using them, so the values for this frame are read
    // beforehand.
    const int nAngle1 = credits.m_nWaveAngle1, nAngle2 = credits.m_nWaveAngle2;
    credits.DrawFrame();
    const int i = 10;  // column 10 of the logo lands at the wave's point for it
    // The logo has already moved from 40, 40 to 42, 41 when it is drawn, and 0.0174 turns degrees
    // into radians. With angles of 183 and 72, column 10 lands at x = 32 and y = 53, and the pixel
    // is read 10 lower, halfway down the column of 20.
    const int x = (int)(cos((nAngle1 + i) * 0.0174) * (40 / 4.25) + 42);
    const int y = (int)(sin((nAngle2 + i) * 0.0174) * 10 + 2.5 + 41);
    EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(screen.GetSafeHdc(), x, y + 10)) << x << "," << y;
    ::SelectObject(credits.m_pLogo->GetSafeHdc(), hOld);
    ::DeleteObject(hLogo);
    pDlg->DestroyWindow();
}

// A splash box with a progress window gives it the range 0 to 100, the blue-to-white bar and a white ground.
TEST_F(AboutDlgTest, ASplashBoxWithAProgressWindowSetsItUp)
{
    CWnd host;
    // The progress bar needs a parent before the box exists, so it gets a window of its own.
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 600, 400, 120, 40, nullptr, nullptr));
    HWND hProgress = ::CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 0, 0, 120, 40, host.m_hWnd,
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hProgress);
    CAboutDlg* pDlg = new CAboutDlg("\tVelmora\n", 150, 0, 1);
    ASSERT_TRUE(pDlg->m_progress.SubclassWindow(hProgress));
    // A position other than 0 makes the check for 0 below prove that the set-up reset it.
    pDlg->m_progress.SetPos(40);
    ASSERT_TRUE(pDlg->Create(nullptr));
    hDlg = pDlg->GetSafeHwnd();
    int nLower = -1, nUpper = -1;
    pDlg->m_progress.GetRange(nLower, nUpper);
    EXPECT_EQ(0, nLower);
    EXPECT_EQ(100, nUpper);
    EXPECT_EQ(0, pDlg->m_progress.GetPos());
    COLORREF crFirst = 0, crSecond = 0;
    pDlg->m_progress.GetFirstColors(crFirst, crSecond);
    // A COLORREF holds blue in its third byte, so this is a blue of 0x9E with no red or green.
    EXPECT_EQ((COLORREF)0x009E0000, crFirst);
    EXPECT_EQ((COLORREF)0x00FFFFFF, crSecond);
    ::ShowWindow(pDlg->m_hWnd, SW_HIDE);
    ::RedrawWindow(hProgress, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The box was hidden first, so that it can't cover the bar where the pixel is read.
    CClientDC dc(&pDlg->m_progress);
    EXPECT_TRUE(PumpUntil([&] { return ::GetPixel(dc.GetSafeHdc(), 60, 20) == RGB(255, 255, 255); }))
        << "the empty bar shows " << std::hex << ::GetPixel(dc.GetSafeHdc(), 60, 20);
    // m_progress is a member of the box, which deletes itself, so the bar has to be released while
    // the object still exists.
    pDlg->m_progress.UnsubclassWindow();
    pDlg->DestroyWindow();
    host.DestroyWindow();
}

}  // namespace
