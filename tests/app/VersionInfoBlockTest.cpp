/*
 * Checks how a program file's version becomes text, from plain formatting of four numbers up to
 * reading the resources of real executables. The first test hands numbers straight to
 * FormatVersionString; the later ones go through GetVersionStringOf and GetVersionString, and open
 * a CVersionInfoBlock to look at single values. The tests that read files need Velmora.exe one
 * folder above the one GetAppFolder returns, and crash_helper.exe and no_translation_version.exe
 * inside it.
 */
#include <gtest/gtest.h>
#include "app/FolderHelpers.h"
#include "app/VersionInfoBlock.h"

namespace {

TEST(VersionString, FormsOfTheFileVersion)
{
    struct Case
    {
        WORD major, minor, build, revision;
        const char* full;
        const char* numbers;
    } cases[] = {
        { 1, 2, 0, 0, "N version 1.2", "1.2" },
        { 1, 2, 3, 0, "N version 1.2.3", "1.2.3" },
        { 1, 2, 3, 5, "N version 1.2.3 beta 5", "version 1.2.3.5 beta" },
        { 1, 2, 0, 5, "N version 1.2 beta 5", "version 1.2.0.5 beta" },
        { 1, 2, 0, 200, "N version 1.2b", "N version 1.2b" },
        { 1, 2, 3, 100, "N version 1.2.3a", "N version 1.2.3a" },
        { 1, 2, 3, 105, "N version 1.2.3 beta 5", "version 1.2.3.5 beta" },
        { 0, 9, 4, 0, "N Beta 9.4", "N Beta 9.4" },
        { 0, 9, 4, 2, "N Beta 9.4 beta 2", "N Beta 9.4 beta 2" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(c.full), FormatVersionString("N", c.major, c.minor, c.build, c.revision, FALSE)) << c.full;
        EXPECT_EQ(CString(c.numbers), FormatVersionString("N", c.major, c.minor, c.build, c.revision, TRUE))
            << c.full;
    }
}

TEST(VersionString, ReadsTheProgramsOwnVersionResource)
{
    CString program = GetAppFolder() + "..\\Velmora.exe";
    EXPECT_EQ(CString("Velmora version 1.3.27"), GetVersionStringOf(program, FALSE));
    EXPECT_EQ(CString("1.3.27"), GetVersionStringOf(program, TRUE));

    CVersionInfoBlock block;
    ASSERT_TRUE(block.Create(program));
    EXPECT_EQ(CString("Velmora"), block.GetValue("ProductName"));
    // Naming the translation must give the same value as leaving the choice to the block, since it
    // is the one FindTranslation reports below.
    EXPECT_EQ(CString("Velmora"), block.GetValue("ProductName", 0x040904b0));
    DWORD dwTranslation = 0;
    EXPECT_TRUE(block.FindTranslation(dwTranslation));
    EXPECT_EQ(0x040904b0u, dwTranslation);
    EXPECT_EQ(CString(""), block.GetValue("NoSuchValue"));
    // The block's own version text keeps the four numbers, with the zero that the formatted text
    // drops.
    EXPECT_EQ(CString("1.3.27.0"), block.GetFileVersion());
    EXPECT_EQ(CString("1.3.27.0"), block.GetProductVersion());
    // After Release the getters must answer with an empty string instead of the values read
    // before.
    block.Release();
    EXPECT_EQ(CString(""), block.GetFileVersion());
}

TEST(VersionString, TheRunningProgramsVersion)
{
    // the test programs carry the program's resources
    EXPECT_EQ(CString("Velmora version 1.3.27"), GetVersionString(FALSE));
    EXPECT_EQ(CString("1.3.27"), GetVersionString(TRUE));
}

TEST(VersionString, AFileWithoutAVersionResource)
{
    CString helper = GetAppFolder() + "crash_helper.exe";
    // With no version to read, the text falls back to a fixed word, not to an empty string.
    EXPECT_EQ(CString("Application"), GetVersionStringOf(helper, FALSE));
    CVersionInfoBlock block;
    EXPECT_FALSE(block.Create(helper));
    EXPECT_FALSE(block.Create("C:\\no such file.exe"));
    EXPECT_EQ(CString(""), block.GetValue("ProductName"));
}

// A version resource without a translation list has no product name, but its version counts.
TEST(VersionString, AResourceWithoutATranslationList)
{
    CString program = GetAppFolder() + "no_translation_version.exe";
    // The leading space is what remains of "name version" when the product name is empty.
    EXPECT_EQ(CString(" version 2.5"), GetVersionStringOf(program, FALSE));
    EXPECT_EQ(CString("2.5"), GetVersionStringOf(program, TRUE));
    CVersionInfoBlock block;
    EXPECT_FALSE(block.Create(program)) << "no translation to take";
    // Load succeeds where Create fails, because Create also wants a translation; the version
    // numbers can be read without one.
    ASSERT_TRUE(block.Load(program));
    DWORD dwTranslation = 1;
    EXPECT_FALSE(block.FindTranslation(dwTranslation));
    EXPECT_EQ(CString("2.5.0.0"), block.GetFileVersion());
    EXPECT_EQ(CString("Listed nowhere"), block.GetValue("ProductName", 0x040904b0)) << "the table is there";
}

TEST(VersionString, WindowsVersionHasAText)
{
    CString text;
    ASSERT_TRUE(GetWindowsVersionText(text));
    EXPECT_FALSE(text.IsEmpty());
}

}  // namespace
