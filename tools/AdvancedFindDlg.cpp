/*
 * Searches the open folders for a text and lists the hits in a grid. OnFind copies the controls
 * into a CFindOptions, empties the bottom pane's results, lets Search append to them and refreshes
 * grid and pane, so both show one shared result list. Each grid row carries its result's index,
 * which OnPassTo uses to open the hit. While it exists, the dialog also stands in for the model's
 * body-to-text hook, so that HTML and RTF bodies can be turned into plain text. Choices and
 * history are loaded in OnInitDialog and saved in OnDestroy.
 */
#include "tools/AdvancedFindDlg.h"
#include <richedit.h>
#include "app/BasedApp.h"
#include "app/Translator.h"
#include "editors/PlainTextConversion.h"
#include "mainwnd/BottomDlg.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteViews.h"
#include "model/FindOptions.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "resources/resource.h"
#include "tools/ButtonLook.h"
#include "tools/FindInfo.h"
#include "mainwnd/FindResults.h"

// The conversion hook is a plain function pointer with no object, so BodyToPlainText reaches the
// dialog and its rich edit through this pointer.
CAdvancedFindDlg* g_pAdvancedFindDlg = nullptr;

IMPLEMENT_DYNAMIC(CAdvancedFindDlg, CBasedGridDlg)

BEGIN_MESSAGE_MAP(CAdvancedFindDlg, CBasedGridDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_PASS_TO, OnPassTo)
    ON_BN_CLICKED(IDC_AF_LIST_SCOPE, OnScopeClicked)
    ON_BN_CLICKED(IDC_AF_ALL_SCOPE, OnScopeClicked)
    ON_BN_CLICKED(IDC_AF_ATTACH_SCOPE, OnScopeClicked)
    ON_NOTIFY(NM_DBLCLK, IDC_GRID, OnResultDblClick)
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(CAdvancedFindDlg)
    DYNAMIC_MAP_XY_ENTRY(IDC_GRID, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_AF_TEXT, mdResize, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_AF_OPTIONS, mdResize, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDOK, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_PASS_TO, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
END_DYNAMIC_MAP()

namespace
{
const char* const kFindSection = "CAdvancedFindDlg";

// The check boxes with their keys and defaults.
const struct
{
    // OnInitDialog and OnDestroy both walk this table, so a box is loaded and saved under the same
    // key; a new box needs just a row here.
    int nId;
    const char* pszKey;
    int nDefault;
} kChecks[] = { { IDC_AF_MATCH_CASE, "m_chMatchCaseNodeName", 0 }, { IDC_AF_WHOLE_WORD, "m_chMatchWholeWordNodeName", 0 },
                { IDC_AF_INCLUDE_ATTACH, "m_chIncludeAttach", 0 },  { IDC_AF_IN_NAMES, "m_chInNodesName", 1 },
                { IDC_AF_IN_RTF, "m_chInRTF", 1 },                  { IDC_AF_IN_HTML, "m_chInHTML", 1 },
                { IDC_AF_IN_TEXT, "m_chInTEXT", 1 } };

int Setting(const char* pszKey, int nDefault)
{
    return g_pBasedApp ? g_pBasedApp->GetSettingInt(kFindSection, pszKey, nDefault) : nDefault;
}

void WriteSetting(const char* pszKey, int nValue)
{
    if (g_pBasedApp)
        g_pBasedApp->WriteSettingInt(kFindSection, pszKey, nValue);
}
}

// The initializer saves the old hook before the body installs this dialog's own. The column order
// must match FillGrid: 0 is the folder, 1 the hit's text.
CAdvancedFindDlg::CAdvancedFindDlg(CWnd* pParent)
    : CBasedGridDlg(IDD_ADVANCED_FIND, pParent), m_history("AdvancedFindHistory"),
      m_pfnPreviousConversion(CModelHooks::pfnBodyToPlainText)
{
    m_strName = kFindSection;
    m_arColumnNames.Add(TranslateText("Folder"));
    m_arColumnNames.Add(TranslateText("Note"));
    m_nDefaultColumnWidth = 100;
    m_strItemName = "node";
    g_pAdvancedFindDlg = this;
    CModelHooks::pfnBodyToPlainText = BodyToPlainText;
}

CAdvancedFindDlg::~CAdvancedFindDlg()
{
    // Only the dialog that the global still names restores the old hook. If a second one was
    // created meanwhile, the first leaves pointer and hook to it.
    if (g_pAdvancedFindDlg == this) {
        g_pAdvancedFindDlg = nullptr;
        CModelHooks::pfnBodyToPlainText = m_pfnPreviousConversion;
    }
}

// Kind 1 is HTML and needs no window of the dialog. Kind 2 is rich text and also needs the hidden
// rich edit to exist. Otherwise the result is FALSE and strPlain stays untouched.
BOOL CAdvancedFindDlg::BodyToPlainText(int nKind, const CString& strText, CString& strPlain)
{
    if (!g_pAdvancedFindDlg)
        return FALSE;
    if (nKind == 1) {
        strPlain = HtmlToPlainText(nullptr, strText);
        return TRUE;
    }
    if (nKind == 2 && g_pAdvancedFindDlg->m_wndRtf.GetSafeHwnd()) {
        strPlain = RtfToPlainText(g_pAdvancedFindDlg->m_wndRtf, strText);
        return TRUE;
    }
    return FALSE;
}

int CAdvancedFindDlg::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CBasedGridDlg::OnCreate(lpcs) == -1)
        return -1;
    // Returning -1 from WM_CREATE cancels the window, so the dialog does not open without the
    // control that RTF conversion needs.
    return CreateConversionWindow(m_wndRtf, this) ? 0 : -1;
}

void CAdvancedFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CBasedGridDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AF_TEXT, m_comboText);
    DDX_Control(pDX, IDC_AF_SCOPE_LIST, m_comboScope);
    DDX_Control(pDX, IDOK, m_btnFind);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
    DDX_Control(pDX, IDC_PASS_TO, m_btnPassTo);
}

BOOL CAdvancedFindDlg::OnInitDialog()
{
    CBasedGridDlg::OnInitDialog();
    CButtonLook::Apply({ { &m_btnFind, IDI_BUTTON_OK, "Find nodes" },
                         { &m_btnClose, IDI_BUTTON_CANCEL, "Close this dialog" },
                         { &m_btnPassTo, IDI_PASS_TO, "Pass to selected node" } });
    if (g_pBasedApp)
        m_history.Load(*g_pBasedApp);
    // The newest entry is the last one, so the loop runs backwards: entries a, b, c are added as
    // c, b, a, and c goes into the edit field.
    for (int i = (int)m_history.m_aEntries.GetSize() - 1; i >= 0; --i)
        m_comboText.AddString(m_history.m_aEntries[i]);
    if (m_history.m_aEntries.GetSize() > 0)
        m_comboText.SetWindowText(m_history.m_aEntries[m_history.m_aEntries.GetSize() - 1]);
    for (const char* pszScope : { "Only in Folder name", "Only in Note name", "Only in Text note", "Only in RTF note",
                                  "Only in HTML note", "All" })
        m_comboScope.AddString(pszScope);
    m_comboScope.SetCurSel(Setting("CurSel", 0));
    for (const auto& check : kChecks)
        CheckDlgButton(check.nId, Setting(check.pszKey, check.nDefault) ? 1 : 0);
    int nAll = Setting("m_idAllScope", 0), nScope = Setting("m_idScope", 0);
    // A stored id counts only if it is one of the group's other buttons. The default 0 or an
    // unknown value selects IDC_AF_ALL_SCOPE here and IDC_AF_TREE_SCOPE on the next line.
    CheckDlgButton(nAll == IDC_AF_LIST_SCOPE || nAll == IDC_AF_ATTACH_SCOPE ? nAll : IDC_AF_ALL_SCOPE, 1);
    CheckDlgButton(nScope == IDC_AF_FROM_NOTE || nScope == IDC_AF_ONLY_NOTE ? nScope : IDC_AF_TREE_SCOPE, 1);
    SetWindowText(TranslateText("Advanced search "));
    const struct { int nId; const char* pszText; } texts[] = {
        { IDC_AF_TEXT_LABEL, "Text to find :" }, { IDC_AF_WHOLE_WORD, "Match whole word" },
        { IDC_AF_MATCH_CASE, "Match case" },      { IDC_AF_IN_NAMES, "In nodes names" },
        { IDC_AF_IN_RTF, "In RTF nodes" },        { IDC_AF_IN_HTML, "In HTML nodes" },
        { IDC_AF_IN_TEXT, "In Text nodes" },      { IDC_AF_OPTIONS, "Options" },
        { IDOK, "&Find" },                        { IDC_PASS_TO, "&Pass to ..." },
        { IDCANCEL, "&Close" } };
    for (const auto& t : texts)
        SetDlgItemText(t.nId, TranslateText(t.pszText));
    // CheckDlgButton sends no click message, so the handler is called directly to match the combo
    // to the radio button just set.
    OnScopeClicked();
    UpdateButtons();
    return TRUE;
}

