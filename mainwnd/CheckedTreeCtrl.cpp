// The note tree: its folders, filling, notifications, new notes and keys. Its note commands
// are in CheckedTreeCtrlCommands.cpp, the moves, copies and sorts in CheckedTreeCtrlStructure.cpp.
#include "mainwnd/CheckedTreeCtrl.h"
#include <cstdlib>
#include "app/BasedApp.h"
#include "app/VelmoraSettings.h"
#include "framework/OleDataSource.h"
#include "mainwnd/NoteImages.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/DirectoryPath.h"
#include "model/ModelHooks.h"
#include "model/NoteTreeTarget.h"
#include "model/VelmoraDoc.h"
#include "richtext/NoteEditView.h"

namespace
{
// OnClick posts this message to the tree itself, once for each note it puts into m_checkClicks.
const UINT kToggleClickedCheck = WM_APP + 1;
}

IMPLEMENT_DYNAMIC(CCheckedTreeCtrl, CTreeCtrlEx)

BEGIN_MESSAGE_MAP(CCheckedTreeCtrl, CNoteTreeBase)
    ON_NOTIFY_REFLECT(TVN_BEGINDRAGA, OnBeginDrag)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
    ON_MESSAGE(kToggleClickedCheck, OnToggleClickedCheck)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRClick)
    ON_NOTIFY_REFLECT(TVN_SELCHANGINGA, OnSelChanging)
    ON_NOTIFY_REFLECT(TVN_SELCHANGEDA, OnSelChangedReflect)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDA, OnItemExpanded)
    ON_NOTIFY_REFLECT(TVN_BEGINLABELEDITA, OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(TVN_ENDLABELEDITA, OnEndLabelEdit)
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

// The items that FillTreeCtrl makes. Each item is inserted with its image, its
// check box, its expansion, its bold, grayed and highlighted states and its
// colours and font flags, the whole look FillTreeCtrl read.
class CNoteItemFiller : public CNoteTreeTarget
{
public:
    explicit CNoteItemFiller(CCheckedTreeCtrl& tree) : m_tree(tree) {}

    HTREEITEM InsertNoteItem(const CString& strText, HTREEITEM hParent, XMLelement* pNote,
                             const CNoteItemLook& look) override
    {
        TVINSERTSTRUCTA tvis = {};
        tvis.hParent = hParent;
        tvis.hInsertAfter = TVI_LAST;
        tvis.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
        tvis.item.pszText = const_cast<char*>(static_cast<const char*>(strText));
        // The item carries the bare note pointer, which NoteOf later follows. The items therefore
        // have to be removed before their notes are freed, as FillTree does ahead of its reload.
        tvis.item.lParam = (LPARAM)pNote;
        tvis.item.iImage = look.nImage;
        tvis.item.iSelectedImage = look.nImage;
        tvis.item.state = look.nState;
        // Each state named here is set or cleared by nState, so the later calls for check,
        // expansion, bold and the like have nothing left to do.
        tvis.item.stateMask = TVIS_STATEIMAGEMASK | TVIS_EXPANDED | TVIS_BOLD | TVIS_CUT | TVIS_DROPHILITED;
        HTREEITEM hItem = m_tree.InsertItem(&tvis);
        // A default-built look serves as the measure: an item gets a style of its own just when a
        // colour or font flag differs from it.
        const CNoteItemLook plain;
        if (hItem && (look.clrText != plain.clrText || look.clrBack != plain.clrBack || look.bItalic ||
                      look.bUnderline || look.bStrikeout))
            m_tree.SetItemStyle(hItem, look.clrText, look.clrBack, look.bItalic, look.bUnderline, look.bStrikeout);
        return hItem;
    }
    BOOL InsertsWholeLook() const override { return TRUE; }
    void SelectItem(HTREEITEM hItem) override { m_tree.SelectItem(hItem); }
    // The item was inserted expanded or collapsed as the note's "expand" says.
    void Expand(HTREEITEM, BOOL) override {}
    // The look came whole with the item.
    void SetCheck(HTREEITEM, BOOL) override {}
    void SetItemImage(HTREEITEM, int, int) override {}
    void SetItemColor(HTREEITEM, COLORREF) override {}
    void SetItemBkColor(HTREEITEM, COLORREF) override {}
    void SetItemItalic(HTREEITEM, BOOL) override {}
    void SetItemUnderline(HTREEITEM, BOOL) override {}
    void SetItemStrikeout(HTREEITEM, BOOL) override {}
    void SetItemBold(HTREEITEM, BOOL) override {}
    void SetItemGrayed(HTREEITEM, BOOL) override {}
    void SetItemHighlighted(HTREEITEM, BOOL) override {}

private:
    CCheckedTreeCtrl& m_tree;
};

CCheckedTreeCtrl::CCheckedTreeCtrl()
    : m_bKeyboardNav(0), m_pApp(g_pBasedApp), m_strNewItemText("New item"), m_bFilling(0)
{
}

CCheckedTreeCtrl::~CCheckedTreeCtrl()
{
    CNoteViews::DisconnectTree(this);
}

CXMLTree* CCheckedTreeCtrl::FindFolderByName(const CString& strName) const
{
    // The comparison is exact, and of several folders with the same name the first in the list is
    // returned.
    for (int i = 0; i < m_folders.m_arFolders.GetSize(); ++i)
        if (m_folders.m_arFolders[i]->m_strName == strName)
            return m_folders.m_arFolders[i];
    return nullptr;
}

BOOL CCheckedTreeCtrl::LoadFolderFromXmlFile(const CString& strPath)
{
    CString strXml = CModelHooks::ReadTextFile(strPath);
    // An empty file counts as unreadable, so the folder in place survives it.
    if (strXml.IsEmpty())
        return FALSE;
    CXMLTree* pFolder = new CXMLTree(strXml, strXml.GetLength());
    int iCurrent = m_folders.m_iCurFolder;
    GetCurrentFolder();  // checks the index before anything is replaced
    // The tree's items still point at notes of the folder deleted here. This method does not
    // refill the tree, so the caller has to do it before the items are used again.
    delete m_folders.m_arFolders[iCurrent];
    m_folders.m_arFolders[iCurrent] = pFolder;
    return TRUE;
}

void CCheckedTreeCtrl::SerializeFolders(CArchive& ar, BYTE bReplace, const CString& strName)
{
    m_folders.SerializeFolders(ar, bReplace, strName, g_pDoc && g_pDoc->m_bExportFolder);
    if (ar.IsLoading())
    {
        // The calendars are brought up to date before the refill, so the tree is built from their
        // result.
        CNoteTreeHooks::pfnUpdateAutoCalendars();
        FillTree(FALSE);
    }
}

XMLelement* CCheckedTreeCtrl::NoteOf(HTREEITEM hItem) const
{
    // GetParentItem gives null for a top-level item, and that comes back as "no note" here, which
    // InsertNewNote reads as the top level.
    if (!hItem)
        return nullptr;
    auto* pElement = reinterpret_cast<XMLelement*>(GetItemData(hItem));
    return pElement && pElement->IsNote() ? pElement : nullptr;
}

XMLelement* CCheckedTreeCtrl::GetSelectedNote() const
{
    // Callers may ask before the tree has its window; the answer is then that nothing is selected.
    if (!GetSafeHwnd())
        return nullptr;
    return NoteOf(GetSelectedItem());
}

void CCheckedTreeCtrl::StoreActiveView()
{
    if (g_pDoc)
        g_pDoc->StoreActiveViewContent();
}

void CCheckedTreeCtrl::FillTree(BOOL bRememberScroll)
{
    if (!GetSafeHwnd())
        return;
    // Ending the rename comes first because its name is stored only while the item still carries
    // the renamed note; once the items are deleted the typed name would be lost.
    EndRename();
    // the refill makes the shown note's view anew from its body, and a shared folder's notes
    // anew from their directories: what was typed into the view goes into its note first
    CNoteViews::StoreEdits(GetCurrentFolder());
    // Deleting and inserting items sends selection, expansion and scroll notifications. While this
    // flag is set their handlers leave the folder alone, so the rebuild does not overwrite the
    // stored selection, expansion and scroll positions.
    m_bFilling = 1;
    CXMLTree* pFolder = GetCurrentFolder();
    if (bRememberScroll)
    {
        // Read before the items go, since an emptied tree has no scroll position worth keeping.
        pFolder->m_nHScrollPos = GetScrollPos(SB_HORZ);
        pFolder->m_nVScrollPos = GetScrollPos(SB_VERT);
    }
    SendMessage(WM_SETREDRAW, FALSE);
    DeleteAllItems();
    RemoveAllItemStyles();
    // an edit its note could not take stays shown: the view follows its note into the notes read
    // anew (a new note may take the old one's address)
    const BOOL bRefused = CNoteViews::ViewHoldsRefusedEdit();
    // The note is held before Reload, which may free it; afterwards shown.Get() gives its
    // successor among the notes read anew, or null when there is none.
    const CHeldNote shown(pFolder, bRefused ? pFolder->m_pCurrentNote : nullptr);
    CNoteStore(*pFolder).Reload();
    if (bRefused)
        CNoteViews::FollowShownNote(shown.Get(), pFolder->GetNoteBody(shown.Get()));
    CNoteItemFiller filler(*this);
    CElementArray& aNotes = pFolder->GetElements();
    for (int i = 0; i < aNotes.GetSize(); ++i)
        if (aNotes[i])
            FillTreeCtrl(filler, aNotes[i], TVI_ROOT, FALSE, pFolder->m_bShowHidden);
    // Taken before SetFocus, because a tree control that receives the focus without a selection
    // picks an item by itself. What counts is the selection the filling made.
    HTREEITEM hCaret = GetSelectedItem();
    SetFocus();
    if (!hCaret && GetSelectedItem())
        CNoteTreeBase::SelectItem(nullptr);  // the focus selected an item of its own
    // The items stand now, so notifications from here on are handled as the user's own.
    m_bFilling = 0;

    XMLelement* pNote = NoteOf(hCaret);
    if (pNote)
    {
        int nType = atoi(pNote->GetValue("type"));
        CView* pBefore = g_pActiveView;
        // Asked before SelectNote and SwitchView can change the active view. If the view already
        // suited the note's type and is still the active one afterwards, SelectNote has filled it
        // and a second load is skipped; if SwitchView brought up another view, the note is loaded
        // into that one below.
        BOOL bLoadedBySelect = CNoteViews::ViewShowsType(pBefore, nType);
        pFolder->SelectNote(pNote);
        SwitchView(CNoteViews::ViewModeOfType(nType));
        if (g_pActiveView && pFolder->m_pCurrentNote && !(bLoadedBySelect && g_pActiveView == pBefore))
            CNoteViews::LoadIntoActiveView(pFolder->m_pCurrentBody, pFolder->m_pCurrentNote);
    }
    else
    {
        // With no note selected the switch to the empty view is forced, and whatever that view
        // held is cleared.
        if (g_pSettings)
            g_pSettings->m_bForceViewSwitch = 1;
        SwitchView(CNoteViews::kEmptyMode);
        CNoteViews::EmptyActiveView();
    }
    SendMessage(WM_SETREDRAW, TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The rebuild moved the bars, so the folder's stored positions are put back last. SetScrollPos
    // moves the bars alone; ScrollToStoredPositions is the one that moves the items.
    SetScrollPos(SB_HORZ, pFolder->m_nHScrollPos, TRUE);
    SetScrollPos(SB_VERT, pFolder->m_nVScrollPos, TRUE);
    // the items of before the refill are gone, and their handles may name new ones
    g_hPrevTreeItem = nullptr;
    g_hCurTreeItem = GetSelectedItem();
    OnNoteShown();
}

void CCheckedTreeCtrl::ScrollToStoredPositions()
{
    if (!GetSafeHwnd())
        return;
    const CXMLTree* pFolder = GetCurrentFolder();
    // The position travels in the upper 16 bits of the message parameter. The message passes
    // through OnVScroll, which writes the position reached back into the folder; the horizontal
    // one does the same through OnHScroll.
    SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, pFolder->m_nVScrollPos));
    SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, pFolder->m_nHScrollPos));
}

