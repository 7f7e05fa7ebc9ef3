// The user's shortcuts file with one damaged record, in Velmora.exe: the start says so, the key
// of a whole record works, and the exit writes the whole records back.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "support/ProgramFixture.h"
#include "support/TempFolder.h"

namespace {

std::string Words(const std::vector<DWORD>& words)
{
    return std::string(reinterpret_cast<const char*>(words.data()), words.size() * sizeof(DWORD));
}

class ShortcutsFileProgramTest : public ProgramFixture
{
protected:
    ShortcutsFileProgramTest() : ProgramFixture("ShortcutsFile") {}
};

TEST_F(ShortcutsFileProgramTest, ADamagedRecordIsSaidAndTheWholeOnesAreKeptThroughTheExit)
{
    const std::string path = *m_folder / "Users_Shortcuts.shortcuts";
    const DWORD kBackupOnCtrlShiftF9[] = { 0x000188BC, 0x020D0078 };  // File - Backup To ...
    // Setting - Edit Accels with a key of 0, then the user's key of Backup To
    TempFolder::WriteFile(path, Words({ 1, 5, 0x0002FFFF, 0x000188FE, 0x02010000, kBackupOnCtrlShiftF9[0],
                                        kBackupOnCtrlShiftF9[1] }));
    ASSERT_TRUE(program.Start(m_folder->Path(), "", false));
    const std::string said = "The shortcuts file " + path +
                             " is damaged. The shortcuts that could be read are used, and the file keeps only them "
                             "from the next exit on.";
    EXPECT_TRUE(WaitFor([&] { return program.BoxShows(said); })) << program.Seen();
    HWND hOk = ::FindWindowExA(program.TopWindow("#32770"), nullptr, "Button", "OK");
    ASSERT_NE(nullptr, hOk) << program.BoxText();
    program.ClickCenter(hOk);
    ASSERT_TRUE(WaitFor([&] { return program.BoxText() == "no box" && program.Frame() && program.Tree(); }))
        << program.Seen();

    // the whole record's key opens Backup To's file box
    ASSERT_TRUE(program.Activate()) << program.Seen();
    program.ClickCenter(program.Tree());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << program.Seen();
    UserInput::Key(VK_F9, { VK_CONTROL, VK_SHIFT });
    HWND hBox = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hBox = program.TopWindow("#32770")) != nullptr; })) << program.Seen();
    ::PostMessageA(hBox, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.Seen();
    EXPECT_EQ(0, program.Close());
    EXPECT_EQ(Words({ 1, 3, 0x0001FFFF, kBackupOnCtrlShiftF9[0], kBackupOnCtrlShiftF9[1] }), TempFolder::ReadFile(path));
}

}  // namespace
