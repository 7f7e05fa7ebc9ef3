/*
 * Drives a real frame window with synthetic key presses to see which accelerator keys reach a
 * command. Each test gives the frame a small accelerator table, connects a CAcceleratorManager to
 * it, registers the commands and rebuilds the table before it presses a key. PressKey feeds the
 * messages through the frame's PreTranslateMessage, and a command that comes out is recorded in
 * CKeyFrame::commands. The first test changes a shortcut through the manager itself, the second
 * through the editor dialog, which is ended once with Cancel and once with OK.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <vector>
#include "app/AcceleratorManager.h"
#include "app/KeyboardEdit.h"
#include "app/VelmoraApp.h"
#include "resources/AppDialogIds.h"
#include "support/DialogDriver.h"
#include "framework/FrameWnd.h"

namespace {

const WORD kBackupCommand = 35004;

class CKeyFrame : public CFrameWnd
{
public:
    std::vector<UINT> commands;
    void OnBackup() { commands.push_back(kBackupCommand); }
    void PostNcDestroy() override {}  // lives on the test's stack
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeyFrame, CFrameWnd)
    ON_COMMAND(kBackupCommand, OnBackup)
END_MESSAGE_MAP()

// Presses a key with the given modifiers held and runs the frame's message loop over it.
void PressKey(CKeyFrame& frame, UINT vk, bool bCtrl, bool bShift)
{
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    // The high bit 0x80 of a key's byte means that it is held down. Accelerators match Ctrl, Shift
    // and Alt exactly, so Alt is forced up below to keep a key really held from spoiling the
    // match.
    state[VK_CONTROL] = bCtrl ? 0x80 : 0;
    state[VK_SHIFT] = bShift ? 0x80 : 0;
    state[VK_MENU] = 0;
    ::SetKeyboardState(state);
    ::PostMessageA(frame.GetSafeHwnd(), WM_KEYDOWN, vk, 1);
    ::PostMessageA(frame.GetSafeHwnd(), WM_KEYUP, vk, 0xC0000001);
    MSG msg;
    // PeekMessage returns at once on an empty queue, so the loop ends when the posted keys are
    // handled. A message the frame has translated must not be dispatched as well.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.hwnd == frame.GetSafeHwnd() && frame.PreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    state[VK_CONTROL] = state[VK_SHIFT] = 0;
    ::SetKeyboardState(state);
}

TEST(AcceleratorManagerWindow, AReassignedShortcutRoutesItsKeyToTheCommand)
{
    CKeyFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    ACCEL resource[] = { { FVIRTKEY, VK_F2, 32861 } };
    frame.m_hAccelTable = ::CreateAcceleratorTableA(resource, 1);

    CAcceleratorManager manager;
    manager.Connect(&frame);
    manager.CreateEntry(32861, "Notes - Rename", true);
    manager.AddCommand(kBackupCommand, "File - Backup To ...");
    ASSERT_TRUE(manager.SetAccel(FVIRTKEY, kBackupCommand, VK_F7, "File - Backup To ...", false));
    ASSERT_TRUE(manager.RebuildAccelTable());
    PressKey(frame, VK_F7, false, false);
    ASSERT_EQ(1u, frame.commands.size());

    // the user gives the command Ctrl+Shift+F9 instead of F7
    CCmdAccelOb* pCmd = nullptr;
    ASSERT_TRUE(manager.m_mapAccelTable.Lookup(kBackupCommand, pCmd));
    pCmd->ResetAccels();
    pCmd->AddAccel(FVIRTKEY | FCONTROL | FSHIFT, VK_F9, false);
    ASSERT_TRUE(manager.RebuildAccelTable());

    // Drops the record of the first F7 press, which would otherwise count against the old key.
    frame.commands.clear();
    PressKey(frame, VK_F7, false, false);
    EXPECT_TRUE(frame.commands.empty());
    PressKey(frame, VK_F9, false, false);
    EXPECT_TRUE(frame.commands.empty());
    PressKey(frame, VK_F9, true, true);
    ASSERT_EQ(1u, frame.commands.size());
    EXPECT_EQ(kBackupCommand, frame.commands[0]);

    ::DestroyAcceleratorTable(frame.m_hAccelTable);
    frame.m_hAccelTable = nullptr;
    frame.DestroyWindow();
}

}  // namespace

namespace {

// The editor command of the application: Cancel keeps the frame's keys, OK puts new ones in force.
TEST(AcceleratorManagerWindow, TheEditorsOkPutsItsChangesInForceAndCancelDropsThem)
{
    CVelmoraApp app;
    CKeyFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    ACCEL resource[] = { { FVIRTKEY, VK_F2, 32861 } };
    frame.m_hAccelTable = ::CreateAcceleratorTableA(resource, 1);
    CAcceleratorManager& manager = *app.m_pAccelManager;
    manager.Connect(&frame);
    manager.CreateEntry(32861, "Notes - Rename", true);
    manager.AddCommand(kBackupCommand, "File - Backup To ...");
    ASSERT_TRUE(manager.RebuildAccelTable());

    // Cancel has to come first: after an OK round F8 would already be assigned, and the Cancel
    // round would see a command too.
    for (int nButton : { IDCANCEL, IDOK }) {
        DialogDriver driver([nButton](HWND hDlg) {
            // LB_SETCURSEL sends no LBN_SELCHANGE to the parent, so the notification is sent by
            // hand after the selection.
            HWND hCommands = ::GetDlgItem(hDlg, IDC_ACCEL_COMMANDS);
            ::SendMessageA(hCommands, LB_SETCURSEL,
                           ::SendMessageA(hCommands, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)"File - Backup To ..."), 0);
            ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_ACCEL_COMMANDS, LBN_SELCHANGE), (LPARAM)hCommands);
            auto* pKey = static_cast<CKeyboardEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(hDlg, IDC_ACCEL_KEY_FIELD)));
            pKey->TakeKeyMessage(WM_KEYDOWN, VK_F8, 1);
            ClickButton(hDlg, IDC_ACCEL_ASSIGN);
            ClickButton(hDlg, nButton);
        });
        app.OnEditAccels();
        ASSERT_TRUE(DialogDriver::Acted());
        frame.commands.clear();
        PressKey(frame, VK_F8, false, false);
        EXPECT_EQ(nButton == IDOK ? 1u : 0u, frame.commands.size()) << nButton;
    }
    frame.DestroyWindow();
}

}  // namespace
