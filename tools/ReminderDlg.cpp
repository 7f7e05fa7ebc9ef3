/*
 * Edits one CRemind in place for a caller that keeps ownership of it. OnInitDialog copies the
 * record into the controls and OnOK copies them back, so cancelling leaves the record untouched
 * and the caller needs no backup. The record has to outlive the dialog, which holds a bare pointer
 * to it.
 */
#include "tools/ReminderDlg.h"
#include <commctrl.h>
#include "app/Translator.h"
#include "framework/OleDateTime.h"
#include "model/Remind.h"
#include "resources/NoteToolIds.h"
#include "resources/resource.h"
#include "tools/ButtonLook.h"

IMPLEMENT_DYNAMIC(CReminderDlg, CBaseDlg)

BEGIN_DYNAMIC_MAP(CReminderDlg)
    DYNAMIC_MAP_XY_ENTRY(IDC_REMIND_TEXT, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_REMIND_TEXT_FRAME, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_REMIND_DATE, mdNone, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_REMIND_ACTIVE, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDOK, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
END_DYNAMIC_MAP()

namespace
{
// Gives the controls a moment they can show: a stored value that is invalid or cannot be converted
// is replaced by the current local time.
SYSTEMTIME ShownMoment(const COleDateTime& value)
{
    SYSTEMTIME st = {};
    if (!CReminderDlg::IsValidMoment(value) || !value.GetAsSystemTime(st))
        ::GetLocalTime(&st);
    return st;
}
}

CReminderDlg::CReminderDlg(CRemind* pRemind, CWnd* pParent) : CBaseDlg(IDD_REMINDER, pParent), m_pRemind(pRemind)
{
    m_strName = "CReminderDlg";
}

// Both tests must pass: the status has to be valid and the year not negative. The reminder grid
// uses the same test to leave a cell blank.
BOOL CReminderDlg::IsValidMoment(const COleDateTime& value)
{
    return value.GetStatus() == COleDateTime::valid && value.GetYear() >= 0;
}

void CReminderDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REMIND_PERIOD, m_comboPeriod);
    DDX_Control(pDX, IDOK, m_btnSet);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
}

BOOL CReminderDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    // The position in this list is the value kept in m_iType, so Weekly is 2; reordering the
    // entries would change the meaning of stored reminders.
    for (const char* pszPeriod : { "Once", "Daily", "Weekly", "Monthly", "Yearly" })
        m_comboPeriod.AddString(TranslateText(pszPeriod));
    CButtonLook::Apply({ { &m_btnClose, IDI_BUTTON_CANCEL, "Cancel and close this dialog" },
                         { &m_btnSet, IDI_BUTTON_OK, "Set reminder to note" } });
    SetWindowText(TranslateText("Set Note Reminder"));
    const struct { int nId; const char* pszText; } texts[] = {
        { IDC_REMIND_PERIOD_LABEL, "Reminder period" }, { IDC_REMIND_TIME_LABEL, "Time" },
        { IDC_REMIND_ACTIVE, "Active" }, { IDC_REMIND_DATE_LABEL, "Date" }, { IDOK, "Set" }, { IDCANCEL, "Cancel" } };
    for (const auto& t : texts)
        SetDlgItemText(t.nId, TranslateText(t.pszText));

    m_comboPeriod.SetCurSel(m_pRemind->m_iType >= 0 && m_pRemind->m_iType <= 4 ? m_pRemind->m_iType : 0);
    SYSTEMTIME stTime = ShownMoment(m_pRemind->m_Time), stDate = ShownMoment(m_pRemind->m_Date);
    DateTime_SetSystemtime(::GetDlgItem(m_hWnd, IDC_REMIND_TIME), GDT_VALID, &stTime);
    MonthCal_SetCurSel(::GetDlgItem(m_hWnd, IDC_REMIND_DATE), &stDate);
    CheckDlgButton(IDC_REMIND_ACTIVE, m_pRemind->m_bActive ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_REMIND_TEXT, m_pRemind->m_strText);
    return TRUE;
}

// The picker left empty stands for midnight; the record always gets valid moments.
void CReminderDlg::OnOK()
{
    SYSTEMTIME stTime = {}, stDate = {};
    if (DateTime_GetSystemtime(::GetDlgItem(m_hWnd, IDC_REMIND_TIME), &stTime) != GDT_VALID)
        stTime = SYSTEMTIME{};
    if (!MonthCal_GetCurSel(::GetDlgItem(m_hWnd, IDC_REMIND_DATE), &stDate))
        ::GetLocalTime(&stDate);
    int nType = m_comboPeriod.GetCurSel();
    // An empty selection gives -1, which is stored as 0, Once.
    m_pRemind->m_iType = nType >= 0 ? nType : 0;
    // Both values carry the chosen day. With 14:30 picked, m_Date holds 00:00 of that day and
    // m_Time holds 14:30 of the same day.
    m_pRemind->m_Date = COleDateTime(stDate.wYear, stDate.wMonth, stDate.wDay, 0, 0, 0);
    m_pRemind->m_Time =
        COleDateTime(stDate.wYear, stDate.wMonth, stDate.wDay, stTime.wHour, stTime.wMinute, stTime.wSecond);
    m_pRemind->m_bActive = IsDlgButtonChecked(IDC_REMIND_ACTIVE) ? 1 : 0;
    GetDlgItemText(IDC_REMIND_TEXT, m_pRemind->m_strText);
    CBaseDlg::OnOK();
}
