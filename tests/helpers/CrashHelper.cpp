// Raises an access violation under the crash reporter.
// Usage: crash_helper yes|no <log file>; the reporter's messages and mail go to the log file.
// crash_helper suspend: exits with 0 when SuspendOtherThreads stopped a busy second thread
// (and this one still runs), else 1.
#include <windows.h>
#include <string.h>
#include "app/CrashReporter.h"
#include "app/MailMsg.h"

namespace {

const char* g_pszLog = "";
bool g_bAnswerYes = false;

void Log(const CString& strText)
{
    HANDLE h = ::CreateFileA(g_pszLog, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
    CString line = strText + "\n--\n";
    DWORD n = 0;
    ::WriteFile(h, (const char*)line, (DWORD)line.GetLength(), &n, nullptr);
    ::CloseHandle(h);
}

int Ask(const CString& strText)
{
    Log("ask: " + strText);
    return g_bAnswerYes ? IDYES : IDNO;
}

void ShowError(const CString& strText)
{
    Log("error: " + strText);
}

BOOL Send(CMailMsg&)
{
    Log("mail");
    return FALSE;
}

const CCrashReporterUi kUi = { &Ask, &ShowError, &Send };

volatile LONG g_nSpins = 0;

DWORD WINAPI Spin(void*)
{
    for (;;)
        ::InterlockedIncrement(&g_nSpins);
}

int SuspendOthers()
{
    HANDLE hWorker = ::CreateThread(nullptr, 0, &Spin, nullptr, 0, nullptr);
    while (g_nSpins == 0)
        ::SwitchToThread();
    int nSuspended = SuspendOtherThreads();
    // A suspended thread answers a second suspension with its count so far.
    DWORD nPrevious = ::SuspendThread(hWorker);
    LONG nSpins = g_nSpins;
    for (int i = 0; i < 1000; ++i)
        ::SwitchToThread();
    return nSuspended >= 1 && nPrevious == 1 && nSpins == g_nSpins ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && strcmp(argv[1], "suspend") == 0)
        return SuspendOthers();
    if (argc < 3)
        return 2;
    g_bAnswerYes = strcmp(argv[1], "yes") == 0;
    g_pszLog = argv[2];
    CCrashReporterTexts texts("VelmoraCrashTest", "support@velmora.example", "https://velmora.example/");
    SetCrashReporterUi(&kUi);
    InstallCrashReporter();
    volatile int* p = nullptr;
    *p = 1;
    return 0;
}
