/*
 * Hosts the option pages in a tab control and applies them together. OnInitDialog creates each
 * page, adds it under its index and reopens the tab used last; from then on GetPage finds pages by
 * that same index. ApplyPages first lets the pages store their values, then has the tree and the
 * active note view take them up, so the order of those two halves matters.
 */
#include "tools/SettingsDialog.h"
#include "tools/ButtonLook.h"
#include "app/BasedApp.h"
#include "app/Translator.h"
#include "editors/HTMLEdView.h"
#include "editors/TextView.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteViews.h"
#include "resources/ToolDialogIds.h"
#include "resources/resource.h"
#include "richtext/RTFView.h"
#include "tools/SettingPageFolders.h"
#include "tools/SettingPageGeneral.h"
#include "tools/SettingPageHTML.h"
#include "tools/SettingPageRTF.h"
#include "tools/SettingPageText.h"
#include "tools/SettingPageTree.h"
#include "tools/SettingsPageAutocalendar.h"

IMPLEMENT_DYNAMIC(CSettingsDialog, CBaseDlg)

BEGIN_MESSAGE_MAP(CSettingsDialog, CBaseDlg)
    ON_BN_CLICKED(IDC_APPLY, OnBnClickedApply)
    ON_BN_CLICKED(IDOK, OnBnClickedOk)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
const char kSection[] = "CSettingsDialog";
}

CSettingsDialog::CSettingsDialog(CWnd* pParent) : CBaseDlg(IDD_SETTINGS, pParent)
{
    m_strName = kSection;
    FixLayout();
}

void CSettingsDialog::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DIALOG_TABS, m_tabs);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_APPLY, m_btnApply);
}

// The tab control sees each message first, and the dialog's own key handling runs only for those
// it does not take.
BOOL CSettingsDialog::PreTranslateMessage(MSG* pMsg)
{
    return m_tabs.TranslatePageKey(pMsg) || CBaseDlg::PreTranslateMessage(pMsg);
}

BOOL CSettingsDialog::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    CButtonLook::Apply({ { &m_btnOK, IDI_BUTTON_OK, "Set new settings", "OK" },
                       { &m_btnCancel, IDI_BUTTON_CANCEL, "Close this dialog without change settings", "Cancel" },
                       { &m_btnApply, IDI_APPLY, "Apply new settings", "Apply" } });
    // Position in this table is the tab index, the order in which ApplyPages runs and the number
    // saved as "CurrentTab". Moving a row therefore makes a stored number open a different page.
    // The page constructors read their settings here, so each opening starts from the stored
    // values.
    struct
    {
        const char* pszCaption;
        CBaseDlg* pPage;
        UINT nTemplate;
    } pages[kPageCount] = {
        { "General", new CSettingPageGeneral, IDD_SETTINGS_GENERAL },
        { "Tree", new CSettingPageTree, IDD_SETTINGS_TREE },
        { "Folders", new CSettingPageFolders, IDD_SETTINGS_FOLDERS },
        { "Text", new CSettingPageText, IDD_SETTINGS_TEXT },
        { "RTF", new CSettingPageRTF, IDD_SETTINGS_RTF },
        { "HTML", new CSettingPageHTML, IDD_SETTINGS_HTML },
        { "Autocalendar", new CSettingsPageAutocalendar, IDD_SETTINGS_AUTOCALENDAR },
    };
    for (int i = 0; i < kPageCount; ++i) {
        pages[i].pPage->Create(pages[i].nTemplate, this);
        m_tabs.AddPage(i, TranslateText(pages[i].pszCaption), -1, pages[i].pPage);
    }
    SetWindowText(TranslateText("Settings"));
    m_tabs.InitPages();
    int nTab = g_pBasedApp ? g_pBasedApp->GetSettingInt(kSection, "CurrentTab", 0) : 0;
    // The stored number is used only from 0 to 6; a value such as 7 or -1 opens the first tab.
    m_tabs.SelectPage(nTab >= 0 && nTab < kPageCount ? nTab : 0);
    // FALSE tells the dialog manager not to set the focus to the default control.
    return FALSE;
}

CBaseDlg* CSettingsDialog::GetPage(int nIndex) const
{
    return static_cast<CBaseDlg*>(m_tabs.GetPage(nIndex));
}

// Pages before a refusing one have already stored their values and are not rolled back, but the
// tree and the view are not refreshed. If the third page refuses, the first two are stored and the
// last four are not asked.
BOOL CSettingsDialog::ApplyPages()
{
    for (int i = 0; i < kPageCount; ++i)
        if (GetPage(i) && !GetPage(i)->ApplyChanges())
            return FALSE;
    if (g_pLeftDlg)
        g_pLeftDlg->ApplyTreeSettings();
    // At most one branch runs. A null active view fails all three casts, so nothing is refreshed.
    if (CTextView* pText = dynamic_cast<CTextView*>(g_pActiveView))
        pText->ApplySettings();
    else if (CHTMLEdView* pHtml = dynamic_cast<CHTMLEdView*>(g_pActiveView))
        pHtml->ApplySettings();
    else if (CRTFView* pRich = dynamic_cast<CRTFView*>(g_pActiveView))
        pRich->ApplySettings();
    return TRUE;
}

void CSettingsDialog::OnBnClickedApply()
{
    ApplyPages();
}

void CSettingsDialog::OnBnClickedOk()
{
    ApplyPages();
    EndDialog(IDOK);
}

// Runs however the dialog is closed, so the tab is remembered after Cancel too. It is read before
// the base handler, while the tab control still exists.
void CSettingsDialog::OnDestroy()
{
    if (g_pBasedApp)
        g_pBasedApp->WriteSettingInt(kSection, "CurrentTab", m_tabs.GetCurrentPage());
    CBaseDlg::OnDestroy();
}
