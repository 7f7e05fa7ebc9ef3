// A note's file that another program holds open a moment without sharing it (a reader, a backup,
// the other user's program writing it) is still written, read or deleted once the hold ends; a
// hold that lasts is a failure, with the file left as it was.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "model/FileHeldAMoment.h"
#include "model/ModelHooks.h"
#include "model/ShareLinks.h"
#include "support/TempFolder.h"

namespace
{
// Another program's handle on the file, opened at once and closed a moment after Release.
class OtherProgramsHold
{
public:
    OtherProgramsHold(const std::string& strPath, DWORD dwAccess, DWORD dwShare)
        : m_hFile(::CreateFileA(strPath.c_str(), dwAccess, dwShare, nullptr, OPEN_EXISTING, 0, nullptr)),
          m_hRelease(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
    {
        m_hThread = ::CreateThread(nullptr, 0, &OtherProgramsHold::Run, this, 0, nullptr);
    }
    ~OtherProgramsHold()
    {
        Release();
        ::WaitForSingleObject(m_hThread, INFINITE);
        ::CloseHandle(m_hThread);
        ::CloseHandle(m_hRelease);
    }
    bool Holds() const { return m_hFile != INVALID_HANDLE_VALUE; }
    void Release() { ::SetEvent(m_hRelease); }

private:
    static DWORD WINAPI Run(void* pHold)
    {
        OtherProgramsHold& hold = *static_cast<OtherProgramsHold*>(pHold);
        ::WaitForSingleObject(hold.m_hRelease, INFINITE);
        ::Sleep(50);  // the moment it still holds the file
        ::CloseHandle(hold.m_hFile);
        return 0;
    }

    HANDLE m_hFile;
    HANDLE m_hRelease;
    HANDLE m_hThread = nullptr;
};

struct HeldCase
{
    const char* pszName;
    DWORD dwAccess, dwShare;  // the other program's hold
    bool (*pfnDo)(const std::string& strPath);
    const char* pszAfter;  // the file's text once done; null when it is gone
};

bool Write(const std::string& strPath) { return CModelHooks::WriteTextFile(strPath.c_str(), "typed here") != FALSE; }
bool Read(const std::string& strPath)
{
    BOOL bRead = FALSE;
    return CModelHooks::ReadTextFile(strPath.c_str(), &bRead) == "as it was" && bRead;
}
bool Delete(const std::string& strPath) { return CShareLinks::Delete(strPath.c_str()) != FALSE; }

const HeldCase kCases[] = {
    { "a mark deleted while a reader holds it", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, Delete, nullptr },
    { "a text written while a reader holds it", GENERIC_READ, FILE_SHARE_READ, Write, "typed here" },
    { "a text read while its writer holds it", GENERIC_WRITE, 0, Read, "as it was" },
};
}

TEST(FileHeldAMoment, IsWrittenReadOrDeletedOnceTheHoldEnds)
{
    for (const HeldCase& heldCase : kCases)
    {
        SCOPED_TRACE(heldCase.pszName);
        TempFolder folder;
        const std::string strPath = folder / "Select.txt";
        TempFolder::WriteFile(strPath, "as it was");
        OtherProgramsHold hold(strPath, heldCase.dwAccess, heldCase.dwShare);
        ASSERT_TRUE(hold.Holds());
        hold.Release();
        EXPECT_TRUE(heldCase.pfnDo(strPath));
        if (heldCase.pszAfter)
            EXPECT_EQ(heldCase.pszAfter, TempFolder::ReadFile(strPath));
        else
            EXPECT_FALSE(TempFolder::Exists(strPath));
    }
}

// A hold that outlasts the wait: the write and the delete fail, the file keeps its text.
TEST(FileHeldAMoment, AHoldThatLastsFailsAndLeavesTheFile)
{
    TempFolder folder;
    const std::string strPath = folder / "Content.rtf";
    TempFolder::WriteFile(strPath, "as it was");
    {
        OtherProgramsHold hold(strPath, GENERIC_READ, FILE_SHARE_READ);
        ASSERT_TRUE(hold.Holds());
        EXPECT_FALSE(Write(strPath));
        EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), ::GetLastError());
        EXPECT_FALSE(Delete(strPath));
    }
    EXPECT_EQ("as it was", TempFolder::ReadFile(strPath));
}
