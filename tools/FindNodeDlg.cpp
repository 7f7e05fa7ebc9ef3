/*
 * Searches the note names of the current folder and jumps to a found note. OnFind fills m_aFound
 * and m_aPaths, which run in parallel; FillGrid shows the paths with their index as item data, and
 * OnPassTo follows that index back to the note. The OK button is Find, so a search leaves the
 * dialog open. The search history is loaded in OnInitDialog and saved in OnDestroy.
 */
#include "tools/FindNodeDlg.h"
#include <commctrl.h>
#include "app/BasedApp.h"
#include "app/Translator.h"
#include "framework/InvalidArgException.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/FindOptions.h"
#include "model/NoteStore.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "resources/resource.h"
#include "tools/ButtonLook.h"

IMPLEMENT_DYNAMIC(CFindNodeDlg, CBasedGridDlg)

BEGIN_MESSAGE_MAP(CFindNodeDlg, CBasedGridDlg)
    ON_BN_CLICKED(IDC_PASS_TO, OnPassTo)
    ON_NOTIFY(NM_DBLCLK, IDC_GRID, OnResultDblClick)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(CFindNodeDlg)
    DYNAMIC_MAP_XY_ENTRY(IDC_FIND_NODE_TEXT, mdResize, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_GRID, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDOK, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_PASS_TO, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
END_DYNAMIC_MAP()

namespace
{
// Null while the left pane or its tree has no window, so callers must test the result; a non-null
// one also proves that g_pLeftDlg is set.
CCheckedTreeCtrl* Tree()
{
    return g_pLeftDlg && g_pLeftDlg->m_tree.GetSafeHwnd() ? &g_pLeftDlg->m_tree : nullptr;
}
}

CFindNodeDlg::CFindNodeDlg(CWnd* pParent)
    : CBasedGridDlg(IDD_FIND_NODE, pParent), m_history("FindHistory")
{
    // Also the settings section of the two check boxes: with another name their stored state would
    // no longer be found.
    m_strName = "CFindNodeDlg";
    m_arColumnNames.Add(TranslateText("Note name"));
    m_nDefaultColumnWidth = 490;
    m_strItemName = "node";
}

void CFindNodeDlg::DoDataExchange(CDataExchange* pDX)
{
    CBasedGridDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIND_NODE_TEXT, m_comboText);
    DDX_Control(pDX, IDOK, m_btnFind);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
    DDX_Control(pDX, IDC_PASS_TO, m_btnPassTo);
}

BOOL CFindNodeDlg::OnInitDialog()
{
    CBasedGridDlg::OnInitDialog();
    CButtonLook::Apply({ { &m_btnFind, IDI_BUTTON_OK, "Find notes" },
                         { &m_btnClose, IDI_BUTTON_CANCEL, "Close this dialog" },
                         { &m_btnPassTo, IDI_PASS_TO, "Pass to selected note" } });
    if (g_pBasedApp) {
        m_history.Load(*g_pBasedApp);
        CheckDlgButton(IDC_FIND_NODE_CASE, g_pBasedApp->GetSettingInt(m_strName, "m_chMatchCaseNodeName", 0) ? 1 : 0);
        CheckDlgButton(IDC_FIND_NODE_WHOLE,
                       g_pBasedApp->GetSettingInt(m_strName, "m_chMatchWholeWordNodeName", 0) ? 1 : 0);
    }
    for (int i = (int)m_history.m_aEntries.GetSize() - 1; i >= 0; --i)
        m_comboText.AddString(m_history.m_aEntries[i]);
    // The history runs from oldest to newest, so the last entry is the latest search.
    if (m_history.m_aEntries.GetSize() > 0)
        m_comboText.SetWindowText(m_history.m_aEntries[m_history.m_aEntries.GetSize() - 1]);
    UpdateButtons();
    SetWindowText(TranslateText("Find notes by name"));
    const struct { int nId; const char* pszText; } texts[] = {
        { IDC_FIND_NODE_LABEL, "Note name" }, { IDC_FIND_NODE_CASE, "Match case" },
        { IDC_FIND_NODE_WHOLE, "Match whole word" }, { IDOK, "Find" }, { IDCANCEL, "Close" },
        { IDC_PASS_TO, "Pass to" } };
    for (const auto& t : texts)
        SetDlgItemText(t.nId, TranslateText(t.pszText));
    return TRUE;
}

// With the entries a, b, c from oldest to newest, the list becomes b, a and the edit field shows
// c.
void CFindNodeDlg::ShowHistory()
{
    m_comboText.ResetContent();
    int nNewest = (int)m_history.m_aEntries.GetSize() - 1;
    for (int i = nNewest - 1; i >= 0; --i)
        m_comboText.AddString(m_history.m_aEntries[i]);
    if (nNewest >= 0)
        m_comboText.SetWindowText(m_history.m_aEntries[nNewest]);
}

