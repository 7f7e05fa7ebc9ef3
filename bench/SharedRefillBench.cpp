// A shared folder of 200 notes (20 top-level notes of 9 sub-notes each, every note with its
// eight text files) read anew from its directory, over listing the same directories and
// reading the same files with plain CreateFile and ReadFile.
#include <windows.h>
#include <cstdio>
#include <string>
#include <vector>
#include "app/BasedApp.h"
#include "bench/BenchClock.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"

namespace
{
// 20 top-level notes and 20 * 9 sub-notes make 200 directories, with 1,600 files in all.
const int kTopNotes = 20;
const int kSubNotes = 9;
// The order must match the texts in MakeNote, which are paired with these names by index.
const char* const kFiles[] = { "Name.txt",        "Type.txt",   "Content.rtf",         "Icon.txt",
                               "Describtion.txt", "Expand.txt", "PasswordProtect.txt", "Check.txt" };

void WriteText(const std::string& path, const std::string& text)
{
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD dwWritten = 0;
    ::WriteFile(h, text.data(), (DWORD)text.size(), &dwWritten, nullptr);
    ::CloseHandle(h);
}

// The result ends in a backslash, 7 giving "00007\", so it can be appended to a directory and have
// a file name or a further number appended in turn.
std::string Number(int n)
{
    char sz[16];
    sprintf(sz, "%05d\\", n);
    return sz;
}

// Needs a directory ending in a backslash whose parent already exists, as CreateDirectory makes
// one level only.
void MakeNote(const std::string& dir, const std::string& name)
{
    ::CreateDirectoryA(dir.c_str(), nullptr);
    // One text for each entry of kFiles, in that order: the name goes to Name.txt, "2" to Type.txt
    // and the empty string to PasswordProtect.txt.
    const std::string texts[] = { name, "2", "{\\rtf1 text of " + name + "\\par}", "3", "about " + name, "false", "",
                                  "false" };
    for (size_t i = 0; i < sizeof kFiles / sizeof kFiles[0]; ++i)
        WriteText(dir + kFiles[i], texts[i]);
}

// The note directories, each parent before its sub-notes.
std::vector<std::string> MakeShare(const std::string& root)
{
    ::CreateDirectoryA(root.c_str(), nullptr);
    std::vector<std::string> dirs;
    for (int i = 0; i < kTopNotes; ++i) {
        dirs.push_back(root + Number(i));
        MakeNote(dirs.back(), "Note " + std::to_string(i));
        // A copy, not a reference: the sub-notes pushed below change what back() returns and may
        // move the vector's strings.
        const std::string parent = dirs.back();
        for (int j = 0; j < kSubNotes; ++j) {
            dirs.push_back(parent + Number(j));
            MakeNote(dirs.back(), "Note " + std::to_string(i) + "." + std::to_string(j));
        }
    }
    return dirs;
}

// The baseline does its work in two passes: it lists the root and every note directory, 201
// listings, then opens and reads each of the 1,600 files. The contents are dropped, so no parsing
// or building of notes is in this time.
double PlainRead(const std::string& root, const std::vector<std::string>& dirs)
{
    const double dStart = Seconds();
    std::vector<std::string> lists{ root };
    lists.insert(lists.end(), dirs.begin(), dirs.end());
    for (const std::string& dir : lists) {
        WIN32_FIND_DATAA data;
        HANDLE hFind = ::FindFirstFileA((dir + "*").c_str(), &data);
        // The body is empty because only the cost of walking the entries is wanted. If the first
        // find fails, the loop doesn't start and there is no handle to close.
        for (BOOL bMore = hFind != INVALID_HANDLE_VALUE; bMore; bMore = ::FindNextFileA(hFind, &data)) {
        }
        if (hFind != INVALID_HANDLE_VALUE)
            ::FindClose(hFind);
    }
    // Each file is far smaller than this, so a single read takes it whole.
    char buffer[4096];
    for (const std::string& dir : dirs)
        for (const char* pszFile : kFiles) {
            HANDLE h = ::CreateFileA((dir + pszFile).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
            DWORD dwRead = 0;
            ::ReadFile(h, buffer, sizeof buffer, &dwRead, nullptr);
            ::CloseHandle(h);
        }
    return Seconds() - dStart;
}
}  // namespace

int main()
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    const std::string root = std::string(szTemp) + "SharedRefillBench-" + std::to_string(kTopNotes) + "\\";
    const std::vector<std::string> dirs = MakeShare(root);
    CBasedApp app;  // the program's own file reads
    // Sends the model's warnings to stderr, so that they show up in the console run.
    CModelHooks::pfnShowWarning = [](const CString& strText) { fprintf(stderr, "%s\n", (const char*)strText); };

    CXMLTree folder;
    folder.m_bShared = 1;
    folder.m_strSharePath = root.c_str();
    // This first read is not timed. It lets the result be checked before measuring and brings the
    // files into the system's cache for both sides.
    folder.ReloadSharedFolder();
    // Counts the top-level notes only; the sub-notes are not checked here.
    if (folder.GetElements().GetSize() != kTopNotes) {
        fprintf(stderr, "the share was read as %d notes\n", (int)folder.GetElements().GetSize());
        return 1;
    }
    // Nine rounds of both sides. The refill is the numerator, so the result says how many times
    // the plain listing and reading it costs.
    double dRatio = MedianRatio(
        9,
        [&] {
            const double dStart = Seconds();
            folder.ReloadSharedFolder();
            return Seconds() - dStart;
        },
        [&] { return PlainRead(root, dirs); });
    printf("shared-refill ratio %.2f\n", dRatio);
    return 0;
}
