/*
 * Exercises moving, sorting, copying, deleting, selecting, searching and numbering on a tree of
 * notes whose bodies lie in a separate array of the folder. Most tests change the fixture's tree
 * and compare it with Outline(), which writes it as text with sub-notes in parentheses;
 * ExpectBodiesConsistent() then checks that notes and bodies still match. The clipboard and the
 * functions in CModelHooks are shared outside any one folder, and tests replace the hooks to stand
 * in for the view and the text converter. Pointers to notes are taken with Find() and must not be
 * used once the note has been deleted.
 */
#include "model/XMLTree.h"
#include "model/FindOptions.h"
#include "app/StringHelpers.h"
#include "support/NoteTreeFixture.h"

namespace
{
class NoteOperationsTest : public NoteTreeFixture
{
};

// The tree that BuildTree() makes: seven notes on three levels. A refused move must leave exactly
// this.
const char kFixtureOutline[] = "A(A1,A2(A2a),A3),B,C";

}

TEST_F(NoteOperationsTest, MovesInEveryDirectionIncludingTheEdges)
{
    // Up and Down swap a note with its neighbour, sub-notes included. Left puts it just behind its
    // former parent: A2 lands between A and B. Right makes it the last sub-note of the note before
    // it: B goes into A behind A3. Without such a neighbour or parent the move returns false and
    // changes nothing.
    const struct
    {
        Move move;
        const char* pszNote;
        bool bMoved;
        const char* pszOutline;
    } cases[] = {
        {Up, "A", false, kFixtureOutline},
        {Up, "B", true, "B,A(A1,A2(A2a),A3),C"},
        {Up, "A3", true, "A(A1,A3,A2(A2a)),B,C"},
        {Down, "C", false, kFixtureOutline},
        // A's "checked" property follows A3 in the child list; it is no place to move to.
        {Down, "A3", false, kFixtureOutline},
        {Down, "A1", true, "A(A2(A2a),A1,A3),B,C"},
        {Down, "A", true, "B,A(A1,A2(A2a),A3),C"},
        {Left, "B", false, kFixtureOutline},
        {Left, "A2", true, "A(A1,A3),A2(A2a),B,C"},
        {Left, "A2a", true, "A(A1,A2,A2a,A3),B,C"},
        {Right, "A", false, kFixtureOutline},
        {Right, "A1", false, kFixtureOutline},
        {Right, "A2", true, "A(A1(A2(A2a)),A3),B,C"},
        {Right, "B", true, "A(A1,A2(A2a),A3,B),C"},
        {Right, "A3", true, "A(A1,A2(A2a,A3)),B,C"},
    };
    for (const auto& c : cases)
    {
        // Each case starts from a new tree, because the one before may have moved notes.
        BuildTree();
        BOOL bMoved = ApplyMove(c.move, c.pszNote);
        EXPECT_EQ(c.bMoved, bMoved != FALSE) << c.move << " " << c.pszNote;
        EXPECT_EQ(c.pszOutline, Outline()) << c.move << " " << c.pszNote;
        // A moved note ends up as the one selected note, while a refused move selects nothing.
        EXPECT_EQ(c.bMoved ? std::string(c.pszNote) + ";" : "", SelectedNotes()) << c.pszNote;
        // The move itself does not report the folder as modified.
        EXPECT_EQ(0, s_nModifiedMarks);
        ExpectBodiesConsistent();
    }
}

TEST_F(NoteOperationsTest, MovesRefuseNotesOutsideTheirLists)
{
    XMLelement* pA = Find("A");
    XMLelement* pA2 = Find("A2");
    XMLelement* pA2a = Find("A2a");
    // A NULL parent stands for the top-level list, and A2 is not in it.
    EXPECT_FALSE(m_folder.MoveNoteUp(NULL, pA2));
    EXPECT_FALSE(m_folder.MoveNoteDown(pA, Find("B")));
    // The parent is not in the grandparent's list given.
    EXPECT_FALSE(m_folder.MoveNoteLeft(pA2, pA2a, Find("B")));
    // The previous note given follows the note, or is no sibling at all.
    EXPECT_FALSE(m_folder.MoveNoteRight(pA, Find("A1"), Find("A3")));
    EXPECT_FALSE(m_folder.MoveNoteRight(NULL, Find("B"), pA2));
    // The previous note need not be the direct neighbour: A is accepted for C although B lies
    // between them, and C becomes A's last sub-note.
    EXPECT_TRUE(m_folder.MoveNoteRight(NULL, Find("C"), pA));
    EXPECT_EQ("A(A1,A2(A2a),A3,C),B", Outline());
}

