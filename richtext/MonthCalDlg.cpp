/*
 * Lets the user pick a date and one of several formats, and leaves the finished text in
 * m_strChosen. OnInitDialog labels each format box with today's date in that format and restores
 * the saved ticks. OnOK saves the ticks and the default choice, then formats the selected date.
 * With the default choice on, OnInitDialog calls OnOK itself, so the dialog ends without waiting
 * for the user.
 */
#include "richtext/MonthCalDlg.h"
#include "app/BasedApp.h"
#include "app/Translator.h"
#include "app/VelmoraSettings.h"
#include "resources/RichTextIds.h"
#include "resources/resource.h"
#include "richtext/CalendarFormats.h"

IMPLEMENT_DYNAMIC(CMonthCalDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CMonthCalDlg, CBaseDlg)
    ON_COMMAND_RANGE(1248, 1252, OnFormatBox)
    ON_COMMAND_RANGE(1467, 1476, OnFormatBox)
END_MESSAGE_MAP()

namespace
{
const char* const kMonthCalSection = "CMonthCalDlg";
}

CMonthCalDlg::CMonthCalDlg() : CBaseDlg(IDD_MONTH_CAL, nullptr)
{
    m_strName = "CMonthCalDlg";
    m_nFreedom = fdNone;
}

void CMonthCalDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MONTH_CAL, m_calendar);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CMonthCalDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    // Day 0 is Monday to the month calendar control.
    m_calendar.SetFirstDayOfWeek(0);
    m_calendar.SetColor(MCSC_TITLETEXT, RGB(0, 0, 192));
    m_calendar.SetColor(MCSC_TITLEBK, ::GetSysColor(COLOR_BTNFACE));
    m_calendar.SetColor(MCSC_BACKGROUND, ::GetSysColor(COLOR_WINDOW));
    m_calendar.SetColor(MCSC_MONTHBK, ::GetSysColor(COLOR_WINDOW));
    m_calendar.SetColor(MCSC_TEXT, RGB(0, 0, 0));
    m_calendar.SetColor(MCSC_TRAILINGTEXT, RGB(140, 140, 140));

    m_btnCancel.Decorate(IDI_BUTTON_CANCEL, TranslateText("Cancel and close this dialog"), TranslateText("Cancel"));
    m_btnOK.Decorate(IDI_BUTTON_OK, TranslateText("Add selected date in note"), TranslateText("Add"));
    SetWindowText(TranslateText("Calendar"));
    SetDlgItemText(IDC_CAL_FORMAT_GROUP, TranslateText("Format"));
    SetDlgItemText(IDC_DEFAULT_CHOICE, TranslateText("Set selected as default"));

    SYSTEMTIME today = {};
    m_calendar.GetToday(&today);
    for (const CCalendarFormat& f : CCalendarFormats::kFormats) {
        SetDlgItemText(f.nBox, CCalendarFormats::Format(today, f.pszFormat));
        CheckDlgButton(f.nBox, g_pBasedApp && g_pBasedApp->GetSettingInt(kMonthCalSection, f.pszKey, 0) ? BST_CHECKED : 0);
    }
    BOOL bDefault = g_pSettings && g_pSettings->m_bDefaultInsCustomDate;
    CheckDlgButton(IDC_DEFAULT_CHOICE, bDefault);
    // This must stay after the ticks and the default box are restored: OnOK reads them from the
    // controls and writes them back, so an earlier call would save them all as off.
    if (bDefault)
        OnOK();
    return TRUE;
}

void CMonthCalDlg::OnFormatBox(UINT nID)
{
    // The clicked box is left alone, so clicking a ticked box leaves none ticked. CheckDlgButton
    // sends no click notice, so this handler is not entered again.
    for (const CCalendarFormat& f : CCalendarFormats::kFormats)
        if ((UINT)f.nBox != nID)
            CheckDlgButton(f.nBox, 0);
}

void CMonthCalDlg::OnOK()
{
    SYSTEMTIME date = {};
    m_calendar.GetCurSel(&date);
    const CCalendarFormat* pChosen = nullptr;
    for (const CCalendarFormat& f : CCalendarFormats::kFormats) {
        // Every box is saved, ticked or not, which clears the key of an earlier choice. Should
        // several be ticked, the first in kFormats order wins.
        BOOL bTicked = IsDlgButtonChecked(f.nBox) == BST_CHECKED;
        if (g_pBasedApp)
            g_pBasedApp->WriteSettingInt(kMonthCalSection, f.pszKey, bTicked);
        if (bTicked && !pChosen)
            pChosen = &f;
    }
    m_strChosen = pChosen ? CCalendarFormats::Format(date, pChosen->pszFormat) : CString();
    if (g_pSettings) {
        g_pSettings->m_bDefaultInsCustomDate = IsDlgButtonChecked(IDC_DEFAULT_CHOICE) ? 1 : 0;
        g_pSettings->WriteInt("Settings", "m_bDefaultInsCustomDate", g_pSettings->m_bDefaultInsCustomDate);
    }
    EndDialog(IDOK);
}
