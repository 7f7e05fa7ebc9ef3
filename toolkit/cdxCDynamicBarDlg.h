#pragma once
// The child dialog that fills a docking bar; Enter, Escape and Close leave it open.
#include "toolkit/cdxCDynamicChildDlg.h"

class cdxCDynamicBarDlg : public cdxCDynamicChildDlg
{
    DECLARE_DYNAMIC(cdxCDynamicBarDlg)
public:
    explicit cdxCDynamicBarDlg(UINT nIDTemplate, CWnd* pParent = nullptr);

    // Creates the dialog modeless inside the parent from the kept template.
    virtual BOOL Create(CWnd* pParent);
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;
    // The main window's keys (its accelerators) come before the dialog's own key navigation.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnOK() override {}
    void OnCancel() override {}

protected:
    UINT m_nID;
    void OnClose();
    DECLARE_MESSAGE_MAP()
};
