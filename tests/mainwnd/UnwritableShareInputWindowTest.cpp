// A shared folder whose directory takes no file (a read-only view of it), in Velmora.exe driven
// with the keyboard and the mouse: a change the disk refuses is said once, naming the file,
// in a box read from the screen, and the program goes on.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "scilexer/ScintillaMessages.h"
#include "support/ProgramFixture.h"
#include "support/UnwritableShare.h"

namespace {

class UnwritableShareInput : public ProgramFixture
{
protected:
    UnwritableShareInput() : ProgramFixture("UnwritableShareInput") {}

    // A (rich text, selected) and B (plain text), made through the writable side; the program
    // opens the read-only side, or the writable one.
    void StartOnTheShare(bool bReadOnly = true)
    {
        MakeNote("00000\\", "A", "2", "{\\rtf1 Alpha\\par}");
        MakeNote("00001\\", "B", "0", "Beta");
        TempFolder::WriteFile(m_share.Writable() + "00000\\Select.txt", "true");
        std::string path;
        ASSERT_NO_FATAL_FAILURE(path = SaveSharedFolder(bReadOnly ? m_share.ReadOnly() : m_share.Writable()));
        ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + path + "\"")) << program.Seen();
        program.Activate();
        ASSERT_TRUE(WaitFor([&] { return Selected() == "A"; })) << Selected();
    }
    void MakeNote(const std::string& dir, const char* pszName, const char* pszType, const char* pszText)
    {
        ::CreateDirectoryA((m_share.Writable() + dir).c_str(), nullptr);
        TempFolder::WriteFile(m_share.Writable() + dir + "Name.txt", pszName);
        TempFolder::WriteFile(m_share.Writable() + dir + "Type.txt", pszType);
        TempFolder::WriteFile(m_share.Writable() + dir + "Content.rtf", pszText);
    }
    std::string Selected() const { return program.ItemText(program.Selection()); }
    int OpenMenus() const
    {
        std::pair<DWORD, int> count(program.m_pi.dwProcessId, 0);
        ::EnumWindows([](HWND h, LPARAM l) -> BOOL {
            auto* p = reinterpret_cast<std::pair<DWORD, int>*>(l);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(h, &pid);
            if (pid == p->first && ::IsWindowVisible(h) && ClassOf(h) == "#32768")
                ++p->second;
            return TRUE;
        }, (LPARAM)&count);
        return count.second;
    }
    // The box says exactly the text on the screen; OK closes it.
    void ExpectOneBoxSaying(const std::string& text)
    {
        EXPECT_TRUE(WaitFor([&] { return program.BoxShows(text); })) << program.BoxText();
        HWND hOk = ::FindWindowExA(program.TopWindow("#32770"), nullptr, "Button", "OK");
        ASSERT_NE(nullptr, hOk) << program.BoxText();
        program.ClickCenter(hOk);
        EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.BoxText();
    }
    // A click on a note is taken only once no box is in front: no second box came.
    void ExpectNoOtherBoxAndSelect(int nNote)
    {
        program.ClickItem(program.TopLevelItem(nNote));
        EXPECT_TRUE(WaitFor([&] { return Selected() == (nNote ? "B" : "A"); })) << program.Seen();
        EXPECT_EQ("no box", program.BoxText());
    }
    // Words typed at the end of note A's rich text.
    void TypeIntoA(const std::string& text)
    {
        HWND hView = program.View();
        ASSERT_NE(nullptr, hView);
        program.ClickCenter(hView);
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == hView; })) << ClassOf(program.Focus());
        UserInput::Key(VK_END, { VK_CONTROL });
        UserInput::Type(text);
        ASSERT_TRUE(WaitFor([&] { return program.ViewText().find(text) != std::string::npos; })) << program.ViewText();
    }
    // Back on note A, its view shows the text.
    void ExpectAShows(const std::string& text)
    {
        program.ClickItem(program.TopLevelItem(0));
        EXPECT_TRUE(WaitFor([&] { return Selected() == "A" && program.ViewText().find(text) != std::string::npos; }))
            << "A shows: " << program.ViewText();
    }
    std::string KeptWarning(const std::string& strShare) const
    {
        return "Cannot write the note's file \"" + strShare +
               "00000\\Content.rtf\". The note keeps the text until the file can be written.";
    }
    UnwritableShare m_share;
};

TEST_F(UnwritableShareInput, BoldedFromTheMenuIsSaidOnceWithItsFile)
{
    if (!m_share.Available())
        GTEST_SKIP() << "no read-only directory at " << m_share.ReadOnly() << " (scripts/test.sh makes one as root)";
    StartOnTheShare();
    ASSERT_FALSE(HasFailure());
    // Notes > Appearance... > Color & Font > Bolded, with the keys
    ASSERT_TRUE(program.OpenMenu('N')) << program.Seen();
    for (int i = 0; i < 4; ++i)
        UserInput::Key(VK_DOWN);  // New Subnote, Rename, Delete, Appearance...
    UserInput::Key(VK_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return OpenMenus() == 2; })) << program.Seen();
    UserInput::Key(VK_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return OpenMenus() == 3; })) << program.Seen();
    UserInput::Key(VK_DOWN);
    UserInput::Key(VK_DOWN);  // Text, Background, Bolded
    UserInput::Key(VK_RETURN);
    ExpectOneBoxSaying("Cannot write the file " + m_share.ReadOnly() + "00000\\Bold.txt");
    ExpectNoOtherBoxAndSelect(1);
    EXPECT_EQ((std::vector<std::string>{ "A", "B" }), program.TopLevelNames());
    EXPECT_TRUE(program.Running());
}

