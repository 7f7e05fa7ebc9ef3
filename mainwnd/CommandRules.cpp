/*
 * Decides how a command appears, enabled, checked or as a radio choice, from its id and a snapshot
 * of the window's state. RuleOf looks up the id's rule in one table, Apply turns rule and state
 * into a CCommandUpdate, and Update joins the two and then disables a command missing from the
 * second table. Ids without a rule, or with the rule to leave them, come back with bTouch clear.
 * The tables are constant and the state is passed in; the one shared thing written is the id array
 * that Commands fills.
 */
#include "mainwnd/CommandRules.h"

namespace
{
struct CRuleRow
{
    UINT nId;
    CCommandRules::ERule rule;
};

typedef CCommandRules R;

// First row of an id wins, as the first update handler of a message map does.
const CRuleRow kRules[] = {
    { 32861, R::kSelectedNote }, { 32860, R::kSelectedNote }, { 32857, R::kSelectedNote },
    { 32856, R::kSelectedNote }, { 32858, R::kSelectedNote }, { 32859, R::kSelectedNote },
    { 32843, R::kSelectedNote }, { 32845, R::kSelectedNote }, { 32844, R::kSelectedNote },
    { 32853, R::kSelectedNote }, { 32854, R::kSelectedNote }, { 32855, R::kSelectedNote },
    { 32852, R::kSelectedNote }, { 32862, R::kSelectedNote }, { 32864, R::kSelectedNote },
    { 32883, R::kSelectedNote }, { 32867, R::kSelectedNote }, { 32824, R::kSelectedNote },
    { 32890, R::kSelectedNote }, { 32892, R::kSelectedNote }, { 32923, R::kSelectedNote },
    { 32912, R::kSelectedNote }, { 32924, R::kSelectedNote }, { 32919, R::kSelectedNote },
    { 32918, R::kSelectedNote }, { 32920, R::kSelectedNote }, { 32917, R::kSelectedNote },
    { 32925, R::kSelectedNote }, { 33050, R::kSelectedNote }, { 32927, R::kSelectedNote },
    { 35003, R::kSelectedNote }, { 35006, R::kSelectedNote }, { 35192, R::kSelectedNote },
    { 35279, R::kSelectedNote }, { 35281, R::kSelectedNote }, { 35350, R::kSelectedNote },
    { 32868, R::kSelectedNote }, { 32913, R::kSelectedNote }, { 32914, R::kSelectedNote },
    { 32893, R::kReadOnlyNote }, { 32894, R::kPasswordNote }, { 32921, R::kViewSelection },
    { 32922, R::kViewSelection },
    { 35178, R::kTreeFocus }, { 35179, R::kEditorFocus },
    { 35364, R::kTreePane }, { 35365, R::kTreePane }, { 35366, R::kTreePane }, { 35367, R::kTreePane },
    // the ones that ask for the selected note itself read the same tree state
    { 33039, R::kSelectedNote }, { 33040, R::kSelectedNote }, { 33038, R::kSelectedNote },
    { 35109, R::kSelectedNote }, { 35111, R::kSelectedNote }, { 35113, R::kSelectedNote },
    { 35177, R::kSelectedNote }, { 35176, R::kSelectedNote },
    { 32884, R::kAlways }, { 32869, R::kAlways }, { 32879, R::kAlways }, { 32817, R::kAlways },
    { 32811, R::kAlways }, { 32810, R::kAlways }, { 32808, R::kAlways }, { 32806, R::kAlways },
    { 32880, R::kAlways }, { 32881, R::kAlways }, { 32863, R::kAlways }, { 32865, R::kAlways },
    { 32876, R::kAlways }, { 32878, R::kAlways }, { 32877, R::kAlways }, { 32984, R::kAlways },
    { 35059, R::kAlways }, { 35061, R::kAlways }, { 33000, R::kAlways }, { 33001, R::kAlways },
    { 35067, R::kAlways }, { 35069, R::kAlways }, { 35369, R::kAlways }, { 35289, R::kAlways },
    { 35270, R::kAlways }, { 32947, R::kAlways }, { 33034, R::kAlways }, { 32954, R::kAlways },
    { 32871, R::kNever }, { 32886, R::kNever }, { 32816, R::kNever }, { 33007, R::kNever },
    { 57607, R::kNever }, { 32885, R::kNever }, { 57643, R::kNever }, { 57644, R::kNever },
    { 32797, R::kNever }, { 32798, R::kNever }, { 32916, R::kNever }, { 32915, R::kNever },
    { 32906, R::kNever }, { 32905, R::kNever },
    { 35093, R::kLeave }, { 35094, R::kLeave }, { 282, R::kLeave }, { 35293, R::kLeave },
    { 35292, R::kLeave }, { 32986, R::kLeave }, { 35038, R::kLeave }, { 35047, R::kLeave },
    { 35070, R::kLeave }, { 35097, R::kLeave }, { 35190, R::kLeave }, { 35288, R::kLeave },
    { 35357, R::kLeave }, { 35385, R::kLeave }, { 35386, R::kLeave }, { 35387, R::kLeave },
    { 35384, R::kLeave }, { 35389, R::kLeave }, { 35382, R::kLeave },
    { 32819, R::kNoteClipboard },
    { 57856, R::kRichTextMode },
    { 32953, R::kHtmlMode },
    { 32993, R::kNotFirstFolder }, { 32990, R::kNotFirstFolder },
    { 32991, R::kNotLastFolder }, { 32995, R::kNotLastFolder },
    { 35005, R::kAnyFolder },
    { 32988, R::kSeveralFolders },
    { 32939, R::kNoteIcons },
    { 33043, R::kNotHtmlMode },
    { 35007, R::kRichTextView },
    { 35700, R::kEnglish },
    { 35077, R::kShowHidden },
    { 32804, R::kWebMode },
    { 32805, R::kSourceMode },
};

// Commands whose work is built: the note tree's creation and editing operations,
// the folder commands and the frame's own handlers.
const UINT kAvailable[] = {
    32861, 32824, 32860, 32923, 32843, 32844, 32845, 32922, 32919, 32918, 32920, 32917, 32921,
    32925, 33050, 32893, 32894, 35003,
    32984, 35059, 32988, 32986, 32993, 32990, 32991, 32995, 33000, 33001, 35289, 35270,
    32817,  // the settings dialog
    32884, 32947, 33034, 32954,
    32852, 32853, 32854, 32855, 32879, 32880, 32881, 32876, 32877, 32878, 32863, 32862, 32890, 32864,
    32865, 32892, 32867, 32868, 32819, 32924, 32856, 32857, 32858, 32859, 32927, 32912, 32913, 32914,
    35281, 35700, 35109, 35111,
    35077, 35113, 35279, 35178, 35179, 32804, 32805, 35007, 35006, 35350, 32869, 33043,
    32939, 35005,  // the icon picker
    32883,         // the statistics page
    33039, 33040, 33038, 35061, 35067, 35069, 35177, 35176,  // exports and mails
    35190, 35192, 35369,  // templates
    32806, 32808, 32811,  // help pages and the update check
    35364, 35365, 35366, 35367,
    57856,  // Insert Object, run by the rich-text view
};

// Taken from the table itself, so a new row is counted without further change. It has to be a
// compile-time constant, as it sizes the array below.
const int kRuleCount = sizeof kRules / sizeof kRules[0];

// Static storage behind the pointer that Commands returns: callers share it and must not free it.
UINT g_aCommands[kRuleCount];
}

