#include <gtest/gtest.h>
#include "app/AboutDlg.h"
#include "app/AboutText.h"
#include "app/VersionInfoBlock.h"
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
        pDlg->m_credits.KillTimer(CAboutCtrl::kTimerId);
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
    int frames = 11;
    while (::IsWindow(hDlg) && frames < 3 * (h + 421) + 10) {
        pDlg->m_credits.DrawFrame();
        ++frames;
        if (pDlg->m_credits.m_nPassesLeft == -1)
            break;
    }
    EXPECT_EQ(3 * (h + 421), frames);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(hDlg); }));  // the posted close ended it
    pDlg->DestroyWindow();  // deletes itself
    EXPECT_FALSE(::IsWindow(hDlg));
}

TEST_F(AboutDlgTest, WithoutScrollingTheCreditsStandStill)
{
    CAboutDlg* pDlg = OpenStill(0);
    for (int i = 0; i < 2000; ++i)
        pDlg->m_credits.DrawFrame();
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
        void (*close)(HWND);
    } cases[] = {
        { "credits click",
          [](HWND h) { ::SendMessageA(::GetDlgItem(h, IDC_ABOUT_CREDITS), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); } },
        { "box click", [](HWND h) { ::SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1)); } },
        { "Escape", [](HWND h) { ::SendMessageA(h, WM_COMMAND, IDCANCEL, 0); } },
    };
    for (const Case& c : cases) {
        bool bCaption = true;
        DialogDriver driver([&](HWND h) {
            bCaption = (::GetWindowLongA(h, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
            c.close(h);
        });
        CAboutDlg dlg("\tVelmora\n***\n", 150, 0, 1);
        EXPECT_EQ(IDCANCEL, dlg.DoModal()) << c.how;
        EXPECT_TRUE(DialogDriver::Acted()) << c.how;
        EXPECT_FALSE(bCaption) << c.how;
    }
}

}  // namespace
