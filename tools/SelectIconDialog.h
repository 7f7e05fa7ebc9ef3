#pragma once
// The icon picker: fourteen pages of note icons; after IDOK m_nSelectedIcon holds the
// chosen icon, which also goes to the front of the recent icons.
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"
#include "toolkit/DialogTabCtrl.h"

class CBasePageIcon;

class CSelectIconDialog : public CBaseDlg
{
    DECLARE_DYNAMIC(CSelectIconDialog)
public:
    enum { kPageCount = 14, kRecentPage = 0, kFavoritesPage = 1, kCustomPage = 13, kMaxRecent = 50 };

    CSelectIconDialog(int nSelectedIcon, CWnd* pParent = nullptr);
    ~CSelectIconDialog() override;

    // Runs the picker starting at nIcon: TRUE and the chosen icon, FALSE on Cancel or
    // when no icon was chosen.
    static BOOL PickIcon(int& nIcon, CWnd* pParent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnBnClickedOk();
    void OnOK() override { OnBnClickedOk(); }

    CBasePageIcon* GetPage(int nIndex) const;
    CDialogTabCtrl m_tabs;
    CButtonST m_btnOK, m_btnCancel;
    INT32 m_nSelectedIcon;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()
};

extern CSelectIconDialog* g_pSelectIconDialog;
