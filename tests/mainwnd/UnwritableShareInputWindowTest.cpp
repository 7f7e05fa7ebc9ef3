// Notes whose files refuse a write, in Velmora.exe driven with the keyboard and the mouse: a
// shared folder whose directory takes no file (a read-only view of it), an outside file held
// open by another program. A change the disk refuses is said once, naming the file, in a box
// read from the screen; a typed text stays the note's, and closing says which notes keep one.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <functional>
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
        ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying(text, "OK"));
        EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.BoxText();
    }
    // The box in front says exactly the text on the screen; the button closes it (another may follow).
    void AnswerBoxSaying(const std::string& text, const char* pszButton)
    {
        EXPECT_TRUE(WaitFor([&] { return program.BoxShows(text); })) << program.BoxText();
        HWND hBox = program.TopWindow("#32770");
        HWND hButton = ::FindWindowExA(hBox, nullptr, "Button", pszButton);
        ASSERT_NE(nullptr, hButton) << program.BoxText();
        program.ClickCenter(hButton);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hBox); })) << program.BoxText();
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
    std::string KeptWarning(const std::string& strShare, const char* pszNoteDir = "00000") const
    {
        return KeptWarningFor(strShare + pszNoteDir + "\\Content.rtf");
    }
    static std::string KeptWarningFor(const std::string& strFile)
    {
        return "Cannot write the note's file \"" + strFile + "\". The note keeps the text until the file can be written.";
    }
    // The plain-text editor's whole text, "<no editor>" without one.
    std::string EditorText() const
    {
        HWND hEditor = program.Child("Scintilla");
        if (!hEditor)
            return "<no editor>";
        const int nLength = (int)::SendMessageA(hEditor, SCI_GETLENGTH, 0, 0);
        RemoteBuffer buffer(program.m_pi.hProcess, nLength + 1);
        ::SendMessageA(hEditor, SCI_GETTEXT, nLength + 1, (LPARAM)buffer.At(0));
        std::string text(nLength, '\0');
        buffer.Read(&text[0], nLength);
        return text;
    }
    // Words typed at the end of the plain-text editor's text.
    void TypeIntoEditor(const std::string& text)
    {
        HWND hEditor = program.Child("Scintilla");
        ASSERT_NE(nullptr, hEditor);
        if (program.Focus() != hEditor)
            program.ClickCenter(hEditor);
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == hEditor; })) << ClassOf(program.Focus());
        UserInput::Key(VK_END, { VK_CONTROL });
        UserInput::Type(text);
    }
    // The question before the document closes, naming the notes; Cancel or OK answers it.
    void AnswerKeptTextsQuestion(const std::string& strNotes, const char* pszButton)
    {
        AnswerBoxSaying("The texts of these notes have not reached their files:\n\n" + strNotes +
                            "\nThey are lost when the document closes. Go on?",
                        pszButton);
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

TEST_F(UnwritableShareInput, TypingInAPlainTextNoteIsSaidOnceAndTheNoteKeepsTheText)
{
    if (!m_share.Available())
        GTEST_SKIP() << "no read-only directory at " << m_share.ReadOnly() << " (scripts/test.sh makes one as root)";
    StartOnTheShare();
    ASSERT_FALSE(HasFailure());
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(WaitFor([&] { return EditorText() == "Beta"; })) << "shown: " << EditorText();
    ASSERT_NO_FATAL_FAILURE(TypeIntoEditor("x"));
    ASSERT_NO_FATAL_FAILURE(TypeIntoEditor(" and more"));
    EXPECT_TRUE(WaitFor([&] { return EditorText() == "Betax and more"; })) << "typed: " << EditorText();
    EXPECT_EQ("no box", program.BoxText()) << "the text is stored when the note is left";
    program.ClickItem(program.TopLevelItem(0));
    ExpectOneBoxSaying(KeptWarning(m_share.ReadOnly(), "00001"));
    ExpectNoOtherBoxAndSelect(1);
    ExpectNoOtherBoxAndSelect(0);
    program.ClickItem(program.TopLevelItem(1));
    EXPECT_TRUE(WaitFor([&] { return Selected() == "B" && EditorText() == "Betax and more"; }))
        << "shown after the way back: " << EditorText();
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
    ExpectOneBoxSaying("Cannot read the note's file \"" + strFile +
                       "\", so it is not written over. The note keeps the text until the file can be read.");
    ASSERT_TRUE(WaitFor([&] { return Selected() == "B"; })) << program.Seen();
    ExpectAShows("Alpha typed words");

    ::CloseHandle(hHeld);
    ExpectNoOtherBoxAndSelect(1);
    EXPECT_TRUE(WaitFor([&] { return TempFolder::ReadFile(strFile).find("typed words") != std::string::npos; }))
        << TempFolder::ReadFile(strFile);
    ExpectAShows("Alpha typed words");
    EXPECT_TRUE(program.Running());
}

// Exit, Close and New each say which note keeps a text its file did not take; Cancel stays in
// the program with the text, OK goes on knowingly.
TEST_F(UnwritableShareInput, ClosingAfterTypingNamesTheNoteAndCancelKeepsTheProgramAndTheText)
{
    if (!m_share.Available())
        GTEST_SKIP() << "no read-only directory at " << m_share.ReadOnly() << " (scripts/test.sh makes one as root)";
    StartOnTheShare();
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(TypeIntoA(" typed words"));
    const auto fileMenu = [&](WORD wItem) {
        ASSERT_TRUE(program.OpenMenu('F')) << program.Seen();
        UserInput::Key(wItem);
    };
    const struct
    {
        const char* pszRoad;
        std::function<void()> take;
    } roads[] = {
        { "File > Exit", [&] { fileMenu('X'); } },
        { "File > Close", [&] { fileMenu('C'); } },
        { "Ctrl+N", [&] { UserInput::Key('N', { VK_CONTROL }); } },
    };
    bool bFirst = true;
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.pszRoad);
        ASSERT_TRUE(program.Activate()) << program.Seen();
        ASSERT_NO_FATAL_FAILURE(road.take());
        if (bFirst)  // the typed text reaches the note first, and its file refuses it
            ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying(KeptWarning(m_share.ReadOnly()), "OK"));
        bFirst = false;
        ASSERT_NO_FATAL_FAILURE(AnswerKeptTextsQuestion("\"A\" in the folder \"Shared\"\n", "Cancel"));
        EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.BoxText();
        ASSERT_TRUE(program.Running());
        EXPECT_EQ((std::vector<std::string>{ "A", "B" }), program.TopLevelNames());
        ExpectAShows("Alpha typed words");
    }
    ASSERT_NO_FATAL_FAILURE(fileMenu('X'));
    ASSERT_NO_FATAL_FAILURE(AnswerKeptTextsQuestion("\"A\" in the folder \"Shared\"\n", "OK"));
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("Save changes") != std::string::npos; }))
        << program.BoxText();
    UserInput::Key('N');
    EXPECT_EQ(0, program.WaitForExit()) << program.Seen();
    EXPECT_EQ("{\\rtf1 Alpha\\par}", TempFolder::ReadFile(m_share.Writable() + "00000\\Content.rtf"));
}

