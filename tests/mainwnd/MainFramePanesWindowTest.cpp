// The frame with its panes over a document: the tree of the left pane, the note
// view of the right pane, the find results of the bottom pane and the commands
// that the frame hands on.
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <thread>
#include <objbase.h>
#include <string>
#include <vector>
#include "app/ClipboardHelpers.h"
#include "app/FolderHelpers.h"
#include "app/RegisteredMessage.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "framework/CmdUI.h"
#include "mainwnd/AutoCalendar.h"
#include "mainwnd/BottomDlg.h"
#include "mainwnd/EmptyView.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/Remind.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "richtext/RTFView.h"
#include "support/DialogDriver.h"
#include "support/RealInput.h"
#include "support/StateWait.h"
#include "richtext/ColorMenu.h"
#include "resources/RichTextIds.h"
#include "support/FrameDocumentFixture.h"
#include "support/TempFolder.h"
#include "tools/FindInfo.h"
#include "tools/NoteToolHooks.h"
#include "support/CmdUIProbe.h"

namespace {

class FramePanes : public FrameDocumentFixture
{
protected:
    FramePanes() : FrameDocumentFixture("FramePanesTest.ini") {}
    void SetUp() override
    {
        FrameDocumentFixture::SetUp();
        messages.clear();
        CNoteTreeHooks::pfnAskOnce = [](const CString&, const CString&, const CString&) { return IDYES; };
        CNoteTreeHooks::pfnShowInformation = [](const CString& s) { messages.push_back((const char*)s); };
        ASSERT_TRUE(doc->OnNewDocument());
    }

    CString BodyText(XMLelement* pNote) { return Folder().GetNoteBody(pNote)->m_strText; }
    void Type(const char* pszText) { ::SendMessageA(View(), EM_REPLACESEL, TRUE, (LPARAM)pszText); }
    // The popup that holds the command itself, at any depth.
    static HMENU PopupOf(HMENU hMenu, UINT nId)
    {
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
                if (HMENU hFound = PopupOf(hSub, nId))
                    return hFound;
            } else if (::GetMenuItemID(hMenu, i) == nId) {
                return hMenu;
            }
        }
        return nullptr;
    }
    // The item's state after the frame's update of its popup as the popup opens.
    UINT StateAfterUpdate(HMENU hMenu, UINT nId)
    {
        HMENU hPopup = PopupOf(hMenu, nId);
        frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hPopup, 0);
        return ::GetMenuState(hPopup, nId, MF_BYCOMMAND);
    }

    static std::vector<std::string> messages;
};
std::vector<std::string> FramePanes::messages;

TEST_F(FramePanes, NewDocumentShowsItsNoteInTheTreeAndTheRichTextView)
{
    ASSERT_EQ(1u, Tree().GetCount());
    EXPECT_STREQ("Note #1", Tree().GetItemText(Tree().GetRootItem()));
    EXPECT_EQ(Tree().GetRootItem(), Tree().GetSelectedItem());
    ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)));
    EXPECT_EQ(2, settings->m_iCurrentView);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(frame->GetLeftPane()->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(frame->GetBottomPane()->GetStyle() & WS_VISIBLE);
    ASSERT_NE(nullptr, g_pBottomDlg);

    CStatusBar& status = frame->GetStatusBar();
    Type("one\r\ntwo");
    status.OnUpdateCmdUI(frame, FALSE);
    EXPECT_STREQ("RTF VIEW", status.GetPaneText(1));
    EXPECT_STREQ("Ln 2/2,    Col 3", status.GetPaneText(2));
}

// A row of the command table is enabled only when its work is there to do it.
TEST_F(FramePanes, MenuRowsWithoutTheirTargetStayDisabled)
{
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105));
    ASSERT_NE(nullptr, hMenu);
    HMENU hNotes = ::GetSubMenu(hMenu, 4);
    const struct { UINT nId; bool bEnabled; } rows[] = {
        { 32844, true }, { 32843, true }, { 32861, true }, { 32860, true }, { 32923, true }, { 35003, true },
        { 32893, true }, { 35077, true }, { 32852, true }, { 32856, true }, { 32867, true }, { 32862, true },
        { 32883, true },
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.bEnabled, !(StateAfterUpdate(hNotes, row.nId) & MF_GRAYED)) << row.nId;

    Tree().SelectItem(nullptr);
    EXPECT_TRUE(StateAfterUpdate(hNotes, 32844) & MF_GRAYED);
    EXPECT_TRUE(StateAfterUpdate(hNotes, 32923) & MF_GRAYED);
    ::DestroyMenu(hMenu);
}

// Bookmarks: Set marks the row, Go To and Clear name where the bookmark leads while it is
// set; Clear disables them again and marks the document modified.
TEST_F(FramePanes, BookmarkRowsNameTheirNoteWhileSet)
{
    Folder().m_strName = "Work";
    Folder().DeleteAllNotes();
    XMLelement* pProjects = Folder().InsertNote("Projects", nullptr, nullptr, 2, 0, "", FALSE, FALSE, "");
    XMLelement* p2008 = Folder().InsertNote("2008", pProjects, nullptr, 2, 0, "", FALSE, FALSE, "");
    XMLelement* pPlan = Folder().InsertNote("Plan", p2008, nullptr, 2, 0, "", FALSE, FALSE, "");
    pPlan->SetValue("selected", "true");
    Tree().FillTree(FALSE);
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105));
    HMENU hBookmarks = ::GetSubMenu(hMenu, 8);
    auto text = [&](UINT nId) {
        StateAfterUpdate(hBookmarks, nId);
        char sz[128] = "";
        ::GetMenuStringA(PopupOf(hBookmarks, nId), nId, sz, sizeof sz, MF_BYCOMMAND);
        return std::string(sz);
    };
    EXPECT_TRUE(StateAfterUpdate(hBookmarks, 35133) & MF_GRAYED);
    EXPECT_FALSE(StateAfterUpdate(hBookmarks, 35143) & (MF_GRAYED | MF_CHECKED));

    frame->SendMessage(WM_COMMAND, 35143);
    EXPECT_EQ("&3       Ctrl+3 (Work:Projects/2008/Plan)", text(35133));
    EXPECT_EQ("&3       Ctrl+3 (Work:Projects/2008/Plan)", text(35201));
    EXPECT_FALSE(StateAfterUpdate(hBookmarks, 35133) & MF_GRAYED);
    EXPECT_TRUE(StateAfterUpdate(hBookmarks, 35143) & MF_CHECKED);
    EXPECT_EQ("&4       Ctrl+4", text(35134));

    doc->SetModifiedFlag(FALSE);
    frame->SendMessage(WM_COMMAND, 35201);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(StateAfterUpdate(hBookmarks, 35133) & MF_GRAYED);
    EXPECT_FALSE(StateAfterUpdate(hBookmarks, 35143) & MF_CHECKED);
    EXPECT_EQ("&3       Ctrl+3", text(35133));
    ::DestroyMenu(hMenu);
}

