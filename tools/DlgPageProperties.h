#pragma once
// File properties, third page: the document's own tray icon, picked from a file or cleared,
// and the shell's properties of the file.
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CDlgPageProperties : public CBaseDlg
{
    DECLARE_DYNAMIC(CDlgPageProperties)
public:
    enum EIconChange { kIconKept, kIconPicked, kIconCleared };

    explicit CDlgPageProperties(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    // The picked icon goes to "Temp\customicon.ico"; the document takes it at OK.
    void OnCustomTrayIcon();
    void OnClearTrayIcon();
    void OnSystemProperties();

    static CString CustomIconPath();

    CButtonST m_btnCustomIcon, m_btnSystemProperties, m_btnClearIcon;
    EIconChange m_iconChange = kIconKept;

protected:
    DECLARE_MESSAGE_MAP()
};
