#include <gtest/gtest.h>
#include <windows.h>
#include "app/FolderHelpers.h"

namespace {

struct FindWindowOf
{
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindTopWindow(HWND h, LPARAM l)
{
    auto* f = reinterpret_cast<FindWindowOf*>(l);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(h, &pid);
    if (pid == f->pid && ::IsWindowVisible(h) && !::GetWindow(h, GW_OWNER)) {
        f->found = h;
        return FALSE;
    }
    return TRUE;
}

// Starts the program, waits for its main window and returns it (null on time-out).
HWND StartProgram(PROCESS_INFORMATION& pi, const char* args = "", int nWaitMs = 10000)
{
    CString cmd = "\"" + GetAppFolder() + "..\\Velmora.exe\" " + args;
    STARTUPINFOA si = { sizeof(si) };
    if (!::CreateProcessA(nullptr, cmd.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return nullptr;
    ::WaitForInputIdle(pi.hProcess, 20000);
    for (int i = 0; i < nWaitMs / 50; ++i) {
        FindWindowOf f = { pi.dwProcessId, nullptr };
        ::EnumWindows(&FindTopWindow, (LPARAM)&f);
        if (f.found)
            return f.found;
        ::Sleep(50);
    }
    return nullptr;
}

TEST(Program, StartsShowsItsMainWindowAndStopsCleanly)
{
    struct { const char* how; UINT message; WPARAM wParam; } closings[] = {
        { "close", WM_CLOSE, 0 },
        { "File > Exit", WM_COMMAND, 57665 },
    };
    for (auto& c : closings) {
        PROCESS_INFORMATION pi = {};
        HWND hMain = StartProgram(pi);
        ASSERT_NE(nullptr, hMain) << c.how;
        char title[256] = {};
        ::GetWindowTextA(hMain, title, sizeof(title));
        EXPECT_NE(nullptr, strstr(title, "Velmora")) << title;
        EXPECT_NE(nullptr, ::GetMenu(hMain));

        ::PostMessageA(hMain, c.message, c.wParam, 0);
        ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, 20000)) << c.how;
        DWORD code = 99;
        ::GetExitCodeProcess(pi.hProcess, &code);
        EXPECT_EQ(0u, code) << c.how;
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
}

void Touch(const CString& path)
{
    HANDLE h = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ::CloseHandle(h);
}

TEST(Program, StartUpKeepsOnlyIconFilesInTheIconFolder)
{
    CString icons = GetAppFolder() + "..\\Icons\\";
    ::CreateDirectoryA(icons, nullptr);
    ::CreateDirectoryA(icons + "sub", nullptr);
    const char* kept[] = { "a.ico", "B.ICO", "c.Ico" };
    const char* removed[] = { "notes.txt", "icon.ico.bak", "ico" };
    for (const char* name : kept)
        Touch(icons + name);
    for (const char* name : removed)
        Touch(icons + name);

    PROCESS_INFORMATION pi = {};
    HWND hMain = StartProgram(pi);
    ASSERT_NE(nullptr, hMain);
    ::PostMessageA(hMain, WM_CLOSE, 0, 0);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, 20000));
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);

    for (const char* name : kept) {
        EXPECT_TRUE(FileExists(icons + name)) << name;
        ::DeleteFileA(icons + name);
    }
    for (const char* name : removed)
        EXPECT_FALSE(FileExists(icons + name)) << name;
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(icons + "sub"));
    ::RemoveDirectoryA(icons + "sub");
    ::RemoveDirectoryA(icons);
}

// The shell's DDE switch: no DDE command is carried out, so the program starts as
// without it, its main window up, and stops cleanly.
TEST(Program, DdeSwitchIsIgnored)
{
    PROCESS_INFORMATION pi = {};
    HWND hMain = StartProgram(pi, "/dde");
    EXPECT_NE(nullptr, hMain);
    if (hMain)
        ::PostMessageA(hMain, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, 20000));
    DWORD code = 99;
    ::GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(0u, code);
    ::TerminateProcess(pi.hProcess, 0);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
}

TEST(Program, EmbeddingSwitchShowsNoWindow)
{
    PROCESS_INFORMATION pi = {};
    HWND hMain = StartProgram(pi, "/Embedding", 1500);
    EXPECT_EQ(nullptr, hMain);
    ::TerminateProcess(pi.hProcess, 0);
    ::WaitForSingleObject(pi.hProcess, 5000);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
}

}  // namespace

namespace {

struct ProgramProcess
{
    PROCESS_INFORMATION pi = {};
    ~ProgramProcess()
    {
        if (pi.hProcess) {
            if (::WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(pi.hProcess, 1);
            ::CloseHandle(pi.hThread);
            ::CloseHandle(pi.hProcess);
        }
    }
};

void SetOneInstance(bool bOn)
{
    CString ini = GetAppFolder() + "..\\VlmSettings.ini";
    ::WritePrivateProfileStringA("Settings", "m_bAllowOneInstance", bOn ? "1" : "0", ini);
}

CString TitleOf(HWND h)
{
    char title[256] = {};
    ::GetWindowTextA(h, title, sizeof(title));
    return title;
}

TEST(Program, ASecondStartHandsItsFileToTheFirstAndEnds)
{
    // a new name each run: the recent-file list must not open it at the first start
    CString name;
    name.Format("HandOver %lu", ::GetTickCount());
    CString doc = GetAppFolder() + name + ".vlm";
    CString sample = CString("Z:") + VELMORA_SOURCE_DIR + "/tests/data/documents/current-plain.vlm";
    sample.Replace('/', '\\');
    ASSERT_TRUE(::CopyFileA(sample, doc, FALSE)) << (const char*)sample;
    SetOneInstance(true);
    ProgramProcess first, second;
    HWND hMain = StartProgram(first.pi);
    ASSERT_NE(nullptr, hMain);
    EXPECT_EQ(-1, TitleOf(hMain).Find(name));

    // the second start shows its notice, then hands over the file and ends
    HWND hNotice = StartProgram(second.pi, "\"" + doc + "\"");
    ASSERT_NE(nullptr, hNotice);
    EXPECT_NE(-1, TitleOf(::GetDlgItem(hNotice, 0xFFFF)).Find("Previous version detected")) << TitleOf(hNotice);
    ::PostMessageA(hNotice, WM_COMMAND, IDOK, 0);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(second.pi.hProcess, 20000));
    EXPECT_NE(-1, TitleOf(hMain).Find(name)) << TitleOf(hMain);

    ::PostMessageA(hMain, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(first.pi.hProcess, 20000));
    SetOneInstance(false);
    ::DeleteFileA(doc);

    // with the first gone, the next start is first again
    SetOneInstance(true);
    ProgramProcess third;
    HWND hThird = StartProgram(third.pi);
    ASSERT_NE(nullptr, hThird);
    EXPECT_NE(-1, TitleOf(hThird).Find("Velmora")) << TitleOf(hThird);
    ::PostMessageA(hThird, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(third.pi.hProcess, 20000));
    SetOneInstance(false);
}

TEST(Program, WithOneInstanceOffTwoStartsRunSideBySide)
{
    SetOneInstance(false);
    ProgramProcess first, second;
    HWND h1 = StartProgram(first.pi);
    HWND h2 = StartProgram(second.pi);
    ASSERT_NE(nullptr, h1);
    ASSERT_NE(nullptr, h2);
    EXPECT_NE(-1, TitleOf(h2).Find("Velmora"));
    ::PostMessageA(h1, WM_CLOSE, 0, 0);
    ::PostMessageA(h2, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(first.pi.hProcess, 20000));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(second.pi.hProcess, 20000));
}

}  // namespace