// Records what the frame's update handlers make of one command.
BOOL IsEnabled(CMainFrame* pFrame, UINT nId)
{
    CmdUIProbe probe;
    probe.m_nID = nId;
    probe.DoUpdate(pFrame, TRUE);
    return probe.Enabled();
}

// Every note creation and editing command, with a note selected and without one:
// enabled only when it reaches its tree operation; those whose dialog or page comes
// with another part of the program stay disabled.
TEST_F(FramePanes, EveryNoteCommandRowReachesTheTreeOrStaysDisabled)
{
    const struct { UINT nId; bool bWired; } rows[] = {
        { 32843, true }, { 32844, true }, { 32845, true }, { 32922, true }, { 32861, true }, { 32860, true },
        { 32923, true }, { 35003, true }, { 32824, true }, { 32894, true }, { 32893, true }, { 32919, true },
        { 32918, true }, { 32920, true }, { 32917, true }, { 32921, true }, { 32925, true }, { 33050, true },
        { 35006, true },   // attachments dialog
        { 35350, true },   // reminder dialog
        { 32883, true },   // statistics page
    };
    ASSERT_TRUE(Tree().HasSelectedNote());
    EXPECT_FALSE(IsEnabled(frame, 32921)) << "a name from the selection needs a selection";
    Type("picked");
    ::SendMessageA(View(), EM_SETSEL, 0, 6);
    for (const auto& row : rows) {
        EXPECT_EQ(row.bWired, !!IsEnabled(frame, row.nId)) << row.nId;
        EXPECT_EQ(row.bWired, !!frame->OnCmdMsg(row.nId, CN_COMMAND, nullptr, (void*)1)) << row.nId;
    }
    EXPECT_TRUE(IsEnabled(frame, 32869)) << "find notes by name";
    Tree().SelectItem(nullptr);
    ::SendMessageA(View(), EM_SETSEL, 0, 0);  // the rows of the selected text follow the view alone
    for (const auto& row : rows)
        EXPECT_FALSE(IsEnabled(frame, row.nId)) << row.nId;
    EXPECT_TRUE(IsEnabled(frame, 32869)) << "find notes by name is always there";
}

// Export Notes To Text File / XML File: the selected note and its sub-notes into the
// chosen file; Cancel writes nothing, a file that cannot be made is passed over.
TEST_F(FramePanes, ExportCommandsWriteTheSelectedNoteIntoTheChosenFile)
{
    static std::string s_path, s_ext, s_filter, s_pattern;
    static bool s_answer;
    CNoteTreeHooks::pfnAskSavePath = [](CString& strPath, const char* pszExt, const char* pszFilter,
                                        const char* pszPattern) {
        s_ext = pszExt;
        s_filter = pszFilter;
        s_pattern = pszPattern;
        strPath = s_path.c_str();
        return (BOOL)s_answer;
    };
    XMLelement* pNote = Tree().GetSelectedNote();
    XMLelement* pChild = Folder().InsertNote("Child <1>", pNote, nullptr, 2, 0, CString(), FALSE, FALSE, CString());
    Folder().InsertNote("Grandchild", pChild, nullptr, 2, 0, CString(), FALSE, FALSE, CString());
    Tree().FillTree(TRUE);
    TempFolder temp;

    const struct { UINT nId; const char* file; const char* ext; const char* filter; const char* pattern; } rows[] = {
        { 32925, "names.txt", "txt", "Text files", "*.txt" },
        { 33050, "note.xml", "xml", "XML files", "*.xml" },
    };
    for (const auto& row : rows) {
        s_path = temp / row.file;
        s_answer = false;
        frame->SendMessage(WM_COMMAND, row.nId);
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(s_path.c_str())) << "Cancel writes nothing";
        s_answer = true;
        frame->SendMessage(WM_COMMAND, row.nId);
        EXPECT_EQ(row.ext, s_ext);
        EXPECT_EQ(row.filter, s_filter);
        EXPECT_EQ(row.pattern, s_pattern);
    }
    EXPECT_EQ("Note #1\r\n  Child <1>\r\n    Grandchild\r\n", TempFolder::ReadFile(temp / "names.txt"));
    std::string xml = TempFolder::ReadFile(temp / "note.xml");
    EXPECT_EQ('<', xml[0]);
    EXPECT_NE(std::string::npos, xml.find("Note #1"));
    EXPECT_NE(std::string::npos, xml.find("Child &lt;1&gt;"));
    EXPECT_NE(std::string::npos, xml.find("Grandchild"));

    s_path = temp.Path();  // a folder: no file can be made there
    frame->SendMessage(WM_COMMAND, 32925);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(pNote, Tree().GetSelectedNote());
}

TEST_F(FramePanes, PaneCommandsToggleThePanesAndCheckTheirItems)
{
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105));
    const struct { UINT nId; CControlBar* pPane; bool bShownFirst; } panes[] = {
        { 32799, frame->GetLeftPane(), true }, { 35361, frame->GetBottomPane(), false },
    };
    for (const auto& p : panes) {
        EXPECT_EQ(p.bShownFirst, (StateAfterUpdate(hMenu, p.nId) & MF_CHECKED) != 0) << p.nId;
        frame->SendMessage(WM_COMMAND, p.nId);
        EXPECT_EQ(!p.bShownFirst, (p.pPane->GetStyle() & WS_VISIBLE) != 0) << p.nId;
        EXPECT_EQ(!p.bShownFirst, (StateAfterUpdate(hMenu, p.nId) & MF_CHECKED) != 0) << p.nId;
    }
    ::DestroyMenu(hMenu);
}

