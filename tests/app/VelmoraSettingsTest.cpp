/*
 * Checks the settings object against the ini files it reads and writes in the program folder. Some
 * tests write through the object and look at the raw value with the Windows profile functions;
 * others put raw text into the file and read it through the object. Between them they pin down the
 * file format in both directions, including older free-text entries that stand in for a missing
 * key. m_sFileName decides which file a call works on, so it has to be set before the first read
 * or write.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "app/FolderHelpers.h"
#include "app/VelmoraSettings.h"

namespace {

const char* const kSection = "Settings";

// A settings object over its own file in the program folder, removed afterwards.
class SettingsFile : public testing::Test
{
protected:
    // Both files go before the object is made, since a new object works with VlmSettings.ini until
    // m_sFileName is changed. Values left there by another test would otherwise become its
    // starting values.
    void SetUp() override
    {
        ::DeleteFileA(Path("VlmSettings.ini"));
        ::DeleteFileA(Path(kFile));
        settings = new CVelmoraSettings;
        settings->m_sFileName = kFile;
    }
    void TearDown() override
    {
        // The object goes before the files, so that nothing it might still write can bring one of
        // them back.
        delete settings;
        ::DeleteFileA(Path("VlmSettings.ini"));
        ::DeleteFileA(Path(kFile));
    }
    static CString Path(const char* name) { return GetAppFolder() + name; }
    static void WriteRaw(const char* text)
    {
        // Binary mode, so that the line ends reach the file exactly as given.
        FILE* f = fopen(Path(kFile), "wb");
        fputs(text, f);
        fclose(f);
    }
    static CString RawValue(const char* key)
    {
        // The default text tells a key that is not there from one with an empty value.
        char buf[256] = {};
        ::GetPrivateProfileStringA(kSection, key, "<missing>", buf, sizeof(buf), Path(kFile));
        return buf;
    }

    static constexpr const char* kFile = "SettingsTest.ini";
    CVelmoraSettings* settings = nullptr;
};

TEST_F(SettingsFile, IntegersAreStoredAsPlainDecimalText)
{
    struct { int value; const char* text; } cases[] = {
        { -5, "-5" }, { 0, "0" }, { 1000000, "1000000" }, { 2147483647, "2147483647" },
    };
    for (auto& c : cases) {
        settings->WriteInt(kSection, "n", c.value);
        EXPECT_EQ(CString(c.text), RawValue("n"));
        // The default 99 is none of the values in the table, so a value that was not found would
        // show.
        EXPECT_EQ(c.value, settings->GetInt(kSection, "n", 99));
    }
}

TEST_F(SettingsFile, IntegerReadingTakesLeadingDigitsOnly)
{
    // Leading blanks are skipped, a minus sign is taken, and reading stops at the first character
    // that is no digit. Text without digits gives 0 and not the default, which is kept for a key
    // that is missing.
    struct { const char* stored; int expected; } cases[] = {
        { " 42abc", 42 }, { "abc", 0 }, { "-17", -17 }, { "7 8", 7 },
    };
    for (auto& c : cases) {
        settings->WriteString(kSection, "n", c.stored);
        EXPECT_EQ(c.expected, settings->GetInt(kSection, "n", 99)) << c.stored;
    }
    settings->ClearKey(kSection, "n");
    EXPECT_EQ(99, settings->GetInt(kSection, "n", 99));
}

TEST_F(SettingsFile, KeyWithABlankIsFoundAgainAndNotDuplicated)
{
    settings->WriteInt(kSection, " Width", 366);
    // The blank is lost when the key is stored, so the second write has to find Width and replace
    // its value instead of adding a line.
    settings->WriteInt(kSection, " Width", 377);
    EXPECT_EQ(377, settings->GetInt(kSection, " Width", 0));
    EXPECT_EQ(CString("377"), RawValue("Width"));
    FILE* f = fopen(Path(kFile), "rb");
    char buf[512] = {};
    fread(buf, 1, sizeof(buf) - 1, f);
    fclose(f);
    // The inner search finds the first Width; the outer one starts a character later and must find
    // no other.
    EXPECT_EQ(nullptr, strstr(strstr(buf, "Width") + 1, "Width")) << buf;
}

TEST_F(SettingsFile, ByteBlocksUseTwoLettersPerByteLowNibbleFirst)
{
    // A stands for 0 and P for 15. 0x1F gives P for its low half and B for its high half, 0xA0
    // gives A and then K for 10, together PBAK.
    const BYTE bytes[] = { 0x1F, 0xA0 };
    settings->WriteBinary(kSection, "b", bytes, 2);
    EXPECT_EQ(CString("PBAK"), RawValue("b"));

    // A last letter without a partner is dropped, so PBA holds only one byte.
    struct { const char* stored; UINT count; BYTE first; } cases[] = {
        { "PBAK", 2, 0x1F }, { "PBA", 1, 0x1F }, { "AAPP", 2, 0x00 },
    };
    for (auto& c : cases) {
        settings->WriteString(kSection, "b", c.stored);
        BYTE* data = nullptr;
        UINT count = 0;
        ASSERT_TRUE(settings->GetBinary(kSection, "b", &data, &count)) << c.stored;
        EXPECT_EQ(c.count, count);
        EXPECT_EQ(c.first, data[0]);
        // GetBinary hands over an array made with new[], which the caller has to delete.
        delete[] data;
    }
    settings->ClearKey(kSection, "b");
    // Marker values that a failed read must leave alone; the pointer is only compared, not
    // followed.
    BYTE* untouched = (BYTE*)0x1;
    UINT count = 77;
    EXPECT_FALSE(settings->GetBinary(kSection, "b", &untouched, &count));
    EXPECT_EQ((BYTE*)0x1, untouched);
    EXPECT_EQ(77u, count);
}

TEST_F(SettingsFile, ByteBlockLongerThanTheOldReadBufferComesBackWhole)
{
    // 2000 bytes take 4000 letters in the file. The multiples of 7 run through all 256 byte values
    // before they repeat, so a shifted or cut block would not compare equal.
    BYTE bytes[2000];
    for (int i = 0; i < 2000; ++i)
        bytes[i] = (BYTE)(i * 7);
    settings->WriteBinary(kSection, "big", bytes, sizeof(bytes));
    BYTE* data = nullptr;
    UINT count = 0;
    ASSERT_TRUE(settings->GetBinary(kSection, "big", &data, &count));
    ASSERT_EQ(2000u, count);
    EXPECT_EQ(0, memcmp(bytes, data, count));
    delete[] data;
}

TEST_F(SettingsFile, OldFreeTextEntryIsTheFallbackForAMissingKey)
{
    // An older entry is the section, the key, an equals sign and a value closed by a dollar sign.
    // It is found even below the heading of another section, and its value may run over a line
    // end.
    WriteRaw("[Other]\r\nx=1\r\nSettings iNumBackCopies = 7$\r\nSettings Name = Ab\r\nc$\r\n"
             "Settings NoEnd = 5\r\n");
    EXPECT_EQ(7, settings->GetInt(kSection, "iNumBackCopies", 2));
    EXPECT_EQ(CString(""), RawValue("iNumBackCopies"));  // the key now exists, empty
    // The first read left an empty key behind, so an empty value must lead to the older entry as
    // well; otherwise this read would give the default 2.
    EXPECT_EQ(7, settings->GetInt(kSection, "iNumBackCopies", 2));
    settings->WriteInt(kSection, "iNumBackCopies", 3);
    // A value stored under the key wins over the 7 that is still in the older entry.
    EXPECT_EQ(3, settings->GetInt(kSection, "iNumBackCopies", 2));

    EXPECT_EQ(CString("Abc"), settings->GetString(kSection, "Name", "def"));  // lines joined
    EXPECT_EQ(4, settings->GetInt(kSection, "NoEnd", 4));  // no "$": no entry
}

TEST_F(SettingsFile, OtherFileNameIsUsedUntilSetBack)
{
    // The name is used anew in each call, so changing it moves the same object to another file.
    settings->m_sFileName = "StylesTest.ini";
    settings->WriteString("Styles", "k", "v");
    settings->m_sFileName = kFile;
    // k was written to the other file only, so the default comes back here.
    EXPECT_EQ(CString("d"), settings->GetString("Styles", "k", "d"));
    settings->m_sFileName = "StylesTest.ini";
    EXPECT_EQ(CString("v"), settings->GetString("Styles", "k", "d"));
    settings->m_sFileName = kFile;
    ::DeleteFileA(Path("StylesTest.ini"));
}

TEST(SettingsObject, FreshFolderGivesDefaultsAndSavesElevenKeys)
{
    CString path = GetAppFolder() + "VlmSettings.ini";
    ::DeleteFileA(path);
    {
        // The inner block ends the object's life before the file is examined, so that g_pSettings
        // can be seen both set and cleared.
        CVelmoraSettings settings;
        EXPECT_EQ(1, settings.bSetDef);
        EXPECT_EQ(2, settings.iDefType);
        EXPECT_EQ(2, settings.iNumBackCopies);
        EXPECT_EQ(VK_F12, settings.m_wActShortcutKeyCode);
        EXPECT_EQ(MOD_CONTROL | MOD_SHIFT, settings.m_wPasteShortcutKeyModifiers);
        EXPECT_EQ(1, settings.m_bEnableTreeIcons);
        EXPECT_EQ(1, settings.m_bShowTipsOnFolder);
        EXPECT_EQ(-1, settings.m_iCurrentView);
        EXPECT_EQ(-1, settings.m_iCurStyle);
        EXPECT_EQ(&settings, g_pSettings);
    }
    EXPECT_EQ(nullptr, g_pSettings);
    char keys[2048] = {};
    DWORD n = ::GetPrivateProfileSectionA("Settings", keys, sizeof(keys), path);
    int count = 0;
    // The section comes as a row of strings, each closed by a null. Each step jumps over one
    // string and its null, so the number of steps is the number of keys.
    for (DWORD i = 0; i < n; i += (DWORD)strlen(keys + i) + 1)
        ++count;
    EXPECT_EQ(11, count);
    ::DeleteFileA(path);
}

TEST(SettingsObject, DamagedFileGivesDefaults)
{
    CString path = GetAppFolder() + "VlmSettings.ini";
    FILE* f = fopen(path, "wb");
    // Control bytes, an unclosed heading, a line without a key, and a heading that does not start
    // its line: none of the names in here has a value, so the defaults must hold.
    const char junk[] = "\x01\x02[Settings\r\n==$$ iNumBackCopies\r\n\xff\xfe[Settings]\r\nm_bAllowOneInstance\r\n";
    // The last byte of the array is the null that ends the literal; it stays out of the file.
    fwrite(junk, 1, sizeof(junk) - 1, f);
    fclose(f);
    {
        CVelmoraSettings settings;
        EXPECT_EQ(2, settings.iNumBackCopies);
        EXPECT_EQ(0, settings.m_bAllowOneInstance);
        EXPECT_EQ(2, settings.iDefType);
    }
    ::DeleteFileA(path);
}

// The old entry gets the new one in its place, also across the line end it was broken
// at, and every other line stays; without an old entry the new one becomes a line of its own.
TEST_F(SettingsFile, RewriteOldEntryKeepsTheOtherLines)
{
    // In order, the rows show an entry matched in its joined form although a line end breaks it,
    // two occurrences both replaced, an empty old entry that appends after first ending the open
    // line, an old entry that is not found and changes nothing, and an empty file that gets the
    // new entry although an old one was named.
    struct Case
    {
        const char* pszFile;
        const char* pszOld;
        const char* pszExpected;
    } cases[] = {
        { "[Settings]\r\nx=1\r\nSettings Name = Ab\r\nc$\r\ny=2\r\n", "Settings Name = Abc$",
          "[Settings]\r\nx=1\r\nSettings Name = New$\r\ny=2\r\n" },
        { "Settings A = 1$ Settings A = 1$\r\n", "Settings A = 1$", "Settings Name = New$ Settings Name = New$\r\n" },
        { "[Settings]\r\nx=1", "", "[Settings]\r\nx=1\r\nSettings Name = New$\r\n" },
        { "[Settings]\r\nx=1\r\n", "Settings Gone = 1$", "[Settings]\r\nx=1\r\n" },
        { "", "Settings Name = Abc$", "Settings Name = New$\r\n" },
    };
    for (const Case& c : cases) {
        WriteRaw(c.pszFile);
        // Success is also reported when the old entry is not in the file and nothing is replaced.
        EXPECT_TRUE(CVelmoraSettings::RewriteOldEntry(Path(kFile), "Settings Name = New$", c.pszOld)) << c.pszFile;
        FILE* f = fopen(Path(kFile), "rb");
        char text[256] = {};
        fread(text, 1, sizeof(text) - 1, f);
        fclose(f);
        EXPECT_STREQ(c.pszExpected, text) << c.pszFile;
    }
    // The last row left the new entry in the file, and ordinary reading finds it there without its
    // dollar sign.
    EXPECT_EQ(CString("New"), settings->GetString(kSection, "Name", "def"));

    // a missing file is made; one that is there but cannot be read is left as it is
    ::DeleteFileA(Path(kFile));
    EXPECT_TRUE(CVelmoraSettings::RewriteOldEntry(Path(kFile), "Settings A = 1$", ""));
    EXPECT_EQ(1, settings->GetInt(kSection, "A", 0));
    // The open handle shares writing and deleting but not reading. A rewrite that ignored the
    // failed read could still overwrite the file, and the check after the handle is closed would
    // then miss the value 1.
    HANDLE hHeld = ::CreateFileA(Path(kFile), GENERIC_READ, FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    EXPECT_FALSE(CVelmoraSettings::RewriteOldEntry(Path(kFile), "Settings A = 2$", "Settings A = 1$"));
    ::CloseHandle(hHeld);
    EXPECT_EQ(1, settings->GetInt(kSection, "A", 0));
}

TEST(SettingsHelpers, DegreesToRadiansTakesWholeDegreesTimes0_0174)
{
    EXPECT_DOUBLE_EQ(0.0, DegreesToRadians(0));
    // 90 times 0.0174 is 1.566, while half of pi is about 1.571, so results differ slightly from
    // an exact conversion.
    EXPECT_DOUBLE_EQ(1.566, DegreesToRadians(90));
    EXPECT_DOUBLE_EQ(-6.264, DegreesToRadians(-360));
}

}  // namespace
