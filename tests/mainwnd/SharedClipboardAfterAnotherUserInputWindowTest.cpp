// Two users on one shared folder: this program's tree shows the notes read at its last refill
// while the other user's program deletes or moves notes, which renumbers the directories. Copy
// and Cut take each note of the subtree from the directory that holds it now, and say a note
// that is gone; Paste and Import From make the new note under the note this user chose; the
// statistics read each note where it is now. The share is compared file by file before and
// after.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "support/ProgramFixture.h"

namespace {

using Files = std::map<std::string, std::string>;

class SharedClipboardAfterAnotherUser : public ProgramFixture
{
protected:
    SharedClipboardAfterAnotherUser() : ProgramFixture("SharedClipboardAfterAnotherUser") {}

    struct Note
    {
        const char* pszDir;  // relative to the share: "00002\\00000"
        const char* pszName;
        const char* pszPassword;
        bool bPlain;  // a plain-text note, its text "NAME's text" as it is
    };
    // Each rich-text note's text is "NAME's text"; the first note holds the selection mark.
    void StartWithNotes(const std::vector<Note>& notes, const char* pszClicked)
    {
        for (const Note& note : notes) {
            const std::string dir = m_share / note.pszDir + "\\";
            ::CreateDirectoryA(dir.c_str(), nullptr);
            TempFolder::WriteFile(dir + "Name.txt", note.pszName);
            TempFolder::WriteFile(dir + "Type.txt", note.bPlain ? "0" : "2");
            TempFolder::WriteFile(dir + "Content.rtf", note.bPlain ? std::string(note.pszName) + "'s text" : Text(note.pszName));
            if (note.pszPassword)
                TempFolder::WriteFile(dir + "PasswordProtect.txt", note.pszPassword);
        }
        TempFolder::WriteFile(m_share / notes[0].pszDir + "\\Select.txt", "true");
        StartOnSharedFolder(m_share.Path());
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitFor([&] { return program.TopLevelItem(0) != nullptr; })) << program.Seen();
        ASSERT_NO_FATAL_FAILURE(Click(pszClicked));
    }
    void Click(const char* pszName)
    {
        program.ClickItem(program.TopLevelItemNamed(pszName));
        ASSERT_TRUE(WaitFor([&] {
            return Selected() == pszName && program.Focus() == program.Tree() &&
                   program.ViewText().find(std::string(pszName) + "'s text") != std::string::npos;
        })) << Selected() << " / " << program.Seen();
    }
    static std::string Text(const std::string& name) { return "{\\rtf1 " + name + "'s text\\par}"; }
    std::string Selected() const { return program.ItemText(program.Selection()); }
    // The other user's program deletes the note directory; its later siblings move down a number.
    void AnotherUserDeletes(const std::string& dir)
    {
        const std::string parent = dir.substr(0, dir.size() - 5);
        const int n = std::stoi(dir.substr(dir.size() - 5));
        TempFolder::Remove(m_share / dir);
        for (int i = n + 1; ::GetFileAttributesA((m_share / parent + Number(i)).c_str()) != INVALID_FILE_ATTRIBUTES; ++i)
            ASSERT_TRUE(::MoveFileA((m_share / parent + Number(i)).c_str(), (m_share / parent + Number(i - 1)).c_str()));
    }
    // The other user's program makes a note in the new directory.
    void AnotherUserMakes(const std::string& dir, const char* pszName)
    {
        ASSERT_TRUE(::CreateDirectoryA((m_share / dir).c_str(), nullptr));
        TempFolder::WriteFile(m_share / dir + "\\Name.txt", pszName);
        TempFolder::WriteFile(m_share / dir + "\\Type.txt", "2");
        TempFolder::WriteFile(m_share / dir + "\\Content.rtf", Text(pszName));
    }
    // The other user's program moves the note directory below the one before it (Shift+Up).
    void AnotherUserMovesUp(const std::string& dir)
    {
        const std::string parent = dir.substr(0, dir.size() - 5);
        const std::string before = parent + Number(std::stoi(dir.substr(dir.size() - 5)) - 1);
        ASSERT_TRUE(::MoveFileA((m_share / dir).c_str(), (m_share / parent + "parked").c_str()));
        ASSERT_TRUE(::MoveFileA((m_share / before).c_str(), (m_share / dir).c_str()));
        ASSERT_TRUE(::MoveFileA((m_share / parent + "parked").c_str(), (m_share / before).c_str()));
    }
    static std::string Number(int n)
    {
        char sz[8];
        wsprintfA(sz, "%05d", n);
        return sz;
    }
    // Every file of the share with its text; the selection and expansion marks, which move with
    // the clicks, are left out.
    Files ShareFiles() const
    {
        Files files = TempFolder::TreeWithTexts(m_share.Path());
        for (auto it = files.begin(); it != files.end();) {
            const std::string name = it->first.substr(it->first.rfind('\\') + 1);
            it = name == "Select.txt" || name == "Expand.txt" ? files.erase(it) : std::next(it);
        }
        return files;
    }
    // The files below a directory of the share, by their paths from there, taken out of files.
    static Files TakeBelow(Files& files, const std::string& dir)
    {
        Files below;
        for (auto it = files.begin(); it != files.end();) {
            if (it->first.rfind(dir + "\\", 0) == 0) {
                below[it->first.substr(dir.size() + 1)] = it->second;
                it = files.erase(it);
            } else
                ++it;
        }
        return below;
    }
    // Of a new note's files, each name and text, and each password that is not empty.
    static Files NamesTextsAndPasswords(const Files& files)
    {
        Files kept;
        for (const auto& file : files) {
            const std::string name = file.first.substr(file.first.rfind('\\') + 1);
            if (name == "Name.txt" || name == "Content.rtf" || (name == "PasswordProtect.txt" && !file.second.empty()))
                kept.insert(file);
        }
        return kept;
    }
    // The main window has taken every key before: its menu opens, and closes again.
    void WaitUntilKeysTaken()
    {
        ASSERT_TRUE(program.OpenMenu('N')) << program.Seen();
        UserInput::Key(VK_ESCAPE);
        UserInput::Key(VK_ESCAPE);
        ASSERT_TRUE(WaitFor([&] { return !program.TopWindow("#32768") && program.BoxText() == "no box"; }))
            << program.Seen();
    }
    void ClearShare()
    {
        program.Kill();
        for (int i = 0; i < 6; ++i)
            TempFolder::Remove(m_share / Number(i));
    }

