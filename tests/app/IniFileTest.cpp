// A settings write keeps every other line of the file, and never replaces a file that
// is there but cannot be read (held by another program) with one holding the new key alone.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "app/IniFile.h"
#include "support/TempFolder.h"

namespace {

const char* const kSettings = "[Settings]\r\nm_bAutoSave=1\r\nm_iLanguage=2\r\n";

TEST(IniFile, WriteReplacesTheKeyAndKeepsTheOthers)
{
    TempFolder dir;
    TempFolder::WriteFile(dir / "VlmSettings.ini", kSettings);
    CIniFile ini;
    ini.SetFile((dir / "VlmSettings.ini").c_str());
    EXPECT_NE(0, ini.WriteString("Settings", "m_iLanguage", "3"));
    EXPECT_EQ("[Settings]\r\nm_bAutoSave=1\r\nm_iLanguage=3\r\n", TempFolder::ReadFile(dir / "VlmSettings.ini"));

    // a missing file is made
    ini.SetFile((dir / "New.ini").c_str());
    EXPECT_NE(0, ini.WriteString("Settings", "m_iLanguage", "1"));
    EXPECT_EQ("[Settings]\r\nm_iLanguage=1\r\n", TempFolder::ReadFile(dir / "New.ini"));
}

TEST(IniFile, FileThatCannotBeReadIsLeftWhole)
{
    TempFolder dir;
    std::string path = dir / "VlmSettings.ini";
    TempFolder::WriteFile(path, kSettings);
    // another program holds it and lets nobody read it, though it could be replaced
    HANDLE hHeld = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    CIniFile ini;
    ini.SetFile(path.c_str());
    EXPECT_EQ(0, ini.WriteString("Settings", "m_iLanguage", "3"));
    ::CloseHandle(hHeld);
    EXPECT_EQ(kSettings, TempFolder::ReadFile(path));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((path + ".new").c_str()));
}

// The section lists: names in file order (an empty name left out), a section's
// key=value lines (other lines left out), and a section counting as there only with a key.
TEST(IniFile, SectionNamesAndEntries)
{
    TempFolder dir;
    std::string path = dir / "Lists.ini";
    TempFolder::WriteFile(path, "[Settings]\r\n a = 1 \r\nno key here\r\nb=\r\n\r\n[]\r\nc=3\r\n"
                                "[ Empty ]\r\n; a note\r\n[Last]\r\nd=x=y\r\n");
    CIniFile ini;
    ini.SetFile(path.c_str());
    auto list = [](const CStringArray& items) {
        std::string text;
        for (int i = 0; i < items.GetSize(); ++i)
            text += std::string(items[i]) + "|";
        return text;
    };
    EXPECT_EQ("Settings|Empty|Last|", list(ini.GetSectionNames()));
    EXPECT_EQ("a=1|b=|", list(ini.GetSectionEntries("settings")));
    EXPECT_EQ("d=x=y|", list(ini.GetSectionEntries("Last")));
    EXPECT_EQ("", list(ini.GetSectionEntries("Empty")));
    EXPECT_EQ("", list(ini.GetSectionEntries("Missing")));
    EXPECT_TRUE(ini.SectionExists("Settings"));
    EXPECT_TRUE(ini.SectionExists("Last"));
    EXPECT_FALSE(ini.SectionExists("Empty"));
    EXPECT_FALSE(ini.SectionExists("Missing"));

    ini.SetFile((dir / "None.ini").c_str());
    EXPECT_EQ("", list(ini.GetSectionNames())) << "a file that is not there has none, and the list is emptied";
    EXPECT_FALSE(ini.SectionExists("Settings"));
}

}  // namespace
