// The note statistics dialog: the page the statistics routine writes, read back through the
// browser control, kept 5 pixels in from the dialog's top left while it is resized.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <windows.h>
#include <mshtmdid.h>
#include <mshtml.h>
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
    static std::string s_strFile;  // the page file as the dialog shows it
    static RECT s_rcBrowser, s_rcClient;
    static LONG s_nDownloadOptions;

    // Runs the dialog on the page there is; keeps what it shows, made 100 pixels larger each way.
    static void ShowAndRead()
    {
        CHtmlSettings dlg;
        DialogDriver driver([&dlg](HWND hDlg) {
            s_strShown = dlg.m_browser.GetOwnDisplay().m_hWnd ? dlg.m_browser.GetOwnDisplay().GetPage() : CString("<none>");
            std::ifstream file((const char*)(GetAppFolder() + "Stat.html"), std::ios::binary);
            s_strFile.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            VARIANT v;
            ::VariantInit(&v);
            s_nDownloadOptions = dlg.m_browser.OnAmbientProperty(nullptr, DISPID_AMBIENT_DLCONTROL, &v) ? v.lVal : 0;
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
std::string HtmlSettingsTest::s_strFile;
RECT HtmlSettingsTest::s_rcBrowser, HtmlSettingsTest::s_rcClient;
LONG HtmlSettingsTest::s_nDownloadOptions;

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

// A description from another user's directory or a received document is shown as text,
// never run: its markup escaped, and the browser told to run no scripts.
TEST_F(HtmlSettingsTest, TheNotesOwnTextsAreShownAsTextWithScriptsOff)
{
    CModelHooks::pfnShowNoteStatistics = ShowAndRead;
    CModelHooks::pfnGetViewText = [](CString& strText, int& nLines) {
        strText.Empty();
        nLines = 0;
    };
    CXMLTree folder;
    XMLelement* pNote = folder.InsertNote("Shared", NULL, NULL, 0, 0, "text", FALSE, FALSE, "");
    pNote->SetValue("description", "<script>alert('x')</script> Tom & Jerry");
    pNote->SetValue("Create time", "<img src=x onerror=alert(1)>");
    s_strShown.Empty();
    s_nDownloadOptions = 0;
    folder.WriteNoteStatistics(pNote);
    EXPECT_NE(std::string::npos, s_strFile.find("&lt;script&gt;alert('x')&lt;/script&gt; Tom &amp; Jerry")) << s_strFile;
    EXPECT_NE(std::string::npos, s_strFile.find("&lt;img src=x onerror=alert(1)&gt;")) << s_strFile;
    EXPECT_EQ(std::string::npos, s_strFile.find("<script>"));
    EXPECT_EQ(std::string::npos, s_strFile.find("<img"));
    // shown as text
    EXPECT_NE(-1, s_strShown.Find("Tom & Jerry")) << (const char*)s_strShown;
    EXPECT_EQ(DLCTL_NO_SCRIPTS, s_nDownloadOptions & DLCTL_NO_SCRIPTS);
    EXPECT_EQ(DLCTL_DLIMAGES, s_nDownloadOptions & DLCTL_DLIMAGES);
}
