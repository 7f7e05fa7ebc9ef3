/*
 * Edits the application's template array through a list of keys, a key edit and a Scintilla
 * editor. OnInitDialog creates the editor, styles it and shows the first template. From then on
 * m_pCurrent names the template the edits belong to, and StoreCurrent writes them into it before
 * another is selected or the dialog is saved. List items carry array indexes, so FillTemplateList
 * has to run after a change to the array. The pointer is cleared when its template is deleted.
 */
#include "tools/TemplatesDlg.h"
#include "tools/ButtonLook.h"
#include "app/MessageBoxes.h"
#include "app/Translator.h"
#include "app/VelmoraApp.h"
#include "resources/AppDialogIds.h"
#include "resources/ToolDialogIds.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CTemplatesDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CTemplatesDlg, CBaseDlg)
    ON_LBN_SELCHANGE(IDC_TEMPLATE_LIST, OnSelChangeTemplates)
    ON_LBN_DBLCLK(IDC_TEMPLATE_LIST, ShowTemplate)
    ON_BN_CLICKED(IDC_TEMPLATE_ADD, OnAdd)
    ON_BN_CLICKED(IDC_TEMPLATE_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_TEMPLATE_DELETE_ALL, OnDeleteAll)
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(CTemplatesDlg)
    DYNAMIC_MAP_XY_ENTRY(IDC_TEMPLATE_LIST, mdNone, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_TEMPLATE_KEY, mdResize, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_TEMPLATE_GROUP, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_TEMPLATE_EDITOR, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDOK, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_TEMPLATE_ADD, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_TEMPLATE_DELETE, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_TEMPLATE_DELETE_ALL, mdNone, mdRepos)
END_DYNAMIC_MAP()

COLORREF GetDefaultStyleColor(int nStyle)
{
    switch (nStyle) {
    case 2: return RGB(0, 64, 0);
    case 5:
    case 9: return RGB(0, 0, 255);
    case 6: return RGB(200, 20, 0);
    case 10: return RGB(255, 0, 64);
    default: return RGB(0, 0, 0);
    }
}

CTemplatesDlg::CTemplatesDlg(CWnd* pParent) : CBaseDlg(IDD_TEMPLATES, pParent)
{
    m_strName = "CTemplatesDlg";
}

CVelmoraApp& CTemplatesDlg::App() const
{
    return *static_cast<CVelmoraApp*>(g_pBasedApp);
}

void CTemplatesDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    if (m_listKeys.m_hWnd)
        return;
    DDX_Control(pDX, IDC_TEMPLATE_LIST, m_listKeys);
    DDX_Control(pDX, IDC_TEMPLATE_KEY, m_editKey);
    DDX_Control(pDX, IDC_TEMPLATE_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_TEMPLATE_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_TEMPLATE_DELETE_ALL, m_btnDeleteAll);
    DDX_Control(pDX, IDOK, m_btnSave);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
}

