/*
 * Extends the find dialog with a replacement text and the buttons that use it. OnReplace and
 * OnReplaceAll go ahead when PrepareSearch succeeds, hand the texts to the editor window and then
 * put them into the histories. m_bForward links the handlers: the two find handlers set it, and
 * OnReplace reads it to choose the direction in which it goes on. m_bInSelection mirrors the check
 * box through the data exchange, so it has to be refreshed with UpdateData before it is tested.
 */
#include "unreferenced/ReplaceDlg.h"
#include "app/Translator.h"
#include "framework/Dialog.h"
#include "mainwnd/MainFrame.h"
#include "resources/resource.h"
#include "scilexer/ScintillaMessages.h"

IMPLEMENT_DYNAMIC(CReplaceDlg, CFindDlg)

BEGIN_MESSAGE_MAP(CReplaceDlg, CFindDlg)
    ON_BN_CLICKED(IDC_FIND_NEXT, OnFindNext)
    ON_BN_CLICKED(IDC_FIND_PREVIOUS, OnFindPrevious)
    ON_BN_CLICKED(IDC_REPLACE, OnReplace)
    ON_BN_CLICKED(IDC_REPLACE_ALL, OnReplaceAll)
    ON_BN_CLICKED(IDC_REPLACE_IN_SELECTION, OnInSelection)
END_MESSAGE_MAP()

CReplaceDlg::CReplaceDlg(CWnd* pParent) : CFindDlg(pParent, IDD_SCINTILLA_REPLACE)
{
    m_strName = "CReplaceDlg";
}

CReplaceDlg::~CReplaceDlg() = default;

void CReplaceDlg::DoDataExchange(CDataExchange* pDX)
{
    CFindDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REPLACE_TEXT, m_wndReplace);
    DDX_Control(pDX, IDC_REPLACE, m_btnReplace);
    DDX_Control(pDX, IDC_REPLACE_ALL, m_btnReplaceAll);
    DDX_Check(pDX, IDC_REPLACE_IN_SELECTION, m_bInSelection);
}

// CFindDlg sets up its controls first, so the caption set here is the one that remains. The true
// given to FillFromHistory selects the replace history, as in AddToReplaceHistory.
BOOL CReplaceDlg::InitControls()
{
    CFindDlg::InitControls();
    SetUpButton(m_btnReplace, IDI_REPLACE, "Replace selected");
    SetUpButton(m_btnReplaceAll, IDI_REPLACE_ALL, "Replace All");
    SetDlgItemText(IDC_REPLACE, TranslateText("Replace"));
    SetDlgItemText(IDC_REPLACE_ALL, TranslateText("Replace All"));
    SetDlgItemText(IDC_REPLACE_LABEL, TranslateText("Replace with:"));
    SetDlgItemText(IDC_REPLACE_IN_SELECTION, TranslateText("Replace in selection only"));
    SetWindowText(TranslateText("Replace"));
    FillFromHistory(m_wndReplace, true);
    return TRUE;
}

void CReplaceDlg::AddToReplaceHistory(const CString& strText)
{
    AddToHistory(History(true), m_wndReplace, strText);
}

void CReplaceDlg::OnFindNext()
{
    UpdateData(TRUE);
    // A search moves the selection, which would lose the range that "in selection" refers to.
    if (m_bInSelection)
        return;
    m_bForward = TRUE;
    Search(TRUE);
}

void CReplaceDlg::OnFindPrevious()
{
    m_bForward = FALSE;
    Search(FALSE);
}

void CReplaceDlg::OnReplace()
{
    if (!PrepareSearch())
        return;
    // Taken before the replacement, because the backward branch needs the place where the old text
    // began.
    int nStart = m_pEditor->GetSelectionStart();
    CString strReplacement;
    m_wndReplace.GetWindowText(strReplacement);
    m_pEditor->ReplaceSearchedText(strReplacement);
    AddToReplaceHistory(strReplacement);
    if (m_bForward)
    {
        // on after the inserted text, so that it is not found again
        m_pEditor->GotoPosition((int)m_pEditor->SendMessage(SCI_GETTARGETEND));
        OnFindNext();
    }
    else
    {
        // Back to the start of the replaced text, so that the backward search goes on before it
        // and does not meet the new text.
        m_pEditor->GotoPosition(nStart);
        OnFindPrevious();
    }
}

void CReplaceDlg::OnReplaceAll()
{
    if (!PrepareSearch())
        return;
    CString strText, strReplacement;
    m_wndFind.GetWindowText(strText);
    m_wndReplace.GetWindowText(strReplacement);
    m_pEditor->ReplaceAll(strText, strReplacement, m_bInSelection);
    AddToFindHistory(strText);
    AddToReplaceHistory(strReplacement);
}

// Reads the box into m_bInSelection first, then greys the single-step buttons while the box is
// ticked; Replace All stays available.
void CReplaceDlg::OnInSelection()
{
    UpdateData(TRUE);
    GetDlgItem(IDC_FIND_NEXT)->EnableWindow(!m_bInSelection);
    GetDlgItem(IDC_REPLACE)->EnableWindow(!m_bInSelection);
}

void CReplaceDlg::ForgetInFrame()
{
    // The pointer is cleared only while it names this dialog, so a pointer to another one
    // survives.
    if (g_pMainFrame && g_pMainFrame->m_pReplaceDlg == this)
        g_pMainFrame->m_pReplaceDlg = nullptr;
}
