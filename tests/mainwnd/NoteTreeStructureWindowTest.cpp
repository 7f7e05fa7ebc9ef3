// The note tree's structure and selection commands on a real tree and view:
// moves, sorts, expansion, the note clipboard, numbering, back and forward.
#include "support/NoteWindowFixture.h"
#include "support/RealInput.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/VelmoraDoc.h"
#include "richtext/RTFView.h"
#include "framework/WinApp.h"

#include <functional>
#include <string>

namespace
{
// The body starts with a four-letter word, which TypeIntoView selects and replaces. Typing "Omega"
// therefore gives "Omega text", the string the store checks look for.
const char* const kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Body text\\par}";

class NoteTreeStructureTest : public NoteWindowFixture
{
protected:
    // Projects(2008(Plan, Budget), 2007), Archive, Notes: rich-text notes.
    void SetUp() override
    {
        // The base set-up comes first because the next lines already use its folder and tree.
        NoteWindowFixture::SetUp();
        Folder().DeleteAllNotes();
        m_pProjects = AddNote("Projects", 2, kRtf);
        // A parent has to be added before its sub-notes, since AddNote takes the parent's element
        // as its last argument.
        m_p2008 = AddNote("2008", 2, kRtf, m_pProjects);
        m_pPlan = AddNote("Plan", 2, kRtf, m_p2008);
        m_pBudget = AddNote("Budget", 2, kRtf, m_p2008);
        m_p2007 = AddNote("2007", 2, kRtf, m_pProjects);
        m_pArchive = AddNote("Archive", 2, kRtf);
        m_pNotes = AddNote("Notes", 2, kRtf);
        // The tree gets its items here, after the whole folder is built. Select and ItemOf work on
        // items, so a note added later needs another FillTree.
        m_pTree->FillTree(FALSE);
    }
    // "Projects(2008(Plan,Budget),2007),Archive,Notes"
    static std::string Outline(const CElementArray& aList)
    {
        std::string text;
        for (int i = 0; i < aList.GetSize(); ++i) {
            // A child list can hold elements that are not notes, and these must not show in the
            // outline.
            if (!aList[i]->IsNote())
                continue;
            // The test is on the text and not on the index: with an element skipped at index 0,
            // the first note stands at index 1 and still gets no comma before it.
            if (!text.empty())
                text += ",";
            text += (const char*)aList[i]->GetValue("name");
            // The same walk one level down. A note without sub-notes gives an empty string and so
            // gets no brackets.
            std::string inner = Outline(aList[i]->m_aChildren);
            if (!inner.empty())
                text += "(" + inner + ")";
        }
        return text;
    }
    std::string Outline() { return Outline(Folder().GetElements()); }
    static int PropertyCount(const XMLelement* pNote, const char* pszName)
    {
        // GetValue returns one string and cannot show that a property was stored twice, so this
        // walks the whole property list. Each comparison adds 0 or 1.
        int n = 0;
        pNote->m_properties.ForEach([&](const CString& strName, const CString&, int) { n += strName == pszName; });
        return n;
    }
    std::string SelectedName()
    {
        XMLelement* pNote = m_pTree->GetSelectedNote();
        return pNote ? (const char*)pNote->GetValue("name") : "<none>";
    }
    // Types into the shown note so that a later store can be seen in its body.
    void TypeIntoView(const char* pszText)
    {
        // A fatal assertion leaves only this helper, not the test that called it, and it needs a
        // function that returns void.
        ASSERT_TRUE(NoteView());
        // Characters 0 to 4 are "Body". The replacement stands only in the view until something
        // stores the shown note.
        NoteView()->SetSel(0, 4);
        NoteView()->SendMessage(EM_REPLACESEL, FALSE, (LPARAM)pszText);
    }

    // The tests hold notes by element and not by name, because sorting, numbering and moving
    // change the names and places while the element stays the same.
    XMLelement* m_pProjects = nullptr;
    XMLelement* m_p2008 = nullptr;
    XMLelement* m_pPlan = nullptr;
    XMLelement* m_pBudget = nullptr;
    XMLelement* m_p2007 = nullptr;
    XMLelement* m_pArchive = nullptr;
    XMLelement* m_pNotes = nullptr;
};

