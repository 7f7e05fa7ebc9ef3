// The shell's Print and Print To on Velmora.exe's command line: the note a document shows
// goes to the printer, and the program ends.
#include <gtest/gtest.h>
#include <windows.h>
#include <ddeml.h>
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
        return ProgramFixture::SaveDocument(pszName);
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

namespace
{
HDDEDATA CALLBACK IgnoreDdeEvents(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    return nullptr;
}
}

// The shell's DDE conversation with the running program: it answers on its name and the
// "system" topic and acknowledges an execute command, which it does not carry out: the
// document shown stays and the program runs on.
TEST_F(ShellCommandProgramTest, ADdeCommandIsAcknowledgedAndNotCarriedOut)
{
    const std::string shown = SaveDocument("shown.vlm", "{\\rtf1 Shown}");
    const std::string other = SaveDocument("other.vlm", "{\\rtf1 Other}");
    ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + shown + "\""));
    const std::string title = TextOf(program.Frame());
    ASSERT_NE(std::string::npos, title.find("shown")) << title;

    DWORD dwInstance = 0;
    ASSERT_EQ((UINT)DMLERR_NO_ERROR, ::DdeInitializeA(&dwInstance, IgnoreDdeEvents, APPCMD_CLIENTONLY, 0));
    HSZ hService = ::DdeCreateStringHandleA(dwInstance, "Velmora", CP_WINANSI);
    HSZ hTopic = ::DdeCreateStringHandleA(dwInstance, "system", CP_WINANSI);
    HSZ hOtherTopic = ::DdeCreateStringHandleA(dwInstance, "shown.vlm", CP_WINANSI);
    EXPECT_EQ(nullptr, ::DdeConnect(dwInstance, hService, hOtherTopic, nullptr)) << "only the system topic";
    HCONV hConv = ::DdeConnect(dwInstance, hService, hTopic, nullptr);
    EXPECT_NE(nullptr, hConv) << "no answer on the program's name and the system topic";
    if (hConv) {
        std::string command = "[open(\"" + other + "\")]";
        DWORD dwResult = 0;
        HDDEDATA hDone = ::DdeClientTransaction((LPBYTE)command.c_str(), (DWORD)command.size() + 1, hConv, nullptr, 0,
                                                XTYP_EXECUTE, kStateLimitMs, &dwResult);
        EXPECT_NE(nullptr, hDone) << "not acknowledged: " << ::DdeGetLastError(dwInstance);
        ::DdeDisconnect(hConv);
    }
    ::DdeFreeStringHandle(dwInstance, hService);
    ::DdeFreeStringHandle(dwInstance, hTopic);
    ::DdeFreeStringHandle(dwInstance, hOtherTopic);
    ::DdeUninitialize(dwInstance);

    // once the program has handled what came before, the command has not opened the other document
    DWORD_PTR dwAnswer = 0;
    ASSERT_TRUE(::SendMessageTimeoutA(program.Frame(), WM_NULL, 0, 0, SMTO_NORMAL, kStateLimitMs, &dwAnswer));
    EXPECT_EQ(title, TextOf(program.Frame()));
    EXPECT_TRUE(program.Running());
    EXPECT_EQ("no box", program.BoxText());
}