void CCheckedTreeCtrl::SetupImageLists()
{
    CNoteImages::BuildNoteIcons();
    CNoteImages::BuildStateImages(m_imgState);
    // Icons are shown unless settings exist and turn them off; a null list takes them from the
    // tree. The state images stay in either case, as the check boxes are drawn from them.
    BOOL bIcons = !g_pSettings || g_pSettings->m_bEnableTreeIcons;
    SetImageList(bIcons ? &g_imgNoteIcons : nullptr, TVSIL_NORMAL);
    SetImageList(&m_imgState, TVSIL_STATE);
}

// ---- notifications ----

void CCheckedTreeCtrl::OnSelChanging(NMHDR* pNMHDR, LRESULT* pResult)
{
    const UINT nAction = reinterpret_cast<NMTREEVIEWA*>(pNMHDR)->action;
    // A nonzero result refuses the change. Selections made by the program carry another action and
    // pass without a question, and MayLeaveNote comes last in the condition so that it is not
    // asked for those or during a refill.
    const BOOL bUsers = nAction == TVC_BYMOUSE || nAction == TVC_BYKEYBOARD;
    *pResult = !m_bFilling && bUsers && !CNoteViews::MayLeaveNote();
}

void CCheckedTreeCtrl::OnSelChangedReflect(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The message map leads here so that the call goes through the virtual OnSelChanged and a
    // derived tree can extend it.
    OnSelChanged(pNMHDR, pResult);
}