// A moved note is the same element: its properties, password, read-only flag and body go with it.
TEST_F(NoteTreeStructureTest, MovesKeepTheNoteWithEveryPropertyAndBody)
{
    for (const char* property : { "description", "color", "bk_color", "checked", "password", "readonly" })
        m_pBudget->SetValue(property, "kept");
    // Kept to compare the pointer at the end: the body must be the same object, not an equal copy.
    CBaseContentNode* pBody = BodyOf(m_pBudget);
    // The rows build on each other. Up on a first sub-note changes nothing. Left puts the note
    // directly after its old parent, so Budget lands between 2008 and 2007. Right makes it a
    // sub-note of the note before it, here 2007. Left on a top-level note changes nothing.
    const struct { void (CCheckedTreeCtrl::*move)(); const char* outline; } rows[] = {
        { &CCheckedTreeCtrl::MoveSelectedNoteUp, "Projects(2008(Budget,Plan),2007),Archive,Notes" },
        { &CCheckedTreeCtrl::MoveSelectedNoteUp, "Projects(2008(Budget,Plan),2007),Archive,Notes" },
        { &CCheckedTreeCtrl::MoveSelectedNoteLeft, "Projects(2008(Plan),Budget,2007),Archive,Notes" },
        { &CCheckedTreeCtrl::MoveSelectedNoteDown, "Projects(2008(Plan),2007,Budget),Archive,Notes" },
        { &CCheckedTreeCtrl::MoveSelectedNoteRight, "Projects(2008(Plan),2007(Budget)),Archive,Notes" },
        { &CCheckedTreeCtrl::MoveSelectedNoteLeft, "Projects(2008(Plan),2007,Budget),Archive,Notes" },
        { &CCheckedTreeCtrl::MoveSelectedNoteLeft, "Projects(2008(Plan),2007),Budget,Archive,Notes" },
        { &CCheckedTreeCtrl::MoveSelectedNoteLeft, "Projects(2008(Plan),2007),Budget,Archive,Notes" },
    };
    Select(m_pBudget);
    // The moves act on the selected note, so the selection has to stay on Budget after every row
    // or the next row would move another note.
    for (const auto& row : rows) {
        (m_pTree.get()->*row.move)();
        EXPECT_EQ(row.outline, Outline());
        EXPECT_EQ("Budget", SelectedName()) << row.outline;
    }
    for (const char* property : { "description", "color", "bk_color", "checked", "password", "readonly" })
        EXPECT_STREQ("kept", m_pBudget->GetValue(property)) << property;
    EXPECT_EQ(pBody, BodyOf(m_pBudget));
}

// Sorting by name is by byte order; the whole folder sorts two levels only.
TEST_F(NoteTreeStructureTest, SortsOrderSubnotesOrTheTopTwoLevels)
{
    // These two are added in the wrong order on purpose: they stay "b,a" as long as a sort does
    // not go below the level it is meant for.
    AddNote("b", 2, kRtf, m_pPlan);
    AddNote("a", 2, kRtf, m_pPlan);
    m_pTree->FillTree(FALSE);
    Select(m_p2008);
    m_pTree->SortSubnotesByName();
    EXPECT_EQ("Projects(2008(Budget,Plan(b,a)),2007),Archive,Notes", Outline());
    // Upper case comes first in byte order: 'B' is 0x42 and 'b' is 0x62, so "Budget" stays before
    // "budget".
    m_pPlan->SetValue("name", "budget");
    m_pTree->SortSubnotesByName();
    EXPECT_EQ("Projects(2008(Budget,budget(b,a)),2007),Archive,Notes", Outline());

    // The second level now holds "zz" and "2007", and '2' (0x32) sorts before 'z' (0x7A). The
    // notes "b" and "a" lie at the fourth level and keep their order.
    m_p2008->SetValue("name", "zz");
    m_pTree->SortAllByName();
    EXPECT_EQ("Archive,Notes,Projects(2007,zz(Budget,budget(b,a)))", Outline());

    // The times run from the year down to the second with fixed widths, so their text order is
    // also their order in time. Notes is the oldest, then Projects, then Archive.
    m_pArchive->SetValue("Create time", "2021/05/01 10:00:00");
    m_pNotes->SetValue("Create time", "2020/12/31 23:59:59");
    m_pProjects->SetValue("Create time", "2021/05/01 09:00:00");
    m_pTree->SortAllByCreationTime();
    // "Notes,Projects" is 14 characters long. The rest is left out because the sub-notes' creation
    // times are not set here, so their order is not fixed by this test.
    EXPECT_EQ("Notes,Projects", Outline().substr(0, 14));
}

