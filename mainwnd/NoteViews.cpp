/*
 * Passes requests about the shown note to whichever view g_pActiveView points at, and puts
 * functions from here into the document's and the model's hooks so that both can reach the views
 * and the tree. A CTextView is tried first; the rich-edit views and the source edit inside the
 * HTML view answer through CNoteEditView. ConnectTree has to run before the hook functions that
 * use the connected tree, and DisconnectTree puts the earlier hooks back. Leaving a note by link
 * or Ctrl+Tab first asks MayLeaveNote, then stores the view, and then changes the folder or the
 * selection.
 */
#include "mainwnd/NoteViews.h"
#include "editors/HTMLEdView.h"
#include "editors/SourceViewEx.h"
#include "editors/TextView.h"
#include "mainwnd/CheckedTreeCtrl.h"
#include "mainwnd/EmptyView.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/TabToolbarCtrl.h"
#include "model/DocumentHooks.h"
#include "model/ModelHooks.h"
#include "app/VelmoraSettings.h"
#include "richtext/InternalLink.h"
#include "richtext/RTFView.h"

CView* g_pPreviousView = nullptr;
CView* g_pActiveView = nullptr;
HTREEITEM g_hCurTreeItem = nullptr;
HTREEITEM g_hPrevTreeItem = nullptr;
CCheckedTreeCtrl* CNoteViews::s_pTree = nullptr;

namespace
{
CNoteEditView* ActiveNoteView()
{
    return CNoteViews::ActiveNoteEdit();
}

// NULL when no view is active or it is of another class; the callers then go on to ActiveNoteView.
CTextView* ActiveTextView()
{
    if (g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CTextView)))
        return static_cast<CTextView*>(g_pActiveView);
    return nullptr;
}

// Hands out the address of the tree's own list, so the pointer is good only while that tree lives.
// A tree must be connected.
CFolderList* TreeFolders()
{
    return &CNoteViews::GetConnectedTree()->GetFolders();
}

// The background of tree items without their own: the current folder's colour
// unless that folder uses the default.
BOOL FolderBackground(COLORREF& clrFolder)
{
    CFolderList& folders = CNoteViews::GetConnectedTree()->GetFolders();
    // An index equal to the folder count is refused too, so an empty list fails with index 0. On
    // FALSE clrFolder keeps the caller's value.
    if (folders.m_iCurFolder < 0 || folders.m_iCurFolder >= folders.m_arFolders.GetSize())
        return FALSE;
    const CXMLTree* pFolder = folders.m_arFolders[folders.m_iCurFolder];
    if (pFolder->m_bDefaultBkColor)
        return FALSE;
    clrFolder = pFolder->m_clrBackground;
    return TRUE;
}

// The hook's last argument plays no part here; the folders are written or read by the tree itself.
void SerializeThroughTree(CArchive& ar, BYTE bReplace, const CString& strName, BOOL)
{
    CNoteViews::GetConnectedTree()->SerializeFolders(ar, bReplace, strName);
}

void RefreshTree()
{
    CNoteViews::GetConnectedTree()->FillTree(FALSE);
    if (g_pTabToolbar)
        g_pTabToolbar->RefreshTabs();
}

// The folder the tree shows is read again through a refill of the tree, never while the
// tree is filled or a note's name is typed in it; another folder through the model.
void RereadSharedFolder(CXMLTree* pFolder)
{
    CCheckedTreeCtrl* pTree = CNoteViews::GetConnectedTree();
    if (!pFolder || !CNoteStore(*pFolder).HoldsNotesOnDisk())
        return;
    // A request that comes during a fill or a name edit is dropped, not put off: nothing here
    // remembers it. Otherwise the refill goes through the left pane when that has a window, and
    // straight to the tree when not.
    if (pFolder != pTree->GetCurrentFolder())
        pFolder->ReloadSharedFolder();
    else if (pTree->m_bFilling || pTree->GetEditControl())
        return;
    else if (g_pLeftDlg && g_pLeftDlg->GetSafeHwnd())
        g_pLeftDlg->RefreshCurrentFolder(TRUE);
    else
        pTree->FillTree(TRUE);
}

// The type is compared first, so a body does not reach a view of another class; FALSE tells the
// caller that nothing was loaded.
BOOL LoadNoteInView(int nType, CBaseContentNode* pBody, XMLelement* pNote)
{
    return CNoteViews::ViewShowsType(g_pActiveView, nType) && CNoteViews::LoadIntoActiveView(pBody, pNote);
}

