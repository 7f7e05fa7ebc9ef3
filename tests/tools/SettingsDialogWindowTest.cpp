// The settings dialog: the pages' first values, what Apply, OK and Cancel write, the hot keys
// registered again on the main window, and the font blocks.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstring>
#include <functional>
#include <string>
#include "app/BasedApp.h"
#include "app/VelmoraSettings.h"
#include "resources/ToolDialogIds.h"
#include "support/DialogDriver.h"
#include "support/MessageBoxCatcher.h"
#include "support/ToolkitFixture.h"
#include "tools/SettingPageHTML.h"
#include "tools/SettingPageRTF.h"
#include "tools/SettingsDialog.h"
#include "tools/SettingsFontDialogs.h"
#include "tools/StartupRunKey.h"

namespace {

// The activation key is registered under this id and the paste key under the next one, both on
// m_main.
const int kHotKeyId = 0xB100;
// The replaced picker is a plain function pointer and its lambda cannot capture, so the block
// travels through this variable.
CHARFORMATA s_start;  // what the character-format dialog was started from

LONG NoRunKey(HKEY, HKEY*)
{
    return ERROR_ACCESS_DENIED;  // the tests leave the registry's Run keys alone
}

class SettingsDialogTest : public ToolkitFixture
{
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        ASSERT_TRUE(m_main.CreateEx(0, "STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        // Windows gives a key combination to one holder at a time, so a second window is enough to
        // play a competing program.
        ASSERT_TRUE(m_other.CreateEx(0, "STATIC", "other program", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        m_pApp->m_pMainWnd = &m_main;
        m_pSettings->m_nHotKeyId = kHotKeyId;
        ::RegisterHotKey(m_main.m_hWnd, kHotKeyId, m_pSettings->m_wActShortcutKeyModifiers,
                         m_pSettings->m_wActShortcutKeyCode);
        ::RegisterHotKey(m_main.m_hWnd, kHotKeyId + 1, m_pSettings->m_wPasteShortcutKeyModifiers,
                         m_pSettings->m_wPasteShortcutKeyCode);
        m_pfnRunKey = CStartupRunKey::s_pfnOpenKey;
        // Replaced before a dialog opens, because the General page's apply could otherwise change
        // the real startup entry.
        CStartupRunKey::s_pfnOpenKey = NoRunKey;
    }
    void TearDown() override
    {
        CStartupRunKey::s_pfnOpenKey = m_pfnRunKey;
        CSettingsFontDialogs::pfnPickLogFont = m_pfnPickLogFont;
        CSettingsFontDialogs::pfnPickCharFormat = m_pfnPickCharFormat;
        // Covers ids 1 to 4, the ones Free cycles through and the id 4 a test registers itself.
        // Unregistering an id that is not held merely fails. This has to come before the windows
        // are destroyed.
        for (int id = 0; id < 4; ++id)
            ::UnregisterHotKey(m_other.m_hWnd, id + 1);
        ::UnregisterHotKey(m_main.m_hWnd, kHotKeyId);
        ::UnregisterHotKey(m_main.m_hWnd, kHotKeyId + 1);
        // Cleared before m_main is destroyed, so the application does not point at a dead window.
        m_pApp->m_pMainWnd = nullptr;
        m_main.DestroyWindow();
        m_other.DestroyWindow();
        ToolkitFixture::TearDown();
    }
    // Passes the dialog object rather than its handle, so an action can reach pages and tabs. The
    // action must end with OK or Cancel, or DoModal does not return.
    int Run(const std::function<void(CSettingsDialog&)>& action)
    {
        CSettingsDialog dlg;
        DialogDriver driver([&](HWND) { action(dlg); });
        return (int)dlg.DoModal();
    }
    // Each page is a window of its own, so a control is looked up on its page and not on the
    // dialog.
    static HWND Item(CSettingsDialog& dlg, int nPage, int nId) { return ::GetDlgItem(dlg.GetPage(nPage)->m_hWnd, nId); }
    // The control packs the key code in the low byte and its HOTKEYF_ flags in the high byte, the
    // same layout as MAKEWORD(key, flags).
    static WORD HotKeyShown(CSettingsDialog& dlg, int nId) { return (WORD)::SendMessageA(Item(dlg, 0, nId), HKM_GETHOTKEY, 0, 0); }
    // Whether another program could take the key now.
    bool Free(WORD wModifiers, WORD wKey)
    {
        // Successive calls use the ids 2, 3, 4, 1 and round again.
        static int s_nId = 0;
        int nId = ++s_nId % 4 + 1;
        // Registering is the probe itself: it fails while another window holds the combination,
        // and a success is given back at once.
        if (!::RegisterHotKey(m_other.m_hWnd, nId, wModifiers, wKey))
            return false;
        ::UnregisterHotKey(m_other.m_hWnd, nId);
        return true;
    }

    CWnd m_main, m_other;
    LONG (*m_pfnRunKey)(HKEY, HKEY*) = nullptr;
    // These initialisers run when the fixture is built, before a test replaces the pickers, so
    // TearDown has the defaults to put back.
    BOOL (*m_pfnPickLogFont)(LOGFONTA&, COLORREF&, DWORD) = CSettingsFontDialogs::pfnPickLogFont;
    BOOL (*m_pfnPickCharFormat)(CHARFORMATA&, DWORD) = CSettingsFontDialogs::pfnPickCharFormat;
};

TEST_F(SettingsDialogTest, AFreshFileShowsTheDefaultsAndOkRegistersNoHotKeyAgain)
{
    // A tab index below the range must open the first tab.
    WriteSetting("CSettingsDialog", "CurrentTab", -3);
    int nTab = -1;
    WORD wActivate = 0, wPaste = 0;
    COLORREF source[CSettingPageHTML::kSourceColors] = {};
    bool bUseColor = false;
    EXPECT_EQ(IDOK, Run([&](CSettingsDialog& dlg) {
                  nTab = dlg.m_tabs.GetCurrentPage();
                  wActivate = HotKeyShown(dlg, IDC_GEN_ACT_HOTKEY);
                  wPaste = HotKeyShown(dlg, IDC_GEN_PASTE_HOTKEY);
                  // The cast relies on page 5 being the HTML page.
                  auto* pHtml = static_cast<CSettingPageHTML*>(dlg.GetPage(5));
                  for (int i = 0; i < CSettingPageHTML::kSourceColors; ++i)
                      source[i] = pHtml->m_pickerSource[i].GetColor();
                  bUseColor = ::SendMessageA(Item(dlg, 5, IDC_HTML_USE_COLOR), BM_GETCHECK, 0, 0) == BST_CHECKED;
                  ClickButton(dlg.m_hWnd, IDOK);
              }));
    EXPECT_EQ(0, nTab);
    EXPECT_EQ(MAKEWORD(VK_F12, HOTKEYF_CONTROL), wActivate);
    EXPECT_EQ(MAKEWORD(VK_F12, HOTKEYF_CONTROL | HOTKEYF_SHIFT), wPaste);
    EXPECT_EQ(RGB(0, 0, 128), source[CSettingPageHTML::kQuote]);
    EXPECT_EQ(RGB(255, 0, 0), source[CSettingPageHTML::kTag]);
    EXPECT_EQ(RGB(0, 128, 0), source[CSettingPageHTML::kComment]);
    EXPECT_EQ(RGB(0, 0, 0), source[CSettingPageHTML::kText]);
    EXPECT_TRUE(bUseColor);
    // unchanged hot keys are neither written nor let go
    EXPECT_EQ(std::string::npos, SettingsText().find("m_wActShortcutKeyCode"));
    // m_main has held both combinations since SetUp, so a probe from the other window must fail if
    // OK left them registered.
    EXPECT_FALSE(Free(MOD_CONTROL, VK_F12));
    EXPECT_FALSE(Free(MOD_CONTROL | MOD_SHIFT, VK_F12));
    // the pages applied: the ask-once keys inverted, "StartUp" inverted
    EXPECT_EQ(0, Setting("Settings", "DelNode"));
    EXPECT_EQ(0, Setting("Tip", "StartUp"));
    EXPECT_EQ(0, Setting("Settings", "DelPage"));
    EXPECT_EQ(1, Setting("Settings", "m_bUseColorHtml"));
}

// In the first run Apply divides the changes: what came before it is stored, what came after it is
// dropped by Cancel. The second run repeats the two late clicks and ends with OK, so the same
// changes are now written.
TEST_F(SettingsDialogTest, TheDefaultTypeAndItsBoxKeepInStepAndAClearedQuestionStoresOne)
{
    CString strAfterNone, strAfterTick;
    bool bBoxAfterNone = true;
    Run([&](CSettingsDialog& dlg) {
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the notice is sent by hand below; it is what
        // lets the page clear the box.
        HWND hCombo = Item(dlg, 0, IDC_GEN_DEF_TYPE);
        ::SendMessageA(hCombo, CB_SETCURSEL, 3, 0);
        ::SendMessageA(dlg.GetPage(0)->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_GEN_DEF_TYPE, CBN_SELCHANGE), (LPARAM)hCombo);
        bBoxAfterNone = ::SendMessageA(Item(dlg, 0, IDC_GEN_SET_DEF), BM_GETCHECK, 0, 0) == BST_CHECKED;
        char szText[32] = {};
        ::GetWindowTextA(hCombo, szText, sizeof szText);
        strAfterNone = szText;
        ClickButton(dlg.m_hWnd, IDC_APPLY);
        ClickButton(dlg.GetPage(0)->m_hWnd, IDC_GEN_SET_DEF);  // ticked again: "Text"
        ::GetWindowTextA(hCombo, szText, sizeof szText);
        strAfterTick = szText;
        ClickButton(dlg.GetPage(0)->m_hWnd, 1364);  // "Delete note": cleared
        ClickButton(dlg.GetPage(2)->m_hWnd, IDC_FOLDERS_SORT);
        ClickButton(dlg.m_hWnd, IDCANCEL);
    });
    EXPECT_FALSE(bBoxAfterNone);
    EXPECT_EQ(CString("None"), strAfterNone);
    EXPECT_EQ(CString("Text"), strAfterTick);
    // "None" is row 3 of the combo box but is stored as 100.
    EXPECT_EQ(100, Setting("Settings", "iDefType"));  // as applied, before the box was ticked again
    EXPECT_EQ(0, Setting("Settings", "bSetDef"));
    EXPECT_EQ(0, Setting("Settings", "DelNode"));     // Cancel took nothing after the Apply

    Run([&](CSettingsDialog& dlg) {
        // The first run's Apply stored 0, which shows as a ticked box, so one click clears it and
        // OK stores 1.
        ClickButton(dlg.GetPage(0)->m_hWnd, 1364);
        ClickButton(dlg.GetPage(2)->m_hWnd, IDC_FOLDERS_SORT);
        ClickButton(dlg.m_hWnd, IDOK);
    });
    EXPECT_EQ(1, Setting("Settings", "DelNode"));     // a clear box: no more question
    EXPECT_EQ(1, Setting("Settings", "PageSort"));
}

TEST_F(SettingsDialogTest, ANewHotKeyIsRegisteredAndATakenOneWarnsAndIsStoredAllTheSame)
{
    // Takes Ctrl+Alt+F10 before the dialog opens, so registering it as the paste key must fail.
    ASSERT_TRUE(::RegisterHotKey(m_other.m_hWnd, 4, MOD_CONTROL | MOD_ALT, VK_F10));
    MessageBoxCatcher boxes;
    Run([&](CSettingsDialog& dlg) {
        ::SendMessageA(Item(dlg, 0, IDC_GEN_ACT_HOTKEY), HKM_SETHOTKEY,
                       MAKEWORD(VK_F11, HOTKEYF_ALT | HOTKEYF_SHIFT | HOTKEYF_EXT), 0);
        ::SendMessageA(Item(dlg, 0, IDC_GEN_PASTE_HOTKEY), HKM_SETHOTKEY,
                       MAKEWORD(VK_F10, HOTKEYF_CONTROL | HOTKEYF_ALT), 0);
        // Apply registers and stores the keys; the Cancel after it takes nothing back.
        ClickButton(dlg.m_hWnd, IDC_APPLY);
        ClickButton(dlg.m_hWnd, IDCANCEL);
    });
    // A single text in the list also shows that the activation key raised no warning.
    EXPECT_EQ(std::vector<std::string>{ "Pasted hot key is not registered, please choose another key." },
              MessageBoxCatcher::Texts());
    EXPECT_EQ(VK_F11, m_pSettings->m_wActShortcutKeyCode);
    // The control's flags 4, 1 and 8 arrive as MOD_ALT | MOD_SHIFT, 1 + 4 = 5, with the extended
    // flag dropped.
    EXPECT_EQ(MOD_ALT | MOD_SHIFT, m_pSettings->m_wActShortcutKeyModifiers);
    EXPECT_EQ(MOD_ALT | MOD_SHIFT, Setting("Settings", "m_wActShortcutKeyModifiers"));
    EXPECT_EQ(VK_F10, Setting("Settings", "m_wPasteShortcutKeyCode"));
    EXPECT_EQ(MOD_CONTROL | MOD_ALT, Setting("Settings", "m_wPasteShortcutKeyModifiers"));
    EXPECT_FALSE(Free(MOD_ALT | MOD_SHIFT, VK_F11));    // the new one is ours
    EXPECT_TRUE(Free(MOD_CONTROL, VK_F12));              // the old ones are let go
    // The old paste key is released even though its replacement could not be registered.
    EXPECT_TRUE(Free(MOD_CONTROL | MOD_SHIFT, VK_F12));
}

TEST_F(SettingsDialogTest, CancelWritesOnlyTheFontsConfirmedAndTheTab)
{
    CHARFORMATA start = {};
    LOGFONTA treeFont = {};
    // The first call records the format it was given and plays a cancel; the second changes only
    // the height and accepts, so the remaining fields of the stored block must come from the
    // starting format.
    CSettingsFontDialogs::pfnPickCharFormat = [](CHARFORMATA& cf, DWORD) -> BOOL {
        static int s_nCalls = 0;
        if (s_nCalls++ == 0) {
            std::memcpy(&s_start, &cf, sizeof cf);
            return FALSE;  // cancelled: nothing stored
        }
        cf.yHeight = 280;
        return TRUE;
    };
    CSettingsFontDialogs::pfnPickLogFont = [](LOGFONTA& lf, COLORREF& clr, DWORD) -> BOOL {
        lstrcpynA(lf.lfFaceName, "Tahoma", LF_FACESIZE);
        lf.lfHeight = -17;
        clr = RGB(1, 2, 3);
        return TRUE;
    };
    bool bStoredAfterCancel = true;
    EXPECT_EQ(IDCANCEL, Run([&](CSettingsDialog& dlg) {
                  ::SendMessageA(Item(dlg, 0, 1356), BM_SETCHECK, BST_CHECKED, 0);  // a switch, never applied
                  ClickButton(dlg.GetPage(4)->m_hWnd, IDC_RTF_FONT);
                  // Read between the two clicks, while only the cancelled pick has happened.
                  bStoredAfterCancel = SettingsText().find("rtfFont") != std::string::npos;
                  ClickButton(dlg.GetPage(4)->m_hWnd, IDC_RTF_FONT);
                  ClickButton(dlg.GetPage(1)->m_hWnd, IDC_TREE_FONT);
                  // The tab left open is remembered on Cancel too, hence the 4 expected in
                  // CurrentTab.
                  dlg.m_tabs.SelectPage(4);
                  ClickButton(dlg.m_hWnd, IDCANCEL);
              }));
    start = s_start;
    EXPECT_FALSE(bStoredAfterCancel);
    EXPECT_STREQ("Courier New", start.szFaceName);
    // The height is in twips, twenty to a point: 200 is 10 points, and the 280 picked later is 14.
    EXPECT_EQ(200, start.yHeight);
    EXPECT_EQ((DWORD)(CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_OFFSET | CFM_COLOR |
                      CFM_SIZE | CFM_FACE), start.dwMask);
    // With this effect set, the text takes the system colour and the colour field is ignored.
    EXPECT_EQ((DWORD)CFE_AUTOCOLOR, start.dwEffects);

    CHARFORMATA stored = {};
    ASSERT_TRUE(CSettingsFontDialogs::ReadBlock("rtfFont", &stored, sizeof stored));
    // Six 4-byte fields, two single bytes and a 32-byte face name make 58, padded to 60. The block
    // is stored as raw bytes, so its size is part of the stored format.
    EXPECT_EQ(60u, sizeof stored);
    EXPECT_EQ(280, stored.yHeight);
    EXPECT_STREQ("Courier New", stored.szFaceName);
    ASSERT_TRUE(CSettingsFontDialogs::ReadBlock("treeFont", &treeFont, sizeof treeFont));
    EXPECT_STREQ("Tahoma", treeFont.lfFaceName);
    EXPECT_EQ(-17, treeFont.lfHeight);
    // The tree font's colour has no place in LOGFONT and is kept under its own key; RGB(1, 2, 3)
    // is 1 + 2 * 256 + 3 * 65536 = 197121.
    EXPECT_EQ((int)RGB(1, 2, 3), Setting("Settings", "treeTextColor"));
    EXPECT_EQ(4, Setting("CSettingsDialog", "CurrentTab"));
    // The switch ticked on the first page was neither written nor taken into memory, unlike the
    // fonts.
    EXPECT_EQ(-12345, Setting("Settings", "m_bAllowOneInstance"));
    EXPECT_EQ(0, m_pSettings->m_bAllowOneInstance);
}

TEST_F(SettingsDialogTest, WildStoredValuesAreShownTamedAndTheBackupCountIsCapped)
{
    WriteSetting("Settings", "iDefType", 7);
    // Set in memory as well as in the file, so both hold the same unknown type before the dialog
    // opens.
    m_pSettings->iDefType = 7;
    m_pSettings->iNumBackCopies = 2000000000;
    m_pSettings->WriteString("Settings", "rtfFont", "ABAB");  // a block of two bytes
    CString strType;
    CHARFORMATA start = {};
    CSettingsFontDialogs::pfnPickCharFormat = [](CHARFORMATA& cf, DWORD) -> BOOL {
        std::memcpy(&s_start, &cf, sizeof cf);
        // Plays a cancel, so the font button reveals the starting format without storing a new
        // block.
        return FALSE;
    };
    Run([&](CSettingsDialog& dlg) {
        char szType[32] = {};
        ::GetWindowTextA(Item(dlg, 0, IDC_GEN_DEF_TYPE), szType, sizeof szType);
        strType = szType;
        ClickButton(dlg.GetPage(4)->m_hWnd, IDC_RTF_FONT);
        ClickButton(dlg.m_hWnd, IDOK);
    });
    start = s_start;
    EXPECT_EQ(CString("None"), strType);
    // The unknown type 7 is shown as "None", and OK writes it back as that entry's value, 100.
    EXPECT_EQ(100, m_pSettings->iDefType);
    // Here 100 is the upper limit: 2000000000 is cut to it, both in memory and in the file.
    EXPECT_EQ(100, m_pSettings->iNumBackCopies);
    EXPECT_EQ(100, Setting("Settings", "iNumBackCopies"));
    EXPECT_STREQ("Courier New", start.szFaceName);  // the short block is not taken
}

}  // namespace
