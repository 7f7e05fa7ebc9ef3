#include "toolkit/cdxCDynamicBarDlg.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(cdxCDynamicBarDlg, cdxCDynamicChildDlg)

BEGIN_MESSAGE_MAP(cdxCDynamicBarDlg, cdxCDynamicChildDlg)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

cdxCDynamicBarDlg::cdxCDynamicBarDlg(UINT nIDTemplate, CWnd* pParent)
    : cdxCDynamicChildDlg(nIDTemplate, pParent, fdAll, flAntiFlicker), m_nID(nIDTemplate)
{
    // the bar has no scroll bars for a dialog larger than itself: its controls follow its size
    // both ways, and a tree or list in it scrolls its own items
    m_bScrolled = false;
}

BOOL cdxCDynamicBarDlg::Create(CWnd* pParent)
{
    return CDialog::Create(m_nID, pParent);
}

void cdxCDynamicBarDlg::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CDialog::UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

BOOL cdxCDynamicBarDlg::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pMain && pMain->PreTranslateMessage(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void cdxCDynamicBarDlg::OnClose()
{
    OnCancel();
}
