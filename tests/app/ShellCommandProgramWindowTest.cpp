// The shell's commands on Velmora.exe's command line: Print and Print To print the note a
// document shows and end the program, and a document whose folder has no selected note
// opens on the empty view's text.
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
    // Answers the box of the program in front with Enter, as the user would; its text.
    std::string AnswerBox()
    {
        std::string text;
        if (!WaitFor([&] { return (text = program.BoxText()) != "no box"; }, 30000))
            return "no box";
        HWND hBox = program.TopWindow("#32770");
        ::SetForegroundWindow(hBox);
        WaitFor([&] { return ::GetForegroundWindow() == hBox; }, 5000);
        UserInput::Key(VK_RETURN);
        return text;
    }
};

// Print and Print To open the document without a window, print its note on the printer
// (the system's default, or the one named) and end; the document stays as it was.
TEST_F(ShellCommandProgramTest, PrintAndPrintToPrintTheShownNoteAndEnd)
{
    StandInPrinter printer;
    ASSERT_TRUE(printer.Ready()) << "no printer could be set up";
    const std::string path = SaveDocument("printed.vlm", "{\\rtf1 A printed page}");
    const std::string before = TempFolder::ReadFile(path);
    const std::string named = std::string(" \"") + StandInPrinter::kName + "\" \"" + StandInPrinter::kDriver + "\" " +
                              StandInPrinter::kPort;
    for (const std::string& args : { "/p \"" + path + "\"", "/pt \"" + path + "\"" + named }) {
        const std::string output = *m_folder / "printed.ps";
        ::DeleteFileA(output.c_str());
        ASSERT_TRUE(program.Start(m_folder->Path(), args, false)) << args;
        // the printer's port is a file: the system asks for its name
        HWND hAsk = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (hAsk = program.TopWindow("#32770")) != nullptr || !program.Running(); }, 30000));
        ASSERT_NE(nullptr, hAsk) << args << ": the program ended without printing";
        EXPECT_EQ(nullptr, program.TopWindow("")) << args << ": the main window shows";
        ::SetForegroundWindow(hAsk);
        WaitFor([&] { return ::GetForegroundWindow() == hAsk; }, 5000);
        UserInput::Type(output);
        UserInput::Key(VK_RETURN);
        EXPECT_EQ(0, program.WaitForExit(30000)) << args << ": " << program.BoxText();
        const std::string printed = TempFolder::ReadFile(output);
        EXPECT_EQ(0u, printed.find("%!PS")) << args;
        EXPECT_NE(std::string::npos, printed.find("showpage")) << args;
        EXPECT_EQ(before, TempFolder::ReadFile(path)) << args;
    }
}

// Without a printer the program says so and ends, the document as it was.
TEST_F(ShellCommandProgramTest, PrintWithoutAPrinterSaysSoAndEnds)
{
    const std::string path = SaveDocument("printed.vlm", "{\\rtf1 A printed page}");
    const std::string before = TempFolder::ReadFile(path);
    for (const std::string& args : { "/p \"" + path + "\"", "/pt \"" + path + "\" \"No Such Printer\" winspool FILE:" }) {
        ASSERT_TRUE(program.Start(m_folder->Path(), args, false)) << args;
        EXPECT_NE(std::string::npos, AnswerBox().find(kNoPrinter)) << args;
        EXPECT_NE(-1, program.WaitForExit(30000)) << args << ": " << program.BoxText();
        EXPECT_EQ(before, TempFolder::ReadFile(path)) << args;
    }
}

// A note whose view has no printout is not printed, and the program says so.
TEST_F(ShellCommandProgramTest, PrintOfANoteWithoutPrintoutSaysSoAndEnds)
{
    StandInPrinter printer;
    ASSERT_TRUE(printer.Ready()) << "no printer could be set up";
    const std::string path = SaveDocument("page.vlm", "<html><body>a page</body></html>", 1);
    ASSERT_TRUE(program.Start(m_folder->Path(), "/p \"" + path + "\"", false));
    EXPECT_NE(std::string::npos, AnswerBox().find("The document cannot be printed: what it shows has no printout."));
    EXPECT_NE(-1, program.WaitForExit(30000)) << program.BoxText();
}

// A folder without a selected note shows the empty view with its text.
TEST_F(ShellCommandProgramTest, ADocumentWithoutASelectedNoteShowsTheEmptyViewsText)
{
    const std::string path = SaveDocument("empty.vlm", nullptr);
    ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + path + "\"", false));
    HWND hText = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        HWND hFrame = program.TopWindow("");
        HWND hPane = hFrame ? ::GetDlgItem(hFrame, ProgramDriver::kPaneView) : nullptr;
        hText = hPane ? ::GetDlgItem(hPane, 1089) : nullptr;
        return hText && ::IsWindowVisible(hText) && TextOf(hText) == "No a tree node content!";
    })) << (hText ? TextOf(hText) : "no empty view");
    // the text is drawn: the control shows more than its background
    RECT rc = {};
    ::GetWindowRect(hText, &rc);
    HDC hScreen = ::GetDC(nullptr);
    const COLORREF clrBack = ::GetPixel(hScreen, rc.right - 1, rc.bottom - 1);
    int nInk = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right && x < rc.left + 300; ++x)
            nInk += ::GetPixel(hScreen, x, y) != clrBack;
    ::ReleaseDC(nullptr, hScreen);
    EXPECT_LT(20, nInk);
    EXPECT_EQ(0, program.Close());
}
}
