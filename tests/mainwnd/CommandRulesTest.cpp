/*
 * Checks, by direct calls and without starting the program, which commands are enabled and checked
 * for a given window state. Each case starts from the same idle state and changes only the fields
 * it is about; the state goes through CCommandRules and the CCommandUpdate that comes back is
 * compared field by field. The first test enters by command id, the second by rule, so a wrong
 * link from id to rule fails only the first. The last one changes a single state step by step and
 * then walks the list of commands.
 */
#include <gtest/gtest.h>
#include "mainwnd/CommandRules.h"

namespace {

// One folder, which is the current one. The other fields keep what CCommandState's own constructor
// gives them, and rows such as "rename without note" and "show hidden clear" need those flags to
// start out off.
CCommandState Idle()
{
    CCommandState s;
    s.nFolder = 0;
    s.nFolderCount = 1;
    return s;
}

// Rows are filled by position, so a new or moved field means changing every row of the table.
struct RuleCase
{
    const char* what;
    UINT id;
    CCommandState state;
    // With touch FALSE, the enable value of a row is not compared at all.
    BOOL touch, enable;
    // Compared in every row, touched or not: 1 is checked, 0 unchecked, kLeave no change to the
    // mark.
    int check;
};

// Takes a plain function pointer, so only lambdas without captures fit. Each call changes its own
// fresh Idle(), so no row can affect another.
CCommandState With(void (*change)(CCommandState&))
{
    CCommandState s = Idle();
    change(s);
    return s;
}

TEST(CommandRules, RulesAsATable)
{
    const int L = CCommandUpdate::kLeave;
    // Folder indexes count from 0: with nFolder 1 and nFolderCount 2 the tab is the last one, so
    // "move left" is enabled and "move right" is not. Enabling and checking are separate: "source
    // locked" expects a disabled command that keeps its check.
    const RuleCase cases[] = {
        { "rename without note", 32861, Idle(), TRUE, FALSE, L },
        { "rename with note", 32861, With([](CCommandState& s) { s.bHasSelectedNote = TRUE; }), TRUE, TRUE, L },
        { "new note with note", 32844, With([](CCommandState& s) { s.bHasSelectedNote = TRUE; }), TRUE, TRUE, L },
        { "default colours", 35113, With([](CCommandState& s) { s.bHasSelectedNote = TRUE; }), TRUE, TRUE, L },
        { "new folder", 32984, Idle(), TRUE, TRUE, L },
        { "always disabled", 57643, With([](CCommandState& s) { s.bHasSelectedNote = TRUE; }), TRUE, FALSE, L },
        { "left alone", 282, Idle(), FALSE, FALSE, L },
        { "rename folder left alone", 32986, Idle(), FALSE, FALSE, L },
        { "make first on tab 0", 32993, Idle(), TRUE, FALSE, L },
        { "move left on tab 1", 32990, With([](CCommandState& s) { s.nFolder = 1; s.nFolderCount = 2; }), TRUE, TRUE, L },
        { "move right on last tab", 32991, With([](CCommandState& s) { s.nFolder = 1; s.nFolderCount = 2; }), TRUE, FALSE, L },
        { "make last on first of two", 32995, With([](CCommandState& s) { s.nFolderCount = 2; }), TRUE, TRUE, L },
        { "delete the only folder", 32988, Idle(), TRUE, FALSE, L },
        { "delete one of two", 32988, With([](CCommandState& s) { s.nFolderCount = 2; }), TRUE, TRUE, L },
        { "show hidden checked", 35077, With([](CCommandState& s) { s.bShowHidden = TRUE; }), TRUE, TRUE, 1 },
        { "show hidden clear", 35077, Idle(), TRUE, TRUE, 0 },
        { "web in html", 32804, With([](CCommandState& s) { s.nViewMode = 1; }), TRUE, TRUE, 1 },
        { "web in source", 32804, With([](CCommandState& s) { s.nViewMode = 5; }), TRUE, TRUE, 0 },
        { "web in rich text", 32804, With([](CCommandState& s) { s.nViewMode = 2; }), TRUE, FALSE, 0 },
        { "source in html", 32805, With([](CCommandState& s) { s.nViewMode = 1; }), TRUE, TRUE, 0 },
        { "source locked", 32805, With([](CCommandState& s) { s.nViewMode = 5; s.bNoteLocked = TRUE; }), TRUE, FALSE, 1 },
        { "unknown command", 12345, Idle(), FALSE, FALSE, L },
    };
    for (const RuleCase& c : cases) {
        CCommandUpdate u = CCommandRules::Update(c.id, c.state);
        EXPECT_EQ(c.touch, u.bTouch) << c.what;
        // An update that leaves the command alone makes no promise about bEnable.
        if (c.touch)
            EXPECT_EQ(c.enable, u.bEnable) << c.what;
        EXPECT_EQ(c.check, u.nCheck) << c.what;
    }
}

// The rules themselves.
TEST(CommandRules, RuleResults)
{
    // There is no touch column, because the loop expects every rule to touch its command. The
    // kReadOnlyNote rows show two separate conditions: the check needs a selected note that is
    // read-only, while enabling also needs view mode 2; in mode 1 the same note gives FALSE with
    // check 1.
    struct { CCommandRules::ERule rule; CCommandState state; BOOL enable; int check; } cases[] = {
        { CCommandRules::kNoteClipboard, With([](CCommandState& s) { s.bNoteClipboardFull = TRUE; }), TRUE, -1 },
        { CCommandRules::kNoteClipboard, Idle(), FALSE, -1 },
        { CCommandRules::kRichTextMode, With([](CCommandState& s) { s.nViewMode = 2; }), TRUE, -1 },
        { CCommandRules::kRichTextMode, With([](CCommandState& s) { s.nViewMode = 1; }), FALSE, -1 },
        { CCommandRules::kHtmlMode, With([](CCommandState& s) { s.nViewMode = 1; }), TRUE, -1 },
        { CCommandRules::kAnyFolder, With([](CCommandState& s) { s.nFolder = -1; }), FALSE, -1 },
        { CCommandRules::kNoteIcons, With([](CCommandState& s) { s.bHasSelectedNote = TRUE; }), FALSE, -1 },
        { CCommandRules::kNoteIcons, With([](CCommandState& s) { s.bHasSelectedNote = s.bEnableTreeIcons = TRUE; }), TRUE, -1 },
        { CCommandRules::kNotHtmlMode, With([](CCommandState& s) { s.nViewMode = 1; }), FALSE, -1 },
        { CCommandRules::kNotHtmlMode, With([](CCommandState& s) { s.nViewMode = 0; }), TRUE, -1 },
        { CCommandRules::kRichTextView, With([](CCommandState& s) { s.bRichTextView = TRUE; }), TRUE, -1 },
        { CCommandRules::kEnglish, Idle(), TRUE, 1 },
        { CCommandRules::kEnglish, With([](CCommandState& s) { s.bTranslationOn = TRUE; }), TRUE, 0 },
        { CCommandRules::kReadOnlyNote, With([](CCommandState& s) { s.bHasSelectedNote = s.bNoteReadOnly = TRUE; s.nViewMode = 2; }), TRUE, 1 },
        { CCommandRules::kReadOnlyNote, With([](CCommandState& s) { s.bHasSelectedNote = s.bNoteReadOnly = TRUE; s.nViewMode = 1; }), FALSE, 1 },
        { CCommandRules::kReadOnlyNote, With([](CCommandState& s) { s.bNoteReadOnly = TRUE; s.nViewMode = 2; }), FALSE, 0 },
        { CCommandRules::kPasswordNote, With([](CCommandState& s) { s.bHasSelectedNote = TRUE; }), TRUE, 0 },
        { CCommandRules::kPasswordNote, With([](CCommandState& s) { s.bHasSelectedNote = s.bNotePassword = TRUE; }), TRUE, 1 },
        { CCommandRules::kViewSelection, With([](CCommandState& s) { s.nViewMode = 0; s.bViewSelection = TRUE; }), TRUE, -1 },
        { CCommandRules::kViewSelection, With([](CCommandState& s) { s.nViewMode = 5; s.bViewSelection = TRUE; }), FALSE, -1 },
        { CCommandRules::kViewSelection, With([](CCommandState& s) { s.nViewMode = 2; }), FALSE, -1 },
        { CCommandRules::kTreeFocus, With([](CCommandState& s) { s.bTreeFocus = TRUE; }), TRUE, 1 },
        { CCommandRules::kTreeFocus, With([](CCommandState& s) { s.bEditorFocus = TRUE; }), TRUE, 0 },
        { CCommandRules::kEditorFocus, With([](CCommandState& s) { s.bEditorFocus = TRUE; }), TRUE, 1 },
        { CCommandRules::kTreePane, With([](CCommandState& s) { s.bTreePaneVisible = TRUE; }), TRUE, -1 },
        { CCommandRules::kTreePane, Idle(), FALSE, -1 },
    };
    for (auto& c : cases) {
        // Apply takes the rule itself, so no command id plays a part here.
        CCommandUpdate u = CCommandRules::Apply(c.rule, c.state);
        EXPECT_TRUE(u.bTouch);
        EXPECT_EQ(c.enable, u.bEnable) << c.rule;
        EXPECT_EQ(c.check, u.nCheck) << c.rule;
    }
}

// The rules alone decide: no list of commands beside them disables a command whose rule enables it;
// Insert > Object follows the rich-text view mode.
TEST(CommandRules, CommandsFollowTheirRulesAlone)
{
    // This one state is carried through the whole test, so the order of the changes below matters.
    CCommandState s = Idle();
    s.bHasSelectedNote = s.bNoteClipboardFull = s.bRichTextView = TRUE;
    s.nViewMode = 2;
    s.nFolderCount = 3;
    // All eleven commands must be enabled in the same state, which is why the flags, the view mode
    // and the folder count are set together first.
    for (UINT id : { 32856u, 32852u, 32867u, 32819u, 32879u, 32913u, 35700u, 35005u, 35109u, 35111u, 57856u })
        EXPECT_TRUE(CCommandRules::Update(id, s).bEnable) << id << " is built";
    EXPECT_TRUE(CCommandRules::Update(35007, s).bEnable) << "the internal link follows the rich-text view";
    // nViewMode is still 2 here, so the next check shows that 35007 follows the flag and not the
    // mode.
    s.bRichTextView = FALSE;
    EXPECT_FALSE(CCommandRules::Update(35007, s).bEnable);
    // The flag stays FALSE from the step before, so now both fields say that the view is not rich
    // text.
    s.nViewMode = 1;
    EXPECT_FALSE(CCommandRules::Update(57856, s).bEnable) << "Insert > Object outside rich text";
    int count = 0;
    const UINT* ids = CCommandRules::Commands(count);
    // Without a lower bound an empty list would pass, since the loop below would then check
    // nothing.
    EXPECT_GT(count, 100);
    // An id that is listed but has no rule fails here, which keeps the list and the lookup by id
    // in step.
    for (int i = 0; i < count; ++i)
        EXPECT_NE(CCommandRules::kNoRule, CCommandRules::RuleOf(ids[i]));
}

}
