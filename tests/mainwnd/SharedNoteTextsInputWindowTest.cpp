// Texts typed into the notes of a shared folder while another user changes its directory, in
// Velmora.exe driven with the keyboard and the mouse. The other user is played by the test changing
// the directory as their program does; every file of the share is compared before and after. No
// text typed by either user is lost without a word.
#include <gtest/gtest.h>
#include <windows.h>
#include <map>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/ProgramMenuRows.h"
#include "support/ScopedNoteTextLimit.h"
#include "support/TabStripReader.h"
#include "support/UnwritableShare.h"

namespace {

typedef std::map<std::string, std::string> ShareFiles;

class SharedNoteTextsInput : public ProgramFixture
{
protected:
    SharedNoteTextsInput() : ProgramFixture("SharedNoteTextsInput") {}

    // Gamma (rich text, shown), Delta and Oscar (of the type) in the share; the program opens the
    // document whose folders are "Shared", on strOpened, and "Home".
    void Start(const std::string& strWritable, const std::string& strOpened, const char* pszType)
    {
        const char* const names[] = { "Gamma", "Delta", "Oscar" };
        for (int i = 0; i < 3; ++i)
        {
            const std::string dir = strWritable + "0000" + std::to_string(i) + "\\";
            const char* const pszNoteType = i ? pszType : "2";
            ::CreateDirectoryA(dir.c_str(), nullptr);
            TempFolder::WriteFile(dir + "Name.txt", names[i]);
            TempFolder::WriteFile(dir + "Type.txt", pszNoteType);
            TempFolder::WriteFile(dir + "Content.rtf", Body(pszNoteType, names[i]));
        }
        TempFolder::WriteFile(strWritable + "00000\\Select.txt", "true");
        CXMLTree* pShared = Folders().ResetFolders(CString());
        pShared->m_strName = "Shared";
        pShared->m_bShared = 1;
        pShared->m_strSharePath = strOpened.c_str();
        CXMLTree* pHome = new CXMLTree;
        pHome->m_strName = "Home";
        Folders().m_arFolders.Add(pHome);
        Folders().m_iCurFolder = 0;
        ASSERT_NO_FATAL_FAILURE(StartOnSaved());
        program.Activate();
        ASSERT_TRUE(WaitFor([&] { return Selected() == "Gamma" && Shown().find("Gamma") != std::string::npos; }))
            << Selected() << " shows " << Shown();
    }
    static std::string Body(const std::string& strType, const std::string& strText)
    {
        return strType == "2" ? "{\\rtf1 " + strText + "\\par}" : strText;
    }
    std::string Selected() const { return program.ItemText(program.Selection()); }
    // The text the shown view holds: the plain-text editor's, else the rich edit's.
    std::string Shown() const
    {
        HWND hEditor = program.Child("Scintilla");
        return hEditor && ::IsWindowVisible(hEditor) ? program.EditorText(hEditor) : program.ViewText();
    }
    // Words typed at the end of the shown note's text.
    void TypeAtTheEnd(const std::string& text)
    {
        HWND hEditor = program.Child("Scintilla");
        HWND hView = hEditor && ::IsWindowVisible(hEditor) ? hEditor : program.View();
        ASSERT_NE(nullptr, hView);
        if (program.Focus() != hView)
            program.ClickCenter(hView);
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == hView; })) << ClassOf(program.Focus());
        UserInput::Key(VK_END, { VK_CONTROL });
        UserInput::Type(text);
        ASSERT_TRUE(WaitFor([&] { return Shown().find(text) != std::string::npos; })) << Shown();
    }
    // The box in front says exactly the text on the screen; the button closes it.
    void AnswerBoxSaying(const std::string& text, const char* pszButton)
    {
        ASSERT_TRUE(WaitFor([&] { return program.BoxShows(text); })) << program.BoxText();
        HWND hBox = program.TopWindow("#32770");
        HWND hButton = ::FindWindowExA(hBox, nullptr, "Button", pszButton);
        ASSERT_NE(nullptr, hButton) << program.BoxText();
        program.ClickCenter(hButton);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hBox); })) << program.BoxText();
    }
    // Folders > Delete ("Are you sure ?" is not asked: the program's settings say so).
    void DeleteFolderFromTheMenu()
    {
        const int nDowns = DownsToMenuRow(*m_folder / "Velmora.exe", 5, 32988);
        ASSERT_GE(nDowns, 0);
        ASSERT_TRUE(program.Activate()) << program.Seen();
        ASSERT_TRUE(program.OpenMenu('L')) << program.Seen();
        for (int i = 0; i < nDowns; ++i)
            UserInput::Key(VK_DOWN);
        UserInput::Key(VK_RETURN);
    }
    void ClickTab(int nTab)
    {
        HWND hTabs = FindFolderTabs(program.Frame());
        ASSERT_NE(nullptr, hTabs);
        const RECT rc = ReadTabRect(hTabs, nTab);
        ASSERT_LT(rc.left, rc.right);
        program.ClickWindow(hTabs, POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 });
    }
    // Whether the tab strip took a click: its selected and focused tab, and who holds the mouse.
    std::string TabState() const
    {
        HWND hTabs = FindFolderTabs(program.Frame());
        GUITHREADINFO info = { sizeof(info) };
        ::GetGUIThreadInfo(::GetWindowThreadProcessId(hTabs, nullptr), &info);
        return ", tab selected " + std::to_string(::SendMessageA(hTabs, TCM_GETCURSEL, 0, 0)) + ", tab focused " +
               std::to_string(::SendMessageA(hTabs, TCM_GETCURFOCUS, 0, 0)) + ", capture: " +
               ClassOf(info.hwndCapture);
    }
    std::vector<std::string> Tabs() const
    {
        HWND hTabs = FindFolderTabs(program.Frame());
        return hTabs ? ReadTabTexts(hTabs) : std::vector<std::string>();
    }
    // Another tab and back: the shared folder is read again from its directory.
    void RefillByTabs(const std::vector<std::string>& names)
    {
        ASSERT_NO_FATAL_FAILURE(ClickTab(1));
        ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "Note #1" }; }))
            << program.Seen() << TabState();
        ASSERT_NO_FATAL_FAILURE(ClickTab(0));
        ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames() == names; })) << program.Seen();
    }
    void ExitWithoutSaving()
    {
        ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("Save changes") != std::string::npos; }))
            << program.BoxText();
        UserInput::Key('N');
        EXPECT_EQ(0, program.WaitForExit()) << program.Seen();
    }
    void FileExit()
    {
        ASSERT_TRUE(program.Activate()) << program.Seen();
        ASSERT_TRUE(program.OpenMenu('F')) << program.Seen();
        UserInput::Key('X');
    }
    // The question before the texts go, naming the notes.
    static std::string KeptQuestion(const std::string& strNotes, const char* pszWhen)
    {
        return "The texts of these notes have not reached their files:\n\n" + strNotes + "\nThey are lost when " +
               pszWhen + ". Go on?";
    }
    static std::string NotFound(const char* pszNote)
    {
        return std::string("Note with name '") + pszNote + "' not found.";
    }

    TempFolder m_share;
};

