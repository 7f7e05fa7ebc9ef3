/*
 * Runs a modal picker whose tabs show icons by number range. OnInitDialog builds the pages from
 * kPages, OK takes the current page's choice and puts it among the recent icons, and OnDestroy
 * saves the open tab and the favorites. The favorites live in a global array that is written out
 * and emptied when the window goes, on Cancel as well as on OK.
 */
#include "tools/SelectIconDialog.h"
#include "tools/ButtonLook.h"
#include "app/BasedApp.h"
#include "app/Translator.h"
#include "resources/ToolDialogIds.h"
#include "resources/resource.h"
#include "tools/BasePageIcon.h"

IMPLEMENT_DYNAMIC(CSelectIconDialog, CBaseDlg)

BEGIN_MESSAGE_MAP(CSelectIconDialog, CBaseDlg)
    ON_BN_CLICKED(IDOK, OnBnClickedOk)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(CSelectIconDialog)
    DYNAMIC_MAP_XY_ENTRY(IDC_DIALOG_TABS, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDOK, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
END_DYNAMIC_MAP()

CSelectIconDialog* g_pSelectIconDialog = nullptr;

namespace {

const char kSection[] = "CSelectIconDialog";

struct PageRow
{
    const char* pszCaption;
    UINT nTemplate;
    int nFirst, nLast;
};

// A row's position is its page index: it must agree with kRecentPage, kFavoritesPage and
// kCustomPage, and it is what the CurrentTab setting remembers. Folders to Application cover icons
// 1 to 622 with no gap or overlap, though not in number order: Arrows ends at 121, Charts starts
// at 122 and Misc at 138.
const PageRow kPages[CSelectIconDialog::kPageCount] = {
    { "Recent", IDD_ICON_PAGE, -2, -2 },           { "Favorites", IDD_ICON_PAGE_FAVORITES, 1, 15 },
    { "Folders", IDD_ICON_PAGE, 1, 15 },           { "Documents", IDD_ICON_PAGE, 16, 77 },
    { "Net", IDD_ICON_PAGE, 78, 99 },              { "Misc", IDD_ICON_PAGE, 138, 164 },
    { "Charts", IDD_ICON_PAGE, 122, 137 },         { "Figures", IDD_ICON_PAGE, 182, 225 },
    { "Arrows", IDD_ICON_PAGE, 100, 121 },         { "Tree", IDD_ICON_PAGE, 165, 181 },
    { "Toolbars", IDD_ICON_PAGE, 226, 277 },       { "Application", IDD_ICON_PAGE, 278, 622 },
    { "All", IDD_ICON_PAGE, -1, -1 },              { "Custom", IDD_ICON_PAGE_CUSTOM, 623, -1 },
};

}  // namespace

CSelectIconDialog::CSelectIconDialog(int nSelectedIcon, CWnd* pParent)
    : CBaseDlg(IDD_SELECT_ICON, pParent), m_nSelectedIcon(nSelectedIcon)
{
    m_strName = kSection;
    g_pSelectIconDialog = this;
}

CSelectIconDialog::~CSelectIconDialog()
{
    // A later picker may have taken over the pointer, so it is cleared only while it still names
    // this one.
    if (g_pSelectIconDialog == this)
        g_pSelectIconDialog = nullptr;
}

BOOL CSelectIconDialog::PickIcon(int& nIcon, CWnd* pParent)
{
    CSelectIconDialog dlg(nIcon, pParent);
    // The dialog starts out holding nIcon, so OK without a new choice returns the same icon. A
    // start of -1 with no choice gives FALSE and leaves nIcon as it was.
    if (dlg.DoModal() != IDOK || dlg.m_nSelectedIcon < 0)
        return FALSE;
    nIcon = dlg.m_nSelectedIcon;
    return TRUE;
}

void CSelectIconDialog::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DIALOG_TABS, m_tabs);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CSelectIconDialog::PreTranslateMessage(MSG* pMsg)
{
    return m_tabs.TranslatePageKey(pMsg) || CBaseDlg::PreTranslateMessage(pMsg);
}