TEST_F(NoteOperationsTest, SortsOneLevelOrTheWholeTreeWithTies)
{
    // The sort swaps the smallest remaining note into place. For "b,b,a" it swaps the first b with
    // a, so that b, the one with sub-notes, ends up behind its equal. For "b,a,b" the same swap
    // puts it at index 1, still ahead of the other b. Capitals come before small letters, as
    // "c,B,a" shows.
    const struct
    {
        const char* pszNames; // top-level notes, each with the sub-notes "z" and "y" under the first
        const char* pszProperty;
        bool bWholeTree;
        const char* pszOutline;
    } cases[] = {
        {"b,a,c", "name", false, "a,b(z(q,p),y),c"},
        // A selection sort: equal names keep their order only as far as it does.
        {"b,a,b", "name", false, "a,b(z(q,p),y),b"},
        {"b,b,a", "name", false, "a,b,b(z(q,p),y)"},
        // The whole folder sorts two levels: q and p, a level deeper, keep their order.
        {"b,a,c", "name", true, "a,b(y,z(q,p)),c"},
        {"c,B,a", "name", true, "B,a,c(y,z(q,p))"},
    };
    for (const auto& c : cases)
    {
        CXMLTree folder;
        // A new folder already holds a note, which would otherwise appear in every outline.
        folder.DeleteNote(folder.GetElements()[0], NULL);
        CString strNames = c.pszNames;
        XMLelement* pFirst = NULL;
        // The end of the string counts as a last comma. "b,a,c" has length 5 and gives the starts
        // 0, 2 and 4; the next start, 6, ends the loop.
        for (int nStart = 0; nStart <= strNames.GetLength();)
        {
            int nEnd = strNames.Find(',', nStart);
            if (nEnd < 0)
                nEnd = strNames.GetLength();
            XMLelement* pNote = folder.InsertNote(strNames.Mid(nStart, nEnd - nStart), NULL, NULL, 2,
                                                  0, "", FALSE, FALSE, "");
            if (!pFirst)
                pFirst = pNote;
            nStart = nEnd + 1;
        }
        // z and y are out of order one level down, and q and p one level further, so the outline
        // shows how deep a sort has gone.
        XMLelement* pZ = folder.InsertNote("z", pFirst, NULL, 2, 0, "", FALSE, FALSE, "");
        folder.InsertNote("y", pFirst, NULL, 2, 0, "", FALSE, FALSE, "");
        folder.InsertNote("q", pZ, NULL, 2, 0, "", FALSE, FALSE, "");
        folder.InsertNote("p", pZ, NULL, 2, 0, "", FALSE, FALSE, "");
        // The folder's own SortNotes with NULL also sorts the notes below the top level, while the
        // static one sorts just the array it is given.
        if (c.bWholeTree)
            folder.SortNotes(NULL, c.pszProperty);
        else
            XMLelement::SortNotes(folder.GetElements(), c.pszProperty);
        EXPECT_EQ(c.pszOutline, Outline(folder.GetElements())) << c.pszNames;
    }
}

TEST_F(NoteOperationsTest, SortsByCreationAndModificationTime)
{
    // In this fixed-width form, text order and time order agree. C is an hour earlier than A on
    // the same day, so the time of day has to count as well as the date.
    const char* const times[][2] = {{"A", "2021/05/01 10:00:00"},
                                    {"B", "2020/12/31 23:59:59"},
                                    {"C", "2021/05/01 09:00:00"}};
    for (const auto& t : times)
    {
        Find(t[0])->SetValue("Create time", t[1]);
        Find(t[0])->SetValue("Modificate time", t[1]);
    }
    Find("A1")->SetValue("Create time", "2099/01/01 00:00:00");
    Find("A1")->SetValue("Modificate time", "2099/01/01 00:00:00");
    // Given a note, the sort works on its sub-notes: 2099 sends A1 behind A2 and A3, and the top
    // level stays as it was.
    m_folder.SortNotes(Find("A"), "Create time");
    EXPECT_EQ("A(A2(A2a),A3,A1),B,C", Outline());
    m_folder.SortNotes(NULL, "Modificate time");
    EXPECT_EQ("B,C,A(A2(A2a),A3,A1)", Outline());
}