void CCheckedTreeCtrl::OnSelChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (m_bFilling)
        return;
    CXMLTree* pFolder = GetCurrentFolder();
    // The history is written before SelectNote, while the folder still has the note being left as
    // its current one.
    CNoteViews::AppendToBackList(pFolder);
    pFolder->SelectNote(GetSelectedNote());
}

void CCheckedTreeCtrl::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The drop works on the model, so the typed text has to be in its note before the drag data is
    // made.
    StoreActiveView();
    HTREEITEM hDragged = reinterpret_cast<NMTREEVIEWA*>(pNMHDR)->itemNew.hItem;
    SelectItem(hDragged);
    SelectDropTarget(hDragged);
    m_dropTarget.m_hTarget = hDragged;
    if (COleDataSource* pData = CTreeDropTarget::NewDragData(*this)) {
        // The call returns only when the drag has ended by a drop or a cancel. Release then gives
        // up this method's reference; when no data could be made, the clean-up and the refill
        // below still run.
        pData->DoDragDrop();
        pData->Release();
    }
    SelectDropTarget(nullptr);
    GetCurrentFolder()->ClearSelected();
    FillTree(TRUE);
}

void CCheckedTreeCtrl::OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (m_bFilling)
        return;
    auto* pTV = reinterpret_cast<NMTREEVIEWA*>(pNMHDR);
    if (XMLelement* pNote = NoteOf(pTV->itemNew.hItem)) {
        // An expanded note has "expand" set to "true" and a collapsed one has no such property.
        // Removing it first keeps a repeated expansion from adding it twice.
        pNote->RemoveProperty("expand");
        if (pTV->itemNew.state & TVIS_EXPANDED)
            pNote->AddProperty("expand", "true");
    }
    CModelHooks::SetModified();
}