BOOL StandardTreeIcons()
{
    return g_pSettings && g_pSettings->m_bStandartTreeIcon;
}

// Icon 0 is the answer while there are no settings.
int DefaultIcon()
{
    return g_pSettings ? g_pSettings->iDefIcon : 0;
}

BOOL RichTextToPlain(const CString& strRtf, CString& strText)
{
    // The 0 is kTextMode, which sends the text down the rich-text-to-plain path of
    // ConvertBodyText.
    strText = CNoteViews::ConvertBodyText(strRtf, CNoteViews::kRtfMode, 0);
    return TRUE;
}

void ViewText(CString& strText, int& nLines)
{
    // Cleared first, so that a view without text, such as the empty one, gives an empty string and
    // 0 lines. An empty rich edit counts as 1 line, since EM_GETLINECOUNT does not go below 1.
    strText.Empty();
    nLines = 0;
    if (CTextView* pTextView = ActiveTextView())
    {
        pTextView->m_wndScintilla.GetText(strText);
        nLines = pTextView->m_wndScintilla.GetLineCount();
    }
    else if (CNoteEditView* pView = ActiveNoteView())
    {
        strText = pView->GetText();
        nLines = (int)pView->SendMessage(EM_GETLINECOUNT);
    }
}

// A hidden rich edit that carries text from one form to the other.
CString PassThroughRichEdit(const CString& strText, int nInFormat, int nOutFormat)
{
    // Loads the library that registers RICHEDIT50W; without it the window below could not be
    // created.
    AfxInitRichEdit5();
    // HWND_MESSAGE makes a message-only window, which is not displayed and needs no frame. Its
    // text limit is raised before use because the default of 32,767 characters also holds for RTF
    // streamed in.
    HWND hWnd = ::CreateWindowExA(0, "RICHEDIT50W", "", ES_MULTILINE, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  nullptr, nullptr);
    // Without a window the text comes back in the form it came in.
    if (!hWnd)
        return strText;
    ::SendMessageA(hWnd, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    CRichEditView view;  // borrows the window for its stream helpers
    view.Attach(hWnd);
    if (nInFormat == SF_RTF)
        view.StreamIn(strText, SF_RTF);
    else
        view.SetText(strText);
    CString strResult = nOutFormat == SF_RTF ? view.StreamOut(SF_RTF) : view.GetText();
    // The window belongs to this function, not to the view. The result is read before the handle
    // is given up, and the handle is given up before the window is destroyed, so that the view is
    // not left holding a dead one.
    view.Detach();
    ::DestroyWindow(hWnd);
    return strResult;
}
}

// The pointer belongs to the active view, so it must be fetched anew after a view switch.
CNoteEditView* CNoteViews::ActiveNoteEdit()
{
    if (g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CNoteEditView)))
        return static_cast<CNoteEditView*>(g_pActiveView);
    if (g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CHTMLEdView)))
        return &static_cast<CHTMLEdView*>(g_pActiveView)->GetSourceEdit();
    return nullptr;
}

// The modes have a gap: 3 and 4 give NULL just as -1 or 7 do.
CRuntimeClass* CNoteViews::ClassOfMode(int nMode)
{
    switch (nMode)
    {
    case kTextMode: return RUNTIME_CLASS(CTextView);
    case kHtmlMode: return RUNTIME_CLASS(CHTMLEdView);
    case kRtfMode: return RUNTIME_CLASS(CRTFView);
    case kSourceMode: return RUNTIME_CLASS(CSourceViewEx);
    case kEmptyMode: return RUNTIME_CLASS(CEmptyView);
    default: return nullptr;
    }
}

// Works because the note types share their numbers with the first three modes: type 1 gives mode
// 1, while 3 or -1 gives kEmptyMode.
int CNoteViews::ViewModeOfType(int nType)
{
    return nType >= kTextMode && nType <= kRtfMode ? nType : kEmptyMode;
}

BOOL CNoteViews::ViewShowsType(const CView* pView, int nType)
{
    // Without the range test type 6 would match a shown empty view and type 5 a shown source view,
    // since ClassOfMode knows these numbers too.
    if (!pView || nType < kTextMode || nType > kRtfMode)
        return FALSE;
    // the HTML source view is no HTML view: it does not load notes
    return pView->GetRuntimeClass() == ClassOfMode(nType);
}

BOOL CNoteViews::FocusNoteView()
{
    if (!g_pActiveView || g_pActiveView->IsKindOf(RUNTIME_CLASS(CEmptyView)))
        return FALSE;
    g_pActiveView->SetFocus();
    return TRUE;
}

