/*
 * Offers the three note types in a list and returns the chosen one in m_nType. OnInitDialog
 * selects the row for the incoming type, and OnOK, reached by the button or a double click, turns
 * the selected row's text back into a type number. With the box ticked, the type also becomes the
 * default in the settings object and in the stored settings.
 */
#include "tools/SelectViewDocDlg.h"
#include "app/BasedApp.h"
#include "app/Translator.h"
#include "app/VelmoraSettings.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CSelectViewDocDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CSelectViewDocDlg, CBaseDlg)
    ON_LBN_DBLCLK(IDC_VIEW_TYPE_LIST, OnBnClickedOk)
END_MESSAGE_MAP()

namespace
{
CString Translated(const char* pszText)
{
    // Without a translator the source text is shown as it is.
    return g_pTranslator ? g_pTranslator->Translate(pszText) : CString(pszText);
}
}

CSelectViewDocDlg::CSelectViewDocDlg(CWnd* pParent)
    : CBaseDlg(IDD_SELECT_VIEW_DOC, pParent), m_nType(2), m_bSetAsDefault(0)
{
    m_nFreedom = fdNone;
    m_strName = "CSelectViewDocDlg";
}

int CSelectViewDocDlg::TypeFromName(const CString& strName)
{
    // The list shows this name translated, so the comparison needs the same translation; the other
    // two names are never translated.
    if (strName == Translated("Plain Highlighting Text"))
        return 0;
    if (strName == "HTML")
        return 1;
    if (strName == "RTF")
        return 2;
    return -1;
}

void CSelectViewDocDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIEW_TYPE_LIST, m_listTypes);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Check(pDX, IDC_SET_AS_DEFAULT, m_bSetAsDefault);
}

BOOL CSelectViewDocDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    // The order of these calls has to follow the type numbers 0, 1 and 2, because m_nType is used
    // as a row position below.
    m_listTypes.AddString(Translated("Plain Highlighting Text"));
    m_listTypes.AddString("HTML");
    m_listTypes.AddString("RTF");
    if (m_nType < 0 || m_nType >= m_listTypes.GetCount())
        m_nType = 2;  // no type the list holds: OK gives rich text
    m_listTypes.SetCurSel(m_nType);
    m_btnCancel.SetIcon(IDI_BUTTON_CANCEL, 16, 16);
    m_btnCancel.UseBalloonTooltip();
    m_btnCancel.SetTooltipText(Translated("Cancel and close this dialog"));
    m_btnOK.SetIcon(IDI_BUTTON_OK, 16, 16);
    m_btnOK.UseBalloonTooltip();
    m_btnOK.SetTooltipText(Translated("Set selected document type"));
    m_btnCancel.SetWindowText(Translated("Cancel"));
    SetWindowText(Translated("Select Note Type"));
    SetDlgItemText(IDC_SET_AS_DEFAULT, Translated("Set selected as default"));
    return TRUE;
}

void CSelectViewDocDlg::OnOK()
{
    // Brings the check box into m_bSetAsDefault before it is tested below.
    UpdateData(TRUE);
    int nSelected = m_listTypes.GetCurSel();
    if (nSelected >= 0)
    {
        CString strName;
        m_listTypes.GetText(nSelected, strName);
        int nType = TypeFromName(strName);
        // With no row selected, or a text that names no type, the type set on opening stands.
        if (nType >= 0)
            m_nType = nType;
    }
    if (m_bSetAsDefault && g_pSettings && g_pBasedApp)
    {
        g_pSettings->bSetDef = 1;
        g_pSettings->iDefType = m_nType;
        g_pBasedApp->WriteSettingInt("Settings", "bSetDef", 1);
        g_pBasedApp->WriteSettingInt("Settings", "iDefType", m_nType);
    }
    CBaseDlg::OnOK();
}
