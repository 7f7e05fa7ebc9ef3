/*
 * Lets the user pick a folder from a list and a note from that folder's tree. OnInitDialog fills
 * the list, settles the starting folder and, given a path, makes that note the folder's current
 * one before showing it. Each change of folder rebuilds the tree, and OnOK copies the choice into
 * the result members. List items carry folder pointers and tree items carry note pointers, so the
 * dialog works on the document's own objects and relies on them staying alive while it is open.
 */
#include "tools/SelectNodeDlg.h"
#include "app/BasedApp.h"
#include "app/Translator.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteViews.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/NoteTreeTarget.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "resources/resource.h"
#include "tools/ButtonLook.h"
#include "tools/NoteToolHooks.h"

IMPLEMENT_DYNAMIC(CSelectNodeDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CSelectNodeDlg, CBaseDlg)
    ON_LBN_SELCHANGE(IDC_PICK_FOLDERS, OnFolderChanged)
END_MESSAGE_MAP()

namespace
{
CFolderList* Folders()
{
    return CDocumentHooks::pfnGetFolders ? CDocumentHooks::pfnGetFolders() : nullptr;
}

int SettingInt(const char* pszKey, int nDefault)
{
    return g_pBasedApp ? g_pBasedApp->GetSettingInt("CSelectNodeDlg", pszKey, nDefault) : nDefault;
}
}

CSelectNodeDlg::CSelectNodeDlg(const CString& strFolder, const CString& strNotePath, CWnd* pParent)
    : CBaseDlg(IDD_SELECT_NODE, pParent), m_strInitialFolder(strFolder), m_strInitialPath(strNotePath)
{
    m_strName = "CSelectNodeDlg";
}

void CSelectNodeDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_PICK_TREE, m_tree);
    DDX_Control(pDX, IDC_PICK_FOLDERS, m_listFolders);
}

BOOL CSelectNodeDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    CButtonLook::Apply({ { &m_btnOK, IDI_BUTTON_OK, "Set internal link" },
                         { &m_btnCancel, IDI_BUTTON_CANCEL, "Cancel and close this dialog" } });
    SetWindowText(TranslateText("Select Note"));
    m_btnCancel.SetWindowText(TranslateText("Cancel"));
    SetDlgItemText(IDC_PICK_FOLDER_LABEL, TranslateText("Folder"));
    SetDlgItemText(IDC_PICK_NOTE_LABEL, TranslateText("Note"));

    CFolderList* pFolders = Folders();
    int nFolders = pFolders ? (int)pFolders->m_arFolders.GetSize() : 0;
    for (int i = 0; i < nFolders; ++i) {
        CXMLTree* pFolder = pFolders->m_arFolders[i];
        int nItem = m_listFolders.AddString(pFolder->m_strName);
        // SelectedFolder reads this pointer back, so finding the folder does not depend on its
        // name being unique.
        m_listFolders.SetItemDataPtr(nItem, pFolder);
        if (!m_strInitialFolder.IsEmpty() && pFolder->m_strName == m_strInitialFolder)
            m_listFolders.SetCurSel(nItem);
    }
    // The remembered position counts only when no folder was named. A named folder that is not in
    // the list leaves nothing selected and the tree empty.
    if (m_strInitialFolder.IsEmpty()) {
        int nSel = SettingInt("iCurSel", 0);
        if (nSel >= nFolders)
            --nSel;
        if (nSel >= 0)
            m_listFolders.SetCurSel(nSel);
    }
    m_tree.InitImageLists();
    // SetCurSel sends no LBN_SELCHANGE, so the first fill has to be asked for here. For the same
    // reason, opening the dialog does not overwrite the remembered iCurSel.
    FillTree();
    CXMLTree* pFolder = SelectedFolder();
    if (pFolder && !m_strInitialPath.IsEmpty())
        if (XMLelement* pNote = FindByPath(*pFolder, m_strInitialPath)) {
            Preselect(*pFolder, pNote);
            // Preselect may have changed the folder's selected note, so the tree is built again
            // from the new state. ShowNote must come after this, because the rebuild deletes the
            // earlier items.
            FillTree();
            ShowNote(m_tree.GetRootItem(), pNote);
        }
    return TRUE;
}

CXMLTree* CSelectNodeDlg::SelectedFolder()
{
    int nSel = m_listFolders.GetCurSel();
    return nSel >= 0 ? static_cast<CXMLTree*>(m_listFolders.GetItemDataPtr(nSel)) : nullptr;
}

void CSelectNodeDlg::FillTree()
{
    // Drawing is off while the items are replaced, to avoid flicker; it must be switched on again
    // before Invalidate can repaint the tree.
    m_tree.SendMessage(WM_SETREDRAW, FALSE);
    m_tree.DeleteAllItems();
    m_tree.RemoveAllItemStyles();
    if (CXMLTree* pFolder = SelectedFolder()) {
        const CElementArray& aNotes = pFolder->GetElements();
        for (int i = 0; i < aNotes.GetSize(); ++i)
            FillTreeCtrl(m_tree, aNotes[i], TVI_ROOT, FALSE, pFolder->m_bShowHidden);
    }
    m_tree.SendMessage(WM_SETREDRAW, TRUE);
    m_tree.Invalidate();
}

