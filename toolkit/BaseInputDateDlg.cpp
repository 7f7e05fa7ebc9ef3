/*
 * Shows a date and time picker filled with m_dtInitial and, on OK, copies its value into
 * m_dtResult and m_tmResult. The result starts out invalid and stays so when the dialog is
 * cancelled or the picker holds no valid date, so the caller can test its status.
 */
#include "toolkit/BaseInputDateDlg.h"
#include <commctrl.h>
#include "resources/resource.h"
#include "toolkit/BaseInputStringDlg.h"

IMPLEMENT_DYNAMIC(CBaseInputDateDlg, CBaseDlg)

BEGIN_DYNAMIC_MAP(CBaseInputDateDlg)
    DYNAMIC_MAP_XY_ENTRY(IDOK, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
END_DYNAMIC_MAP()

CBaseInputDateDlg::CBaseInputDateDlg(const COleDateTime& dtInitial, const CString& strCaption, CWnd* pParent)
    : CBaseDlg(IDD_INPUT_DATE, pParent), m_strCaption(strCaption), m_dtInitial(dtInitial)
{
    m_strName = "CBaseInputDateDlg";
    m_dtResult.SetStatus(COleDateTime::invalid);
}

void CBaseInputDateDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CBaseInputDateDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    CBaseInputStringDlg::StyleButtons(m_btnOK, m_btnCancel);
    SetWindowText(m_strCaption);
    HWND hPicker = ::GetDlgItem(m_hWnd, IDC_INPUT_DATE);
    ::SendMessageA(hPicker, DTM_SETFORMATA, 0, (LPARAM) "dddd : dd - MMMM - yyyy  ---  (HH : mm : ss)");
    SYSTEMTIME st;
    // If the initial value cannot be converted, the picker keeps the date it started with.
    if (m_dtInitial.GetAsSystemTime(st))
        ::SendMessageA(hPicker, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
    ::SetFocus(hPicker);
    // FALSE tells the dialog manager that the focus has already been set.
    return FALSE;
}

void CBaseInputDateDlg::OnOK()
{
    SYSTEMTIME st = {};
    if (::SendMessageA(::GetDlgItem(m_hWnd, IDC_INPUT_DATE), DTM_GETSYSTEMTIME, 0, (LPARAM)&st) == GDT_VALID) {
        m_dtResult = COleDateTime(st);
        m_tmResult = CTime(st);
    }
    CBaseDlg::OnOK();
}