// User 2 deletes Gamma in their program while user 1 types into it: Delta and Oscar move down one
// number. Leaving Gamma keeps the text (its directory holds Delta now); the refill that follows
// finds no Gamma, and the text becomes the new note "Gamma (kept copy)" after Oscar, which it
// says and shows. Closing asks about no text; every other file of the share is as user 2 left it.
TEST_F(SharedNoteTextsInput, ATextWhoseNoteWasDeletedElsewhereBecomesANoteAtTheRefill)
{
    ASSERT_NO_FATAL_FAILURE(Start(m_share.Path(), m_share.Path(), "2"));
    ASSERT_NO_FATAL_FAILURE(TypeAtTheEnd(" typed by one"));

    TempFolder::Remove(m_share / "00000");
    ASSERT_TRUE(::MoveFileA((m_share / "00001").c_str(), (m_share / "00000").c_str()));
    ASSERT_TRUE(::MoveFileA((m_share / "00002").c_str(), (m_share / "00001").c_str()));
    ShareFiles expected = TempFolder::TreeWithTexts(m_share.Path());

    program.ClickItem(program.TopLevelItem(1));
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying(NotFound("Gamma"), "OK"));
    ASSERT_NO_FATAL_FAILURE(ClickTab(1));
    ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "Note #1" }; }))
        << program.Seen();
    ASSERT_NO_FATAL_FAILURE(ClickTab(0));
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying("The note \"Gamma\" in the folder \"Shared\" was deleted by another "
                                            "program; the text typed into it is kept as the new note 'Gamma (kept "
                                            "copy)'.",
                                            "OK"));
    ASSERT_TRUE(WaitFor([&] {
        return program.TopLevelNames() == std::vector<std::string>{ "Delta", "Oscar", "Gamma (kept copy)" };
    })) << program.Seen();
    program.ClickItem(program.TopLevelItem(2));
    EXPECT_TRUE(WaitFor([&] { return Shown().find("Gamma typed by one") != std::string::npos; })) << Shown();
    EXPECT_EQ("no box", program.BoxText());

    ASSERT_NO_FATAL_FAILURE(FileExit());
    ASSERT_NO_FATAL_FAILURE(ExitWithoutSaving());
    ShareFiles after = TempFolder::TreeWithTexts(m_share.Path());
    EXPECT_EQ("Gamma (kept copy)", after["00002\\Name.txt"]);
    EXPECT_NE(std::string::npos, after["00002\\Content.rtf"].find("Gamma typed by one")) << after["00002\\Content.rtf"];
    for (auto it = after.begin(); it != after.end();)
        it = it->first.compare(0, 6, "00002\\") == 0 ? after.erase(it) : std::next(it);
    expected.erase("00000\\Select.txt");  // Delta was left for the kept copy
    EXPECT_EQ(expected, after);
}

