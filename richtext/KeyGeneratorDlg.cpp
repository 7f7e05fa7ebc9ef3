/*
 * Runs the modeless window that generates a login and a password and copies them to the clipboard.
 * Open creates the object on the heap and raises a flag that blocks a second window; OnCancel
 * lowers the flag and destroys the window, after which PostNcDestroy frees the object. Each
 * generate handler first pulls the ticks and lengths into the members with UpdateData, then has
 * Generate make the text through s_pfnRandom. The copy buttons follow the contents of the two
 * result fields.
 */
#include "richtext/KeyGeneratorDlg.h"
#include "app/ClipboardHelpers.h"
#include "app/Translator.h"
#include "app/VelmoraSettings.h"
#include "framework/WinApp.h"
#include "resources/RichTextIds.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CKeyGeneratorDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CKeyGeneratorDlg, CBaseDlg)
    ON_BN_CLICKED(IDC_KEY_GENERATE_LOGIN, OnGenerateLogin)
    ON_BN_CLICKED(IDC_KEY_GENERATE_PASSWORD, OnGeneratePassword)
    ON_BN_CLICKED(IDC_KEY_GENERATE_BOTH, OnGenerateBoth)
    ON_BN_CLICKED(IDC_KEY_COPY_LOGIN, OnCopyLogin)
    ON_BN_CLICKED(IDC_KEY_COPY_PASSWORD, OnCopyPassword)
    ON_EN_CHANGE(IDC_KEY_LOGIN, UpdateCopyButtons)
    ON_EN_CHANGE(IDC_KEY_PASSWORD, UpdateCopyButtons)
END_MESSAGE_MAP()

int (*CKeyGeneratorDlg::s_pfnRandom)(int) = KeyGeneration::SecureRandomBelow;

namespace
{
BYTE s_bOpenWithoutSettings = 0;  // the running-instance flag where there is no settings object

// Returns a reference, so that the same call serves for reading and for setting. The place is
// picked at each call, by whether g_pSettings exists at that moment.
BYTE& OpenFlag()
{
    return g_pSettings ? g_pSettings->m_bKeyGeneratorOpen : s_bOpenWithoutSettings;
}
}

CKeyGeneratorDlg::CKeyGeneratorDlg(CWnd* pParent) : CBaseDlg(IDD_KEY_GENERATOR, pParent)
{
    m_strName = "CKeyGeneratorDlg";
}

void CKeyGeneratorDlg::Open(CWnd* pParent)
{
    if (OpenFlag())
    {
        AfxMessageBox(TranslateText("Login/Key Generate Dialog already run!"));
        return;
    }
    CKeyGeneratorDlg* pDialog = new CKeyGeneratorDlg(pParent);
    if (!pDialog->Create(IDD_KEY_GENERATOR, pParent))
    {
        // The object is still ours to delete here: m_bRunning is FALSE until creation has
        // succeeded, so PostNcDestroy cannot have freed it already.
        delete pDialog;
        AfxMessageBox(TranslateText("Error creating Dialog"));
        return;
    }
    // From here on the window owns the object, and the pointer must not be used once the window is
    // destroyed.
    pDialog->m_bRunning = TRUE;
    pDialog->ShowWindow(SW_SHOW);
    OpenFlag() = 1;
}

void CKeyGeneratorDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KEY_OWN, m_editOwn);
    DDX_Control(pDX, IDC_KEY_LOGIN, m_editLogin);
    DDX_Control(pDX, IDC_KEY_PASSWORD, m_editPassword);
    DDX_Control(pDX, IDC_KEY_LOGIN_SPIN, m_spinLogin);
    DDX_Control(pDX, IDC_KEY_PASSWORD_SPIN, m_spinPassword);
    DDX_Control(pDX, IDC_KEY_GENERATE_BOTH, m_btnBoth);
    DDX_Control(pDX, IDC_KEY_GENERATE_LOGIN, m_btnLogin);
    DDX_Control(pDX, IDC_KEY_GENERATE_PASSWORD, m_btnPassword);
    DDX_Control(pDX, IDC_KEY_COPY_LOGIN, m_btnCopyLogin);
    DDX_Control(pDX, IDC_KEY_COPY_PASSWORD, m_btnCopyPassword);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
    DDX_Check(pDX, IDC_KEY_UPPER, m_bUpper);
    DDX_Check(pDX, IDC_KEY_LOWER, m_bLower);
    DDX_Check(pDX, IDC_KEY_DIGITS, m_bDigits);
    DDX_Check(pDX, IDC_KEY_SYMBOLS, m_bSymbols);
    DDX_Text(pDX, IDC_KEY_LOGIN_LENGTH, m_nLoginLength);
    DDX_Text(pDX, IDC_KEY_PASSWORD_LENGTH, m_nPasswordLength);
}

