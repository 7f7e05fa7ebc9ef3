// Two users on one shared folder. The other user's delete renumbers the notes after it in their
// program; this program's tree still shows the notes read at its last refill. A note chosen then
// shows its own text, read from the directory that holds it now, never the text of the note that
// lies in its old directory; typing into it reaches its own file. Every other file of the share
// is left as the other user left it.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <map>
#include <string>
#include <vector>
#include "support/ProgramFixture.h"

namespace {

class SharedReadsInput : public ProgramFixture
{
protected:
    SharedReadsInput() : ProgramFixture("SharedReadsInput") {}

    struct Note { const char* pszName; const char* pszPassword; };
    // The notes in directories 00000, 00001, ..., the first selected; each note's text is
    // "NAME's own text".
    void StartWithNotes(const std::vector<Note>& notes)
    {
        for (size_t i = 0; i < notes.size(); ++i) {
            const std::string dir = Dir((int)i);
            ::CreateDirectoryA((m_share / dir).c_str(), nullptr);
            TempFolder::WriteFile(m_share / dir + "Name.txt", notes[i].pszName);
            TempFolder::WriteFile(m_share / dir + "Type.txt", "2");
            TempFolder::WriteFile(m_share / dir + "Content.rtf", std::string("{\\rtf1 ") + notes[i].pszName + "'s own text\\par}");
            if (notes[i].pszPassword)
                TempFolder::WriteFile(m_share / dir + "PasswordProtect.txt", notes[i].pszPassword);
        }
        TempFolder::WriteFile(m_share / Dir(0) + "Select.txt", "true");
        StartOnSharedFolder(m_share.Path());
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitFor([&] { return Selected() == notes[0].pszName; })) << Selected();
    }
    static std::string Dir(int n)
    {
        char sz[8];
        wsprintfA(sz, "%05d\\", n);
        return sz;
    }
    // The other user deletes the note in directory n: the directories after it move down one.
    void AnotherUserDeletes(int n)
    {
        TempFolder::Remove(m_share / Dir(n).substr(0, 5));
        for (int i = n + 1; ::GetFileAttributesA((m_share / Dir(i)).c_str()) != INVALID_FILE_ATTRIBUTES; ++i)
            ASSERT_TRUE(::MoveFileA((m_share / Dir(i).substr(0, 5)).c_str(), (m_share / Dir(i - 1).substr(0, 5)).c_str()));
    }
    // Every file of the share with its text.
    std::map<std::string, std::string> ShareFiles() const
    {
        std::map<std::string, std::string> files;
        for (int i = 0; ::GetFileAttributesA((m_share / Dir(i)).c_str()) != INVALID_FILE_ATTRIBUTES; ++i)
            for (const std::string& name : TempFolder::FilesIn(m_share / Dir(i)))
                if (name != "Select.txt")  // the selection mark moves with the user's clicks
                    files[Dir(i) + name] = TempFolder::ReadFile(m_share / Dir(i) + name);
        return files;
    }
    HWND PasswordPrompt() const
    {
        HWND hBox = nullptr;
        WaitFor([&] { return (hBox = program.TopWindow("#32770")) && TextOf(hBox) == kPrompt; });
        return hBox && TextOf(hBox) == kPrompt ? hBox : nullptr;
    }
    bool Shows(const std::string& text) const { return program.ViewText().find(text) != std::string::npos; }
    std::string Selected() const { return program.ItemText(program.Selection()); }

    static constexpr const char* kPrompt = "Enter a password (empty string if no password)";
    TempFolder m_share;
};