TEST_F(NoteOperationsTest, PastedCopiesHaveBodiesOfTheirOwn)
{
    // Nothing has been copied yet, so there is nothing to paste.
    EXPECT_FALSE(m_folder.PasteNote(NULL));
    EXPECT_FALSE(m_folder.CopyNote(NULL));
    XMLelement* pA2 = Find("A2");
    // Set so that the copy can be seen to drop it; otherwise each paste would add another note
    // marked as selected.
    pA2->AddProperty("selected", "true");
    ASSERT_TRUE(m_folder.CopyNote(pA2));
    EXPECT_FALSE(g_pClipboardNote->HasProperty("selected"));
    // One body for A2 and one for A2a: the whole subtree is copied, not just its top note.
    EXPECT_EQ(2, g_aClipboardBodies.GetSize());
    int nBodies = static_cast<int>(m_folder.m_aBodies.GetSize());

    XMLelement* pC = Find("C");
    ASSERT_TRUE(m_folder.PasteNote(pC));
    // Pasting leaves the clipboard filled, so the same copy can be pasted again. Two pastes of two
    // bodies each give the 4 added below.
    ASSERT_TRUE(m_folder.PasteNote(pC));
    EXPECT_EQ("A(A1,A2(A2a),A3),B,C(A2(A2a),A2(A2a))", Outline());
    EXPECT_EQ(nBodies + 4, m_folder.m_aBodies.GetSize());
    ExpectBodiesConsistent();
    EXPECT_EQ(0, s_nModifiedMarks);

    XMLelement* pCopy1 = FirstSubNote(pC);
    // The child list holds properties as well as notes, but the latest paste is at its end.
    XMLelement* pCopy2 = pC->m_aChildren[pC->m_aChildren.GetSize() - 1];
    CBaseContentNode* pBody1 = m_folder.GetNoteBody(pCopy1);
    ASSERT_NE(nullptr, pBody1);
    EXPECT_STREQ("<b>html</b>", pBody1->GetText());
    EXPECT_EQ(1, pBody1->m_nKind);
    // Changing one copy must reach neither the other copy nor the original, which a shared body
    // would allow.
    pBody1->SetText("changed");
    EXPECT_STREQ("<b>html</b>", m_folder.GetNoteBody(pCopy2)->GetText());
    EXPECT_STREQ("<b>html</b>", m_folder.GetNoteBody(pA2)->GetText());

    ASSERT_TRUE(m_folder.DeleteNote(pCopy1, NULL));
    EXPECT_EQ("A(A1,A2(A2a),A3),B,C(A2(A2a))", Outline());
    // The deleted copy takes its two bodies with it, so of the four added two remain.
    EXPECT_EQ(nBodies + 2, m_folder.m_aBodies.GetSize());
    ExpectBodiesConsistent();
    EXPECT_TRUE(m_folder.PasteNote(NULL));
    EXPECT_EQ("A(A1,A2(A2a),A3),B,C(A2(A2a)),A2(A2a)", Outline());

    {
        // The clipboard is shared between folders. Another folder coming and going is enough to
        // empty it, and the next paste is refused.
        CXMLTree other;
    }
    EXPECT_FALSE(m_folder.PasteNote(NULL));
}

TEST_F(NoteOperationsTest, CutMovesTheNoteAndItsBodiesToTheClipboard)
{
    EXPECT_FALSE(m_folder.CutNote(NULL, NULL));
    int nBodies = static_cast<int>(m_folder.m_aBodies.GetSize());
    XMLelement* pA2 = Find("A2");
    ASSERT_TRUE(m_folder.CutNote(pA2, Find("A")));
    EXPECT_EQ("A(A1,A3),B,C", Outline());
    // The bodies of A2 and A2a leave the folder together with their notes.
    EXPECT_EQ(nBodies - 2, m_folder.m_aBodies.GetSize());
    ExpectBodiesConsistent();
    ASSERT_TRUE(m_folder.PasteNote(Find("B")));
    EXPECT_EQ("A(A1,A3),B(A2(A2a)),C", Outline());
    // The text of the deeper note has survived the way through the clipboard, not only that of the
    // note that was cut.
    EXPECT_STREQ("{\\rtf1 deep}", m_folder.GetNoteBody(Find("A2a"))->GetText());
    ExpectBodiesConsistent();
}

