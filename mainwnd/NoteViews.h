#pragma once
// The note views as the note tree sees them: which view shows which note type,
// loading and emptying the shown view, its selected text, the back list, and
// the hooks by which the document and the note model reach the views and the
// tree's folders.
#include <windows.h>
#include <commctrl.h>
#include "framework/String.h"

class CBaseContentNode;
class CCheckedTreeCtrl;
class CNoteEditView;
class CRuntimeClass;
class CView;
class CXMLTree;
class XMLelement;

extern CView* g_pActiveView;        // the note view in the right pane
extern HTREEITEM g_hCurTreeItem;    // the caret item after the last selection change
extern HTREEITEM g_hPrevTreeItem;   // and before it
extern CView* g_pPreviousView;      // the view a switch replaces, while the new one starts

class CNoteViews
{
public:
    enum { kTextMode = 0, kHtmlMode = 1, kRtfMode = 2, kSourceMode = 5, kEmptyMode = 6 };

    // The view class of a mode; NULL for a number that is no view mode.
    static CRuntimeClass* ClassOfMode(int nMode);
    // The mode that shows a note of the type: the empty view for a type that
    // no view can edit, so that nothing is shown that could be stored wrongly.
    static int ViewModeOfType(int nType);
    // The view is the one that loads notes of the type.
    static BOOL ViewShowsType(const CView* pView, int nType);

    // The rich-edit note view that the active view's notes come and go through: the view
    // itself, or the HTML view's source; NULL for the other views.
    static CNoteEditView* ActiveNoteEdit();
    // Has the active view load the note, when it is the view of the note's type.
    static BOOL LoadIntoActiveView(CBaseContentNode* pBody, XMLelement* pNote);
    static void EmptyActiveView();
    // The shown note's view takes the keys; FALSE, the keys left where they are, while the
    // empty view is shown, which takes no typing.
    static BOOL FocusNoteView();
    // The current view writes its note into the folder; FALSE without a note view.
    static BOOL StoreViewNote(CXMLTree* pFolder);
    // The note view holds something its note does not: an edit of any kind, not stored yet.
    static BOOL ViewHoldsEdits();
    // The view holds an edit that its last store was refused.
    static BOOL ViewHoldsRefusedEdit();
    // The next store of such an edit says again that it cannot be stored.
    static void RetellUnstorableEdit();
    // The view that holds such an edit shows it as the note's, read anew from the disk (NULL: gone).
    static void FollowShownNote(XMLelement* pNote, CBaseContentNode* pBody);
    // FALSE, the user told, while the view holds an edit that its note cannot take: the
    // note is not to be left then.
    static BOOL MayLeaveNote();
    // The view writes its note into the folder only when it holds such an edit.
    static void StoreEdits(CXMLTree* pFolder);
    static CString GetSelectedText();
    // The shown note's "curline" and "scroll_pos" from the active view, and back.
    static void WritePosition(XMLelement* pNote);
    static void RestorePosition(XMLelement* pNote);
    // An internal link ("wais:") followed from a note view: the active view's note is stored,
    // the link's folder made current and its note selected, its ancestors expanded; an
    // information box when the folder or the note is missing. FALSE, with nothing done,
    // for a link of any other kind.
    static BOOL FollowInternalLink(const CString& strLink);
    // Ctrl+Tab in the tree and in every note view: back to the folder shown before, or
    // within the folder to the note selected before.
    static void GoBackToPreviousNote();
    // Appends the folder's current note to its back list unless it is the last entry.
    static void AppendToBackList(CXMLTree* pFolder);
    // A body's text carried to another note type: rich text becomes its plain
    // text, plain text becomes rich text; HTML is carried unchanged.
    static CString ConvertBodyText(const CString& strText, int nFromType, int nToType);

    // The tree owns the document's folders from now on and answers the
    // document's and the model's view hooks.
    static void ConnectTree(CCheckedTreeCtrl* pTree);
    static void DisconnectTree(CCheckedTreeCtrl* pTree);
    static CCheckedTreeCtrl* GetConnectedTree() { return s_pTree; }

private:
    static CCheckedTreeCtrl* s_pTree;
};
