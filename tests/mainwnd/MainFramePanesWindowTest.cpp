// The frame with its panes over a document: the tree of the left pane, the note
// view of the right pane, the find results of the bottom pane and the commands
// that the frame hands on.
#include <gtest/gtest.h>
#include <objbase.h>
#include <string>
#include <vector>
#include "app/FolderHelpers.h"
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
#include "model/ModelHooks.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "richtext/RTFView.h"
#include "support/FrameDocumentFixture.h"
#include "support/TempFolder.h"
#include "tools/FindInfo.h"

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
        { 32893, true }, { 35077, true },
        // tree operations of other parts of the program: not yet there
        { 32852, false }, { 32856, false }, { 32867, false }, { 32862, false }, { 32883, false },
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.bEnabled, !(StateAfterUpdate(hNotes, row.nId) & MF_GRAYED)) << row.nId;

    Tree().SelectItem(nullptr);
    EXPECT_TRUE(StateAfterUpdate(hNotes, 32844) & MF_GRAYED);
    EXPECT_TRUE(StateAfterUpdate(hNotes, 32923) & MF_GRAYED);
    ::DestroyMenu(hMenu);
}

// Records what the frame's update handlers make of one command.
struct EnableProbe : CCmdUI
{
    BOOL bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(const char*) override {}
};

BOOL IsEnabled(CMainFrame* pFrame, UINT nId)
{
    EnableProbe probe;
    probe.m_nID = nId;
    probe.DoUpdate(pFrame, TRUE);
    return probe.bEnabled;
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
        { 32883, false },  // statistics page
    };
    ASSERT_TRUE(Tree().HasSelectedNote());
    for (const auto& row : rows) {
        EXPECT_EQ(row.bWired, !!IsEnabled(frame, row.nId)) << row.nId;
        EXPECT_EQ(row.bWired, !!frame->OnCmdMsg(row.nId, CN_COMMAND, nullptr, (void*)1)) << row.nId;
    }
    EXPECT_TRUE(IsEnabled(frame, 32869)) << "find notes by name";
    Tree().SelectItem(nullptr);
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
    EXPECT_EQ(nullptr, pNote->FindChild("bold"));
    EXPECT_NE(-1, BodyText(pNote).Find("and more"));

    Type(" and the look");
    g_pLeftDlg->ApplyTreeSettings();
    EXPECT_NE(-1, BodyText(pNote).Find("and the look"));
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
    EXPECT_FALSE(g_pBottomDlg->OpenResult(0));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("Folder with name 'Archive' not found.", messages[0]);
    EXPECT_EQ(1, folders.m_arFolders.GetSize());
}

}  // namespace
