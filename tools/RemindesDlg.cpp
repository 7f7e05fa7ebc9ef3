/*
 * Lists the document's reminders in a grid and lets the user add, edit, clone, delete and switch
 * them or tie them to a note. FillGrid puts the index of a reminder into the data of its row, and
 * Selected turns the selected row back into the record a command works on. Those indices go stale
 * once the list changes, so commands finish with Changed, which marks the document modified and
 * refreshes the grid. The document is the one g_pDoc names when the dialog is built, and its list
 * holds the reminders as owning pointers.
 */
#include "tools/RemindesDlg.h"
#include "app/Translator.h"
#include "model/Remind.h"
#include "model/VelmoraDoc.h"
#include "resources/AppDialogIds.h"
#include "resources/NoteToolIds.h"
#include "resources/resource.h"
#include "tools/ButtonLook.h"
#include "tools/NoteToolHooks.h"
#include "tools/ReminderDlg.h"
#include "tools/SelectNodeDlg.h"

IMPLEMENT_DYNAMIC(CRemindesDlg, CBasedGridDlg)

BEGIN_MESSAGE_MAP(CRemindesDlg, CBasedGridDlg)
    ON_BN_CLICKED(IDC_REMINDS_ADD, OnAdd)
    ON_BN_CLICKED(IDC_REMINDS_EDIT, OnEdit)
    ON_BN_CLICKED(IDC_REMINDS_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_REMINDS_DELETE_ALL, OnDeleteAll)
    ON_BN_CLICKED(IDC_REMINDS_ACTIVE, OnToggleActive)
    ON_BN_CLICKED(IDC_REMINDS_CLONE, OnClone)
    ON_BN_CLICKED(IDC_REMINDS_SET_NOTE, OnSetNote)
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(CRemindesDlg)
    DYNAMIC_MAP_XY_ENTRY(IDC_GRID, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_REMINDS_ADD, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_REMINDS_EDIT, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_REMINDS_DELETE, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_REMINDS_DELETE_ALL, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_REMINDS_ACTIVE, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_REMINDS_CLONE, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_REMINDS_SET_NOTE, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
END_DYNAMIC_MAP()

CRemindesDlg::CRemindesDlg(CWnd* pParent) : CBasedGridDlg(IDD_REMINDERS, pParent), m_pDoc(g_pDoc)
{
    m_strName = "CRemindesDlg";
    // The order here has to match the order in which CellsOf adds its cells, since FillGrid pairs
    // them by position alone.
    for (const char* pszColumn : { "Type", "Time", "Date", "Active", "Describtion", "Folder", "Note" })
        m_arColumnNames.Add(TranslateText(pszColumn));
    m_nDefaultColumnWidth = 100;
    m_strItemName = "remind";
}

void CRemindesDlg::DoDataExchange(CDataExchange* pDX)
{
    CBasedGridDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REMINDS_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_REMINDS_EDIT, m_btnEdit);
    DDX_Control(pDX, IDC_REMINDS_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_REMINDS_DELETE_ALL, m_btnDeleteAll);
    DDX_Control(pDX, IDC_REMINDS_ACTIVE, m_btnActive);
    DDX_Control(pDX, IDC_REMINDS_CLONE, m_btnClone);
    DDX_Control(pDX, IDC_REMINDS_SET_NOTE, m_btnSetNote);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
}

BOOL CRemindesDlg::OnInitDialog()
{
    CBasedGridDlg::OnInitDialog();
    CButtonLook::Apply({ { &m_btnClose, IDI_BUTTON_CANCEL, "Close this dialog" },
                         { &m_btnAdd, IDI_TOOL_ADD, "Add a new reminder" },
                         { &m_btnEdit, IDI_TOOL_SAVE, "Edit selected reminder" },
                         { &m_btnDelete, IDI_TOOL_DELETE, "Delete selected reminder" },
                         { &m_btnDeleteAll, IDI_TOOL_DELETE_ALL, "Delete all reminders" },
                         { &m_btnActive, IDI_BUTTON_OK, "Set active status for selected reminders" },
                         { &m_btnClone, IDI_CLONE, "Clone selected reminder" },
                         { &m_btnSetNote, IDI_SET_NOTE, "Add node to selected reminder" } });
    Refresh();
    return TRUE;
}

// Clears the array first because FillGrid reuses one array for all rows. An invalid time or date
// gives an empty cell, so the later cells stay in their columns.
void CRemindesDlg::CellsOf(const CRemind& remind, CStringArray& aCells)
{
    aCells.RemoveAll();
    aCells.Add(remind.GetTypeName());
    aCells.Add(CReminderDlg::IsValidMoment(remind.m_Time) ? remind.m_Time.Format("%X") : CString());
    aCells.Add(CReminderDlg::IsValidMoment(remind.m_Date) ? remind.m_Date.Format("%x") : CString());
    aCells.Add(remind.m_bActive ? "Activate" : "Deactivate");
    aCells.Add(remind.m_strText);
    aCells.Add(remind.m_strFolderName);
    aCells.Add(remind.m_strNotePath);
}

