/*
 * Drives a real main frame window through its menu command ids and checks the folder tabs bar
 * against the folders of the note tree. The fixture builds the frame, puts a counting hook that
 * answers yes in place of the question box, and fetches the tree. Tests then send commands, which
 * are handled before the call returns, and look at the tab texts, the bar's visible style or the
 * current folder to see what changed.
 */
#include <gtest/gtest.h>
#include "support/MainFrameFixture.h"
#include "app/FolderHelpers.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "framework/CmdUI.h"
#include "framework/DockBar.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MyCheckedTreeCtrl.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/XMLTree.h"
#include "support/TabStripReader.h"

#include <memory>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Texts;

// The real main window; its left pane's note tree owns the folders.
class MainFrameTabsTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        // The counter is static and outlives the fixture object, so without this a test would
        // start with the questions of the one before.
        s_nQuestions = 0;
        MainFrameFixture::SetUp();
        // A lambda without captures converts to a plain function pointer, which is why the counter
        // it raises has to be static.
        CNoteTreeHooks::pfnAskOnce = [](const CString&, const CString&, const CString&) {
            ++s_nQuestions;
            return IDYES;
        };
        tree = CNoteViews::GetConnectedTree();
        ASSERT_NE(nullptr, tree);
    }
    Texts Tabs() { return ReadTabTexts(FindFolderTabs(frame->GetSafeHwnd())); }
    void Command(UINT nId) { frame->SendMessage(WM_COMMAND, nId, 0); }

    CCheckedTreeCtrl* tree = nullptr;
    static int s_nQuestions;
};

int MainFrameTabsTest::s_nQuestions = 0;

TEST_F(MainFrameTabsTest, FrameCreatesTheTabsBarAtTheTopWithOneTabPerFolder)
{
    HWND hTabs = FindFolderTabs(frame->GetSafeHwnd());
    ASSERT_NE(nullptr, hTabs);
    EXPECT_EQ(hTabs, frame->GetTabsBar().GetTabCtrl().GetSafeHwnd());
    EXPECT_EQ((Texts{ "Folder #1" }), Tabs());
    CTabToolbarCtrl& bar = frame->GetTabsBar();
    EXPECT_EQ((int)CMainFrame::kTabsBar, bar.GetDlgCtrlID());
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, (UINT)::GetDlgCtrlID(::GetParent(bar.GetSafeHwnd())));
    EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
}

struct CheckUI : public CCmdUI
{
    // Starting at -1 tells an update that never called SetCheck from one that cleared the check
    // with 0.
    int nCheck = -1;
    void SetCheck(int n) override { nCheck = n; }
};

TEST_F(MainFrameTabsTest, ViewFoldersShowsAndHidesTheBar)
{
    CTabToolbarCtrl& bar = frame->GetTabsBar();
    // The bar starts out visible, so three toggles must leave it hidden, shown and hidden again.
    for (BOOL bVisible : { FALSE, TRUE, FALSE }) {
        Command(33041);
        EXPECT_EQ(bVisible, (bar.GetStyle() & WS_VISIBLE) != 0);
        CheckUI ui;
        ui.m_nID = 33041;
        ui.DoUpdate(frame, FALSE);
        EXPECT_EQ(bVisible ? 1 : 0, ui.nCheck);
    }
}

TEST_F(MainFrameTabsTest, FolderDescriptionIsEditedInTheTextDialog)
{
    static std::string s_caption;
    static UINT s_nTemplate = 0;
    CNoteTreeHooks::pfnAskText = [](CString& strText, const CString& strCaption, UINT nTemplate, CWnd*) -> BOOL {
        s_caption = (const char*)strCaption;
        s_nTemplate = nTemplate;
        // Appending to the text passed in proves both directions: "Plans and more" can only result
        // if the old description was offered and the edited one stored.
        strText += " and more";
        return TRUE;
    };
    tree->GetCurrentFolder()->m_strDescription = "Plans";
    Command(35270);
    EXPECT_EQ("Enter a description", s_caption);
    EXPECT_EQ(126u, s_nTemplate);
    EXPECT_EQ(CString("Plans and more"), tree->GetCurrentFolder()->m_strDescription);
}

TEST_F(MainFrameTabsTest, FolderCommandsReachTheTabsBarAndFollowTheUpdateRules)
{
    Command(32984);  // Folders > New
    Command(32984);
    EXPECT_EQ((Texts{ "Folder #1", "Folder #2", "Folder #3" }), Tabs());
    // A new folder becomes the current one, so the moves below act on "Folder #3".
    EXPECT_EQ(2, tree->GetCurrentFolderIndex());

    Command(32991);  // Move Right: the last folder cannot move right
    EXPECT_EQ((Texts{ "Folder #1", "Folder #2", "Folder #3" }), Tabs());
    Command(32993);  // Make First
    EXPECT_EQ((Texts{ "Folder #3", "Folder #1", "Folder #2" }), Tabs());
    Command(32990);  // Move Left: the first folder cannot move left
    EXPECT_EQ((Texts{ "Folder #3", "Folder #1", "Folder #2" }), Tabs());
    Command(33000);  // Sort ascending
    EXPECT_EQ((Texts{ "Folder #1", "Folder #2", "Folder #3" }), Tabs());
    // Only the sort has asked; the two new folders and the moves before it raised no question.
    EXPECT_EQ(1, s_nQuestions);
    s_nQuestions = 0;

    Command(32988);  // Delete
    Command(32988);
    EXPECT_EQ(2, s_nQuestions);
    EXPECT_EQ((Texts{ "Folder #3" }), Tabs());
    Command(32988);  // one folder left: disabled
    EXPECT_EQ(2, s_nQuestions);
    EXPECT_EQ((Texts{ "Folder #3" }), Tabs());
}

}