TEST_F(NoteOperationsTest, DeletingASubtreeClearsEveryReferenceIntoIt)
{
    XMLelement* pA = Find("A");
    XMLelement* pA2a = Find("A2a");
    XMLelement* pB = Find("B");
    // The current note lies two levels below the one to be deleted, so clearing it only when it is
    // the deleted note itself would leave both current pointers dangling.
    m_folder.SelectNote(pA2a);
    ASSERT_EQ(pA2a, m_folder.m_pCurrentNote);
    ASSERT_NE(nullptr, m_folder.m_pCurrentBody);
    // A1 and A are inside the subtree to be deleted and B is not, so of the three entries only B
    // may stay. A3, in the forward list, has to go too.
    m_folder.m_aBackNotes.Add(Find("A1"));
    m_folder.m_aBackNotes.Add(pB);
    m_folder.m_aBackNotes.Add(pA);
    m_folder.m_aForwardNotes.Add(Find("A3"));
    // Fills the flat list with all seven notes. Deleting A takes out its five and leaves B and C,
    // without collecting again.
    m_folder.CollectAllNotes(m_folder.GetElements());
    EXPECT_EQ(7, m_folder.m_aAllNotes.GetSize());

    ASSERT_TRUE(m_folder.DeleteNote(pA, NULL));
    EXPECT_EQ("B,C", Outline());
    EXPECT_EQ(nullptr, m_folder.m_pCurrentNote);
    EXPECT_EQ(nullptr, m_folder.m_pCurrentBody);
    ASSERT_EQ(1, m_folder.m_aBackNotes.GetSize());
    EXPECT_EQ(pB, m_folder.m_aBackNotes[0]);
    EXPECT_EQ(0, m_folder.m_aForwardNotes.GetSize());
    EXPECT_EQ(2, m_folder.m_aAllNotes.GetSize());
    EXPECT_EQ(2, m_folder.m_aBodies.GetSize());
    ExpectBodiesConsistent();
    // One mark for the whole deletion, not one for each of the five notes.
    EXPECT_EQ(1, s_nModifiedMarks);

    // A note that belongs to no folder is refused. It lives on the stack, so deleting it would be
    // an error.
    XMLelement stranger;
    EXPECT_FALSE(m_folder.DeleteNote(&stranger, NULL));
    EXPECT_FALSE(m_folder.DeleteNote(NULL, NULL));
}

TEST_F(NoteOperationsTest, DeletingAnotherNoteKeepsTheCurrentOne)
{
    XMLelement* pB = Find("B");
    m_folder.SelectNote(pB);
    CBaseContentNode* pBody = m_folder.m_pCurrentBody;
    // The second argument is the list that holds the note. With NULL the folder finds that list
    // itself, even for a note below the top level, as the deletion of a pasted copy above shows.
    ASSERT_TRUE(m_folder.DeleteNote(Find("A2"), &Find("A")->m_aChildren));
    EXPECT_EQ(pB, m_folder.m_pCurrentNote);
    EXPECT_EQ(pBody, m_folder.m_pCurrentBody);
    ASSERT_TRUE(m_folder.DeleteNote(pB, NULL));
    EXPECT_EQ(nullptr, m_folder.m_pCurrentNote);
    EXPECT_EQ(nullptr, m_folder.m_pCurrentBody);

    m_folder.DeleteAllNotes();
    EXPECT_EQ(0, m_folder.GetElements().GetSize());
    EXPECT_EQ(0, m_folder.m_aBodies.GetSize());
}

