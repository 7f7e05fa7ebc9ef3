#pragma once
// File properties, second page: encryption under a passphrase and compression.
#include "resources/ToolDialogIds.h"
#include "toolkit/BaseDlg.h"
#include "tools/EncryptionChoice.h"

class CDlgPageEncrypt : public CBaseDlg
{
    DECLARE_DYNAMIC(CDlgPageEncrypt)
public:
    explicit CDlgPageEncrypt(CWnd* pParent = nullptr);
    ~CDlgPageEncrypt() override;

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnEncryptClicked();

    BOOL IsEncryptChecked() const { return IsDlgButtonChecked(IDC_ENCRYPT) == BST_CHECKED; }
    BOOL IsCompressChecked() const { return IsDlgButtonChecked(IDC_COMPRESS) == BST_CHECKED; }

    CEncryptionChoice m_choice;
    // The masked questions and the information boxes; tests put their own in its place.
    static CPassphraseAsker* s_pAsker;

protected:
    DECLARE_MESSAGE_MAP()
};

extern CDlgPageEncrypt* g_pDlgPageEncrypt;
