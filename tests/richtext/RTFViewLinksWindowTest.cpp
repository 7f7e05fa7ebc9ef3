// The rich-text view's links, Ctrl+Tab, context menu and paste rules, over a frame with
// the note tree and the folder tabs of three folders.
#include "support/DialogDriver.h"
#include "support/DialogScript.h"
#include "support/NoteWindowFixture.h"
#include "support/RealInput.h"
#include "app/ClipboardHelpers.h"
#include "app/VelmoraSettings.h"
#include "framework/Menu.h"
#include "mainwnd/NoteViews.h"
#include "mainwnd/TabToolbarCtrl.h"
#include "richtext/ForRTF.h"
#include "richtext/RTFView.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Body puts its text in place of %s as it stands, so a backslash or a brace in it would be read as
// RTF.
const char* const kBody = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 %s\\par}";
// A plain global because the timer callback that fills it is a lambda without captures and cannot
// reach the test's locals. It is null while no menu is being read.
std::vector<std::pair<UINT, bool>>* s_pStates = nullptr;  // the shown menu's items: id, enabled

// Sets up a folder "Work" with the note "Source", which is selected and shown, and a folder "Work
// notes" with "Plans" and, below it, "Q1 goals". The folder bar sits in the same frame, so a test
// can check the tree's current folder and the selected tab together. Links that leave the program
// end up in s_links instead of being opened.
class RTFViewLinksTest : public NoteWindowFixture
{
protected:
    void SetUp() override
    {
        NoteWindowFixture::SetUp();
        s_links.clear();
        // The hook is a plain function pointer, so the lambda can capture nothing and writes to
        // the static s_links. That list outlasts a test, which is why it is cleared above.
        CRTFView::s_pfnOpenLink = [](HWND, const CString& strLink) { s_links.push_back((const char*)strLink); };
        m_options.RegisterClipboardFormats();
        Folder().m_strName = "Work";
        Folder().DeleteAllNotes();
        m_pSource = AddNote("Source", 2, Body("see the plan"));
        CXMLTree* pHome = AddFolder("Work notes");
        m_pPlans = pHome->InsertNote("Plans", nullptr, nullptr, 2, 0, CString(), FALSE, FALSE, CString());
        pHome->GetNoteBody(m_pPlans)->SetText(Body("plans"));
        // Given m_pPlans as its parent, the note is reached by the path "Plans/Q1 goals" that the
        // link tests use.
        m_pGoals = pHome->InsertNote("Q1 goals", m_pPlans, nullptr, 2, 0, CString(), FALSE, FALSE, CString());
        pHome->GetNoteBody(m_pGoals)->SetText(Body("goals"));
        m_pTree->SetCurrentFolderIndex(0);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pTree->MoveWindow(0, 150, 200, 250);
        // Made after the folders are in the list, since its tabs stand for them.
        m_pBar.reset(new CTabToolbarCtrl);
        ASSERT_TRUE(m_pBar->CreateTabsBar(m_pFrame, 180));
        m_pFrame->RecalcLayout();
        m_pFrame->ShowWindow(SW_SHOW);
        m_pTree->FillTree(FALSE);
        Select(m_pSource);
        ASSERT_NE(nullptr, View());
    }
    void TearDown() override
    {
        // The hook is static in CRTFView and would stay replaced for later tests.
        CRTFView::s_pfnOpenLink = s_pfnShell;
        // The bar goes before the base's TearDown, while the frame it was created in is still
        // there.
        m_pBar.reset();
        NoteWindowFixture::TearDown();
    }
    static CString Body(const char* pszText)
    {
        CString strBody;
        strBody.Format(kBody, pszText);
        return strBody;
    }
    CXMLTree* AddFolder(const char* pszName)
    {
        CXMLTree* pFolder = new CXMLTree;
        pFolder->m_strName = pszName;
        pFolder->DeleteAllNotes();
        // No test deletes the folder; it is left to the list it is added to.
        m_pTree->GetFolders().m_arFolders.Add(pFolder);
        return pFolder;
    }
    CRTFView* View() const
    {
        // Null when there is no active view or it is of another kind, so tests assert on the
        // result after selecting a note.
        return g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)) ? static_cast<CRTFView*>(g_pActiveView)
                                                                                 : nullptr;
    }
    // The view shows the link as its text and the control reports a click on it.
    void ClickLink(const char* pszLink)
    {
        CRTFView* pView = View();
        pView->SetText(pszLink);
        // The range covers the whole text, which is nothing but the link, so the view reads the
        // full link out of it.
        ENLINK link = {};
        link.nmhdr.hwndFrom = pView->GetSafeHwnd();
        link.nmhdr.idFrom = (UINT_PTR)pView->GetDlgCtrlID();
        link.nmhdr.code = EN_LINK;
        link.msg = WM_LBUTTONDOWN;
        link.chrg.cpMin = 0;
        link.chrg.cpMax = (LONG)strlen(pszLink);
        // Sent to the parent, where a control sends its notifications, so the way by the parent is
        // tested too.
        pView->GetParent()->SendMessage(WM_NOTIFY, link.nmhdr.idFrom, (LPARAM)&link);
    }
    CXMLTree* CurrentFolder() { return m_pTree->GetCurrentFolder(); }

    CForRTF m_options;
    std::unique_ptr<CTabToolbarCtrl> m_pBar;
    XMLelement* m_pSource = nullptr;
    XMLelement* m_pPlans = nullptr;
    XMLelement* m_pGoals = nullptr;
    static std::vector<std::string> s_links;
    // Holds the hook as it was before the first SetUp replaced it, for TearDown to put back.
    static void (*const s_pfnShell)(HWND, const CString&);
};

