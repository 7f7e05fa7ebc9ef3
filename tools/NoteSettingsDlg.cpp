/*
 * Edits one note's name, colours, icon, description and flags. The constructor copies the note's
 * values into members, and applying compares these members with the note again and sends the
 * differences through the folder's note store. The data exchange carries the name and the flags;
 * the colour pickers are filled once at the start and read back when applying. The icon and
 * description buttons change only the members, so their result reaches the note with the next
 * Apply or OK. The button handlers look the note up again before using it, because applying
 * refreshes the folder.
 */
#include "tools/NoteSettingsDlg.h"
#include <cstdlib>
#include "app/BasedApp.h"
#include "app/StringHelpers.h"
#include "app/Translator.h"
#include "framework/WinApp.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NotePropertyChange.h"
#include "model/NoteStore.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "resources/resource.h"
#include "tools/ButtonLook.h"
#include "tools/NoteToolHooks.h"

IMPLEMENT_DYNAMIC(CNoteSettingsDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CNoteSettingsDlg, CBaseDlg)
    ON_BN_CLICKED(3, OnApply)
    ON_BN_CLICKED(IDC_NOTE_SET_ICON, OnSetIcon)
    ON_BN_CLICKED(IDC_NOTE_DESCRIPTION, OnDescription)
    ON_BN_CLICKED(IDC_NOTE_ATTACHMENTS, OnAttachments)
    ON_BN_CLICKED(IDC_NOTE_STATISTIC, OnStatistic)
END_MESSAGE_MAP()

const char* const CNoteSettingsDlg::kFlagProperties[kFlagCount] = {
    "strikeout", "underlined", "italic", "highlighted", "bold", "grayed", "checked", "hide", "readonly" };
// Paired by index with kFlagProperties: entry 4 is "bold" and IDC_NOTE_BOLD. A new flag goes into
// both arrays and before "readonly", which ReadFromNote recognises by being last.
const int CNoteSettingsDlg::kFlagControls[kFlagCount] = {
    IDC_NOTE_STRIKEOUT, IDC_NOTE_UNDERLINED, IDC_NOTE_ITALIC, IDC_NOTE_HIGHLIGHTED, IDC_NOTE_BOLD,
    IDC_NOTE_GRAYED,    IDC_NOTE_CHECKED,    IDC_NOTE_HIDE,   IDC_NOTE_READONLY };

namespace
{
// Takes the first colour it finds: the note's own property, then the program setting, then the
// system colour, which also serves when there is no application object.
COLORREF NoteColor(const XMLelement& note, const char* pszProperty, const char* pszSetting, int nSysColor)
{
    CString strValue = note.GetValue(pszProperty);
    // The property holds the COLORREF as a decimal number with red in the low byte, so "255" is
    // pure red and "16711680" pure blue.
    if (strValue != NOT_FOUND_VALUE)
        return (COLORREF)strtoul(strValue, nullptr, 10);
    int nDefault = (int)::GetSysColor(nSysColor);
    return (COLORREF)(g_pBasedApp ? g_pBasedApp->GetSettingInt("Settings", pszSetting, nDefault) : nDefault);
}

COLORREF TextColor(const XMLelement& note)
{
    return NoteColor(note, "color", "treeTextColor", COLOR_WINDOWTEXT);
}

COLORREF BackColor(const XMLelement& note)
{
    return NoteColor(note, "bk_color", "treeBckColor", COLOR_WINDOW);
}

// The property's value, empty when the note has none.
CString StoredText(const XMLelement& note, const char* pszProperty)
{
    CString strValue = note.GetValue(pszProperty);
    return strValue == NOT_FOUND_VALUE ? CString() : strValue;
}

// Null while the left pane or its tree has no window, so callers test the result before using it.
CCheckedTreeCtrl* Tree()
{
    return g_pLeftDlg && g_pLeftDlg->m_tree.GetSafeHwnd() ? &g_pLeftDlg->m_tree : nullptr;
}
}

CNoteSettingsDlg::CNoteSettingsDlg(CXMLTree* pFolder, XMLelement* pNote, CWnd* pParent)
    : CBaseDlg(IDD_NOTE_SETTINGS, pParent), m_note(pFolder, pNote)
{
    m_strName = "CNoteSettingsDlg";
    m_nFreedom = fdNone;
    if (pNote)
        ReadFromNote(*pNote);
}

