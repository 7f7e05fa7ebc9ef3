/*
 * Creates the main frame inside the test process and checks its toolbars, status bar, style list
 * and the files it leaves behind. The fixture removes both ini files, makes the settings and
 * leaves Create to the test, so that a test can first write "Styles.ini" or name a toolbar that
 * shall fail. Destroying the frame is part of what is tested, since that is when the styles are
 * written back and the shared list is emptied.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "app/FolderHelpers.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "framework/StatusBarCtrl.h"
#include "mainwnd/MainFrame.h"

namespace {

const UINT kBars[] = { 105, 287, 59392, 35009, 99, 288, 294, 293, 535, 241, 303, 265, 307, 286 };

class MainFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::DeleteFileA(Path("Styles.ini"));
        ::DeleteFileA(Path("VlmSettings.ini"));
        settings = new CVelmoraSettings;
    }
    void TearDown() override
    {
        // A test that destroys the frame itself sets the pointer to null, which keeps this from
        // touching it a second time.
        if (frame)
            frame->DestroyWindow();
        // The id is static, so a value left here would make the same bar fail in the next test.
        CMainFrame::s_nFailingToolBar = 0;
        // The settings go only after the frame, which works with them while it lives.
        delete settings;
        ::DeleteFileA(Path("Styles.ini"));
        ::DeleteFileA(Path("VlmSettings.ini"));
    }
    void Create()
    {
        frame = new CMainFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Velmora", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600)));
    }
    // Reads the bar's own style bit; IsWindowVisible would also depend on whether the parent
    // windows are shown.
    static bool Shown(CWnd* bar) { return (::GetWindowLongA(bar->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0; }
    static CString Path(const char* name) { return GetAppFolder() + name; }
    // Binary mode keeps each "\r\n" as stored, so the result can be compared byte for byte. A file
    // that cannot be opened gives an empty string.
    static std::string ReadFile(const char* name)
    {
        std::string text;
        if (FILE* f = fopen(Path(name), "rb")) {
            char buf[4096];
            size_t n;
            while ((n = fread(buf, 1, sizeof buf, f)) > 0)
                text.append(buf, n);
            fclose(f);
        }
        return text;
    }

    CVelmoraApp app;
    CVelmoraSettings* settings = nullptr;
    CMainFrame* frame = nullptr;
};

TEST_F(MainFrameTest, CreationMakesEveryBarWithTheDefaultVisibility)
{
    Create();
    for (UINT id : kBars)
        EXPECT_NE(nullptr, frame->GetToolBar(id)) << id;
    EXPECT_EQ(7, frame->GetStatusBar().GetCount());
    EXPECT_EQ(frame, g_pMainFrame);
    for (UINT shown : { 105u, 287u })
        EXPECT_TRUE(Shown(frame->GetToolBar(shown))) << shown;
    for (UINT hidden : { 59392u, 35009u, 99u, 288u, 294u, 293u, 535u, 241u, 303u, 265u, 307u })
        EXPECT_FALSE(Shown(frame->GetToolBar(hidden))) << hidden;
    CString title;
    frame->GetToolBar(293)->GetWindowText(title);
    EXPECT_EQ(CString("Tree Bar"), title);
    EXPECT_TRUE(frame->StylesLoaded());
}

// A bar that cannot be made is left out; the bars after it and the later steps still come.
TEST_F(MainFrameTest, FailedBarIsSkippedAlone)
{
    for (UINT failing : { 105u, 288u, 293u, 286u }) {
        CMainFrame::s_nFailingToolBar = failing;
        Create();
        for (UINT id : kBars)
            EXPECT_EQ(id == failing, frame->GetToolBar(id) == nullptr) << failing << " " << id;
        // the reminder timer was started: killing it succeeds
        EXPECT_TRUE(::KillTimer(frame->GetSafeHwnd(), CMainFrame::kReminderTimer)) << failing;
        frame->DestroyWindow();
        // Cleared so that TearDown does not destroy the last round's frame again.
        frame = nullptr;
    }
}

TEST_F(MainFrameTest, StatusPaneShowsTheViewMode)
{
    Create();
    struct { int mode; const char* text; } cases[] = {
        { 0, "TEXT VIEW" }, { 1, "WEB VIEW" }, { 2, "RTF VIEW" }, { 5, "SOURCE VIEW" }, { 6, "EMPTY VIEW" },
    };
    CStatusBar& status = frame->GetStatusBar();
    for (auto& c : cases) {
        settings->m_iCurrentView = c.mode;
        status.OnUpdateCmdUI(frame, FALSE);
        EXPECT_EQ(CString(c.text), status.GetPaneText(1)) << c.mode;
        EXPECT_FALSE(status.GetPaneStyle(1) & SBPS_DISABLED) << c.mode;
    }
    // Relies on the loop above ending with mode 6: an unknown mode disables the pane without
    // setting a text, so "EMPTY VIEW" is still there.
    for (int other : { -1, 3, 4, 7 }) {
        settings->m_iCurrentView = other;
        status.OnUpdateCmdUI(frame, FALSE);
        EXPECT_TRUE(status.GetPaneStyle(1) & SBPS_DISABLED) << other;
        EXPECT_EQ(CString("EMPTY VIEW"), status.GetPaneText(1)) << other;  // left as it was
    }
}

TEST_F(MainFrameTest, StylesFillTheComboAndAreWrittenBackAtTheEnd)
{
    // The file has to exist before Create, because the styles are loaded while the frame is being
    // made.
    FILE* f = fopen(Path("Styles.ini"), "wb");
    fputs("[Styles]\r\ncount=2\r\nstyle0=Zeta\r\nstyle1=Alpha\r\ncursel=1\r\n", f);
    fclose(f);
    Create();
    ASSERT_EQ(2, CMainFrame::Styles().GetSize());
    EXPECT_EQ(2, frame->GetStyleCombo().GetCount());
    EXPECT_EQ(1, settings->m_iCurStyle);
    frame->DestroyWindow();
    frame = nullptr;
    EXPECT_EQ(0, CMainFrame::Styles().GetSize());
    std::string text = ReadFile("Styles.ini");
    EXPECT_NE(std::string::npos, text.find("style1=Alpha")) << text;
    // The file written above had no such section, so finding it proves that the frame wrote the
    // file anew; "style1=Alpha" alone was there before.
    EXPECT_NE(std::string::npos, text.find("[Zeta]")) << text;
}

// A frame that stopped before its style bar loaded the styles leaves "Styles.ini" as it was.
TEST_F(MainFrameTest, StylesNotLoadedAreNotWritten)
{
    const char* stored = "[Styles]\r\ncount=1\r\nstyle0=Mine\r\n";
    FILE* f = fopen(Path("Styles.ini"), "wb");
    fputs(stored, f);
    fclose(f);
    CMainFrame::s_nFailingToolBar = 283;
    Create();
    EXPECT_FALSE(frame->StylesLoaded());
    // This bar was not the one told to fail; it is missing because creation stopped, unlike the
    // failures above that cost one bar each.
    EXPECT_EQ(nullptr, frame->GetToolBar(59392));
    frame->DestroyWindow();
    frame = nullptr;
    EXPECT_EQ(std::string(stored), ReadFile("Styles.ini"));
}

}
