/*
 * Shows the matches of a find in a two-column grid and opens the one that is double-clicked.
 * FillGrid rebuilds the rows from m_results and leaves each result's index in its row's item data;
 * the double click hands that index to OpenResult. OpenResult resolves the result against the
 * tree's folders, switches folder, moves the selected mark and refreshes the left pane, and
 * SelectFoundText then works on the view that is active after it. Results point at folders, so a
 * folder being deleted has to pass through ForgetFolder.
 */
#include "mainwnd/BottomDlg.h"
#include "app/Translator.h"
#include "framework/FrameWnd.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "mainwnd/TabToolbarCtrl.h"
#include "model/XMLTree.h"
#include "resources/resource.h"
#include "richtext/RTFView.h"
#include "tools/FindInfo.h"

CBottomDlg* g_pBottomDlg = nullptr;

IMPLEMENT_DYNAMIC(CBottomDlg, CBasedGridDlgBar)

BEGIN_MESSAGE_MAP(CBottomDlg, CBasedGridDlgBar)
    ON_NOTIFY(NM_DBLCLK, IDC_GRID, OnResultDblClick)
END_MESSAGE_MAP()

namespace
{
// Without a translator the text is shown as it was given.
CString Tr(const char* pszText)
{
    return g_pTranslator ? g_pTranslator->Translate(pszText) : CString(pszText);
}
}

CBottomDlg::CBottomDlg(CWnd* pParent) : CBasedGridDlgBar(IDD_BOTTOM_PANE, pParent)
{
    m_strName = "CBottomDlg";
    m_arColumnNames.Add(Tr("Folder"));
    m_arColumnNames.Add(Tr("Notes"));
    m_nDefaultColumnWidth = 100;
    m_strItemName = "node";
    m_bClosable = false;
    g_pBottomDlg = this;
}

CBottomDlg::~CBottomDlg()
{
    // A pane constructed later may have taken the pointer over; then it stays with that one.
    if (g_pBottomDlg == this)
        g_pBottomDlg = nullptr;
}

BOOL CBottomDlg::OnInitDialog()
{
    CBasedGridDlgBar::OnInitDialog();
    SetDlgItemText(IDC_FIND_RESULTS_TEXT, Tr("Advanced find results (use Double click for open)"));
    static const signed char kFill[4] = { 0, 0, 100, 100 };
    AddControl(m_Grid.GetSafeHwnd(), kFill);
    return TRUE;
}

void CBottomDlg::FillGrid()
{
    // Result i goes to row i + 1, as row 0 holds no result: 3 results make 4 rows, and result 2
    // stands in row 3 with 2 as its item data.
    int nCount = m_results.GetCount();
    m_Grid.SetRowCount(nCount + 1);
    for (int i = 0; i < nCount; ++i)
    {
        const CFindInfo* pInfo = m_results.GetAt(i);
        m_Grid.SetItemText(i + 1, 0, m_results.GetFolderName(i));
        m_Grid.SetItemText(i + 1, 1, pInfo->m_pNote ? pInfo->m_strText : CString());
        m_Grid.SetItemData(i + 1, 0, (LPARAM)i);
    }
    CBasedGridDlgBar::FillGrid();
}

void CBottomDlg::ClearResults()
{
    m_results.Clear();
    // Before the window exists there is no grid to refresh, so just the results are emptied.
    if (m_Grid.GetSafeHwnd())
        Refresh();
}

void CBottomDlg::ShowPane()
{
    auto* pBar = dynamic_cast<CControlBar*>(GetParent());
    if (pBar && pBar->m_pDockSite)
        pBar->m_pDockSite->ShowControlBar(pBar, TRUE, FALSE);
}

BOOL CBottomDlg::OpenResult(int nIndex)
{
    if (!g_pLeftDlg || !g_pTabToolbar || !m_results.GetAt(nIndex))
        return FALSE;  // a row without a valid result
    if (!CNoteViews::MayLeaveNote())
        return FALSE;
    CMyCheckedTreeCtrl& tree = g_pLeftDlg->m_tree;
    // the selected note gives up its mark, also when the result's folder or note has gone; only
    // a shared folder's result found gone at its refill leaves the selection as it was
    CHeldNote selected(tree.GetCurrentFolder(), tree.GetSelectedNote());
    auto dropMark = [&selected] {
        if (XMLelement* pSelected = selected.Get())
            selected.GetFolder()->MoveSelectedMark(nullptr, pSelected);
    };
    int nFolder = -1;
    XMLelement* pNote = nullptr;
    CFindResults::EResolve state = m_results.Resolve(nIndex, tree.GetFolders(), nFolder, pNote);
    if (state == CFindResults::kFolderGone)
    {
        dropMark();
        CNoteTreeHooks::pfnShowInformation("Folder with name '" + m_results.GetFolderName(nIndex) + "' not found.");
        return FALSE;
    }
    CXMLTree* pFolder = m_results.GetAt(nIndex)->m_pFolder;
    // In a folder that keeps its notes on disk a missing note is not final yet: SelectFolder below
    // reads the notes anew, and the result is looked up once more.
    if (state == CFindResults::kNoteGone && !CNoteStore(*pFolder).HoldsNotesOnDisk()) {
        dropMark();
        return NoteNotFound(nIndex);
    }

    // Read before SelectFolder changes the current index, to have a folder to go back to.
    int nShown = tree.GetFolders().m_iCurFolder;
    g_pTabToolbar->SelectFolder(nFolder);
    // a shared folder's notes were made anew from its directory: the result's is found there again,
    // or the folder shown before comes back with its selection
    if (m_results.GetAt(nIndex)->m_pNote && !(pNote = m_results.GetNote(nIndex))) {
        if (nShown != nFolder)
            g_pTabToolbar->SelectFolder(nShown);
        return NoteNotFound(nIndex);
    }
    // The mark is given up this late so that a result not found after the switch leaves the former
    // selection intact.
    dropMark();
    tree.RevealNote(pNote);
    g_pLeftDlg->RefreshCurrentFolder(TRUE);
    return TRUE;
}

BOOL CBottomDlg::NoteNotFound(int nIndex) const
{
    CNoteTreeHooks::pfnShowInformation(CHeldNote::NotFoundText(m_results.GetAt(nIndex)->m_strText));
    return FALSE;
}

void CBottomDlg::SelectFoundText(const CString& strText, BOOL bMatchCase, BOOL bWholeWord)
{
    CRTFView* pView = dynamic_cast<CRTFView*>(g_pActiveView);
    if (!pView || strText.IsEmpty())
        return;
    FINDTEXTEXA find = {};
    // From 0 to -1 the search covers the whole text, wherever the caret stands.
    find.chrg.cpMin = 0;
    find.chrg.cpMax = -1;
    find.lpstrText = strText;
    pView->FindAndSelect(FR_DOWN | (bWholeWord ? FR_WHOLEWORD : 0) | (bMatchCase ? FR_MATCHCASE : 0), find);
    if (g_pLeftDlg)
        g_pLeftDlg->m_tree.OnNoteShown();  // the caret's line, also while the find dialog is up
}

void CBottomDlg::ForgetFolder(const CXMLTree* pFolder)
{
    // The results go before the grid is refilled, since FillGrid reads each remaining one.
    m_results.ForgetFolder(pFolder);
    if (m_Grid.GetSafeHwnd())
        Refresh();
}

void CBottomDlg::OnResultDblClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (OpenResult((int)GetSelectedItemData(FALSE)))
        SelectFoundText(m_results.m_strSearch, m_results.m_bMatchCase, m_results.m_bWholeWord);
}
