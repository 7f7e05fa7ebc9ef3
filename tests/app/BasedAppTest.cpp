#include <gtest/gtest.h>
#include <string>
#include "app/BasedApp.h"
#include "app/FolderHelpers.h"
#include "app/VelmoraSettings.h"
#include "model/RTFConentNode.h"
#include "support/TempFolder.h"

namespace {

// An application base whose program folder is a fresh temporary folder.
class BasedAppTest : public ::testing::Test
{
protected:
    BasedAppTest() : helpPath(folder / "Velmora.HLP") { app.m_pszHelpFilePath = helpPath.c_str(); }
    TempFolder folder;
    std::string helpPath;
    CBasedApp app;
};

TEST_F(BasedAppTest, FoldersComeFromTheHelpPath)
{
    EXPECT_EQ(CString(folder.Path().c_str()), app.GetProgramFolder());
    EXPECT_EQ(CString((folder / "Temp\\").c_str()), app.GetTempFolder());
    app.m_pszHelpFilePath = nullptr;
    EXPECT_TRUE(app.GetProgramFolder().IsEmpty());
}

TEST_F(BasedAppTest, TextFilesInTextAndSharedMode)
{
    std::string path = folder / "t.txt";
    struct Case
    {
        BOOL bShared;
        const char* written;
        const char* onDisk;
        const char* readBack;
    } cases[] = {
        { FALSE, "a\nb", "a\r\nb", "a\r\nb\r\n" },
        { TRUE, "a\nb", "a\nb", "a\nb" },
        { FALSE, "", "", "" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(app.WriteTextFile(path.c_str(), c.written, c.bShared)) << c.written;
        EXPECT_EQ(c.onDisk, TempFolder::ReadFile(path));
        EXPECT_EQ(CString(c.readBack), app.ReadTextFile(path.c_str(), c.bShared)) << c.bShared;
    }
    EXPECT_FALSE(app.WriteTextFile((folder / "no\\such.txt").c_str(), "x"));
    EXPECT_FALSE(app.WriteTextFile((folder / "no\\such.txt").c_str(), "x", TRUE));
}

// A file that cannot be read, or no path at all (a linked note body without one), reads as the
// empty text, with the cause; nothing is thrown out of the reader.
TEST_F(BasedAppTest, AFileThatCannotBeReadGivesTheEmptyTextAndTheCause)
{
    const std::string none = folder / "none.txt", sub = folder / "sub";
    ::CreateDirectoryA(sub.c_str(), nullptr);
    const struct
    {
        std::string path;
        BOOL bShared;
        std::string cause;
    } cases[] = {
        {"", TRUE, "Empty file path"},
        {none, TRUE, "Can't open file " + none},
        {sub, TRUE, "Can't open file " + sub},
        {"", FALSE, "Can't open file "},
        {none, FALSE, "Can't open file " + none},
    };
    for (const auto& c : cases) {
        CString strCause = "unchanged", strText = "unchanged";
        EXPECT_NO_THROW(strText = app.ReadTextFile(c.path.c_str(), c.bShared, &strCause)) << c.path;
        EXPECT_STREQ("", strText) << c.path;
        EXPECT_STREQ(c.cause.c_str(), strCause) << c.path << " " << c.bShared;
        EXPECT_NO_THROW(app.ReadTextFile(c.path.c_str(), c.bShared)) << "without a cause asked for";
    }
    // a linked note body without a path, in a document never saved, reads through the application
    CRTFConentNode body("old", TRUE, "");
    CString strBody = "unchanged";
    EXPECT_NO_THROW(strBody = body.GetText());
    EXPECT_STREQ("", strBody);
}

// A file of nBytes that takes no room on the disk (its bytes read as zeros).
void MakeSparseFile(const std::string& path, LONGLONG nBytes)
{
    HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile) << path;
    LARGE_INTEGER size;
    size.QuadPart = nBytes;
    EXPECT_TRUE(::SetFilePointerEx(hFile, size, nullptr, FILE_BEGIN) && ::SetEndOfFile(hFile)) << path;
    ::CloseHandle(hFile);
}

// Texts too long for a string: the shared-mode reader gives the empty text and says why; a size
// past 4 GiB is not taken for its low 32 bits.
TEST_F(BasedAppTest, SharedReaderSaysWhatIsTooLongForAString)
{
    const std::string path = folder / "big.txt";
    for (LONGLONG nBytes : { 0x80000000LL, 0x100000003LL }) {
        MakeSparseFile(path, nBytes);
        CString strCause, strText = "unchanged";
        EXPECT_NO_THROW(strText = app.ReadTextFile(path.c_str(), TRUE, &strCause)) << nBytes;
        EXPECT_EQ(0, strText.GetLength()) << nBytes;
        EXPECT_STREQ((path + " is too large to read: " + std::to_string(nBytes) + " bytes").c_str(), strCause);
    }
}

TEST_F(BasedAppTest, AppendingCreatesOrKeepsWhatIsThere)
{
    std::string path = folder / "log.txt";
    ASSERT_TRUE(app.AppendTextToFile(path.c_str(), "one"));
    ASSERT_TRUE(app.AppendTextToFile(path.c_str(), "two"));
    EXPECT_EQ("onetwo", TempFolder::ReadFile(path));
    EXPECT_FALSE(app.AppendTextToFile((folder / "no\\such.txt").c_str(), "x"));
    app.AppendLogLine("started", "log.txt");
    std::string text = TempFolder::ReadFile(path);
    EXPECT_EQ("> started\r\n", text.substr(text.size() - 11));
}

TEST_F(BasedAppTest, SettingsWrappersReachTheStoreOrGiveTheDefault)
{
    EXPECT_EQ(7, app.GetSettingInt("Settings", "x", 7));
    EXPECT_EQ(0, app.WriteSettingInt("Settings", "x", 1));
    EXPECT_EQ(CString("d"), app.GetSettingString("Settings", "s", "d"));
    CVelmoraSettings* pSettings = new CVelmoraSettings;
    pSettings->m_sFileName = "BasedAppTest.ini";
    EXPECT_NE(0, app.WriteSettingInt("Settings", "x", -5));
    EXPECT_EQ(-5, app.GetSettingInt("Settings", "x", 7));
    const BYTE bytes[] = { 0x1F, 0xA0 };
    EXPECT_NE(0, app.WriteSettingBinary("Settings", "b", bytes, 2));
    EXPECT_EQ(CString("PBAK"), app.GetSettingString("Settings", "b", ""));
    app.ClearSetting("Settings", "x");
    EXPECT_EQ(7, app.GetSettingInt("Settings", "x", 7));
    CString file = GetAppFolder() + pSettings->m_sFileName;
    delete pSettings;
    ::DeleteFileA(file);
}

}  // namespace