// The frame's own commands that refill the tree store the typed text first.
TEST_F(FramePanes, FrameCommandsStoreTheShownNoteBeforeTheRefill)
{
    XMLelement* pNote = Tree().GetSelectedNote();
    ASSERT_NE(nullptr, pNote);
    pNote->AddProperty("bold", "true");
    Type("typed before the refill");
    frame->SendMessage(WM_COMMAND, 35077);
    EXPECT_EQ(1, Folder().m_bShowHidden);
    EXPECT_NE(-1, BodyText(pNote).Find("typed before the refill"));

    Type(" and more");
    frame->SendMessage(WM_COMMAND, 35113);
    EXPECT_FALSE(pNote->HasProperty("bold"));
    EXPECT_NE(-1, BodyText(pNote).Find("and more"));

    Type(" and the look");
    g_pLeftDlg->ApplyTreeSettings();
    EXPECT_NE(-1, BodyText(pNote).Find("and the look"));
}

// Notes > Icon and Folders > Set Icon take the picker's choice and mark the document;
// Cancel changes nothing, and a note of a shared folder gets its "Icon.txt".
TEST_F(FramePanes, IconCommandsTakeThePickersChoice)
{
    static int s_nChoice;
    static int s_nOffered;
    CNoteToolHooks::pfnPickIcon = [](int& nIcon, CWnd*) {
        s_nOffered = nIcon;
        if (s_nChoice < 0)
            return FALSE;
        nIcon = s_nChoice;
        return TRUE;
    };
    XMLelement* pNote = Tree().GetSelectedNote();
    ASSERT_NE(nullptr, pNote);
    pNote->SetValue("icon", "12");
    CXMLTree& folder = Folder();
    folder.m_nIcon = 3;
    TempFolder dir;
    const struct { int nChoice; const char* pszIcon; bool bModified; } rows[] = {
        { -1, "12", false },  // cancelled
        { 40, "40", true },
    };
    Type(" typed");
    s_nChoice = -1;
    frame->SendMessage(WM_COMMAND, 32939);
    EXPECT_NE(-1, BodyText(pNote).Find("typed")) << "the shown note is stored first";
    for (const auto& row : rows) {
        doc->SetModifiedFlag(FALSE);
        s_nChoice = row.nChoice;
        frame->SendMessage(WM_COMMAND, 32939);
        EXPECT_EQ(12, s_nOffered);
        EXPECT_EQ(CString(row.pszIcon), pNote->GetValue("icon")) << row.nChoice;
        if (row.bModified)
            EXPECT_TRUE(doc->IsModified());
    }

    folder.m_bShared = 1;
    pNote->SetValue("share_path", dir.Path().c_str());
    s_nChoice = 41;
    frame->SendMessage(WM_COMMAND, 32939);
    folder.m_bShared = 0;
    EXPECT_EQ("41", TempFolder::ReadFile(dir / "Icon.txt"));

    for (int nChoice : { -1, 9 }) {
        doc->SetModifiedFlag(FALSE);
        s_nChoice = nChoice;
        frame->SendMessage(WM_COMMAND, 35005);
        EXPECT_EQ(nChoice < 0 ? 3 : 9, folder.m_nIcon);
        EXPECT_EQ(nChoice >= 0, !!doc->IsModified());
    }
    CNoteToolHooks::ResetToDefaults();
}

// The tree's tooltip asks the pane for the text of the note under the cursor.
TEST_F(FramePanes, TreeTooltipShowsTheDescriptionOrTheName)
{
    XMLelement* pNote = Tree().GetSelectedNote();
    CRect rc;
    Tree().GetItemRect(Tree().GetRootItem(), &rc, TRUE);
    Tree().ClientToScreen(&rc);
    CPoint pt = rc.CenterPoint();
    auto Ask = [&]() {
        PPTOOLTIP_INFO ti;
        ti.sTooltip = "left over";
        NM_PPTOOLTIP_DISPLAY nm = {};
        nm.hdr.code = UDM_TOOLTIP_DISPLAY;
        nm.hwndTool = Tree().GetSafeHwnd();
        nm.pt = &pt;
        nm.ti = &ti;
        g_pLeftDlg->SendMessage(WM_NOTIFY, 0, (LPARAM)&nm);
        return std::string((const char*)ti.sTooltip);
    };
    settings->m_bShowTreeHinths = 1;
    EXPECT_EQ("No description:<br>Note #1", Ask());
    pNote->SetValue("description", "Plans for May");
    EXPECT_EQ("Plans for May", Ask());
    settings->m_bShowTreeHinths = 0;
    EXPECT_EQ("", Ask());
}

TEST_F(FramePanes, NewNoteCommandAddsARichTextNoteAfterTheSelectedOne)
{
    XMLelement* pFirst = Tree().GetSelectedNote();
    Type("first body");
    frame->SendMessage(WM_COMMAND, 32844);
    XMLelement* pNew = Tree().GetSelectedNote();
    ASSERT_NE(nullptr, pNew);
    EXPECT_NE(pFirst, pNew);
    EXPECT_STREQ("2", pNew->GetValue("type"));
    EXPECT_NE(nullptr, (HWND)Tree().SendMessage(TVM_GETEDITCONTROL));
    EXPECT_NE(-1, BodyText(pFirst).Find("first body"));
    Tree().SendMessage(TVM_ENDEDITLABELNOW, TRUE);
}

// Loading goes through the tree, which brings every auto-calendar folder up to date,
// the first folder included.
TEST_F(FramePanes, LoadingSuppliesTodaysNoteToTheFirstFolderToo)
{
    TempFolder temp;
    std::string path = temp / "calendar.vlm";
    Folder().m_bAutoCalendar = 1;
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    CCalendarDay today = CCalendarDay::Today();
    CXMLTree& folder = Folder();
    XMLelement* pDay = nullptr;
    for (int i = 0; i < folder.GetElements().GetSize() && !pDay; ++i) {
        XMLelement* pRoot = folder.GetElements()[i];
        if (pRoot->GetValue("autocalparent") != CString("true"))
            continue;
        CStringArray names;
        names.Add(pRoot->GetValue("name"));
        names.Add(today.strYear);
        names.Add(today.strMonth);
        names.Add(today.strDay);
        pDay = CXMLTree::FindNoteByPath(pRoot, names, 0);
    }
    ASSERT_NE(nullptr, pDay);
    EXPECT_EQ(pDay, Tree().GetSelectedNote());
}

// ---- find results ----

