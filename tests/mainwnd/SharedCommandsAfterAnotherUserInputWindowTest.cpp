// Two users on one shared folder: this program's tree shows the notes read at its last refill
// while the other user's program deletes or adds notes, which renumbers the directories. A
// command acts on the notes this user chose, each found where the disk holds it now; the other
// user's notes are left as that user left them.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>
#include "support/ProgramFixture.h"


namespace {

class SharedCommandsAfterAnotherUser : public ProgramFixture
{
protected:
    SharedCommandsAfterAnotherUser() : ProgramFixture("SharedCommandsAfterAnotherUser") {}

    // A note directory, its path relative to the share ("00000\\00001\\").
    void MakeNote(const std::string& dir, const char* pszName)
    {
        ::CreateDirectoryA((m_share / dir).c_str(), nullptr);
        TempFolder::WriteFile(m_share / dir + "Name.txt", pszName);
        TempFolder::WriteFile(m_share / dir + "Type.txt", "2");
        TempFolder::WriteFile(m_share / dir + "Content.rtf", std::string("{\\rtf1 ") + pszName + "'s text\\par}");
    }
    void Start(const char* pszSelected)
    {
        StartOnSharedFolder(m_share.Path());
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitFor([&] { return program.TopLevelItem(0) != nullptr; })) << program.Seen();
        program.ClickItem(program.TopLevelItemNamed(pszSelected));
        ASSERT_TRUE(WaitFor([&] { return Selected() == pszSelected && program.Focus() == program.Tree(); }))
            << Selected() << " / " << program.Seen();
    }
    void Rename(const char* pszFrom, const char* pszTo)
    {
        ASSERT_TRUE(::MoveFileA((m_share / pszFrom).c_str(), (m_share / pszTo).c_str())) << pszFrom;
    }
    // Every note file of the share, "DIR\\Name.txt" and the others, with its text; the selection
    // marks move with the clicks and are left out.
    std::map<std::string, std::string> ShareFiles() const
    {
        std::map<std::string, std::string> files;
        std::function<void(const std::string&)> walk = [&](const std::string& dir) {
            WIN32_FIND_DATAA data;
            HANDLE hFind = ::FindFirstFileA((m_share / dir + "*").c_str(), &data);
            if (hFind == INVALID_HANDLE_VALUE)
                return;
            do {
                const std::string name = data.cFileName;
                if (name == "." || name == ".." || name == "Select.txt" || name == "Expand.txt")
                    continue;
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    walk(dir + name + "\\");
                else
                    files[dir + name] = TempFolder::ReadFile(m_share / dir + name);
            } while (::FindNextFileA(hFind, &data));
            ::FindClose(hFind);
        };
        walk("");
        return files;
    }
    // The top-level notes in 00000, 00001, ..., Kilo chosen; then the other user deletes the note
    // in 00001 and the later directories move down a number.
    void StartOnKiloThenAnotherUserDeletesTheSecond(std::initializer_list<const char*> names)
    {
        int n = 0;
        for (const char* pszName : names)
            MakeNote(Number(n++) + "\\", pszName);
        ASSERT_NO_FATAL_FAILURE(Start("Kilo"));
        TempFolder::Remove(m_share / "00001");
        for (int i = 2; i < n; ++i)
            Rename(Number(i).c_str(), Number(i - 1).c_str());
    }
    static std::string Number(int n)
    {
        char sz[8];
        wsprintfA(sz, "%05d", n);
        return sz;
    }
    // The key (none: the box is opening already) opens the tree's name box; the name typed into it is taken with Enter.
    void Name(WORD vk, const char* pszName)
    {
        if (vk)
            UserInput::Key(vk);
        ASSERT_TRUE(WaitFor([&] { return NameBox() != nullptr; })) << program.Seen();
        UserInput::Type(pszName);
        UserInput::Key(VK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return NameBox() == nullptr; })) << program.Seen();
    }
    HWND NameBox() const { return (HWND)::SendMessageA(program.Tree(), TVM_GETEDITCONTROL, 0, 0); }
    HWND WaitForQuestion() const
    {
        HWND hBox = nullptr;
        WaitFor([&] { return (hBox = program.TopWindow("#32770")) && program.BoxText().find("Are you sure") != std::string::npos; });
        return hBox && program.BoxText().find("Are you sure") != std::string::npos ? hBox : nullptr;
    }
    std::string Selected() const { return program.ItemText(program.Selection()); }

    TempFolder m_share;
};

