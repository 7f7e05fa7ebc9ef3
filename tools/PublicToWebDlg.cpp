/*
 * Collects a scope, a folder, an extension and a template note, then has CWebPublisher make the
 * pages. OnInitDialog brings back the stored choices, and UpdateOk keeps the Public button
 * disabled while the folder or the template field is empty. PickNote holds the chosen note in a
 * CHeldNote beside the text shown for it. OnOK stores the choices, turns the held template note
 * into text and passes the folder and the notes of the scope to the publisher. The rich edit
 * window made in OnCreate converts RTF for the publisher, so it has to exist before OnOK runs.
 */
#include "tools/PublicToWebDlg.h"
#include "app/BasedApp.h"
#include "app/Translator.h"
#include "editors/PlainTextConversion.h"
#include "resources/AppDialogIds.h"
#include "resources/NoteToolIds.h"
#include "resources/resource.h"
#include "tools/ButtonLook.h"
#include "tools/ExportedNote.h"
#include "tools/NoteToolHooks.h"
#include "tools/ScopeChoice.h"
#include "tools/SelectNodeDlg.h"
#include "tools/WebPublisher.h"

IMPLEMENT_DYNAMIC(CPublicToWebDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CPublicToWebDlg, CBaseDlg)
    ON_WM_CREATE()
    ON_EN_CHANGE(IDC_PW_FOLDER, UpdateOk)
    ON_EN_CHANGE(IDC_PW_TEMPLATE, UpdateOk)
    ON_BN_CLICKED(IDC_PW_USE_TEMPLATES, UpdateOk)
    ON_BN_CLICKED(IDC_PW_CHOOSE_FOLDER, OnChooseFolder)
    ON_BN_CLICKED(IDC_PW_CHOOSE_TEMPLATE, OnChooseTemplate)
    ON_BN_CLICKED(IDC_PW_CHOOSE_MIDDLE, OnChooseMiddle)
    ON_BN_CLICKED(IDC_PW_CHOOSE_BOTTOM, OnChooseBottom)
END_MESSAGE_MAP()

namespace
{
// Names both the dialog and its settings section, so another value here would lose the choices
// stored so far.
const char* const kPublishSection = "CPublicToWebDlg";
const std::initializer_list<int> kScopes = { IDC_SCOPE_FOLDER, IDC_SCOPE_NOTE, IDC_SCOPE_ALL };

const struct
{
    int nId;
    const char* pszText;
} kTexts[] = {
    { IDOK, "Public" },
    { IDCANCEL, "Close" },
    { IDC_SCOPE_GROUP, "Options" },
    { IDC_SCOPE_FOLDER, "Selected Folder" },
    { IDC_SCOPE_NOTE, "Selected Node" },
    { IDC_SCOPE_ALL, "All" },
    { IDC_PW_FOLDER_LABEL, "Folder for Public to Web" },
    { IDC_PW_TEMPLATE_LABEL, "Template" },
    { IDC_PW_EXTENSION_LABEL, "Extention :" },
    { IDC_PW_TEMPLATES_GROUP, "Templates" },
    { IDC_PW_USE_TEMPLATES, "Use Templates" },
    { IDC_PW_MIDDLE_LABEL, "Middle" },
    { IDC_PW_BOTTOM_LABEL, "Bottom" },
};
}

CPublicToWebDlg::CPublicToWebDlg(CWnd* pParent) : CBaseDlg(IDD_PUBLIC_TO_WEB, pParent)
{
    m_strName = kPublishSection;
    FixLayout();
}

// Returning -1 from WM_CREATE makes Windows destroy the window, so the dialog does not open
// without its conversion window.
int CPublicToWebDlg::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CBaseDlg::OnCreate(lpcs) == -1)
        return -1;
    return CreateConversionWindow(m_wndRtf, this) ? 0 : -1;
}

void CPublicToWebDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnPublic);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
    DDX_Control(pDX, IDC_PW_CHOOSE_FOLDER, m_btnFolder);
    DDX_Control(pDX, IDC_PW_CHOOSE_TEMPLATE, m_btnTemplate);
    DDX_Control(pDX, IDC_PW_CHOOSE_MIDDLE, m_btnMiddle);
    DDX_Control(pDX, IDC_PW_CHOOSE_BOTTOM, m_btnBottom);
    DDX_Control(pDX, IDC_PW_EXTENSION, m_comboExtension);
}