// User 1 types into Gamma and leaves it while user 2 renames it in their program (its directory and
// number stay), or while the share is out of reach a moment (its directory moved away and back). It
// is the same note: its file takes the text once it can, through the refills between, and closing
// names no text. Every other file of the share is as user 2 left it.
class TextOfANoteChangedElsewhere : public SharedNoteTextsInput, public ::testing::WithParamInterface<bool>
{
};

TEST_P(TextOfANoteChangedElsewhere, ReachesItsFile)
{
    const bool bOutOfReach = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(m_share.Path(), m_share.Path(), "2"));
    ASSERT_NO_FATAL_FAILURE(TypeAtTheEnd(" typed by one"));
    const std::string strShare = m_share.Path().substr(0, m_share.Path().size() - 1);
    const std::string strAway = strShare + "-away";
    if (!bOutOfReach)
        TempFolder::WriteFile(m_share / "00000\\Name.txt", "Gamma renamed");
    ShareFiles expected = TempFolder::TreeWithTexts(m_share.Path());
    // user 1 leaves Gamma for Delta: the selection moves (out of reach, Gamma's mark cannot be taken
    // off, and the refill that finds the share again marks Delta, the note this user chose)
    if (bOutOfReach)
        ASSERT_TRUE(::MoveFileA(strShare.c_str(), strAway.c_str()));
    else
        expected.erase("00000\\Select.txt");
    expected["00001\\Select.txt"] = "true";

    program.ClickItem(program.TopLevelItem(1));
    if (bOutOfReach) {
        ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying("Cannot write the note's file \"" + m_share.Path() +
                                                    "00000\\Content.rtf\". The note keeps the text until the file "
                                                    "can be written.",
                                                "OK"));
        ASSERT_NO_FATAL_FAILURE(RefillByTabs({}));
        ASSERT_TRUE(::MoveFileA(strAway.c_str(), strShare.c_str()));
        ASSERT_NO_FATAL_FAILURE(RefillByTabs({ "Gamma", "Delta", "Oscar" }));
    } else
        ASSERT_NO_FATAL_FAILURE(RefillByTabs({ "Gamma renamed", "Delta", "Oscar" }));
    EXPECT_EQ("no box", program.BoxText());
    ASSERT_NO_FATAL_FAILURE(FileExit());
    ASSERT_NO_FATAL_FAILURE(ExitWithoutSaving());

    ShareFiles after = TempFolder::TreeWithTexts(m_share.Path());
    const std::string strText = after["00000\\Content.rtf"];
    EXPECT_NE(std::string::npos, strText.find("Gamma typed by one")) << strText;
    after.erase("00000\\Content.rtf");
    expected.erase("00000\\Content.rtf");
    EXPECT_EQ(expected, after);
}