TEST_F(NoteTreeStructureTest, SortAndNumberingAskFirstAndNoMeansNothing)
{
    // Every question asked through this hook is now answered with No.
    CNoteTreeHooks::pfnAskOnce = [](const CString&, const CString&, const CString&) { return IDNO; };
    Select(m_p2008);
    m_pTree->SortAllByName();
    m_pTree->SortSubnotesByModificationTime();
    m_pTree->AutoNumberNotes();
    // One check covers all three commands: a sort by name would have put Archive first, and
    // numbering would have changed the names.
    EXPECT_EQ("Projects(2008(Plan,Budget),2007),Archive,Notes", Outline());
}

TEST_F(NoteTreeStructureTest, AutoNumberingPrefixesTheOutlineNumbers)
{
    // Numbering starts at the selected note as 1 and extends the parent's number on each level, so
    // Budget, second in the first sub-note, becomes 1.1.2. The notes beside Projects stay without
    // a number.
    Select(m_pProjects);
    m_pTree->AutoNumberNotes();
    EXPECT_EQ("1. Projects(1.1. 2008(1.1.1. Plan,1.1.2. Budget),1.2. 2007),Archive,Notes", Outline());
    EXPECT_STREQ("1. Projects", m_pTree->GetItemText(m_pTree->GetSelectedItem()));
}

TEST_F(NoteTreeStructureTest, ExpandAndCollapseWriteExpandAndRefill)
{
    Select(m_pProjects);
    m_pTree->ExpandSubnotes();
    for (XMLelement* pNote : { m_pProjects, m_p2008, m_pPlan })
        EXPECT_STREQ("true", pNote->GetValue("expand"));
    EXPECT_TRUE(m_pTree->GetItemState(ItemOf(m_p2008), TVIS_EXPANDED) & TVIS_EXPANDED);
    // GetValue returns this text for a property that is absent. Archive lies outside the selected
    // subtree, so it gets no "expand".
    EXPECT_STREQ("<Not Found>", m_pArchive->GetValue("expand"));

    // collapsing by the keyboard removes "expand" and marks the document modified
    Select(m_p2008);
    FocusWindow(m_pTree->GetSafeHwnd());
    // The expansion before may already have marked the document, so the flag is cleared to show
    // that the key alone sets it again.
    m_doc->SetModifiedFlag(FALSE);
    PressKey(VK_LEFT);
    EXPECT_STREQ("<Not Found>", m_p2008->GetValue("expand"));
    EXPECT_TRUE(m_doc->IsModified());
    PressKey(VK_RIGHT);
    // Expanding again must store the property once, not add a second one of the same name.
    EXPECT_EQ(1, PropertyCount(m_p2008, "expand"));
    EXPECT_STREQ("true", m_p2008->GetValue("expand"));

    m_pTree->ExpandAll();
    EXPECT_STREQ("true", m_pArchive->GetValue("expand"));
    Select(m_p2008);
    // Collapsing reaches the notes below 2008 but not its parent, so Projects keeps the "expand"
    // it has.
    m_pTree->CollapseSubnotes();
    EXPECT_STREQ("<Not Found>", m_pPlan->GetValue("expand"));
    EXPECT_STREQ("true", m_pProjects->GetValue("expand"));

    // Collapse All with a hidden note selected leaves none selected and shows the empty view
    Select(m_pPlan);
    m_pTree->CollapseAll();
    for (XMLelement* pNote : { m_pProjects, m_p2008, m_pArchive })
        EXPECT_STREQ("<Not Found>", pNote->GetValue("expand"));
    EXPECT_EQ(nullptr, m_pTree->GetSelectedNote());
    EXPECT_EQ(CNoteViews::kEmptyMode, g_pSettings->m_iCurrentView);
}