TEST_F(FramePanes, FindResultOpensItsNoteExpandingTheWayToIt)
{
    XMLelement* pParent = Tree().GetSelectedNote();
    XMLelement* pChild = Folder().InsertNote("Deep", pParent, nullptr, 2, 0, CString(), FALSE, FALSE, CString());
    pParent->SetValue("expand", "false");
    g_pLeftDlg->RefreshCurrentFolder(FALSE);
    Type("kept text");
    g_pBottomDlg->m_results.Add(new CFindInfo(&Folder(), pChild, "Deep"));
    g_pBottomDlg->FillGrid();

    EXPECT_TRUE(g_pBottomDlg->OpenResult(0));
    EXPECT_EQ(pChild, Tree().GetSelectedNote());
    EXPECT_STREQ("true", pParent->GetValue("expand"));
    EXPECT_NE(-1, BodyText(pParent).Find("kept text"));
    EXPECT_TRUE(messages.empty());
}

// A double click on an empty list, or on a row that is no result, does nothing.
TEST_F(FramePanes, RowsWithoutAResultAreIgnored)
{
    XMLelement* pSelected = Tree().GetSelectedNote();
    for (int nIndex : { -1, 0, 7 })
        EXPECT_FALSE(g_pBottomDlg->OpenResult(nIndex)) << nIndex;
    NMHDR nm = { g_pBottomDlg->m_Grid.GetSafeHwnd(), IDC_GRID, (UINT)NM_DBLCLK };
    g_pBottomDlg->SendMessage(WM_NOTIFY, IDC_GRID, (LPARAM)&nm);
    EXPECT_EQ(pSelected, Tree().GetSelectedNote());
    EXPECT_TRUE(messages.empty());
}

// Results point into the folders: a new document forgets them, and a result whose
// folder has gone names the folder instead of reading it.
TEST_F(FramePanes, ResultsOfFoldersThatAreGoneAreNotRead)
{
    g_pBottomDlg->m_results.Add(new CFindInfo(&Folder(), Tree().GetSelectedNote(), "Note #1"));
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(0, g_pBottomDlg->m_results.GetCount());
    TempFolder temp;
    std::string path = temp / "results.vlm";
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    g_pBottomDlg->m_results.Add(new CFindInfo(&Folder(), Tree().GetSelectedNote(), "Note #1"));
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    EXPECT_EQ(0, g_pBottomDlg->m_results.GetCount()) << "the open replaced the folder the result pointed into";

    CFolderList& folders = Tree().GetFolders();
    CXMLTree* pGone = new CXMLTree;
    pGone->m_strName = "Archive";
    g_pBottomDlg->m_results.Add(new CFindInfo(pGone, nullptr, ""));
    delete pGone;  // as a deleted folder would be
    XMLelement* pSelected = Tree().GetSelectedNote();
    ASSERT_NE(nullptr, pSelected);
    pSelected->SetValue("selected", "true");
    EXPECT_FALSE(g_pBottomDlg->OpenResult(0));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("Folder with name 'Archive' not found.", messages[0]);
    EXPECT_EQ(1, folders.m_arFolders.GetSize());
    // the selected note gave up its mark first; the tree is as it was
    EXPECT_STREQ(NOT_FOUND_VALUE, pSelected->GetValue("selected"));
    EXPECT_EQ(pSelected, Tree().GetSelectedNote());
}

// Reminders: a due one shows in the popup with its caption and the link to its note; one
// due while the popup shows waits for the next free tick; a "once" one fires once; a
// click on the popup opens the note.
TEST_F(FramePanes, DueRemindersShowOneAtATimeAndAClickOpensTheirNote)
{
    Folder().m_strName = "Work";
    XMLelement* pPlans = Folder().InsertNote("Plans", nullptr, nullptr, 2, 0, "", FALSE, FALSE, "");
    XMLelement* pDay = Folder().InsertNote("Day", pPlans, nullptr, 2, 0, "", FALSE, FALSE, "");
    Tree().FillTree(FALSE);
    auto add = [&](const char* pszText, const char* pszPath) {
        CRemind* pRemind = new CRemind;
        pRemind->m_Date = pRemind->m_Time = COleDateTime::GetCurrentTime() - COleDateTimeSpan(0, 0, 1, 0);
        pRemind->m_strFolderName = "Work";
        pRemind->m_strNotePath = pszPath;
        pRemind->m_strText = pszText;
        doc->m_aReminders.Add(pRemind);
        return pRemind;
    };
    CRemind* pFirst = add("", "Plans/Day");
    CRemind* pSecond = add("Call", "Plans");
    ASSERT_NE(nullptr, CMainFrame::GetNotifier()) << "the application's popup";
    CTaskbarNotifier& popup = *CMainFrame::GetNotifier();
    auto tick = [&] { frame->SendMessage(WM_TIMER, CMainFrame::kReminderTimer); };

    tick();
    ASSERT_TRUE(popup.GetSafeHwnd() && popup.IsWindowVisible());
    EXPECT_STREQ("Remind from note:Work:Plans/Day", popup.GetText());
    EXPECT_STREQ("Work@@@@@Plans/Day", popup.GetLinkText());
    EXPECT_FALSE(pFirst->m_bActive);
    tick();  // the popup is busy: the second waits, still due
    EXPECT_STREQ("Work@@@@@Plans/Day", popup.GetLinkText());
    EXPECT_TRUE(pSecond->m_bActive);

    // a click on the popup shows Day
    EXPECT_TRUE(PumpUntil([&] { return popup.GetStage() == CTaskbarNotifier::stageWaiting; })) << popup.GetStage();
    CRect rc;
    popup.GetClientRect(&rc);
    ClickAt(popup.GetSafeHwnd(), CPoint(rc.Width() / 2, 50));
    EXPECT_TRUE(PumpUntil([&] { return Tree().GetSelectedNote() == pDay; }));
    EXPECT_TRUE(messages.empty());

    popup.Hide();
    tick();
    EXPECT_STREQ("Remind activated:\n\nCall", popup.GetText());
    EXPECT_FALSE(pSecond->m_bActive);
    popup.Hide();
    tick();
    EXPECT_FALSE(popup.IsWindowVisible()) << "each once reminder fired once";

    // a link whose folder is gone names it; one without the separator does nothing
    popup.SetLinkText("Home@@@@@Plans");
    frame->SendMessage(WM_TASKBARNOTIFIERCLICKED);
    popup.SetLinkText("Work/Plans");
    frame->SendMessage(WM_TASKBARNOTIFIERCLICKED);
    EXPECT_EQ((std::vector<std::string>{ "Folder with name 'Home' not found." }), messages);
    EXPECT_EQ(pDay, Tree().GetSelectedNote());
}

