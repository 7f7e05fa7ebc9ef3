/*
 * Edits the program's general settings: switches, confirmations, default note type and icon,
 * backups and hot keys. Tables pair each check box with its key and caption, so OnInitDialog and
 * ApplyChanges loop over the same rows. Values go both to the live settings or application object
 * and to the stored settings, and ApplyChanges fills the live fields first because later steps
 * read them. The default icon is the exception: it is saved as soon as it is picked.
 */
#include "tools/SettingPageGeneral.h"
#include "tools/ButtonLook.h"
#include <algorithm>
#include "app/BasedApp.h"
#include "app/FileDialogHelpers.h"
#include "app/FolderHelpers.h"
#include "app/MessageBoxes.h"
#include "app/Translator.h"
#include "app/VelmoraSettings.h"
#include "resources/ToolDialogIds.h"
#include "tools/SelectIconDialog.h"
#include "tools/StartupRunKey.h"

IMPLEMENT_DYNAMIC(CSettingPageGeneral, CBaseDlg)

BEGIN_MESSAGE_MAP(CSettingPageGeneral, CBaseDlg)
    ON_BN_CLICKED(IDC_GEN_DEF_ICON, OnSetDefaultNoteIcon)
    ON_CBN_SELCHANGE(IDC_GEN_DEF_TYPE, OnSelChangeDefaultType)
    ON_BN_CLICKED(IDC_GEN_SET_DEF, OnEnableDefaultNote)
    ON_BN_CLICKED(IDC_GEN_BROWSE_FOLDER, OnBrowseBackupFolder)
END_MESSAGE_MAP()

