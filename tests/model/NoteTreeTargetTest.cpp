/*
 * Checks how FillTreeCtrl turns a note and its sub-notes into tree items, without a real tree
 * control. The tests build notes in memory, fill a recording tree and compare its log, so the
 * order of the calls is tested as well as their content. The recorder also keeps the note and the
 * look passed with each insert: item n in the log is index n - 1 in both lists. A target takes
 * either separate setter calls or one insert that carries the whole look.
 */
#include "model/NoteTreeTarget.h"
#include "model/XMLelement.h"
#include "support/ModelFixture.h"

#include <memory>
#include <sstream>

namespace
{
// Records every call as one line: "insert <text> under <parent>" and so on.
class CRecordingTree : public CNoteTreeTarget
{
public:
    HTREEITEM InsertNoteItem(const CString& strText, HTREEITEM hParent, XMLelement* pNote,
                             const CNoteItemLook& look) override
    {
        m_aNotes.push_back(pNote);
        m_aLooks.push_back(look);
        // The item's number serves as its handle, counted from 1 so that no item gets a null
        // handle. Nothing here follows it as a pointer.
        HTREEITEM hItem = reinterpret_cast<HTREEITEM>(static_cast<DWORD_PTR>(m_aNotes.size()));
        m_log << "insert " << strText.GetString() << " under " << Id(hParent) << "\n";
        return hItem;
    }
    void SelectItem(HTREEITEM h) override { m_log << "select " << Id(h) << "\n"; }
    void SetCheck(HTREEITEM h, BOOL b) override { m_log << "check " << Id(h) << "=" << b << "\n"; }
    void SetItemImage(HTREEITEM h, int n, int s) override
    {
        m_log << "image " << Id(h) << "=" << n << "," << s << "\n";
    }
    void Expand(HTREEITEM h, BOOL b) override { m_log << "expand " << Id(h) << "=" << b << "\n"; }
    void SetItemColor(HTREEITEM h, COLORREF c) override { m_log << "color " << Id(h) << "=" << c << "\n"; }
    void SetItemBkColor(HTREEITEM h, COLORREF c) override { m_log << "bk " << Id(h) << "=" << c << "\n"; }
    void SetItemBold(HTREEITEM h, BOOL) override { m_log << "bold " << Id(h) << "\n"; }
    void SetItemItalic(HTREEITEM h, BOOL) override { m_log << "italic " << Id(h) << "\n"; }
    void SetItemUnderline(HTREEITEM h, BOOL) override { m_log << "underline " << Id(h) << "\n"; }
    void SetItemStrikeout(HTREEITEM h, BOOL) override { m_log << "strikeout " << Id(h) << "\n"; }
    void SetItemGrayed(HTREEITEM h, BOOL) override { m_log << "grayed " << Id(h) << "\n"; }
    void SetItemHighlighted(HTREEITEM h, BOOL) override { m_log << "highlighted " << Id(h) << "\n"; }

    std::string Log() const { return m_log.str(); }
    std::vector<XMLelement*> m_aNotes;
    std::vector<CNoteItemLook> m_aLooks;

private:
    static std::string Id(HTREEITEM h)
    {
        return h == TVI_ROOT ? "root" : std::to_string(reinterpret_cast<DWORD_PTR>(h));
    }
    std::ostringstream m_log;
};

class FillTreeTest : public ModelFixture
{
};
}

