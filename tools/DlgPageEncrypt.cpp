/*
 * Connects the encryption and compression boxes of a dialog page to the application's settings.
 * The constructor copies the encryption state into m_choice, which then decides what each click on
 * the encryption box leads to. Its questions and messages come back through s_pAsker, by default a
 * pair of modal boxes over the page. The application's settings are only read here.
 */
#include "tools/DlgPageEncrypt.h"
#include "app/BasedApp.h"
#include "app/MessageBoxes.h"
#include "app/Translator.h"
#include "resources/ToolDialogIds.h"
#include "resources/resource.h"
#include "toolkit/BaseInputStringDlg.h"

IMPLEMENT_DYNAMIC(CDlgPageEncrypt, CBaseDlg)

BEGIN_MESSAGE_MAP(CDlgPageEncrypt, CBaseDlg)
    ON_BN_CLICKED(IDC_ENCRYPT, OnEncryptClicked)
END_MESSAGE_MAP()

CDlgPageEncrypt* g_pDlgPageEncrypt = nullptr;

namespace {

// The masked input dialog and the information box.
class CDialogAsker : public CPassphraseAsker
{
public:
    BOOL Ask(const CString& strCaption, CString& strEntry) override
    {
        CBaseInputStringDlg dlg(CString(), strCaption, IDD_INPUT_PASSWORD, g_pDlgPageEncrypt);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        // Set on OK only, so a cancelled question leaves the caller's text untouched.
        strEntry = dlg.m_strResult;
        return TRUE;
    }
    void Tell(const CString& strText) override { ShowInformation(strText, g_pDlgPageEncrypt); }
};

CDialogAsker g_dialogAsker;

}  // namespace

CPassphraseAsker* CDlgPageEncrypt::s_pAsker = &g_dialogAsker;

CDlgPageEncrypt::CDlgPageEncrypt(CWnd* pParent)
    : CBaseDlg(IDD_PAGE_ENCRYPT, pParent),
      m_choice(g_pBasedApp && g_pBasedApp->m_bEncrypt, g_pBasedApp ? g_pBasedApp->m_strPassphrase : CString())
{
    m_strName = "CDlgPageEncrypt";
    FixLayout();
    g_pDlgPageEncrypt = this;
}

CDlgPageEncrypt::~CDlgPageEncrypt()
{
    // Cleared only while it still points here, so that a newer page keeps its entry.
    if (g_pDlgPageEncrypt == this)
        g_pDlgPageEncrypt = nullptr;
}

BOOL CDlgPageEncrypt::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    CheckDlgButton(IDC_ENCRYPT, m_choice.m_bDocumentEncrypted ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_COMPRESS, g_pBasedApp && g_pBasedApp->m_bCompress ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_ENCRYPT, TranslateText(
        "Encrypted use Blowfish algoritm (from 5 to 448 bit encryption) (decrease store on disk speed)"));
    SetDlgItemText(IDC_COMPRESS, TranslateText("Compress content (decrease store on disk speed)"));
    return TRUE;
}

void CDlgPageEncrypt::OnEncryptClicked()
{
    // The box has already changed when the click arrives, so its new state is what gets judged. A
    // refused change is put back by the next line, and CheckDlgButton sends no click that would
    // start this again.
    BOOL bTicked = m_choice.OnClick(IsEncryptChecked(), *s_pAsker);
    CheckDlgButton(IDC_ENCRYPT, bTicked ? BST_CHECKED : BST_UNCHECKED);
}