void CRemindesDlg::FillGrid()
{
    int nCount = m_pDoc ? (int)m_pDoc->m_aReminders.GetSize() : 0;
    // Row 0 is the heading, so three reminders need four rows and reminder 0 stands in row 1. With
    // no document only the heading remains.
    m_Grid.SetRowCount(nCount + 1);
    CStringArray aCells;
    for (int i = 0; i < nCount; ++i) {
        CellsOf(*m_pDoc->m_aReminders[i], aCells);
        for (int c = 0; c < aCells.GetSize(); ++c)
            m_Grid.SetItemText(i + 1, c, aCells[c]);
        m_Grid.SetItemData(i + 1, 0, (LPARAM)i);
    }
    CBasedGridDlg::FillGrid();
}

void CRemindesDlg::UpdateButtons()
{
    // The buttons have no windows until DoDataExchange has attached them, so an earlier call must
    // do nothing.
    if (!m_btnEdit.GetSafeHwnd())
        return;
    CRemind* pRemind = Selected();
    for (CButtonST* pButton : { &m_btnEdit, &m_btnDelete, &m_btnActive, &m_btnClone, &m_btnSetNote })
        pButton->EnableWindow(pRemind != nullptr);
    m_btnDeleteAll.EnableWindow(m_pDoc && m_pDoc->m_aReminders.GetSize() > 0);
    // The button names what a click will do, the opposite of the state shown in the Active column.
    if (pRemind)
        m_btnActive.SetWindowText(TranslateText(pRemind->m_bActive ? "Deactivate" : "Activate"));
}

// The range check turns a negative or outdated index into a null pointer, as it does a missing
// document. A non-null result therefore also tells the callers that m_pDoc is set.
CRemind* CRemindesDlg::Selected(BOOL bWarn)
{
    LPARAM nIndex = GetSelectedItemData(bWarn);
    return m_pDoc && nIndex >= 0 && nIndex < m_pDoc->m_aReminders.GetSize() ? m_pDoc->m_aReminders[(int)nIndex]
                                                                           : nullptr;
}

// Uses m_pDoc unchecked, so callers must have made sure of it, either directly or through a
// reminder from Selected.
void CRemindesDlg::Changed()
{
    m_pDoc->SetModifiedFlag(TRUE);
    Refresh();
}

void CRemindesDlg::OnAdd()
{
    if (!m_pDoc)
        return;
    // The new record belongs to this method until the list takes it, so it is deleted when the
    // dialog is cancelled.
    CRemind* pRemind = new CRemind;
    CReminderDlg dlg(pRemind, this);
    if (dlg.DoModal() != IDOK) {
        delete pRemind;
        return;
    }
    m_pDoc->m_aReminders.Add(pRemind);
    Changed();
    // The new reminder is last, and with the heading in row 0 its row equals the new count: the
    // third reminder is in row 3.
    SelectRow((int)m_pDoc->m_aReminders.GetSize());
}

void CRemindesDlg::OnEdit()
{
    CRemind* pRemind = Selected(TRUE);
    if (!pRemind)
        return;
    CReminderDlg dlg(pRemind, this);
    // CReminderDlg writes to the record only when confirmed, so a cancelled edit needs neither an
    // undo nor a modified mark.
    if (dlg.DoModal() == IDOK)
        Changed();
}

void CRemindesDlg::OnDelete()
{
    CRemind* pRemind = Selected(TRUE);
    if (!pRemind ||
        CNoteToolHooks::pfnAskOnce(TranslateText("Are you sure ?"), "OnBnClickedButtonDelete", "Question") != IDYES)
        return;
    // Finds the entry by its pointer and takes it out before the delete, so the list does not keep
    // a pointer to freed memory when the grid is refreshed.
    for (int i = 0; i < m_pDoc->m_aReminders.GetSize(); ++i)
        if (m_pDoc->m_aReminders[i] == pRemind) {
            m_pDoc->m_aReminders.RemoveAt(i);
            break;
        }
    delete pRemind;
    Changed();
}

void CRemindesDlg::OnDeleteAll()
{
    if (!m_pDoc ||
        CNoteToolHooks::pfnAskOnce(TranslateText("Are you sure ?"), "OnBnClickedButtonDeleteAll", "Question") != IDYES)
        return;
    m_pDoc->DeleteReminders();
    Changed();
}

void CRemindesDlg::OnToggleActive()
{
    if (CRemind* pRemind = Selected(TRUE)) {
        pRemind->m_bActive = !pRemind->m_bActive;
        Changed();
    }
}

void CRemindesDlg::OnClone()
{
    if (CRemind* pRemind = Selected(TRUE)) {
        // The copy goes to the end of the list, which leaves the indices of the existing reminders
        // as they were.
        m_pDoc->m_aReminders.Add(pRemind->Clone());
        Changed();
    }
}

void CRemindesDlg::OnSetNote()
{
    CRemind* pRemind = Selected(TRUE);
    if (!pRemind)
        return;
    // The picker is given the folder and path stored so far. Both are replaced together after OK,
    // since the two strings name the note only as a pair.
    CSelectNodeDlg dlg(pRemind->m_strFolderName, pRemind->m_strNotePath);
    if (dlg.DoModal() != IDOK)
        return;
    pRemind->m_strFolderName = dlg.m_result.strFolder;
    pRemind->m_strNotePath = dlg.m_result.strNotePath;
    Changed();
}