namespace {

const char kSettings[] = "Settings";

// A check box of a switch kept in the settings object or the application object; in the
// order the page applies them.
struct SwitchRow
{
    int nControl;
    const char* pszKey;
    const char* pszCaption;
};

// A new row also needs a branch in FieldOf. Without one its box opens unticked whatever was
// stored, and a change reaches the stored setting but no live field.
const SwitchRow kSwitches[] = {
    { IDC_GEN_SET_DEF, "bSetDef", "Enable default insert note" },
    { 1348, "m_bMinimizeToTray", "Minimize To Tray" },
    { 1350, "m_bAutoSaveByMinimize", "Autosave by Minimize" },
    { 1351, "m_bDefaultInsDate", "Enable default insert date" },
    { 1353, "m_bDefaultInsCustomDate", "Enable default insert custom date" },
    { 1356, "m_bAllowOneInstance", "Allow Only One Instance" },
    { 1357, "m_bAutoSaveBySwitch", "Autosave by Switch to Another" },
    { 1361, "m_bStartWithWindows", "Start with Windows" },
    { 1359, "m_bAutoSaveByExit", "Autosave by Exit" },
    { 1478, "m_bMinimizeAtStart", "Minimize at Start" },
    { 1374, "m_bMinimizeByClose", "Minimize By Close" },
};

// The in-memory field of a switch: a BYTE or an INT32 of the settings or application object.
struct SwitchField
{
    BYTE* pByte = nullptr;
    INT32* pInt = nullptr;
    // With neither pointer set, the switch reads as 0 and Set does nothing.
    int Get() const { return pByte ? *pByte : pInt ? *pInt : 0; }
    void Set(int n) const
    {
        if (pByte)
            *pByte = (BYTE)n;
        if (pInt)
            *pInt = n;
    }
};

// Finds the live field for a key. Some switches belong to the settings object and others to the
// application object; if the owner is null or the key unknown, the result is an empty field that
// the callers can still use. bSetDef is the one INT32 here, the others are bytes.
SwitchField FieldOf(const char* pszKey)
{
    SwitchField f;
    CVelmoraSettings* s = g_pSettings;
    CBasedApp* a = g_pBasedApp;
    CString key = pszKey;
    if (key == "bSetDef" && s)
        f.pInt = &s->bSetDef;
    else if (key == "m_bMinimizeToTray" && a)
        f.pByte = &a->m_bMinimizeToTray;
    else if (key == "m_bAutoSaveByMinimize" && a)
        f.pByte = &a->m_bAutoSaveByMinimize;
    else if (key == "m_bDefaultInsDate" && s)
        f.pByte = &s->m_bDefaultInsDate;
    else if (key == "m_bDefaultInsCustomDate" && s)
        f.pByte = &s->m_bDefaultInsCustomDate;
    else if (key == "m_bAllowOneInstance" && s)
        f.pByte = &s->m_bAllowOneInstance;
    else if (key == "m_bAutoSaveBySwitch" && a)
        f.pByte = &a->m_bAutoSaveBySwitch;
    else if (key == "m_bStartWithWindows" && a)
        f.pByte = &a->m_bStartWithWindows;
    else if (key == "m_bAutoSaveByExit" && s)
        f.pByte = &s->m_bAutoSaveByExit;
    else if (key == "m_bMinimizeAtStart" && s)
        f.pByte = &s->m_bMinimizeAtStart;
    else if (key == "m_bMinimizeByClose" && s)
        f.pByte = &s->m_bMinimizeByClose;
    return f;
}

// The questions AskOnce skips; a ticked box stores 0 (asked).
const SwitchRow kConfirmations[] = {
    { 1363, "ExtTools", "Delete all external tools" },
    { 1364, "DelNode", "Delete note" },
    { 1365, "NodeSort", "Sort note" },
    { 1366, "SortCrTime", "Sort note by creation time" },
    { 1367, "SortMdTime", "Sort notes by modification time" },
    { 1368, "SortAllTree", "Sort all tree" },
    { 1369, "SortCrTimeAll", "Sort all by creation time" },
    { 1370, "SortMdTimeAll", "Sort all by modification time" },
    { 1371, "OnNodeSetpassword", "Protect also and subnotes" },
    { 1372, "Numbering", "Auto Number Notes" },
    { 1373, "OnNotesColorReset", "Reset appearance note" },
    { 1459, "AttDel", "Delete attachments" },
    { 1460, "AttDelAll", "Delete all attachments" },
    { 1462, "AllChild", "Delete subnotes" },
};

const struct
{
    int nId;
    const char* pszText;
} kLabels[] = { { 1181, "Default insert note" }, { 1182, "Autobackup folder" },  { 1183, "Autobackup Level" },
                { 1184, "bak copies by save" },  { 1185, "Activate Shortcut" },  { 1186, "Paste Shortcut" },
                { IDC_GEN_CONFIRM_GROUP, "Acception on Operations" } };

const char* const kTypeNames[] = { "Text", "HTML", "RTF", "None" };

int SettingInt(const char* pszSection, const char* pszKey, int nDefault)
{
    return g_pBasedApp ? g_pBasedApp->GetSettingInt(pszSection, pszKey, nDefault) : nDefault;
}

void WriteInt(const char* pszSection, const char* pszKey, int nValue)
{
    if (g_pBasedApp)
        g_pBasedApp->WriteSettingInt(pszSection, pszKey, nValue);
}

}  // namespace

CSettingPageGeneral::CSettingPageGeneral(CWnd* pParent) : CBaseDlg(IDD_SETTINGS_GENERAL, pParent)
{
    m_strName = "CSettingPageGeneral";
    FixLayout();
}

// The hot key control and RegisterHotKey use different bits: Shift is 1 and Alt is 4 in the
// control, but Alt is 1 and Shift is 4 for registration. Ctrl+Alt therefore goes from 6 to 3. The
// control's extended-key flag is dropped on purpose of the mapping, since its bit, 8, would mean
// the Windows key to RegisterHotKey.
WORD CSettingPageGeneral::ControlToHotKeyModifiers(WORD wControl)
{
    return (WORD)(((wControl & HOTKEYF_ALT) ? MOD_ALT : 0) | ((wControl & HOTKEYF_CONTROL) ? MOD_CONTROL : 0) |
                  ((wControl & HOTKEYF_SHIFT) ? MOD_SHIFT : 0));
}

