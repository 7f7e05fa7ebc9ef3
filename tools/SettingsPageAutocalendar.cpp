/*
 * Shows the Autocalendar settings and stores them in two ways. The count is loaded into its edit
 * when the page opens and is written only by ApplyChanges. The four icon buttons all end in
 * PickIcon, which writes the chosen icon at once under the key its handler passes.
 */
#include "tools/SettingsPageAutocalendar.h"
#include <commctrl.h>
#include "app/Translator.h"
#include "resources/ToolDialogIds.h"
#include "tools/SelectIconDialog.h"
#include "tools/SettingPageGeneral.h"
#include "tools/SettingPageHelpers.h"

using namespace SettingPages;

IMPLEMENT_DYNAMIC(CSettingsPageAutocalendar, CBaseDlg)

BEGIN_MESSAGE_MAP(CSettingsPageAutocalendar, CBaseDlg)
    ON_BN_CLICKED(IDC_AUTOCAL_ROOT, OnSetRootIcon)
    ON_BN_CLICKED(IDC_AUTOCAL_YEAR, OnSetYearIcon)
    ON_BN_CLICKED(IDC_AUTOCAL_MONTH, OnSetMonthIcon)
    ON_BN_CLICKED(IDC_AUTOCAL_DAY, OnSetDayIcon)
END_MESSAGE_MAP()

CSettingsPageAutocalendar::CSettingsPageAutocalendar(CWnd* pParent) : CBaseDlg(IDD_SETTINGS_AUTOCALENDAR, pParent)
{
    m_strName = "CSettingsPageAutocalendar";
    FixLayout();
}

void CSettingsPageAutocalendar::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    // UpdateData in ApplyChanges runs the exchange again; the buttons are attached already, so
    // that pass ends here.
    if (m_btnRoot.m_hWnd)
        return;
    DDX_Control(pDX, IDC_AUTOCAL_ROOT, m_btnRoot);
    DDX_Control(pDX, IDC_AUTOCAL_YEAR, m_btnYear);
    DDX_Control(pDX, IDC_AUTOCAL_MONTH, m_btnMonth);
    DDX_Control(pDX, IDC_AUTOCAL_DAY, m_btnDay);
}

BOOL CSettingsPageAutocalendar::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    CString strCount;
    // A missing value shows as 1, the low end of the spin range set below.
    strCount.Format("%d", ReadInt("iCountAutoCal", 1));
    SetDlgItemText(IDC_AUTOCAL_COUNT, strCount);
    ::SendDlgItemMessageA(m_hWnd, IDC_AUTOCAL_SPIN, UDM_SETRANGE32, 1, 10);
    const struct
    {
        int nId;
        const char* pszText;
    } texts[] = { { 1197, "Count of Autocalendar in Tree :" }, { 1198, "( recomended 1-10 )" },
                  { IDC_AUTOCAL_ROOT, "Set Root Icon" },        { IDC_AUTOCAL_YEAR, "Set Year Icon" },
                  { IDC_AUTOCAL_MONTH, "Set Month Icon" },      { IDC_AUTOCAL_DAY, "Set Day Icon" } };
    for (const auto& t : texts)
        SetDlgItemText(t.nId, TranslateText(t.pszText));
    return TRUE;
}

BOOL CSettingsPageAutocalendar::ApplyChanges()
{
    if (!UpdateData(TRUE))
        return FALSE;
    CString strCount;
    GetDlgItemText(IDC_AUTOCAL_COUNT, strCount);
    // Typed text is not held to the spin range, so it goes through the General page's ParseCount
    // before it is stored.
    WriteInt("iCountAutoCal", CSettingPageGeneral::ParseCount(strCount));
    return TRUE;
}

void CSettingsPageAutocalendar::PickIcon(const char* pszKey)
{
    CSelectIconDialog dlg(0, this);
    // A cancelled picker writes nothing, so the stored icon stays.
    if (dlg.DoModal() == IDOK)
        WriteInt(pszKey, dlg.m_nSelectedIcon);
}

void CSettingsPageAutocalendar::OnSetRootIcon()
{
    PickIcon("iRootIcon");
}

void CSettingsPageAutocalendar::OnSetYearIcon()
{
    PickIcon("iYearIcon");
}

void CSettingsPageAutocalendar::OnSetMonthIcon()
{
    PickIcon("iMonthIcon");
}

void CSettingsPageAutocalendar::OnSetDayIcon()
{
    PickIcon("iDayIcon");
}