// Insert > Date and Time: the row clicked in the dialog goes into the note at the caret.
TEST_F(FramePanes, DateAndTimeDialogInsertsTheClickedRowAtTheCaret)
{
    frame->ShowWindow(SW_SHOW);
    ::SendMessageA(View(), WM_SETTEXT, 0, (LPARAM) "Date: ");
    ::SendMessageA(View(), EM_SETSEL, 6, 6);
    std::string row;
    DialogDriver driver([&](HWND hDlg) {
        HWND hList = ::GetDlgItem(hDlg, IDC_DATE_LIST);
        char sz[128] = "";
        ::SendMessageA(hList, LB_GETTEXT, 1, (LPARAM)sz);
        row = sz;
        RECT rc = {};
        ::SendMessageA(hList, LB_GETITEMRECT, 1, (LPARAM)&rc);
        QueueClickAt(hList, POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 });
        QueueClickAt(::GetDlgItem(hDlg, IDOK), CentreOf(::GetDlgItem(hDlg, IDOK)));
    });
    frame->SendMessage(WM_COMMAND, 32951);
    ASSERT_TRUE(DialogDriver::Acted());
    ASSERT_FALSE(row.empty());
    char sz[256] = "";
    ::GetWindowTextA(View(), sz, sizeof sz);
    EXPECT_EQ("Date: " + row, std::string(sz).substr(0, 6 + row.size()));
}

bool g_bColourMenuShown = false;

void CALLBACK PickSecondColour(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    if (!ShownPopupMenu())
        return;
    ::KillTimer(nullptr, nTimer);
    g_bColourMenuShown = true;
    PressKeys({ VK_DOWN }, false);
    PressKeys({ VK_DOWN }, false);
    PressKeys({ VK_RETURN }, false);
}

// The selection's text in the colour menu's second colour.
void ExpectSelectionInTheSecondColour(HWND hView)
{
    CHARFORMATA cf = { sizeof cf };
    cf.dwMask = CFM_COLOR;
    ::SendMessageA(hView, EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
    EXPECT_FALSE(cf.dwEffects & CFE_AUTOCOLOR);
    EXPECT_EQ(RGB(128, 0, 0), cf.crTextColor);
}

// The Text Color button's drop-down arrow opens the colour menu; the colour picked
// there colours the selection.
TEST_F(FramePanes, TextColorDropDownColoursTheSelectionWithThePickedColour)
{
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    ::SendMessageA(View(), WM_SETTEXT, 0, (LPARAM) "colour me");
    ::SendMessageA(View(), EM_SETSEL, 0, -1);
    CFormatBar& bar = frame->GetFormatBar();
    ASSERT_TRUE(bar.IsWindowVisible());
    CRect rc;
    bar.SendMessage(TB_GETRECT, 57721, (LPARAM)&rc);
    ::SetTimer(nullptr, 0, 100, PickSecondColour);
    ClickAt(bar.GetSafeHwnd(), CPoint(rc.right - 4, rc.CenterPoint().y));
    PumpFor(300);
    EXPECT_TRUE(g_bColourMenuShown);
    ExpectSelectionInTheSecondColour(View());
    EXPECT_FALSE(settings->m_bTextColorPending);
}

// Command 33028 opens the same colour menu (the format bar has no button of it: at the mouse);
// the colour picked there colours the selection's text, no button's flag set.
TEST_F(FramePanes, ColourMenuCommandColoursTheSelectionWithThePickedColour)
{
    frame->ShowWindow(SW_SHOW);
    ::SendMessageA(View(), WM_SETTEXT, 0, (LPARAM) "colour me");
    ::SendMessageA(View(), EM_SETSEL, 0, -1);
    g_bColourMenuShown = false;
    ::SetTimer(nullptr, 0, 100, PickSecondColour);
    frame->SendMessage(WM_COMMAND, 33028);
    PumpFor(300);
    EXPECT_TRUE(g_bColourMenuShown);
    ExpectSelectionInTheSecondColour(View());
    EXPECT_FALSE(settings->m_bTextColorPending);
    EXPECT_FALSE(settings->m_bTextFillPending);
}

// Track Clipboard: the first change seen is not pasted; each later new text is pasted once.
TEST_F(FramePanes, TrackedClipboardPastesEachNewTextOnce)
{
    ::SendMessageA(View(), WM_SETTEXT, 0, (LPARAM) "");
    auto copy = [&](const char* pszText) {
        CopyTextToClipboard(pszText, frame->GetSafeHwnd());
        PumpFor(200);
    };
    copy("before");  // not tracked yet
    frame->SendMessage(WM_COMMAND, 33042);
    copy("first");
    copy("second");
    copy("second");
    copy("third");
    char sz[128] = "";
    ::GetWindowTextA(View(), sz, sizeof sz);
    EXPECT_STREQ("secondthird", sz);
    frame->SendMessage(WM_COMMAND, 33042);
    copy("fourth");
    ::GetWindowTextA(View(), sz, sizeof sz);
    EXPECT_STREQ("secondthird", sz);
}

// Closing with "minimize by close" goes to the tray and writes no bar state; the show
// hot key brings the window back.
TEST_F(FramePanes, CloseWithMinimizeByCloseGoesToTheTrayAndTheHotKeyShowsIt)
{
    frame->ShowWindow(SW_SHOW);
    settings->m_bMinimizeByClose = 1;
    frame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(::IsWindow(frame->GetSafeHwnd()));
    EXPECT_FALSE(frame->IsWindowVisible());
    char sz[16] = "";
    ::GetPrivateProfileStringA("MainFrame", "m_wndStyleBar", "none", sz, sizeof sz, GetAppFolder() + m_pszIni);
    EXPECT_STREQ("none", sz);
    frame->SendMessage(WM_HOTKEY, settings->m_nHotKeyId);
    EXPECT_TRUE(frame->IsWindowVisible());
}

// Appearance: each flag is added by its command, checked on its row and removed again;
// Check Box gives an unticked box; hiding a sub-note selects its parent.
TEST_F(FramePanes, AppearanceCommandsFlipTheirPropertyAndHidingSelectsTheParent)
{
    XMLelement* pTop = Tree().GetSelectedNote();
    XMLelement* pSub = Folder().InsertNote("Sub", pTop, nullptr, 2, 0, "", FALSE, FALSE, "");
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105));
    HMENU hNotes = ::GetSubMenu(hMenu, 4);
    const struct { UINT nId; const char* property; const char* value; } rows[] = {
        { 35115, "bold", "true" }, { 35119, "grayed", "true" }, { 35121, "highlighted", "true" },
        { 35226, "italic", "true" }, { 35228, "underlined", "true" }, { 35229, "strikeout", "true" },
        { 35060, "checked", "false" },
    };
    for (const auto& row : rows) {
        frame->SendMessage(WM_COMMAND, row.nId);
        EXPECT_STREQ(row.value, pTop->GetValue(row.property)) << row.property;
        EXPECT_EQ((UINT)MF_CHECKED, StateAfterUpdate(hNotes, row.nId) & (MF_CHECKED | MF_GRAYED)) << row.property;
        frame->SendMessage(WM_COMMAND, row.nId);
        EXPECT_STREQ("<Not Found>", pTop->GetValue(row.property)) << row.property;
    }
    frame->SendMessage(WM_COMMAND, 35115);
    EXPECT_TRUE(Tree().GetItemState(Tree().GetSelectedItem(), TVIS_BOLD) & TVIS_BOLD);

    Tree().FillTree(FALSE);
    Tree().Expand(Tree().GetRootItem(), TVE_EXPAND);
    Tree().SelectItem(Tree().GetChildItem(Tree().GetRootItem()));
    ASSERT_EQ(pSub, Tree().GetSelectedNote());
    frame->SendMessage(WM_COMMAND, 35076);
    EXPECT_STREQ("true", pSub->GetValue("hide"));
    EXPECT_EQ(pTop, Tree().GetSelectedNote());
    ::DestroyMenu(hMenu);
}

