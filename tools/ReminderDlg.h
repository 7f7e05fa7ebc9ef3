#pragma once
// One reminder: its recurrence, time, date, active flag and text. The record changes only
// on Set.
#include "framework/ComboBox.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CRemind;
class COleDateTime;

class CReminderDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CReminderDlg)
public:
    CReminderDlg(CRemind* pRemind, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // A stored date or time that is no valid moment.
    static BOOL IsValidMoment(const COleDateTime& value);

    CRemind* m_pRemind;

protected:
    DECLARE_DYNAMIC_MAP()

    CComboBox m_comboPeriod;
    CButtonST m_btnSet, m_btnClose;
};