// The note's type is not compared here; LoadNoteInView does that before it calls.
BOOL CNoteViews::LoadIntoActiveView(CBaseContentNode* pBody, XMLelement* pNote)
{
    if (CTextView* pTextView = ActiveTextView())
        return pTextView->LoadFromNode(pBody, pNote);
    CNoteEditView* pView = ActiveNoteView();
    if (!pView || pView->IsKindOf(RUNTIME_CLASS(CSourceViewEx)))
        return FALSE;
    return pView->LoadFromNode(pBody, pNote);
}

void CNoteViews::EmptyActiveView()
{
    // NULL for both the body and the note stands for no note.
    if (CTextView* pTextView = ActiveTextView())
        pTextView->LoadFromNode(nullptr, nullptr);
    else if (CNoteEditView* pView = ActiveNoteView())
        pView->LoadFromNode(nullptr, nullptr);
}

BOOL CNoteViews::ViewHoldsEdits()
{
    if (CTextView* pTextView = ActiveTextView())
        return pTextView->HasEdits();
    CNoteEditView* pView = ActiveNoteView();
    return pView && pView->HasEdits();
}

// FALSE for a CTextView, for which ActiveNoteView gives NULL: refused edits are known only to the
// CNoteEditView kinds.
BOOL CNoteViews::ViewHoldsRefusedEdit()
{
    CNoteEditView* pView = ActiveNoteView();
    return pView && pView->HoldsRefusedEdit();
}

void CNoteViews::RetellUnstorableEdit()
{
    if (CNoteEditView* pView = ActiveNoteView())
        pView->RetellUnstorableEdit();
}

void CNoteViews::FollowShownNote(XMLelement* pNote, CBaseContentNode* pBody)
{
    if (CNoteEditView* pView = ActiveNoteView())
        pView->FollowShownNote(pNote, pBody);
}

// A CTextView, the empty view or no view at all does not hold the user back.
BOOL CNoteViews::MayLeaveNote()
{
    CNoteEditView* pView = ActiveNoteView();
    return !pView || pView->MayBeLeft();
}

void CNoteViews::StoreEdits(CXMLTree* pFolder)
{
    if (!ViewHoldsEdits())
        return;
    // The else branch needs no NULL test: ViewHoldsEdits was TRUE, and without a text view that
    // can only have come from ActiveNoteView.
    if (CTextView* pTextView = ActiveTextView())
        pTextView->SaveToNode(pFolder);
    else
        ActiveNoteView()->SaveToNode(pFolder);
}

// Writes whether or not the view has edits, unlike StoreEdits. TRUE says that there was a view to
// write from, not that the note took the text.
BOOL CNoteViews::StoreViewNote(CXMLTree* pFolder)
{
    if (CTextView* pTextView = ActiveTextView())
    {
        pTextView->SaveToNode(pFolder);
        return TRUE;
    }
    CNoteEditView* pView = ActiveNoteView();
    if (!pView)
        return FALSE;
    pView->SaveToNode(pFolder);
    return TRUE;
}

CString CNoteViews::GetSelectedText()
{
    if (CTextView* pTextView = ActiveTextView())
        return pTextView->GetSelectedText();
    // Asked before ActiveNoteView, which would give the HTML view's source edit and so the
    // selection of that edit instead of the view's own answer.
    if (CHTMLEdView* pHtml = dynamic_cast<CHTMLEdView*>(g_pActiveView))
        return pHtml->GetSelectedText();
    CNoteEditView* pView = ActiveNoteView();
    return pView ? pView->GetSelText() : CString();
}

void CNoteViews::WritePosition(XMLelement* pNote)
{
    if (!pNote)
        return;
    if (CTextView* pTextView = ActiveTextView())
        pTextView->WritePosition(pNote);
    else if (CNoteEditView* pView = ActiveNoteView())
        pView->WritePosition(pNote);
}

void CNoteViews::RestorePosition(XMLelement* pNote)
{
    if (!pNote)
        return;
    if (CTextView* pTextView = ActiveTextView())
        pTextView->RestorePosition(pNote);
    else if (CNoteEditView* pView = ActiveNoteView())
        pView->RestorePosition(pNote);
}

