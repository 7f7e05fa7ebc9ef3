/*
 * Edits a copy of one PARAFORMAT2 through dialog fields and leaves the result in m_pf.
 * OnInitDialog turns twips and mask bits into the members that DoDataExchange shows; OnOK reads
 * the fields back and reverses the conversion. INT_MAX in an indent and -1 in the alignment stand
 * for a value the format did not give. OnOK keeps those out of the mask, so applying the result
 * leaves these properties of the paragraphs alone.
 */
#include "richtext/FormatParaDlg.h"
#include <climits>
#include <commctrl.h>
#include <cstdlib>
#include "app/Translator.h"
#include "framework/ComboBox.h"
#include "resources/RichTextIds.h"
#include "resources/resource.h"
#include "richtext/ForRTF.h"

IMPLEMENT_DYNAMIC(CFormatParaDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CFormatParaDlg, CBaseDlg)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PARA_BEFORE_SPIN, OnSpinDelta)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PARA_AFTER_SPIN, OnSpinDelta)
END_MESSAGE_MAP()

namespace
{
const int kIndentLimit = 31680;  // 22 inches either way
// Indexed by m_nAlignment, which is also the combo row, so kAlignmentNames must list its strings
// in this same order.
const WORD kAlignments[] = { PFA_LEFT, PFA_RIGHT, PFA_CENTER };
const UINT kAlignmentNames[] = { 217, 219, 218 };
}

CFormatParaDlg::CFormatParaDlg(const PARAFORMAT2& pf, CWnd* pParent)
    : CBaseDlg(IDD_FORMAT_PARA, pParent), m_pf(pf), m_nAlignment(IndexOfAlignment(pf)),
      m_nSpaceBefore(pf.dySpaceBefore), m_nSpaceAfter(pf.dySpaceAfter)
{
    m_strName = "CFormatParaDlg";
    m_nFreedom = fdNone;
}

// A clear mask bit means there is no single alignment to show, so wAlignment is not looked at. An
// alignment outside the table, such as PFA_JUSTIFY, gives -1 as well, and the combo then starts
// with no row selected.
int CFormatParaDlg::IndexOfAlignment(const PARAFORMAT2& pf)
{
    if (!(pf.dwMask & PFM_ALIGNMENT))
        return -1;
    for (int i = 0; i < 3; ++i)
        if (pf.wAlignment == kAlignments[i])
            return i;
    return -1;
}

BOOL CFormatParaDlg::OnInitDialog()
{
    // The rows must be in the combo before the base call below, whose data exchange selects row
    // m_nAlignment.
    CComboBox* pAlign = static_cast<CComboBox*>(GetDlgItem(IDC_PARA_ALIGN));
    for (UINT nName : kAlignmentNames) {
        CString strName;
        strName.LoadString(nName);
        pAlign->AddString(TranslateText(strName));
    }
    if (m_nWordWrap == 0) {
        pAlign->EnableWindow(FALSE);
        GetDlgItem(IDC_PARA_ALIGN_LABEL)->EnableWindow(FALSE);
    }
    m_bPageBreak = (m_pf.dwMask & PFM_PAGEBREAKBEFORE) && (m_pf.wEffects & PFE_PAGEBREAKBEFORE);
    m_nRightIndent = (m_pf.dwMask & PFM_RIGHTINDENT) ? m_pf.dxRightIndent : INT_MAX;
    // dxStartIndent places the first line and dxOffset the later lines relative to it, while the
    // dialog shows the left indent and the first line relative to that. A start of 720 with an
    // offset of -360 gives a first-line indent of 360 and a left indent of 360. Without an offset
    // neither can be worked out, and both stay INT_MAX.
    if (m_pf.dwMask & PFM_OFFSET) {
        m_nFirstIndent = -m_pf.dxOffset;
        m_nLeftIndent = (m_pf.dwMask & PFM_STARTINDENT) ? m_pf.dxStartIndent + m_pf.dxOffset : INT_MAX;
    }
    // 20 twips make a point and the division drops the remainder: 250 twips show as 12 points.
    if (m_pf.dwMask & PFM_SPACEBEFORE)
        m_nSpaceBefore = m_pf.dySpaceBefore / 20;
    if (m_pf.dwMask & PFM_SPACEAFTER)
        m_nSpaceAfter = m_pf.dySpaceAfter / 20;
    // The data exchange in this call shows the members and binds the buttons, so the values are
    // set before it and the buttons are decorated after it.
    CBaseDlg::OnInitDialog();
    m_btnOK.SetIcon(IDI_BUTTON_OK, 16, 16);
    m_btnOK.UseBalloonTooltip();
    m_btnOK.SetTooltipText(TranslateText("Set selected options for paragraph"));
    m_btnCancel.Decorate(IDI_BUTTON_CANCEL, TranslateText("Cancel and close this dialog"), TranslateText("Cancel"));
    SetWindowText(TranslateText("Paragraph Properties"));
    const struct { int nID; const char* pszText; } kTexts[] = {
        { 1134, "Indentation" }, { 1140, "&Left:" }, { 1139, "&Right:" }, { 1138, "&First line:" },
        { 1135, "Spacing" }, { 1137, "&Before:" }, { 1136, "&After:" }, { IDC_PARA_ALIGN_LABEL, "Ali&gnment:" },
        { IDC_PARA_PAGE_BREAK, "Page Brea&k Before" },
    };
    for (const auto& t : kTexts)
        SetDlgItemText(t.nID, TranslateText(t.pszText));
    return TRUE;
}

void CFormatParaDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    // atoi stops at the first character that is not a digit, so "12 pt" reads as 12; a field
    // without a leading number reads as 0.
    if (pDX->m_bSaveAndValidate) {
        CString strText;
        GetDlgItemText(IDC_PARA_BEFORE, strText);
        m_nSpaceBefore = atoi(strText);
        GetDlgItemText(IDC_PARA_AFTER, strText);
        m_nSpaceAfter = atoi(strText);
    }
    // Runs when saving too, so a typed "12" is rewritten as "12 pt".
    CString strSpace;
    strSpace.Format("%d pt", m_nSpaceBefore);
    SetDlgItemText(IDC_PARA_BEFORE, strSpace);
    strSpace.Format("%d pt", m_nSpaceAfter);
    SetDlgItemText(IDC_PARA_AFTER, strSpace);
    DDX_CBIndex(pDX, IDC_PARA_ALIGN, m_nAlignment);
    DDX_Twips(pDX, IDC_PARA_FIRST, m_nFirstIndent);
    DDV_MinMaxTwips(pDX, m_nFirstIndent, -kIndentLimit, kIndentLimit);
    DDX_Twips(pDX, IDC_PARA_LEFT, m_nLeftIndent);
    DDV_MinMaxTwips(pDX, m_nLeftIndent, -kIndentLimit, kIndentLimit);
    DDX_Twips(pDX, IDC_PARA_RIGHT, m_nRightIndent);
    DDV_MinMaxTwips(pDX, m_nRightIndent, -kIndentLimit, kIndentLimit);
    DDX_Check(pDX, IDC_PARA_PAGE_BREAK, m_bPageBreak);
}

// The spacing beside the spin control takes the spin's new position.
void CFormatParaDlg::OnSpinDelta(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMUPDOWN* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    int nValue = pUpDown->iPos + pUpDown->iDelta;
    // Stepping down from 0 would give 0 - 1 = -1; spacing stops at 0.
    if (nValue < 0)
        nValue = 0;
    if (pNMHDR->idFrom == IDC_PARA_BEFORE_SPIN)
        m_nSpaceBefore = nValue;
    else
        m_nSpaceAfter = nValue;
    UpdateData(FALSE);
    *pResult = 0;
}

void CFormatParaDlg::OnOK()
{
    // A field that fails its exchange or range check keeps the dialog open and m_pf unchanged.
    if (!UpdateData(TRUE))
        return;
    // Assigned, not or-ed: bits that came in with the format are dropped, and each property below
    // has to add its own again.
    m_pf.dwMask = PFM_SPACEBEFORE | PFM_SPACEAFTER;
    if (m_nAlignment >= 0 && m_nAlignment < 3) {
        m_pf.dwMask |= PFM_ALIGNMENT;
        m_pf.wAlignment = kAlignments[m_nAlignment];
    }
    if (m_nRightIndent != INT_MAX) {
        m_pf.dwMask |= PFM_RIGHTINDENT;
        m_pf.dxRightIndent = m_nRightIndent;
    }
    if (m_nFirstIndent != INT_MAX) {
        m_pf.dwMask |= PFM_OFFSET;
        m_pf.dxOffset = -m_nFirstIndent;
        if (m_nLeftIndent != INT_MAX) {
            m_pf.dwMask |= PFM_STARTINDENT;
            m_pf.dxStartIndent = m_nLeftIndent + m_nFirstIndent;
        }
    }
    if (m_bPageBreak) {
        m_pf.dwMask |= PFM_PAGEBREAKBEFORE;
        m_pf.wEffects |= PFE_PAGEBREAKBEFORE;
    }
    // Back from points to twips: 12 points are stored as 240.
    m_pf.dySpaceBefore = m_nSpaceBefore * 20;
    m_pf.dySpaceAfter = m_nSpaceAfter * 20;
    EndDialog(IDOK);
}