    TempFolder m_share;
};

// Lima is chosen, then the other user changes the share; Copy (Ctrl+C) or Cut (Ctrl+X) on Lima,
// and Paste (Ctrl+V) on Alpha. The locked Secret lies in Lima's old directory after the change.
TEST_F(SharedClipboardAfterAnotherUser, CopyAndCutTakeEachNoteFromTheDirectoryThatHoldsItNow)
{
    const std::vector<Note> flat = { { "00000", "Alpha" }, { "00001", "Foxtrot" }, { "00002", "Lima" },
                                     { "00003", "Secret", "pw" } };
    const std::vector<Note> withKids = { { "00000", "Alpha" }, { "00001", "Lima" }, { "00001\\00000", "Kid one" },
                                         { "00001\\00001", "Kid two" }, { "00002", "Secret", "pw" } };
    const struct Case {
        const char* pszShape;
        std::vector<Note> notes;
        std::function<void()> change;  // the other user's
        WORD vk;                 // 'C' or 'X'
        const char* pszBox;      // what the command says, when it copies or cuts not as asked
        Files pasted;            // the files of the copy pasted under Alpha, below its directory
        const char* pszCutDir;   // the directory Cut deletes, the later ones moving down; none
    } cases[] = {
        { "Copy, renumbered: Lima from 00001", flat, [this] { AnotherUserDeletes("00001"); }, 'C', nullptr,
          { { "Name.txt", "Lima" }, { "Content.rtf", Text("Lima") } }, nullptr },
        { "Cut, renumbered: Lima from 00001", flat, [this] { AnotherUserDeletes("00001"); }, 'X', nullptr,
          { { "Name.txt", "Lima" }, { "Content.rtf", Text("Lima") } }, "00001" },
        { "Copy, its subnotes moved among themselves", withKids, [this] { AnotherUserMovesUp("00001\\00001"); },
          'C', nullptr,
          { { "Name.txt", "Lima" }, { "Content.rtf", Text("Lima") }, { "00000\\Name.txt", "Kid one" },
            { "00000\\Content.rtf", Text("Kid one") }, { "00001\\Name.txt", "Kid two" },
            { "00001\\Content.rtf", Text("Kid two") } },
          nullptr },
        { "Copy, Lima deleted: Secret in its place", flat, [this] { AnotherUserDeletes("00002"); }, 'C',
          "Note with name 'Lima' not found.",
          {}, nullptr },
        { "Cut, Lima deleted: Secret in its place", flat, [this] { AnotherUserDeletes("00002"); }, 'X',
          "Note with name 'Lima' not found.",
          {}, nullptr },
        { "Cut, a subnote deleted: the other in its place", withKids,
          [this] { AnotherUserDeletes("00001\\00000"); }, 'X', "Note with name 'Kid one' not found.", {},
          nullptr },
        { "Cut, a subnote made elsewhere", withKids, [this] { AnotherUserMakes("00001\\00002", "User 2 kid"); },
          'X', "Notes were made below 'Lima' elsewhere since it was shown. It is copied, not cut.",
          { { "Name.txt", "Lima" }, { "Content.rtf", Text("Lima") }, { "00000\\Name.txt", "Kid one" },
            { "00000\\Content.rtf", Text("Kid one") }, { "00001\\Name.txt", "Kid two" },
            { "00001\\Content.rtf", Text("Kid two") } },
          nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszShape);
        ASSERT_NO_FATAL_FAILURE(StartWithNotes(c.notes, "Lima"));
        ASSERT_NO_FATAL_FAILURE(c.change());
        Files expected = ShareFiles();

        UserInput::Key(c.vk, { VK_CONTROL });
        if (c.pszBox) {
            EXPECT_TRUE(WaitFor([&] { return program.BoxShows(c.pszBox); })) << program.Seen();
            UserInput::Key(VK_RETURN);
            ASSERT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.Seen();
        }
        ASSERT_NO_FATAL_FAILURE(Click("Alpha"));
        UserInput::Key('V', { VK_CONTROL });
        if (c.pasted.empty()) {
            ASSERT_NO_FATAL_FAILURE(WaitUntilKeysTaken());
        } else {
            EXPECT_TRUE(WaitFor([&] {
                return Selected() == "Lima" && program.ItemText(program.TopLevelItem(0)) == "Alpha" &&
                       TempFolder::ReadFile(m_share / "00000\\00000\\Select.txt") == "true";
            })) << Selected() << " / " << program.Seen();
            EXPECT_EQ("no box", program.BoxText());
        }

        Files after = ShareFiles();
        EXPECT_EQ(c.pasted, NamesTextsAndPasswords(TakeBelow(after, "00000\\00000")));
        if (c.pszCutDir) {
            TakeBelow(expected, c.pszCutDir);
            const std::string dir = c.pszCutDir;
            Files moved;
            for (const auto& file : expected) {  // the later top-level notes down a number
                const int n = std::stoi(file.first.substr(0, 5));
                moved[(n > std::stoi(dir) ? Number(n - 1) : file.first.substr(0, 5)) + file.first.substr(5)] = file.second;
            }
            expected = moved;
        }
        EXPECT_EQ(expected, after);
        EXPECT_TRUE(program.Running());
        ClearShare();
    }
}