// The clipboard's copy is deep: its own properties and bodies, pasted as the last sub-note.
TEST_F(NoteTreeStructureTest, CopyCutAndPasteMoveWholeSubtreesWithTheirText)
{
    m_p2008->SetValue("description", "year");
    Select(m_p2008);
    // The text is only in the view at this point, so the copy can contain it only if the command
    // stores the shown note before copying.
    TypeIntoView("Typed");
    m_pTree->CopySelectedNote();
    Select(m_pArchive);
    m_pTree->PasteIntoSelectedNote();
    EXPECT_EQ("Projects(2008(Plan,Budget),2007),Archive(2008(Plan,Budget)),Notes", Outline());
    XMLelement* pCopy = m_pArchive->m_aChildren[0];
    EXPECT_EQ("2008", SelectedName());
    EXPECT_EQ(pCopy, m_pTree->GetSelectedNote());
    EXPECT_STREQ("year", pCopy->GetValue("description"));
    // Two separate bodies, so that a later edit in one of the notes does not appear in the other.
    EXPECT_NE(BodyOf(pCopy), BodyOf(m_p2008));
    EXPECT_NE(-1, BodyOf(pCopy)->GetText().Find("Typed text")) << "the copy has the text as shown";

    Select(m_p2007);
    // The cut takes the note out at once, not when it is pasted.
    m_pTree->CutSelectedNote();
    EXPECT_EQ("Projects(2008(Plan,Budget)),Archive(2008(Plan,Budget)),Notes", Outline());
    Select(m_pNotes);
    m_pTree->PasteIntoSelectedNote();
    EXPECT_EQ("Projects(2008(Plan,Budget)),Archive(2008(Plan,Budget)),Notes(2007)", Outline());
}

TEST_F(NoteTreeStructureTest, BackAndForwardWalkTheFolderHistory)
{
    // After these three selections the notes to go back to are Projects and Archive, with Notes
    // selected.
    Select(m_pProjects);
    Select(m_pArchive);
    Select(m_pNotes);
    TypeIntoView("Third");
    m_pTree->NavigateBack();
    EXPECT_EQ("Archive", SelectedName());
    EXPECT_NE(-1, BodyOf(m_pNotes)->GetText().Find("Third text")) << "stored before the refill";
    m_pTree->NavigateForward();
    EXPECT_EQ("Notes", SelectedName());
    m_pTree->NavigateBack();
    m_pTree->NavigateBack();
    EXPECT_EQ("Projects", SelectedName());
    // Going back with nothing left must not touch the forward steps: the two calls below still
    // lead over Archive to Notes.
    m_pTree->NavigateBack();  // beeps
    EXPECT_EQ("Projects", SelectedName());
    m_pTree->NavigateForward();
    m_pTree->NavigateForward();
    EXPECT_EQ("Notes", SelectedName());
    m_pTree->NavigateForward();  // empty: nothing
    EXPECT_EQ("Notes", SelectedName());
    // After all these visits the note must still carry a single "selected" property.
    EXPECT_EQ(1, PropertyCount(m_pNotes, "selected"));
}

TEST_F(NoteTreeStructureTest, ToRootSelectsTheTopLevelNoteAndNavigationPostsKeys)
{
    Select(m_pPlan);
    m_pTree->NavigateToRoot();
    EXPECT_EQ("Projects", SelectedName());
    EXPECT_STREQ("<Not Found>", m_pPlan->GetValue("selected"));
    m_pTree->NavigateToRoot();
    EXPECT_EQ("Projects", SelectedName());

    // The command posts a key instead of selecting directly, so the selection changes only once
    // the messages are pumped.
    m_pTree->NavigateDown();
    PumpFor();
    EXPECT_EQ("2008", SelectedName());
    m_pTree->NavigateToParent();
    PumpFor();
    EXPECT_EQ("Projects", SelectedName());
}

// The tree's own keys reach the same commands while the tree has the focus.
TEST_F(NoteTreeStructureTest, TreeKeysRunTheStructureCommands)
{
    Select(m_pBudget);
    FocusWindow(m_pTree->GetSafeHwnd());
    // The rows build on each other. The last one cuts Budget, which the later Ctrl+V pastes below
    // Notes.
    const struct { WORD key; WORD modifier; const char* outline; } rows[] = {
        { VK_UP, VK_SHIFT, "Projects(2008(Budget,Plan),2007),Archive,Notes" },
        { VK_LEFT, VK_SHIFT, "Projects(2008(Plan),Budget,2007),Archive,Notes" },
        { 'X', VK_CONTROL, "Projects(2008(Plan),2007),Archive,Notes" },
    };
    for (const auto& row : rows) {
        PressKeys({ row.modifier, row.key });
        EXPECT_EQ(row.outline, Outline());
    }
    Select(m_pArchive);
    Select(m_pNotes);
    FocusWindow(m_pTree->GetSafeHwnd());
    PressKeys({ VK_CONTROL, 'V' });
    EXPECT_EQ("Projects(2008(Plan),2007),Archive,Notes(Budget)", Outline());
    PressKeys({ VK_CONTROL, VK_BACK });
    EXPECT_EQ("Notes", SelectedName());
    // Going back leads to Archive: the pasted Budget, which was selected in between, is no step on
    // the way.
    PressKeys({ VK_CONTROL, VK_LEFT });
    EXPECT_EQ("Archive", SelectedName());
    PressKeys({ VK_CONTROL, VK_RIGHT });
    EXPECT_EQ("Notes", SelectedName());
    // Ctrl+Tab goes back to the note selected before, and again returns
    Select(m_pArchive);
    FocusWindow(m_pTree->GetSafeHwnd());
    PressKeys({ VK_CONTROL, VK_TAB });
    EXPECT_EQ("Notes", SelectedName());
    PressKeys({ VK_CONTROL, VK_TAB });
    EXPECT_EQ("Archive", SelectedName());
}

