#pragma once
// File > Properties: the document's description, encryption and compression, and tray icon
// on three pages; OK hands them to the document, which writes them at its next save.
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"
#include "toolkit/DialogTabCtrl.h"

class CDlgPageProperties;

class CFilePropertiesDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CFilePropertiesDlg)
public:
    explicit CFilePropertiesDlg(CWnd* pParent = nullptr);
    ~CFilePropertiesDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;

    CDialogTabCtrl m_tabs;
    CButtonST m_btnOK, m_btnCancel;
    CDlgPageProperties* m_pPropertiesPage = nullptr;

private:
    // Hands the chosen icon to the document; TRUE when the document's icon changed.
    BOOL ApplyTrayIcon();
};