INSTANTIATE_TEST_SUITE_P(SharedNoteTexts, TextOfANoteChangedElsewhere, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ShareOutOfReachAMoment" : "RenamedElsewhere");
                         });

// Folders > Delete of a shared folder whose note keeps a text (its share takes no file, or its
// note was deleted elsewhere): the question names the note before the folder goes; Cancel keeps the
// folder and the text, OK deletes the folder and nothing on disk.
class SharedFolderWithKeptText : public SharedNoteTextsInput, public ::testing::WithParamInterface<bool>
{
};

TEST_P(SharedFolderWithKeptText, IsDeletedOnlyAfterTheQuestion)
{
    const bool bUnwritable = GetParam();
    UnwritableShare unwritable;
    if (bUnwritable && !unwritable.Available())
        GTEST_SKIP() << "no read-only directory at " << unwritable.ReadOnly() << " (scripts/test.sh makes one as root)";
    const std::string strWritable = bUnwritable ? unwritable.Writable() : m_share.Path();
    ASSERT_NO_FATAL_FAILURE(Start(strWritable, bUnwritable ? unwritable.ReadOnly() : m_share.Path(), "2"));
    ASSERT_NO_FATAL_FAILURE(TypeAtTheEnd(" typed by one"));
    if (bUnwritable) {
        program.ClickItem(program.TopLevelItem(1));
        ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying("Cannot write the note's file \"" + unwritable.ReadOnly() +
                                                    "00000\\Content.rtf\". The note keeps the text until the file "
                                                    "can be written.",
                                                "OK"));
    } else {
        TempFolder::Remove(m_share / "00000");
        ASSERT_TRUE(::MoveFileA((m_share / "00001").c_str(), (m_share / "00000").c_str()));
        ASSERT_TRUE(::MoveFileA((m_share / "00002").c_str(), (m_share / "00001").c_str()));
        program.ClickItem(program.TopLevelItem(1));
        ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying(NotFound("Gamma"), "OK"));
        // the click ends with Delta chosen and marked in its new directory
        ASSERT_TRUE(WaitFor([&] {
            return Selected() == "Delta" && TempFolder::TreeWithTexts(m_share.Path())["00000\\Select.txt"] == "true";
        })) << Selected();
    }
    const ShareFiles before = TempFolder::TreeWithTexts(strWritable);
    const std::string strQuestion = KeptQuestion("\"Gamma\" in the folder \"Shared\"\n", "the folder is deleted");

    ASSERT_NO_FATAL_FAILURE(DeleteFolderFromTheMenu());
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying(strQuestion, "Cancel"));
    EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.BoxText();
    EXPECT_EQ((std::vector<std::string>{ "Shared", "Home" }), Tabs());

    ASSERT_NO_FATAL_FAILURE(DeleteFolderFromTheMenu());
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying(strQuestion, "OK"));
    EXPECT_TRUE(WaitFor([&] { return Tabs() == std::vector<std::string>{ "Home" }; })) << program.Seen();
    ASSERT_NO_FATAL_FAILURE(FileExit());
    ASSERT_NO_FATAL_FAILURE(ExitWithoutSaving());
    EXPECT_EQ(before, TempFolder::TreeWithTexts(strWritable));
}

INSTANTIATE_TEST_SUITE_P(SharedNoteTexts, SharedFolderWithKeptText, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "UnwritableShare" : "NoteDeletedElsewhere");
                         });

