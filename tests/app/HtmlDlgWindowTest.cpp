/*
 * Opens the HTML dialog and checks its title, address and layout before and after a resize.
 * DoModal blocks until the dialog closes, so a driver callback does the measuring while it is up
 * and stores the results in locals, which are checked afterwards.
 */
#include <gtest/gtest.h>
#include <string>
#include "app/HtmlDlg.h"
#include "resources/AppDialogIds.h"
#include "support/DialogDriver.h"
#include "support/ToolkitFixture.h"

namespace {

class HtmlDlgTest : public ToolkitFixture
{
};

// Gives a control's rectangle in the dialog's client coordinates, so it can be compared across a
// resize. Passing 2 points converts both corners.
RECT ClientRectOf(HWND hDlg, int nId)
{
    RECT rc;
    ::GetWindowRect(::GetDlgItem(hDlg, nId), &rc);
    ::MapWindowPoints(nullptr, hDlg, (POINT*)&rc, 2);
    return rc;
}

TEST_F(HtmlDlgTest, ShowsTheAddressAndKeepsCloseInTheCorner)
{
    CHtmlDlg dlg;
    std::string title, shown;
    bool bPageShown = false, bPageOnTop = false, bPageShownAgain = false;
    LONG nCloseFromRight[2] = {}, nCloseFromBottom[2] = {}, nPageGrowth = 0;
    DialogDriver driver([&](HWND hDlg) {
        char text[256] = {};
        ::GetWindowTextA(hDlg, text, sizeof(text));
        title = text;
        // The browser control's own display shows the address it cannot load.
        shown = (const char*)dlg.m_page.GetOwnDisplay().GetPage();
        bPageShown = ::IsWindowVisible(::GetDlgItem(hDlg, IDC_HTML_BROWSER)) &&
                     !::IsWindowVisible(::GetDlgItem(hDlg, IDC_HTML_PLACEHOLDER));
        // The first pass measures and then enlarges the dialog by 120 x 80; the second measures
        // again. Equal distances mean that the button moved with the corner.
        for (int i = 0; i < 2; ++i) {
            RECT client, close = ClientRectOf(hDlg, IDCANCEL);
            ::GetClientRect(hDlg, &client);
            nCloseFromRight[i] = client.right - close.right;
            nCloseFromBottom[i] = client.bottom - close.bottom;
            if (i == 0) {
                // Holds the page's old right edge for now; after the loop it is subtracted from
                // the new one, leaving the growth.
                nPageGrowth = ClientRectOf(hDlg, IDC_HTML_BROWSER).right;
                ::ShowWindow(::GetDlgItem(hDlg, IDC_HTML_BROWSER), SW_HIDE);
                RECT wnd;
                ::GetWindowRect(hDlg, &wnd);
                ::SetWindowPos(hDlg, nullptr, 0, 0, wnd.right - wnd.left + 120, wnd.bottom - wnd.top + 80,
                               SWP_NOMOVE | SWP_NOZORDER);
            }
        }
        nPageGrowth = ClientRectOf(hDlg, IDC_HTML_BROWSER).right - nPageGrowth;
        // a size change puts the page on top of its siblings and shows it
        bPageOnTop = ::GetWindow(hDlg, GW_CHILD) == ::GetDlgItem(hDlg, IDC_HTML_BROWSER);
        bPageShownAgain = ::IsWindowVisible(::GetDlgItem(hDlg, IDC_HTML_BROWSER));
        // Without this the dialog would stay open and DoModal would not return.
        ClickButton(hDlg, IDCANCEL);
    });
    dlg.m_strUrl = "https://www.velmora.example/check-for-updates.php?current-version=1.3.27";
    dlg.m_strTitle = "Check a new version ....";
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ("Check a new version ....", title);
    EXPECT_EQ("https://www.velmora.example/check-for-updates.php?current-version=1.3.27", shown);
    EXPECT_TRUE(bPageShown);
    EXPECT_EQ(nCloseFromRight[0], nCloseFromRight[1]);
    EXPECT_EQ(nCloseFromBottom[0], nCloseFromBottom[1]);
    // The page takes up all of the added width.
    EXPECT_EQ(120, nPageGrowth);
    EXPECT_TRUE(bPageOnTop);
    EXPECT_TRUE(bPageShownAgain);
    EXPECT_EQ(-12345, Setting("Settings", "CHtmlDlg Width"));
}

}  // namespace
