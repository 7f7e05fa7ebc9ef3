#pragma once
// A resizable dialog that shows one web page above a Close button. Without a browser control
// the page's address is shown in its place, read-only.
#include "framework/Edit.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CHtmlDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CHtmlDlg)
public:
    explicit CHtmlDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strUrl;
    CString m_strTitle;
    CEdit m_placeholder;
    CButtonST m_btnClose;

protected:
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()
};
