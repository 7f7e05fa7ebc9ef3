/*
 * Carries the table's settings between public members and the dialog's controls: the texts through
 * DoDataExchange, the rules index by hand in OnInitDialog and OnOK.
 */
#include "editors/TableProperties.h"
#include "resources/resource.h"

IMPLEMENT_DYNCREATE(CTableProperties, CDialog)

CTableProperties::CTableProperties(CWnd* pParent) : CDialog(IDD_TABLE_PROPERTIES, pParent)
{
}

void CTableProperties::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TABLE_BORDER, m_sBorder);
    DDX_Text(pDX, IDC_TABLE_BORDER_COLOR, m_sBorderColor);
    DDX_Text(pDX, IDC_TABLE_BG_COLOR, m_sBgColor);
    DDX_Text(pDX, IDC_TABLE_WIDTH, m_sWidth);
    DDX_Text(pDX, IDC_TABLE_HEIGHT, m_sHeight);
    DDX_Text(pDX, IDC_TABLE_CELL_PADDING, m_sCellPadding);
    DDX_Text(pDX, IDC_TABLE_CELL_SPACING, m_sCellSpacing);
    DDX_Control(pDX, IDC_TABLE_RULES, m_cbRules);
}

BOOL CTableProperties::OnInitDialog()
{
    // The base call attaches m_cbRules to its control, so it must come before the strings are
    // added.
    CDialog::OnInitDialog();
    for (const char* pszRules :
         {"All lines and border", "Horizontal lines and border", "Vertikal lines and border", "Only border"})
        m_cbRules.AddString(pszRules);
    // The index counts the strings in the order added, which requires a box that does not sort.
    m_cbRules.SetCurSel(m_nRules);
    CenterWindow();
    return TRUE;
}

void CTableProperties::OnOK()
{
    // The box's text names the item: a typed text that is none of the list's gives -1.
    CString strTyped;
    m_cbRules.GetWindowText(strTyped);
    // Case is ignored: "only border" gives 3. It is read before the base call closes the dialog.
    m_nRules = m_cbRules.FindStringExact(-1, strTyped);
    CDialog::OnOK();
}