// Both users type into Oscar; user 2 leaves it first and their program writes its file. When user 1
// leaves it, Oscar's file keeps user 2's text and user 1's becomes a new note beside it, which both
// users see at their next refill; the box names both notes.
class TwoUsersTypingIntoOneNote : public SharedNoteTextsInput, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(TwoUsersTypingIntoOneNote, KeepBothTexts)
{
    const std::string strType = GetParam();
    const char* const pszKept = "Oscar typed by one";
    ASSERT_NO_FATAL_FAILURE(Start(m_share.Path(), m_share.Path(), strType.c_str()));
    program.ClickItem(program.TopLevelItem(2));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "Oscar" && Shown().find("Oscar") != std::string::npos; }))
        << Selected() << " shows " << Shown();
    ASSERT_NO_FATAL_FAILURE(TypeAtTheEnd(" typed by one"));
    const std::string strTwo = Body(strType, "Oscar typed by two");
    TempFolder::WriteFile(m_share / "00002\\Content.rtf", strTwo);
    ShareFiles expected = TempFolder::TreeWithTexts(m_share.Path());

    program.ClickItem(program.TopLevelItem(1));  // user 1 leaves Oscar for Delta: the selection moves
    expected.erase("00002\\Select.txt");
    expected["00001\\Select.txt"] = "true";
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying(
        "The note 'Oscar' was changed by another program after it was shown here. Its file keeps that "
        "text; the text typed here is kept as the new note 'Oscar (kept copy)' beside it.",
        "OK"));
    // The share once the step has ended: the kept copy made and, after a click, the new choice marked.
    ShareFiles after, copy;
    WaitFor([&] {
        after = TempFolder::TreeWithTexts(m_share.Path());
        copy.clear();
        for (auto it = after.begin(); it != after.end();)
            if (it->first.compare(0, 6, "00003\\") == 0) {
                copy[it->first.substr(6)] = it->second;
                it = after.erase(it);
            } else
                ++it;
        return after == expected && !copy["Name.txt"].empty() && !copy["Type.txt"].empty() &&
               !copy["Content.rtf"].empty();
    });
    EXPECT_EQ(expected, after) << "every file but the new note's is as user 2 left it";
    EXPECT_EQ("Oscar (kept copy)", copy["Name.txt"]);
    EXPECT_EQ(strType, copy["Type.txt"]);
    EXPECT_NE(std::string::npos, copy["Content.rtf"].find(pszKept)) << copy["Content.rtf"];
    EXPECT_EQ(std::string::npos, copy["Content.rtf"].find("two")) << copy["Content.rtf"];

    ASSERT_NO_FATAL_FAILURE(RefillByTabs({ "Gamma", "Delta", "Oscar", "Oscar (kept copy)" }));
    for (int i : { 2, 3 })
    {
        program.ClickItem(program.TopLevelItem(i));
        EXPECT_TRUE(WaitFor([&] {
            return Selected() == program.TopLevelNames()[i] &&
                   Shown().find(i == 2 ? "Oscar typed by two" : pszKept) != std::string::npos;
        })) << Selected() << " shows " << Shown();
    }
    EXPECT_EQ(strTwo, TempFolder::ReadFile(m_share / "00002\\Content.rtf"));
    ASSERT_NO_FATAL_FAILURE(FileExit());
    ASSERT_NO_FATAL_FAILURE(ExitWithoutSaving());
}

INSTANTIATE_TEST_SUITE_P(SharedNoteTexts, TwoUsersTypingIntoOneNote, ::testing::Values("2", "1", "0"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string strType = info.param;
                             return std::string(strType == "2" ? "RichText" : strType == "1" ? "Html" : "PlainText");
                         });