// The reverse mapping, for showing a stored hot key: 3 becomes 6 again. Bits other than Alt, Ctrl
// and Shift are lost.
WORD CSettingPageGeneral::HotKeyToControlModifiers(WORD wHotKey)
{
    return (WORD)(((wHotKey & MOD_ALT) ? HOTKEYF_ALT : 0) | ((wHotKey & MOD_CONTROL) ? HOTKEYF_CONTROL : 0) |
                  ((wHotKey & MOD_SHIFT) ? HOTKEYF_SHIFT : 0));
}

// Reads a leading whole number and ignores what follows: " 12abc" gives 12, and an empty text or
// "abc" gives 0.
int CSettingPageGeneral::ParseCount(const CString& strText)
{
    const char* p = strText;
    while (*p == ' ' || *p == '\t')
        ++p;
    int nSign = 1;
    if (*p == '+' || *p == '-')
        nSign = *p++ == '-' ? -1 : 1;
    long long n = 0;
    // Capping at each digit keeps the next multiplication within long long, however many digits
    // are typed, and the signed result within int.
    for (; *p >= '0' && *p <= '9'; ++p)
        n = std::min<long long>(n * 10 + (*p - '0'), 0x7FFFFFFF);
    return (int)(nSign * n);
}

void CSettingPageGeneral::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    // UpdateData in ApplyChanges comes through here again. The four controls are attached
    // together, so the combo's window tells for all of them.
    if (m_comboType.m_hWnd)
        return;
    DDX_Control(pDX, IDC_GEN_DEF_ICON, m_btnDefaultIcon);
    DDX_Control(pDX, IDC_GEN_DEF_TYPE, m_comboType);
    DDX_Control(pDX, IDC_GEN_ACT_HOTKEY, m_hotKeyActivate);
    DDX_Control(pDX, IDC_GEN_PASTE_HOTKEY, m_hotKeyPaste);
}

void CSettingPageGeneral::FillDefaultTypeCombo()
{
    m_comboType.ResetContent();
    for (int i = 0; i < 4; ++i)
        m_comboType.InsertString(i, TranslateText(kTypeNames[i]));
    int nType = g_pSettings ? g_pSettings->iDefType : 2;
    // The row positions equal the type numbers 0 to 2; another stored value, such as 7, shows as
    // None. Without a settings object RTF is selected.
    m_comboType.SetCurSel(nType >= 0 && nType <= 2 ? nType : kNonePosition);
}