void CCheckedTreeCtrl::OnRClick(NMHDR*, LRESULT* pResult)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    // The item under the pointer becomes the caret, so commands that work on the selected note
    // apply to the one clicked.
    if (HTREEITEM hItem = HitTest(pt))
        CNoteTreeBase::SelectItem(hItem);
    SetFocus();
    *pResult = 0;
}

void CCheckedTreeCtrl::OnClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    DWORD dwPos = ::GetMessagePos();
    // The message position is in screen coordinates, which are negative on a monitor left of or
    // above the main one; the casts to short keep that sign.
    CPoint pt((short)LOWORD(dwPos), (short)HIWORD(dwPos));
    ScreenToClient(&pt);
    HTREEITEM hItem = HitTest(pt);
    XMLelement* pNote = NoteOf(hItem);
    if (!pNote || !pNote->HasProperty("checked"))
        return;
    CRect rcText;
    GetItemRect(hItem, &rcText, TRUE);
    // The check box is found by its distance from the text: with the text starting at x = 60,
    // clicks from 28 to 38 count, both ends included.
    if (pt.x < rcText.left - 32 || pt.x > rcText.left - 22)
        return;
    StoreActiveView();
    // The queue and the posted messages go in step, one note for each message. The note is held
    // rather than pointed at, because a refill may come between the click and its handling.
    m_checkClicks.emplace_back(GetCurrentFolder(), pNote);
    PostMessage(kToggleClickedCheck);  // the tree is not refilled under its own click
}

LRESULT CCheckedTreeCtrl::OnToggleClickedCheck(WPARAM, LPARAM)
{
    if (m_checkClicks.empty())
        return 0;
    // Copied out before pop_front, which destroys the entry that front() refers to.
    const CHeldNote clicked = m_checkClicks.front();
    m_checkClicks.pop_front();
    XMLelement* pNote = clicked.Get();
    // A click is dropped when its note has gone or another folder has become current meanwhile.
    // NoteToWrite runs last, as it may refill the tree and return another pointer for the same
    // note.
    if (!pNote || clicked.GetFolder() != GetCurrentFolder() || !(pNote = NoteToWrite(pNote)))
        return 0;
    // Any value other than "true" counts as unchecked, so the first click on such a note checks
    // it.
    const BOOL bChecked = pNote->GetValue("checked") != "true";
    const char* pszValue = bChecked ? "true" : "false";
    const CNoteStore::Answer checked = CNoteStore(*GetCurrentFolder()).SetProperty(pNote, "checked", pszValue);
    CNoteTreeHooks::Say(checked);
    if (!checked)
        return 0;
    // The item is looked up only now: NoteToWrite may have refilled the tree, and handles from
    // before that are no longer valid. The check mark is drawn only after the store took the
    // value.
    if (HTREEITEM hItem = ItemOfNote(pNote))
        CNoteTreeBase::SetCheck(hItem, bChecked);
    return 0;
}