BOOL CTemplatesDlg::OnInitDialog()
{
    // the editor takes the place the template keeps for it
    CWnd* pPlace = GetDlgItem(IDC_TEMPLATE_EDITOR);
    CRect rc;
    // The placeholder's rectangle comes in screen coordinates and is turned into the dialog's own,
    // since a child window is created in client coordinates. This has to precede DestroyWindow.
    pPlace->GetWindowRect(&rc);
    ScreenToClient(&rc);
    pPlace->DestroyWindow();
    // The editor takes over the placeholder's id, so the resize entry for IDC_TEMPLATE_EDITOR
    // applies to it.
    if (!m_editor.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, IDC_TEMPLATE_EDITOR)) {
        ShowWarning("The templates cannot be edited: the text editor (scilexer.dll) is not loaded.", "Warning", this);
        // Without an editor window nothing below could work, so the dialog ends before a template
        // is shown or m_pCurrent is set.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    CBaseDlg::OnInitDialog();
    CButtonLook::Apply({ { &m_btnClose, IDI_BUTTON_CANCEL, "Close this dialog", "Close" },
                       { &m_btnSave, IDI_TEMPLATE_SAVE, "Save templates", "Save" },
                       { &m_btnAdd, IDI_TOOL_ADD, "Add new template", "Add" },
                       { &m_btnDelete, IDI_TOOL_DELETE, "Delete selected template", "Delete" },
                       { &m_btnDeleteAll, IDI_TOOL_DELETE_ALL, "Delete all templates", "Delete All" } });
    SetWindowText(TranslateText("Templates"));
    SetDlgItemText(IDC_TEMPLATE_KEY_LABEL, TranslateText("Template key :"));
    SetDlgItemText(IDC_TEMPLATE_TEXT_LABEL, TranslateText("Template :"));

    m_editor.Init();
    m_editor.ShowLineNumbers(FALSE);
    m_editor.ShowFoldMargin(FALSE);
    m_editor.SetLexer(kNullLexer);
    for (int n = 0; n < kStyleCount; ++n)
        ApplyStyle(n);
    FillTemplateList();
    if (App().m_aTemplates.GetSize() > 0) {
        m_listKeys.SetCurSel(0);
        m_pCurrent = App().m_aTemplates[0];
        Show(m_pCurrent);
    }
    UpdateButtons();
    return TRUE;
}

void CTemplatesDlg::ApplyStyle(int nStyle)
{
    // Builds the setting name of one style: "FontName" for style 5 becomes "FontName5".
    auto key = [nStyle](const char* pszName) {
        CString strKey;
        strKey.Format("%s%d", pszName, nStyle);
        return strKey;
    };
    CVelmoraApp& app = App();
    const char* pszSection = "PHPStyles";
    COLORREF clrWindow = ::GetSysColor(COLOR_WINDOW);
    m_editor.StyleSetFont(nStyle, app.GetSettingString(pszSection, key("FontName"), ""));
    m_editor.StyleSetSize(nStyle, app.GetSettingInt(pszSection, key("FontSize"), 10));
    m_editor.StyleSetBold(nStyle, app.GetSettingInt(pszSection, key("IsBold"), 0));
    m_editor.StyleSetItalic(nStyle, app.GetSettingInt(pszSection, key("IsItalic"), 0));
    m_editor.StyleSetUnderline(nStyle, app.GetSettingInt(pszSection, key("IsUnderline"), 0));
    m_editor.StyleSetFore(nStyle, (COLORREF)app.GetSettingInt(pszSection, key("clrText"),
                                                              (int)GetDefaultStyleColor(nStyle)));
    COLORREF clrBack = (COLORREF)app.GetSettingInt(pszSection, key("clrBack"), (int)clrWindow);
    // A style background equal to the window colour counts as not set, so the shared "backColor"
    // is tried next; if that is missing too, the window colour stays. A style stored as yellow
    // keeps yellow whatever "backColor" holds.
    if (clrBack == clrWindow)
        clrBack = (COLORREF)app.GetSettingInt(pszSection, "backColor", (int)clrWindow);
    m_editor.StyleSetBack(nStyle, clrBack);
}

void CTemplatesDlg::FillTemplateList()
{
    // ResetContent drops the selection, so its position is kept and set again if the new list
    // still has it: with three items, deleting the middle one selects the old third, deleting the
    // last one selects nothing.
    int nSel = m_listKeys.GetCurSel();
    m_listKeys.ResetContent();
    CVelmoraTemplateArray& templates = App().m_aTemplates;
    for (int i = 0; i < templates.GetSize(); ++i) {
        int nItem = m_listKeys.AddString(templates[i]->m_strKey);
        // The array index, not the list position, is what the handlers read back to find the
        // template.
        m_listKeys.SetItemData(nItem, (DWORD_PTR)i);
    }
    if (nSel >= 0 && nSel < m_listKeys.GetCount())
        m_listKeys.SetCurSel(nSel);
}

void CTemplatesDlg::UpdateButtons()
{
    m_btnDeleteAll.EnableWindow(m_listKeys.GetCount() > 0);
    m_btnDelete.EnableWindow(m_listKeys.GetCurSel() >= 0);
}

