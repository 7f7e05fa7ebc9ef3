/*
 * Checks single steps of the application object: loading and saving languages, favourites,
 * templates and edit histories, message filtering, exit, and deletion of the log. The object is
 * built but not started. The fixture points its help file path into a temporary folder, from which
 * the program folder follows, and gives it a settings object over a private file. The tests call
 * the load and save steps directly, so each first prepares the files, settings or registry values
 * that its step reads.
 */
#include <gtest/gtest.h>
#include <string>
#include "app/FolderHelpers.h"
#include "app/StringHelpers.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "support/TempFolder.h"

namespace {

// The application object (not started) with its program folder in a temporary folder and a
// settings object over a file of its own.
class VelmoraAppTest : public ::testing::Test
{
protected:
    VelmoraAppTest() : helpPath(folder / "Velmora.HLP")
    {
        // The program folder is derived from this path, so templates.txt and the Language folder
        // are looked for in the temporary folder.
        app.m_pszHelpFilePath = helpPath.c_str();
        settings = new CVelmoraSettings;
        settings->m_sFileName = "VelmoraAppTest.ini";
        app.m_pSettings = settings;
    }
    ~VelmoraAppTest() override
    {
        // The path is put together first, because the file name is taken from the object deleted
        // next. This file lies in the folder GetAppFolder names, not in the temporary one, so it
        // has to be removed by hand.
        CString file = GetAppFolder() + settings->m_sFileName;
        delete settings;
        // app is destroyed only after this body, so it must not be left with a pointer to the
        // deleted settings.
        app.m_pSettings = nullptr;
        ::DeleteFileA(file);
    }
    TempFolder folder;
    std::string helpPath;
    CVelmoraApp app;
    CVelmoraSettings* settings;
};

TEST_F(VelmoraAppTest, LanguagesTakeTheirIndexInTheListingAsId)
{
    ::CreateDirectoryA((folder / "Language").c_str(), nullptr);
    // readme.txt is no language, yet it takes up an index, which leaves a gap in the ids.
    for (const char* name : { "German.lg", "readme.txt", "Nepal.lg", "Portugal.lg" })
        TempFolder::WriteFile(folder / "Language\\" + name, "");
    app.m_strLanguageFolder = app.GetProgramFolder() + "Language\\";
    app.LoadLanguageList();
    CStringArray listing;
    GetAllFilesInThisFolder(app.m_strLanguageFolder, listing, FALSE, FALSE);
    ASSERT_EQ(3, app.m_aLanguages.GetSize());
    // The order is taken from the same listing function instead of being assumed. If readme.txt
    // comes at index 3, for example, id 40303 has no name, while the language at index 2 keeps
    // 40302.
    for (int i = 0; i < listing.GetSize(); ++i) {
        CString name = GetFileNameFromPath(listing[i]);
        CString expected = name == "readme.txt" ? CString() : name.Left(name.GetLength() - 3);
        EXPECT_EQ(expected, app.GetLanguageName(40300 + i)) << (const char*)name;
    }
    EXPECT_TRUE(app.GetLanguageName(40299).IsEmpty());
    app.FreeLanguageList();
    EXPECT_EQ(0, app.m_aLanguages.GetSize());
}

TEST_F(VelmoraAppTest, FavouritesSkipEmptyEntries)
{
    // Size says 3 but Favorite_1 is not written. The gap closes, so the value of Favorite_2 ends
    // up at index 1.
    app.WriteSettingInt("m_aFavorites", "Size", 3);
    app.WriteSettingString("m_aFavorites", "Favorite_0", "a.vlm");
    app.WriteSettingString("m_aFavorites", "Favorite_2", "c.vlm");
    app.LoadFavorites();
    ASSERT_EQ(2, app.m_aFavorites.GetSize());
    EXPECT_EQ(CString("c.vlm"), app.m_aFavorites[1]);
}

// Favourites that the file holds only in the older free-text form are read through its
// fallback, as other keys are; one in the current form wins over an older one; an entry at or
// past "Size" stays out. Saved, they are in the current form.
TEST_F(VelmoraAppTest, FavouritesOfTheOlderFormAreReadAndSavedInTheCurrentForm)
{
    const std::string path = (const char*)(GetAppFolder() + settings->m_sFileName);
    // An older entry ends with a dollar sign and may be broken by a line end, which drops out of
    // the value: Favorite_1 becomes "old b.vlm". Favorite_2 stands in both forms, and Favorite_3
    // lies past the Size of 3.
    TempFolder::WriteFile(path, "[Settings]\r\nWordWrap=1\r\n"
                                "m_aFavorites Size = 3$m_aFavorites Favorite_0 = a.vlm$\r\n"
                                "m_aFavorites Favorite_1 = old \r\nb.vlm$\r\n"
                                "m_aFavorites Favorite_2 = c.vlm$ m_aFavorites Favorite_3 = d.vlm$\r\n"
                                "[m_aFavorites]\r\nFavorite_2=new c.vlm\r\n");
    app.LoadFavorites();
    ASSERT_EQ(3, app.m_aFavorites.GetSize());
    EXPECT_EQ(CString("a.vlm"), app.m_aFavorites[0]);
    EXPECT_EQ(CString("old b.vlm"), app.m_aFavorites[1]);
    EXPECT_EQ(CString("new c.vlm"), app.m_aFavorites[2]);

    app.SaveFavorites();
    const struct { const char* pszKey; const char* pszValue; } saved[] = {
        { "Size", "3" }, { "Favorite_0", "a.vlm" }, { "Favorite_1", "old b.vlm" }, { "Favorite_2", "new c.vlm" } };
    // Read with the Windows function and not through the application, whose fallback would hide a
    // value that was left in the older form only.
    for (const auto& entry : saved) {
        char sz[64] = "";
        ::GetPrivateProfileStringA("m_aFavorites", entry.pszKey, "", sz, sizeof sz, path.c_str());
        EXPECT_STREQ(entry.pszValue, sz) << entry.pszKey;
    }
}

TEST_F(VelmoraAppTest, TemplatesFileRoundTripsThroughTheProgramFolder)
{
    app.LoadTemplates();  // no file: no templates
    EXPECT_EQ(0, app.m_aTemplates.GetSize());
    for (const char* key : { "to-do", "Sign" }) {
        CVelmoraTemplate* p = new CVelmoraTemplate;
        p->m_strKey = key;
        p->m_strText = "line 1\r\nline 2";
        app.m_aTemplates.Add(p);
    }
    ASSERT_TRUE(app.SaveTemplates());
    // The line breaks inside the texts must reach the disk as one CR LF each, without a second CR.
    EXPECT_EQ("to-do\r\n----------\r\nline 1\r\nline 2\r\n----------\r\n"
              "Sign\r\n----------\r\nline 1\r\nline 2\r\n----------\r\n",
              TempFolder::ReadFile(folder / "templates.txt"));
    // Loading replaces the list: the two templates are still in memory, and there must be two
    // afterwards, not four.
    app.LoadTemplates();
    ASSERT_EQ(2, app.m_aTemplates.GetSize());
    EXPECT_EQ(app.m_aTemplates[0], app.FindTemplate("to-do"));
    EXPECT_EQ(nullptr, app.FindTemplate("sign"));
    EXPECT_EQ(CString("line 1\r\nline 2"), app.FindTemplate("Sign")->m_strText);
    // a text holding the separator line is refused, naming it, and the file stays
    app.FindTemplate("Sign")->m_strText = "Best\r\n----------\r\nMe";
    CString strError;
    EXPECT_FALSE(app.SaveTemplates(&strError));
    EXPECT_NE(-1, strError.Find("\"Sign\"")) << (const char*)strError;
    // The first key and its separator take 7 + 12 = 19 bytes and the text is 14 long, so this cuts
    // out the text of to-do. The refused save has not emptied the file.
    EXPECT_EQ(CString("line 1\r\nline 2"), CString(TempFolder::ReadFile(folder / "templates.txt").substr(19, 14).c_str()));
    app.ClearTemplates();
    // An empty list is no reason to refuse: the save succeeds and leaves an empty file.
    ASSERT_TRUE(app.SaveTemplates());
    EXPECT_EQ("", TempFolder::ReadFile(folder / "templates.txt"));
}

TEST_F(VelmoraAppTest, MessageFiltersAndExit)
{
    MSG paint = { nullptr, WM_PAINT }, move = { nullptr, WM_MOUSEMOVE }, ncMove = { nullptr, WM_NCMOUSEMOVE };
    // FALSE leaves the message to the normal dispatching.
    EXPECT_FALSE(app.PreTranslateMessage(&paint));
    // Mouse moves, over the client area or the frame, must not set off idle processing each time;
    // a key press does.
    EXPECT_FALSE(app.IsIdleMessage(&move));
    EXPECT_FALSE(app.IsIdleMessage(&ncMove));
    MSG key = { nullptr, WM_KEYDOWN, 'A' };
    EXPECT_TRUE(app.IsIdleMessage(&key));
    // The exit request is recorded in the settings object, where it can be read although the
    // application was not started.
    app.OnAppExit();
    EXPECT_EQ(1, settings->m_bExitRequested);
}

}  // namespace