TEST_F(UnwritableShareInput, SavingSaysWhichNotesTextsHaveNotReachedTheirFiles)
{
    if (!m_share.Available())
        GTEST_SKIP() << "no read-only directory at " << m_share.ReadOnly() << " (scripts/test.sh makes one as root)";
    StartOnTheShare();
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(TypeIntoA(" typed words"));
    UserInput::Key('S', { VK_CONTROL });
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying(KeptWarning(m_share.ReadOnly()), "OK"));
    ExpectOneBoxSaying("The document is saved, but the texts of these notes have not reached their files:\n\n"
                       "\"A\" in the folder \"Shared\"\n\n"
                       "The notes keep them until the files can be written; they are lost when the document closes.");
    ExpectAShows("Alpha typed words");
    // the saved document leaves only the kept text to ask about
    ASSERT_TRUE(program.OpenMenu('F')) << program.Seen();
    UserInput::Key('X');
    ASSERT_NO_FATAL_FAILURE(AnswerKeptTextsQuestion("\"A\" in the folder \"Shared\"\n", "OK"));
    EXPECT_EQ(0, program.WaitForExit()) << program.Seen();
}

// A plain-text note bound to an outside file that another program holds open: typing goes on
// (the file is written when the note is left, never at a key, so no box takes the keys), the
// text stays the note's until the file takes it, and closing names the note meanwhile.
TEST_F(UnwritableShareInput, AVirtualPlainTextNoteKeepsTheTypedTextUntilItsFileTakesIt)
{
    const std::string strFile = m_folder->Path() + "outside.txt";
    TempFolder::WriteFile(strFile, "Outside");
    OneFolder("Work", [&](CXMLTree& work) {
        work.InsertNote("Rich", NULL, NULL, 2, 0, "{\\rtf1 Rich text}", FALSE, FALSE, "")->SetValue("selected", "true");
        XMLelement* pPlain = work.InsertNote("Plain", NULL, NULL, 0, 0, "", FALSE, TRUE, strFile.c_str());
        pPlain->AddProperty("virtual_path", strFile.c_str());
    });
    ASSERT_NO_FATAL_FAILURE(StartOnSaved());
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "Plain" && EditorText() == "Outside"; }))
        << Selected() << ": " << EditorText();
    HANDLE hHeld = ::CreateFileA(strFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    ASSERT_NO_FATAL_FAILURE(TypeIntoEditor("x"));
    ASSERT_NO_FATAL_FAILURE(TypeIntoEditor(" typed"));
    EXPECT_TRUE(WaitFor([&] { return EditorText() == "Outsidex typed"; })) << "typed: " << EditorText();
    EXPECT_EQ("no box", program.BoxText()) << "the file is written when the note is left";
    program.ClickItem(program.TopLevelItem(0));
    ExpectOneBoxSaying(KeptWarningFor(strFile));
    program.ClickItem(program.TopLevelItem(0));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "Rich"; })) << program.Seen();
    program.ClickItem(program.TopLevelItem(1));
    EXPECT_TRUE(WaitFor([&] { return Selected() == "Plain" && EditorText() == "Outsidex typed"; }))
        << "shown after the way back: " << EditorText();
    ASSERT_TRUE(program.OpenMenu('F')) << program.Seen();
    UserInput::Key('X');
    ASSERT_NO_FATAL_FAILURE(AnswerKeptTextsQuestion("\"Plain\" in the folder \"Work\"\n", "Cancel"));
    EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.BoxText();
    ASSERT_TRUE(program.Running());

    ::CloseHandle(hHeld);
    EXPECT_EQ("Outside", TempFolder::ReadFile(strFile)) << "nothing reached the file while it was held";
    ASSERT_NO_FATAL_FAILURE(TypeIntoEditor("!"));
    ASSERT_TRUE(WaitFor([&] { return EditorText() == "Outsidex typed!"; })) << "typed: " << EditorText();
    EXPECT_EQ("Outside", TempFolder::ReadFile(strFile)) << "a key does not write the file";
    program.ClickItem(program.TopLevelItem(0));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "Rich"; })) << program.Seen();
    EXPECT_TRUE(WaitFor([&] { return TempFolder::ReadFile(strFile) == "Outsidex typed!"; }))
        << TempFolder::ReadFile(strFile);
    EXPECT_EQ("no box", program.BoxText());
    // nothing is kept now: only the document's own question is left
    ASSERT_TRUE(program.OpenMenu('F')) << program.Seen();
    UserInput::Key('X');
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("Save changes") != std::string::npos; }))
        << program.BoxText();
    UserInput::Key('N');
    EXPECT_EQ(0, program.WaitForExit()) << program.Seen();
}

}  // namespace