void CAdvancedFindDlg::OnScopeClicked()
{
    m_comboScope.EnableWindow(IsDlgButtonChecked(IDC_AF_LIST_SCOPE) != 0);
}

CFindResults* CAdvancedFindDlg::Results()
{
    return g_pBottomDlg ? &g_pBottomDlg->m_results : nullptr;
}

void CAdvancedFindDlg::Search(CFolderList& folders, const CFindOptions& options, CFindResults& results)
{
    for (int f = 0; f < folders.m_arFolders.GetSize(); ++f) {
        CXMLTree* pFolder = folders.m_arFolders[f];
        if (pFolder->m_strName.Find(options.m_strText) >= 0)
            results.Add(new CFindInfo(pFolder, nullptr, CString()));
        CElementArray aNotes;
        CStringArray aPaths;
        CIntArray aLines;
        const CElementArray& aTop = pFolder->GetElements();
        for (int i = 0; i < aTop.GetSize(); ++i)
            if (aTop[i]->IsNote()) {
                // FindNotes gets a fresh copy for each top-level note, so nothing it changes in
                // the options carries over to the next one.
                CFindOptions copy = options;
                aTop[i]->FindNotes(copy, aNotes, aPaths, CString(), &aLines, pFolder);
            }
        for (int i = 0; i < aNotes.GetSize(); ++i)
            results.Add(new CFindInfo(pFolder, aNotes[i], aPaths[i]));
    }
}

void CAdvancedFindDlg::OnFind()
{
    CFindResults* pResults = Results();
    CString strText;
    m_comboText.GetWindowText(strText);
    // The list is rebuilt only if the history took the text, which is then its last entry. The
    // loop starts one before it: after a, b and a new c, the list gets b, a and the edit field
    // shows c.
    if (m_history.AppendDistinct(strText)) {
        m_comboText.ResetContent();
        for (int i = (int)m_history.m_aEntries.GetSize() - 2; i >= 0; --i)
            m_comboText.AddString(m_history.m_aEntries[i]);
        m_comboText.SetWindowText(strText);
    }
    if (!pResults || !g_pBottomDlg)
        return;
    // Search only appends, so the previous hits must be cleared first.
    g_pBottomDlg->ClearResults();
    CFindOptions options;
    options.m_strText = strText;
    options.m_bMatchCase = IsDlgButtonChecked(IDC_AF_MATCH_CASE) ? 1 : 0;
    options.m_bWholeWord = IsDlgButtonChecked(IDC_AF_WHOLE_WORD) ? 1 : 0;
    options.m_bSearchBodies = 1;
    options.m_bSearchNames = IsDlgButtonChecked(IDC_AF_IN_NAMES) ? 1 : 0;
    options.m_bSearchRtf = IsDlgButtonChecked(IDC_AF_IN_RTF) ? 1 : 0;
    options.m_bSearchText = IsDlgButtonChecked(IDC_AF_IN_TEXT) ? 1 : 0;
    options.m_bSearchHtml = IsDlgButtonChecked(IDC_AF_IN_HTML) ? 1 : 0;
    pResults->m_strSearch = strText;
    pResults->m_bMatchCase = options.m_bMatchCase;
    pResults->m_bWholeWord = options.m_bWholeWord;
    if (g_pLeftDlg && g_pLeftDlg->m_tree.GetSafeHwnd())
        Search(g_pLeftDlg->m_tree.GetFolders(), options, *pResults);
    Refresh();
    g_pBottomDlg->Refresh();
    if (pResults->GetCount() > 0)
        g_pBottomDlg->ShowPane();
}

