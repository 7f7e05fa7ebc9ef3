// A note grown in the running program past what a document can open again: the user's
// Ctrl+S is refused with the note named, and the document's file stays as it was.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>
#include <cstring>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/ScopedNoteTextLimit.h"
#include "support/TempFolder.h"

namespace {

class NoteTextLimitProgramTest : public ProgramFixture
{
protected:
    NoteTextLimitProgramTest() : ProgramFixture("NoteTextLimit") {}
};

// Lines of a thousand accented letters (CF_TEXT, the ANSI code page) as the clipboard's text.
bool PutAccentedLines(int nLines)
{
    std::string text;
    for (int i = 0; i < nLines; ++i)
        text += std::string(1000, '\xE9') + "\r\n";
    if (!::OpenClipboard(nullptr))
        return false;
    ::EmptyClipboard();
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(::GlobalLock(hText), text.c_str(), text.size() + 1);
    ::GlobalUnlock(hText);
    bool bPut = ::SetClipboardData(CF_TEXT, hText) != nullptr;
    if (!bPut)
        ::GlobalFree(hText);
    ::CloseClipboard();
    return bPut;
}

// Under a limit of 1 MB, 300 lines of a thousand accented letters pass the paste's check of the
// text, but the rich text stores each letter in four bytes ("\'e9"): the note would be 1.2 MB
// in the file.
TEST_F(NoteTextLimitProgramTest, CtrlSOfANoteTheDocumentCouldNotOpenShowsWhyAndLeavesTheFile)
{
    ScopedNoteTextLimit limit(1 << 20);
    OneFolder("Work", [](CXMLTree& work) {
        work.InsertNote("Letters", NULL, NULL, 2, 0, "{\\rtf1 Dear}", FALSE, FALSE, "")->SetValue("selected", "true");
    });
    std::string path;
    ASSERT_NO_FATAL_FAILURE(path = SaveDocument());
    const std::string file = TempFolder::ReadFile(path);

    ASSERT_NO_FATAL_FAILURE(StartOn(path));
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("Dear") == 0; })) << program.ViewText();
    const std::vector<std::string> files = TempFolder::FilesIn(m_folder->Path());
    program.ClickCenter(program.View());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); }));
    ASSERT_TRUE(PutAccentedLines(300));
    UserInput::Key(VK_END, { VK_CONTROL });
    UserInput::Key('V', { VK_CONTROL });
    ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(program.View(), WM_GETTEXTLENGTH, 0, 0) >= 300000; }))
        << program.BoxText();

    UserInput::Key('S', { VK_CONTROL });
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("too large") != std::string::npos; })) << program.BoxText();
    const std::string box = program.BoxText();
    EXPECT_NE(std::string::npos, box.find("Failed to save document \"" + path + "\".")) << box;
    EXPECT_NE(std::string::npos, box.find("The note \"Letters\" in the folder \"Work\" is too large: 2 MB of text, "
                                          "more than the 1 MB a note holds."))
        << box;
    EXPECT_EQ(file, TempFolder::ReadFile(path));
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.BoxText();
    EXPECT_EQ(file, TempFolder::ReadFile(path));
    EXPECT_EQ(files, TempFolder::FilesIn(m_folder->Path()));
    EXPECT_GE(::SendMessageA(program.View(), WM_GETTEXTLENGTH, 0, 0), 300000) << "the note keeps what the user did";
}

}  // namespace
