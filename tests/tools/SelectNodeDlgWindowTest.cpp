/*
 * Opens the note-picking dialog modally on a document of three folders and checks what it
 * preselects, what it returns and when it refuses OK. Run starts a driver whose steps work on the
 * live window while DoModal blocks; results are read from the dialog object after it has closed.
 * The hooks for messages, storing and loading append to g_events, so a test can check the order of
 * these calls as well as their presence. Tests address the folders by the index SetUp gives them:
 * 0 Work, 1 Home, 2 Empty.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "support/DialogDriver.h"
#include "support/DocumentFixture.h"
#include "tools/NoteToolHooks.h"
#include "tools/SelectNodeDlg.h"

namespace {

// The hook lambdas capture nothing, so they reach this log at namespace scope. SetUp empties it,
// and a test that checks two dialogs in turn clears it in between.
std::vector<std::string> g_events;

class SelectNodeDlgTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        INITCOMMONCONTROLSEX icc = { sizeof icc, ICC_WIN95_CLASSES };
        ::InitCommonControlsEx(&icc);
        g_events.clear();
        // Logs the text instead of running the default hook, so a test can compare the exact
        // message. The hook outlives the test object, hence the reset in TearDown.
        CNoteToolHooks::pfnShowInformation = [](const CString& s, CWnd*) { g_events.push_back("told " + std::string(s)); };
        // Work: Alpha > Beta > Gamma, Delta (hidden); Home: Garden; Empty
        CFolderList& folders = Folders();
        OneFolder("Work", [&](CXMLTree& work) {
            m_pAlpha = work.InsertNote("Alpha", NULL, NULL, 2, 0, "{\\rtf1 a}", FALSE, FALSE, "");
            XMLelement* pBeta = work.InsertNote("Beta", m_pAlpha, NULL, 2, 0, "{\\rtf1 b}", FALSE, FALSE, "");
            m_pGamma = work.InsertNote("Gamma", pBeta, NULL, 2, 0, "{\\rtf1 g}", FALSE, FALSE, "");
            XMLelement* pDelta = work.InsertNote("Delta", NULL, NULL, 2, 0, "{\\rtf1 d}", FALSE, FALSE, "");
            // The property alone marks Delta as hidden; whether the tree lists it depends on the
            // folder's m_bShowHidden.
            pDelta->AddProperty("hide", "true");
        });
        for (const char* name : { "Home", "Empty" }) {
            CXMLTree* pFolder = new CXMLTree;
            pFolder->m_strName = name;
            folders.m_arFolders.Add(pFolder);
        }
        folders.m_arFolders[1]->InsertNote("Garden", NULL, NULL, 2, 0, "{\\rtf1 x}", FALSE, FALSE, "");
        // Garden went in behind the starter note, so element 0 is the starter in both folders:
        // Home keeps Garden alone and Empty keeps nothing.
        for (int i : { 1, 2 })  // without the note a new folder starts with
            folders.m_arFolders[i]->DeleteNote(folders.m_arFolders[i]->GetElements()[0], nullptr);
        folders.m_iCurFolder = 0;
    }
    void TearDown() override
    {
        CNoteToolHooks::ResetToDefaults();
        DocumentFixture::TearDown();
    }
    INT_PTR Run(CSelectNodeDlg& dlg, const std::function<void(HWND)>& steps)
    {
        // The driver has to exist before DoModal, which returns only once the dialog has closed.
        // The steps must therefore end the dialog themselves.
        DialogDriver driver(steps);
        INT_PTR nResult = dlg.DoModal();
        EXPECT_TRUE(DialogDriver::Acted());
        return nResult;
    }
    // LB_GETCURSEL gives LB_ERR, which is -1, when no row is selected.
    static int ListSelection(HWND hDlg) { return (int)::SendDlgItemMessageA(hDlg, IDC_PICK_FOLDERS, LB_GETCURSEL, 0, 0); }
    static std::vector<std::string> TreeTexts(HWND hDlg)
    {
        std::vector<std::string> texts;
        HWND hTree = ::GetDlgItem(hDlg, IDC_PICK_TREE);
        for (HTREEITEM h = TreeView_GetRoot(hTree); h; h = TreeView_GetNextItem(hTree, h, TVGN_NEXTVISIBLE))
            texts.push_back(ItemText(hTree, h));
        return texts;
    }
    // The tree copies the text into the local buffer, cut to 127 characters and the terminator.
    static std::string ItemText(HWND hTree, HTREEITEM h)
    {
        char text[128] = {};
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = h;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        TreeView_GetItem(hTree, &item);
        return text;
    }
    XMLelement* m_pAlpha = nullptr;
    XMLelement* m_pGamma = nullptr;
};

TEST_F(SelectNodeDlgTest, TheRememberedFolderIsSelectedWhenItStillExists)
{
    // With three folders the indexes 0 to 2 are valid. A stored 3, one past the end, falls back to
    // the last folder, 2; 5 and -1 select nothing.
    struct Case
    {
        int nStored;
        int nSelected;
    } cases[] = { { 0, 0 }, { 2, 2 }, { 3, 2 }, { 5, -1 }, { -1, -1 } };
    for (const Case& c : cases) {
        g_pBasedApp->WriteSettingInt("CSelectNodeDlg", "iCurSel", c.nStored);
        CSelectNodeDlg dlg("", "");
        // The list never reports -2, so this value surviving would show that the steps did not
        // run.
        int nSelected = -2;
        Run(dlg, [&](HWND hDlg) {
            nSelected = ListSelection(hDlg);
            ClickButton(hDlg, IDCANCEL);
        });
        EXPECT_EQ(c.nSelected, nSelected) << c.nStored;
    }
}

TEST_F(SelectNodeDlgTest, ANotePathPreselectsTheNoteAndOkReturnsFolderAndPath)
{
    CSelectNodeDlg dlg("Work", "Alpha/Beta/Gamma");
    std::string shown;
    INT_PTR nResult = Run(dlg, [&](HWND hDlg) {
        HWND hTree = ::GetDlgItem(hDlg, IDC_PICK_TREE);
        HTREEITEM h = TreeView_GetSelection(hTree);
        shown = h ? ItemText(hTree, h) : "<none>";
        ClickButton(hDlg, IDOK);
    });
    EXPECT_EQ("Gamma", shown);
    ASSERT_EQ(IDOK, nResult);
    EXPECT_EQ(CString("Work"), dlg.m_result.strFolder);
    EXPECT_EQ(0, dlg.m_result.nFolder);
    EXPECT_EQ(CString("Alpha/Beta/Gamma"), dlg.m_result.strNotePath);
    // Compares pointers: the dialog hands out the folder's own element, and the folder's current
    // note is that same element.
    EXPECT_EQ(m_pGamma, dlg.m_pNote);
    EXPECT_EQ(m_pGamma, Folders().m_arFolders[0]->m_pCurrentNote);
}

TEST_F(SelectNodeDlgTest, AFolderWithoutANoteAndNoFolderAtAll)
{
    CSelectNodeDlg dlg("Home", "");
    INT_PTR nResult = Run(dlg, [&](HWND hDlg) {
        // Clears whatever the tree opened with, so OK has a folder but no note: the path comes
        // back empty and the note null.
        TreeView_SelectItem(::GetDlgItem(hDlg, IDC_PICK_TREE), nullptr);
        ClickButton(hDlg, IDOK);
    });
    ASSERT_EQ(IDOK, nResult);
    EXPECT_EQ(CString("Home"), dlg.m_result.strFolder);
    EXPECT_EQ(CString(""), dlg.m_result.strNotePath);
    EXPECT_EQ(nullptr, dlg.m_pNote);

    CSelectNodeDlg none("No such folder", "Alpha");
    bool bStillOpen = false;
    nResult = Run(none, [&](HWND hDlg) {
        ClickButton(hDlg, IDOK);
        // Sampled between the two clicks: had OK been accepted, the dialog would no longer be
        // visible here.
        bStillOpen = ::IsWindowVisible(hDlg) != FALSE;
        ClickButton(hDlg, IDCANCEL);
    });
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_EQ((std::vector<std::string>{ "told Please select a Folder." }), g_events);
}

TEST_F(SelectNodeDlgTest, HiddenNotesShowOnlyWhenTheFolderShowsThem)
{
    for (BYTE bShow : { 0, 1 }) {
        Folders().m_arFolders[0]->m_bShowHidden = bShow;
        CSelectNodeDlg dlg("Work", "");
        std::vector<std::string> texts;
        Run(dlg, [&](HWND hDlg) {
            HWND hTree = ::GetDlgItem(hDlg, IDC_PICK_TREE);
            // Walks the top level only, so Beta and Gamma below Alpha do not appear in the
            // expected lists.
            for (HTREEITEM h = TreeView_GetRoot(hTree); h; h = TreeView_GetNextSibling(hTree, h))
                texts.push_back(ItemText(hTree, h));
            ClickButton(hDlg, IDCANCEL);
        });
        std::vector<std::string> expected = { "Alpha" };
        if (bShow)
            expected.push_back("Delta");
        EXPECT_EQ(expected, texts);
    }
}

// The preselection of the shown folder's note stores the view's note first, so unsaved
// edits are kept; a folder that is not shown leaves the view alone.
TEST_F(SelectNodeDlgTest, PreselectingStoresTheShownNoteFirstAndLeavesOtherFoldersOutOfTheView)
{
    m_settings->m_iCurrentView = 2;
    CDocumentHooks::pfnStoreViewNote = [](CXMLTree*) {
        g_events.push_back("store");
        return TRUE;
    };
    CModelHooks::pfnLoadNoteInView = [](int, CBaseContentNode*, XMLelement* pNote) {
        g_events.push_back("load " + std::string(pNote->GetValue("name")));
        return TRUE;
    };
    CSelectNodeDlg shown("Work", "Alpha/Beta/Gamma");
    // Cancel is enough, since the store and the load happen while the dialog opens and not on OK.
    Run(shown, [](HWND hDlg) { ClickButton(hDlg, IDCANCEL); });
    EXPECT_EQ((std::vector<std::string>{ "store", "load Gamma" }), g_events);

    g_events.clear();
    CSelectNodeDlg other("Home", "Garden");
    Run(other, [](HWND hDlg) { ClickButton(hDlg, IDCANCEL); });
    // The message is evaluated only when the check fails, and then the log has a first entry to
    // read.
    EXPECT_TRUE(g_events.empty()) << g_events[0];
    XMLelement* pGarden = Folders().m_arFolders[1]->GetElements()[0];
    // The model still changes for a folder out of view: Garden becomes Home's current note and
    // carries the selected mark, though no hook ran.
    EXPECT_EQ(pGarden, Folders().m_arFolders[1]->m_pCurrentNote);
    EXPECT_EQ(CString("true"), pGarden->GetValue("selected"));
}

}  // namespace