TEST_F(NoteOperationsTest, SelectLoadsTheViewOfTheTypeAndMovesSelected)
{
    // Static, because a lambda without captures is needed to convert to the hook's plain function
    // pointer. It outlives the test, hence the clear() below.
    static std::string s_strLoads;
    s_strLoads.clear();
    // Records one entry per load, as type, name and body text, so the string shows both the order
    // of the calls and that there is just one for each selection.
    CModelHooks::pfnLoadNoteInView = [](int nType, CBaseContentNode* pBody, XMLelement* pNote) {
        s_strLoads += std::to_string(nType) + ":" + std::string(pNote->GetValue("name")) + ":" +
                      std::string(pBody ? pBody->m_strText : "none") + ";";
        return TRUE;
    };
    EXPECT_EQ(Find("A1"), m_folder.SelectNote(Find("A1")));
    EXPECT_EQ(Find("A2"), m_folder.SelectNote(Find("A2")));
    EXPECT_EQ("0:A1:Hello World;1:A2:<b>html</b>;", s_strLoads);
    // Selecting A2 has taken the mark away from A1.
    EXPECT_EQ("A2;", SelectedNotes());
    EXPECT_EQ(m_folder.GetNoteBody(Find("A2")), m_folder.m_pCurrentBody);

    // A damaged key gives no body rather than a guess at one.
    Find("B")->SetValue("content", "12345");
    m_folder.SelectNote(Find("B"));
    EXPECT_EQ(nullptr, m_folder.m_pCurrentBody);

    EXPECT_EQ(nullptr, m_folder.SelectNote(NULL));
    EXPECT_EQ(nullptr, m_folder.m_pCurrentNote);
    EXPECT_EQ("", SelectedNotes());

    // A note deleted while the view asked for its password is gone, and keeps no mark.
    static CXMLTree* s_pFolder;
    s_pFolder = &m_folder;
    CModelHooks::pfnLoadNoteInView = [](int, CBaseContentNode*, XMLelement* pNote) -> BOOL {
        // Returns TRUE after deleting the very note being loaded, so a successful load is no proof
        // that the note still exists.
        return s_pFolder->DeleteNote(pNote, &s_pFolder->GetElements());
    };
    EXPECT_EQ(nullptr, m_folder.SelectNote(Find("B")));
    EXPECT_EQ(nullptr, Find("B"));
    EXPECT_EQ("", SelectedNotes());

    // An int is thrown, which a handler for one exception class alone would not catch. The
    // exception must not leave SelectNote, and no note may stay current.
    CModelHooks::pfnLoadNoteInView = [](int, CBaseContentNode*, XMLelement*) -> BOOL { throw 1; };
    m_folder.SelectNote(Find("C"));
    EXPECT_EQ(nullptr, m_folder.m_pCurrentNote);
    EXPECT_EQ(nullptr, m_folder.m_pCurrentBody);
}

// Whether a note asks for a view password, and whether it opens without its box in a folder that
// remembers a typed password.
TEST_F(NoteOperationsTest, ViewPasswordAndTheFolderThatRemembersIt)
{
    // An empty password counts as none, and such a note opens whatever is remembered. Otherwise
    // the remembered text must match exactly: for "pw" neither "PW" nor "pw2" will do.
    struct Case
    {
        const char* pszPassword;  // nullptr: no "password" property
        const char* pszRemembered;
        BOOL bHasPassword, bOpensWithoutBox;
    } const aCases[] = {
        {nullptr, "", FALSE, TRUE},   {"", "", FALSE, TRUE},       {"", "pw", FALSE, TRUE},
        {"pw", "", TRUE, FALSE},      {"pw", "pw", TRUE, TRUE},     {"pw", "PW", TRUE, FALSE},
        {"pw", "pw2", TRUE, FALSE},   {nullptr, "pw", FALSE, TRUE},
    };
    XMLelement* pNote = Find("B");
    for (const Case& c : aCases) {
        // Removed first, so that a nullptr case really has no such property and no case adds a
        // second one.
        pNote->RemoveProperty("password");
        if (c.pszPassword)
            pNote->AddProperty("password", c.pszPassword);
        m_folder.m_strViewPassword = c.pszRemembered;
        SCOPED_TRACE(std::string(c.pszPassword ? c.pszPassword : "(none)") + " / " + c.pszRemembered);
        EXPECT_EQ(c.bHasPassword, CXMLTree::HasViewPassword(pNote));
        EXPECT_EQ(c.bOpensWithoutBox, m_folder.OpensWithoutPasswordBox(pNote));
    }
}

