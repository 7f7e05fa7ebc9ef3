/*
 * Shows the folder tab settings and carries them back when ApplyChanges is called. The colour is
 * read in the constructor, handed to the picker in OnInitDialog and taken from the picker on
 * applying. The switches go through the settings object and are left out when there is none, while
 * the confirmations and the colour are handled either way.
 */
#include "tools/SettingPageFolders.h"
#include "app/Translator.h"
#include "app/VelmoraSettings.h"
#include "mainwnd/MainFrame.h"
#include "resources/ToolDialogIds.h"
#include "tools/SettingPageHelpers.h"

using namespace SettingPages;

IMPLEMENT_DYNAMIC(CSettingPageFolders, CBaseDlg)

BEGIN_MESSAGE_MAP(CSettingPageFolders, CBaseDlg)
END_MESSAGE_MAP()

CSettingPageFolders::CSettingPageFolders(CWnd* pParent)
    : CBaseDlg(IDD_SETTINGS_FOLDERS, pParent), m_clrActive(ReadColor("clrFolderText", 0))
{
    m_strName = "CSettingPageFolders";
    FixLayout();
}

void CSettingPageFolders::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    // UpdateData in ApplyChanges runs this exchange again, when the picker is already attached; it
    // must not be attached a second time.
    if (!m_pickerActive.m_hWnd)
        DDX_Control(pDX, IDC_FOLDERS_ACTIVE_COLOR, m_pickerActive);
}

BOOL CSettingPageFolders::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    m_pickerActive.SetColor(m_clrActive);
    if (g_pSettings) {
        ShowSwitch(this, IDC_FOLDERS_ICONS, g_pSettings->m_bEnableTabIcons);
        ShowSwitch(this, IDC_FOLDERS_BOTTOM, g_pSettings->m_bShowTabAsBottom);
        ShowSwitch(this, IDC_FOLDERS_TIPS, g_pSettings->m_bShowTipsOnFolder);
    }
    ShowAskOnce(this, IDC_FOLDERS_DELETE, "DelPage");
    ShowAskOnce(this, IDC_FOLDERS_SORT, "PageSort");
    const struct
    {
        int nId;
        const char* pszText;
    } texts[] = { { IDC_FOLDERS_ICONS, "Enable Folder Icons" }, { IDC_FOLDERS_BOTTOM, "Show Folders On Bottom" },
                  { IDC_FOLDERS_TIPS, "Show Folders Tooltip" },  { 1188, "Acception on Operations" },
                  { IDC_FOLDERS_DELETE, "Delete folder" },       { IDC_FOLDERS_SORT, "Sort folders" },
                  { 1189, "Active Folder Color" } };
    for (const auto& t : texts)
        SetDlgItemText(t.nId, TranslateText(t.pszText));
    return TRUE;
}

BOOL CSettingPageFolders::ApplyChanges()
{
    if (!UpdateData(TRUE))
        return FALSE;
    if (g_pSettings) {
        ApplySwitch(this, IDC_FOLDERS_TIPS, "m_bShowTipsOnFolder", g_pSettings->m_bShowTipsOnFolder);
        ApplySwitch(this, IDC_FOLDERS_ICONS, "m_bEnableTabIcons", g_pSettings->m_bEnableTabIcons);
        // Reduced to 0 or 1 so that it can be compared with the stored byte.
        BYTE bBottom = IsDlgButtonChecked(IDC_FOLDERS_BOTTOM) ? 1 : 0;
        // This switch is handled by hand because a change also moves the tabs bar. An unchanged
        // value skips the docking, the new layout and the write.
        if (bBottom != g_pSettings->m_bShowTabAsBottom) {
            g_pSettings->m_bShowTabAsBottom = bBottom;
            // The bar may have no window yet; then only the setting changes.
            if (g_pMainFrame && g_pMainFrame->GetTabsBar().m_hWnd) {
                g_pMainFrame->DockControlBar(&g_pMainFrame->GetTabsBar(),
                                             bBottom ? AFX_IDW_DOCKBAR_BOTTOM : AFX_IDW_DOCKBAR_TOP);
                g_pMainFrame->RecalcLayout(TRUE);
            }
            WriteInt("m_bShowTabAsBottom", bBottom);
        }
    }
    ApplyAskOnce(this, IDC_FOLDERS_DELETE, "DelPage");
    ApplyAskOnce(this, IDC_FOLDERS_SORT, "PageSort");
    // Written on each apply, even if the colour is the same.
    WriteInt("clrFolderText", (int)m_pickerActive.GetColor());
    return TRUE;
}
