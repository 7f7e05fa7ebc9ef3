#pragma once
// Settings, General page: start-up and window switches, automatic saving and backups, the
// two global hot keys, the type and icon of new notes, and which confirmations are asked.
#include "framework/ComboBox.h"
#include "framework/HotKeyCtrl.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CSettingPageGeneral : public CBaseDlg
{
    DECLARE_DYNAMIC(CSettingPageGeneral)
public:
    enum { kNoneType = 100, kNonePosition = 3 };

    explicit CSettingPageGeneral(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL ApplyChanges() override;
    void OnOK() override {}

    void OnSetDefaultNoteIcon();
    void OnSelChangeDefaultType();
    void OnEnableDefaultNote();
    void OnBrowseBackupFolder();
    void FillDefaultTypeCombo();

    // Modifier words: the control's HOTKEYF_* (Shift 1, Ctrl 2, Alt 4, extended 8) and the
    // global hot keys' MOD_* (Alt 1, Ctrl 2, Shift 4).
    static WORD ControlToHotKeyModifiers(WORD wControl);
    static WORD HotKeyToControlModifiers(WORD wHotKey);
    // A count as typed: leading blanks, a sign, the digits up to the first other character.
    static int ParseCount(const CString& strText);

    CButtonST m_btnDefaultIcon;
    CComboBox m_comboType;
    CHotKeyCtrl m_hotKeyActivate, m_hotKeyPaste;

    // The registry seam of "Start with Windows" is CStartupRunKey's.
private:
    // Registers the changed hot key again on the main window; the stored keys change either way.
    void ApplyHotKey(CHotKeyCtrl& control, WORD& wKeyCode, WORD& wModifiers, int nId, const char* pszCodeKey,
                     const char* pszModifiersKey, const char* pszWarning);
    DECLARE_MESSAGE_MAP()
};
