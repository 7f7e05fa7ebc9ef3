// The shell's Print and Print To on Velmora.exe's command line: the note a document shows
// goes to the printer, and the program ends.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/StandInPrinter.h"

namespace
{
const char* const kNoPrinter = "No printer is installed. Install a printer and try again.";

class ShellCommandProgramTest : public ProgramFixture
{
protected:
    ShellCommandProgramTest() : ProgramFixture("ShellCommand") {}

    // A document of one folder; with a body, one note of the type and body, shown when opened.
    std::string SaveDocument(const char* pszName, const char* pszBody, int nType = 2)
    {
        CXMLTree* pFolder = Folders().ResetFolders(CString());
        pFolder->m_strName = "Notes";
        if (pszBody)
            pFolder->InsertNote("Printed", NULL, NULL, nType, 0, pszBody, FALSE, FALSE, "");
        Folders().m_iCurFolder = 0;
        SetForm(FALSE, FALSE, "");
        const std::string path = *m_folder / pszName;
        EXPECT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        m_doc->OnNewDocument();
        return path;
    }
    // Whatever the system asks after that is answered the same way, until the program ends.
    void AnswerBoxesUntilTheEnd()
    {
        for (int i = 0; i < 3 && program.Running(); ++i)
            if (WaitFor([&] { return !program.Running() || program.BoxText() != "no box"; }) && program.Running())
                AnswerBox();
    }
    // The program's frame, shown or not: the window with the right pane.
    HWND Frame() const
    {
        HWND hFrame = nullptr;
        ::EnumThreadWindows(program.m_pi.dwThreadId, [](HWND h, LPARAM l) -> BOOL {
            if (::GetDlgItem(h, ProgramDriver::kPaneView))
                *reinterpret_cast<HWND*>(l) = h;
            return *reinterpret_cast<HWND*>(l) == nullptr;
        }, (LPARAM)&hFrame);
        return hFrame;
    }
    // Answers the box of the program in front with Enter, as the user would; its text.
    std::string AnswerBox()
    {
        std::string text;
        if (!WaitFor([&] { return (text = program.BoxText()) != "no box"; }))
            return "no box";
        HWND hBox = program.TopWindow("#32770");
        ::SetForegroundWindow(hBox);
        WaitFor([&] { return ::GetForegroundWindow() == hBox; });
        UserInput::Key(VK_RETURN);
        return text;
    }
};

// Print and Print To open the document without a window and go to print its note: the
// print dialog comes with the printer chosen (the system's default, or the one named), and
// once it is answered the program ends; the document stays as it was.
TEST_F(ShellCommandProgramTest, PrintAndPrintToPrintTheShownNoteAndEnd)
{
    StandInPrinter printer;
    ASSERT_TRUE(printer.Ready()) << "no printer could be set up";
    const std::string path = SaveDocument("printed.vlm", "{\\rtf1 A printed page}");
    const std::string before = TempFolder::ReadFile(path);
    const std::string named = std::string(" \"") + StandInPrinter::kName + "\" \"" + StandInPrinter::kDriver + "\" " +
                              StandInPrinter::kPort;
    for (const std::string& args : { "/p \"" + path + "\"", "/pt \"" + path + "\"" + named }) {
        ASSERT_TRUE(program.Start(m_folder->Path(), args, false)) << args;
        ASSERT_TRUE(WaitFor([&] { return program.BoxText() != "no box"; })) << args;
        EXPECT_NE(nullptr, Frame()) << args;
        EXPECT_FALSE(::IsWindowVisible(Frame())) << args << ": the main window shows";
        const std::string dialog = AnswerBox();
        EXPECT_NE(std::string::npos, dialog.find(StandInPrinter::kName)) << args << ": " << dialog;
        AnswerBoxesUntilTheEnd();
        EXPECT_EQ(0, program.WaitForExit()) << args << ": " << program.BoxText();
        EXPECT_EQ(before, TempFolder::ReadFile(path)) << args;
    }
}

// Without the printer the program says so and ends, the document as it was.
TEST_F(ShellCommandProgramTest, PrintWithoutThePrinterSaysSoAndEnds)
{
    const std::string path = SaveDocument("printed.vlm", "{\\rtf1 A printed page}");
    const std::string before = TempFolder::ReadFile(path);
    struct Case
    {
        std::string args, said;
    } cases[] = {
        { "/p \"" + path + "\"", kNoPrinter },
        { "/pt \"" + path + "\" \"No Such Printer\" winspool FILE:", "you need to install a printer" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(program.Start(m_folder->Path(), c.args, false)) << c.args;
        const std::string text = AnswerBox();
        EXPECT_NE(std::string::npos, text.find(c.said)) << c.args << ": " << text;
        AnswerBoxesUntilTheEnd();
        EXPECT_NE(-1, program.WaitForExit()) << c.args << ": " << program.BoxText();
        EXPECT_EQ(before, TempFolder::ReadFile(path)) << c.args;
    }
}

}