void CFindNodeDlg::OnFind()
{
    CString strText;
    m_comboText.GetWindowText(strText);
    // The text has to be read before this point, because ShowHistory empties and refills the
    // combo.
    m_history.Append(strText);
    ShowHistory();
    CFindOptions options;
    options.m_strText = strText;
    options.m_bMatchCase = IsDlgButtonChecked(IDC_FIND_NODE_CASE) ? 1 : 0;
    options.m_bWholeWord = IsDlgButtonChecked(IDC_FIND_NODE_WHOLE) ? 1 : 0;
    options.m_bSearchBodies = 0;
    options.m_bSearchNames = 1;
    // The check boxes are stored at each search and not on closing, so a tick without a search is
    // not remembered.
    if (g_pBasedApp) {
        g_pBasedApp->WriteSettingInt(m_strName, "m_chMatchCaseNodeName", options.m_bMatchCase);
        g_pBasedApp->WriteSettingInt(m_strName, "m_chMatchWholeWordNodeName", options.m_bWholeWord);
    }
    // Both arrays are emptied together, since one index has to fit both.
    m_aFound.clear();
    m_aPaths.RemoveAll();
    if (CCheckedTreeCtrl* pTree = Tree()) {
        CXMLTree* pFolder = pTree->GetCurrentFolder();
        CElementArray aFound;
        CElementArray& aTop = pFolder->GetElements();
        // The search starts from the top-level elements that are notes; hits gather in aFound and
        // their paths in m_aPaths.
        for (int i = 0; i < aTop.GetSize(); ++i)
            if (aTop[i]->IsNote())
                aTop[i]->FindNotes(options, aFound, m_aPaths, CString(), nullptr, nullptr);
        // Each hit is held with its folder, so that OnPassTo can find the note again after the
        // folder has been reread.
        for (int i = 0; i < aFound.GetSize(); ++i)
            m_aFound.emplace_back(pFolder, aFound[i]);
    }
    Refresh();
}

void CFindNodeDlg::FillGrid()
{
    // One row more than there are paths, for the header: three paths need four rows, and the third
    // stands in row 3 with item data 2.
    m_Grid.SetRowCount((int)m_aPaths.GetSize() + 1);
    for (int i = 0; i < m_aPaths.GetSize(); ++i) {
        m_Grid.SetItemText(i + 1, 0, m_aPaths[i]);
        m_Grid.SetItemData(i + 1, 0, (LPARAM)i);
    }
    CBasedGridDlg::FillGrid();
}

void CFindNodeDlg::UpdateButtons()
{
    // The button has no window until the data exchange has attached it.
    if (m_btnPassTo.GetSafeHwnd())
        m_btnPassTo.EnableWindow(GetSelectedRow() > 0);
}

// The shown note is stored first: selecting the found one loads it into the view.
void CFindNodeDlg::OnPassTo()
{
    CCheckedTreeCtrl* pTree = Tree();
    LPARAM nIndex = GetSelectedItemData();
    if (!pTree || nIndex < 0)
        return;
    // The negative case is gone by now, so the cast to size_t below is in range once this test has
    // passed.
    if (nIndex >= (LPARAM)m_aFound.size())
        AfxThrowInvalidArgException();
    const CHeldNote& found = m_aFound[(size_t)nIndex];
    XMLelement* pFound = found.GetCheckedRereadingFolder();
    // The note may have been removed since the search, so both the held pointer and the folder's
    // store are asked before it is used.
    if (!pFound || CNoteStore(*found.GetFolder()).IsRemoved(pFound)) {
        CNoteTreeHooks::pfnShowInformation(CHeldNote::NotFoundText(m_aPaths[(int)nIndex]));
        return;
    }
    // Asked before the view is stored and the selection moves, so a refusal ends here with the old
    // note still selected.
    if (!CNoteViews::MayLeaveNote())
        return;
    pTree->StoreActiveView();
    pTree->RevealNote(pFound);
    g_pLeftDlg->RefreshCurrentFolder(TRUE);
}

void CFindNodeDlg::OnResultDblClick(NMHDR*, LRESULT* pResult)
{
    OnPassTo();
    *pResult = 0;
}

// Runs however the dialog is closed, so the history is kept after Close as well. It is saved
// before the entries are dropped.
void CFindNodeDlg::OnDestroy()
{
    if (g_pBasedApp)
        m_history.Save(*g_pBasedApp);
    m_history.m_aEntries.RemoveAll();
    CBasedGridDlg::OnDestroy();
}
