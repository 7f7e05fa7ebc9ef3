/*
 * Edits the note tree's background, font and four display switches. ApplyChanges stores the
 * background and passes each switch to both the settings object and its key; it does not redraw
 * the tree, which is left to the dialog that calls it. OnFont works separately, starting from the
 * look the tree has now and storing font and text colour once its dialog is confirmed.
 */
#include "tools/SettingPageTree.h"
#include "app/Translator.h"
#include "app/VelmoraSettings.h"
#include "mainwnd/LeftDlg.h"
#include "resources/ToolDialogIds.h"
#include "tools/SettingPageHelpers.h"
#include "tools/SettingsFontDialogs.h"

using namespace SettingPages;

IMPLEMENT_DYNAMIC(CSettingPageTree, CBaseDlg)

BEGIN_MESSAGE_MAP(CSettingPageTree, CBaseDlg)
    ON_BN_CLICKED(IDC_TREE_FONT, OnFont)
END_MESSAGE_MAP()

CSettingPageTree::CSettingPageTree(CWnd* pParent)
    : CBaseDlg(IDD_SETTINGS_TREE, pParent), m_clrBack(ReadColor("treeBckColor", ::GetSysColor(COLOR_WINDOW)))
{
    m_strName = "CSettingPageTree";
    FixLayout();
}

void CSettingPageTree::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    // A later exchange, such as the one ApplyChanges starts, finds the button attached and skips
    // the binding.
    if (m_btnFont.m_hWnd)
        return;
    DDX_Control(pDX, IDC_TREE_BACK, m_pickerBack);
    DDX_Control(pDX, IDC_TREE_FONT, m_btnFont);
}

BOOL CSettingPageTree::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    m_pickerBack.SetColor(m_clrBack);
    m_btnFont.SetWindowText(TranslateText("Font..."));
    // Without a settings object the four boxes keep their initial state, and ApplyChanges leaves
    // their keys alone too; the background colour is still shown and stored.
    if (g_pSettings) {
        ShowSwitch(this, IDC_TREE_HINTS, g_pSettings->m_bShowTreeHinths);
        ShowSwitch(this, IDC_TREE_ICONS, g_pSettings->m_bEnableTreeIcons);
        ShowSwitch(this, IDC_TREE_STANDARD_ICONS, g_pSettings->m_bStandartTreeIcon);
        ShowSwitch(this, IDC_TREE_LINES, g_pSettings->m_bEnableTreeLines);
    }
    const struct
    {
        int nId;
        const char* pszText;
    } texts[] = { { 1184, "Back color" },           { 1185, "Tree font" },
                  { IDC_TREE_HINTS, "Show description hint" }, { IDC_TREE_ICONS, "Enable Icons" },
                  { IDC_TREE_STANDARD_ICONS, "Standard tree icons" }, { IDC_TREE_LINES, "Show tree lines" } };
    for (const auto& t : texts)
        SetDlgItemText(t.nId, TranslateText(t.pszText));
    return TRUE;
}

BOOL CSettingPageTree::ApplyChanges()
{
    // A failed exchange returns before the first write, so a refusal leaves this page's keys and
    // fields as they were.
    if (!UpdateData(TRUE))
        return FALSE;
    WriteInt("treeBckColor", (int)m_pickerBack.GetColor());
    if (g_pSettings) {
        ApplySwitch(this, IDC_TREE_HINTS, "m_bShowTreeHinths", g_pSettings->m_bShowTreeHinths);
        ApplySwitch(this, IDC_TREE_ICONS, "m_bEnableTreeIcons", g_pSettings->m_bEnableTreeIcons);
        ApplySwitch(this, IDC_TREE_STANDARD_ICONS, "m_bStandartTreeIcon", g_pSettings->m_bStandartTreeIcon);
        ApplySwitch(this, IDC_TREE_LINES, "m_bEnableTreeLines", g_pSettings->m_bEnableTreeLines);
    }
    return TRUE;
}

void CSettingPageTree::OnFont()
{
    LOGFONTA lf = TreeFont();
    // The live tree is asked first, so the picker opens with the colour on screen; the stored key
    // serves only when there is no tree window.
    COLORREF clr = g_pLeftDlg && g_pLeftDlg->m_tree.m_hWnd
                       ? (COLORREF)g_pLeftDlg->m_tree.SendMessage(TVM_GETTEXTCOLOR)
                       : ReadColor("treeTextColor", ::GetSysColor(COLOR_WINDOWTEXT));
    // A tree that uses the system text colour answers -1, which is CLR_NONE as a COLORREF. It is
    // turned into a real colour before the picker sees it.
    if (clr == CLR_NONE)
        clr = ::GetSysColor(COLOR_WINDOWTEXT);
    if (!CSettingsFontDialogs::pfnPickLogFont(lf, clr, CF_SCREENFONTS | CF_EFFECTS))
        return;
    CSettingsFontDialogs::WriteBlock("treeFont", &lf, sizeof lf);
    WriteInt("treeTextColor", (int)clr);
}