TEST_F(FillTreeTest, NoteBecomesAnItemWithItsStateAndSubNotes)
{
    std::unique_ptr<XMLelement> note(new XMLelement);
    note->m_strName = "source";
    Prop(note.get(), "checked", "true"); // before the name: acts on no item
    // Underscores in the stored name become spaces, both in the item and in the note itself, as
    // the GetValue check below shows.
    Prop(note.get(), "name", "my_note_1");
    Prop(note.get(), "icon", "17");
    Prop(note.get(), "selected", "true");
    Prop(note.get(), "checked", "false");
    Prop(note.get(), "color", "255");
    Prop(note.get(), "bk_color", "65280");
    // For these flags being present is what counts: an empty value and "x" both turn them on.
    Prop(note.get(), "bold", "");
    Prop(note.get(), "italic", "x");
    Prop(note.get(), "underlined", "");
    Prop(note.get(), "strikeout", "");
    Prop(note.get(), "grayed", "");
    Prop(note.get(), "highlighted", "");
    Prop(note.get(), "description", "ignored");
    XMLelement* pChild = Note(note.get(), "child");
    Prop(note.get(), "expand", "true");

    CRecordingTree tree;
    FillTreeCtrl(tree, note.get(), TVI_ROOT, FALSE, FALSE);
    // An item gets its expand call after its sub-notes, so item 2 comes before item 1. The child
    // has no expand property and gets 0.
    EXPECT_EQ("insert my note 1 under root\n"
              "image 1=17,17\n"
              "select 1\n"
              "check 1=0\n"
              "color 1=255\n"
              "bk 1=65280\n"
              "bold 1\nitalic 1\nunderline 1\nstrikeout 1\ngrayed 1\nhighlighted 1\n"
              "insert child under 1\n"
              "expand 2=0\n"
              "expand 1=1\n",
              tree.Log());
    EXPECT_STREQ("my note 1", note->GetValue("name"));
    ASSERT_EQ(2u, tree.m_aNotes.size());
    EXPECT_EQ(note.get(), tree.m_aNotes[0]);
    EXPECT_EQ(pChild, tree.m_aNotes[1]);

    // the item is made with what the setters after it set: the last check, every flag,
    // and the expansion stored after the sub-notes
    const CNoteItemLook& look = tree.m_aLooks[0];
    // State image 1 is the cleared box, from the last "checked" value. With the expanded, bold,
    // cut and drop-highlight bits it makes 0x103C; grayed is carried by the cut bit.
    EXPECT_EQ(INDEXTOSTATEIMAGEMASK(1) | TVIS_EXPANDED | TVIS_BOLD | TVIS_CUT | TVIS_DROPHILITED, look.nState);
    EXPECT_EQ(17, look.nImage);
    EXPECT_EQ(255u, look.clrText);
    EXPECT_EQ(65280u, look.clrBack);
    EXPECT_TRUE(look.bItalic && look.bUnderline && look.bStrikeout);
    const CNoteItemLook& plain = tree.m_aLooks[1];
    // No "checked" property means no state image, so the state is plain 0, and a text colour of -1
    // means none was set.
    EXPECT_EQ(0u, plain.nState);
    EXPECT_EQ(static_cast<COLORREF>(-1), plain.clrText);
    EXPECT_FALSE(plain.bItalic || plain.bUnderline || plain.bStrikeout);
}

// A tree that makes each item with its whole look gets only the selection and the expansions after it.
TEST_F(FillTreeTest, ATreeTakingTheWholeLookGetsOnlyTheSelectionAndExpansions)
{
    // Answering TRUE makes FillTreeCtrl leave out the image, check, colour and style setters,
    // since the look given to the insert already holds them.
    class CWholeLookTree : public CRecordingTree
    {
    public:
        BOOL InsertsWholeLook() const override { return TRUE; }
    };
    std::unique_ptr<XMLelement> note(Note(NULL, "top"));
    for (const char* pszFlag : {"bold", "italic", "grayed"})
        Prop(note.get(), pszFlag, "");
    Prop(note.get(), "color", "255");
    Prop(note.get(), "selected", "true");
    Prop(note.get(), "checked", "true");
    Prop(note.get(), "expand", "true");
    Prop(Note(note.get(), "child"), "icon", "3");

    CWholeLookTree tree;
    FillTreeCtrl(tree, note.get(), TVI_ROOT, FALSE, FALSE);
    EXPECT_EQ("insert top under root\nselect 1\ninsert child under 1\nexpand 2=0\nexpand 1=1\n", tree.Log());
    ASSERT_EQ(2u, tree.m_aLooks.size());
    // State image 2 is the ticked box: 0x2000 with expanded 0x20, bold 0x10 and cut 0x04 makes
    // 0x2034.
    EXPECT_EQ(INDEXTOSTATEIMAGEMASK(2) | TVIS_EXPANDED | TVIS_BOLD | TVIS_CUT, tree.m_aLooks[0].nState);
    EXPECT_EQ(255u, tree.m_aLooks[0].clrText);
    EXPECT_TRUE(tree.m_aLooks[0].bItalic);
    EXPECT_EQ(3, tree.m_aLooks[1].nImage);
}

