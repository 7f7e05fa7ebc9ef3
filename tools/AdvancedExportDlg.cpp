/*
 * Lets the user pick the format, filters, scope and file layout of an export and runs it. The
 * table kChoices drives the radio buttons: the constructor sets defaults from it, OnInitDialog
 * loads and checks the stored buttons, ReadChoices takes them back into the members, and OnDestroy
 * stores them. OnOK reads the choices, turns them into a CAdvancedExport through SetUp and exports
 * the notes that ProgramStartNotes gives for the scope.
 */
#include "tools/AdvancedExportDlg.h"
#include "app/BasedApp.h"
#include "app/Translator.h"
#include "editors/PlainTextConversion.h"
#include "resources/NoteToolIds.h"
#include "resources/resource.h"
#include "toolkit/FileDialogST.h"
#include "tools/AdvancedExport.h"
#include "tools/ButtonLook.h"
#include "tools/NoteToolHooks.h"
#include "tools/ScopeChoice.h"

IMPLEMENT_DYNAMIC(CAdvancedExportDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CAdvancedExportDlg, CBaseDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
const char* const kExportSection = "CAdvancedExportDlg";

// Each choice: its member, settings key, buttons and default.
struct CChoice
{
    // A pointer to member, so that one loop can serve all the groups; the member holds the id of
    // the checked button, not its index.
    int CAdvancedExportDlg::*pMember;
    const char* pszKey;
    std::initializer_list<int> ids;
    int nDefault;
};
// The settings keep these button ids as numbers, so renumbering them in the resources changes what
// an already stored choice means. A new group needs a row here and a mapping in SetUp or OnOK.
const CChoice kChoices[] = {
    { &CAdvancedExportDlg::m_iExportCount, "m_iExportCount", { IDC_AE_ONE_FILE, IDC_AE_FEW_FILES, IDC_AE_TREE },
      IDC_AE_ONE_FILE },
    { &CAdvancedExportDlg::m_iExportType, "m_iExportType", { IDC_AE_AS_TEXT, IDC_AE_AS_RTF, IDC_AE_AS_HTML },
      IDC_AE_AS_RTF },
    { &CAdvancedExportDlg::m_iChecked, "m_iChecked", { IDC_AE_CHECKED, IDC_AE_NOT_CHECKED, IDC_AE_ANY_CHECK },
      IDC_AE_ANY_CHECK },
    { &CAdvancedExportDlg::m_iOnlyType, "m_iOnlyType",
      { IDC_AE_ONLY_TEXT, IDC_AE_ONLY_HTML, IDC_AE_ONLY_RTF, IDC_AE_ANY_TYPE }, IDC_AE_ANY_TYPE },
    { &CAdvancedExportDlg::m_iOptions, "m_iOptions", { IDC_SCOPE_FOLDER, IDC_SCOPE_NOTE, IDC_SCOPE_ALL },
      IDC_SCOPE_NOTE },
};

// The English captions are what TranslateText is given when the dialog opens, so a changed wording
// also changes what is looked up.
const struct
{
    int nId;
    const char* pszText;
} kTexts[] = {
    { IDC_AE_ONE_FILE, "In One File" },   { IDC_AE_FEW_FILES, "In Few Files" },
    { IDC_AE_TREE, "As a Tree" },         { IDC_AE_AS_TEXT, "As TEXT" },
    { IDC_AE_AS_RTF, "As RTF" },          { IDC_AE_AS_HTML, "As HTML" },
    { IDC_AE_CHECKED, "Checked" },        { IDC_AE_NOT_CHECKED, "Not Checked" },
    { IDC_AE_ANY_CHECK, "All" },          { IDC_AE_ONLY_TEXT, "Only Text" },
    { IDC_AE_ONLY_HTML, "Only HTML" },    { IDC_AE_ONLY_RTF, "Only RTF" },
    { IDC_AE_ANY_TYPE, "All" },           { IDC_SCOPE_FOLDER, "Selected Folder" },
    { IDC_SCOPE_NOTE, "Selected Node" },  { IDC_SCOPE_ALL, "All" },
    { IDC_AE_EXPORT_GROUP, "Export" },    { IDC_SCOPE_GROUP, "Options" },
    { IDC_AE_FILTER_GROUP, "Export Nodes Options" },
    { IDOK, "Export" },                   { IDCANCEL, "Close" },
};
}

CAdvancedExportDlg::CAdvancedExportDlg(CWnd* pParent) : CBaseDlg(IDD_ADVANCED_EXPORT, pParent)
{
    m_strName = kExportSection;
    FixLayout();
    for (const CChoice& choice : kChoices)
        this->*choice.pMember = choice.nDefault;
}

int CAdvancedExportDlg::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CBaseDlg::OnCreate(lpcs) == -1)
        return -1;
    // m_wndRtf is what SetUp's conversion hands to RtfToPlainText; without it the dialog is not
    // created, as -1 makes the creation fail.
    return CreateConversionWindow(m_wndRtf, this) ? 0 : -1;
}

void CAdvancedExportDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnExport);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
}

BOOL CAdvancedExportDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    for (const CChoice& choice : kChoices) {
        int nStored = g_pBasedApp ? g_pBasedApp->GetSettingInt(kExportSection, choice.pszKey, choice.nDefault) : choice.nDefault;
        // The stored number is checked against the group's own ids before it is used, as
        // CheckDlgButton needs a button of this dialog.
        this->*choice.pMember = KnownButton(nStored, choice.ids, choice.nDefault);
        CheckDlgButton(this->*choice.pMember, 1);
    }
    CButtonLook::Apply({ { &m_btnExport, IDI_BUTTON_OK, "Export according to selected settings" },
                         { &m_btnClose, IDI_BUTTON_CANCEL, "Close this dialog" } });
    SetWindowText(TranslateText("Advanced Export"));
    for (const auto& text : kTexts)
        SetDlgItemText(text.nId, TranslateText(text.pszText));
    return TRUE;
}

void CAdvancedExportDlg::ReadChoices()
{
    for (const CChoice& choice : kChoices)
        this->*choice.pMember = CheckedButton(*this, choice.ids, this->*choice.pMember);
}

// Translates button ids into the exporter's values; an id not named in a chain falls to its last
// branch, which is rich text, any check mark or any type. For example, IDC_AE_ONLY_HTML gives
// m_nOnlyType 1.
void CAdvancedExportDlg::SetUp(CAdvancedExport& exporter)
{
    exporter.m_format = m_iExportType == IDC_AE_AS_TEXT  ? CAdvancedExport::kText
                        : m_iExportType == IDC_AE_AS_HTML ? CAdvancedExport::kHtml
                                                          : CAdvancedExport::kRtf;
    exporter.m_checkFilter = m_iChecked == IDC_AE_CHECKED       ? CAdvancedExport::kCheckedOnly
                             : m_iChecked == IDC_AE_NOT_CHECKED ? CAdvancedExport::kUncheckedOnly
                                                                : CAdvancedExport::kAnyCheck;
    exporter.m_nOnlyType = m_iOnlyType == IDC_AE_ONLY_TEXT ? 0
                           : m_iOnlyType == IDC_AE_ONLY_HTML ? 1
                           : m_iOnlyType == IDC_AE_ONLY_RTF  ? 2
                                                             : -1;
    // The conversion captures the dialog and uses its m_wndRtf, so the exporter must not outlive
    // the dialog; OnOK keeps it as a local. Type 1 goes through the HTML conversion and anything
    // else through the rich-text one.
    exporter.m_toPlainText = [this](int nType, const CString& strBody) {
        return nType == 1 ? HtmlToPlainText(nullptr, strBody) : RtfToPlainText(m_wndRtf, strBody);
    };
}

// Does not call the base class, so the dialog stays open after an export or a cancelled file
// choice and another export can follow; the Close button ends it.
void CAdvancedExportDlg::OnOK()
{
    ReadChoices();
    CAdvancedExport exporter;
    SetUp(exporter);
    if (m_iExportCount == IDC_AE_ONE_FILE) {
        // This array and kDefaults are indexed by EFormat, so their order must stay text, rich
        // text, HTML: kRtf is 1 and picks the "RichText files" filter and "doc". Inside a filter,
        // zeros separate captions from patterns, and the written final zero together with the
        // literal's own ends the list.
        static const char* const kFilters[] = { "Text files\0*.txt\0All files\0*.*\0",
                                                "RichText files\0*.doc\0All files\0*.*\0",
                                                "HTML files\0*.htm;*.html\0All files\0*.*\0" };
        static const char* const kDefaults[] = { "txt", "doc", "htm" };
        CFileDialogST dlg(FALSE, kDefaults[exporter.m_format], nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                          kFilters[exporter.m_format], this);
        if (dlg.DoModal() != IDOK)
            return;
        // The result is not needed here, as the exporter shows a failure itself.
        exporter.ExportToOneFile(dlg.GetPathName(), ProgramStartNotes(m_iOptions));
        return;
    }
    CString strFolder;
    if (!CNoteToolHooks::pfnChooseFolder(strFolder, TranslateText("Select folder for export")))
        return;
    // Separate files and the tree share this path and differ only in the last argument.
    exporter.ExportToFolder(strFolder, ProgramStartNotes(m_iOptions), m_iExportCount == IDC_AE_TREE);
}

void CAdvancedExportDlg::OnDestroy()
{
    // The child windows still exist while the parent handles WM_DESTROY, so the buttons can be
    // read here. The choices are thus stored however the dialog was closed, even when nothing was
    // exported.
    ReadChoices();
    if (g_pBasedApp)
        for (const CChoice& choice : kChoices)
            g_pBasedApp->WriteSettingInt(kExportSection, choice.pszKey, this->*choice.pMember);
    CBaseDlg::OnDestroy();
}
