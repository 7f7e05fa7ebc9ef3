#pragma once
// Tip of the day: one tip at a time from "tips.txt", continuing where the last showing stopped.
#include "app/TipsReader.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CTipDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CTipDlg)
public:
    // An empty path reads "tips.txt" of the program folder.
    explicit CTipDlg(CWnd* pParent = nullptr, const CString& strTipsPath = CString());
    ~CTipDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

    int m_bStartup = TRUE;  // show at start-up
    CTipsReader m_tips;
    CString m_strTip;
    CButtonST m_btnClose;
    CButtonST m_btnNext;

protected:
    void ReadNextTip();
    void OnNextTip();
    void OnPaint();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()
};