std::vector<std::string> RTFViewLinksTest::s_links;
void (*const RTFViewLinksTest::s_pfnShell)(HWND, const CString&) = CRTFView::s_pfnOpenLink;

TEST_F(RTFViewLinksTest, InternalLinkSelectsTheFolderAndTheNoteAndExpandsItsParents)
{
    // The part before the colon is the folder and the part up to "/+_+/" the path of the note,
    // with "+" for a space: here "Work notes", then "Plans", then "Q1 goals". What follows the
    // separator plays no part in finding the note.
    ClickLink("wais://Work+notes:Plans/Q1+goals/+_+/go");
    EXPECT_STREQ("Work notes", CurrentFolder()->m_strName);
    EXPECT_EQ(m_pGoals, CurrentFolder()->m_pCurrentNote);
    EXPECT_STREQ("true", m_pPlans->GetValue("expand"));
    EXPECT_STREQ("true", m_pGoals->GetValue("expand"));
    EXPECT_EQ(1, m_pBar->GetTabCtrl().GetCurSel());
    ASSERT_NE(nullptr, View());
    EXPECT_NE(-1, View()->GetText().Find("goals")) << "the note is shown";
    EXPECT_TRUE(s_messages.empty());
}

TEST_F(RTFViewLinksTest, LinksToMissingPlacesTellWhatIsMissingAndOthersGoToTheShell)
{
    // An empty message means that none is expected. Without a colon the folder name comes out
    // empty. With a missing note the folder is still switched, so the third case ends in "Work
    // notes".
    struct { const char* pszLink; const char* pszMessage; const char* pszFolder; } cases[] = {
        { "wais://Nowhere:A/+_+/", "Folder with name 'Nowhere' not found.", "Work" },
        { "wais://NoColonHere/+_+/x", "Folder with name '' not found.", "Work" },
        { "wais://Work+notes:Plans/Missing+one/+_+/", "Note with name 'Plans/Missing one' not found.", "Work notes" },
        { "wais://Work:Source", "", "Work" },  // without the separator: only the folder
    };
    for (auto& c : cases) {
        s_messages.clear();
        // Every case starts from "Work", because the third one leaves the other folder current.
        m_pTree->SetCurrentFolderIndex(0);
        CTabToolbarCtrl::RefreshCurrentFolder(FALSE);
        ClickLink(c.pszLink);
        EXPECT_EQ(c.pszMessage, s_messages.empty() ? std::string() : s_messages[0]) << c.pszLink;
        EXPECT_STREQ(c.pszFolder, CurrentFolder()->m_strName) << c.pszLink;
    }
    EXPECT_TRUE(s_links.empty());
    for (const char* pszLink : { "WAIS://Work:Source/+_+/", "http://example.org/" })
        ClickLink(pszLink);
    EXPECT_EQ((std::vector<std::string>{ "WAIS://Work:Source/+_+/", "http://example.org/" }), s_links);
}