void CCheckedTreeCtrl::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    HTREEITEM hItem = reinterpret_cast<NMTVDISPINFOA*>(pNMHDR)->item.hItem;
    // The click counts only while the tree itself has the focus, and just once: m_hClickedCaret is
    // cleared right after, so a later label edit cannot begin on an old click.
    BOOL bClicked = hItem == m_hClickedCaret && ::GetFocus() == m_hWnd;
    m_hClickedCaret = nullptr;
    XMLelement* pNote = NoteOf(hItem);
    BOOL bBegins = pNote && (m_bRenameAsked || bClicked);
    // A refused edit also clears m_renamed, and OnEndLabelEdit then finds no note to name.
    m_renamed.Set(bBegins ? GetCurrentFolder() : nullptr, bBegins ? pNote : nullptr);
    *pResult = !bBegins;
}

void CCheckedTreeCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* pInfo = reinterpret_cast<NMTVDISPINFOA*>(pNMHDR);
    // the item's data is compared, never read: after a refill it may name a freed note
    XMLelement* pNote = m_renamed.Get();
    CXMLTree* pFolder = m_renamed.GetFolder();
    if (m_bFilling || !pNote || GetItemData(pInfo->item.hItem) != reinterpret_cast<DWORD_PTR>(pNote))
        return;
    // the name box that loses the focus while it closes reports its end once more
    const CHeldNote renamed = m_renamed;
    // Cleared before anything below can bring the same notification again; that second call then
    // finds no note and returns.
    m_renamed.Set(nullptr, nullptr);
    CString strText;
    // The edit box is read first because the notification has no text for a cancelled edit. The
    // typed name is thus kept even then.
    if (CEdit* pEdit = GetEditControl())
        reinterpret_cast<CWnd*>(pEdit)->GetWindowText(strText);
    else if (pInfo->item.pszText)
        strText = pInfo->item.pszText;
    // An emptied name box leaves the note with its old name.
    if (strText.IsEmpty())
        return;
    // Names are kept free of angle brackets: "a<b>" is stored and shown as "a[b]".
    strText.Replace('<', '[');
    strText.Replace('>', ']');
    StoreActiveView();
    // where another user's change may have moved it meanwhile, or gone
    const CNoteStore::Answer named = CNoteStore(*pFolder).SetProperty(pNote, "name", strText);
    CNoteTreeHooks::Say(named);
    if (!named)
        return;
    // The zero result makes the control discard its own edit, so the item gets the new text here,
    // and only after the store accepted it.
    SetItemText(pInfo->item.hItem, strText);
    // The next new note starts with this name: after a rename to "Milk", AddNoteAs proposes "Milk"
    // again.
    m_strNewItemText = strText;
}

void CCheckedTreeCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The base class scrolls first, so that the position stored below is the new one.
    CNoteTreeBase::OnVScroll(nSBCode, nPos, pScrollBar);
    if (!m_bFilling)
        GetCurrentFolder()->m_nVScrollPos = GetScrollPos(SB_VERT);
}

void CCheckedTreeCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CNoteTreeBase::OnHScroll(nSBCode, nPos, pScrollBar);
    if (!m_bFilling)
        GetCurrentFolder()->m_nHScrollPos = GetScrollPos(SB_HORZ);
}

// ---- new notes ----

BOOL CCheckedTreeCtrl::FitsBelowOrWarn(const XMLelement* pParent, const XMLelement* pSubtree)
{
    // Nothing is inserted or moved here; callers ask before they touch the model, so a refusal
    // leaves the tree as it was.
    if (GetCurrentFolder()->FitsBelow(pParent, pSubtree))
        return TRUE;
    CString strText;
    strText.Format("The notes would lie more than %d levels deep, deeper than a document can hold.",
                   kMaxNoteLevel + 1);
    CNoteTreeHooks::pfnShowWarning(strText, "Warning");
    return FALSE;
}