TEST_F(NoteOperationsTest, LevelsAncestorsPathsAndTheFlatList)
{
    EXPECT_EQ(0, m_folder.GetNoteLevel(Find("A")));
    EXPECT_EQ(1, m_folder.GetNoteLevel(Find("A2")));
    EXPECT_EQ(2, m_folder.GetNoteLevel(Find("A2a")));
    XMLelement stranger;
    // Levels count from 0 at the top, so -1 cannot be mistaken for one.
    EXPECT_EQ(-1, m_folder.GetNoteLevel(&stranger));

    CElementArray ancestors;
    // The list starts with the note itself and climbs to the top level, giving A2a, A2, A.
    ASSERT_TRUE(m_folder.GetAncestors(ancestors, Find("A2a")));
    ASSERT_EQ(3, ancestors.GetSize());
    EXPECT_EQ(Find("A2a"), ancestors[0]);
    EXPECT_EQ(Find("A2"), ancestors[1]);
    EXPECT_EQ(Find("A"), ancestors[2]);
    CElementArray none;
    EXPECT_FALSE(m_folder.GetAncestors(none, &stranger));

    // Each name must be a direct sub-note of the one before. "A/A2a" finds nothing, because A2a
    // lies under A2.
    const struct
    {
        const char* pszPath;
        const char* pszFound;
    } paths[] = {{"A", "A"}, {"A/A2/A2a", "A2a"}, {"A/X", NULL}, {"A/A2a", NULL}, {"B/A1", NULL}};
    for (const auto& p : paths)
    {
        CStringArray names;
        SplitNumberList(names, p.pszPath, '/');
        XMLelement* pFound = NULL;
        // FindNoteByPath looks at one note and what lies below it, with index 0 matching that
        // note's own name, so the top-level notes are tried in turn.
        for (int i = 0; i < m_folder.GetElements().GetSize() && !pFound; ++i)
            pFound = CXMLTree::FindNoteByPath(m_folder.GetElements()[i], names, 0);
        EXPECT_EQ(p.pszFound ? Find(p.pszFound) : nullptr, pFound) << p.pszPath;
    }
    CStringArray one;
    one.Add("A");
    // An index outside the list of names, past its end or negative, finds nothing instead of
    // reading beyond the array.
    EXPECT_EQ(nullptr, CXMLTree::FindNoteByPath(Find("A"), one, 1));
    EXPECT_EQ(nullptr, CXMLTree::FindNoteByPath(Find("A"), one, -1));

    m_folder.CollectAllNotes(m_folder.GetElements());
    std::string strOrder;
    for (int i = 0; i < m_folder.m_aAllNotes.GetSize(); ++i)
        strOrder += std::string(m_folder.m_aAllNotes[i]->GetValue("name")) + ",";
    // Depth first, with a note ahead of its sub-notes.
    EXPECT_EQ("A,A1,A2,A2a,A3,B,C,", strOrder);
    EXPECT_TRUE(m_folder.HasChildNotes(Find("A")));
    EXPECT_FALSE(m_folder.HasChildNotes(Find("B")));
    // NULL asks about the folder itself: whether it has a top-level note.
    EXPECT_TRUE(m_folder.HasChildNotes(NULL));

    CXMLTree empty;
    empty.DeleteAllNotes();
    EXPECT_EQ(-1, empty.GetNoteLevel(&stranger));
    EXPECT_FALSE(empty.HasChildNotes(NULL));
}

