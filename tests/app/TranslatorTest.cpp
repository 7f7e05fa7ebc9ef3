/*
 * Checks a table that swaps texts for those of a language file and falls back to the text it was
 * given. The fixture writes the file's bytes and names the file in the translator;
 * LoadLanguageFile then fills the table, and Translate uses it only while m_iLanguage is not 0.
 * The translator can also be reached through a global pointer for as long as it lives.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include "app/BasedApp.h"
#include "app/Translator.h"
#include "support/TempFile.h"

namespace {

// A translator over a language file written by the test (ReadTextFile needs the application base).
class LanguageFile : public testing::Test
{
protected:
    void Write(const std::string& bytes)
    {
        // Binary mode keeps the mix of CR LF and LF just as the test wrote it.
        FILE* f = fopen(file.Path(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        // This only names the file; the table stays as it is until LoadLanguageFile is called.
        translator.m_sCurLanguageFile = file.Path();
    }

    // Members are built in this order and destroyed in reverse, so the application base outlives
    // the translator.
    CBasedApp app;
    TempFile file;
    // TRUE turns translation on; without an argument m_iLanguage starts at 0.
    CTranslator translator{ TRUE };
};

TEST_F(LanguageFile, LinesOfTwoQuotedTextsAreLookedUpExactly)
{
    // A line needs four quotation marks to make an entry, and whatever stands before, between or
    // after the two quoted texts is ignored.
    Write("\"File\" \"Datei\"\r\n"
          "  \"Edit\"\t\"Bearbeiten\"  \n"
          "prefix \"Open...\" = \"Oeffnen...\" suffix\r\n"
          "\"Empty\" \"\"\n"
          "\"Twice\" \"first\"\n"
          "\"Twice\" \"second\"\n"
          "\n"
          "\"Save\" only two quotes\n"
          "\"Close\" \"three\n"
          "no quotes at all\n"
          "\"Last\" \"line without end\"");
    translator.LoadLanguageFile();

    const struct { const char* source; const char* shown; } cases[] = {
        { "File", "Datei" },
        { "Edit", "Bearbeiten" },
        { "Open...", "Oeffnen..." },
        { "Empty", "" },
        { "Twice", "second" },
        { "Last", "line without end" },
        { "file", "file" },          // case matters
        { "File:", "File:" },        // so does a trailing colon
        { "File ", "File " },        // and a trailing blank
        { "Save", "Save" },          // two quotes add nothing
        { "Close", "Close" },        // three quotes add nothing
        { "Missing", "Missing" },
    };
    for (auto& c : cases)
        EXPECT_STREQ(c.shown, translator.Translate(c.source)) << c.source;
    // Eleven lines leave six entries: the second Twice replaces the first, and the empty line and
    // those with two, three or no quotes add nothing.
    EXPECT_EQ(6, translator.m_mapTranslations.GetCount());
}

TEST_F(LanguageFile, TranslationOffShowsEveryTextUnchanged)
{
    Write("\"File\" \"Datei\"\n");
    translator.LoadLanguageFile();
    // Switching off leaves the table filled, so switching on again needs no second load.
    translator.m_iLanguage = 0;
    EXPECT_STREQ("File", translator.Translate("File"));
    translator.m_iLanguage = 1;
    EXPECT_STREQ("Datei", translator.Translate("File"));
}

TEST_F(LanguageFile, MissingOrUnnamedFileLeavesTheTableAlone)
{
    // An entry put in by hand shows that a load which finds no file does not clear the table.
    translator.SetTranslation("Kept", "Behalten");
    translator.m_sCurLanguageFile = CString(file.Path()) + ".missing";
    translator.LoadLanguageFile();
    translator.m_sCurLanguageFile.Empty();
    translator.LoadLanguageFile();
    EXPECT_EQ(1, translator.m_mapTranslations.GetCount());
    EXPECT_STREQ("Behalten", translator.Translate("Kept"));
    EXPECT_STREQ("File", translator.Translate("File"));
}

TEST(Translator, StartsOffAndEmptyAndIsTheApplicationsWhileItLives)
{
    EXPECT_EQ(nullptr, g_pTranslator);
    {
        CTranslator translator;
        EXPECT_EQ(&translator, g_pTranslator);
        EXPECT_EQ(0, translator.m_iLanguage);
        EXPECT_TRUE(translator.m_sCurLanguageFile.IsEmpty());
        EXPECT_EQ(0, translator.m_mapTranslations.GetCount());
        // The entry is stored although translation is off, yet the source text is still what comes
        // back.
        translator.SetTranslation("File", "Datei");
        EXPECT_STREQ("File", translator.Translate("File"));
    }
    EXPECT_EQ(nullptr, g_pTranslator);
}

}  // namespace
