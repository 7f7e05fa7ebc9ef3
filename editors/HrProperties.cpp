/*
 * Fills the shade list of a rule dialog and carries three texts and a list index between its
 * controls and its members.
 */
#include "editors/HrProperties.h"
#include "resources/resource.h"

IMPLEMENT_DYNCREATE(CHrProperties, CDialog)

CHrProperties::CHrProperties(CWnd* pParent) : CDialog(IDD_HR_PROPERTIES, pParent)
{
}

BOOL CHrProperties::OnInitDialog()
{
    // The list is filled before the exchange selects the index.
    HWND hShade = ::GetDlgItem(m_hWnd, IDC_HR_SHADE);
    ::SendMessageA(hShade, CB_ADDSTRING, 0, (LPARAM) "Shade");
    ::SendMessageA(hShade, CB_ADDSTRING, 0, (LPARAM) "No Shade");
    BOOL bResult = CDialog::OnInitDialog();
    CenterWindow();
    return bResult;
}

void CHrProperties::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HR_WIDTH, m_sWidth);
    DDX_Text(pDX, IDC_HR_SIZE, m_sSize);
    DDX_Text(pDX, IDC_HR_COLOR, m_sColor);
    // The index is a position in the list, not a text, and -1 means that no entry is selected.
    DDX_CBIndex(pDX, IDC_HR_SHADE, m_nShade);
}
