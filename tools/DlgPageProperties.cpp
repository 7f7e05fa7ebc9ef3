/*
 * Lets the user pick or clear a document's tray icon and open the system properties of the file. A
 * picked icon is extracted, written to one fixed file and then only noted in m_iconChange;
 * clearing just changes that note. The document itself is not touched, so the page's owner has to
 * act on m_iconChange.
 */
#include "tools/DlgPageProperties.h"
#include "tools/ButtonLook.h"
#include "app/BasedApp.h"
#include "app/MessageBoxes.h"
#include "app/Translator.h"
#include "toolkit/BasedMainFrame.h"
#include "resources/AppDialogIds.h"
#include "resources/ToolDialogIds.h"
#include "resources/resource.h"
#include "tools/IconFile.h"

IMPLEMENT_DYNAMIC(CDlgPageProperties, CBaseDlg)

BEGIN_MESSAGE_MAP(CDlgPageProperties, CBaseDlg)
    ON_BN_CLICKED(IDC_CUSTOM_TRAY_ICON, OnCustomTrayIcon)
    ON_BN_CLICKED(IDC_CLEAR_TRAY_ICON, OnClearTrayIcon)
    ON_BN_CLICKED(IDC_SYSTEM_PROPERTIES, OnSystemProperties)
END_MESSAGE_MAP()

namespace {
const char kSection[] = "CFilePropertiesDlg";
}

CDlgPageProperties::CDlgPageProperties(CWnd* pParent) : CBaseDlg(IDD_PAGE_PROPERTIES, pParent)
{
    m_strName = "CDlgPageProperties";
    FixLayout();
}

// The name is fixed, so a second pick replaces the file of the first. Without an application
// object the path is relative to the current directory.
CString CDlgPageProperties::CustomIconPath()
{
    return g_pBasedApp ? g_pBasedApp->GetTempFolder() + "customicon.ico" : CString("customicon.ico");
}

void CDlgPageProperties::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CUSTOM_TRAY_ICON, m_btnCustomIcon);
    DDX_Control(pDX, IDC_SYSTEM_PROPERTIES, m_btnSystemProperties);
    DDX_Control(pDX, IDC_CLEAR_TRAY_ICON, m_btnClearIcon);
}

BOOL CDlgPageProperties::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    CButtonLook::Apply({ { &m_btnCustomIcon, IDR_TRAY, "Select icon for tray for this file", "Custom Tray Icon" },
                       { &m_btnSystemProperties, IDI_TOOL_CHOOSE, "System properties of current file",
                         "System Properties" },
                       { &m_btnClearIcon, IDI_TOOL_DELETE, "Reset a current tray icon", "Clear Tray Icon" } });
    return TRUE;
}

void CDlgPageProperties::OnCustomTrayIcon()
{
    CString strFile;
    int nIndex = 0;
    if (!ChooseIcon(this, kSection, strFile, nIndex))
        return;
    HICON hIcon = ExtractIconFromFile(strFile, nIndex);
    // The folder may not exist yet; if it does, the call fails and the result is ignored.
    if (g_pBasedApp)
        ::CreateDirectoryA(g_pBasedApp->GetTempFolder(), nullptr);
    BOOL bWritten = hIcon && WriteIconFile(hIcon, CustomIconPath(), TRUE);
    // The extracted icon belongs to this method and is freed on success and failure alike. Below,
    // hIcon is only compared with null to choose the message.
    if (hIcon)
        ::DestroyIcon(hIcon);
    if (!bWritten) {
        CString strText;
        strText.Format("No tray icon was taken from \"%s\" (icon %d): %s", (const char*)strFile, nIndex,
                       hIcon ? "the icon file could not be written." : "the file holds no icon there.");
        ShowInformation(strText, this);
        return;
    }
    // Reached only once the file is written, so a failed pick leaves the earlier choice standing.
    m_iconChange = kIconPicked;
}

void CDlgPageProperties::OnClearTrayIcon()
{
    m_iconChange = kIconCleared;
}

void CDlgPageProperties::OnSystemProperties()
{
    // With a main window of another kind, or none, the click does nothing.
    if (CBasedMainFrame* pFrame = dynamic_cast<CBasedMainFrame*>(AfxGetMainWnd()))
        pFrame->OnFileProperties();
}
