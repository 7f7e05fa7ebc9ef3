/*
 * Tests the dialog that assigns shortcut keys, run modally against a real manager. Run starts the
 * dialog and lets a DialogDriver call the test's action while it is up; the action has to press a
 * closing button or DoModal would not return. The helpers feed keys and selections straight to the
 * controls. What the controls show is copied into locals during the action and compared after the
 * dialog has closed, when its windows are gone.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "app/AccelMapDlg.h"
#include "app/AcceleratorManager.h"
#include "resources/AppDialogIds.h"
#include "support/DialogDriver.h"
#include "support/ToolkitFixture.h"

namespace {

std::string ItemText(HWND hDlg, int nId)
{
    // Zeroed, so that a control that can't be read gives an empty text.
    char text[256] = {};
    ::GetDlgItemTextA(hDlg, nId, text, sizeof(text));
    return text;
}

std::vector<std::string> ListTexts(HWND hList)
{
    std::vector<std::string> texts;
    int n = (int)::SendMessageA(hList, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        ::SendMessageA(hList, LB_GETTEXT, i, (LPARAM)text);
        texts.push_back(text);
    }
    return texts;
}

// Answers the next message box of this thread with OK and keeps its text.
std::string g_boxText;
// A timer callback, because a message box runs its own loop and the test's code waits inside the
// click that opened it. That loop still delivers timer messages.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR nId, DWORD)
{
    HWND hBox = ::GetActiveWindow();
    char cls[32] = {};
    ::GetClassNameA(hBox, cls, sizeof(cls));
    // The class name is shared by ordinary dialogs, so the control with the box's text is asked
    // for too. Until such a box is active the timer is left running and tries again.
    if (strcmp(cls, "#32770") != 0 || !::GetDlgItem(hBox, 0xFFFF))
        return;
    ::KillTimer(nullptr, nId);
    char text[256] = {};
    ::GetDlgItemTextA(hBox, 0xFFFF, text, sizeof(text));
    g_boxText = text;
    ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
}

class AccelMapDlgTest : public ToolkitFixture
{
protected:
    // File - Open and Notes - Rename get locked keys. The key of File - Backup To ... is unlocked
    // and set after CreateDefaultTable, so it is not part of the defaults.
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        manager.SetAccel(FVIRTKEY | FCONTROL, 57601, 'O', "File - Open", true);
        manager.SetAccel(FVIRTKEY, 32861, VK_F2, "Notes - Rename", true);
        manager.AddCommand(35004, "File - Backup To ...");
        manager.CreateDefaultTable();
        manager.SetAccel(FVIRTKEY | FCONTROL | FSHIFT, 35004, 'B', "File - Backup To ...", false);
    }
    // Runs the dialog; the action gets the dialog object while it is up.
    INT_PTR Run(std::function<void(CAccelMapDlg&, HWND)> action)
    {
        CAccelMapDlg dlg(&manager);
        // The driver must exist before DoModal, which blocks until the action has closed the
        // dialog.
        DialogDriver driver([&](HWND hDlg) { action(dlg, hDlg); });
        INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(DialogDriver::Acted());
        return result;
    }
    static void SelectCommand(CAccelMapDlg& dlg, const char* pszName)
    {
        dlg.m_listCommands.SetCurSel(dlg.m_listCommands.FindStringExact(-1, pszName));
        // Windows sends no selection notice when a program sets the selection, so the handler is
        // called by hand.
        dlg.m_helper.OnSelChangeCommands();
    }
    static void Press(CAccelMapDlg& dlg, std::initializer_list<WPARAM> keys)
    {
        for (WPARAM k : keys) {
            // The message goes straight to PreTranslateMessage, so neither the keyboard focus nor
            // the real key state matters. TRUE means the field took the key for itself.
            MSG msg = { dlg.m_editKey.GetSafeHwnd(), WM_KEYDOWN, k, 1 };
            EXPECT_TRUE(dlg.m_editKey.PreTranslateMessage(&msg));
        }
    }
    CAcceleratorManager manager;
};

TEST_F(AccelMapDlgTest, ListsCommandsSortedAndCapturesAChord)
{
    std::vector<std::string> commands, openKeys;
    std::string chord, repeat, restarted;
    Run([&](CAccelMapDlg& dlg, HWND hDlg) {
        commands = ListTexts(::GetDlgItem(hDlg, IDC_ACCEL_COMMANDS));
        SelectCommand(dlg, "File - Open");
        openKeys = ListTexts(::GetDlgItem(hDlg, IDC_ACCEL_KEYS));
        Press(dlg, { VK_CONTROL, VK_SHIFT, VK_F9 });
        chord = ItemText(hDlg, IDC_ACCEL_KEY_FIELD);
        // Letting go of a key leaves the chord on show, but the next fresh key press starts a new
        // one.
        MSG up = { dlg.m_editKey.GetSafeHwnd(), WM_KEYUP, VK_CONTROL, 0 };
        dlg.m_editKey.PreTranslateMessage(&up);
        // Bit 30 says the key was already down. Such a repeat must not start a new chord, or
        // holding Ctrl+Shift+F9 would end as F9 alone.
        MSG again = { dlg.m_editKey.GetSafeHwnd(), WM_KEYDOWN, VK_F9, 1 | (1 << 30) };  // auto-repeat
        dlg.m_editKey.PreTranslateMessage(&again);
        repeat = ItemText(hDlg, IDC_ACCEL_KEY_FIELD);
        Press(dlg, { 'K' });
        restarted = ItemText(hDlg, IDC_ACCEL_KEY_FIELD);
        ClickButton(hDlg, IDCANCEL);
    });
    // File - Open was registered first, so this order comes from sorting.
    EXPECT_EQ((std::vector<std::string>{ "File - Backup To ...", "File - Open", "Notes - Rename" }), commands);
    EXPECT_EQ((std::vector<std::string>{ "Ctrl+O" }), openKeys);
    EXPECT_EQ("Ctrl+Shift+F9", chord);
    EXPECT_EQ("Ctrl+Shift+F9", repeat);
    EXPECT_EQ("K", restarted);
}

TEST_F(AccelMapDlgTest, AssignRefusesAChordInUseAndAddsAFreeOne)
{
    std::string affected;
    std::vector<std::string> keys;
    EXPECT_EQ(IDOK, Run([&](CAccelMapDlg& dlg, HWND hDlg) {
        SelectCommand(dlg, "Notes - Rename");
        // Ctrl+O belongs to File - Open. The assignment is refused and the dialog names the
        // command that has the key.
        Press(dlg, { VK_CONTROL, 'O' });
        ClickButton(hDlg, IDC_ACCEL_ASSIGN);
        affected = ItemText(hDlg, IDC_ACCEL_AFFECTED);
        // VK_MENU is the Alt key.
        Press(dlg, { VK_MENU, VK_F3 });
        ClickButton(hDlg, IDC_ACCEL_ASSIGN);
        keys = ListTexts(::GetDlgItem(hDlg, IDC_ACCEL_KEYS));
        ClickButton(hDlg, IDOK);
    }));
    EXPECT_EQ("File - Open", affected);
    EXPECT_EQ((std::vector<std::string>{ "Alt+F3", "F2" }), keys);
    // Asks the manager itself after OK, to see that the new key arrived there and the refused one
    // did not.
    CCmdAccelOb* pRename = nullptr;
    ASSERT_TRUE(manager.m_mapAccelTable.Lookup(32861, pRename));
    EXPECT_TRUE(pRename->HasAccel(FVIRTKEY | FALT, VK_F3));
    EXPECT_FALSE(pRename->HasAccel(FVIRTKEY | FCONTROL, 'O'));
}

TEST_F(AccelMapDlgTest, LockedKeysStayThroughRemoveAndResetAll)
{
    std::vector<std::string> afterRemove, afterReset, backupKeys;
    Run([&](CAccelMapDlg& dlg, HWND hDlg) {
        SelectCommand(dlg, "File - Open");
        // Setting the timer comes before the click, because removing a locked key opens a message
        // box and the click does not return until that is answered.
        dlg.m_listAccels.SetCurSel(0);
        ::SetTimer(nullptr, 0, 50, AnswerBox);
        ClickButton(hDlg, IDC_ACCEL_REMOVE);
        afterRemove = ListTexts(::GetDlgItem(hDlg, IDC_ACCEL_KEYS));
        SelectCommand(dlg, "File - Backup To ...");
        dlg.m_listAccels.SetCurSel(0);
        ClickButton(hDlg, IDC_ACCEL_REMOVE);
        backupKeys = ListTexts(::GetDlgItem(hDlg, IDC_ACCEL_KEYS));
        SelectCommand(dlg, "Notes - Rename");
        // F4 is a key outside the defaults, which gives the reset something to take away. The
        // locked F2 has to survive it.
        Press(dlg, { VK_F4 });
        ClickButton(hDlg, IDC_ACCEL_ASSIGN);
        ClickButton(hDlg, IDC_ACCEL_RESET_ALL);
        // Selecting the command again shows its keys as they are after the reset.
        SelectCommand(dlg, "Notes - Rename");
        afterReset = ListTexts(::GetDlgItem(hDlg, IDC_ACCEL_KEYS));
        ClickButton(hDlg, IDCANCEL);
    });
    EXPECT_EQ("Unable to remove this\naccelerator (Locked)", g_boxText);
    EXPECT_EQ((std::vector<std::string>{ "Ctrl+O" }), afterRemove);
    EXPECT_EQ((std::vector<std::string>{ "F2" }), afterReset);
    EXPECT_TRUE(backupKeys.empty());  // an unlocked key goes
}

// The list follows commands registered while the dialog is up, and starts again at the first one.
TEST_F(AccelMapDlgTest, RefillListsTheManagersCommandsAgain)
{
    std::vector<std::string> before, after;
    int nSelected = -1;
    Run([&](CAccelMapDlg& dlg, HWND hDlg) {
        before = ListTexts(dlg.m_listCommands.GetSafeHwnd());
        // The last entry is selected, so the 0 checked at the end shows that the refill moved the
        // selection.
        SelectCommand(dlg, "Notes - Rename");
        manager.AddCommand(32862, "Edit - Copy");
        manager.DeleteEntry(35004);
        dlg.RefillCommandList();
        after = ListTexts(dlg.m_listCommands.GetSafeHwnd());
        nSelected = dlg.m_listCommands.GetCurSel();
        ClickButton(hDlg, IDCANCEL);
    });
    EXPECT_EQ((std::vector<std::string>{ "File - Backup To ...", "File - Open", "Notes - Rename" }), before);
    EXPECT_EQ((std::vector<std::string>{ "Edit - Copy", "File - Open", "Notes - Rename" }), after);
    EXPECT_EQ(0, nSelected);
}

TEST_F(AccelMapDlgTest, AnEmptyManagerLeavesOnlyOkAndCancel)
{
    CAcceleratorManager empty;
    // Both start as true, so the test fails if the action never runs.
    bool bAssign = true, bReset = true;
    CAccelMapDlg dlg(&empty);
    DialogDriver driver([&](HWND hDlg) {
        bAssign = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_ACCEL_ASSIGN)) != FALSE;
        bReset = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_ACCEL_RESET_ALL)) != FALSE;
        ClickButton(hDlg, IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_FALSE(bAssign);
    EXPECT_FALSE(bReset);
    // Without a manager DoModal gives the same answer as a cancelled dialog.
    CAccelMapDlg none(nullptr);
    EXPECT_EQ(IDCANCEL, none.DoModal());
}

}  // namespace
