#pragma once
// A resizable dialog that shows one web page above a Close button, in a browser
// control laid over the placeholder.
#include "editors/HtmlCtrl.h"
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
    CHtmlCtrl m_page;
    CButtonST m_btnClose;

protected:
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()
};