BOOL CKeyGeneratorDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    SetWindowText(TranslateText("Login\\Key Generator"));
    // Member pointers let one static table serve any instance; the loop below applies each row to
    // this dialog's own button.
    static const struct { CButtonST CKeyGeneratorDlg::*pButton; UINT nIcon; const char* pszTip; const char* pszText; } kButtons[] = {
        { &CKeyGeneratorDlg::m_btnClose, IDI_BUTTON_CANCEL, "Close this dialog", "Close" },
        { &CKeyGeneratorDlg::m_btnLogin, IDI_KEY_LOGIN, "Generate login", "Login" },
        { &CKeyGeneratorDlg::m_btnPassword, IDI_KEY_PASSWORD, "Generate password", "Password" },
        { &CKeyGeneratorDlg::m_btnBoth, IDI_KEY_PASSWORD, "Generate login and password", "Login/Password" },
        { &CKeyGeneratorDlg::m_btnCopyPassword, IDI_KEY_COPY, "Copy generated password to buffer", "Copy Password to buffer" },
        { &CKeyGeneratorDlg::m_btnCopyLogin, IDI_KEY_COPY, "Copy generated login to buffer", "Copy Login to buffer" },
    };
    for (const auto& button : kButtons)
        (this->*button.pButton).Decorate(button.nIcon, TranslateText(button.pszTip), TranslateText(button.pszText));
    static const struct { UINT nId; const char* pszText; } kLabels[] = {
        { IDC_KEY_CHARS_LABEL, "Chars" }, { IDC_KEY_COUNT_LABEL, "Chars Count" }, { IDC_KEY_RESULT_LABEL, "Result" },
        { IDC_KEY_LOGIN_LABEL, "Login" }, { IDC_KEY_PASSWORD_LABEL, "Password" },
        { IDC_KEY_LOGIN_LENGTH_LABEL, "Login lenght (4-150chars) :" },
        { IDC_KEY_PASSWORD_LENGTH_LABEL, "Password lenght (4-150 chars) :" },
    };
    for (const auto& label : kLabels)
        SetDlgItemText(label.nId, TranslateText(label.pszText));
    // The range goes before the position, because an up-down control forces its position into the
    // range it has at that time.
    m_spinLogin.SetRange32(0, 999);
    m_spinLogin.SetPos(m_nLoginLength);
    m_spinPassword.SetRange32(0, 999);
    m_spinPassword.SetPos(m_nPasswordLength);
    // Sets the first state, before any change notice from the edits: a copy button is enabled only
    // when its field has text.
    UpdateCopyButtons();
    return TRUE;
}

CString CKeyGeneratorDlg::Generate(int nLength)
{
    // The ticks come from the members, so the caller must have run UpdateData(TRUE) before; the
    // user's own characters are read straight from their control.
    KeyClasses classes;
    classes.bUpper = m_bUpper != 0;
    classes.bLower = m_bLower != 0;
    classes.bDigits = m_bDigits != 0;
    classes.bSymbols = m_bSymbols != 0;
    m_editOwn.GetWindowText(classes.strOwn);
    const CString strResult = KeyGeneration::Generate(nLength, classes, s_pfnRandom);
    // True only when no class was ticked and the own characters were empty, so that TickedSets
    // fell back to upper case. Both the member and the box are set: with the box left clear, the
    // next UpdateData would bring the member back to FALSE.
    if (classes.bUpper && !m_bUpper)
    {
        m_bUpper = TRUE;
        CheckDlgButton(IDC_KEY_UPPER, BST_CHECKED);
    }
    return strResult;
}

void CKeyGeneratorDlg::OnGenerateLogin()
{
    UpdateData(TRUE);  // a length that is no number keeps the previous one
    m_editLogin.SetWindowText(Generate(m_nLoginLength));
}

void CKeyGeneratorDlg::OnGeneratePassword()
{
    UpdateData(TRUE);
    m_editPassword.SetWindowText(Generate(m_nPasswordLength));
}

void CKeyGeneratorDlg::OnGenerateBoth()
{
    UpdateData(TRUE);
    // One UpdateData serves both texts. If the first call falls back to upper case, the second
    // finds it already ticked in m_bUpper.
    m_editLogin.SetWindowText(Generate(m_nLoginLength));
    m_editPassword.SetWindowText(Generate(m_nPasswordLength));
}

void CKeyGeneratorDlg::Copy(CEdit& edit)
{
    // Takes what the field holds now, including anything the user typed over the generated text.
    CString strText;
    edit.GetWindowText(strText);
    CopyTextToClipboard(strText, m_hWnd);
}

void CKeyGeneratorDlg::OnCopyLogin()
{
    Copy(m_editLogin);
}

void CKeyGeneratorDlg::OnCopyPassword()
{
    Copy(m_editPassword);
}

void CKeyGeneratorDlg::UpdateCopyButtons()
{
    m_btnCopyLogin.EnableWindow(m_editLogin.GetWindowTextLength() > 0);
    m_btnCopyPassword.EnableWindow(m_editPassword.GetWindowTextLength() > 0);
}

void CKeyGeneratorDlg::OnCancel()
{
    // The flag is lowered before DestroyWindow, since PostNcDestroy may delete the object during
    // that call. A modeless window is ended by DestroyWindow, not EndDialog.
    OpenFlag() = 0;
    DestroyWindow();
}

void CKeyGeneratorDlg::PostNcDestroy()
{
    // An object that Open did not start belongs to its creator and is not deleted here.
    if (m_bRunning)
        delete this;
}