// The note chosen after the other user's delete, by a click; Secret's password box, where one
// comes, is answered with its password.
TEST_F(SharedReadsInput, ANoteChosenAfterAnotherUsersDeleteShowsItsOwnTextAndTakesTheTyping)
{
    const struct Case {
        const char* pszShape;
        std::vector<Note> notes;
        int nDeletedBeforeClick;  // the directory the other user deletes before the click; -1 none
        int nDeletedUnderPrompt;  // the same while the password box is up; -1 none
        const char* pszClicked;
        const char* pszInOldPlace;  // the note that lies in the clicked note's old directory then
        int nNewDir;  // the clicked note's directory then
    } cases[] = {
        { "renumbered", { { "Alpha" }, { "Bravo" }, { "Foxtrot" }, { "Golf" } }, 1, -1, "Foxtrot", "Golf", 1 },
        { "a locked note moved into its place", { { "Alpha" }, { "Bravo" }, { "Lima" }, { "Secret", "pw" } }, 1, -1,
          "Lima", "Secret", 1 },
        { "renumbered under its password box", { { "Alpha" }, { "Charlie" }, { "Secret", "pw" }, { "Mike" } }, -1, 1,
          "Secret", "Mike", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszShape);
        ASSERT_NO_FATAL_FAILURE(StartWithNotes(c.notes));
        if (c.nDeletedBeforeClick >= 0)
            ASSERT_NO_FATAL_FAILURE(AnotherUserDeletes(c.nDeletedBeforeClick));
        program.ClickItem(program.TopLevelItemNamed(c.pszClicked));
        if (c.nDeletedUnderPrompt >= 0) {
            HWND hPrompt = PasswordPrompt();
            ASSERT_TRUE(hPrompt) << program.Seen();
            ASSERT_NO_FATAL_FAILURE(AnotherUserDeletes(c.nDeletedUnderPrompt));
            ASSERT_TRUE(WaitFor([&] { return ::GetAncestor(program.Focus(), GA_ROOT) == hPrompt; })) << program.Seen();
            UserInput::Type("pw");
            UserInput::Key(VK_RETURN);
        }
        const std::string own = std::string(c.pszClicked) + "'s own text";
        EXPECT_TRUE(WaitFor([&] { return Selected() == c.pszClicked && Shows(own); }))
            << Selected() << ": " << program.ViewText() << " / " << program.Seen();
        EXPECT_FALSE(Shows(std::string(c.pszInOldPlace) + "'s own text")) << program.ViewText();
        EXPECT_EQ("no box", program.BoxText());
        const std::map<std::string, std::string> before = ShareFiles();

        program.ClickCenter(program.View());
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());
        UserInput::Key(VK_END, { VK_CONTROL });
        UserInput::Type(" and more");
        ASSERT_TRUE(WaitFor([&] { return Shows(own + " and more"); })) << program.ViewText();
        program.ClickItem(program.TopLevelItem(0));  // Alpha, which no one moved
        ASSERT_TRUE(WaitFor([&] { return Selected() == "Alpha" && Shows("Alpha's own text"); })) << program.Seen();

        std::map<std::string, std::string> after = ShareFiles();
        const std::string written = Dir(c.nNewDir) + "Content.rtf";
        EXPECT_NE(std::string::npos, after[written].find(own + " and more")) << written << ": " << after[written];
        after[written] = before.at(written);
        EXPECT_EQ(before, after) << "only the clicked note's file takes the typing";
        EXPECT_EQ(c.pszClicked, TempFolder::ReadFile(m_share / Dir(c.nNewDir) + "Name.txt"));
        EXPECT_TRUE(program.Running());
        program.Kill();
        for (int i = 0; i < 4; ++i)
            TempFolder::Remove(m_share / Dir(i).substr(0, 5));
    }
}

