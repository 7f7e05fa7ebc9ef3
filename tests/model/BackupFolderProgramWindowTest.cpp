// Ctrl+S in Velmora.exe with a backup folder that is not there: the document is written,
// and the copy goes into the folder made for it, or is skipped with one warning naming it.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/TempFolder.h"

namespace
{
class BackupFolderProgramTest : public ProgramFixture
{
protected:
    BackupFolderProgramTest() : ProgramFixture("BackupFolder") {}
};
}

// Both cases go the same way: the document is saved anew, the settings are written, the program is
// started, " reader" is typed and Ctrl+S pressed. Only the outcome for the backup differs.
TEST_F(BackupFolderProgramTest, CtrlSWritesTheDocumentWhetherOrNotTheBackupFolderCanBeMade)
{
    const struct
    {
        const char* pszCase;
        const char* pszFolder;  // below the program's folder
        bool bMade;
    } cases[] = {
        {"a folder that can be made", "backups\\daily\\", true},
        {"a folder below a file", "plain.txt\\backups\\", false},
    };
    for (const auto& c : cases)
    {
        OneFolder("Work", [](CXMLTree& work) {
            work.InsertNote("Letters", NULL, NULL, 2, 0, "{\\rtf1 Dear}", FALSE, FALSE, "")->SetValue("selected", "true");
        });
        // The trailing backslash of pszFolder matters: the backup's name is appended straight to
        // this string, and the warning is expected to quote it backslash included.
        const std::string folder = *m_folder / c.pszFolder;
        std::string path;
        ASSERT_NO_FATAL_FAILURE(path = SaveDocument());
        // The bytes on disk ahead of the edit serve twice: the backup must equal them, and the
        // document must stop equalling them.
        const std::string before = TempFolder::ReadFile(path);
        // With a plain file of this name, Windows cannot make "plain.txt\backups\", as a file
        // cannot be a parent folder.
        TempFolder::WriteFile(*m_folder / "plain.txt", "a file, not a folder");
        ::WritePrivateProfileStringA("Settings", "AutoBackupFolder", folder.c_str(), (*m_folder / "VlmSettings.ini").c_str());

        ASSERT_NO_FATAL_FAILURE(StartOn(path));
        ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("Dear") == 0; })) << program.ViewText();
        program.ClickCenter(program.View());
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << c.pszCase;
        // Ctrl+End puts the caret behind "Dear", so the typed text is appended.
        UserInput::Key(VK_END, {VK_CONTROL});
        UserInput::Type(" reader");
        // The keys reach another process, so the text must have arrived before Ctrl+S is sent.
        ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("reader") != std::string::npos; })) << c.pszCase;
        UserInput::Key('S', {VK_CONTROL});

        if (c.bMade)
            EXPECT_TRUE(WaitFor([&] { return TempFolder::ReadFile(folder + "notes.vlm.1.bak") == before; }))
                << c.pszCase << ": " << program.BoxText();
        else
        {
            ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("No backup copy") != std::string::npos; }))
                << c.pszCase << ": " << program.BoxText();
            EXPECT_NE(std::string::npos, program.BoxText().find("the backup folder \"" + folder + "\" cannot be made"))
                << program.BoxText();
            // Enter dismisses the warning; a second one would show up in the "no box" checks that
            // follow.
            UserInput::Key(VK_RETURN);
            EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.BoxText();
        }
        EXPECT_TRUE(WaitFor([&] { return TempFolder::ReadFile(path) != before; })) << c.pszCase << ": not written";
        EXPECT_EQ("no box", program.BoxText()) << c.pszCase;
        // The next case needs a new process, started after its own folder setting is written.
        program.Kill();
    }
}