TEST_F(NoteOperationsTest, SearchByNameAndBodyFollowsTheOptions)
{
    // The added word shows which bodies went through the converter and with what kind. "rtf" finds
    // A, A2a and A3 but not A1, whose plain text is not converted, nor A2, which is HTML.
    CModelHooks::pfnBodyToPlainText = [](int nKind, const CString& strText, CString& strPlain) {
        strPlain = nKind == 1 ? "HTML " + strText : "RTF " + strText;
        return TRUE;
    };
    const struct
    {
        const char* pszText;
        BYTE bCase, bWhole, bBodies, bNames, bRtf, bPlain, bHtml;
        const char* pszPaths;
    } cases[] = {
        {"a2", 0, 0, 0, 1, 1, 1, 1, "A\\A2;A\\A2\\A2a;"},
        {"A2", 0, 1, 0, 1, 1, 1, 1, "A\\A2;"},
        {"a2", 1, 0, 0, 1, 1, 1, 1, ""},
        {"A2", 1, 0, 0, 1, 1, 1, 1, "A\\A2;A\\A2\\A2a;"},
        {"", 0, 0, 0, 1, 1, 1, 1, ""},
        {"WORLD", 0, 0, 1, 0, 1, 1, 1, "A\\A1;"},
        {"WORLD", 1, 0, 1, 0, 1, 1, 1, ""},
        {"world", 0, 0, 1, 0, 1, 0, 1, ""},
        {"html", 0, 0, 1, 0, 1, 1, 1, "A\\A2;"},
        {"html", 0, 0, 1, 0, 1, 1, 0, ""},
        {"rtf", 0, 0, 1, 0, 1, 1, 1, "A;A\\A2\\A2a;A\\A3;"},
        {"rtf", 0, 0, 1, 0, 0, 1, 1, ""},
        // A note found by name and by body is listed once.
        {"a", 0, 0, 1, 1, 1, 1, 1, "A;A\\A1;A\\A2;A\\A2\\A2a;A\\A3;"},
    };
    for (const auto& c : cases)
    {
        CFindOptions options;
        options.m_strText = c.pszText;
        options.m_bMatchCase = c.bCase;
        options.m_bWholeWord = c.bWhole;
        options.m_bSearchBodies = c.bBodies;
        options.m_bSearchNames = c.bNames;
        options.m_bSearchRtf = c.bRtf;
        options.m_bSearchText = c.bPlain;
        options.m_bSearchHtml = c.bHtml;
        CElementArray notes;
        CStringArray paths;
        CIntArray lines;
        // The search covers A itself and everything below it, so B and C never appear.
        Find("A")->FindNotes(options, notes, paths, "", &lines, &m_folder);
        std::string strPaths;
        for (int i = 0; i < paths.GetSize(); ++i)
            strPaths += std::string(paths[i]) + ";";
        EXPECT_EQ(c.pszPaths, strPaths) << c.pszText << " case " << int(c.bCase);
        // The line numbers run parallel to the notes, with -1 for each hit here. NULL may be
        // passed when they are not wanted, as below.
        ASSERT_EQ(notes.GetSize(), lines.GetSize());
        for (int i = 0; i < lines.GetSize(); ++i)
            EXPECT_EQ(-1, lines[i]);
    }

    // Without the advanced find dialog HTML and rich-text bodies are not searched;
    // case-blind searches keep the lowered text in the options.
    CModelHooks::ResetToDefaults();
    CFindOptions options;
    options.m_strText = "HTML";
    options.m_bSearchBodies = 1;
    options.m_bSearchNames = 0;
    CElementArray notes;
    CStringArray paths;
    Find("A")->FindNotes(options, notes, paths, "top\\", NULL, &m_folder);
    EXPECT_EQ(0, notes.GetSize());
    EXPECT_STREQ("html", options.m_strText);
    options.m_strText = "bee";
    // The results are added to arrays that the first search left empty. The match is in B's plain
    // body, since names are switched off, and the given prefix is put before the path.
    Find("B")->FindNotes(options, notes, paths, "top\\", NULL, &m_folder);
    ASSERT_EQ(1, paths.GetSize());
    EXPECT_STREQ("top\\B", paths[0]);
}

TEST_F(NoteOperationsTest, FindOptionsStartWithNamesAndEveryBodyKind)
{
    CFindOptions options;
    EXPECT_STREQ("", options.m_strText);
    EXPECT_EQ(0, options.m_bMatchCase);
    EXPECT_EQ(0, options.m_bWholeWord);
    EXPECT_EQ(0, options.m_bSearchBodies);
    // Names alone are searched at first. With all three kinds already on, setting m_bSearchBodies
    // is enough to include every kind of body.
    EXPECT_EQ(1, options.m_bSearchNames);
    EXPECT_EQ(1, options.m_bSearchRtf);
    EXPECT_EQ(1, options.m_bSearchText);
    EXPECT_EQ(1, options.m_bSearchHtml);
}

TEST_F(NoteOperationsTest, NumberingPrefixesEveryNoteBelow)
{
    // The given prefix goes to A itself, and each level adds its own counter from 1: A2 is second
    // under "1." and gets "1.2.", its first sub-note "1.2.1.". The number becomes part of the
    // name, so Find("A") would no longer match afterwards.
    Find("A")->NumberNotes("1.");
    EXPECT_EQ("1. A(1.1. A1,1.2. A2(1.2.1. A2a),1.3. A3),B,C", Outline());
}