// Copy Notes reads the notes and writes nothing: the copied note's own selection mark stays.
TEST_F(SharedClipboardAfterAnotherUser, CopyWritesNothingIntoTheShare)
{
    const struct Case {
        const char* pszShape;
        std::function<void()> change;  // the other user's
    } cases[] = {
        { "no other change", [] {} },
        { "renumbered", [this] { AnotherUserDeletes("00001"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszShape);
        ASSERT_NO_FATAL_FAILURE(StartWithNotes({ { "00000", "Alpha" }, { "00001", "Foxtrot" }, { "00002", "Lima" },
                                                 { "00003", "Secret", "pw" } },
                                               "Lima"));
        ASSERT_NO_FATAL_FAILURE(c.change());
        const Files before = TempFolder::TreeWithTexts(m_share.Path());
        ASSERT_EQ(1, std::count_if(before.begin(), before.end(), [](const auto& file) { return file.second == "true"; }))
            << "Lima's mark";

        UserInput::Key('C', { VK_CONTROL });
        ASSERT_NO_FATAL_FAILURE(WaitUntilKeysTaken());

        EXPECT_EQ(before, TempFolder::TreeWithTexts(m_share.Path()));
        EXPECT_TRUE(program.Running());
        ClearShare();
    }
}

// Mike is chosen, then the other user deletes Golf before it (Mike's directory 00002 becomes
// 00001, November's 00002) or Mike itself. Paste (Tango copied before) and Notes > Advanced >
// Import From > Text File (the delete made while the file box is up) make the note under Mike,
// or say Mike is not found and make none.
TEST_F(SharedClipboardAfterAnotherUser, PasteAndImportMakeTheNoteUnderTheChosenNote)
{
    const std::string imported = *m_folder / "plan.txt";
    TempFolder::WriteFile(imported, "milk and eggs");
    const struct Road {
        const char* pszName;
        std::function<void(const std::function<void()>& change)> run;  // the command, the change made in it
        Files made;                                                     // the new note's files
    } roads[] = {
        { "Paste Notes (Ctrl+V)",
          [&](const std::function<void()>& change) {
              change();
              UserInput::Key('V', { VK_CONTROL });
          },
          { { "Name.txt", "Tango" }, { "Content.rtf", Text("Tango") } } },
        { "Notes > Advanced > Import From > Text File",
          [&](const std::function<void()>& change) {
              ASSERT_TRUE(program.OpenMenu('N')) << program.Seen();
              for (int i = 0; i < 3; ++i)  // round past Set Reminder and Note Settings, the last rows
                  UserInput::Key(VK_UP);
              UserInput::Key(VK_RIGHT);
              for (int i = 0; i < 5; ++i)  // past Sort, Set Note Name, Auto Number and the exports
                  UserInput::Key(VK_DOWN);
              UserInput::Key(VK_RIGHT);
              UserInput::Key(VK_RETURN);  // Text File
              ASSERT_TRUE(WaitFor([&] {
                  HWND hBox = program.TopWindow("#32770"), hFocus = program.Focus();
                  return hBox && hFocus && ::IsChild(hBox, hFocus) && ClassOf(hFocus) == "Edit";
              })) << program.Seen();
              change();
              ASSERT_TRUE(program.EnterInBox(imported)) << program.Seen();
          },
          { { "Name.txt", "plan" }, { "Content.rtf", "milk and eggs" } } },
    };
    const struct Shape {
        const char* pszName;
        const char* pszDeleted;   // the directory the other user deletes
        const char* pszMikeDir;   // Mike's directory then; none when Mike is gone
    } shapes[] = { { "Golf deleted", "00001", "00001" }, { "Mike deleted", "00002", nullptr } };
    for (const Road& road : roads)
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(road.pszName) + ", " + shape.pszName);
            ASSERT_NO_FATAL_FAILURE(StartWithNotes({ { "00000", "Alpha" }, { "00001", "Golf" }, { "00002", "Mike" },
                                                     { "00003", "November" }, { "00004", "Tango" } },
                                                   "Tango"));
            UserInput::Key('C', { VK_CONTROL });
            ASSERT_NO_FATAL_FAILURE(Click("Mike"));
            Files expected;
            ASSERT_NO_FATAL_FAILURE(road.run([&] {
                AnotherUserDeletes(shape.pszDeleted);
                expected = ShareFiles();
            }));
            if (shape.pszMikeDir) {
                const std::string made = std::string(shape.pszMikeDir) + "\\00000";
                EXPECT_TRUE(WaitFor([&] { return TempFolder::ReadFile(m_share / made + "\\Select.txt") == "true"; }))
                    << program.Seen();
                EXPECT_TRUE(WaitFor([&] { return Selected() == road.made.at("Name.txt"); })) << Selected();
                EXPECT_EQ("no box", program.BoxText());
                Files after = ShareFiles();
                Files madeFiles = TakeBelow(after, made);
                for (const auto& file : road.made)
                    EXPECT_EQ(file.second, madeFiles[file.first]) << file.first;
                EXPECT_EQ(expected, after);
            } else {
                EXPECT_TRUE(WaitFor([&] { return program.BoxShows("Note with name 'Mike' not found."); }))
                    << program.Seen();
                UserInput::Key(VK_RETURN);
                EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.Seen();
                ASSERT_NO_FATAL_FAILURE(WaitUntilKeysTaken());
                EXPECT_EQ(expected, ShareFiles());
            }
            EXPECT_TRUE(program.Running());
            ClearShare();
        }
    TempFolder::Remove(imported);
}

