/*
 * Drives the folder tabs bar inside a real, visible frame and checks that tabs, note tree and
 * document stay in step. Tests act through mouse messages or the bar's own commands, then compare
 * TabTexts and TreeTexts with the expected lists and the tab selection with the tree's folder
 * index. Questions, typed names and the directory picker are answered by replaceable functions and
 * prepared texts, so no dialog waits for a user. Folders and settings that a bar reads at creation
 * must be prepared before CreateBar. Painting, docking and menus are observed from real windows,
 * which is why coordinates, message order and cursor position matter.
 */
#include "tooltip/PPToolTip.h"
#include "support/DialogDriver.h"
#include "support/NoteWindowFixture.h"
#include "framework/DC.h"
#include "framework/DockBar.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "mainwnd/TabToolbarCtrl.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The first word has five letters, the range TypeIntoView replaces, so typing Gamma leaves "Gamma
// text".
const char* const kRtfW = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Alpha text\\par}";
const char* const kRtfM = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Misc text\\par}";
const char* const kSharedCreated =
    "Shared Velmora folder was created.\n\n Warning !!!\n\n This is experimental upgrade.\nUse carefulle";

typedef std::vector<std::string> Texts;

// A frame with the note tree over three folders "Work" (W1), "Home" (H1) and
// "Misc" (M1, M2), and the tabs bar docked in it.
class TabToolbarTest : public NoteWindowFixture
{
protected:
    void SetUp() override
    {
        NoteWindowFixture::SetUp();
        // Static members outlive a test, so the counter starts again here.
        s_nQuestions = 0;
        // The hook is a plain function pointer, so the lambda cannot capture the fixture and
        // records into static members instead. Answering yes lets delete and sort go ahead; a test
        // that wants a refusal installs its own hook afterwards.
        CNoteTreeHooks::pfnAskOnce = [](const CString&, const CString& strKey, const CString&) {
            ++s_nQuestions;
            s_strLastKey = (const char*)strKey;
            return IDYES;
        };
        Folder().m_strName = "Work";
        Folder().DeleteAllNotes();
        m_pW1 = AddNote("W1", 2, kRtfW);
        AddFolder("Home", { "H1" });
        AddFolder("Misc", { "M1", "M2" });
        m_pTree->SetCurrentFolderIndex(0);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pTree->MoveWindow(0, 150, 200, 250);  // clear of the top dock bar
        // The frame has to be on the screen for the tests that read pixels, open menus or place
        // the cursor over a tab.
        m_pFrame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // The bar is a child of the frame, so it is destroyed before the base fixture takes its
        // windows down.
        m_pBar.reset();
        // The picker is static and would otherwise carry over into the next test, along with its
        // pointer to a temporary folder that no longer exists.
        CTabToolbarCtrl::s_pfnBrowseForFolder = s_pfnDefaultBrowse;
        NoteWindowFixture::TearDown();
    }
    void AddFolder(const char* pszName, std::vector<const char*> notes)
    {
        CXMLTree* pFolder = new CXMLTree;
        pFolder->m_strName = pszName;
        // Removes whatever a new folder starts with, so that the tree shows exactly the notes
        // passed in.
        pFolder->DeleteAllNotes();
        for (const char* pszNote : notes) {
            XMLelement* pNote = pFolder->InsertNote(pszNote, nullptr, nullptr, 2, 0, CString(), FALSE, FALSE, CString());
            pFolder->GetNoteBody(pNote)->SetText(kRtfM);
        }
        m_pTree->GetFolders().m_arFolders.Add(pFolder);
    }
    // The assertion sits in a helper, so a failure leaves only this function and the calling test
    // runs on. RecalcLayout then gives the docked bar its place and size, which the mouse and
    // pixel tests depend on.
    void CreateBar()
    {
        m_pBar.reset(new CTabToolbarCtrl);
        ASSERT_TRUE(m_pBar->CreateTabsBar(m_pFrame, 180));
        m_pFrame->RecalcLayout();
    }
    CWindowTabCtrl& Tabs() { return m_pBar->GetTabCtrl(); }
    Texts TabTexts()
    {
        Texts texts;
        for (int i = 0; i < Tabs().GetItemCount(); ++i) {
            char szText[260] = {};
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            item.pszText = szText;
            // One less than the buffer, so the zero byte at its end stays in place.
            item.cchTextMax = 259;
            Tabs().GetItem(i, &item);
            texts.push_back(szText);
        }
        return texts;
    }
    // Walks the top level only; notes nested under another note would not appear in the list.
    Texts TreeTexts()
    {
        Texts texts;
        for (HTREEITEM h = m_pTree->GetRootItem(); h; h = m_pTree->GetNextSiblingItem(h))
            texts.push_back((const char*)m_pTree->GetItemText(h));
        return texts;
    }
    int FolderCount() { return (int)m_pTree->GetFolders().m_arFolders.GetSize(); }
    CPoint TabCentre(int nTab)
    {
        CRect rect;
        Tabs().GetItemRect(nTab, &rect);
        return rect.CenterPoint();
    }
    // SendMessage returns after the control has handled the click, so the caller can check the
    // result at once. The position travels in the message itself, and the real cursor stays where
    // it is.
    void ClickTab(int nTab)
    {
        CPoint pt = TabCentre(nTab);
        Tabs().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        Tabs().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    // Posts the message with the cursor at the tab control's point, so that the
    // handler finds the point in the message position.
    void PostAt(HWND hWnd, CPoint ptTabs, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The screen position is recorded when a message is posted; one that is merely sent would
        // leave the handler with the position of an earlier message.
        CPoint ptScreen = ptTabs;
        ::ClientToScreen(Tabs().GetSafeHwnd(), &ptScreen);
        ::SetCursorPos(ptScreen.x, ptScreen.y);
        ::PostMessageA(hWnd, message, wParam, lParam);
        MSG msg;
        // Runs until the queue is empty, so the posted message is handled before the function
        // returns and may point to the caller's local variables. If a handler opens a menu, its
        // modal loop runs inside DispatchMessageA, and something else has to close it.
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    void TypeIntoView(const char* pszText)
    {
        ASSERT_NE(nullptr, NoteView());
        NoteView()->SetSel(0, 5);
        NoteView()->SendMessage(EM_REPLACESEL, FALSE, (LPARAM)pszText);
    }
    // Pixels of the colour inside the tab's rectangle, as painted on the screen.
    int CountTabColour(int nTab, COLORREF clr)
    {
        // RDW_UPDATENOW paints before the call returns, so the pixels read below show the current
        // settings. Only exact matches count, which leaves out the blended edge pixels of smoothed
        // text.
        Tabs().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        CRect rect;
        Tabs().GetItemRect(nTab, &rect);
        HDC hDC = ::GetDC(Tabs().GetSafeHwnd());
        int n = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (::GetPixel(hDC, x, y) == clr)
                    ++n;
        ::ReleaseDC(Tabs().GetSafeHwnd(), hDC);
        return n;
    }

    std::unique_ptr<CTabToolbarCtrl> m_pBar;
    XMLelement* m_pW1 = nullptr;
    static int s_nQuestions;
    static std::string s_strLastKey;
    static BOOL (*const s_pfnDefaultBrowse)(CString&);
};

int TabToolbarTest::s_nQuestions = 0;
std::string TabToolbarTest::s_strLastKey;
// Keeps the picker found at start-up, before a test puts in its own.
BOOL (*const TabToolbarTest::s_pfnDefaultBrowse)(CString&) = CTabToolbarCtrl::s_pfnBrowseForFolder;

TEST_F(TabToolbarTest, TabsShowTheFoldersInOrderAndMarkTheCurrentOne)
{
    // Set before the bar exists, so the bar has to pick up the current folder from the tree as it
    // is created.
    m_pTree->SetCurrentFolderIndex(1);
    CreateBar();
    EXPECT_EQ(g_pTabToolbar, m_pBar.get());
    EXPECT_EQ((Texts{ "Work", "Home", "Misc" }), TabTexts());
    EXPECT_EQ(1, Tabs().GetCurSel());
    EXPECT_EQ(CTabToolbarCtrl::kTabCtrlId, (int)Tabs().GetDlgCtrlID());
    EXPECT_EQ(180, m_pBar->GetDlgCtrlID());
    EXPECT_TRUE(Tabs().GetStyle() & TCS_OWNERDRAWFIXED);
    EXPECT_TRUE(Tabs().IsWindowVisible());
    CString strTitle;
    m_pBar->GetWindowText(strTitle);
    EXPECT_STREQ("Tabs Bar", strTitle);

    // a folder change made elsewhere shows with the next refresh
    m_pTree->GetFolders().m_arFolders[2]->m_strName = "Other";
    // Changes the tree behind the bar's back; the name and the selection reach the tabs through
    // RefreshTabs.
    m_pTree->SetCurrentFolderIndex(2);
    m_pBar->RefreshTabs();
    EXPECT_EQ((Texts{ "Work", "Home", "Other" }), TabTexts());
    EXPECT_EQ(2, Tabs().GetCurSel());
    m_pBar.reset();
    EXPECT_EQ(nullptr, g_pTabToolbar);
}

TEST_F(TabToolbarTest, ClickingATabStoresTheOpenNoteAndShowsThatFolder)
{
    CreateBar();
    m_pTree->FillTree(FALSE);
    Select(m_pW1);
    TypeIntoView("Gamma");
    // Cleared after typing, so the flag found set below can only come from storing the note on the
    // folder change.
    m_doc->SetModifiedFlag(FALSE);

    ClickTab(2);
    EXPECT_EQ(2, m_pTree->GetCurrentFolderIndex());
    // The index of the folder just left, here Work.
    EXPECT_EQ(0, g_pSettings->m_iPrevFolder);
    EXPECT_EQ(2, Tabs().GetCurSel());
    EXPECT_EQ((Texts{ "M1", "M2" }), TreeTexts());
    EXPECT_NE(-1, m_pTree->GetFolders().m_arFolders[0]->GetNoteBody(m_pW1)->GetText().Find("Gamma text"));
    EXPECT_TRUE(m_doc->IsModified());

    // Coming back loads the note from the folder again, which shows that the typed text reached
    // the stored note and not just the view.
    ClickTab(0);
    EXPECT_EQ((Texts{ "W1" }), TreeTexts());
    Select(m_pW1);
    ASSERT_NE(nullptr, NoteView());
    CString strText = NoteView()->GetText();
    EXPECT_NE(-1, strText.Find("Gamma text")) << (const char*)strText;
}

// What the Folders menu showed when it was open, recorded by a timer that then closes it.
int g_nMenuItems = -1;
// These are globals because a timer procedure receives no pointer of the caller's. -1 means that
// no menu has been seen.
int g_nFolderWhileMenuOpen = -1;
CCheckedTreeCtrl* g_pMenuTree = nullptr;

// Does nothing until a popup is on the screen; the timer repeats, so a menu that opens late is
// caught on a later tick. The folder index is read before EndMenu, because the test has to know
// the state while the menu was still open.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hPopup = ShownPopupMenu();
    if (!hPopup)
        return;
    g_nMenuItems = ::GetMenuItemCount((HMENU)::SendMessageA(hPopup, MN_GETHMENU, 0, 0));
    g_nFolderWhileMenuOpen = g_pMenuTree->GetCurrentFolderIndex();
    ::EndMenu();
}

TEST_F(TabToolbarTest, RightClickOnATabMakesItsFolderCurrentThenOpensTheFoldersMenu)
{
    // a main menu whose sixth popup is "Folders" with two items
    HMENU hMenu = ::CreateMenu();
    for (int i = 0; i < 6; ++i) {
        HMENU hPopup = ::CreatePopupMenu();
        ::AppendMenuA(hPopup, MF_STRING, 32984, "New");
        // Only the sixth popup gets a second item, so a count of 2 identifies it as the one that
        // was shown.
        if (i == 5)
            ::AppendMenuA(hPopup, MF_STRING, 32986, "Rename");
        ::AppendMenuA(hMenu, MF_POPUP, (UINT_PTR)hPopup, i == 5 ? "Folders" : "Other");
    }
    ::SetMenu(m_pFrame->GetSafeHwnd(), hMenu);
    m_app->m_pMainWnd = m_pFrame;
    CreateBar();
    m_pTree->FillTree(FALSE);
    g_nMenuItems = g_nFolderWhileMenuOpen = -1;
    g_pMenuTree = m_pTree.get();
    // Started before the click: the menu holds up PostAt until it closes, and the timer callback
    // runs from the menu's own message loop.
    UINT_PTR nTimer = ::SetTimer(nullptr, 0, 100, CloseMenu);

    PostAt(Tabs().GetSafeHwnd(), TabCentre(1), WM_RBUTTONDOWN, MK_RBUTTON, 0);
    EXPECT_EQ(2, g_nMenuItems) << "the Folders popup";
    EXPECT_EQ(1, g_nFolderWhileMenuOpen) << "the folder was current before the menu opened";
    EXPECT_EQ(1, m_pTree->GetCurrentFolderIndex());
    EXPECT_EQ(1, Tabs().GetCurSel());
    EXPECT_EQ((Texts{ "H1" }), TreeTexts());

    g_nMenuItems = -1;
    CRect rcClient;
    Tabs().GetClientRect(&rcClient);
    // Two pixels in from the lower right corner, beyond the three short tabs.
    PostAt(Tabs().GetSafeHwnd(), CPoint(rcClient.right - 2, rcClient.bottom - 2), WM_RBUTTONDOWN, MK_RBUTTON, 0);
    ::Sleep(150);
    // The sleep outlasts the 100 ms timer, and this harmless move pumps the queue once more. A
    // menu opened by the click would have been recorded by then.
    PostAt(Tabs().GetSafeHwnd(), CPoint(rcClient.right - 2, rcClient.bottom - 2), WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(-1, g_nMenuItems) << "no menu beside the tabs";
    EXPECT_EQ(1, m_pTree->GetCurrentFolderIndex());
    ::KillTimer(nullptr, nTimer);
    m_app->m_pMainWnd = nullptr;
}

// Every command stores the open note first and shows its result in the tabs and the tree.
TEST_F(TabToolbarTest, FolderCommandsUpdateTheTabsAndTheTree)
{
    CreateBar();
    m_pTree->FillTree(FALSE);
    Select(m_pW1);
    TypeIntoView("Delta");
    m_doc->SetModifiedFlag(FALSE);

    m_pBar->NewFolder();
    // The new folder takes its number from the three folders present before it, becomes current
    // and holds one note.
    EXPECT_EQ((Texts{ "Work", "Home", "Misc", "Folder #3" }), TabTexts());
    EXPECT_EQ(3, Tabs().GetCurSel());
    EXPECT_EQ((Texts{ "Note #1" }), TreeTexts());
    EXPECT_NE(-1, m_pTree->GetFolders().m_arFolders[0]->GetNoteBody(m_pW1)->GetText().Find("Delta text"));
    EXPECT_TRUE(m_doc->IsModified());

    // One prepared name serves the first rename; the second finds none left and must change
    // nothing.
    s_typedTexts = { "Travel" };
    m_pBar->RenameFolder();
    EXPECT_EQ((Texts{ "Work", "Home", "Misc", "Travel" }), TabTexts());
    m_pBar->RenameFolder();  // cancelled
    EXPECT_EQ((Texts{ "Work", "Home", "Misc", "Travel" }), TabTexts());

    // The folder Travel stays current through the moves, and its index goes from 3 to 2, 0, 1 and
    // back to 3.
    m_pBar->MoveFolderLeft();
    EXPECT_EQ((Texts{ "Work", "Home", "Travel", "Misc" }), TabTexts());
    EXPECT_EQ(2, Tabs().GetCurSel());
    m_pBar->MakeFolderFirst();
    EXPECT_EQ((Texts{ "Travel", "Work", "Home", "Misc" }), TabTexts());
    EXPECT_EQ(0, Tabs().GetCurSel());
    m_pBar->MoveFolderRight();
    EXPECT_EQ((Texts{ "Work", "Travel", "Home", "Misc" }), TabTexts());
    m_pBar->MakeFolderLast();
    EXPECT_EQ((Texts{ "Work", "Home", "Misc", "Travel" }), TabTexts());
    EXPECT_EQ(3, m_pTree->GetCurrentFolderIndex());
    EXPECT_EQ((Texts{ "Note #1" }), TreeTexts());

    // FALSE sorts from Z to A. The selection goes to the first tab and does not follow Travel,
    // which now stands at index 1.
    m_pBar->SortFolders(FALSE);
    EXPECT_EQ("PageSort", s_strLastKey);
    EXPECT_EQ((Texts{ "Work", "Travel", "Misc", "Home" }), TabTexts());
    EXPECT_EQ(0, Tabs().GetCurSel());
    EXPECT_EQ((Texts{ "W1" }), TreeTexts());

    // The bar is not refreshed here, so tab 0 is still the selected one. Misc is deleted all the
    // same, because the command goes by the tree's index.
    m_pTree->SetCurrentFolderIndex(2);
    m_pBar->DeleteFolder();
    EXPECT_EQ("DelPage", s_strLastKey);
    EXPECT_EQ((Texts{ "Work", "Travel", "Home" }), TabTexts());
    // After a deletion the folder to the left becomes current, so index 2 gives 1. Deleting index
    // 0 has no left neighbour and stays at 0.
    EXPECT_EQ(1, Tabs().GetCurSel());
    EXPECT_EQ((Texts{ "Note #1" }), TreeTexts());
    m_pTree->SetCurrentFolderIndex(0);
    m_pBar->DeleteFolder();
    EXPECT_EQ((Texts{ "Travel", "Home" }), TabTexts());
    EXPECT_EQ(0, Tabs().GetCurSel());
}

// The tree's scroll positions belong to the folder that was shown, not to the one shown next.
TEST_F(TabToolbarTest, ScrollPositionsStayWithTheFolderThatWasShown)
{
    // Eighty notes are far more than the 250 pixel high tree can show, so there is something to
    // scroll.
    for (int i = 0; i < 80; ++i)
        AddNote("more", 2, kRtfW);
    CreateBar();
    m_pTree->FillTree(FALSE);
    m_pTree->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    int nScrolled = m_pTree->GetScrollPos(SB_VERT);
    ASSERT_GT(nScrolled, 0);
    m_pBar->NewFolder();
    // The position must be stored before the current index changes; otherwise the new folder would
    // receive the old one's offset.
    EXPECT_EQ(nScrolled, m_pTree->GetFolders().m_arFolders[0]->m_nVScrollPos);
    EXPECT_EQ(0, m_pTree->GetCurrentFolder()->m_nVScrollPos);
    EXPECT_EQ(0, m_pTree->GetScrollPos(SB_VERT));
}

TEST_F(TabToolbarTest, AnsweringNoLeavesTheFolders)
{
    CreateBar();
    // Replaces the hook that answers yes, which the next SetUp installs again.
    CNoteTreeHooks::pfnAskOnce = [](const CString&, const CString&, const CString&) { return IDNO; };
    m_pBar->DeleteFolder();
    m_pBar->SortFolders(TRUE);
    EXPECT_EQ((Texts{ "Work", "Home", "Misc" }), TabTexts());
}

// A second folder is "Folder #2", not a second "Folder #1" that lookups by name would never find.
TEST_F(TabToolbarTest, NewFolderOfAOneFolderDocumentIsFolderTwo)
{
    // Drops the three folders of the fixture for a fresh document with the single folder "Folder
    // #1".
    m_doc->OnNewDocument();
    CreateBar();
    EXPECT_EQ((Texts{ "Folder #1" }), TabTexts());
    m_pBar->NewFolder();
    EXPECT_EQ((Texts{ "Folder #1", "Folder #2" }), TabTexts());
    EXPECT_TRUE(m_pBar->SelectFolderByName("Folder #2"));
    EXPECT_EQ(1, m_pTree->GetCurrentFolderIndex());
    EXPECT_TRUE(m_pBar->SelectFolderByName("Folder #1"));
    EXPECT_EQ(0, m_pTree->GetCurrentFolderIndex());
}

// The last folder stays, even when the command reaches the bar with one folder left.
TEST_F(TabToolbarTest, DeleteRefusesTheLastFolder)
{
    m_doc->OnNewDocument();
    CreateBar();
    m_pBar->DeleteFolder();
    // The refusal comes before the question, so the user is not asked to confirm something that
    // cannot happen.
    EXPECT_EQ(0, s_nQuestions);
    EXPECT_EQ(1, FolderCount());
    EXPECT_EQ((Texts{ "Folder #1" }), TabTexts());
    EXPECT_EQ(0, m_pTree->GetCurrentFolderIndex());
}

TEST_F(TabToolbarTest, SelectFolderByNameTakesTheExactName)
{
    CreateBar();
    EXPECT_TRUE(m_pBar->SelectFolderByName("Misc"));
    EXPECT_EQ(2, m_pTree->GetCurrentFolderIndex());
    EXPECT_EQ(2, Tabs().GetCurSel());
    EXPECT_EQ((Texts{ "M1", "M2" }), TreeTexts());
    // The comparison is case-sensitive, and a name that is not found leaves the current folder
    // alone.
    EXPECT_FALSE(m_pBar->SelectFolderByName("misc"));
    EXPECT_FALSE(m_pBar->SelectFolderByName(""));
    EXPECT_EQ(2, m_pTree->GetCurrentFolderIndex());
}

TEST_F(TabToolbarTest, NewSharedFolderThatCannotBeWrittenAddsNoFolderAndSaysSo)
{
    // The picker cannot capture the local folder, so it reaches it through this static pointer,
    // set anew in each run.
    static TempFolder* s_pDir = nullptr;
    TempFolder dir;
    s_pDir = &dir;
    // A plain file occupies the name the first note's directory needs, so creating that directory
    // fails.
    TempFolder::WriteFile(dir / "00000", "a file where the note's folder belongs");
    CTabToolbarCtrl::s_pfnBrowseForFolder = [](CString& strDirectory) -> BOOL {
        strDirectory = s_pDir->Path().c_str();
        return TRUE;
    };
    CreateBar();
    m_doc->SetModifiedFlag(FALSE);
    m_pBar->NewSharedFolder();
    EXPECT_EQ(3, FolderCount());
    EXPECT_EQ(0, m_pTree->GetCurrentFolderIndex());
    EXPECT_EQ((Texts{ "Work", "Home", "Misc" }), TabTexts());
    ASSERT_EQ(1u, s_messages.size());
    EXPECT_NE(std::string::npos, s_messages[0].find("00000")) << s_messages[0];
    // The failed attempt must leave no description file behind, since that would mark the
    // directory as a shared folder.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((dir / "description.txt").c_str()));
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(TabToolbarTest, NewSharedFolderShowsTheDirectorysNotes)
{
    static TempFolder* s_pDir = nullptr;
    TempFolder dir;
    s_pDir = &dir;
    CTabToolbarCtrl::s_pfnBrowseForFolder = [](CString& strDirectory) -> BOOL {
        strDirectory = s_pDir->Path().c_str();
        // The path has to work without its closing backslash; the message checked below shows it
        // with the backslash again.
        strDirectory = strDirectory.Left(strDirectory.GetLength() - 1);  // without the final backslash
        return TRUE;
    };
    CreateBar();
    m_pBar->NewSharedFolder();
    EXPECT_EQ((Texts{ "Work", "Home", "Misc", "Shared Folder #3" }), TabTexts());
    EXPECT_EQ(3, Tabs().GetCurSel());
    EXPECT_EQ((Texts{ "New Shared Note" }), TreeTexts());
    EXPECT_EQ((std::vector<std::string>{ kSharedCreated }), s_messages);

    // a directory that already is a shared folder: it is opened, and said so
    const std::string strOpened = "The shared Velmora folder in " + dir.Path() + " was opened.";
    s_messages.clear();
    m_pBar->NewSharedFolder();
    // Opening the same directory again adds another folder and does not return to the one already
    // in the list: 3, then 4, now 5.
    EXPECT_EQ(5, FolderCount());
    EXPECT_EQ((std::vector<std::string>{ strOpened }), s_messages);
    // and a share whose "description.txt" was not copied with its notes gets only that file
    TempFolder::Remove(dir / "description.txt");
    // Changes the note's name on disk, so that seeing Kept in the tree proves the share was read
    // and not written afresh.
    TempFolder::WriteFile(dir / "00000\\Name.txt", "Kept");
    s_messages.clear();
    m_pBar->NewSharedFolder();
    EXPECT_EQ(6, FolderCount());
    EXPECT_EQ((Texts{ "Kept" }), TreeTexts());
    EXPECT_EQ((std::vector<std::string>{ strOpened }), s_messages);
    EXPECT_EQ("Velmora Shared Folder", TempFolder::ReadFile(dir / "description.txt"));

    // A cancelled picker adds nothing, so the count stays at 6.
    CTabToolbarCtrl::s_pfnBrowseForFolder = [](CString&) -> BOOL { return FALSE; };
    m_pBar->NewSharedFolder();
    EXPECT_EQ(6, FolderCount());
}

TEST_F(TabToolbarTest, AutoCalendarFolderReadsItsCountAndIcons)
{
    g_pSettings->WriteInt("Settings", "iCountAutoCal", 2);
    g_pSettings->WriteInt("Settings", "iRootIcon", 12);
    CreateBar();
    m_pBar->NewAutoCalendarFolder();
    // The keys are removed as soon as they have been used, so that they do not influence a later
    // test.
    g_pSettings->ClearKey("Settings", "iCountAutoCal");
    g_pSettings->ClearKey("Settings", "iRootIcon");
    EXPECT_EQ((Texts{ "Work", "Home", "Misc", "Autocalendar" }), TabTexts());
    // One note for each step of the count, named by its number: 2 gives "1" and "2".
    EXPECT_EQ((Texts{ "1", "2" }), TreeTexts());
    CXMLTree* pFolder = m_pTree->GetCurrentFolder();
    EXPECT_EQ(2, pFolder->m_nAutoCalCount);
    EXPECT_EQ(CString("12"), pFolder->GetElements()[0]->GetValue("icon"));
}

TEST_F(TabToolbarTest, BarDocksAtTheBottomWithTheTabsFacingDownAndTurnsThemUpAtTheTop)
{
    // Set first, because the side to dock at is chosen while the bar is created.
    g_pSettings->m_bShowTabAsBottom = 1;
    CreateBar();
    // A docked bar is a child of one of the frame's dock bars, whose control ID tells the edge.
    EXPECT_EQ(AFX_IDW_DOCKBAR_BOTTOM, (UINT)::GetDlgCtrlID(::GetParent(m_pBar->GetSafeHwnd())));
    EXPECT_TRUE(Tabs().GetStyle() & TCS_BOTTOM);
    CRect rcBar, rcFrame;
    m_pBar->GetWindowRect(&rcBar);
    m_pFrame->GetClientRect(&rcFrame);
    // The bar's rectangle is in screen coordinates, so the frame's must be converted before the
    // two are compared.
    m_pFrame->ClientToScreen(&rcFrame);
    EXPECT_GT(rcBar.top, rcFrame.CenterPoint().y) << "in the lower half of the frame";
    EXPECT_GT(rcBar.Height(), 10);

    m_pFrame->DockControlBar(m_pBar.get(), AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, (UINT)::GetDlgCtrlID(::GetParent(m_pBar->GetSafeHwnd())));
    EXPECT_FALSE(Tabs().GetStyle() & TCS_BOTTOM);
    m_pFrame->DockControlBar(m_pBar.get(), AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_TRUE(Tabs().GetStyle() & TCS_BOTTOM);
    m_pFrame->FloatControlBar(m_pBar.get(), CPoint(50, 50));
    EXPECT_FALSE(Tabs().GetStyle() & TCS_BOTTOM) << "a floating bar faces its tabs up";
}

// The bar's own gripper painter, which the program leaves to the framework: raised grooves 4
// pixels inside the window's edge, two side by side or one, down the left of a bar docked at the
// top or the bottom and along the top of one docked at a side; nothing while it floats or when it
// cannot dock.
TEST_F(TabToolbarTest, DrawGripperPaintsGroovesByWhereTheBarIsDocked)
{
    // The background is a colour unlike the usual system ones, so a pixel left unpainted can be
    // told from either edge of a groove.
    const COLORREF kBlank = RGB(1, 2, 3), kHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT),
                   kShadow = ::GetSysColor(COLOR_BTNSHADOW);
    // In nDock, 0 stands for floating. nGrooves is the number expected, and bDown tells whether
    // the grooves run down the bar or along it, which decides where pixels are sampled.
    const struct { const char* pszWhere; UINT nDock; BOOL bOneLine, bDocking; int nGrooves; bool bDown; } cases[] = {
        { "top", AFX_IDW_DOCKBAR_TOP, FALSE, TRUE, 2, true },
        { "top, one line", AFX_IDW_DOCKBAR_TOP, TRUE, TRUE, 1, true },
        { "bottom", AFX_IDW_DOCKBAR_BOTTOM, FALSE, TRUE, 2, true },
        { "left", AFX_IDW_DOCKBAR_LEFT, FALSE, TRUE, 2, false },
        { "top, docking off", AFX_IDW_DOCKBAR_TOP, FALSE, FALSE, 0, true },
        { "floating", 0, FALSE, TRUE, 0, true },
    };
    CreateBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhere);
        if (c.nDock)
            m_pFrame->DockControlBar(m_pBar.get(), c.nDock);
        else
            m_pFrame->FloatControlBar(m_pBar.get(), CPoint(50, 50));
        CRect rc;
        m_pBar->GetWindowRect(&rc);
        HDC hScreen = ::GetDC(nullptr);
        HDC hMem = ::CreateCompatibleDC(hScreen);
        // Made from the screen's context, because a new memory context holds a monochrome bitmap
        // and would give a monochrome one.
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rc.Width(), rc.Height());
        ::ReleaseDC(nullptr, hScreen);
        HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
        CDC dc;
        dc.Attach(hMem);
        dc.FillSolidRect(0, 0, rc.Width(), rc.Height(), kBlank);
        const DWORD dwDocking = m_pBar->m_dwDockStyle;
        // Changed only around the paint call. The original style must be back before the next case
        // docks the bar.
        m_pBar->m_dwDockStyle = c.bDocking ? dwDocking : 0;
        m_pBar->m_bOneGripperLine = c.bOneLine;
        m_pBar->DrawGripper(&dc);
        m_pBar->m_dwDockStyle = dwDocking;
        for (int nGroove = 0; nGroove < 2; ++nGroove) {
            // Grooves are three pixels wide: the first is light at 4 and dark at 6, the second
            // light at 7 and dark at 9. With one groove, 7 and 9 must still be blank.
            const int nAt = 4 + 3 * nGroove;  // the groove's first pixel across it
            const POINT ptLight = c.bDown ? POINT{ nAt, rc.Height() / 2 } : POINT{ rc.Width() / 2, nAt };
            const POINT ptDark = c.bDown ? POINT{ nAt + 2, rc.Height() / 2 } : POINT{ rc.Width() / 2, nAt + 2 };
            const bool bDrawn = nGroove < c.nGrooves;
            EXPECT_EQ(bDrawn ? kHilite : kBlank, ::GetPixel(hMem, ptLight.x, ptLight.y)) << nGroove;
            EXPECT_EQ(bDrawn ? kShadow : kBlank, ::GetPixel(hMem, ptDark.x, ptDark.y)) << nGroove;
        }
        // Detached so that the CDC does not delete the handle a second time. The bitmap can be
        // deleted only once it is no longer selected.
        dc.Detach();
        ::SelectObject(hMem, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hMem);
    }
}

