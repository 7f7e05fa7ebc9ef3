// Exports and templates as a user runs them in Velmora.exe: the menu by its keys, the
// path typed into the file dialog, Ctrl+Down typed into the note.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "support/ProgramDriver.h"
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

}  // namespace
