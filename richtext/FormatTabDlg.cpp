/*
 * Edits the tab stops of a paragraph format in m_tabs, an ascending array without duplicates, and
 * writes them to m_pf on OK. AddPosition and RemovePosition work on the array alone; the handlers
 * call them and then rebuild the combo with FillList, so that combo row i stands for m_tabs[i].
 * UpdateButtons follows the typed text: while there is some, Enter means Set, otherwise OK.
 */
#include "richtext/FormatTabDlg.h"
#include <climits>
#include "app/Translator.h"
#include "framework/WinApp.h"
#include "resources/AppDialogIds.h"
#include "resources/RichTextIds.h"
#include "resources/resource.h"
#include "richtext/ForRTF.h"

IMPLEMENT_DYNAMIC(CFormatTabDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CFormatTabDlg, CBaseDlg)
    ON_BN_CLICKED(IDC_TAB_SET, OnSet)
    ON_BN_CLICKED(IDC_TAB_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_TAB_DELETE_ALL, OnDeleteAll)
    ON_CBN_SELCHANGE(IDC_TAB_POSITIONS, OnSelChange)
    ON_CBN_EDITCHANGE(IDC_TAB_POSITIONS, OnEditChange)
END_MESSAGE_MAP()

CFormatTabDlg::CFormatTabDlg(const PARAFORMAT2& pf, CWnd* pParent) : CBaseDlg(IDD_FORMAT_TAB, pParent), m_pf(pf)
{
    m_strName = "CFormatTabDlg";
    m_nFreedom = fdNone;
    // Without the mask bit the stops in the format mean nothing, and the list starts empty. The
    // count is capped because m_tabs has room for kMaxTabs entries.
    if (pf.dwMask & PFM_TABSTOPS) {
        m_nCount = pf.cTabCount < kMaxTabs ? pf.cTabCount : kMaxTabs;
        for (int i = 0; i < m_nCount; ++i)
            m_tabs[i] = pf.rgxTabs[i];
    }
}

// Finds the first stop not below nTwips and inserts there, which keeps the array sorted. With 720,
// 1440, 2880, adding 2000 stops at index 2, moves 2880 to index 3 and stores 2000 in the gap.
CFormatTabDlg::EAdd CFormatTabDlg::AddPosition(int nTwips)
{
    int nAt = 0;
    while (nAt < m_nCount && m_tabs[nAt] < nTwips)
        ++nAt;
    // Tested before the limit, so a stop that is already in a full list counts as present and not
    // as one too many.
    if (nAt < m_nCount && m_tabs[nAt] == nTwips)
        return kPresent;
    if (m_nCount >= kMaxTabs)
        return kTooMany;
    // Runs from the end downwards, so each entry is copied before it is overwritten.
    for (int i = m_nCount; i > nAt; --i)
        m_tabs[i] = m_tabs[i - 1];
    m_tabs[nAt] = nTwips;
    ++m_nCount;
    return kAdded;
}

// Closes the gap by moving the later stops down one place. Stopping at the first match is enough
// because no position occurs twice. FALSE means the position was not in the list.
BOOL CFormatTabDlg::RemovePosition(int nTwips)
{
    for (int i = 0; i < m_nCount; ++i) {
        if (m_tabs[i] != nTwips)
            continue;
        for (int j = i + 1; j < m_nCount; ++j)
            m_tabs[j - 1] = m_tabs[j];
        --m_nCount;
        return TRUE;
    }
    return FALSE;
}

void CFormatTabDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TAB_DELETE_ALL, m_btnDeleteAll);
    DDX_Control(pDX, IDC_TAB_SET, m_btnSet);
    DDX_Control(pDX, IDC_TAB_DELETE, m_btnDelete);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDC_TAB_POSITIONS, m_comboPositions);
    // Comes after the combo is bound above, since FillList does nothing while the combo has no
    // window.
    if (!pDX->m_bSaveAndValidate)
        FillList();
}

BOOL CFormatTabDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    const struct { CButtonST* pButton; int nIcon; const char* pszTip; } kLooks[] = {
        { &m_btnSet, IDI_TOOL_ADD, "Add tab" },
        { &m_btnDelete, IDI_TOOL_DELETE, "Delete selected tab" },
        { &m_btnDeleteAll, IDI_TOOL_DELETE_ALL, "Delete all tabs" },
        { &m_btnOK, IDI_BUTTON_OK, "Set tabs" },
        { &m_btnCancel, IDI_BUTTON_CANCEL, "Cancel and close this dialog" },
    };
    for (const auto& l : kLooks) {
        l.pButton->SetIcon(l.nIcon, 16, 16);
        l.pButton->UseBalloonTooltip();
        l.pButton->SetTooltipText(TranslateText(l.pszTip));
    }
    SetWindowText(TranslateText("Tabs"));
    const struct { int nID; const char* pszText; } kTexts[] = {
        { IDCANCEL, "Cancel" }, { IDC_TAB_DELETE_ALL, "Delete All" }, { IDC_TAB_SET, "Set" },
        { IDC_TAB_DELETE, "Delete" }, { IDC_TAB_GROUP, "Tab stop position" },
    };
    for (const auto& t : kTexts)
        SetDlgItemText(t.nID, TranslateText(t.pszText));
    UpdateButtons();
    return TRUE;
}