void CNoteSettingsDlg::ReadFromNote(const XMLelement& note)
{
    m_strNoteName = StoredText(note, "name");
    // Kept apart from m_strNoteName, which follows the edit box and may hold a name the note never
    // had.
    m_strOpenedName = m_strNoteName;
    m_clrText = TextColor(note);
    m_clrBack = BackColor(note);
    m_nIcon = atoi(note.GetValue("icon"));
    m_strDescription = StoredText(note, "description");
    for (int i = 0; i < kFlagCount; ++i) {
        CString strValue = note.GetValue(kFlagProperties[i]);
        // The last flag, "readonly", is set only by exactly "true"; the others are set by anything
        // stored except "false". A stored "1" therefore ticks "bold" but not "readonly".
        m_aFlags[i] = i == kFlagCount - 1 ? strValue == "true" : strValue != NOT_FOUND_VALUE && strValue != "false";
    }
}

void CNoteSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NOTE_NAME, m_strNoteName);
    for (int i = 0; i < kFlagCount; ++i)
        DDX_Check(pDX, kFlagControls[i], m_aFlags[i]);
    DDX_Control(pDX, IDC_NOTE_TEXT_COLOR, m_pickText);
    DDX_Control(pDX, IDC_NOTE_BK_COLOR, m_pickBack);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, 3, m_btnApply);
    DDX_Control(pDX, IDC_NOTE_SET_ICON, m_btnSetIcon);
    DDX_Control(pDX, IDC_NOTE_DESCRIPTION, m_btnDescription);
    DDX_Control(pDX, IDC_NOTE_ATTACHMENTS, m_btnAttachments);
    DDX_Control(pDX, IDC_NOTE_STATISTIC, m_btnStatistic);
}

BOOL CNoteSettingsDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    CButtonLook::Apply({ { &m_btnCancel, IDI_BUTTON_CANCEL, "Close this dialog" },
                         { &m_btnSetIcon, IDI_SET_ICON, "Set icon" },
                         { &m_btnOK, IDI_BUTTON_OK, "Set settings to note" },
                         { &m_btnDescription, IDI_DESCRIPTION, "Set description to note" },
                         { &m_btnApply, IDI_NOTE_APPLY, "Apply settings to note" },
                         { &m_btnAttachments, IDI_SET_NOTE, "Show note attachments" },
                         { &m_btnStatistic, IDI_STATISTIC, "Show note statistic" } });
    // The pickers are not covered by the value exchange in DoDataExchange, so their colours are
    // handed over here, once their controls are attached.
    m_pickText.SetColor(m_clrText);
    m_pickBack.SetColor(m_clrBack);
    SetWindowText(TranslateText("Note Settings"));
    const struct { int nId; const char* pszText; } texts[] = {
        { IDCANCEL, "Close" }, { IDC_NOTE_SET_ICON, "Set Note Icon" }, { IDC_NOTE_DESCRIPTION, "Description" },
        { 3, "Apply" }, { IDC_NOTE_ATTACHMENTS, "Attachments..." }, { IDC_NOTE_STATISTIC, "Statistic" },
        { IDC_NOTE_NAME_GROUP, "Name of Note" }, { IDC_NOTE_LOOK_GROUP, "Color and Font" },
        { IDC_NOTE_TEXT_COLOR_LABEL, "Text Color" }, { IDC_NOTE_BK_COLOR_LABEL, "Background Color" },
        { IDC_NOTE_BOLD, "Bold" }, { IDC_NOTE_GRAYED, "Grayed" }, { IDC_NOTE_CHECKED, "Checkbox" },
        { IDC_NOTE_HIDE, "Hiden" }, { IDC_NOTE_HIGHLIGHTED, "Highlighted" }, { IDC_NOTE_ITALIC, "Italic" },
        { IDC_NOTE_READONLY, "Readonly" }, { IDC_NOTE_STRIKEOUT, "Strikeout" }, { IDC_NOTE_UNDERLINED, "Underlined" } };
    for (const auto& t : texts)
        SetDlgItemText(t.nId, TranslateText(t.pszText));
    return TRUE;
}