TEST_F(RTFViewLinksTest, CtrlTabInTheViewGoesBackToTheNoteAndTheFolderShownBefore)
{
    XMLelement* pOther = AddNote("Other", 2, Body("other"));
    m_pTree->FillTree(FALSE);
    // Selected in this order, so that "Source" is the note shown before "Other".
    Select(m_pSource);
    Select(pOther);
    ASSERT_NE(nullptr, View());
    // Key presses go to the window with the focus, so the view must have it for Ctrl+Tab to arrive
    // there.
    FocusWindow(View()->GetSafeHwnd());
    PressKeys({ VK_CONTROL, VK_TAB });
    EXPECT_EQ(m_pSource, CurrentFolder()->m_pCurrentNote) << "back to the note selected before";

    // with another folder remembered, the same switch goes back to that folder
    g_pSettings->m_iPrevFolder = 1;
    // Going back stores the folder it leaves: from 0 to 1 the remembered index becomes 0, and the
    // second call, from 1 to 0, makes it 1 again.
    CNoteViews::GoBackToPreviousNote();
    EXPECT_STREQ("Work notes", CurrentFolder()->m_strName);
    EXPECT_EQ(1, m_pBar->GetTabCtrl().GetCurSel());
    EXPECT_EQ(0, g_pSettings->m_iPrevFolder);
    g_pSettings->m_iPrevFolder = 0;
    CNoteViews::GoBackToPreviousNote();
    EXPECT_STREQ("Work", CurrentFolder()->m_strName);
    EXPECT_EQ(0, m_pBar->GetTabCtrl().GetCurSel());
    EXPECT_EQ(1, g_pSettings->m_iPrevFolder);
}

TEST_F(RTFViewLinksTest, ContextMenuEnablesItsItemsByTheTextAndTheClipboard)
{
    // Between them the three cases have each flag both set and unset, so an item that is always
    // enabled or always disabled would fail in one of them.
    struct { bool bSelection; bool bClipboard; bool bEmptyText; } cases[] = {
        { false, false, false }, { true, true, false }, { false, true, true },
    };
    for (auto& c : cases) {
        CRTFView* pView = View();
        pView->SetText(c.bEmptyText ? "" : "some text");
        pView->SetSel(0, c.bSelection ? 4 : 0);
        if (c.bClipboard)
            CopyTextToClipboard("clip", pView->GetSafeHwnd());
        else if (::OpenClipboard(pView->GetSafeHwnd())) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        // a right click in the view; the items are read while the menu is up, then it closes
        std::vector<std::pair<UINT, bool>> states;
        s_pStates = &states;
        // While a menu is up its own message loop runs and ClickAt may not return, so the items
        // are read from a timer, which that loop still dispatches. Ticks before the menu appears
        // do nothing, and neither do those after the list is filled.
        UINT_PTR nRead = ::SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
            HWND hMenuWnd = ShownPopupMenu();
            if (!hMenuWnd || !s_pStates || !s_pStates->empty())
                return;
            HMENU hMenu = (HMENU)::SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0);
            for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
                UINT nID = ::GetMenuItemID(hMenu, i);
                // Separators have the ID 0 and submenus give -1; neither can be looked up by a
                // command.
                if (nID && nID != (UINT)-1)
                    s_pStates->push_back({ nID, !(::GetMenuState(hMenu, i, MF_BYPOSITION) & MF_GRAYED) });
            }
            ::EndMenu();
        });
        ClickAt(pView->GetSafeHwnd(), POINT{ 30, 10 }, true);
        PumpFor(300);
        ::KillTimer(nullptr, nRead);
        // The list it points to dies with this pass of the loop; a callback that found null would
        // return at once.
        s_pStates = nullptr;
        auto enabled = [&](UINT nID) {
            for (auto& s : states)
                if (s.first == nID)
                    return s.second;
            // An item that is missing fails the test instead of passing for a disabled one.
            ADD_FAILURE() << "no item " << nID;
            return false;
        };
        ASSERT_FALSE(states.empty()) << "the menu came up";
        for (UINT nID : { 57635u, 57634u, 57632u })
            EXPECT_EQ(c.bSelection, enabled(nID)) << nID;
        for (UINT nID : { 57637u, 35089u })
            EXPECT_EQ(c.bClipboard, enabled(nID)) << nID;
        for (UINT nID : { 57636u, 57641u, 57642u })
            EXPECT_EQ(!c.bEmptyText, enabled(nID)) << nID;
        EXPECT_EQ(c.bClipboard, enabled(57639)) << "Paste Special as the control can paste";
        EXPECT_FALSE(enabled(57860));
    }
}

