// A shared folder in Velmora.exe, driven with the keyboard and the mouse: a note
// added beside folders of the user's own, named and typed into, then the tree
// refilled from the disk; the note's directory holds what was typed.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/ProgramMenuRows.h"

namespace {

class SharedFolderInput : public ProgramFixture
{
protected:
    SharedFolderInput() : ProgramFixture("SharedFolderInput") {}

    void MakeNote(const std::string& dir, const char* pszName, const char* pszText)
    {
        ::CreateDirectoryA((m_share / dir).c_str(), nullptr);
        TempFolder::WriteFile(m_share / dir + "Name.txt", pszName);
        TempFolder::WriteFile(m_share / dir + "Type.txt", "2");
        TempFolder::WriteFile(m_share / dir + "Content.rtf", pszText);
    }
    // A document whose one folder is shared: A, B (selected), and the user's Photos beside them.
    void StartWithSharedFolder()
    {
        MakeNote("00000\\", "A", "{\\rtf1 Alpha\\par}");
        MakeNote("00001\\", "B", "{\\rtf1 Beta\\par}");
        TempFolder::WriteFile(m_share / "00001\\Select.txt", "true");
        for (const char* pszDir : { "Photos", "Photos\\2019", "2019" })
            ::CreateDirectoryA((m_share / pszDir).c_str(), nullptr);
        TempFolder::WriteFile(m_share / "Photos\\beach.jpg", "jpeg");
        TempFolder::WriteFile(m_share / "Photos\\2019\\Name.txt", "Holiday");
        TempFolder::WriteFile(m_share / "2019\\img001.jpg", "jpeg");
        StartOnSharedFolder(m_share.Path());
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitFor([&] { return Selected() == "B"; })) << Selected();
    }
    std::string Selected() const { return program.ItemText(program.Selection()); }
    // The files of a note directory with their contents, "name=text;" each.
    std::string FilesOf(const std::string& dir) const { return TempFolder::FilesWithTexts(m_share / dir); }
    HWND NameBox() const { return (HWND)::SendMessageA(program.Tree(), TVM_GETEDITCONTROL, 0, 0); }

    TempFolder m_share;
};

TEST_F(SharedFolderInput, NoteAddedNamedAndTypedIsOnDiskAfterTheRefill)
{
    StartWithSharedFolder();
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << ClassOf(program.Focus());

    UserInput::Key(VK_INSERT, { VK_SHIFT });  // a note after B
    ASSERT_TRUE(WaitFor([&] { return NameBox() != nullptr; })) << program.BoxText();
    UserInput::Type("Groceries");
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return NameBox() == nullptr && Selected() == "Groceries"; })) << Selected();
    UserInput::Key(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());
    UserInput::Type("milk and eggs");
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("milk and eggs") != std::string::npos; }));

    // another note, then back: the way back refills the tree from the disk
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "B"; })) << Selected();
    UserInput::Key(VK_LEFT, { VK_CONTROL });
    ASSERT_TRUE(WaitFor([&] { return Selected() == "Groceries"; })) << Selected();
    EXPECT_TRUE(WaitFor([&] { return program.ViewText().find("milk and eggs") != std::string::npos; }))
        << program.ViewText();
    // the user's own folders are no notes
    EXPECT_EQ((std::vector<std::string>{ "A", "B", "Groceries" }), program.TopLevelNames());

    EXPECT_EQ("Groceries", TempFolder::ReadFile(m_share / "00002\\Name.txt"));
    EXPECT_EQ("2", TempFolder::ReadFile(m_share / "00002\\Type.txt"));
    EXPECT_NE(std::string::npos, TempFolder::ReadFile(m_share / "00002\\Content.rtf").find("milk and eggs"));
    EXPECT_EQ("B", TempFolder::ReadFile(m_share / "00001\\Name.txt"));
    EXPECT_NE(std::string::npos, TempFolder::ReadFile(m_share / "00001\\Content.rtf").find("Beta"));
    EXPECT_EQ("jpeg", TempFolder::ReadFile(m_share / "Photos\\beach.jpg"));
    EXPECT_EQ("Holiday", TempFolder::ReadFile(m_share / "Photos\\2019\\Name.txt"));
    EXPECT_EQ("jpeg", TempFolder::ReadFile(m_share / "2019\\img001.jpg"));
    for (const char* pszWritten : { "Photos\\Select.txt", "2019\\Select.txt", "2019\\Content.rtf", "02020" })
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((m_share / pszWritten).c_str())) << pszWritten;
    EXPECT_TRUE(program.Running());
}