// Only the two flags changed: the warning names the first of their files, not one of a setting
// left as it was.
TEST_F(UnwritableShareInput, NoteSettingsFlagsAreSaidOnceWithTheFileThatFailed)
{
    if (!m_share.Available())
        GTEST_SKIP() << "no read-only directory at " << m_share.ReadOnly() << " (scripts/test.sh makes one as root)";
    StartOnTheShare();
    ASSERT_FALSE(HasFailure());
    ::PostMessageA(program.Frame(), WM_COMMAND, 35299, 0);  // Notes > Note Settings
    HWND hDlg = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hDlg = program.Window("Note Settings")) != nullptr && ::IsWindowEnabled(hDlg); }))
        << program.Seen();
    for (int nId : { IDC_NOTE_READONLY, IDC_NOTE_HIDE }) {
        program.ClickCenter(::GetDlgItem(hDlg, nId));
        EXPECT_TRUE(WaitFor([&] { return ::IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; })) << nId;
    }
    program.ClickCenter(::GetDlgItem(hDlg, IDOK));
    ExpectOneBoxSaying("Cannot write the file " + m_share.ReadOnly() + "00000\\Hide.txt");
    EXPECT_TRUE(WaitFor([&] { return !program.Window("Note Settings"); })) << program.Seen();
    ExpectNoOtherBoxAndSelect(1);
    EXPECT_TRUE(program.Running());
}

TEST_F(UnwritableShareInput, TypingInAPlainTextNoteIsSaidOnceAndTheNoteTakesNoMoreKeys)
{
    if (!m_share.Available())
        GTEST_SKIP() << "no read-only directory at " << m_share.ReadOnly() << " (scripts/test.sh makes one as root)";
    StartOnTheShare();
    ASSERT_FALSE(HasFailure());
    program.ClickItem(program.TopLevelItem(1));
    HWND hEditor = nullptr;
    const auto shownLength = [&] { return hEditor ? (int)::SendMessageA(hEditor, SCI_GETLENGTH, 0, 0) : -1; };
    ASSERT_TRUE(WaitFor([&] { return (hEditor = program.Child("Scintilla")) && shownLength() == 4; }))
        << "shown: " << shownLength();  // "Beta"
    program.ClickCenter(hEditor);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hEditor; })) << ClassOf(program.Focus());
    UserInput::Type("xyz");
    ExpectOneBoxSaying("Cannot write the note's file \"" + m_share.ReadOnly() + "00001\\Content.rtf\".");
    const int nShown = shownLength();
    EXPECT_EQ(5, nShown) << "the first key, and no other";
    program.ClickCenter(hEditor);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hEditor; })) << ClassOf(program.Focus());
    UserInput::Type("more");
    ExpectNoOtherBoxAndSelect(0);
    program.ClickItem(program.TopLevelItem(1));
    EXPECT_TRUE(WaitFor([&] { return Selected() == "B" && (hEditor = program.Child("Scintilla")) && shownLength() == 4; }))
        << "shown after the way back: " << shownLength();
    EXPECT_EQ("Beta", TempFolder::ReadFile(m_share.Writable() + "00001\\Content.rtf"));
    EXPECT_TRUE(program.Running());
}

TEST_F(UnwritableShareInput, TextTypedInARichTextNoteIsKeptAndShownAgainAfterAnotherNote)
{
    if (!m_share.Available())
        GTEST_SKIP() << "no read-only directory at " << m_share.ReadOnly() << " (scripts/test.sh makes one as root)";
    StartOnTheShare();
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(TypeIntoA(" typed words"));
    program.ClickItem(program.TopLevelItem(1));
    ExpectOneBoxSaying(KeptWarning(m_share.ReadOnly()));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "B"; })) << program.Seen();

    ExpectAShows("Alpha typed words");
    ExpectNoOtherBoxAndSelect(1);  // the warning was said once
    ExpectAShows("Alpha typed words");
    EXPECT_EQ("{\\rtf1 Alpha\\par}", TempFolder::ReadFile(m_share.Writable() + "00000\\Content.rtf"));
    EXPECT_TRUE(program.Running());
}

TEST_F(UnwritableShareInput, TextKeptWhileItsFileIsHeldOpenReachesTheFileOnceItIsFree)
{
    if (::GetFileAttributesA(m_share.Writable().c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no folder at " << m_share.Writable() << " (scripts/test.sh makes one)";
    StartOnTheShare(false);
    ASSERT_FALSE(HasFailure());
    const std::string strFile = m_share.Writable() + "00000\\Content.rtf";
    // another program holds the file open, and shares it with no one
    HANDLE hHeld = ::CreateFileA(strFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    ASSERT_NO_FATAL_FAILURE(TypeIntoA(" typed words"));
    program.ClickItem(program.TopLevelItem(1));
    ExpectOneBoxSaying(KeptWarning(m_share.Writable()));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "B"; })) << program.Seen();
    ExpectAShows("Alpha typed words");

    ::CloseHandle(hHeld);
    ExpectNoOtherBoxAndSelect(1);
    EXPECT_TRUE(WaitFor([&] { return TempFolder::ReadFile(strFile).find("typed words") != std::string::npos; }))
        << TempFolder::ReadFile(strFile);
    ExpectAShows("Alpha typed words");
    EXPECT_TRUE(program.Running());
}

}  // namespace