XMLelement* CCheckedTreeCtrl::InsertNewNote(Place place, int nType, int nIcon, const CString& strName,
                                            BOOL bLinked, const CString& strPath)
{
    HTREEITEM hCaret = GetSelectedItem();
    XMLelement* pSelected = NoteOf(hCaret);
    XMLelement* pParent = nullptr;
    XMLelement* pSibling = nullptr;
    HTREEITEM hParentItem = TVI_ROOT;
    HTREEITEM hInsertAfter = TVI_LAST;
    // Three places are told apart. Under the selected note, the new one becomes its last child;
    // with nothing selected that is allowed only in an empty tree, where it becomes a top-level
    // note. Before or after needs a selected note, whose parent the new one shares.
    if (place == CNoteStore::kUnder)
    {
        if (pSelected)
        {
            pParent = pSelected;
            hParentItem = hCaret;
        }
        else if (GetCount() != 0)
        {
            return nullptr;
        }
    }
    else
    {
        if (!pSelected)
            return nullptr;
        HTREEITEM hParent = GetParentItem(hCaret);
        pParent = NoteOf(hParent);
        hParentItem = hParent ? hParent : TVI_ROOT;
        pSibling = pSelected;
        // The control can insert after an item but not before one, so "before" means after the
        // previous sibling. With siblings A and B, placing before B inserts after A, and placing
        // before A uses TVI_FIRST.
        if (place == CNoteStore::kAfter)
            hInsertAfter = hCaret;
        else if (HTREEITEM hPrevious = GetPrevSiblingItem(hCaret))
            hInsertAfter = hPrevious;
        else
            hInsertAfter = TVI_FIRST;
    }
    // Both checks come before the first change. The depth is tested first, so the user is not
    // asked about leaving the note for a place that is refused anyway.
    if (!FitsBelowOrWarn(pParent, nullptr) || !CNoteViews::MayLeaveNote())
        return nullptr;
    StoreActiveView();
    // The model stores icon 0 for a negative nIcon, while the item below is then inserted without
    // an image.
    XMLelement* pNote = GetCurrentFolder()->InsertNote(strName, pParent, pSibling, nType, nIcon < 0 ? 0 : nIcon,
                                                       CString(), place == CNoteStore::kBefore, bLinked, strPath);
    if (!pNote)
        return nullptr;
    TVINSERTSTRUCTA tvis = {};
    tvis.hParent = hParentItem;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = TVIF_TEXT | TVIF_PARAM | (nIcon >= 0 ? TVIF_IMAGE | TVIF_SELECTEDIMAGE : 0);
    tvis.item.pszText = const_cast<char*>(static_cast<const char*>(strName));
    tvis.item.lParam = (LPARAM)pNote;
    tvis.item.iImage = nIcon;
    tvis.item.iSelectedImage = nIcon;
    HTREEITEM hNew = InsertItem(&tvis);
    // This selection runs OnSelChanged, which makes the new note the folder's current one.
    // AddNoteFromSelectionAs relies on that when it writes into m_pCurrentBody.
    CNoteTreeBase::SelectItem(hNew);
    return pNote;
}

void CCheckedTreeCtrl::AddNoteAs(Place place, int nType, int nIcon, BOOL bLinked, const CString& strPath)
{
    // InsertNewNote leaves the new item selected, so the rename begins on it; when no note was
    // made, the selection is left alone.
    if (InsertNewNote(place, nType, nIcon, m_strNewItemText, bLinked, strPath))
        BeginRename(GetSelectedItem());
}

void CCheckedTreeCtrl::AddSubnote()
{
    AddNoteAs(CNoteStore::kUnder, 0, -1, FALSE, CString());
}

void CCheckedTreeCtrl::AddNoteAfter()
{
    AddNoteAs(CNoteStore::kAfter, 0, -1, FALSE, CString());
}

void CCheckedTreeCtrl::AddNoteBefore()
{
    AddNoteAs(CNoteStore::kBefore, 0, -1, FALSE, CString());
}

CString CCheckedTreeCtrl::GetViewSelectedText()
{
    return CNoteViews::GetSelectedText();
}

void CCheckedTreeCtrl::AddNoteFromSelection()
{
    AddNoteFromSelectionAs(0, -1);
}

void CCheckedTreeCtrl::AddNoteFromSelectionAs(int nType, int nIcon)
{
    if (!GetSelectedNote())
        return;
    // Copied before the new note is made, because selecting that note replaces what the view
    // shows.
    CString strText = GetViewSelectedText();
    if (strText.IsEmpty())
    {
        CNoteTreeHooks::pfnShowWarning("Selection is empty", "Warning");
        return;
    }
    int nBreak = strText.Find("\r\n");
    // The first line becomes the name and the whole selection the text: "Milk\r\nEggs" gives a
    // note named "Milk" that contains both lines.
    CString strName = nBreak >= 0 ? strText.Left(nBreak) : strText;
    if (CNoteStore(*GetCurrentFolder()).HoldsNotesOnDisk())
    {
        // For a folder with its notes on disk the text is handed over together with the name, so
        // the store makes the complete note in one step.
        AddSharedNote(CNoteStore::kUnder, {strName, nType, nIcon < 0 ? 0 : nIcon, strText});
        return;
    }
    if (!InsertNewNote(CNoteStore::kUnder, nType, nIcon, strName, FALSE, CString()))
        return;
    CXMLTree* pFolder = GetCurrentFolder();
    // The current body is the new note's by now, through the selection InsertNewNote made. The
    // refill then shows the text.
    if (pFolder->m_pCurrentBody)
        pFolder->m_pCurrentBody->SetText(strText);
    FillTree(TRUE);
}

