// Exports and templates as a user runs them in Velmora.exe: the menu by its keys, the
// path typed into the file dialog, Ctrl+Down typed into the note; the XML export read back
// by the system's XML reader.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/SystemXmlReader.h"
#include "support/TempFolder.h"

namespace {

class NoteExportInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TempFolder::WriteFile(m_folder / "templates.txt", "sig\r\n----------\r\nJane Doe\r\n----------\r\n");
        ASSERT_TRUE(program.Start(m_folder.Path(), "")) << program.BoxText();
        program.Activate();
        program.ClickCenter(program.View());
    }
    void TearDown() override { program.Kill(); }

    ProgramFolder m_folder{"NoteExport"};
    ProgramDriver program;
};

// Notes > Advanced... > Export To... > Text File writes the note's text, line ends CR LF.
TEST_F(NoteExportInput, NoteExportByTheMenuWritesTheTypedText)
{
    UserInput::Type("Hello");
    UserInput::Key(VK_RETURN);
    UserInput::Type("world");
    // Notes > Advanced... (third from the bottom), then Export To... (the seventh row)
    EXPECT_TRUE(program.OpenMenu('N')) << program.Seen();
    for (int i = 0; i < 3; ++i)
        UserInput::Key(VK_UP);
    UserInput::Key(VK_RIGHT);
    for (int i = 0; i < 6; ++i)
        UserInput::Key(VK_DOWN);
    UserInput::Key(VK_RIGHT);
    UserInput::Key(VK_RETURN);
    std::string path = m_folder / "note.txt";
    ASSERT_TRUE(program.EnterInBox(path)) << program.Seen();
    EXPECT_TRUE(WaitFor([&] { return TempFolder::ReadFile(path) == "Hello\r\nworld"; }))
        << TempFolder::ReadFile(path) << " / " << program.Seen();
    EXPECT_TRUE(program.Running());
}

// Ctrl+Down after the last word puts the template of that key in its place; a word of
// another case stays as typed.
TEST_F(NoteExportInput, CtrlDownReplacesTheWordBeforeTheCaret)
{
    UserInput::Type("Regards sig");
    UserInput::Key(VK_DOWN, { VK_CONTROL });
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("Jane") != std::string::npos; }))
        << program.ViewText();
    EXPECT_EQ("Regards Jane Doe", program.ViewText());
}

// Notes > Advanced... > Export Notes To XML File... of a note whose name is not ASCII: the
// file says its encoding, and the system's XML reader takes the name back.
class NoteXmlExportInput : public ProgramFixture
{
protected:
    NoteXmlExportInput() : ProgramFixture("NoteXmlExport") {}
};

TEST_F(NoteXmlExportInput, TheSystemsXmlReaderTakesBackTheExportOfANoteWithAccentedLetters)
{
    const wchar_t* const pszName = L"\u00C9t\u00E9 caf\u00E9";
    char szName[64] = "";
    ::WideCharToMultiByte(CP_ACP, 0, pszName, -1, szName, sizeof szName, nullptr, nullptr);
    OneFolder("Notes", [&](CXMLTree& folder) {
        folder.InsertNote(szName, NULL, NULL, 2, 0, "{\\rtf1 Menu du jour}", FALSE, FALSE, "")->SetValue("selected", "true");
    });
    Folders().m_iCurFolder = 0;
    SetForm(FALSE, FALSE, "");
    ASSERT_NO_FATAL_FAILURE(StartOnSaved());
    ASSERT_TRUE(WaitFor([&] { return program.ItemText(program.Selection()) == szName; })) << program.Seen();

    // Notes > Advanced... (third from the bottom), then its fifth row
    EXPECT_TRUE(program.OpenMenu('N')) << program.Seen();
    for (int i = 0; i < 3; ++i)
        UserInput::Key(VK_UP);
    UserInput::Key(VK_RIGHT);
    for (int i = 0; i < 4; ++i)
        UserInput::Key(VK_DOWN);
    UserInput::Key(VK_RETURN);
    const std::string path = *m_folder / "note.xml";
    ASSERT_TRUE(program.EnterInBox(path)) << program.Seen();
    ASSERT_TRUE(WaitFor([&] { return TempFolder::ReadFile(path).find("</source>") != std::string::npos; }))
        << TempFolder::ReadFile(path) << " / " << program.Seen();

    std::wstring strRead;
    EXPECT_TRUE(ReadWithSystemXmlReader(path, L"/source/name", strRead));
    EXPECT_TRUE(strRead == pszName) << TempFolder::ReadFile(path);
    EXPECT_TRUE(program.Running());
}

}  // namespace