// Oscar's file is larger than a note holds (the limit lowered for the test, so that a few
// kilobytes stand for 300 MB): showing it says so. What user 1 types into Oscar never replaces the
// file: it becomes the new note "Oscar (kept copy)" beside it, and the box names the file and says
// why. Every other file of the share is left as it was.
class UnreadableNoteFile : public SharedNoteTextsInput, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(UnreadableNoteFile, IsNotWrittenOverByTheTyping)
{
    ScopedNoteTextLimit limit(4096);
    const std::string strType = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(m_share.Path(), m_share.Path(), strType.c_str()));
    const std::string strFile = m_share / "00002\\Content.rtf";
    TempFolder::WriteFile(strFile, Body(strType, "Oscar " + std::string(8000, 'x')));
    program.ClickItem(program.TopLevelItem(2));
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find(strFile + " is too large") != std::string::npos; }))
        << program.Seen();
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] {
        return Selected() == "Oscar" && program.BoxText() == "no box" &&
               TempFolder::ReadFile(m_share / "00002\\Select.txt") == "true";
    })) << Selected() << " / " << program.Seen();
    ShareFiles expected = TempFolder::TreeWithTexts(m_share.Path());

    ASSERT_NO_FATAL_FAILURE(TypeAtTheEnd(" typed by one"));
    program.ClickItem(program.TopLevelItem(1));  // user 1 leaves Oscar for Delta: the selection moves
    expected.erase("00002\\Select.txt");
    expected["00001\\Select.txt"] = "true";
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying("The note's file \"" + strFile +
                                                "\" cannot be read, so it is left as it is; the text typed into the "
                                                "note 'Oscar' is kept as the new note 'Oscar (kept copy)' beside it.",
                                            "OK"));
    auto withoutCopy = [&] {
        ShareFiles files = TempFolder::TreeWithTexts(m_share.Path());
        for (auto it = files.begin(); it != files.end();)
            it = it->first.compare(0, 6, "00003\\") == 0 ? files.erase(it) : std::next(it);
        return files;
    };
    EXPECT_TRUE(WaitFor([&] { return withoutCopy() == expected; })) << program.Seen();
    EXPECT_EQ(expected, withoutCopy()) << "Oscar's file and every other file but the copy's are as they were";
    EXPECT_EQ("Oscar (kept copy)", TempFolder::ReadFile(m_share / "00003\\Name.txt"));
    const std::string strCopy = TempFolder::ReadFile(m_share / "00003\\Content.rtf");
    EXPECT_NE(std::string::npos, strCopy.find("typed by one")) << strCopy;
    EXPECT_EQ(std::string::npos, strCopy.find("xxx")) << strCopy;
    EXPECT_EQ("no box", program.BoxText());
    EXPECT_TRUE(program.Running());
}

// User 2's program writes Oscar (plain text) while user 1 looks at it; then user 1 types. Every key
// reaches the note, and no box comes while typing: the text is stored at Ctrl+S, where the box says
// that it is kept beside Oscar, whose file keeps user 2's text.
TEST_F(SharedNoteTextsInput, APlainTextNoteChangedElsewhereTakesEveryKeyAndKeepsTheTextAtTheStore)
{
    ASSERT_NO_FATAL_FAILURE(Start(m_share.Path(), m_share.Path(), "0"));
    program.ClickItem(program.TopLevelItem(2));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "Oscar" && Shown() == "Oscar"; })) << Selected() << " shows " << Shown();
    TempFolder::WriteFile(m_share / "00002\\Content.rtf", "Oscar typed by two");

    ASSERT_NO_FATAL_FAILURE(TypeAtTheEnd(" typed by one"));
    EXPECT_EQ("Oscar typed by one", Shown());
    EXPECT_EQ("no box", program.BoxText());
    EXPECT_EQ("Oscar typed by two", TempFolder::ReadFile(m_share / "00002\\Content.rtf"));

    UserInput::Key('S', { VK_CONTROL });
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying(
        "The note 'Oscar' was changed by another program after it was shown here. Its file keeps that "
        "text; the text typed here is kept as the new note 'Oscar (kept copy)' beside it.",
        "OK"));
    EXPECT_EQ("Oscar typed by two", TempFolder::ReadFile(m_share / "00002\\Content.rtf"));
    EXPECT_EQ("Oscar (kept copy)", TempFolder::ReadFile(m_share / "00003\\Name.txt"));
    EXPECT_EQ("Oscar typed by one", TempFolder::ReadFile(m_share / "00003\\Content.rtf"));
    EXPECT_EQ("Oscar typed by one", Shown());
    ASSERT_NO_FATAL_FAILURE(FileExit());
    EXPECT_EQ(0, program.WaitForExit()) << program.Seen();
}

INSTANTIATE_TEST_SUITE_P(SharedNoteTexts, UnreadableNoteFile, ::testing::Values("2", "0"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(std::string(info.param) == "2" ? "RichText" : "PlainText");
                         });

}  // namespace
