/*
 * Copies the rich-text options into two property pages, lets the data exchange carry them to and
 * from the controls, and writes them back only when the sheet is closed with OK, so that Cancel
 * changes nothing.
 */
#include "richtext/OptionSheet.h"
#include "resources/RichTextIds.h"
#include "richtext/ForRTF.h"

IMPLEMENT_DYNAMIC(CUnitsPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CDocOptPage, CPropertyPage)
IMPLEMENT_DYNAMIC(COptionSheet, CPropertySheet)

namespace
{
const UINT kRichTextCaption = 194;  // "Rich Text"
}

CUnitsPage::CUnitsPage() : CPropertyPage(IDD_OPTIONS_UNITS)
{
}

void CUnitsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_OPTIONS_UNITS, m_nUnits);
    DDX_Check(pDX, IDC_OPTIONS_WORD_SEL, m_bWordSel);
}

CDocOptPage::CDocOptPage(UINT nIDCaption) : CPropertyPage(IDD_OPTIONS_WRAP, nIDCaption)
{
}

void CDocOptPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_OPTIONS_WRAP, m_nWordWrap);
}

// The sheet keeps a reference to the options, not a copy, so they must outlive it.
COptionSheet::COptionSheet(UINT nIDCaption, CForRTF& options, CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParent, iSelectPage), m_pageWrap(kRichTextCaption), m_options(options)
{
    m_pageUnits.m_nUnits = options.GetUnits();
    m_pageUnits.m_bWordSel = options.m_bWordSel;
    m_pageWrap.m_nWordWrap = options.m_optionsRTF.m_nWordWrap;
    AddPage(&m_pageUnits);
    AddPage(&m_pageWrap);
}

INT_PTR COptionSheet::DoModal()
{
    INT_PTR nResult = CPropertySheet::DoModal();
    if (nResult == IDOK) {
        // A radio group with no button chosen gives -1, which fails the test and leaves the option
        // as it was; the same holds for the word wrap below.
        if (m_pageUnits.m_nUnits >= 0 && m_pageUnits.m_nUnits < 4)
            m_options.SetUnits(m_pageUnits.m_nUnits);
        m_options.m_bWordSel = m_pageUnits.m_bWordSel;
        if (m_pageWrap.m_nWordWrap >= 0 && m_pageWrap.m_nWordWrap <= 2)
            m_options.m_optionsRTF.m_nWordWrap = m_pageWrap.m_nWordWrap;
    }
    return nResult;
}