namespace {

// The find and replace histories lose each entry's leading white space; entries left empty are skipped.
TEST_F(VelmoraAppTest, EditHistoriesLoseLeadingWhiteSpace)
{
    const char* const kKey = "VelmoraAppTestHistory";
    // From here on the profile functions work in the registry under Software and this key, apart
    // from any values another key holds.
    app.SetRegistryKey(kKey);
    // Three of the five remain: the empty entry and the one of white space only vanish. Only the
    // front is trimmed, so the third keeps its trailing blank.
    const char* const finds[] = { "  two blanks", "", "\ttab and blank ", "plain", " \t " };
    app.WriteProfileInt("EDIT", "FINDSTRINGCOUNT", 5);
    for (int i = 0; i < 5; ++i)
        app.WriteProfileString("EDIT", "FINDSTRING" + IntToStr(i), finds[i]);
    app.WriteProfileInt("EDIT", "REPLACESTRINGCOUNT", 3);
    app.WriteProfileString("EDIT", "REPLACESTRING0", " ");
    app.WriteProfileString("EDIT", "REPLACESTRING1", "");
    app.WriteProfileString("EDIT", "REPLACESTRING2", "a b");
    // The histories are loaded together with Scintilla, which therefore has to be freed again.
    app.LoadScintillaAndHistory();
    app.FreeScintilla();
    // RegDeleteKeyA fails on a key that still has subkeys, so the removal goes from the inside
    // out. It comes before the checks because a failed ASSERT would leave the test and skip it.
    app.WriteProfileString("EDIT", nullptr, nullptr);  // the section goes, then its keys
    ::RegDeleteKeyA(HKEY_CURRENT_USER, CString("Software\\") + kKey + "\\" + app.m_pszProfileName);
    ::RegDeleteKeyA(HKEY_CURRENT_USER, CString("Software\\") + kKey);

    ASSERT_EQ(3, app.m_aFindStrings.GetSize());
    EXPECT_STREQ("two blanks", app.m_aFindStrings[0]);
    EXPECT_STREQ("tab and blank ", app.m_aFindStrings[1]);
    EXPECT_STREQ("plain", app.m_aFindStrings[2]);
    ASSERT_EQ(1, app.m_aReplaceStrings.GetSize());
    EXPECT_STREQ("a b", app.m_aReplaceStrings[0]);
}

}  // namespace

namespace {

// Kept outside the class, because the log no longer exists when the count is read.
int s_nLogsDeleted = 0;
struct CountedLog : CObject
{
    // CObject has a virtual destructor, so this also runs when the log is deleted through a base
    // pointer.
    ~CountedLog() override { ++s_nLogsDeleted; }
};

// Shut-down deletes a log that was given to the application, and clears it.
TEST_F(VelmoraAppTest, ShutDownDeletesTheLog)
{
    // The counter lasts as long as the process, so a repeated run would otherwise start from the
    // old count.
    s_nLogsDeleted = 0;
    app.m_pLog = new CountedLog;
    // Naming the class runs the base version of the shut-down, whatever a derived class overrides.
    app.CBasedApp::ExitInstance();
    EXPECT_EQ(1, s_nLogsDeleted);
    EXPECT_EQ(nullptr, app.m_pLog);
    app.CBasedApp::ExitInstance();  // none now: nothing more goes
    EXPECT_EQ(1, s_nLogsDeleted);
}

}  // namespace