BOOL CSelectIconDialog::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    CButtonLook::Apply({ { &m_btnOK, IDI_BUTTON_OK, "Set new icon", nullptr },
                       { &m_btnCancel, IDI_BUTTON_CANCEL, "Close this dialog without change icon", nullptr } });

    for (int i = 0; i < kPageCount; ++i) {
        const PageRow& row = kPages[i];
        CBasePageIcon* pPage = new CBasePageIcon(m_nSelectedIcon, row.nFirst, row.nLast, row.nTemplate);
        // Create delivers WM_INITDIALOG before it returns, so the flags have to be set first for
        // the page's own setup to see them.
        pPage->m_bRecentPage = i == kRecentPage;
        pPage->m_bFavoritesPage = i == kFavoritesPage;
        pPage->m_bCustomPage = i == kCustomPage;
        pPage->Create(row.nTemplate, this);
        m_tabs.AddPage(i, TranslateText(row.pszCaption), -1, pPage);
    }
    m_tabs.InitPages();
    int nTab = g_pBasedApp ? g_pBasedApp->GetSettingInt(kSection, "CurrentTab", 11) : 11;
    // The default 11 is the Application page; a stored index outside 0 to 13, such as 14, opens
    // Recent.
    m_tabs.SelectPage(nTab >= 0 && nTab < kPageCount ? nTab : 0);
    m_btnCancel.SetWindowText(TranslateText("Cancel"));
    SetWindowText(TranslateText("Select icon"));
    return FALSE;  // the page's list has the focus
}

CBasePageIcon* CSelectIconDialog::GetPage(int nIndex) const
{
    return static_cast<CBasePageIcon*>(m_tabs.GetPage(nIndex));
}

void CSelectIconDialog::OnBnClickedOk()
{
    int nCurrent = m_tabs.GetCurrentPage();
    CBasePageIcon* pPage = GetPage(nCurrent);
    if (pPage) {
        pPage->OnOK();
        if (pPage->m_nChosenIcon != -1)
            m_nSelectedIcon = pPage->m_nChosenIcon;
    }
    CBasePageIcon* pRecent = GetPage(kRecentPage);
    // A pick made on the Recent page leaves the order alone. Otherwise picking 4 with 7 and 9
    // remembered stores 4, 7, 9 under the suffixes 0, 1 and 2, and at most kMaxRecent entries are
    // written.
    if (pRecent && nCurrent != kRecentPage && g_pBasedApp) {
        pRecent->m_aRecentIcons.InsertAt(0, (UINT)m_nSelectedIcon);
        for (int i = 0; i < pRecent->m_aRecentIcons.GetSize() && i < kMaxRecent; ++i) {
            CString strKey;
            strKey.Format("m_aRecentsIcons%d", i);
            g_pBasedApp->WriteSettingInt(kSection, strKey, (int)pRecent->m_aRecentIcons[i]);
        }
    }
    EndDialog(IDOK);
}

void CSelectIconDialog::OnDestroy()
{
    if (g_pBasedApp) {
        // A window gets WM_DESTROY before its children do, so the tab control can still tell its
        // current page.
        g_pBasedApp->WriteSettingInt(kSection, "CurrentTab", m_tabs.GetCurrentPage());
        g_pBasedApp->WriteSettingInt(kSection, "iSizeFavoritesIcons", (int)g_aFavoriteIcons.GetSize());
        for (int i = 0; i < g_aFavoriteIcons.GetSize(); ++i) {
            CString strKey;
            strKey.Format("m_aFavoritesIcons%d", i);
            g_pBasedApp->WriteSettingInt(kSection, strKey, (int)g_aFavoriteIcons[i]);
        }
    }
    // The array may be emptied only after the loop above has stored it.
    g_aFavoriteIcons.RemoveAll();
    g_pFavoritesIconPage = nullptr;
    CBaseDlg::OnDestroy();
}
