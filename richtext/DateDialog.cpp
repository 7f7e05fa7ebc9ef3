/*
 * Fills a list with one moment rendered in many formats and hands back the text of the chosen row.
 * OnInitDialog sets the static members, then Windows calls OnDateFormat and OnTimeFormat for the
 * locale's formats, and both add their text through AddUnique. OnOK stores the choice and closes
 * the dialog; when the default setting is on, OnInitDialog calls it itself.
 */
#include "richtext/DateDialog.h"
#include "app/BasedApp.h"
#include "app/Translator.h"
#include "app/VelmoraSettings.h"
#include "resources/RichTextIds.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CDateDialog, CBaseDlg)

BEGIN_MESSAGE_MAP(CDateDialog, CBaseDlg)
    ON_LBN_DBLCLK(IDC_DATE_LIST, OnDoubleClick)
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(CDateDialog)
    DYNAMIC_MAP_XY_ENTRY(IDC_DATE_LIST, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_DEFAULT_CHOICE, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDOK, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
END_DYNAMIC_MAP()

CListBox* CDateDialog::s_pList = nullptr;
LCID CDateDialog::s_locale = 0;
SYSTEMTIME CDateDialog::s_now = {};

namespace
{
const char* const kDateSection = "CDateDialog";
}

CDateDialog::CDateDialog(CWnd* pParent) : CBaseDlg(IDD_DATE_DIALOG, pParent)
{
    m_strName = "CDateDialog1";
}

void CDateDialog::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DATE_LIST, m_list);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDOK, m_btnOK);
}

// Different formats often give the same text, so each new text is compared with the rows already
// there. s_pList must be set.
void CDateDialog::AddUnique(const CString& strText)
{
    if (strText.IsEmpty())
        return;
    for (int i = 0; i < s_pList->GetCount(); ++i) {
        CString strRow;
        s_pList->GetText(i, strRow);
        if (strRow == strText)
            return;
    }
    s_pList->AddString(strText);
}

BOOL CALLBACK CDateDialog::OnDateFormat(LPSTR pszFormat)
{
    char szText[256] = {};
    // A result of 0 means that the format failed or did not fit, and it is left out.
    if (::GetDateFormatA(s_locale, 0, &s_now, pszFormat, szText, sizeof szText))
        AddUnique(szText);
    // TRUE asks Windows to go on with the next format.
    return TRUE;
}

void CDateDialog::AddTime(const char* pszFormat, DWORD dwFlags)
{
    char szText[512] = {};
    if (::GetTimeFormatA(s_locale, dwFlags, &s_now, pszFormat, szText, sizeof szText))
        AddUnique(szText);
}

BOOL CALLBACK CDateDialog::OnTimeFormat(LPSTR pszFormat)
{
    // The fixed formats below are tried again on each callback, and AddUnique drops the repeats.
    AddTime(pszFormat, 0);
    AddTime("H':'mm'", TIME_NOSECONDS | TIME_FORCE24HOURFORMAT);
    AddTime("HH':'mm':'ss tt", TIME_FORCE24HOURFORMAT);
    for (const char* pszFixed : { "h':'mm':'ss tt", "hh':'mm':'ss tt", "hh':'mm':' tt", "h':'mm':' tt" })
        AddTime(pszFixed, 0);
    return TRUE;
}

BOOL CDateDialog::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    ::GetLocalTime(&s_now);
    s_locale = ::GetUserDefaultLCID();
    s_pList = &m_list;
    ::EnumDateFormatsA(OnDateFormat, s_locale, DATE_SHORTDATE);
    ::EnumDateFormatsA(OnDateFormat, s_locale, DATE_LONGDATE);
    ::EnumTimeFormatsA(OnTimeFormat, s_locale, 0);
    // The enumerations call back before they return, so the list pointer is no longer needed here.
    s_pList = nullptr;
    // The row's index is stored, not its text, because the text changes with the clock.
    m_list.SetCurSel(g_pBasedApp ? g_pBasedApp->GetSettingInt(kDateSection, "iCurSel", 0) : 0);

    m_btnCancel.Decorate(IDI_BUTTON_CANCEL, TranslateText("Cancel and close this dialog"), TranslateText("Cancel"));
    m_btnOK.Decorate(IDI_BUTTON_OK, TranslateText("Set selected date or time in article"), TranslateText("Ok"));
    SetWindowText(TranslateText("Date and Time"));
    SetDlgItemText(IDC_DATE_LABEL, TranslateText(" Add date and time"));
    SetDlgItemText(IDC_DEFAULT_CHOICE, TranslateText("Set selected as default"));
    CheckDlgButton(IDC_DEFAULT_CHOICE, g_pSettings && g_pSettings->m_bDefaultInsDate);
    // Accepts the stored row without waiting for the user, so the list must be filled and its row
    // selected by now.
    if (g_pSettings && g_pSettings->m_bDefaultInsDate)
        OnOK();
    return TRUE;
}

void CDateDialog::OnOK()
{
    // With the default already on, the stored row and the flag are left as they are.
    if (g_pSettings && !g_pSettings->m_bDefaultInsDate) {
        if (g_pBasedApp)
            g_pBasedApp->WriteSettingInt(kDateSection, "iCurSel", m_list.GetCurSel());
        g_pSettings->m_bDefaultInsDate = IsDlgButtonChecked(IDC_DEFAULT_CHOICE) ? 1 : 0;
        g_pSettings->WriteInt("Settings", "m_bDefaultInsDate", g_pSettings->m_bDefaultInsDate);
    }
    int nRow = m_list.GetCurSel();
    // With no row selected the index is -1 and m_strChosen keeps its value, though the dialog
    // still ends with IDOK.
    if (nRow >= 0)
        m_list.GetText(nRow, m_strChosen);
    EndDialog(IDOK);
}