// A linear search from the top, which is what makes the first row of an id win. An unlisted id
// gets kNoRule, and Apply then leaves the command untouched.
CCommandRules::ERule CCommandRules::RuleOf(UINT nId)
{
    for (const CRuleRow& row : kRules)
        if (row.nId == nId)
            return row.rule;
    return kNoRule;
}

// Separate from the rules: a row in kRules alone is not enough to enable a command. Id 32810 has
// the rule kAlways but is not listed here, so Update still returns it disabled.
BOOL CCommandRules::IsAvailable(UINT nId)
{
    for (UINT id : kAvailable)
        if (id == nId)
            return TRUE;
    return FALSE;
}

// Depends on its two arguments alone, so the same rule and state give the same answer.
CCommandUpdate CCommandRules::Apply(ERule rule, const CCommandState& s)
{
    CCommandUpdate u;
    // Clear for the two rules that decide nothing. The switch has no default case, so a new rule
    // needs its own case; without one it would be touched with bEnable as the struct initialises
    // it.
    u.bTouch = rule != kNoRule && rule != kLeave;
    switch (rule) {
    case kNoRule:
    case kLeave: break;
    case kSelectedNote: u.bEnable = s.bHasSelectedNote; break;
    case kAlways: u.bEnable = TRUE; break;
    case kNever: u.bEnable = FALSE; break;
    case kNoteClipboard: u.bEnable = s.bNoteClipboardFull; break;
    case kRichTextMode: u.bEnable = s.nViewMode == 2; break;
    case kHtmlMode: u.bEnable = s.nViewMode == 1; break;
    case kNotFirstFolder: u.bEnable = s.nFolder > 0; break;
    // With three folders, indexes 0 and 1 pass and 2 does not. A negative index, meaning no
    // folder, fails the first test; without that test -1 would pass the second.
    case kNotLastFolder: u.bEnable = s.nFolder >= 0 && s.nFolder < s.nFolderCount - 1; break;
    case kAnyFolder: u.bEnable = s.nFolder >= 0; break;
    case kSeveralFolders: u.bEnable = s.nFolderCount > 1; break;
    case kNoteIcons: u.bEnable = s.bHasSelectedNote && s.bEnableTreeIcons; break;
    case kNotHtmlMode: u.bEnable = s.nViewMode != 1; break;
    case kRichTextView: u.bEnable = s.bRichTextView; break;
    case kEnglish:
        u.bEnable = TRUE;
        // The check is the reverse of the flag: English is ticked while translation is off.
        u.nCheck = s.bTranslationOn ? 0 : 1;
        break;
    case kShowHidden:
        u.bEnable = TRUE;
        u.nCheck = s.bShowHidden ? 1 : 0;
        break;
    // Forms a radio pair with kSourceMode: mode 1 marks this one and mode 5 the other, and in
    // other modes both are disabled and unmarked.
    case kWebMode:
        u.bEnable = s.nViewMode == 1 || s.nViewMode == 5;
        u.nCheck = s.nViewMode == 1;
        u.bRadio = TRUE;
        break;
    case kReadOnlyNote:
        // In mode 1 the command is disabled, yet its check still shows whether the note is read
        // only. The check also requires a selected note, so a leftover flag does not show without
        // one.
        u.bEnable = s.bHasSelectedNote && s.nViewMode != 1;
        u.nCheck = s.bHasSelectedNote && s.bNoteReadOnly;
        break;
    case kPasswordNote:
        u.bEnable = s.bHasSelectedNote;
        u.nCheck = s.bHasSelectedNote && s.bNotePassword;
        break;
    // The mode is tested along with the selection, so a selection reported in a mode outside 0 to
    // 2 does not enable the command.
    case kViewSelection: u.bEnable = s.nViewMode >= 0 && s.nViewMode <= 2 && s.bViewSelection; break;
    case kTreeFocus:
    case kEditorFocus:
        u.bEnable = TRUE;
        // Each of the two reads its own flag, so neither is marked when the focus is in some other
        // window.
        u.nCheck = rule == kTreeFocus ? s.bTreeFocus : s.bEditorFocus;
        u.bRadio = TRUE;
        break;
    case kTreePane: u.bEnable = s.bTreePaneVisible; break;
    case kSourceMode:
        // A locked note closes the way to mode 5, while kWebMode has no such condition and stays
        // enabled.
        u.bEnable = (s.nViewMode == 1 || s.nViewMode == 5) && !s.bNoteLocked;
        u.nCheck = s.nViewMode == 5;
        u.bRadio = TRUE;
        break;
    }
    return u;
}

CCommandUpdate CCommandRules::Update(UINT nId, const CCommandState& state)
{
    CCommandUpdate u = Apply(RuleOf(nId), state);
    // This step can disable but not enable. The check and radio values stay as the rule set them,
    // so a disabled command still shows its mark, and untouched commands are passed by.
    if (u.bTouch && !IsAvailable(nId))
        u.bEnable = FALSE;
    return u;
}

// Gives the ids in table order, an id with two rows twice. The array has no end marker, so the
// caller must go by nCount; each call writes the same values again.
const UINT* CCommandRules::Commands(int& nCount)
{
    for (int i = 0; i < kRuleCount; ++i)
        g_aCommands[i] = kRules[i].nId;
    nCount = kRuleCount;
    return g_aCommands;
}
