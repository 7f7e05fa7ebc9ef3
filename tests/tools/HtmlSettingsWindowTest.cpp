// The note statistics dialog: the page the statistics routine writes, read back through the
// browser control, kept 5 pixels in from the dialog's top left while it is resized.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "app/FolderHelpers.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"
#include "support/DialogDriver.h"
#include "support/ToolkitFixture.h"
#include "tools/HtmlSettings.h"

namespace {

class HtmlSettingsTest : public ToolkitFixture
{
protected:
    void TearDown() override
    {
        CModelHooks::ResetToDefaults();
        ToolkitFixture::TearDown();
    }
    static CString s_strShown;
    static RECT s_rcBrowser, s_rcClient;

    // Runs the dialog on the page there is; keeps what it shows, made 100 pixels larger each way.
    static void ShowAndRead()
    {
        CHtmlSettings dlg;
        DialogDriver driver([&dlg](HWND hDlg) {
            s_strShown = dlg.m_browser.GetOwnDisplay().m_hWnd ? dlg.m_browser.GetOwnDisplay().GetPage() : CString("<none>");
            RECT rc;
            ::GetWindowRect(hDlg, &rc);
            ::SetWindowPos(hDlg, nullptr, 0, 0, rc.right - rc.left + 100, rc.bottom - rc.top + 100,
                           SWP_NOMOVE | SWP_NOZORDER);
            ::GetClientRect(hDlg, &s_rcClient);
            ::GetWindowRect(dlg.m_browser.m_hWnd, &s_rcBrowser);
            ::MapWindowPoints(nullptr, hDlg, (POINT*)&s_rcBrowser, 2);
            ::SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);  // as Esc closes it: the dialog has no button
        });
        dlg.DoModal();
    }
};

CString HtmlSettingsTest::s_strShown;
RECT HtmlSettingsTest::s_rcBrowser, HtmlSettingsTest::s_rcClient;

}  // namespace

TEST_F(HtmlSettingsTest, TheStatisticsPageShowsItsRowsWithAFivePixelMargin)
{
    CModelHooks::pfnShowNoteStatistics = ShowAndRead;
    CModelHooks::pfnGetViewText = [](CString& strText, int& nLines) {
        strText = "one two three";
        nLines = 1;
    };
    CXMLTree folder;
    XMLelement* pNote = folder.InsertNote("Counted", NULL, NULL, 0, 0, "one two three", FALSE, FALSE, "");
    folder.InsertNote("Child", pNote, NULL, 2, 0, "{\\rtf1 x}", FALSE, FALSE, "");
    s_strShown.Empty();
    folder.WriteNoteStatistics(pNote);
    for (const char* pszRow : { "Creation Data:", "Words:", "Count of Subnotes", "RTF", "Description:" })
        EXPECT_NE(-1, s_strShown.Find(pszRow)) << pszRow << " in " << (const char*)s_strShown;
    EXPECT_FALSE(FileExists(GetAppFolder() + "Stat.html"));
    EXPECT_EQ(5, s_rcBrowser.left);
    EXPECT_EQ(5, s_rcBrowser.top);
    EXPECT_EQ(s_rcClient.right - 5, s_rcBrowser.right - s_rcBrowser.left);
    EXPECT_EQ(s_rcClient.bottom - 5, s_rcBrowser.bottom - s_rcBrowser.top);
}

TEST_F(HtmlSettingsTest, WithoutThePageTheDialogOpensAndCloses)
{
    ::DeleteFileA(GetAppFolder() + "Stat.html");
    s_strShown = "untouched";
    ShowAndRead();
    EXPECT_NE(CString("untouched"), s_strShown);
    EXPECT_EQ(5, s_rcBrowser.left);
}