BOOL CSettingPageGeneral::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    FillDefaultTypeCombo();
    // Stored as a "do not show" value: 0 or no entry means the tip is on, so the box is ticked.
    CheckDlgButton(1362, SettingInt("Tip", "StartUp", 0) == 0 ? BST_CHECKED : BST_UNCHECKED);
    for (const SwitchRow& row : kConfirmations) {
        // Inverted like the tip box: a question is ticked until 1 has been stored for it.
        CheckDlgButton(row.nControl, SettingInt(kSettings, row.pszKey, 0) == 0 ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemText(row.nControl, TranslateText(row.pszCaption));
    }
    for (const SwitchRow& row : kSwitches) {
        // CheckDlgButton sends no BN_CLICKED, so ticking the default note box here does not run
        // OnEnableDefaultNote and the type selected above stays.
        CheckDlgButton(row.nControl, FieldOf(row.pszKey).Get() ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemText(row.nControl, TranslateText(row.pszCaption));
    }
    SetDlgItemText(1362, TranslateText("Show Tips as Startup"));
    CButtonLook::Apply({ { &m_btnDefaultIcon, IDI_DEFAULT_ICON, "Set selected icon as default", "Set Default Note Icon" } });
    CString strCount;
    strCount.Format("%d", g_pSettings ? g_pSettings->iNumBackCopies : 2);
    SetDlgItemText(IDC_GEN_BACKUP_COUNT, strCount);
    SetDlgItemText(IDC_GEN_BACKUP_FOLDER,
                   g_pBasedApp ? g_pBasedApp->GetSettingString(kSettings, "AutoBackupFolder", "") : CString());
    if (g_pSettings) {
        // The settings keep RegisterHotKey modifiers, so they are converted for the control.
        m_hotKeyActivate.SetHotKey(LOBYTE(g_pSettings->m_wActShortcutKeyCode),
                                   HotKeyToControlModifiers(g_pSettings->m_wActShortcutKeyModifiers));
        m_hotKeyPaste.SetHotKey(LOBYTE(g_pSettings->m_wPasteShortcutKeyCode),
                                HotKeyToControlModifiers(g_pSettings->m_wPasteShortcutKeyModifiers));
    }
    for (const auto& label : kLabels)
        SetDlgItemText(label.nId, TranslateText(label.pszText));
    return TRUE;
}

// Keeps the box and the combo in step: None unticks the default note box, a real type ticks it.
// Setting the box from code sends no click, so the two handlers do not call each other.
void CSettingPageGeneral::OnSelChangeDefaultType()
{
    CheckDlgButton(IDC_GEN_SET_DEF, m_comboType.GetCurSel() == kNonePosition ? BST_UNCHECKED : BST_CHECKED);
}

// The other direction: ticking selects the first type, Text, and unticking selects None.
void CSettingPageGeneral::OnEnableDefaultNote()
{
    m_comboType.SetCurSel(IsDlgButtonChecked(IDC_GEN_SET_DEF) ? 0 : kNonePosition);
}

void CSettingPageGeneral::OnBrowseBackupFolder()
{
    CString strFolder;
    GetDlgItemText(IDC_GEN_BACKUP_FOLDER, strFolder);
    if (!BrowseForFolder(strFolder, TranslateText("Select folder for autobackup"), nullptr, nullptr))
        return;
    // The folder is kept with a closing backslash: "D:\Backup" gets one, while "D:\" already has
    // it. The field alone changes here; ApplyChanges stores it.
    if (strFolder.Right(1) != "\\")
        strFolder += "\\";
    SetDlgItemText(IDC_GEN_BACKUP_FOLDER, strFolder);
}

void CSettingPageGeneral::OnSetDefaultNoteIcon()
{
    // The picker starts at icon 0, not at the current default, so OK without a new choice makes 0
    // the default icon.
    CSelectIconDialog dlg(0, this);
    if (dlg.DoModal() != IDOK || !g_pSettings)
        return;
    g_pSettings->iDefIcon = dlg.m_nSelectedIcon;
    WriteInt(kSettings, "iDefIcon", dlg.m_nSelectedIcon);
}

// Moves one hot key to what its control shows. wKeyCode and wModifiers are the live settings
// fields: they hold the old combination on entry and the new one afterwards.
void CSettingPageGeneral::ApplyHotKey(CHotKeyCtrl& control, WORD& wKeyCode, WORD& wModifiers, int nId,
                                      const char* pszCodeKey, const char* pszModifiersKey, const char* pszWarning)
{
    WORD wNewCode = 0, wControlModifiers = 0;
    control.GetHotKey(wNewCode, wControlModifiers);
    WORD wNewModifiers = ControlToHotKeyModifiers(wControlModifiers);
    // An unchanged combination keeps its registration and is not written again.
    if (wNewCode == wKeyCode && wNewModifiers == wModifiers)
        return;
    CWnd* pMain = AfxGetMainWnd();
    HWND hMain = pMain ? pMain->GetSafeHwnd() : nullptr;
    // The old combination has to go first: registering again under the same window and id would
    // leave it active beside the new one.
    if (hMain)
        ::UnregisterHotKey(hMain, nId);
    wKeyCode = wNewCode;
    wModifiers = wNewModifiers;
    // A refusal, for instance because another program holds the combination, only brings a
    // warning; the new values are kept and stored all the same.
    if (hMain && !::RegisterHotKey(hMain, nId, wModifiers, wKeyCode))
        ShowWarning(TranslateText(pszWarning), "Warning", this);
    WriteInt(kSettings, pszCodeKey, wKeyCode);
    WriteInt(kSettings, pszModifiersKey, wModifiers);
}

BOOL CSettingPageGeneral::ApplyChanges()
{
    if (!UpdateData(TRUE))
        return FALSE;
    for (const SwitchRow& row : kSwitches) {
        // Stored as 0 or 1. Without the owning object the Set below has no effect, but the value
        // is still written.
        int nValue = IsDlgButtonChecked(row.nControl) ? 1 : 0;
        FieldOf(row.pszKey).Set(nValue);
        WriteInt(kSettings, row.pszKey, nValue);
    }
    // Ticked is stored as 0, matching the test in OnInitDialog; the confirmations below follow the
    // same rule.
    WriteInt("Tip", "StartUp", IsDlgButtonChecked(1362) ? 0 : 1);
    for (const SwitchRow& row : kConfirmations)
        WriteInt(kSettings, row.pszKey, IsDlgButtonChecked(row.nControl) ? 0 : 1);

    if (g_pBasedApp) {
        CString strError;
        CString strExe = g_pBasedApp->GetExePath();
        CString strName = GetFileNameFromPath(strExe);
        // The extension is cut off to name the startup entry: "Notes.exe" gives "Notes". A name
        // whose only dot comes first is kept whole.
        if (strName.ReverseFind('.') > 0)
            strName = strName.Left(strName.ReverseFind('.'));
        // The loop over kSwitches has already put the new box state into m_bStartWithWindows, so
        // this call must stay after it.
        if (!CStartupRunKey::Apply(g_pBasedApp->m_bStartWithWindows, strName, strExe, strError))
            ShowWarning(strError, "Warning", this);
    }
    if (g_pSettings) {
        // The two hot keys need different ids on the same window; paste uses the one after the
        // activation key's.
        ApplyHotKey(m_hotKeyPaste, g_pSettings->m_wPasteShortcutKeyCode, g_pSettings->m_wPasteShortcutKeyModifiers,
                    g_pSettings->m_nHotKeyId + 1, "m_wPasteShortcutKeyCode", "m_wPasteShortcutKeyModifiers",
                    "Pasted hot key is not registered, please choose another key.");
        ApplyHotKey(m_hotKeyActivate, g_pSettings->m_wActShortcutKeyCode, g_pSettings->m_wActShortcutKeyModifiers,
                    g_pSettings->m_nHotKeyId, "m_wActShortcutKeyCode", "m_wActShortcutKeyModifiers",
                    "Activated hot key is not registered, please choose another key.");
        int nSel = m_comboType.GetCurSel();
        // No selection counts as None, which is saved as kNoneType and not as its row position.
        g_pSettings->iDefType = nSel == kNonePosition || nSel < 0 ? kNoneType : nSel;
        WriteInt(kSettings, "iDefType", g_pSettings->iDefType);
        CString strCount;
        GetDlgItemText(IDC_GEN_BACKUP_COUNT, strCount);
        // At most 100 copies: "250" is stored as 100, and a text without a leading number as 0.
        g_pSettings->iNumBackCopies = std::min(ParseCount(strCount), 100);
        WriteInt(kSettings, "iNumBackCopies", g_pSettings->iNumBackCopies);
    }
    CString strFolder;
    GetDlgItemText(IDC_GEN_BACKUP_FOLDER, strFolder);
    if (g_pBasedApp)
        g_pBasedApp->WriteSettingString(kSettings, "AutoBackupFolder", strFolder);
    return TRUE;
}