// Another instance asks by the registered message whether a file is the open document.
TEST_F(FramePanes, OpenFileQueryAnswersForTheOpenDocumentOnly)
{
    g_nVelmoraOpenMessage = ::RegisterWindowMessageA("VelmoraOpenMessage");
    TempFolder temp;
    std::string path = temp / "query.vlm";
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    doc->SetPathName(path.c_str(), FALSE);
    CString strUpper = path.c_str();
    strUpper.MakeUpper();
    const struct { CString path; LRESULT answer; } rows[] = {
        { path.c_str(), 1 }, { strUpper, 1 }, { CString((temp / "other.vlm").c_str()), 0 },
    };
    for (const auto& row : rows) {
        ATOM atom = ::GlobalAddAtomA(row.path);
        EXPECT_EQ(row.answer, frame->SendMessage(g_nVelmoraOpenMessage, 0, atom)) << (const char*)row.path;
        ::GlobalDeleteAtom(atom);
    }
}

// The Language menu lists the language files after English; the current file's name,
// without exactly ".lg", carries the radio mark, also for a name ending in "g".
TEST_F(FramePanes, LanguageMenuListsTheFilesAndMarksTheCurrentOne)
{
    int nId = 40300;
    for (const char* name : { "Deutsch", "Portugal", "Spanish" })
        app.m_aLanguages.Add(new CLanguages(name, nId++));
    app.m_Translator.m_sCurLanguageFile = app.m_strLanguageFolder + "Portugal.lg";
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105));
    HMENU hLanguage = PopupOf(hMenu, 35700);
    ASSERT_NE(nullptr, hLanguage);
    for (int pass = 0; pass < 2; ++pass) {
        frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hLanguage, 0);
        ASSERT_EQ(4, ::GetMenuItemCount(hLanguage));
        std::vector<std::string> names;
        for (int i = 0; i < 4; ++i) {
            char sz[64] = "";
            ::GetMenuStringA(hLanguage, i, sz, sizeof sz, MF_BYPOSITION);
            names.push_back(sz);
        }
        EXPECT_EQ((std::vector<std::string>{ "English", "Deutsch", "Portugal", "Spanish" }), names);
        EXPECT_TRUE(::GetMenuState(hLanguage, 40301, MF_BYCOMMAND) & MF_CHECKED);
        EXPECT_FALSE(::GetMenuState(hLanguage, 40300, MF_BYCOMMAND) & MF_CHECKED);
        EXPECT_FALSE(::GetMenuState(hLanguage, 40301, MF_BYCOMMAND) & MF_GRAYED);
    }
    ::DestroyMenu(hMenu);
    app.FreeLanguageList();
}

// One file as a note: its name loses its last four characters, its bytes are the body;
// an empty file adds nothing, a cancelled dialog nothing either.
TEST_F(FramePanes, ImportedFilesBecomeSubnotesOfTheSelectedNote)
{
    TempFolder temp;
    static std::string s_path;
    CNoteTreeHooks::pfnAskOpenPath = [](CString& strPath, const char*, const char*) -> BOOL {
        strPath = s_path.c_str();
        return !s_path.empty();
    };
    XMLelement* pTop = Tree().GetSelectedNote();
    const struct { const char* file; std::string bytes; UINT nId; const char* name; const char* type; } rows[] = {
        { "a.htm", "<p>A</p>", 33036, "a", "1" },
        { "page.html", "<p>P</p>", 33036, "page.", "1" },
        { "notes.txt", std::string("x\0y\r\nz", 7), 33035, "notes", "0" },
        { "doc.rtf", "{\\rtf1 R}", 33037, "doc", "2" },
    };
    for (const auto& row : rows) {
        s_path = temp / row.file;
        TempFolder::WriteFile(s_path, row.bytes);
        frame->SendMessage(WM_COMMAND, row.nId);
        XMLelement* pNote = Tree().GetSelectedNote();
        ASSERT_NE(pTop, pNote) << row.file;
        EXPECT_STREQ(row.name, pNote->GetValue("name"));
        EXPECT_STREQ(row.type, pNote->GetValue("type")) << row.file;
        CString strBody = Folder().GetNoteBody(pNote)->GetText();
        EXPECT_EQ(row.bytes, std::string(strBody, strBody.GetLength())) << row.file;
        Tree().SelectItem(Tree().GetRootItem());
    }
    int nCount = (int)Tree().GetCount();
    s_path = temp / "empty.txt";
    TempFolder::WriteFile(s_path, "");
    frame->SendMessage(WM_COMMAND, 33035);
    s_path.clear();
    frame->SendMessage(WM_COMMAND, 33035);
    EXPECT_EQ(nCount, (int)Tree().GetCount());
}