// A refill (here a sort) makes every item anew: Ctrl+Tab has no item of before it to go
// back to, and leaves the selection and the shown note as they are.
TEST_F(NoteTreeStructureTest, CtrlTabAfterASortLeavesTheSelection)
{
    // Counts the sorts. Odd rounds name the note "Budget", which sorts before "Plan", and even
    // rounds "Zebra", which sorts after it.
    int nSort = 0;
    for (XMLelement* pFirst : { m_pBudget, m_pPlan, m_pArchive, m_pNotes, m_p2007 }) {
        // This makes pFirst the note that Ctrl+Tab would go back to if no refill came in between.
        Select(pFirst);
        Select(m_p2008);
        // a name that sorts the other way each time, so that every sort refills
        m_pBudget->SetValue("name", ++nSort % 2 ? "Budget" : "Zebra");
        m_pTree->SortSubnotesByName();
        ASSERT_EQ(nSort % 2 ? "Projects(2008(Budget,Plan),2007),Archive,Notes"
                            : "Projects(2008(Plan,Zebra),2007),Archive,Notes", Outline());
        ASSERT_EQ("2008", SelectedName());
        FocusWindow(m_pTree->GetSafeHwnd());
        PressKeys({ VK_CONTROL, VK_TAB });
        EXPECT_EQ("2008", SelectedName()) << "selected before: " << (const char*)pFirst->GetValue("name");
        EXPECT_EQ(m_p2008, Folder().m_pCurrentNote);
        // a selection after the refill is the one Ctrl+Tab goes back to
        Select(m_pArchive);
        FocusWindow(m_pTree->GetSafeHwnd());
        PressKeys({ VK_CONTROL, VK_TAB });
        EXPECT_EQ("2008", SelectedName());
    }
}

// Each structure command stores the shown note before it changes or refills the folder.
TEST_F(NoteTreeStructureTest, EveryStructureCommandStoresTheShownNoteFirst)
{
    // The member pointers below are called with ->*, which standard smart pointers do not offer,
    // so the plain pointer is taken out once.
    CCheckedTreeCtrl* pTree = m_pTree.get();
    // The rows run on one folder that is not rebuilt in between. The copy stands before the paste
    // so that there is a note to paste.
    const struct { const char* name; void (CCheckedTreeCtrl::*run)(); } rows[] = {
        { "move up", &CCheckedTreeCtrl::MoveSelectedNoteUp },
        { "move down", &CCheckedTreeCtrl::MoveSelectedNoteDown },
        { "sort subnotes", &CCheckedTreeCtrl::SortSubnotesByName },
        { "sort all", &CCheckedTreeCtrl::SortAllByModificationTime },
        { "collapse all", &CCheckedTreeCtrl::CollapseAll },
        { "expand subnotes", &CCheckedTreeCtrl::ExpandSubnotes },
        { "copy", &CCheckedTreeCtrl::CopySelectedNote },
        { "paste", &CCheckedTreeCtrl::PasteIntoSelectedNote },
        { "numbering", &CCheckedTreeCtrl::AutoNumberNotes },
        { "back", &CCheckedTreeCtrl::NavigateBack },
        { "to root", &CCheckedTreeCtrl::NavigateToRoot },
    };
    for (const auto& row : rows) {
        // 2007 must not be shown while its body is reset, or leaving it later would store the old
        // view text over the new body.
        Select(m_pArchive);
        // Without the reset the body would still hold "Omega text" from the row before. Replacing
        // its first four characters would then give "Omegaa text", and the check would fail.
        BodyOf(m_p2007)->SetText(kRtf);
        Select(m_p2007);
        TypeIntoView("Omega");
        (pTree->*row.run)();
        EXPECT_NE(-1, BodyOf(m_p2007)->GetText().Find("Omega text")) << row.name;
    }
}
}