void CTemplatesDlg::StoreCurrent()
{
    // Null when the list started empty or the current template was deleted; the edits then belong
    // to no template.
    if (!m_pCurrent)
        return;
    m_editKey.GetWindowText(m_pCurrent->m_strKey);
    m_editor.GetText(m_pCurrent->m_strText);
}

void CTemplatesDlg::Show(const CVelmoraTemplate* pTemplate)
{
    m_editKey.SetWindowText(pTemplate->m_strKey);
    m_editor.SetText(pTemplate->m_strText);
}

void CTemplatesDlg::OnSelChangeTemplates()
{
    // The list already has the new selection here, but m_pCurrent still names the old template, so
    // its edits are stored before the pointer moves.
    StoreCurrent();
    int nSel = m_listKeys.GetCurSel();
    CVelmoraTemplateArray& templates = App().m_aTemplates;
    int nIndex = nSel >= 0 ? (int)m_listKeys.GetItemData(nSel) : -1;
    if (nIndex >= 0 && nIndex < templates.GetSize()) {
        m_pCurrent = templates[nIndex];
        Show(m_pCurrent);
    }
    // The stored key may have been edited, so the list is filled afresh. Setting the selection
    // from code sends no LBN_SELCHANGE, so this does not call itself again.
    FillTemplateList();
    UpdateButtons();
}

void CTemplatesDlg::ShowTemplate()
{
    int nSel = m_listKeys.GetCurSel();
    CVelmoraTemplateArray& templates = App().m_aTemplates;
    int nIndex = nSel >= 0 ? (int)m_listKeys.GetItemData(nSel) : -1;
    if (nIndex >= 0 && nIndex < templates.GetSize())
        Show(templates[nIndex]);
}

void CTemplatesDlg::OnAdd()
{
    CString strKey, strText;
    m_editKey.GetWindowText(strKey);
    m_editor.GetText(strText);
    // The edits are looked up by key as they stand, and the current template is not stored first.
    // Typing an unused key over template A and adding it leaves A unchanged and makes a second
    // one.
    CVelmoraTemplate* pTemplate = App().FindTemplate(strKey);
    BOOL bNew = pTemplate == nullptr;
    if (pTemplate) {
        if (AskQuestion(TranslateText("Template already exist! Do you want replace it?")) != IDYES)
            return;
        pTemplate->m_strText = strText;
    } else {
        pTemplate = new CVelmoraTemplate;
        pTemplate->m_strKey = strKey;
        pTemplate->m_strText = strText;
        App().m_aTemplates.Add(pTemplate);
    }
    m_pCurrent = pTemplate;
    FillTemplateList();
    if (bNew)
        m_listKeys.SetCurSel(m_listKeys.GetCount() - 1);
    UpdateButtons();
}

void CTemplatesDlg::OnDelete()
{
    int nSel = m_listKeys.GetCurSel();
    CVelmoraTemplateArray& templates = App().m_aTemplates;
    int nIndex = nSel >= 0 ? (int)m_listKeys.GetItemData(nSel) : -1;
    if (nIndex < 0 || nIndex >= templates.GetSize())
        return;
    // Cleared before the delete, or the next StoreCurrent would write into freed memory.
    if (templates[nIndex] == m_pCurrent)
        m_pCurrent = nullptr;
    delete templates[nIndex];
    templates.RemoveAt(nIndex);
    FillTemplateList();
    UpdateButtons();
}

void CTemplatesDlg::OnDeleteAll()
{
    App().ClearTemplates();
    m_pCurrent = nullptr;
    FillTemplateList();
    UpdateButtons();
}

void CTemplatesDlg::OnSave()
{
    // The check has to see the last edits, so they are stored before it runs.
    StoreCurrent();
    CString strError;
    if (!CheckTemplatesWritable(App().m_aTemplates, strError)) {
        ShowWarning(strError, "Warning", this);  // the dialog stays open, the file as it was
        return;
    }
    EndDialog(IDOK);
}