// A folder tree: every file and sub-folder a sibling under the selected note, typed by
// the extension as written; the selected note stays selected.
TEST_F(FramePanes, FolderImportAddsEveryFileAndSubfolderAsSiblings)
{
    TempFolder temp;
    static std::string s_dir;
    s_dir = temp.Path();
    CNoteTreeHooks::pfnAskFolder = [](CString& strDirectory, const char*) -> BOOL {
        strDirectory = s_dir.c_str();
        return TRUE;
    };
    TempFolder::WriteFile(temp / "a.txt", "A");
    TempFolder::WriteFile(temp / "b.HTM", "B");
    ::CreateDirectoryA((temp / "s").c_str(), nullptr);
    TempFolder::WriteFile(temp / "s\\c.rtf", "{\\rtf1 C}");
    XMLelement* pTop = Tree().GetSelectedNote();
    frame->SendMessage(WM_COMMAND, 35288);
    EXPECT_EQ(pTop, Tree().GetSelectedNote());
    std::vector<std::string> notes;
    for (int i = 0; i < pTop->m_aChildren.GetSize(); ++i)
        if (pTop->m_aChildren[i]->IsNote())
            notes.push_back(std::string(pTop->m_aChildren[i]->GetValue("name")) + ":" +
                            (const char*)pTop->m_aChildren[i]->GetValue("type"));
    std::sort(notes.begin(), notes.end());
    EXPECT_EQ((std::vector<std::string>{ "a.txt:0", "b.HTM:0", "c.rtf:2", "s:0" }), notes);
}

// Merging reads the other file whole through its own storage and appends its folders;
// nothing but the folder list changes. A file that cannot be read changes nothing.
TEST_F(FramePanes, MergeAppendsTheOtherFilesFoldersAndChangesNothingElse)
{
    TempFolder temp;
    CFolderList& folders = Tree().GetFolders();
    auto names = [&] {
        std::string s;
        for (int i = 0; i < folders.m_arFolders.GetSize(); ++i)
            s += std::string(folders.m_arFolders[i]->m_strName) + ",";
        return s;
    };
    folders.m_arFolders[0]->m_strName = "One";
    folders.m_arFolders.Add(new CXMLTree);
    folders.m_arFolders[1]->m_strName = "Two";
    folders.m_arFolders[1]->InsertNote("Merged note", nullptr, nullptr, 0, 0, "merged text", FALSE, FALSE, "");
    std::string other = temp / "other.vlm";
    ASSERT_TRUE(doc->OnSaveDocument(other.c_str()));
    std::string locked = temp / "locked.vlm";
    g_pBasedApp->m_bEncrypt = 1;
    g_pBasedApp->m_strPassphrase = "right";
    ASSERT_TRUE(doc->OnSaveDocument(locked.c_str()));
    g_pBasedApp->m_bEncrypt = 0;

    folders.m_arFolders[0]->m_strName = "X";
    folders.m_arFolders[1]->m_strName = "Y";
    folders.m_arFolders.Add(new CXMLTree);
    folders.m_arFolders[2]->m_strName = "Z";
    doc->SetPathName((temp / "mine.vlm").c_str(), FALSE);
    doc->SetModifiedFlag(FALSE);
    int nBookmarks = (int)doc->m_aBookmarks.GetSize();
    g_pBasedApp->m_strPassphrase = "kept";

    static std::string s_path;
    static std::vector<std::string> s_warnings;
    s_warnings.clear();
    CNoteTreeHooks::pfnAskOpenPath = [](CString& strPath, const char*, const char*) -> BOOL {
        strPath = s_path.c_str();
        return TRUE;
    };
    CNoteTreeHooks::pfnShowWarning = [](const CString& s, const CString&) { s_warnings.push_back((const char*)s); };
    static const char* s_pszPassphrase;
    CDocumentHooks::pfnAskPassphrase = [](CString& strPassphrase) -> BOOL {
        strPassphrase = s_pszPassphrase ? s_pszPassphrase : "";
        return s_pszPassphrase != nullptr;
    };
    const struct { const char* what; std::string bytes; const char* passphrase; size_t warnings; } rows[] = {
        { "not a compound file", "not a document at all", nullptr, 1 },
        { "empty", "", nullptr, 1 },
        { "wrong passphrase", "", "wrong", 1 },
        { "passphrase not given", "", nullptr, 0 },
    };
    for (const auto& row : rows) {
        s_path = row.bytes.empty() && std::string(row.what) != "empty" ? locked : temp / "bad.vlm";
        if (s_path != locked)
            TempFolder::WriteFile(s_path, row.bytes);
        s_pszPassphrase = row.passphrase;
        frame->SendMessage(WM_COMMAND, 35038);
        EXPECT_EQ("X,Y,Z,", names()) << row.what;
        EXPECT_FALSE(doc->IsModified()) << row.what;
        ASSERT_EQ(row.warnings, s_warnings.size()) << row.what;
        if (row.warnings)
            EXPECT_NE(std::string::npos, s_warnings[0].find(s_path)) << s_warnings[0];
        s_warnings.clear();
    }
    EXPECT_STREQ("kept", g_pBasedApp->m_strPassphrase);
    EXPECT_EQ(0, g_pBasedApp->m_bEncrypt);

    s_path = other;
    frame->SendMessage(WM_COMMAND, 35038);
    EXPECT_EQ("X,Y,Z,One,Two,", names());
    EXPECT_EQ(0, Tree().GetCurrentFolderIndex());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_STREQ((temp / "mine.vlm").c_str(), doc->GetPathName());
    EXPECT_EQ(nBookmarks, doc->m_aBookmarks.GetSize());
    EXPECT_STREQ("kept", g_pBasedApp->m_strPassphrase);
    CElementArray& aMerged = folders.m_arFolders[4]->GetElements();
    ASSERT_GT(aMerged.GetSize(), 0);
    XMLelement* pMerged = aMerged[aMerged.GetSize() - 1];
    EXPECT_STREQ("Merged note", pMerged->GetValue("name"));
    EXPECT_STREQ("merged text", folders.m_arFolders[4]->GetNoteBody(pMerged)->GetText());
    EXPECT_TRUE(s_warnings.empty());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ("File Merged and saved to " + other, messages.back());
}