// Kilo chosen, then the other user deletes "Juliet NS" before it: Kilo's directory moves from
// 00002 to 00001, and Lima's into 00002. A new subnote (Ins) goes under Kilo.
TEST_F(SharedCommandsAfterAnotherUser, ASubnoteOfARenumberedNoteIsMadeUnderThatNote)
{
    ASSERT_NO_FATAL_FAILURE(StartOnKiloThenAnotherUserDeletesTheSecond({ "Alpha", "Juliet NS", "Kilo", "Lima" }));
    std::map<std::string, std::string> expected = ShareFiles();

    ASSERT_NO_FATAL_FAILURE(Name(VK_INSERT, "U1 sub of Kilo"));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "U1 sub of Kilo"; })) << Selected() << " / " << program.Seen();

    EXPECT_EQ("U1 sub of Kilo", TempFolder::ReadFile(m_share / "00001\\00000\\Name.txt"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((m_share / "00002\\00000").c_str())) << "nothing under Lima";
    std::map<std::string, std::string> after = ShareFiles();
    for (auto it = after.begin(); it != after.end();)
        it = it->first.rfind("00001\\00000\\", 0) == 0 ? after.erase(it) : std::next(it);
    EXPECT_EQ(expected, after);
    EXPECT_EQ("no box", program.BoxText());
}

// User 1 types into Uniform and the other user's program writes Uniform's file. Ins stores the
// typing first, as Uniform's kept copy; under that box the other user deletes India before it, and
// Uniform's directory moves from 00002 to 00001, Victor's into 00002. The subnote is made under
// Uniform; every other file is left as the other user left it.
TEST_F(SharedCommandsAfterAnotherUser, ASubnoteMadeAfterTheKeptCopyBoxGoesUnderTheChosenNote)
{
    int n = 0;
    for (const char* pszName : { "Hotel", "India", "Uniform", "Victor" })
        MakeNote(Number(n++) + "\\", pszName);
    ASSERT_NO_FATAL_FAILURE(Start("Uniform"));
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("Uniform's text") != std::string::npos; }))
        << program.ViewText();
    program.ClickCenter(program.View());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << program.Seen();
    UserInput::Key(VK_END, { VK_CONTROL });
    UserInput::Type(" typed by one");
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("typed by one") != std::string::npos; }))
        << program.ViewText();
    TempFolder::WriteFile(m_share / "00002\\Content.rtf", "{\\rtf1 Uniform typed by two\\par}");
    RECT rcTree;
    ::GetClientRect(program.Tree(), &rcTree);
    program.ClickWindow(program.Tree(), POINT{ rcTree.right / 2, rcTree.bottom - 5 });  // below the notes
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << program.Seen();

    UserInput::Key(VK_INSERT);
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("kept as the new note 'Uniform (kept copy)'") != std::string::npos; }))
        << program.Seen();
    HWND hBox = program.TopWindow("#32770");
    TempFolder::Remove(m_share / "00001");
    for (int i = 2; i <= 4; ++i)  // Uniform, Victor, and the kept copy
        Rename(Number(i).c_str(), Number(i - 1).c_str());
    std::map<std::string, std::string> expected = TempFolder::TreeWithTexts(m_share.Path());
    expected.erase("00001\\Select.txt");  // the new subnote is the selected one
    program.ClickCenter(::FindWindowExA(hBox, nullptr, "Button", "OK"));
    ASSERT_NO_FATAL_FAILURE(Name(0, "U1 sub of Uniform"));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "U1 sub of Uniform"; })) << Selected() << " / " << program.Seen();

    EXPECT_EQ("U1 sub of Uniform", TempFolder::ReadFile(m_share / "00001\\00000\\Name.txt"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((m_share / "00002\\00000").c_str())) << "nothing under Victor";
    std::map<std::string, std::string> after = TempFolder::TreeWithTexts(m_share.Path());
    for (auto it = after.begin(); it != after.end();)
        it = it->first.rfind("00001\\00000\\", 0) == 0 ? after.erase(it) : std::next(it);
    EXPECT_EQ(expected, after);
    EXPECT_EQ("no box", program.BoxText());
}