// The folder's current note becomes the found one. In the shown folder that is what a click
// on the note does: the view stores the note it shows, then the tree and the view of the
// note's type show the found one. A folder that is not shown only moves its mark, its note
// is no business of the view. A view that cannot store what it holds keeps its note: the
// picker alone shows the found one.
void CSelectNodeDlg::Preselect(CXMLTree& folder, XMLelement* pNote)
{
    CFolderList* pFolders = Folders();
    // The folder counts as shown only if the current index is in range and names this very object;
    // an equal folder name is not enough.
    BOOL bShown = pFolders && pFolders->m_iCurFolder >= 0 && pFolders->m_iCurFolder < pFolders->m_arFolders.GetSize() &&
                  pFolders->m_arFolders[pFolders->m_iCurFolder] == &folder;
    if (bShown && !CNoteViews::MayLeaveNote())
        return;
    // The main tree is used only when it works on the same folder list; otherwise the note would
    // be looked for among other folders.
    if (bShown && g_pLeftDlg && &g_pLeftDlg->m_tree.GetFolders() == pFolders) {
        // The view's content has to be stored while it still belongs to the old note, before
        // RevealNote moves on.
        g_pLeftDlg->m_tree.StoreActiveView();
        g_pLeftDlg->m_tree.RevealNote(pNote);
        g_pLeftDlg->RefreshCurrentFolder(TRUE);
        return;
    }
    // With no usable main tree, the document stores the view's content and the folder itself
    // switches the note.
    if (bShown) {
        if (g_pDoc)
            g_pDoc->StoreActiveViewContent();
        folder.SelectNote(pNote);
        return;
    }
    folder.MoveSelectedMark(pNote);
    // Note and body are set as a pair, so that the body always belongs to the current note.
    folder.m_pCurrentNote = pNote;
    folder.m_pCurrentBody = folder.GetNoteBody(pNote);
}

// Selects the note's item below hItem and its siblings, opening its parents; FALSE when none holds it.
BOOL CSelectNodeDlg::ShowNote(HTREEITEM hItem, const XMLelement* pNote)
{
    // Depth first: an item's whole subtree is searched before its next sibling. A leaf passes a
    // null child, which skips the loop and returns FALSE.
    for (; hItem; hItem = m_tree.GetNextSiblingItem(hItem)) {
        if (reinterpret_cast<const XMLelement*>(m_tree.GetItemData(hItem)) == pNote) {
            m_tree.EnsureVisible(hItem);
            m_tree.SelectItem(hItem);
            return TRUE;
        }
        if (ShowNote(m_tree.GetChildItem(hItem), pNote))
            return TRUE;
    }
    return FALSE;
}

void CSelectNodeDlg::OnFolderChanged()
{
    if (g_pBasedApp)
        g_pBasedApp->WriteSettingInt("CSelectNodeDlg", "iCurSel", m_listFolders.GetCurSel());
    FillTree();
}

void CSelectNodeDlg::OnOK()
{
    CXMLTree* pFolder = SelectedFolder();
    // Without a folder the dialog stays open. A missing note is accepted, and leaves m_pNote null
    // and the path empty.
    if (!pFolder) {
        CNoteToolHooks::pfnShowInformation("Please select a Folder.", this);
        return;
    }
    m_result.nFolder = m_listFolders.GetCurSel();
    m_pFolder = pFolder;
    m_result.strFolder = pFolder->m_strName;
    HTREEITEM hItem = m_tree.GetSelectedItem();
    m_pNote = hItem ? reinterpret_cast<XMLelement*>(m_tree.GetItemData(hItem)) : nullptr;
    m_result.strNotePath = m_pNote ? PathOf(*pFolder, m_pNote) : CString();
    CBaseDlg::OnOK();
}

XMLelement* CSelectNodeDlg::FindByPath(CXMLTree& folder, const CString& strPath)
{
    CStringArray aNames;
    int nStart = 0;
    // "A/B/C" gives A and B in the loop, and C from the rest after the last slash. A path without
    // a slash becomes a single name.
    for (int nSlash; (nSlash = strPath.Find('/', nStart)) >= 0; nStart = nSlash + 1)
        aNames.Add(strPath.Mid(nStart, nSlash - nStart));
    aNames.Add(strPath.Mid(nStart));
    const CElementArray& aNotes = folder.GetElements();
    for (int i = 0; i < aNotes.GetSize(); ++i)
        if (XMLelement* pFound = CXMLTree::FindNoteByPath(aNotes[i], aNames, 0))
            return pFound;
    return nullptr;
}

CString CSelectNodeDlg::PathOf(CXMLTree& folder, const XMLelement* pNote)
{
    // CollectNotes fills notes and paths side by side, so the index of the note is also the index
    // of its path.
    CElementArray aNotes;
    CStringArray aPaths;
    const CElementArray& aTop = folder.GetElements();
    for (int i = 0; i < aTop.GetSize(); ++i)
        if (aTop[i]->IsNote())
            aTop[i]->CollectNotes(aNotes, &aPaths, CString());
    for (int i = 0; i < aNotes.GetSize(); ++i)
        if (aNotes[i] == pNote)
            return aPaths[i];
    return CString();
}