// The other user deletes the clicked note itself: the note after it moves into its directory.
// The click says the chosen note is not found and shows nothing of the one in its place, not
// even its password box.
TEST_F(SharedReadsInput, ANoteAnotherUserDeletedShowsNothingOfTheNoteInItsPlace)
{
    const struct Case {
        const char* pszShape;
        std::vector<Note> notes;
    } cases[] = {
        { "a plain note moved in", { { "Alpha" }, { "Bravo" }, { "Charlie" } } },
        { "a locked note moved in", { { "Alpha" }, { "Bravo" }, { "Secret", "pw" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszShape);
        ASSERT_NO_FATAL_FAILURE(StartWithNotes(c.notes));
        ASSERT_NO_FATAL_FAILURE(AnotherUserDeletes(1));
        const std::map<std::string, std::string> before = ShareFiles();
        program.ClickItem(program.TopLevelItemNamed("Bravo"));
        EXPECT_TRUE(WaitFor([&] { return program.BoxShows("Note with name 'Bravo' not found."); })) << program.Seen();
        EXPECT_FALSE(Shows(std::string(c.notes[2].pszName) + "'s own text")) << program.ViewText();
        UserInput::Key(VK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.Seen();
        EXPECT_FALSE(Shows(std::string(c.notes[2].pszName) + "'s own text")) << program.ViewText();
        EXPECT_FALSE(Shows("Bravo's own text")) << program.ViewText();
        EXPECT_EQ(before, ShareFiles());
        EXPECT_TRUE(program.Running());
        program.Kill();
        for (int i = 0; i < 4; ++i)
            TempFolder::Remove(m_share / Dir(i).substr(0, 5));
    }
}

// The other user sets a view password on November and writes into it after this program's last
// refill. A click on November asks for the password its directory holds now: a wrong one shows the
// locked text, the right one November's new text. Only the selection mark moves to November.
TEST_F(SharedReadsInput, ANoteLockedByAnotherUserSinceTheRefillAsksForItsPassword)
{
    const struct Case {
        const char* pszTyped;
        bool bShowsText;
    } cases[] = { { "wrong", false }, { "pw", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        ASSERT_NO_FATAL_FAILURE(StartWithNotes({ { "Alpha" }, { "Mike" }, { "November" } }));
        TempFolder::WriteFile(m_share / Dir(2) + "PasswordProtect.txt", "pw");
        TempFolder::WriteFile(m_share / Dir(2) + "Content.rtf", "{\\rtf1 November's locked text\\par}");
        std::map<std::string, std::string> expected = TempFolder::TreeWithTexts(m_share.Path());
        expected.erase(Dir(0) + "Select.txt");
        expected[Dir(2) + "Select.txt"] = "true";

        program.ClickItem(program.TopLevelItemNamed("November"));
        HWND hPrompt = PasswordPrompt();
        ASSERT_TRUE(hPrompt) << program.ViewText() << " / " << program.Seen();
        ASSERT_TRUE(WaitFor([&] { return ::GetAncestor(program.Focus(), GA_ROOT) == hPrompt; })) << program.Seen();
        UserInput::Type(c.pszTyped);
        UserInput::Key(VK_RETURN);
        const std::string shown = c.bShowsText ? "November's locked text" : "Please enter a valid password";
        EXPECT_TRUE(WaitFor([&] { return Selected() == "November" && Shows(shown); }))
            << Selected() << ": " << program.ViewText() << " / " << program.Seen();
        EXPECT_EQ(c.bShowsText, Shows("November's locked text")) << program.ViewText();
        EXPECT_TRUE(WaitFor([&] { return TempFolder::TreeWithTexts(m_share.Path()) == expected; })) << program.Seen();
        EXPECT_EQ(expected, TempFolder::TreeWithTexts(m_share.Path()));
        EXPECT_EQ("no box", program.BoxText());
        EXPECT_TRUE(program.Running());
        program.Kill();
        for (int i = 0; i < 3; ++i)
            TempFolder::Remove(m_share / Dir(i).substr(0, 5));
    }
}

// The other user locks the shown note after this program's last refill. Notes > Convert reads the
// password its directory holds now: the note is said locked, and no file of the share changes.
TEST_F(SharedReadsInput, ANoteLockedByAnotherUserSinceTheRefillIsNotConverted)
{
    ASSERT_NO_FATAL_FAILURE(StartWithNotes({ { "Alpha" }, { "Mike" } }));
    ASSERT_TRUE(WaitFor([&] { return Shows("Alpha's own text"); })) << program.ViewText();
    TempFolder::WriteFile(m_share / Dir(0) + "PasswordProtect.txt", "pw");
    const std::map<std::string, std::string> expected = TempFolder::TreeWithTexts(m_share.Path());

    program.Activate();
    ASSERT_TRUE(program.OpenMenu('N')) << program.Seen();
    for (WORD vk : { VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN })  // Notes > Convert
        UserInput::Key(vk);
    const std::string locked = "This note is locked. Open it with its password before you convert it.";
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find(locked) != std::string::npos; })) << program.BoxText() << " / " << program.Seen();
    UserInput::Key(VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.BoxText();
    EXPECT_EQ(expected, TempFolder::TreeWithTexts(m_share.Path()));
    EXPECT_TRUE(program.Running());
}

}  // namespace
