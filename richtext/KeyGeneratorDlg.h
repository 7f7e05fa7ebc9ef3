#pragma once
// "Login\Key Generator": a modeless dialog that makes a random login and password from the
// ticked character classes and copies either to the clipboard. One runs at a time.
#include "framework/Edit.h"
#include "framework/SpinButtonCtrl.h"
#include "richtext/KeyGeneration.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CKeyGeneratorDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CKeyGeneratorDlg)
public:
    explicit CKeyGeneratorDlg(CWnd* pParent = nullptr);

    // Shows the dialog, or says that it runs already.
    static void Open(CWnd* pParent);
    // Where the numbers behind each character come from: 0 to the bound less one.
    static int (*s_pfnRandom)(int nBound);

    // A text of that many characters from the ticked classes.
    CString Generate(int nLength);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

    int m_bUpper = TRUE, m_bLower = TRUE, m_bDigits = TRUE, m_bSymbols = FALSE;
    int m_nLoginLength = 10, m_nPasswordLength = 10;
    CEdit m_editOwn, m_editLogin, m_editPassword;
    CSpinButtonCtrl m_spinLogin, m_spinPassword;
    CButtonST m_btnBoth, m_btnLogin, m_btnPassword, m_btnCopyLogin, m_btnCopyPassword, m_btnClose;

protected:
    void PostNcDestroy() override;
    void OnGenerateLogin();
    void OnGeneratePassword();
    void OnGenerateBoth();
    void OnCopyLogin();
    void OnCopyPassword();
    void UpdateCopyButtons();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bRunning = FALSE;  // shown by Open: the window owns the object
    void Copy(CEdit& edit);
};
