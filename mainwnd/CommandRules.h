// When the main frame's menu commands are enabled and checked: one rule per command,
// decided from a snapshot of the tree, the folders and the view.
#pragma once

#include <windows.h>

// What the rules look at.
struct CCommandState
{
    BOOL bHasSelectedNote = FALSE;   // the tree's caret item is a note
    BOOL bNoteClipboardFull = FALSE; // the note clipboard holds a note
    int nViewMode = -1;              // 0 text, 1 HTML, 2 rich text, 5 HTML source, 6 empty
    BOOL bNoteLocked = FALSE;        // the shown note hides behind its view password
    BOOL bRichTextView = FALSE;      // the current view is the rich-text view
    int nFolder = -1;                // current folder index
    int nFolderCount = 0;
    BOOL bShowHidden = FALSE;        // the current folder shows its hidden notes
    BOOL bEnableTreeIcons = FALSE;
    BOOL bTranslationOn = FALSE;
    BOOL bNoteReadOnly = FALSE;      // the selected note's "readonly" is "true"
    BOOL bNotePassword = FALSE;      // the selected note has a view password
    BOOL bViewSelection = FALSE;     // the shown view has a selection
    BOOL bTreeFocus = FALSE;         // the note tree has the keyboard focus
    BOOL bEditorFocus = FALSE;       // the shown note view (or a child of it) has it
    BOOL bTreePaneVisible = FALSE;   // the docking pane of the note tree is visible
};

// How one command's menu item is updated.
struct CCommandUpdate
{
    enum { kLeave = -1 };
    BOOL bTouch = FALSE;   // FALSE: the item is left as it is
    BOOL bEnable = FALSE;
    int nCheck = kLeave;   // 0, 1, or kLeave
    BOOL bRadio = FALSE;   // nCheck is a radio mark
};

class CCommandRules
{
public:
    enum ERule
    {
        kNoRule,            // not a command of the table
        kSelectedNote,      // a note is selected
        kAlways,
        kNever,
        kLeave,             // update handler without effect
        kNoteClipboard,     // 32819 Paste Subnotes
        kRichTextMode,      // view mode 2
        kHtmlMode,          // view mode 1
        kNotFirstFolder,    // current folder index > 0
        kNotLastFolder,     // current folder index < count - 1
        kAnyFolder,         // current folder index >= 0
        kSeveralFolders,    // more than one folder
        kNoteIcons,         // a selected note and tree icons on
        kNotHtmlMode,       // view mode other than 1
        kRichTextView,      // the current view is the rich-text view
        kEnglish,           // checked while translation is off
        kShowHidden,        // checked as the folder's show-hidden flag
        kWebMode,           // enabled in modes 1 and 5, radio in mode 1
        kSourceMode,        // enabled in modes 1 and 5 unless locked, radio in mode 5
        kReadOnlyNote,      // a selected note outside mode 1, checked while read-only
        kPasswordNote,      // a selected note, checked while it has a view password
        kViewSelection,     // modes 0, 1, 2 with a selection in the view
        kTreeFocus,         // radio while the tree has the focus
        kEditorFocus,       // radio while the note view has the focus
        kTreePane,          // the tree's pane is visible
    };

    static ERule RuleOf(UINT nId);
    static CCommandUpdate Apply(ERule rule, const CCommandState& state);
    // The rule of the command.
    static CCommandUpdate Update(UINT nId, const CCommandState& state);
    // Every command of the table, for the frame's update range.
    static const UINT* Commands(int& nCount);
};