// TRUE means that the link was an internal one, even if no note was opened, so a caller should not
// try it as another kind.
BOOL CNoteViews::FollowInternalLink(const CString& strLink)
{
    CString strFolder, strPath;
    if (!CInternalLink::Parse(strLink, strFolder, strPath))
        return FALSE;
    // Asked before anything changes: a refused edit leaves the folder, the note and the view as
    // they are.
    if (!MayLeaveNote())
        return TRUE;
    CCheckedTreeCtrl::StoreActiveView();
    if (!g_pTabToolbar || !s_pTree)
    {
        CNoteTreeHooks::pfnShowInformation("Folder with name '" + strFolder + "' not found.");
        return TRUE;
    }
    // NULL needs no message here, because OpenNoteByPath has told the user. It also comes back for
    // a link that names just a folder, which is then current.
    XMLelement* pNote = g_pTabToolbar->OpenNoteByPath(strFolder, strPath);
    if (!pNote)
        return TRUE;
    // Fetched after OpenNoteByPath, since that call changes the current folder. From here on the
    // note is the one SelectNote returns.
    CXMLTree* pFolder = s_pTree->GetCurrentFolder();
    if (!(pNote = pFolder->SelectNote(pNote)))
        return TRUE;
    CElementArray aAncestors;
    pFolder->GetAncestors(aAncestors, pNote);
    for (int i = 0; i < aAncestors.GetSize(); ++i)
    {
        // The old value is removed first, so that "true" is the one left. The flags must be set
        // before the refill below.
        aAncestors[i]->RemoveProperty("expand");
        aAncestors[i]->AddProperty("expand", "true");
    }
    CTabToolbarCtrl::RefreshCurrentFolder(TRUE);
    return TRUE;
}

