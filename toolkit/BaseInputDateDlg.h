#pragma once
// Asks for a date and time; the caller reads m_dtResult (and m_tmResult) after IDOK.
#include "framework/OleDateTime.h"
#include "framework/Time.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CBaseInputDateDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CBaseInputDateDlg)
public:
    CBaseInputDateDlg(const COleDateTime& dtInitial, const CString& strCaption, CWnd* pParent = nullptr);

    CString m_strCaption;
    COleDateTime m_dtInitial;
    COleDateTime m_dtResult;  // the picker's value once the user confirmed
    CTime m_tmResult;
    CButtonST m_btnOK;
    CButtonST m_btnCancel;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_DYNAMIC_MAP()
};
