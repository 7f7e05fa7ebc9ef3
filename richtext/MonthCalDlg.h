#pragma once
// "Calendar": a month calendar and fifteen date formats, at most one ticked; the chosen
// date in the ticked format goes into the note.
#include "framework/MonthCalCtrl.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CMonthCalDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CMonthCalDlg)
public:
    CMonthCalDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CString m_strChosen;  // the text to insert, after IDOK; empty with no format ticked
    CMonthCalCtrl m_calendar;
    CButtonST m_btnCancel, m_btnOK;

protected:
    // A format box toggles itself and clears the others.
    void OnFormatBox(UINT nID);
    DECLARE_MESSAGE_MAP()
};