TEST_F(FillTreeTest, HiddenNotesAndCheckBoxes)
{
    std::unique_ptr<XMLelement> note(Note(NULL, "top"));
    Prop(note.get(), "checked", "true");
    Prop(Note(note.get(), "secret"), "hide", "");

    CRecordingTree shown;
    FillTreeCtrl(shown, note.get(), TVI_ROOT, TRUE, TRUE);
    // With both flags TRUE the hidden note is shown and the check call drops out, though "top" is
    // checked. With both FALSE it is the other way round.
    EXPECT_EQ("insert top under root\ninsert secret under 1\nexpand 2=0\nexpand 1=0\n", shown.Log());

    CRecordingTree hidden;
    FillTreeCtrl(hidden, note.get(), TVI_ROOT, FALSE, FALSE);
    EXPECT_EQ("insert top under root\ncheck 1=1\nexpand 1=0\n", hidden.Log());

    CRecordingTree none;
    FillTreeCtrl(none, note->m_aChildren[0], TVI_ROOT, FALSE, FALSE);
    XMLelement notANote;
    notANote.m_strName = "name";
    Prop(&notANote, "name", "not a note");
    FillTreeCtrl(none, &notANote, TVI_ROOT, FALSE, FALSE);
    FillTreeCtrl(none, NULL, TVI_ROOT, FALSE, FALSE);
    EXPECT_EQ("", none.Log());
}

// With standard icons on, the stored 40 and 41 give way to 5 for a note with sub-notes and 0 for
// one without. Image 5 is set before the leaf is inserted, so the choice rests on the notes and
// not on the items already in the tree.
TEST_F(FillTreeTest, StandardIconsFollowSubNotes)
{
    CModelHooks::pfnUseStandardTreeIcons = [] { return TRUE; };
    std::unique_ptr<XMLelement> note(Note(NULL, "parent"));
    Prop(note.get(), "icon", "40");
    Prop(Note(note.get(), "leaf"), "icon", "41");
    CRecordingTree tree;
    FillTreeCtrl(tree, note.get(), TVI_ROOT, FALSE, FALSE);
    EXPECT_EQ("insert parent under root\nimage 1=5,5\ninsert leaf under 1\nimage 2=0,0\n"
              "expand 2=0\nexpand 1=0\n",
              tree.Log());
}

// A chain far deeper than a document holds fills item below item, each expanded after its sub-notes.
TEST_F(FillTreeTest, AHundredThousandLevelsFillWithoutRunningOutOfStack)
{
    const int nLevels = 100000;
    std::unique_ptr<XMLelement> top(Note(nullptr, "deep"));
    XMLelement* pNote = top.get();
    for (int i = 1; i < nLevels; ++i)
        pNote = Note(pNote, "deep");
    // Only the deepest note is expanded, so the single value of 1 in the log marks where the way
    // down turns into the way back up.
    Prop(pNote, "expand", "true");
    CRecordingTree tree;
    FillTreeCtrl(tree, top.get(), TVI_ROOT, FALSE, FALSE);
    ASSERT_EQ(static_cast<size_t>(nLevels), tree.m_aNotes.size());
    EXPECT_EQ(pNote, tree.m_aNotes.back());
    std::string log = tree.Log();
    EXPECT_NE(std::string::npos, log.find("insert deep under 99999\nexpand 100000=1\nexpand 99999=0\n"));
    // The last 11 characters are one whole line with its newline: the top item gets its expand
    // call after everything below it.
    EXPECT_EQ("expand 1=0\n", log.substr(log.size() - 11));
}