void CNoteViews::GoBackToPreviousNote()
{
    if (!s_pTree || !g_pSettings || !MayLeaveNote())
        return;
    CCheckedTreeCtrl::StoreActiveView();
    // Taken before the index moves, because it becomes the previous folder below. The two trade
    // places: from folder 2 with previous 0 the first call shows 0 and remembers 2, and the next
    // call returns to 2.
    const int nCurrent = s_pTree->GetCurrentFolderIndex();
    const int nPrevious = g_pSettings->m_iPrevFolder;
    // An index that is out of range or equal to the current one falls through to the previously
    // selected item.
    if (nPrevious != nCurrent && nPrevious >= 0 && nPrevious < s_pTree->GetFolders().m_arFolders.GetSize())
    {
        s_pTree->SetCurrentFolderIndex(nPrevious);
        if (g_pTabToolbar && g_pTabToolbar->GetTabCtrl().GetSafeHwnd())
        {
            // Setting the selection by code sends no change notification from a tab control, so
            // the tree is refilled explicitly below.
            g_pTabToolbar->GetTabCtrl().SetCurSel(nPrevious);
            g_pTabToolbar->GetTabCtrl().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        // Not the toolbar's Refresh, which would overwrite m_iPrevFolder and mark the document
        // modified.
        CTabToolbarCtrl::RefreshCurrentFolder(FALSE);
        g_pSettings->m_iPrevFolder = nCurrent;
    }
    else if (g_hPrevTreeItem)
        s_pTree->SendMessage(TVM_SELECTITEM, TVGN_CARET, (LPARAM)g_hPrevTreeItem);
}

void CNoteViews::AppendToBackList(CXMLTree* pFolder)
{
    XMLelement* pLeft = pFolder->m_pCurrentNote;
    CNoteHistory& aBack = pFolder->m_aBackNotes;
    // Only the last entry is compared: leaving A twice in a row adds it once, while A, B, A gives
    // three entries. The size test comes first so that index -1 is not read.
    if (pLeft && (aBack.GetSize() == 0 || aBack[aBack.GetSize() - 1] != pLeft))
        aBack.Add(pLeft);
}

CString CNoteViews::ConvertBodyText(const CString& strText, int nFromType, int nToType)
{
    // HTML as the target counts as plain text here: rich text carried to it gets no tags. Between
    // text and HTML, or from rich text to rich text, the string passes through unchanged.
    if (nFromType == kRtfMode && nToType != kRtfMode)
        return PassThroughRichEdit(strText, SF_RTF, SF_TEXT);
    if (nFromType != kRtfMode && nToType == kRtfMode)
        return PassThroughRichEdit(strText, SF_TEXT, SF_RTF);
    return strText;
}

namespace
{
// The hooks as they were before a tree took them over.
struct SavedHooks
{
    // The order of the fields must match the list in ConnectTree. pfnRefreshFolders and
    // pfnRetellUnstorableEdit have the same type, so swapping them would compile and restore the
    // wrong hooks.
    CFolderList* (*pfnGetFolders)();
    BOOL (*pfnStoreViewNote)(CXMLTree*);
    void (*pfnRefreshFolders)();
    BOOL (*pfnLoadNoteInView)(int, CBaseContentNode*, XMLelement*);
    BOOL (*pfnUseStandardTreeIcons)();
    int (*pfnGetDefaultIcon)();
    void (*pfnGetViewText)(CString&, int&);
    BOOL (*pfnRichTextToPlain)(const CString&, CString&);
    void (*pfnSerializeContents)(CArchive&, BYTE, const CString&, BOOL);
    BOOL (*pfnViewHoldsEdits)();
    void (*pfnRetellUnstorableEdit)();
    void (*pfnRereadSharedFolder)(CXMLTree*);
} s_saved;
}

void CNoteViews::ConnectTree(CCheckedTreeCtrl* pTree)
{
    // Saved only while no tree is connected. A second tree would otherwise save the first one's
    // hooks, and DisconnectTree would bring back functions that need a tree.
    if (!s_pTree)
        s_saved = { CDocumentHooks::pfnGetFolders, CDocumentHooks::pfnStoreViewNote,
                    CDocumentHooks::pfnRefreshFolders, CModelHooks::pfnLoadNoteInView,
                    CModelHooks::pfnUseStandardTreeIcons, CModelHooks::pfnGetDefaultIcon,
                    CModelHooks::pfnGetViewText, CModelHooks::pfnRichTextToPlain,
                    CDocumentHooks::pfnSerializeContents, CDocumentHooks::pfnViewHoldsEdits,
                    CDocumentHooks::pfnRetellUnstorableEdit, CModelHooks::pfnRereadSharedFolder };
    // Set before the hooks, which look the tree up through it.
    s_pTree = pTree;
    CDocumentHooks::pfnGetFolders = TreeFolders;
    CDocumentHooks::pfnStoreViewNote = StoreViewNote;
    CDocumentHooks::pfnRefreshFolders = RefreshTree;
    CDocumentHooks::pfnSerializeContents = SerializeThroughTree;
    CDocumentHooks::pfnViewHoldsEdits = ViewHoldsEdits;
    CDocumentHooks::pfnRetellUnstorableEdit = RetellUnstorableEdit;
    CModelHooks::pfnLoadNoteInView = LoadNoteInView;
    CModelHooks::pfnUseStandardTreeIcons = StandardTreeIcons;
    CModelHooks::pfnGetDefaultIcon = DefaultIcon;
    CModelHooks::pfnGetViewText = ViewText;
    CModelHooks::pfnRichTextToPlain = RichTextToPlain;
    CModelHooks::pfnRereadSharedFolder = RereadSharedFolder;
    // Not among the saved hooks: DisconnectTree sets it to NULL.
    CTreeCtrlEx::s_pfnFolderBackground = FolderBackground;
}

void CNoteViews::DisconnectTree(CCheckedTreeCtrl* pTree)
{
    // A tree that another has replaced must not unhook its successor. NULL is refused by itself,
    // since with no tree connected it would pass the comparison and install s_saved before it was
    // filled.
    if (s_pTree != pTree || !pTree)
        return;
    s_pTree = nullptr;
    CDocumentHooks::pfnGetFolders = s_saved.pfnGetFolders;
    CDocumentHooks::pfnStoreViewNote = s_saved.pfnStoreViewNote;
    CDocumentHooks::pfnRefreshFolders = s_saved.pfnRefreshFolders;
    CModelHooks::pfnLoadNoteInView = s_saved.pfnLoadNoteInView;
    CModelHooks::pfnUseStandardTreeIcons = s_saved.pfnUseStandardTreeIcons;
    CModelHooks::pfnGetDefaultIcon = s_saved.pfnGetDefaultIcon;
    CModelHooks::pfnGetViewText = s_saved.pfnGetViewText;
    CModelHooks::pfnRichTextToPlain = s_saved.pfnRichTextToPlain;
    CDocumentHooks::pfnSerializeContents = s_saved.pfnSerializeContents;
    CDocumentHooks::pfnViewHoldsEdits = s_saved.pfnViewHoldsEdits;
    CDocumentHooks::pfnRetellUnstorableEdit = s_saved.pfnRetellUnstorableEdit;
    CModelHooks::pfnRereadSharedFolder = s_saved.pfnRereadSharedFolder;
    CTreeCtrlEx::s_pfnFolderBackground = nullptr;
}