void CAdvancedFindDlg::FillGrid()
{
    CFindResults* pResults = Results();
    int nCount = pResults ? pResults->GetCount() : 0;
    // Row 0 is the header, so result i sits in row i + 1: three hits need four rows, and row 3
    // carries index 2. OnPassTo relies on this stored index, not on the row number.
    m_Grid.SetRowCount(nCount + 1);
    for (int i = 0; i < nCount; ++i) {
        m_Grid.SetItemText(i + 1, 0, pResults->GetFolderName(i));
        m_Grid.SetItemText(i + 1, 1, pResults->GetAt(i)->m_strText);
        m_Grid.SetItemData(i + 1, 0, (LPARAM)i);
    }
    CBasedGridDlg::FillGrid();
}

void CAdvancedFindDlg::UpdateButtons()
{
    if (m_btnPassTo.GetSafeHwnd())
        m_btnPassTo.EnableWindow(GetSelectedRow() != -1);
}

// The first occurrence of the text is selected in a rich-text note.
void CAdvancedFindDlg::OnPassTo()
{
    // A negative value means no result is selected. The hit must be opened first, because
    // SelectFoundText is given the text and the match options but no note.
    LPARAM nIndex = GetSelectedItemData();
    if (nIndex < 0 || !g_pBottomDlg || !g_pBottomDlg->OpenResult((int)nIndex))
        return;
    CString strText;
    m_comboText.GetWindowText(strText);
    CBottomDlg::SelectFoundText(strText, IsDlgButtonChecked(IDC_AF_MATCH_CASE), IsDlgButtonChecked(IDC_AF_WHOLE_WORD));
}

void CAdvancedFindDlg::OnResultDblClick(NMHDR*, LRESULT* pResult)
{
    OnPassTo();
    *pResult = 0;
}

void CAdvancedFindDlg::OnDestroy()
{
    // A parent gets WM_DESTROY before its children are destroyed, so the controls can still be
    // read here, however the dialog was closed. If neither other button of a group is checked, the
    // same defaults as in OnInitDialog are stored.
    int nAll = IDC_AF_ALL_SCOPE, nScope = IDC_AF_TREE_SCOPE;
    for (int nId : { IDC_AF_LIST_SCOPE, IDC_AF_ATTACH_SCOPE })
        if (IsDlgButtonChecked(nId))
            nAll = nId;
    for (int nId : { IDC_AF_FROM_NOTE, IDC_AF_ONLY_NOTE })
        if (IsDlgButtonChecked(nId))
            nScope = nId;
    for (const auto& check : kChecks)
        WriteSetting(check.pszKey, IsDlgButtonChecked(check.nId) ? 1 : 0);
    WriteSetting("CurSel", m_comboScope.GetCurSel());
    WriteSetting("m_idAllScope", nAll);
    WriteSetting("m_idScope", nScope);
    if (g_pBasedApp)
        m_history.Save(*g_pBasedApp);
    CBasedGridDlg::OnDestroy();
}
