#pragma once
// Settings > Settings: seven pages of options; Apply and OK take every page in tab order and
// re-apply the look of the tree, the folder tabs and the current note view.
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"
#include "toolkit/DialogTabCtrl.h"

class CSettingsDialog : public CBaseDlg
{
    DECLARE_DYNAMIC(CSettingsDialog)
public:
    enum { kPageCount = 7 };

    explicit CSettingsDialog(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnBnClickedApply();
    void OnBnClickedOk();
    void OnOK() override { OnBnClickedOk(); }

    // The pages' apply operations in tab order, stopping at the first that refuses; then the
    // tree, the tabs and the view take the settings. FALSE when a page refused.
    BOOL ApplyPages();
    CBaseDlg* GetPage(int nIndex) const;

    CDialogTabCtrl m_tabs;
    CButtonST m_btnOK, m_btnCancel, m_btnApply;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