// Notes > Advanced > Stats (Shift+Enter) on Parent after the other user deleted Golf before it:
// Parent's subnote is read from its new directory, not from the old one, which holds Other's
// subnote now.
TEST_F(SharedClipboardAfterAnotherUser, StatisticsReadEachSubnoteWhereItIsNow)
{
    ASSERT_NO_FATAL_FAILURE(StartWithNotes({ { "00000", "Alpha" }, { "00001", "Golf" }, { "00002", "Parent" },
                                             { "00002\\00000", "Kid", nullptr, true }, { "00003", "Other" },
                                             { "00003\\00000", "A subnote with a much longer name", nullptr, true } },
                                           "Parent"));
    ASSERT_NO_FATAL_FAILURE(AnotherUserDeletes("00001"));
    const Files before = ShareFiles();

    UserInput::Key(VK_RETURN, { VK_SHIFT });
    ASSERT_TRUE(program.WaitForWindow("Statistic")) << program.Seen();
    std::string page;
    ASSERT_TRUE(WaitFor([&] {
        return (page = TempFolder::ReadFile(*m_folder / "Stat.html")).find("Description:") != std::string::npos;
    })) << page;
    const std::string row = "<b> TEXT</b></td><td class=td2 bgcolor=#f0f0ff>&nbsp;&nbsp;&nbsp;1 </td></tr></table>"
                            "<table width=90%><tr><td class=td1 bgcolor=#f0f0ff width=30%><b>\t  size (byte) :</b>"
                            "</td><td class=td2 bgcolor=#f0f0ff>&nbsp;&nbsp;&nbsp;";
    const size_t nAt = page.find(row);
    ASSERT_NE(std::string::npos, nAt) << page;
    const size_t nFrom = nAt + row.size();
    EXPECT_EQ(std::to_string(std::string("Kid's text").size()), page.substr(nFrom, page.find('<', nFrom) - nFrom));
    UserInput::Key(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !program.Window("Statistic"); })) << program.Seen();
    EXPECT_EQ(before, ShareFiles());
}

}  // namespace