BOOL CCheckedTreeCtrl::AddSharedNote(Place place, const CNewNote& note)
{
    CXMLTree* pFolder = GetCurrentFolder();
    XMLelement* pSelected = GetSelectedNote();
    // the typing stored first: its box (a kept copy) comes before the note is found on the disk
    const CString strSelectedName = pSelected ? pSelected->GetValue("name") : CString();
    // No selected note is a valid start here and is passed on to the store as null. It differs
    // from a selected note that vanished, which ends the command below.
    const CHeldNote held(pFolder, pSelected);
    if (!CNoteViews::MayLeaveNote())
        return FALSE;
    StoreActiveView();
    // MayLeaveNote can put up a box, and the folder may be closed or its notes read anew
    // meanwhile. Folder and note are therefore fetched again, and the name for the message was
    // copied beforehand.
    if (!(pFolder = held.GetFolder()))
        return FALSE;
    if (pSelected && !(pSelected = held.Get()))
    {
        CNoteTreeHooks::pfnShowInformation(CHeldNote::NotFoundText(strSelectedName));
        return FALSE;
    }
    const CNoteStore::Answer made = CNoteStore(*pFolder).MakeNote(pSelected, place, note);
    CNoteTreeHooks::Say(made);
    if (!made)
        return FALSE;
    CModelHooks::SetModified();
    // The store made the note on disk, so the tree learns of it through the reload inside
    // FillTree.
    FillTree(TRUE);
    return TRUE;
}

// ---- keys ----

BOOL CCheckedTreeCtrl::PreTranslateMessage(MSG* pMsg)
{
    BOOL bUsed = FALSE;
    // Non-null while a name is being edited; most decisions below depend on it.
    HWND hEdit = (HWND)SendMessage(TVM_GETEDITCONTROL);
    // Shift+F10 asks for the context menu as the menu key does; the tree control keeps it to itself
    if ((pMsg->message == WM_SYSKEYDOWN || pMsg->message == WM_KEYDOWN) && pMsg->hwnd == m_hWnd && !hEdit &&
        pMsg->wParam == VK_F10 && ::GetKeyState(VK_SHIFT) < 0) {
        // The position -1, -1 is the system's sign for a context menu asked for by the keyboard,
        // as there is no pointer position to use.
        SendMessage(WM_CONTEXTMENU, (WPARAM)m_hWnd, MAKELPARAM(-1, -1));
        return TRUE;
    }
    // Asked ahead of the tree's keys because it has to see each key press to tell whether Alt or
    // F10 was used alone.
    if (pMsg->hwnd == m_hWnd && !hEdit && RunMenuBarKey(pMsg))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN) {
        if (hEdit) {
            // Enter and Esc both end the naming and keep the typed name
            if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) {
                ::SendMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0);
                // Esc has been passed to the box as Enter, since the control's own Esc would
                // cancel the edit. Marked as used, the original key goes no further.
                bUsed = TRUE;
            }
        } else {
            // the main window's keys follow through the pane that holds the tree
            bUsed = pMsg->hwnd == m_hWnd && RunTreeKey((UINT)pMsg->wParam);
        }
    }
    if (!bUsed && hEdit && pMsg->hwnd == hEdit && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        // the name box's keys never reach the main window's shortcuts
        ::TranslateMessage(pMsg);
        ::DispatchMessageA(pMsg);
        // The message has already been dispatched by hand, so the base class must not handle it a
        // second time.
        bUsed = TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && !hEdit)
        m_bKeyboardNav = 1;
    else if (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN)
        m_bKeyboardNav = 0;
    if (pMsg->message == WM_LBUTTONDOWN && pMsg->hwnd == m_hWnd) {
        // a click on the caret note starts its rename after the double-click time
        HTREEITEM hClicked = HitTest(CPoint((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)));
        // Decided before the control sees the click, because afterwards the clicked item is the
        // caret in either case. A click on any other note clears the handle, and OnBeginLabelEdit
        // then refuses a click's rename.
        m_hClickedCaret = hClicked && hClicked == GetSelectedItem() ? hClicked : nullptr;
    }
    return bUsed || CNoteTreeBase::PreTranslateMessage(pMsg);
}