// A share that another program holds: renaming a note by its name box says that its
// "Name.txt" cannot be written, and the tree keeps the name the disk holds; going from
// note to note with nothing typed says nothing.
TEST_F(SharedFolderInput, ARenameTheShareRefusesIsSaidAndLooksChangeNothing)
{
    StartWithSharedFolder();
    std::string nameFile = m_share / "00001\\Name.txt";
    HANDLE hHeld = ::CreateFileA(nameFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    std::string bodyBefore = TempFolder::ReadFile(m_share / "00000\\Content.rtf");
    for (int i : { 0, 1, 0, 1 }) {
        program.ClickItem(program.TopLevelItem(i));
        ASSERT_TRUE(WaitFor([&] { return Selected() == (i ? "B" : "A"); })) << Selected() << " / " << program.BoxText();
    }
    EXPECT_EQ("no box", program.BoxText());
    EXPECT_EQ(bodyBefore, TempFolder::ReadFile(m_share / "00000\\Content.rtf"));

    UserInput::Key(VK_F2);
    ASSERT_TRUE(WaitFor([&] { return NameBox() != nullptr; })) << program.BoxText();
    UserInput::Type("Bee");
    UserInput::Key(VK_RETURN);
    const std::string message = "Cannot write the file " + nameFile;
    EXPECT_TRUE(WaitFor([&] { return program.BoxShows(message); })) << program.BoxText();
    HWND hOk = ::FindWindowExA(program.TopWindow("#32770"), nullptr, "Button", "OK");
    ASSERT_NE(nullptr, hOk) << program.BoxText();
    program.ClickCenter(hOk);
    EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.BoxText();
    EXPECT_EQ((std::vector<std::string>{ "A", "B" }), program.TopLevelNames());
    ::CloseHandle(hHeld);
    EXPECT_EQ("B", TempFolder::ReadFile(nameFile));
    EXPECT_TRUE(program.Running());
}

// Another user's clicks leave their selection mark in the share (here on D). The refills of this
// user's commands keep this user's choice: a second Shift+Down moves A again, and Shift+Ins names
// the note it made; the other user's mark stays as they left it.
TEST_F(SharedFolderInput, AnotherUsersSelectionMarkIsNotThisUsersChoice)
{
    const char* const names[] = { "A", "B", "C", "D" };
    for (int i = 0; i < 4; ++i)
        MakeNote("0000" + std::to_string(i) + "\\", names[i], "{\\rtf1 text\\par}");
    TempFolder::WriteFile(m_share / "00000\\Select.txt", "true");
    StartOnSharedFolder(m_share.Path());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitFor([&] { return Selected() == "A"; })) << Selected();
    program.ClickItem(program.TopLevelItem(0));
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << ClassOf(program.Focus());
    TempFolder::WriteFile(m_share / "00003\\Select.txt", "true");  // user 2 clicks D

    typedef std::vector<std::string> Names;
    for (const Names& after : { Names{ "B", "A", "C", "D" }, Names{ "B", "C", "A", "D" } }) {
        UserInput::Key(VK_DOWN, { VK_SHIFT });
        ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames() == after && Selected() == "A"; }))
            << program.Seen() << " / " << Selected();
    }
    UserInput::Key(VK_INSERT, { VK_SHIFT });  // a note after A
    ASSERT_TRUE(WaitFor([&] { return NameBox() != nullptr; })) << program.BoxText();
    UserInput::Type("Kilo");
    UserInput::Key(VK_RETURN);
    EXPECT_TRUE(WaitFor([&] {
        return NameBox() == nullptr && program.TopLevelNames() == Names{ "B", "C", "A", "Kilo", "D" };
    })) << program.Seen();
    EXPECT_EQ("Kilo", Selected());
    EXPECT_EQ("D", TempFolder::ReadFile(m_share / "00004\\Name.txt"));
    EXPECT_EQ("true", TempFolder::ReadFile(m_share / "00004\\Select.txt")) << "user 2's mark stays";
    EXPECT_EQ("no box", program.BoxText());
}