TEST_F(RTFViewLinksTest, RichTextPasteKeepsItsFormatAndPlainPasteDoesNot)
{
    CRTFView* pView = View();
    const char* pszRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 \\b bold\\b0\\par}";
    // Both formats go on the clipboard, so the two pastes below differ by what the view picks and
    // not by what it is offered.
    auto putRtf = [&]() {
        ASSERT_TRUE(::OpenClipboard(pView->GetSafeHwnd()));
        ::EmptyClipboard();
        // The clipboard takes movable memory, and after SetClipboardData the block belongs to the
        // system, so it is not freed here.
        HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, strlen(pszRtf) + 1);
        strcpy((char*)::GlobalLock(hData), pszRtf);
        ::GlobalUnlock(hData);
        ::SetClipboardData(g_cfRTF, hData);
        HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, 5);
        strcpy((char*)::GlobalLock(hText), "bold");
        ::GlobalUnlock(hText);
        ::SetClipboardData(CF_TEXT, hText);
        ::CloseClipboard();
    };
    auto boldAt = [&](long nStart) {
        // Four characters, the length of "bold". The call moves the selection, so it comes after
        // the paste.
        pView->SetSel(nStart, nStart + 4);
        return (pView->GetCharFormatSelection().dwEffects & CFE_BOLD) != 0;
    };
    putRtf();
    pView->SetText("");
    pView->SendMessage(WM_PASTE);
    EXPECT_EQ(0, pView->GetText().Find("bold"));
    EXPECT_TRUE(boldAt(0));

    // Filled again, so the second paste does not depend on what the first left on the clipboard.
    putRtf();
    pView->SetText("");
    pView->PasteSpecial(CF_TEXT);
    EXPECT_EQ(0, pView->GetText().Find("bold"));
    EXPECT_FALSE(boldAt(0));
}

TEST_F(RTFViewLinksTest, CopyAllLeavesTheWholeTextSelectedAndOnTheClipboard)
{
    CRTFView* pView = View();
    pView->SetText("all of it");
    // A selection of one character, so a command that copied just the selection would not pass.
    pView->SetSel(2, 3);
    pView->SendMessage(WM_COMMAND, 35276);
    long nStart = 0, nEnd = 0;
    pView->GetSel(nStart, nEnd);
    EXPECT_EQ(0, nStart);
    // The text has to begin with the words; the control may count a closing paragraph mark as
    // selected too, which is why nEnd is not compared.
    EXPECT_EQ(0, pView->GetSelText().Find("all of it"));
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE hText = ::GetClipboardData(CF_TEXT);
    // Copied into a string of its own, because the memory belongs to the clipboard and may not be
    // used once that is closed.
    std::string strClip = hText ? (const char*)::GlobalLock(hText) : "";
    if (hText)
        ::GlobalUnlock(hText);
    ::CloseClipboard();
    EXPECT_EQ("all of it", strClip);
}
}
