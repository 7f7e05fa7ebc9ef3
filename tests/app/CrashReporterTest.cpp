/*
 * Checks the crash reporter from outside, by running a helper program that crashes, and its
 * building blocks from inside. RunCrashHelper passes the answer and a log path on the command line
 * and returns the exit code. The tests then read the report at ReportPath and the log of what the
 * helper would have shown. The report lies in the system's temporary folder and not in the test's
 * own, so the crash tests delete it before they start the helper.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "app/CrashReporter.h"
#include "app/FolderHelpers.h"
#include "app/SeException.h"
#include "support/TempFolder.h"
#include "support/StateWait.h"

namespace {

// Runs the crashing helper with the given answer; returns its exit code.
DWORD RunCrashHelper(const char* answer, const std::string& log)
{
    CString cmd = "\"" + GetAppFolder() + "crash_helper.exe\" " + answer;
    if (!log.empty())
        cmd += CString(" \"") + log.c_str() + "\"";
    STARTUPINFOA si = { sizeof(si) };
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(nullptr, cmd.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 0;
    ::WaitForSingleObject(pi.hProcess, kStateLimitMs);
    // When the wait ends on its limit, the code read is STILL_ACTIVE (259), which none of the
    // tests expects, so a helper that hangs fails its test.
    DWORD code = 0;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return code;
}

std::string ReportPath()
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "VelmoraCrashTest.err";
}

TEST(CrashReporter, AnAccessViolationWritesTheReportAndEndsTheProgram)
{
    TempFolder folder;
    std::string log = folder / "log.txt";
    ::DeleteFileA(ReportPath().c_str());
    // The process ends with the exception's own code, here that of an access violation.
    EXPECT_EQ(0xC0000005u, RunCrashHelper("yes", log));

    std::string report = TempFolder::ReadFile(ReportPath());
    ASSERT_FALSE(report.empty());
    const char* fields[] = {
        "Exception report created by Application\r\n===================================================\r\n\r\n",
        "System details:\r\n---------------\r\n\r\nOperating System:      ",
        "\r\nProcessor Information: Vendor: ",
        "Number Of Processors: ",
        "\r\nMemory Information:    Memory Used ",
        "Working Set Min: ",
        "\r\nException Details:\r\n------------------\r\n\r\nException code: C0000005 ACCESS_VIOLATION\r\n",
        "\r\nFault address:  ",
        "crash_helper.exe\r\n",
        "\r\nCall stack:\r\n-----------\r\n\r\nAddress   Frame     Function\t\t\tSourceFile\r\n",
    };
    // Each search starts at the previous hit, so the fields must come in this order. A field that
    // is missing leaves the position alone, and the ones after it are still checked.
    size_t at = 0;
    for (const char* field : fields) {
        size_t found = report.find(field, at);
        EXPECT_NE(std::string::npos, found) << field << "\n---\n" << report;
        if (found != std::string::npos)
            at = found;
    }

    std::string shown = TempFolder::ReadFile(log);
    size_t ask = shown.find("ask: An unhandled exception has occurred in VelmoraCrashTest\r\n\r\nVelmoraCrashTest has to be closed.");
    size_t mail = shown.find("\n--\nmail\n");
    size_t saved = shown.find("error: The exception report has been saved to \"" + ReportPath() + "\".");
    size_t oneLine = shown.find("error: Exception ACCESS_VIOLATION (0xc0000005) at address 0x");
    EXPECT_NE(std::string::npos, ask) << shown;
    // npos is the largest size_t, so a missing text breaks this rising chain or fails the check on
    // oneLine after it. Together they prove that all four texts are there and in order.
    EXPECT_LT(ask, mail);
    EXPECT_LT(mail, saved);
    EXPECT_LT(saved, oneLine);
    EXPECT_NE(std::string::npos, oneLine) << shown;
    ::DeleteFileA(ReportPath().c_str());
}

TEST(CrashReporter, AnsweringNoWritesNothing)
{
    TempFolder folder;
    std::string log = folder / "log.txt";
    ::DeleteFileA(ReportPath().c_str());
    EXPECT_EQ(0xC0000005u, RunCrashHelper("no", log));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(ReportPath().c_str()));
    std::string shown = TempFolder::ReadFile(log);
    EXPECT_EQ(std::string::npos, shown.find("\n--\nmail\n"));
    // The one-line error is shown even when the report is declined.
    EXPECT_NE(std::string::npos, shown.find("error: Exception ACCESS_VIOLATION (0xc0000005)"));
}

TEST(CrashReporter, SuspendingTheOtherThreadsStopsThem)
{
    EXPECT_EQ(0u, RunCrashHelper("suspend", ""));
}

TEST(CrashReporter, ReportWritersPutTextAndSixteenHexDigits)
{
    TempFolder folder;
    std::string path = folder / "report.err";
    HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    WriteReportText(hFile, "Stack: ");
    // The leading 0 shows that the number is padded to its full width. The values 0 and ~0ull
    // below give the two extremes, and the empty text between them adds nothing.
    WriteReportHex64(hFile, 0x0123456789ABCDEFull);
    WriteReportText(hFile, "\r\n");
    WriteReportHex64(hFile, 0);
    WriteReportText(hFile, "");
    WriteReportHex64(hFile, ~0ull);
    ::CloseHandle(hFile);
    EXPECT_EQ("Stack: 0123456789ABCDEF\r\n0000000000000000FFFFFFFFFFFFFFFF", TempFolder::ReadFile(path));
}

TEST(SeException, OneLineTextAndNames)
{
    EXCEPTION_RECORD record = {};
    record.ExceptionCode = 0xC0000094;
    record.ExceptionAddress = (void*)0x1234ABCD;
    EXCEPTION_POINTERS pointers = { &record, nullptr };
    CSeException e(record.ExceptionCode, &pointers);
    CString text;
    EXPECT_TRUE(e.GetMessageText(text));
    EXPECT_EQ(CString("Exception INT_DIVIDE_BY_ZERO (0xc0000094) at address 0x1234abcd."), text);
    char buffer[100];
    EXPECT_TRUE(e.GetErrorMessage(buffer, sizeof(buffer)));
    EXPECT_STREQ((const char*)text, buffer);
    // The text has 64 characters and cannot fit in 10 bytes. The call then fails and leaves an
    // empty string, not a cut one.
    EXPECT_FALSE(e.GetErrorMessage(buffer, 10));
    EXPECT_STREQ("", buffer);

    // The record still holds the divide code, but the code given to the constructor decides. For
    // an unknown one the call returns false and still fills in a text.
    CSeException unknown(0xE0001234, &pointers);
    EXPECT_FALSE(unknown.GetMessageText(text));
    EXPECT_EQ(CString("Unknown exception."), text);
    EXPECT_STREQ("STACK_OVERFLOW", CSeException::GetName(0xC00000FD));
    EXPECT_EQ(CString("0000ABCD"), CSeException::FormatAddress(0xABCD, TRUE));
}

}  // namespace
