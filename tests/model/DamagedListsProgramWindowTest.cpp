// Velmora.exe started on a document whose "Bookmark" or "Reminds" stream is damaged: one
// message names the list, the notes are there once it is answered, and Ctrl+S writes the
// document without a word, which then opens without one.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "support/ProgramFixture.h"
#include "support/TabStripReader.h"
#include "support/TempFolder.h"

namespace
{
// Both tests work through what ProgramFixture provides: the running program and a folder for the
// document it opens.
class DamagedListsProgramTest : public ProgramFixture
{
protected:
    DamagedListsProgramTest() : ProgramFixture("DamagedLists") {}
};
}

TEST_F(DamagedListsProgramTest, TheNotesOpenAfterOneMessageAndCtrlSWritesTheDocument)
{
    const struct
    {
        // Names the document both in the test data and in the test's own folder.
        const char* pszFile;
        // The part of the message that names the damaged list, as it must appear in the box.
        const char* pszList;
    } cases[] = {
        {"lists-damaged-bookmark-stream-cut-at-128.vlm", "- the bookmarks (its \"Bookmark\" stream is damaged)"},
        {"lists-damaged-reminds-stream-cut-at-73.vlm", "- the reminders (its \"Reminds\" stream is damaged)"},
    };
    for (const auto& c : cases)
    {
        // The program gets a copy, because Ctrl+S overwrites the document and the damaged original
        // has to stay as it is for the next run.
        const std::string path = *m_folder / c.pszFile;
        TempFolder::WriteFile(path, TempFolder::ReadFile(std::string("Z:") + VELMORA_SOURCE_DIR +
                                                         "/tests/data/documents/" + c.pszFile));
        // Kept to notice the save later: without a message, the changed bytes are the sign that
        // the file was written.
        const std::string before = TempFolder::ReadFile(path);

        // The quotes keep a path with spaces together as one argument on the command line.
        ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + path + "\"", false)) << c.pszFile;
        // The program runs as a process of its own, so its message is waited for rather than
        // expected at once.
        ASSERT_TRUE(WaitFor([&] { return program.BoxText().find(c.pszList) != std::string::npos; }))
            << c.pszFile << ": " << program.BoxText();
        EXPECT_NE(std::string::npos, program.BoxText().find("\"" + path + "\" is open with all its notes"))
            << program.BoxText();
        UserInput::Key(VK_RETURN);
        // The names can only be read once the tree exists and has been filled, so both are waited
        // for after the message is answered.
        ASSERT_TRUE(WaitFor([&] { return program.Tree() && !program.TopLevelNames().empty(); }))
            << c.pszFile << ": " << program.BoxText();
        // These names are the measure for the second start: the saved document must show the same
        // top-level notes in the same order.
        const std::vector<std::string> notes = program.TopLevelNames();
        EXPECT_EQ("no box", program.BoxText()) << c.pszFile;

        program.Activate();
        program.ClickItem(program.TopLevelItem(0));
        UserInput::Key('S', {VK_CONTROL});
        // Any difference from the damaged bytes ends the wait. Whether the new content is good is
        // decided by opening it again below.
        EXPECT_TRUE(WaitFor([&] { return TempFolder::ReadFile(path) != before; })) << c.pszFile << ": not written";
        EXPECT_EQ("no box", program.BoxText()) << c.pszFile;
        program.Kill();

        // The list was damaged at the first start, so a start without a box now shows that the
        // save replaced the damaged stream with a readable one.
        ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + path + "\"")) << c.pszFile << ": " << program.BoxText();
        EXPECT_EQ(notes, program.TopLevelNames()) << c.pszFile;
        EXPECT_EQ("no box", program.BoxText()) << c.pszFile;
        program.Kill();
    }
}

// File > Open of a document with a damaged bookmark list: the warning comes once the title, the
// tabs and the tree all show the new document, and answering it changes none of them.
TEST_F(DamagedListsProgramTest, FileOpenWarnsOverTheWholeNewDocument)
{
    const char* pszFile = "lists-damaged-bookmark-stream-cut-at-128.vlm";
    const std::string path = *m_folder / pszFile;
    TempFolder::WriteFile(path, TempFolder::ReadFile(std::string("Z:") + VELMORA_SOURCE_DIR + "/tests/data/documents/" +
                                                     pszFile));
    ASSERT_TRUE(program.Start(m_folder->Path(), "")) << program.BoxText();
    // The names shown before anything is opened. Comparing with them later proves that the tree
    // has really changed to the new document.
    const std::vector<std::string> untitled = program.TopLevelNames();
    program.Activate();
    UserInput::Key('O', {VK_CONTROL});
    ASSERT_TRUE(program.EnterInBox(path)) << program.BoxText();
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("- the bookmarks") != std::string::npos; }))
        << program.BoxText();
    // Title, notes and tabs are read while the warning is still up. Read after the answer, they
    // could not show that the window was complete before the message came.
    const std::string title = TextOf(program.Frame());
    const std::vector<std::string> notes = program.TopLevelNames();
    const std::vector<std::string> tabs = ReadTabTexts(FindFolderTabs(program.Frame()));
    EXPECT_NE(std::string::npos, title.find(pszFile)) << "the title behind the warning: " << title;
    EXPECT_NE(untitled, notes) << "the tree behind the warning still shows the old document";
    UserInput::Key(VK_RETURN);
    // The box must be gone before the second reading, or the state behind the warning would only
    // be compared with itself.
    ASSERT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.BoxText();
    EXPECT_EQ(title, TextOf(program.Frame()));
    EXPECT_EQ(notes, program.TopLevelNames());
    // The tabs are looked up again from the frame instead of reusing the earlier window, so the
    // check also holds if the tab strip was made anew.
    EXPECT_EQ(tabs, ReadTabTexts(FindFolderTabs(program.Frame())));
}
