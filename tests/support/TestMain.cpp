#include <gtest/gtest.h>
#include <cstdio>
#include "app/CrashReporter.h"
#include "FailureScreenshot.h"

namespace
{
// A crash in a test names itself and ends the run: no question waits for an answer.
int NoReport(const CString&)
{
    const testing::TestInfo* pTest = testing::UnitTest::GetInstance()->current_test_info();
    fprintf(stderr, "Crash in %s.%s\n", pTest ? pTest->test_suite_name() : "?", pTest ? pTest->name() : "?");
    fflush(stderr);
    return IDNO;
}
void PrintError(const CString& strText)
{
    fprintf(stderr, "%s\n", (const char*)strText);
    fflush(stderr);
}
BOOL NoMail(CMailMsg&) { return FALSE; }
const CCrashReporterUi kTestUi = { NoReport, PrintError, NoMail };

// A test whose main window closed leaves the thread's quit message, as the program's does when
// it ends; the next test's message loops must not see it (every modal box would end at once).
class QuitMessageDrain : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override
    {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
};
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    SetCrashReporterUi(&kTestUi);
    testing::UnitTest::GetInstance()->listeners().Append(new FailureScreenshot);
    testing::UnitTest::GetInstance()->listeners().Append(new QuitMessageDrain);
    return RUN_ALL_TESTS();
}