// The tree's name box on a note whose directory another user's delete renumbered meanwhile.
TEST_F(SharedCommandsAfterAnotherUser, ARenameOfARenumberedNoteReachesItsNewDirectory)
{
    ASSERT_NO_FATAL_FAILURE(StartOnKiloThenAnotherUserDeletesTheSecond({ "Alpha", "Bravo", "Kilo" }));
    std::map<std::string, std::string> expected = ShareFiles();

    ASSERT_NO_FATAL_FAILURE(Name(VK_F2, "Kilo renamed"));

    EXPECT_TRUE(WaitFor([&] { return TempFolder::ReadFile(m_share / "00001\\Name.txt") == "Kilo renamed"; }))
        << program.Seen();
    expected["00001\\Name.txt"] = "Kilo renamed";
    EXPECT_EQ(expected, ShareFiles());
    EXPECT_EQ("no box", program.BoxText());
    EXPECT_EQ("Kilo renamed", Selected());
}

// Under the question of a command on a note's subnotes, the other user adds a note after the
// first one. Yes acts on the subnotes the question was about; the other user's note stays.
TEST_F(SharedCommandsAfterAnotherUser, ACommandOnSubnotesLeavesTheNoteAnotherUserAddedUnderItsQuestion)
{
    ::WritePrivateProfileStringA("Settings", "AllChild", "0", (*m_folder / "VlmSettings.ini").c_str());  // asked
    const struct Road {
        const char* pszName;
        std::function<void()> ask;
        std::map<std::string, std::string> kids;  // the subnotes' names afterwards, by directory
    } roads[] = {
        { "Delete Subnotes (Ctrl+Del)", [] { UserInput::Key(VK_DELETE, { VK_CONTROL }); },
          { { "00000\\00000\\Name.txt", "User 2 kid" } } },
        { "Notes > Advanced > Auto Number Notes",
          [&] {
              ASSERT_TRUE(program.OpenMenu('N')) << program.Seen();
              for (int i = 0; i < 3; ++i)  // round past Set Reminder and Note Settings, the last rows
                  UserInput::Key(VK_UP);
              UserInput::Key(VK_RIGHT);
              UserInput::Key(VK_DOWN);  // past Sort and Set Note Name
              UserInput::Key(VK_DOWN);
              UserInput::Key(VK_RETURN);
          },
          { { "00000\\00000\\Name.txt", "1.1. Kid one" },
            { "00000\\00001\\Name.txt", "User 2 kid" },
            { "00000\\00002\\Name.txt", "1.2. Kid two" } } },
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.pszName);
        MakeNote("00000\\", "Parent");
        MakeNote("00000\\00000\\", "Kid one");
        MakeNote("00000\\00001\\", "Kid two");
        MakeNote("00001\\", "Other");
        ASSERT_NO_FATAL_FAILURE(Start("Parent"));
        road.ask();
        HWND hQuestion = WaitForQuestion();
        ASSERT_TRUE(hQuestion) << program.Seen();
        // the other user's program adds a note after Kid one
        Rename("00000\\00001", "00000\\00002");
        MakeNote("00000\\00001\\", "User 2 kid");
        const std::string user2Text = TempFolder::ReadFile(m_share / "00000\\00001\\Content.rtf");
        program.ClickCenter(::GetDlgItem(hQuestion, IDYES));
        auto kids = [&] {
            std::map<std::string, std::string> names;
            for (const auto& file : ShareFiles())
                if (file.first.rfind("00000\\0", 0) == 0 && file.first.size() > 12 && file.first.substr(12) == "Name.txt")
                    names[file.first] = file.second;
            return names;
        };
        EXPECT_TRUE(WaitFor([&] { return kids() == road.kids; })) << program.Seen();
        EXPECT_EQ(road.kids, kids());
        EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.Seen();
        for (const auto& kid : road.kids)
            if (kid.second == "User 2 kid") {
                const std::string dir = kid.first.substr(0, 12);
                EXPECT_EQ(user2Text, TempFolder::ReadFile(m_share / dir + "Content.rtf"));
                EXPECT_EQ("2", TempFolder::ReadFile(m_share / dir + "Type.txt"));
            }
        EXPECT_EQ("Other", TempFolder::ReadFile(m_share / "00001\\Name.txt"));
        EXPECT_TRUE(program.Running());
        program.Kill();
        for (const char* pszDir : { "00000", "00001" })
            TempFolder::Remove(m_share / pszDir);
    }
}

}  // namespace
