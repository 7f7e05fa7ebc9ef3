#pragma once
// The about box: a captionless popup whose credits scroll over a picture three times before
// it closes itself; a click or Escape closes it sooner.
#include "app/AboutCtrl.h"
#include "framework/Dialog.h"
#include "toolkit/ProgressCtrlX.h"

class CAboutDlg : public CDialog
{
    DECLARE_DYNAMIC(CAboutDlg)
public:
    // "***" in the text becomes the program's version.
    CAboutDlg(const CString& strText, int nTextLeft, BYTE bWave, BYTE bScroll, CWnd* pParent = nullptr);
    ~CAboutDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL Create(CWnd* pParent);

    // The splash window: shown only after EnableSplash(TRUE), which nothing in the program calls.
    static void EnableSplash(BOOL bEnable) { s_bSplashEnabled = bEnable; }
    static void ShowSplash(const CString& strText);
    static BOOL PreTranslateSplash(const MSG* pMsg);
    static void HideSplash();
    static CAboutDlg* s_pSplash;

    int m_nTextLeft;
    BYTE m_bScroll;
    CAboutCtrl m_credits;
    CProgressCtrlX m_progress;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

    static BOOL s_bSplashEnabled;
};