// A and B show check boxes; another user deletes A in their program, and B's directory takes A's
// number. Clicking A's check box, or Notes > Check Box, writes nothing into B: A is said gone.
TEST_F(SharedFolderInput, ACheckOfANoteAnotherUserDeletedWritesNothingIntoTheNoteInItsPlace)
{
    for (const char* pszDir : { "00000", "00001" }) {
        ::CreateDirectoryA((m_share / pszDir).c_str(), nullptr);
        TempFolder::WriteFile(m_share / pszDir + "\\Check.txt", "false");
    }
    StartWithSharedFolder();
    HTREEITEM hA = program.TopLevelItem(0);
    program.ClickItem(hA);
    ASSERT_TRUE(WaitFor([&] { return Selected() == "A"; })) << Selected();
    auto stateOfA = [&] { return ::SendMessageA(program.Tree(), TVM_GETITEMSTATE, (WPARAM)hA, TVIS_STATEIMAGEMASK); };
    const LRESULT nShownState = stateOfA();
    ASSERT_NE(0, nShownState) << "A shows a check box";

    TempFolder::Remove(m_share / "00000");
    ASSERT_TRUE(::MoveFileA((m_share / "00001").c_str(), (m_share / "00000").c_str()));
    const std::string bFiles = FilesOf("00000\\");
    ASSERT_NE(std::string::npos, bFiles.find("Name.txt=B;")) << bFiles;
    const int nDowns = DownsToMenuRow(*m_folder / "Velmora.exe", 4, 35060);
    ASSERT_GE(nDowns, 0);
    const struct { const char* pszRoad; std::function<void()> run; } roads[] = {
        { "the check box", [&] {
              RECT rc;
              ASSERT_TRUE(program.ItemRect(hA, rc));
              program.ClickWindow(program.Tree(), POINT{ rc.left - 27, (rc.top + rc.bottom) / 2 });
          } },
        { "Notes > Check Box", [&] {
              ASSERT_TRUE(program.OpenMenu('N')) << program.Seen();
              for (int i = 0; i < nDowns; ++i)
                  UserInput::Key(VK_DOWN);
              UserInput::Key(VK_RETURN);
          } },
    };
    for (const auto& road : roads) {
        road.run();
        EXPECT_TRUE(WaitFor([&] { return program.BoxShows("Note with name 'A' not found."); }))
            << road.pszRoad << ": " << program.Seen();
        UserInput::Key(VK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << road.pszRoad << ": " << program.Seen();
        EXPECT_EQ(bFiles, FilesOf("00000\\")) << road.pszRoad << ": B is left as the other user left it";
        EXPECT_EQ(nShownState, stateOfA()) << road.pszRoad;
    }
    EXPECT_TRUE(program.Running());
}

// Another user deletes A in their program, and B's directory takes A's number. A click on B's
// check box finds B again, the tree read again from the disk, and checks it in its new directory.
TEST_F(SharedFolderInput, ACheckOfANoteAnotherUserRenumberedReachesItsNewDirectory)
{
    for (const char* pszDir : { "00000", "00001" }) {
        ::CreateDirectoryA((m_share / pszDir).c_str(), nullptr);
        TempFolder::WriteFile(m_share / pszDir + "\\Check.txt", "false");
    }
    StartWithSharedFolder();
    auto stateOf = [&](HTREEITEM h) { return ::SendMessageA(program.Tree(), TVM_GETITEMSTATE, (WPARAM)h, TVIS_STATEIMAGEMASK); };
    HTREEITEM hB = program.TopLevelItem(1);
    const LRESULT nUnchecked = stateOf(hB);
    ASSERT_NE(0, nUnchecked) << "B shows a check box";

    TempFolder::Remove(m_share / "00000");
    ASSERT_TRUE(::MoveFileA((m_share / "00001").c_str(), (m_share / "00000").c_str()));
    RECT rc;
    ASSERT_TRUE(program.ItemRect(hB, rc));
    program.ClickWindow(program.Tree(), POINT{ rc.left - 27, (rc.top + rc.bottom) / 2 });

    EXPECT_TRUE(WaitFor([&] { return TempFolder::ReadFile(m_share / "00000\\Check.txt") == "true"; }))
        << FilesOf("00000\\") << " / " << program.Seen();
    EXPECT_TRUE(WaitFor([&] {
        return program.TopLevelNames() == std::vector<std::string>{ "B" } && stateOf(program.TopLevelItem(0)) != nUnchecked;
    })) << program.Seen();
    EXPECT_EQ("no box", program.BoxText());
    EXPECT_TRUE(program.Running());
}

}  // namespace
