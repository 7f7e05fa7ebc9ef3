// The ".htm" program that opens a link the shell cannot: found from the file type, and given the
// address as one argument that nothing in the address can end.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <cstring>
#include <string>
#include <vector>
#include "tooltip/PageOpener.h"

namespace {

// The arguments a program started with the command line sees, as the system splits them.
std::vector<std::string> Arguments(const CString& strCommand)
{
    // One wide character is reserved for each byte, so the indexes of both strings match.
    std::wstring wide(strCommand.GetLength(), L'\0');
    // Without the cast through unsigned char a byte above 127 would sign-extend: 0xE9 has to
    // become 0x00E9, not 0xFFE9.
    for (int i = 0; i < strCommand.GetLength(); ++i)
        wide[i] = (unsigned char)strCommand[i];
    int nCount = 0;
    // The pointers and their texts share one block, so a single LocalFree releases them once args
    // holds its own copies.
    LPWSTR* ppArgs = ::CommandLineToArgvW(wide.c_str(), &nCount);
    std::vector<std::string> args;
    for (int i = 0; i < nCount; ++i) {
        std::string arg;
        for (const wchar_t* p = ppArgs[i]; *p; ++p)
            arg += (char)*p;
        args.push_back(arg);
    }
    ::LocalFree(ppArgs);
    return args;
}

// The address goes into a command line and is split out again, so what counts is the argument that
// comes back, not the quoting used. Spaces stay, a quote returns as %22 and a tab as %09. A
// backslash at the end must not turn the closing quote into a literal one.
TEST(PageOpener, TheAddressIsOneArgumentWhateverItHolds)
{
    const struct
    {
        const char* pszAddress;
        const char* pszArgument;
    } kCases[] = {
        { "http://example.com/a b", "http://example.com/a b" },
        { "x\" & calc.exe \"", "x%22 & calc.exe %22" },
        { "file://c:\\pages\\", "file://c:\\pages\\" },
        { "a\r\nb\tc", "a%0D%0Ab%09c" },
        { "", "" },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszAddress);
        const std::vector<std::string> args = Arguments(CPageOpener::CommandLine("\"C:\\Web\\browser.exe\" -page", c.pszAddress));
        // The count must hold before args[2] is read. An empty address still has to make a third,
        // empty argument.
        ASSERT_EQ(3u, args.size());
        EXPECT_EQ("C:\\Web\\browser.exe", args[0]);
        EXPECT_EQ("-page", args[1]);
        EXPECT_EQ(c.pszArgument, args[2]);
    }
}

// The type's open command, read from classes of the test's own, cut where the address goes.
class PageOpenerRegistry : public ::testing::Test
{
protected:
    // RegDeleteKeyA refuses a key that still has subkeys, so the list runs from the deepest key up
    // to the root of the test's own tree.
    void TearDown() override
    {
        for (const char* pszKey : { "Software\\VelmoraTest\\Classes\\VelmoraTestPage\\shell\\open\\command",
                                    "Software\\VelmoraTest\\Classes\\VelmoraTestPage\\shell\\open",
                                    "Software\\VelmoraTest\\Classes\\VelmoraTestPage\\shell", "Software\\VelmoraTest\\Classes\\VelmoraTestPage",
                                    "Software\\VelmoraTest\\Classes\\.htm", "Software\\VelmoraTest\\Classes",
                                    "Software\\VelmoraTest" })
            ::RegDeleteKeyA(HKEY_CURRENT_USER, pszKey);
    }
    // RegSetValueA creates the missing keys on the path and sets the default value, so each call
    // replaces the command of the one before. The 15 is the length of VelmoraTestPage without its
    // terminator.
    static void Register(const char* pszCommand)
    {
        ::RegSetValueA(HKEY_CURRENT_USER, "Software\\VelmoraTest\\Classes\\.htm", REG_SZ, "VelmoraTestPage", 15);
        ::RegSetValueA(HKEY_CURRENT_USER, "Software\\VelmoraTest\\Classes\\VelmoraTestPage\\shell\\open\\command", REG_SZ,
                       pszCommand, (DWORD)strlen(pszCommand));
    }
};

// The cut drops the space and any quote before %1 and all that follows it, so the -new of the
// second case is lost. A command without %1 is kept whole.
TEST_F(PageOpenerRegistry, TheProgramIsTheCommandUpToItsAddress)
{
    const struct
    {
        const char* pszCommand;
        const char* pszProgram;
    } kCases[] = {
        { "\"C:\\Web\\browser.exe\" -page \"%1\"", "\"C:\\Web\\browser.exe\" -page" },
        { "C:\\Web\\browser.exe %1 -new", "C:\\Web\\browser.exe" },
        { "C:\\Web\\browser.exe", "C:\\Web\\browser.exe" },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCommand);
        Register(c.pszCommand);
        CString strProgram;
        HKEY hClasses = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyA(HKEY_CURRENT_USER, "Software\\VelmoraTest\\Classes", &hClasses));
        EXPECT_TRUE(CPageOpener::ReadProgram(hClasses, strProgram));
        ::RegCloseKey(hClasses);
        EXPECT_STREQ(c.pszProgram, strProgram);
    }
}

}  // namespace