void CNoteSettingsDlg::ApplyToNote(XMLelement& note, CXMLTree& folder)
{
    // The comparisons are all made while this table is built, before the first write. They read
    // the note as ReadFromNote did, so a colour that came from the tree's setting and was left
    // alone counts as unchanged.
    const struct
    {
        const char* pszProperty;
        CString strValue;
        bool bChanged;
    } values[] = {
        { "name", m_strNoteName, m_strNoteName != StoredText(note, "name") },
        { "color", UIntToStr(m_clrText), m_clrText != TextColor(note) },
        { "bk_color", UIntToStr(m_clrBack), m_clrBack != BackColor(note) },
        { "icon", FormatInteger(m_nIcon, FALSE), m_nIcon != atoi(note.GetValue("icon")) },
        { "description", m_strDescription, m_strDescription != StoredText(note, "description") },
    };
    // What changed goes through the folder's note store (a shared note's files first), up to the
    // first value that cannot be written, which is said.
    CNoteStore::Answer written;
    for (const auto& value : values) {
        // An unchanged value bypasses the store and is set on the note directly, also after an
        // earlier value was refused. This includes a property the note lacked, such as a colour
        // taken from the tree.
        if (!value.bChanged)
            note.SetValue(value.pszProperty, value.strValue);
        else if (written)
            written = CNoteStore(folder).SetProperty(&note, value.pszProperty, value.strValue);
    }
    CNoteTreeHooks::Say(written);
    // After a refused value the flags are left as they were.
    if (!written)
        return;
    CNotePropertyChange flags(folder);
    for (int i = 0; i < kFlagCount; ++i) {
        // a ticked box leaves the flag "true", whatever the note held under its name ("false" from Check Box)
        if (m_aFlags[i] && note.GetValue(kFlagProperties[i]) == "true")
            continue;
        // Removing first lets a ticked box replace whatever was stored: "checked" with "false" is
        // removed and added as "true". For a cleared box the removal alone is the change, so the
        // property goes instead of becoming "false".
        flags.Remove(&note, kFlagProperties[i]);
        if (m_aFlags[i])
            flags.Add(&note, kFlagProperties[i], "true");
    }
    flags.Report();
}

XMLelement* CNoteSettingsDlg::Note()
{
    XMLelement* pNote = m_note.GetCheckedRereadingFolder();
    if (!pNote)
        CNoteTreeHooks::pfnShowInformation(CHeldNote::NotFoundText(m_strOpenedName));
    return pNote;
}

BOOL CNoteSettingsDlg::Apply()
{
    XMLelement* pNote = Note();
    if (!pNote || !UpdateData(TRUE))
        return FALSE;
    // The pickers are read only after UpdateData has succeeded, so a failed exchange leaves the
    // colour members alone.
    m_clrText = m_pickText.GetColor();
    m_clrBack = m_pickBack.GetColor();
    CXMLTree* pFolder = m_note.GetFolder();
    if (!pFolder)
        return FALSE;
    ApplyToNote(*pNote, *pFolder);
    // The refresh may replace the note objects, so pNote must not be used after it.
    if (g_pLeftDlg && g_pLeftDlg->GetSafeHwnd())
        g_pLeftDlg->RefreshCurrentFolder(TRUE);
    return TRUE;
}

void CNoteSettingsDlg::OnOK()
{
    // The dialog stays open when the note is gone or the controls cannot be read. Apply's result
    // does not tell whether the store accepted the values; that is said in ApplyToNote.
    if (Apply())
        CBaseDlg::OnOK();
}

void CNoteSettingsDlg::OnSetIcon()
{
    XMLelement* pNote = Note();
    if (!pNote)
        return;
    // The picker starts at the icon stored in the note, not at one picked earlier and not yet
    // applied. Only a confirmed choice reaches m_nIcon.
    int nIcon = atoi(pNote->GetValue("icon"));
    if (CNoteToolHooks::pfnPickIcon(nIcon, this))
        m_nIcon = nIcon;
}

void CNoteSettingsDlg::OnDescription()
{
    XMLelement* pNote = Note();
    if (!pNote)
        return;
    // The box opens on the text the note holds now, and that text is also what the member keeps
    // after a cancel.
    m_strDescription = StoredText(*pNote, "description");
    CString strText = m_strDescription;
    if (CNoteTreeHooks::pfnAskText(strText, TranslateText("Enter a description"), IDD_INPUT_TEXT, AfxGetMainWnd()))
        m_strDescription = strText;
}

// The dialog's own note, wherever the tree's caret went after a refill.
void CNoteSettingsDlg::OnAttachments()
{
    XMLelement* pNote = Note();
    if (pNote && Tree())
        Tree()->OrganizeAttachments(m_note.GetFolder(), pNote, this);
}

void CNoteSettingsDlg::OnStatistic()
{
    XMLelement* pNote = Note();
    if (pNote && Tree())
        Tree()->WriteNoteStatistics(m_note.GetFolder(), pNote);
}