// Adds the rows in array order; OnDelete uses the selected row as an index into m_tabs and depends
// on this.
void CFormatTabDlg::FillList()
{
    if (!m_comboPositions.GetSafeHwnd())
        return;
    m_comboPositions.ResetContent();
    for (int i = 0; i < m_nCount; ++i)
        m_comboPositions.AddString(g_pForRTF->PrintTwips(m_tabs[i], 2));
}

// Delete is switched off here each time; only OnSelChange, when a row is picked, switches it on.
void CFormatTabDlg::UpdateButtons()
{
    CString strText;
    m_comboPositions.GetWindowText(strText);
    BOOL bTyped = !strText.IsEmpty();
    m_btnDeleteAll.EnableWindow(m_nCount > 0);
    m_btnSet.EnableWindow(bTyped);
    m_btnDelete.EnableWindow(FALSE);
    // With text in the field Enter adds the tab, and once the field is empty Enter closes the
    // dialog.
    int nDefault = bTyped ? IDC_TAB_SET : IDOK;
    if (LOWORD(SendMessage(DM_GETDEFID)) != nDefault)
        SetDefID(nDefault);
}

// Sets the buttons directly and does not go through UpdateButtons: during CBN_SELCHANGE the edit
// field does not hold the picked text yet, so a test of the text would see the old one.
void CFormatTabDlg::OnSelChange()
{
    m_btnDeleteAll.EnableWindow(m_nCount > 0);
    m_btnSet.EnableWindow(TRUE);
    m_btnDelete.EnableWindow(TRUE);
    SetDefID(IDC_TAB_SET);
}

BOOL CFormatTabDlg::ReadTypedPosition(int& nTwips)
{
    CString strText;
    m_comboPositions.GetWindowText(strText);
    if (strText.IsEmpty())
        return FALSE;
    // Uses an exchange of its own for this one field, so the position can be read without running
    // DoDataExchange. A failure arrives as a thrown CDataExchange pointer and becomes FALSE here.
    // Positions from 0 to 31680 twips, 22 inches, are accepted.
    nTwips = INT_MAX;
    CDataExchange dx(this, TRUE);
    try {
        DDX_Twips(&dx, IDC_TAB_POSITIONS, nTwips);
        DDV_MinMaxTwips(&dx, nTwips, 0, kMaxPosition);
    } catch (CDataExchange*) {
        return FALSE;
    }
    return TRUE;
}

// A position that is already in the list also gives TRUE, which lets OnOK go on when the field
// still shows an existing stop.
BOOL CFormatTabDlg::AddTypedTab()
{
    int nTwips = 0;
    BOOL bAdded = ReadTypedPosition(nTwips);
    if (bAdded) {
        EAdd result = AddPosition(nTwips);
        if (result == kTooMany) {
            AfxMessageBox(TranslateText("There are too many tab stops set in this paragraph."), MB_OK);
            m_comboPositions.SetWindowText("");
            bAdded = FALSE;
        } else if (result == kAdded) {
            FillList();
        }
    }
    UpdateButtons();
    FocusPositions();
    return bAdded;
}

void CFormatTabDlg::OnDelete()
{
    int nRow = m_comboPositions.GetCurSel();
    int nTwips = 0;
    BOOL bChanged = FALSE;
    // A picked row gives its exact twips from the array, with no detour through the displayed
    // text. Typed text without a selected row is parsed instead.
    if (nRow >= 0 && nRow < m_nCount)
        bChanged = RemovePosition(m_tabs[nRow]);
    else if (ReadTypedPosition(nTwips))
        bChanged = RemovePosition(nTwips);
    if (bChanged) {
        FillList();
        m_comboPositions.SetWindowText("");
    }
    UpdateButtons();
    FocusPositions();
}

void CFormatTabDlg::OnDeleteAll()
{
    m_nCount = 0;
    m_comboPositions.ResetContent();
    m_comboPositions.SetWindowText("");
    UpdateButtons();
    m_comboPositions.SetFocus();
}

// Selects the whole text, so the next typing replaces it.
void CFormatTabDlg::FocusPositions()
{
    m_comboPositions.SetFocus();
    m_comboPositions.SetEditSel(0, -1);
}

// An enabled Set button means there is text not yet taken over. It is added first, and if that
// fails the dialog stays open so the entry can be corrected.
void CFormatTabDlg::OnOK()
{
    if (m_btnSet.IsWindowEnabled() && !AddTypedTab())
        return;
    // Only the tab stops are flagged, so applying m_pf leaves the other paragraph properties
    // alone. An empty list is passed on as a count of 0.
    m_pf.dwMask = PFM_TABSTOPS;
    m_pf.cTabCount = (SHORT)m_nCount;
    for (int i = 0; i < m_nCount; ++i)
        m_pf.rgxTabs[i] = m_tabs[i];
    EndDialog(IDOK);
}
