/*
 * Edits the properties of the open document on three tab pages and applies them together on OK.
 * OnInitDialog builds the pages; OnOK reads two of them through the globals g_pDlgPageDescription
 * and g_pDlgPageEncrypt, and ApplyTrayIcon reads the third through m_pPropertiesPage. Encryption,
 * compression and passphrase go to the application object, the texts and the icon to g_pDoc, which
 * is marked modified only when a value differs or an icon change was applied.
 */
#include "tools/FilePropertiesDlg.h"
#include "tools/ButtonLook.h"
#include "app/BasedApp.h"
#include "app/Translator.h"
#include "model/ContentsCodec.h"
#include "model/DocumentHooks.h"
#include "model/VelmoraDoc.h"
#include "resources/ToolDialogIds.h"
#include "resources/resource.h"
#include "tools/DlgPageDescription.h"
#include "tools/DlgPageEncrypt.h"
#include "tools/DlgPageProperties.h"

IMPLEMENT_DYNAMIC(CFilePropertiesDlg, CBaseDlg)

CFilePropertiesDlg::CFilePropertiesDlg(CWnd* pParent) : CBaseDlg(IDD_FILE_PROPERTIES, pParent)
{
    m_strName = "CFilePropertiesDlg";
    FixLayout();
}

// The icon file goes with the dialog; an icon applied by OK is by then held in the document as
// bytes.
CFilePropertiesDlg::~CFilePropertiesDlg()
{
    ::DeleteFileA(CDlgPageProperties::CustomIconPath());
}

void CFilePropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DIALOG_TABS, m_tabs);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CFilePropertiesDlg::PreTranslateMessage(MSG* pMsg)
{
    // The tabs see each key first; the base class gets only what they did not use.
    return m_tabs.TranslatePageKey(pMsg) || CBaseDlg::PreTranslateMessage(pMsg);
}

BOOL CFilePropertiesDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    SetWindowText(TranslateText("File Properties"));
    CButtonLook::Apply({ { &m_btnOK, IDI_BUTTON_OK, "Set properties to current file", nullptr },
                       { &m_btnCancel, IDI_BUTTON_CANCEL, "Close this dialog and cancel changes", "Cancel" } });

    CDlgPageDescription* pDescription = new CDlgPageDescription;
    pDescription->Create(IDD_PAGE_DESCRIPTION, this);
    m_tabs.AddPage(0, TranslateText("File Description"), -1, pDescription);
    CDlgPageEncrypt* pEncrypt = new CDlgPageEncrypt;
    pEncrypt->Create(IDD_PAGE_ENCRYPT, this);
    m_tabs.AddPage(1, TranslateText("Encryption"), -1, pEncrypt);
    m_pPropertiesPage = new CDlgPageProperties;
    m_pPropertiesPage->Create(IDD_PAGE_PROPERTIES, this);
    m_tabs.AddPage(2, TranslateText("Other Properties"), -1, m_pPropertiesPage);
    m_tabs.InitPages();
    m_tabs.SelectPage(0);
    // FALSE keeps the dialog manager from setting the focus itself.
    return FALSE;
}

BOOL CFilePropertiesDlg::ApplyTrayIcon()
{
    if (!g_pDoc || !m_pPropertiesPage || m_pPropertiesPage->m_iconChange == CDlgPageProperties::kIconKept)
        return FALSE;
    if (m_pPropertiesPage->m_iconChange == CDlgPageProperties::kIconCleared) {
        g_pDoc->UseDefaultTrayIcon();
    } else {
        CString strPath = CDlgPageProperties::CustomIconPath();
        HICON hIcon = (HICON)::LoadImageA(nullptr, strPath, IMAGE_ICON, 16, 16,
                                          LR_LOADFROMFILE | LR_VGACOLOR | LR_LOADTRANSPARENT);
        // A file that does not load leaves the document's icon as it was.
        if (!hIcon)
            return FALSE;
        g_pDoc->SetTrayIcon(hIcon);
        // The raw bytes are kept beside the handle, because the destructor deletes the file.
        g_pDoc->m_aCustomIcon = CContentsCodec::ReadWholeFile(strPath);
        g_pDoc->m_bCustomIcon = 1;
    }
    if (g_pDoc->m_hTrayIcon)
        CDocumentHooks::pfnShowTrayIcon(g_pDoc->m_hTrayIcon);
    return TRUE;
}

void CFilePropertiesDlg::OnOK()
{
    if (!g_pDlgPageDescription || !g_pDlgPageEncrypt) {
        AfxMessageBox(TranslateText("Internal error - datas not set"), MB_OK);
        EndDialog(IDOK);
        return;
    }
    BOOL bChanged = FALSE;
    if (g_pBasedApp) {
        BYTE bEncrypt = g_pDlgPageEncrypt->IsEncryptChecked() ? 1 : 0;
        BYTE bCompress = g_pDlgPageEncrypt->IsCompressChecked() ? 1 : 0;
        // Without encryption the passphrase is stored empty, so switching encryption off also
        // drops the old one.
        CString strPassphrase = bEncrypt ? g_pDlgPageEncrypt->m_choice.m_strPassphrase : CString();
        // This comparison must stay ahead of the assignments, which overwrite the old values. Both
        // sides are brought to 0 or 1, so a stored 2 against a ticked box is no change.
        bChanged = bEncrypt != (g_pBasedApp->m_bEncrypt ? 1 : 0) || bCompress != (g_pBasedApp->m_bCompress ? 1 : 0) ||
                   (bEncrypt && strPassphrase != g_pBasedApp->m_strPassphrase);
        g_pBasedApp->m_bEncrypt = bEncrypt;
        g_pBasedApp->m_bCompress = bCompress;
        g_pBasedApp->m_strPassphrase = strPassphrase;
    }
    // Brings the text of the controls into the page's strings, which are compared below.
    g_pDlgPageDescription->UpdateData(TRUE);
    if (g_pDoc) {
        CString* fields[] = { &g_pDoc->m_strAuthor, &g_pDoc->m_strDescription, &g_pDoc->m_strComments };
        const CString* values[] = { &g_pDlgPageDescription->m_strAuthor, &g_pDlgPageDescription->m_strDescription,
                                    &g_pDlgPageDescription->m_strComments };
        for (int i = 0; i < 3; ++i)
            if (*fields[i] != *values[i]) {
                *fields[i] = *values[i];
                bChanged = TRUE;
            }
        // A statement of its own, so that the icon is applied even when bChanged is already TRUE.
        if (ApplyTrayIcon())
            bChanged = TRUE;
        if (bChanged)
            g_pDoc->SetModifiedFlag(TRUE);
    }
    EndDialog(IDOK);
}
