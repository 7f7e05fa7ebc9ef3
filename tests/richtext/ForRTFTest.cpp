/*
 * Tests the conversion between twips and measurement texts in both directions, then the lookup of
 * document types and the reading of command line parameters. PrintTwips and ParseMeasurement work
 * in the unit last given to SetUnits, so each case sets it first. The fixture loads the unit
 * abbreviations before each test.
 */
#include <gtest/gtest.h>
#include <climits>
#include "richtext/DocType.h"
#include "richtext/ForRTF.h"
#include "support/TempFolder.h"

namespace {

// Runs a case in one unit and puts the unit back.
class UnitsFixture : public testing::Test
{
protected:
    void SetUp() override { options.LoadUnitAbbreviations(); }
    CForRTF options;
};

// The round-trip test counts from kInches to kPicas, so the values must stay consecutive.
enum { kInches = 0, kCentimetres = 1, kPoints = 2, kPicas = 3 };

TEST_F(UnitsFixture, PrintTwipsDropsTrailingZeroDecimals)
{
    // The value is rounded to two decimals before zeros are dropped: 1445 / 1440 = 1.003 prints as
    // 1, but 1450 / 1440 = 1.007 prints as 1.01.
    struct { int units; int twips; const char* text; } cases[] = {
        { kCentimetres, 1440, "2.54 cm" }, { kCentimetres, 568, "1 cm" }, { kCentimetres, -568, "-1 cm" },
        { kInches, 720, "0.5\"" }, { kInches, 1440, "1\"" }, { kInches, 1800, "1.25\"" },
        { kPoints, 240, "12 pt" }, { kPoints, 230, "11.5 pt" }, { kPicas, 360, "1.5 pi" },
        { kInches, 0, "0\"" }, { kInches, 1445, "1\"" }, { kInches, 1439, "1\"" },
        { kInches, 1450, "1.01\"" }, { kCentimetres, 570, "1 cm" },
    };
    for (auto& c : cases) {
        options.SetUnits(c.units);
        EXPECT_EQ(CString(c.text), options.PrintTwips(c.twips, 2)) << c.twips;
    }
}

TEST_F(UnitsFixture, ParseMeasurementReadsNumbersAndAnyUnitsAbbreviation)
{
    // A number without a unit counts in the current one; a unit in the text overrides it. Results
    // are rounded to whole twips: 2.54 * 568 = 1442.72 becomes 1443. Numbers too large for an int
    // are refused.
    struct { int units; const char* text; BOOL ok; int twips; } cases[] = {
        { kInches, "2", TRUE, 2880 },
        { kInches, "-0.5", TRUE, -720 },
        { kInches, "1.25\"", TRUE, 1800 },
        { kInches, "1 cm", TRUE, 568 },
        { kCentimetres, "2.54 cm", TRUE, 1443 },
        { kCentimetres, "1", TRUE, 568 },
        { kCentimetres, "1 in", TRUE, 1440 },
        { kPoints, "12 pt  ", TRUE, 240 },
        { kInches, "2 furlongs", FALSE, -1 },
        { kInches, "", FALSE, -1 },
        { kInches, "cm", FALSE, -1 },
        { kInches, "2cm", TRUE, 1136 },
        { kInches, "3 PT", TRUE, 60 },
        { kInches, "1 inches", TRUE, 1440 },
        { kPicas, "2", TRUE, 480 },
        { kInches, "1.5 \" x", FALSE, -1 },
        { kInches, "nan", FALSE, -1 },
        { kInches, "inf", FALSE, -1 },
        { kInches, "1e30", FALSE, -1 },
        { kInches, "-1e30 cm", FALSE, -1 },
    };
    for (auto& c : cases) {
        options.SetUnits(c.units);
        // Set anew for each case, as a refused text must leave the output untouched.
        int twips = -1;
        EXPECT_EQ(c.ok, options.ParseMeasurement(c.text, twips)) << c.text;
        EXPECT_EQ(c.twips, twips) << c.text;
    }
}

TEST_F(UnitsFixture, PrintedTextParsesBackToTheSameValue)
{
    for (int units = kInches; units <= kPicas; ++units) {
        options.SetUnits(units);
        for (int twips : { 0, 20, 568, 720, 1440, 2880, -1440 }) {
            int back = 0;
            ASSERT_TRUE(options.ParseMeasurement(options.PrintTwips(twips, 2), back));
            // Two decimals can be off by 0.005 units, which is a 200th of a unit, and rounding to
            // whole twips adds up to one more. For inches that allows 1440 / 200 + 1 = 8 twips.
            EXPECT_NEAR(twips, back, options.GetTPU() / 200 + 1) << units << " " << twips;
        }
    }
}

TEST(DocTypes, DetectorReadsTheFirstBytesOrTheExtension)
{
    TempFolder folder;
    // Recognised contents win over the extension, as with b.txt; an empty file is judged by its
    // extension, whatever its case. The size is given separately because two samples contain zero
    // bytes.
    struct { const char* name; const char* bytes; size_t size; int type; } cases[] = {
        { "a.rtf", "", 0, RD_RICHTEXT },
        { "a.DOC", "", 0, RD_WORD97 },
        { "a.txt", "", 0, RD_TEXT },
        { "b.txt", "{\\rtf1 x}", 9, RD_RICHTEXT },
        { "c.bin", "\xDB\xA5\x2D\x00zz", 6, RD_WINWORD2 },
        { "d.bin", "MZ\x90", 3, RD_EXE },
        { "e.bin", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8, RD_TEXT },
        { "f.bin", "\x31\xBE\x00\x00", 4, RD_TEXT },
    };
    for (auto& c : cases) {
        std::string path = folder / c.name;
        TempFolder::WriteFile(path, std::string(c.bytes, c.size));
        EXPECT_EQ(c.type, GetDocTypeFromName(path.c_str())) << c.name;
    }
    // A file that can't be opened gives -1 even though its extension is known.
    EXPECT_EQ(-1, GetDocTypeFromName((folder / "missing.rtf").c_str()));
}

TEST(DocTypes, IndexesCountOnlyEnabledEntries)
{
    EXPECT_EQ(0, GetIndexFromType(RD_RICHTEXT, TRUE));
    EXPECT_EQ(3, GetIndexFromType(RD_ALLDOCUMENT, TRUE));
    EXPECT_EQ(-1, GetIndexFromType(RD_ALLDOCUMENT, FALSE));  // read only
    EXPECT_EQ(RD_TEXT, GetTypeFromIndex(1, FALSE));
    EXPECT_EQ(-1, GetTypeFromIndex(9, TRUE));
    EXPECT_EQ(CString(".rtf"), GetDocTypeName(RD_RICHTEXT));
}

TEST(CommandLine, TextModeIsOnlyTheFlagT)
{
    CVelmoraCommandLineInfo flag, plain;
    flag.ParseParam("t", TRUE, TRUE);
    // The same letter without the flag is a file name.
    plain.ParseParam("t", FALSE, TRUE);
    EXPECT_TRUE(flag.m_bForceTextMode);
    EXPECT_FALSE(plain.m_bForceTextMode);
    EXPECT_EQ(CString("t"), plain.m_strFileName);
}

}  // namespace