// A note's tree colours: the dialog opens on the note's colour, else on the tree's
// setting; the choice is stored as a decimal number; Cancel changes nothing.
TEST_F(FramePanes, NoteColoursOpenOnTheCurrentColourAndStoreTheChoice)
{
    static COLORREF s_start, s_choice;
    static BOOL s_ok;
    CNoteTreeHooks::pfnPickColor = [](COLORREF& clr) -> BOOL {
        s_start = clr;
        clr = s_choice;
        return s_ok;
    };
    XMLelement* pNote = Tree().GetSelectedNote();
    ASSERT_NE(nullptr, pNote);
    pNote->RemoveProperty("color");
    pNote->RemoveProperty("bk_color");
    const struct { UINT nId; const char* property; COLORREF start; COLORREF choice; BOOL ok; const char* stored; } rows[] = {
        { 35109, "color", ::GetSysColor(COLOR_WINDOWTEXT), RGB(1, 2, 3), TRUE, "197121" },
        { 35109, "color", RGB(1, 2, 3), RGB(255, 0, 0), FALSE, "197121" },
        { 35111, "bk_color", ::GetSysColor(COLOR_WINDOW), RGB(0, 0, 255), TRUE, "16711680" },
        { 35111, "bk_color", RGB(0, 0, 255), RGB(0, 255, 0), TRUE, "65280" },
    };
    for (const auto& row : rows) {
        s_choice = row.choice;
        s_ok = row.ok;
        frame->SendMessage(WM_COMMAND, row.nId);
        pNote = Tree().GetSelectedNote();
        ASSERT_NE(nullptr, pNote);
        EXPECT_EQ(row.start, s_start) << row.property;
        EXPECT_STREQ(row.stored, pNote->GetValue(row.property)) << row.property;
    }
}

// The history as one note of the selected note's type, each URL on a line of its own.
TEST_F(FramePanes, HistoryBecomesOneNoteOfTheSelectedNotesType)
{
    CNoteTreeHooks::pfnGetUrlHistory = [](CStringArray& aUrls) -> BOOL {
        aUrls.Add("http://a.example/");
        aUrls.Add("http://b.example/page");
        return TRUE;
    };
    XMLelement* pTop = Tree().GetSelectedNote();
    ASSERT_NE(nullptr, pTop);
    frame->SendMessage(WM_COMMAND, 35248);
    XMLelement* pNote = Tree().GetSelectedNote();
    ASSERT_NE(pTop, pNote);
    EXPECT_STREQ("IE History", pNote->GetValue("name"));
    EXPECT_EQ(pTop->GetValue("type"), pNote->GetValue("type"));
    EXPECT_STREQ("http://a.example/\nhttp://b.example/page\n", Folder().GetNoteBody(pNote)->m_strText);
}

// Virtual binds the body to the file, relative to the document's folder and in lower
// case; a second Virtual unbinds it and the body keeps its text.
TEST_F(FramePanes, VirtualTogglesTheNotesOutsideFile)
{
    TempFolder temp;
    std::string strFile = temp / "Outside.TXT";
    TempFolder::WriteFile(strFile, "outside text");
    doc->SetPathName((temp / "doc.vlm").c_str(), FALSE);
    static std::string s_file;
    s_file = strFile;
    CNoteTreeHooks::pfnAskVirtualPath = [](CString& strPath, int& nFilter) -> BOOL {
        strPath = s_file.c_str();
        nFilter = 3;
        return TRUE;
    };
    XMLelement* pNote = Tree().GetSelectedNote();
    ASSERT_NE(nullptr, pNote);
    frame->SendMessage(WM_COMMAND, 35321);
    pNote = Tree().GetSelectedNote();
    EXPECT_STREQ("outside.txt", pNote->GetValue("virtual_path"));
    CBaseContentNode* pBody = Folder().GetNoteBody(pNote);
    EXPECT_TRUE(pBody->m_bLinked);
    EXPECT_STREQ("outside.txt", pBody->m_strFilePath);
    frame->SendMessage(WM_COMMAND, 35321);
    pNote = Tree().GetSelectedNote();
    pBody = Folder().GetNoteBody(pNote);
    EXPECT_FALSE(pNote->HasProperty("virtual_path"));
    EXPECT_FALSE(pBody->m_bLinked);
    EXPECT_TRUE(pBody->m_strFilePath.IsEmpty());
}

// A right click on the status bar opens the main menu's View popup at the click; a
// context menu asked for over a note view opens none of the frame's.
TEST_F(FramePanes, RightClickOutsideTheViewsOpensTheViewMenu)
{
    HMENU hMain = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105));
    ::SetMenu(frame->GetSafeHwnd(), hMain);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    std::atomic<HMENU> found(nullptr);
    std::atomic<bool> stop(false);
    // Takes the popup menu that opens and closes it with Esc, until stopped.
    auto watch = [&found, &stop] {
        WaitFor([&found, &stop] {
            HWND hPopup = ::FindWindowA("#32768", nullptr);
            if (hPopup && ::IsWindowVisible(hPopup)) {
                found = (HMENU)::SendMessageA(hPopup, MN_GETHMENU, 0, 0);
                PressKeys({ VK_ESCAPE }, false);
            }
            return found != nullptr || stop;
        });
    };
    std::thread onStatusBar(watch);
    CRect rc;
    frame->GetStatusBar().GetClientRect(&rc);
    ClickAt(frame->GetStatusBar().GetSafeHwnd(), rc.CenterPoint(), true);
    onStatusBar.join();
    PumpFor(100);
    EXPECT_EQ(::GetSubMenu(hMain, 1), (HMENU)found);

    ASSERT_NE(nullptr, View());
    found = nullptr;
    std::thread onView(watch);
    // a menu it opened would hold the call until the watcher closed it
    frame->SendMessage(WM_CONTEXTMENU, (WPARAM)View(), MAKELPARAM(100, 100));
    stop = true;
    onView.join();
    EXPECT_EQ(nullptr, (HMENU)found);
    ::SetMenu(frame->GetSafeHwnd(), nullptr);
    ::DestroyMenu(hMain);
}

}  // namespace