TEST_F(TabToolbarTest, SelectedTabIsDrawnInTheFolderTextColour)
{
    const COLORREF kRed = RGB(255, 0, 0);
    CreateBar();
    EXPECT_EQ(0, CountTabColour(0, kRed));
    EXPECT_GT(CountTabColour(0, RGB(0, 0, 0)), 5) << "black without \"clrFolderText\"";
    // Written while the bar already exists, so the colour has to be read at each paint.
    g_pSettings->WriteInt("Settings", "clrFolderText", (int)kRed);
    int nRed = CountTabColour(0, kRed);
    int nRedOther = CountTabColour(1, kRed);
    g_pSettings->ClearKey("Settings", "clrFolderText");
    EXPECT_GT(nRed, 5);
    // Tab 1 is not selected and must keep its usual text colour.
    EXPECT_EQ(0, nRedOther);
}

TEST_F(TabToolbarTest, TabIconsComeFromTheNoteIconsWhenSwitchedOn)
{
    // The icon and the switch are set before CreateBar, which builds the image list and the tab
    // items.
    m_pTree->GetFolders().m_arFolders[1]->m_nIcon = 15;
    g_pSettings->m_bEnableTabIcons = 1;
    CreateBar();
    CImageList* pImages = Tabs().GetImageList();
    ASSERT_TRUE(pImages && pImages->GetSafeHandle());
    EXPECT_GE(pImages->GetImageCount(), 623);
    TCITEMA item = {};
    item.mask = TCIF_IMAGE;
    Tabs().GetItem(1, &item);
    EXPECT_EQ(15, item.iImage);
    // Destroys the first bar now; CreateBar alone would construct the second one while the first
    // still existed.
    m_pBar.reset();

    g_pSettings->m_bEnableTabIcons = 0;
    CreateBar();
    EXPECT_EQ(nullptr, Tabs().GetImageList()->GetSafeHandle());
}

