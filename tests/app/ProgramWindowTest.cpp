/*
 * Starts the real Velmora.exe from the folder above the tests and watches it from outside, by its
 * process handle, windows and files. StartProgram launches it, waits for its window and then for
 * the end of its start; a test then posts messages to that window and waits for the process to
 * end. Seen describes the program's state when a check fails. The runs share the settings file and
 * the Icons folder beside the program, so tests set or clear there what they depend on.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include <vector>
#include <string>
#include "app/FolderHelpers.h"
#include "support/StateWait.h"

namespace {

// Carries the process id into the enumeration and the window found back out, through the
// callback's LPARAM.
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
    // Boxes owned by the main window are left out. A box without an owner does count, and that is
    // how the notice of a second start is found. Returning FALSE ends the enumeration at the first
    // match.
    if (pid == f->pid && ::IsWindowVisible(h) && !::GetWindow(h, GW_OWNER)) {
        f->found = h;
        return FALSE;
    }
    return TRUE;
}

bool Launch(PROCESS_INFORMATION& pi, const char* args)
{
    // The quotes keep a path with blanks in one piece. CreateProcessA takes a pointer to writable
    // text, hence GetBuffer. On success the caller owns both handles in pi.
    CString cmd = "\"" + GetAppFolder() + "..\\Velmora.exe\" " + args;
    STARTUPINFOA si = { sizeof(si) };
    if (::CreateProcessA(nullptr, cmd.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return true;
    fprintf(stderr, "CreateProcess %s: error %lu\n", (const char*)cmd, ::GetLastError());
    return false;
}

// The program's visible window without an owner, null when none shows.
HWND MainWindowOf(const PROCESS_INFORMATION& pi)
{
    FindWindowOf f = { pi.dwProcessId, nullptr };
    ::EnumWindows(&FindTopWindow, (LPARAM)&f);
    return f.found;
}

// Starts the program, waits for its main window and for the end of its start (it waits for
// input), and returns the window (null when none comes).
HWND StartProgram(PROCESS_INFORMATION& pi, const char* args = "")
{
    if (!Launch(pi, args))
        return nullptr;
    HWND hMain = nullptr;
    // The wait also ends when the process does, so a program that fails at its start is reported
    // at once and not after the whole time limit.
    WaitFor([&] {
        return (hMain = MainWindowOf(pi)) != nullptr || ::WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0;
    });
    ::WaitForInputIdle(pi.hProcess, kStateLimitMs);
    return hMain;
}

// What a test that gives up saw of the program.
std::string Seen(const PROCESS_INFORMATION& pi)
{
    // Relies on the caller having zeroed pi before the launch.
    if (!pi.hProcess)
        return "the program did not start";
    DWORD dwCode = 0;
    // The handle is tested first, because GetExitCodeProcess also succeeds for a running process
    // and then gives STILL_ACTIVE, not a real exit code.
    if (::WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0 && ::GetExitCodeProcess(pi.hProcess, &dwCode))
        return "the program ended with " + std::to_string(dwCode);
    return MainWindowOf(pi) ? "the program runs, its window shown" : "the program runs with no window shown";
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
        ASSERT_NE(nullptr, hMain) << c.how << ": " << Seen(pi);
        char title[256] = {};
        ::GetWindowTextA(hMain, title, sizeof(title));
        EXPECT_NE(nullptr, strstr(title, "Velmora")) << title;
        EXPECT_NE(nullptr, ::GetMenu(hMain));

        ::PostMessageA(hMain, c.message, c.wParam, 0);
        ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, kStateLimitMs)) << c.how << ": " << Seen(pi);
        // Starts at a value other than 0, so that a failed query cannot pass for a clean exit.
        DWORD code = 99;
        ::GetExitCodeProcess(pi.hProcess, &code);
        EXPECT_EQ(0u, code) << c.how;
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
}

// Makes an empty file, or empties an existing one. The handle is closed at once, because opened
// without sharing it would keep the program from deleting the file.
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
    // The extension decides, in any case of letters. "icon.ico.bak" has .ico only in the middle
    // and "ico" has no dot, so both must go.
    const char* kept[] = { "a.ico", "B.ICO", "c.Ico" };
    const char* removed[] = { "notes.txt", "icon.ico.bak", "ico" };
    for (const char* name : kept)
        Touch(icons + name);
    for (const char* name : removed)
        Touch(icons + name);

    PROCESS_INFORMATION pi = {};
    HWND hMain = StartProgram(pi);
    ASSERT_NE(nullptr, hMain) << Seen(pi);
    ::PostMessageA(hMain, WM_CLOSE, 0, 0);
    // Waiting for the end of the process makes sure that the start's clearing of the folder is
    // over before the files are looked at.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, kStateLimitMs)) << Seen(pi);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);

    for (const char* name : kept) {
        EXPECT_TRUE(FileExists(icons + name)) << name;
        ::DeleteFileA(icons + name);
    }
    for (const char* name : removed)
        EXPECT_FALSE(FileExists(icons + name)) << name;
    // The subfolder must survive the clearing. RemoveDirectoryA deletes only empty folders, so
    // Icons stays if it holds anything else.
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
    // These checks do not leave the test on failure, so the program is ended and its handles
    // closed below in any case. For a program that has already ended, TerminateProcess has no
    // effect.
    EXPECT_NE(nullptr, hMain) << Seen(pi);
    if (hMain)
        ::PostMessageA(hMain, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, kStateLimitMs)) << Seen(pi);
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
    // StartProgram would not do here: it waits for a window, and none is to come, so it would use
    // up its whole time limit.
    ASSERT_TRUE(Launch(pi, "/Embedding"));
    // once the program waits for input its start is over: a main window would be shown by then
    EXPECT_EQ(0u, ::WaitForInputIdle(pi.hProcess, kStateLimitMs)) << Seen(pi);
    EXPECT_EQ(nullptr, MainWindowOf(pi)) << Seen(pi);
    ::TerminateProcess(pi.hProcess, 0);
    ::WaitForSingleObject(pi.hProcess, kStateLimitMs);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
}

}  // namespace

namespace {

// Ends and closes a started program when the test is left, also by a failed ASSERT. A program left
// running would count as the first instance for the tests that follow. If nothing was started the
// handle is null and nothing is done.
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

// Has to be called before a start that should follow it, as it changes only the file and not a
// running program.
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
    // The source folder comes with forward slashes, which become backslashes to make a Windows
    // path.
    sample.Replace('/', '\\');
    ASSERT_TRUE(::CopyFileA(sample, doc, FALSE)) << (const char*)sample;
    SetOneInstance(true);
    ProgramProcess first, second;
    HWND hMain = StartProgram(first.pi);
    ASSERT_NE(nullptr, hMain) << Seen(first.pi);
    // The name must not be in the title yet; only then does finding it later prove that the file
    // came from the second start.
    EXPECT_EQ(-1, TitleOf(hMain).Find(name));

    // the second start shows its notice, then hands over the file and ends
    HWND hNotice = StartProgram(second.pi, "\"" + doc + "\"");
    ASSERT_NE(nullptr, hNotice) << Seen(second.pi);
    // The window returned for the second start is its notice, a message box whose text is in the
    // control with the id 0xFFFF.
    EXPECT_NE(-1, TitleOf(::GetDlgItem(hNotice, 0xFFFF)).Find("Previous version detected")) << TitleOf(hNotice);
    ::PostMessageA(hNotice, WM_COMMAND, IDOK, 0);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(second.pi.hProcess, kStateLimitMs)) << Seen(second.pi);
    // the file waits while a box of the first is up (the tip of the day): the user closes it
    struct OwnedBoxes { HWND hOwner; std::vector<HWND> found; } boxes = { hMain, {} };
    ::EnumWindows([](HWND h, LPARAM l) -> BOOL {
        // The lambda captures nothing so that it can serve as a plain callback; owner and list
        // come through the LPARAM. The boxes are only collected here and closed after the
        // enumeration.
        auto* p = reinterpret_cast<OwnedBoxes*>(l);
        if (::IsWindowVisible(h) && ::GetWindow(h, GW_OWNER) == p->hOwner)
            p->found.push_back(h);
        return TRUE;
    }, (LPARAM)&boxes);
    for (HWND hBox : boxes.found)
        ::PostMessageA(hBox, WM_CLOSE, 0, 0);
    // The second program has ended, but the first opens the file in its own time, so the title is
    // polled.
    EXPECT_TRUE(WaitFor([&] { return TitleOf(hMain).Find(name) != -1; })) << TitleOf(hMain);

    ::PostMessageA(hMain, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(first.pi.hProcess, kStateLimitMs)) << Seen(first.pi);
    SetOneInstance(false);
    ::DeleteFileA(doc);

    // with the first gone, the next start is first again
    SetOneInstance(true);
    // A separate start after the first has ended: it must show the main window with its usual
    // title, which means that nothing of the first instance is still found.
    ProgramProcess third;
    HWND hThird = StartProgram(third.pi);
    ASSERT_NE(nullptr, hThird) << Seen(third.pi);
    EXPECT_NE(-1, TitleOf(hThird).Find("Velmora")) << TitleOf(hThird);
    ::PostMessageA(hThird, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(third.pi.hProcess, kStateLimitMs)) << Seen(third.pi);
    SetOneInstance(false);
}

TEST(Program, WithOneInstanceOffTwoStartsRunSideBySide)
{
    SetOneInstance(false);
    ProgramProcess first, second;
    HWND h1 = StartProgram(first.pi);
    HWND h2 = StartProgram(second.pi);
    // Both windows are up before either is asked to close, so the two programs really ran at the
    // same time.
    ASSERT_NE(nullptr, h1) << Seen(first.pi);
    ASSERT_NE(nullptr, h2) << Seen(second.pi);
    EXPECT_NE(-1, TitleOf(h2).Find("Velmora"));
    ::PostMessageA(h1, WM_CLOSE, 0, 0);
    ::PostMessageA(h2, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(first.pi.hProcess, kStateLimitMs)) << Seen(first.pi);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(second.pi.hProcess, kStateLimitMs)) << Seen(second.pi);
}

}  // namespace