BOOL CCheckedTreeCtrl::RunMenuBarKey(const MSG* pMsg)
{
    const bool bAlone = ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0;
    const bool bMenuKey = (pMsg->wParam == VK_MENU || pMsg->wParam == VK_F10) && bAlone;
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
        // Bit 30 is set when the key was already down, which marks an automatic repeat.
        const bool bRepeat = (pMsg->lParam & (1L << 30)) != 0;
        // Repeats of a held Alt or F10 leave the remembered key as it is; any other key press
        // clears it. Alt down and up activates the menu, while Alt down, F down, Alt up finds 0
        // and does nothing.
        if (!bRepeat || !bMenuKey)
            m_nMenuKeyDown = bMenuKey ? (UINT)pMsg->wParam : 0;
        return FALSE;
    }
    if ((pMsg->message != WM_KEYUP && pMsg->message != WM_SYSKEYUP) || !bMenuKey || m_nMenuKeyDown != pMsg->wParam)
        return FALSE;
    // Cleared before the send, as an activated menu bar takes over the keys until it is closed.
    m_nMenuKeyDown = 0;
    ::SendMessageA(::GetAncestor(m_hWnd, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, 0);
    return TRUE;
}

BOOL CCheckedTreeCtrl::RunTreeKey(UINT nKey)
{
    bool bShift = ::GetKeyState(VK_SHIFT) < 0, bCtrl = ::GetKeyState(VK_CONTROL) < 0, bAlt = ::GetKeyState(VK_MENU) < 0;
    bool bAlone = !bShift && !bCtrl && !bAlt;
    bool bCtrlOnly = bCtrl && !bShift && !bAlt, bShiftOnly = bShift && !bCtrl && !bAlt;
    switch (nKey) {
    // Shift wins over Ctrl here, so Ctrl+Shift+Delete cuts as Shift+Delete does. Alt+Delete is not
    // a key of the tree.
    case VK_DELETE:
        if (bAlone)
            DeleteSelectedNote();
        else if (bShift)
            CutSelectedNote();
        else if (bCtrlOnly)
            DeleteSubnotes();  // the shortcut its menu row shows
        else
            return FALSE;
        return TRUE;
    // Tab with Shift, Alt or a mix of modifiers returns FALSE and is left to the base class.
    case VK_TAB:
        if (bAlone)
            CNoteViews::FocusNoteView();
        else if (bCtrlOnly)
            CNoteViews::GoBackToPreviousNote();
        else
            return bAlone;
        return TRUE;
    // Alt is not looked at for this key. Shift decides between a neighbour and a subnote, and Ctrl
    // together with Shift puts the neighbour before the selected note instead of after it.
    case VK_INSERT:
        if (bShift && bCtrl)
            AddNoteBefore();
        else if (bShift)
            AddNoteAfter();
        else if (!bCtrl)
            AddSubnote();
        else
            CopySelectedNote();
        return TRUE;
    default:
        break;
    }
    // The remaining keys need exactly one modifier. VK_LEFT and VK_RIGHT stand in the table twice,
    // with Ctrl for the history and with Shift for moving the note, so key and modifier are
    // compared together.
    static const struct
    {
        UINT nKey;
        bool bShift;  // Shift alone, else Ctrl alone
        void (CCheckedTreeCtrl::*pfn)();
    } kKeys[] = {
        { VK_BACK, false, &CCheckedTreeCtrl::NavigateToRoot },
        { VK_LEFT, false, &CCheckedTreeCtrl::NavigateBack },
        { VK_RIGHT, false, &CCheckedTreeCtrl::NavigateForward },
        { 'C', false, &CCheckedTreeCtrl::CopySelectedNote },
        { 'D', false, &CCheckedTreeCtrl::CollapseSubnotes },
        { 'E', false, &CCheckedTreeCtrl::ExpandSubnotes },
        { 'V', false, &CCheckedTreeCtrl::PasteIntoSelectedNote },
        { 'X', false, &CCheckedTreeCtrl::CutSelectedNote },
        { VK_LEFT, true, &CCheckedTreeCtrl::MoveSelectedNoteLeft },
        { VK_UP, true, &CCheckedTreeCtrl::MoveSelectedNoteUp },
        { VK_RIGHT, true, &CCheckedTreeCtrl::MoveSelectedNoteRight },
        { VK_DOWN, true, &CCheckedTreeCtrl::MoveSelectedNoteDown },
    };
    for (const auto& key : kKeys)
        if (key.nKey == nKey && (key.bShift ? bShiftOnly : bCtrlOnly)) {
            (this->*key.pfn)();
            // A command may have moved the focus to a view; the next key should reach the tree
            // again.
            SetFocus();
            return TRUE;
        }
    return FALSE;
}