TEST_F(TabToolbarTest, TooltipOverATabShowsTheFolderDescription)
{
    m_pTree->GetFolders().m_arFolders[0]->m_strDescription = "Things to do";
    g_pSettings->m_bShowTipsOnFolder = 1;
    CreateBar();
    PPTOOLTIP_INFO info;
    // Left at 0,0, so the handler can find tab 1 only from the position of the message.
    POINT pt = {};
    NM_PPTOOLTIP_DISPLAY display = {};
    display.hdr.hwndFrom = nullptr;
    display.hdr.code = UDM_TOOLTIP_DISPLAY;
    display.hwndTool = Tabs().GetSafeHwnd();
    display.pt = &pt;
    display.ti = &info;
    struct Case { int nTab; const char* pszTip; } cases[] = { { 0, "Things to do" }, { 1, "No description" } };
    for (const Case& c : cases) {
        // A text that neither case expects, so a handler that leaves the field alone is noticed.
        info.sTooltip = "stale";
        PostAt(m_pBar->GetSafeHwnd(), TabCentre(c.nTab), WM_NOTIFY, 0, (LPARAM)&display);
        EXPECT_STREQ(c.pszTip, info.sTooltip) << c.nTab;
    }
    // The switch is read at each request, so turning it off takes effect on the existing bar and
    // the text stays as it was.
    g_pSettings->m_bShowTipsOnFolder = 0;
    info.sTooltip = "unchanged";
    PostAt(m_pBar->GetSafeHwnd(), TabCentre(0), WM_NOTIFY, 0, (LPARAM)&display);
    EXPECT_STREQ("unchanged", info.sTooltip);
}

}
