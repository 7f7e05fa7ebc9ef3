/*
 * Shows an edit holding m_strInitialText and, on OK, copies its text into m_strResult, which stays
 * empty after a cancel. The template is the caller's choice, but it must contain the edit and both
 * buttons, as DoDataExchange binds all three. StyleButtons also serves CBaseInputDateDlg.
 */
#include "toolkit/BaseInputStringDlg.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CBaseInputStringDlg, CBaseDlg)

BEGIN_DYNAMIC_MAP(CBaseInputStringDlg)
    DYNAMIC_MAP_XY_ENTRY(IDC_INPUT_EDIT, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDOK, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
END_DYNAMIC_MAP()

CBaseInputStringDlg::CBaseInputStringDlg(const CString& strInitialText, const CString& strCaption, UINT nIDTemplate,
                                         CWnd* pParent)
    : CBaseDlg(nIDTemplate, pParent), m_strCaption(strCaption), m_strInitialText(strInitialText)
{
    m_nFreedom = fdNone;
    m_strName = "CBaseInputStringDlg";
}

void CBaseInputStringDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_INPUT_EDIT, m_edit);
}

void CBaseInputStringDlg::StyleButtons(CButtonST& btnOK, CButtonST& btnCancel)
{
    btnOK.SetIcon(IDI_BUTTON_OK, 16, 16);
    btnOK.UseBalloonTooltip();
    btnOK.SetTooltipText("Save and Close");
    btnCancel.SetIcon(IDI_BUTTON_CANCEL, 16, 16);
    btnCancel.UseBalloonTooltip();
    btnCancel.SetTooltipText("Close without saving");
}

BOOL CBaseInputStringDlg::OnInitDialog()
{
    // Must come first: the base call runs DoDataExchange, which attaches the members used below.
    CBaseDlg::OnInitDialog();
    StyleButtons(m_btnOK, m_btnCancel);
    SetWindowText(m_strCaption);
    m_edit.SetWindowText(m_strInitialText);
    m_edit.SetFocus();
    return TRUE;
}

void CBaseInputStringDlg::OnOK()
{
    // Read before the base call, which ends the dialog.
    m_edit.GetWindowText(m_strResult);
    CBaseDlg::OnOK();
}