BOOL CPublicToWebDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    // Without an application object each setting takes its default, so the dialog still opens with
    // usable values.
    auto setting = [](const char* pszKey, int nDefault) {
        return g_pBasedApp ? g_pBasedApp->GetSettingInt(kPublishSection, pszKey, nDefault) : nDefault;
    };
    CheckDlgButton(IDC_PW_USE_TEMPLATES, setting("m_bUseTemplates", 0) ? 1 : 0);
    CheckDlgButton(KnownButton(setting("m_iOptions", IDC_SCOPE_NOTE), kScopes, IDC_SCOPE_NOTE), 1);
    SetDlgItemText(IDC_PW_FOLDER, g_pBasedApp ? g_pBasedApp->GetSettingString(kPublishSection, "m_edtFolder", "") : CString());
    // The template starts empty, which keeps Public disabled until this field is filled, even when
    // a folder was remembered.
    SetDlgItemText(IDC_PW_TEMPLATE, "");
    m_comboExtension.AddString("php");
    m_comboExtension.AddString("html");
    int nExtension = setting("m_iExtension", 0);
    // The stored value is a position in the list, not the extension itself. With two entries a
    // stored 7 or -1 falls back to position 0, so some extension is selected in any case.
    m_comboExtension.SetCurSel(nExtension >= 0 && nExtension < m_comboExtension.GetCount() ? nExtension : 0);
    CButtonLook::Apply({ { &m_btnPublic, IDI_BUTTON_OK, "Public according to selected settings" },
                         { &m_btnClose, IDI_BUTTON_CANCEL, "Close this dialog" },
                         { &m_btnFolder, IDI_TOOL_CHOOSE, "Select a folder for Public to Web" },
                         { &m_btnTemplate, IDI_TOOL_CHOOSE, "Select note for a template" },
                         { &m_btnMiddle, IDI_TOOL_CHOOSE, "Select note for a middle template" },
                         { &m_btnBottom, IDI_TOOL_CHOOSE, "Select note for a bottom template" } });
    SetWindowText(TranslateText("Public to Web"));
    for (const auto& text : kTexts)
        SetDlgItemText(text.nId, TranslateText(text.pszText));
    UpdateOk();
    return TRUE;
}

void CPublicToWebDlg::UpdateOk()
{
    CString strFolder, strTemplate;
    GetDlgItemText(IDC_PW_FOLDER, strFolder);
    GetDlgItemText(IDC_PW_TEMPLATE, strTemplate);
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(!strFolder.IsEmpty() && !strTemplate.IsEmpty());
}

void CPublicToWebDlg::OnChooseFolder()
{
    CString strFolder;
    GetDlgItemText(IDC_PW_FOLDER, strFolder);
    if (CNoteToolHooks::pfnChooseFolder(strFolder, TranslateText("Select folder for Public")))
        SetDlgItemText(IDC_PW_FOLDER, strFolder.Right(1) == "\\" ? strFolder : strFolder + "\\");
}

// Cancelling, or closing the picker without a note, leaves the earlier choice and its text as they
// were. OnOK works from the held note; the edit shows the folder and the path of the note joined
// by a colon.
void CPublicToWebDlg::PickNote(int nEdit, CHeldNote& picked)
{
    CSelectNodeDlg dlg(CString(), CString(), this);
    if (dlg.DoModal() != IDOK || !dlg.m_pNote)
        return;
    picked.Set(dlg.m_pFolder, dlg.m_pNote);
    SetDlgItemText(nEdit, dlg.m_result.strFolder + ":" + dlg.m_result.strNotePath);
}

// Returning before the base class call keeps the dialog open, so the user can change a choice and
// try again.
void CPublicToWebDlg::OnOK()
{
    int nScope = CheckedButton(*this, kScopes, IDC_SCOPE_NOTE);
    CString strFolder, strExtension;
    GetDlgItemText(IDC_PW_FOLDER, strFolder);
    m_comboExtension.GetWindowText(strExtension);
    // Saved before any publishing, so the choices are remembered even when the run below stops
    // early.
    if (g_pBasedApp) {
        g_pBasedApp->WriteSettingInt(kPublishSection, "m_iOptions", nScope);
        g_pBasedApp->WriteSettingInt(kPublishSection, "m_bUseTemplates", IsDlgButtonChecked(IDC_PW_USE_TEMPLATES) ? 1 : 0);
        g_pBasedApp->WriteSettingString(kPublishSection, "m_edtFolder", strFolder);
        g_pBasedApp->WriteSettingInt(kPublishSection, "m_iExtension", m_comboExtension.GetCurSel());
    }
    CWebPublisher publisher;
    publisher.m_strExtension = strExtension;
    // The lambda uses the dialog's own window through this; the publisher is local to OnOK and so
    // cannot outlive it.
    publisher.m_rtfToPlainText = [this](const CString& strRtf) { return RtfToPlainText(m_wndRtf, strRtf); };
    BOOL bLocked = FALSE;
    XMLelement* pTemplate = m_template.Get();
    // The template is expanded first because Publish needs its finished text. A walk that returns
    // false ends the attempt here, before a page is published.
    if (pTemplate && !RunNoteWalk([&] {
            publisher.m_strTemplate = publisher.PublishText(*m_template.GetFolder(), pTemplate, &bLocked);
            return TRUE;
        }))
        return;
    if (bLocked)
        return;  // a template whose password was not given makes no pages; another can be chosen
    if (!publisher.m_strTemplate.IsEmpty() && !publisher.Publish(strFolder, ProgramStartNotes(nScope)))
        return;
    CBaseDlg::OnOK();
}
