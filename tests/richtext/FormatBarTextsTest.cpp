/*
 * Checks the conversions behind the size and zoom combos without creating a window. CPointSize
 * turns twips into point text and typed text back into twips, leaving the range check to a
 * separate call. CZoomList keeps its percentages in falling order and translates between an
 * entry's text, its index and the ratio used by the editor.
 */
#include <gtest/gtest.h>
#include "richtext/PointSize.h"
#include "richtext/ZoomList.h"

namespace {

TEST(PointSize, TwipsToPointText)
{
    // Sizes are rounded to half points, with ties going up: 235 / 20 = 11.75 gives 12 and 225 / 20
    // = 11.25 gives 11.5. A negative value gives an empty text.
    struct { int twips; const char* text; } cases[] = {
        { 240, "12" }, { 230, "11.5" }, { 250, "12.5" }, { 210, "10.5" }, { 0, "0" },
        { 20, "1" }, { 32760, "1638" }, { 235, "12" }, { 225, "11.5" }, { -1, "" },
    };
    for (auto& c : cases)
        EXPECT_EQ(CString(c.text), CPointSize::TwipsToPointText(c.twips)) << c.twips;
}

TEST(PointSize, ParseTwipsOfTypedSizes)
{
    // Parsing doesn't enforce the range: 2000 points come back as 40000 twips and -3 as 0, and
    // IsValidTwips refuses both. Empty and non-numeric texts have separate codes so that callers
    // can treat them differently.
    struct { const char* text; int twips; } cases[] = {
        { "10.5", 210 }, { "12", 240 }, { "  9\t", 180 }, { "", CPointSize::kEmpty },
        { " \t ", CPointSize::kEmpty }, { "abc", CPointSize::kNotANumber }, { "12pt", CPointSize::kNotANumber },
        { "1 2", CPointSize::kNotANumber }, { "-3", 0 }, { "2000", 40000 }, { "0", 0 },
    };
    for (auto& c : cases)
        EXPECT_EQ(c.twips, CPointSize::ParseTwips(c.text)) << c.text;
    EXPECT_FALSE(CPointSize::IsValidTwips(0));
    EXPECT_FALSE(CPointSize::IsValidTwips(19));
    EXPECT_TRUE(CPointSize::IsValidTwips(20));
    // The limits are 1 and 1638 points at 20 twips each: 20 and 32760.
    EXPECT_TRUE(CPointSize::IsValidTwips(32760));
    EXPECT_FALSE(CPointSize::IsValidTwips(40000));
}

TEST(ZoomList, TextsInOrder)
{
    EXPECT_STREQ("1000%", CZoomList::Text(0));
    EXPECT_STREQ("750%", CZoomList::Text(1));
    EXPECT_STREQ("100%", CZoomList::Text(CZoomList::kDefaultIndex));
    EXPECT_STREQ("10%", CZoomList::Text(CZoomList::kCount - 1));
    EXPECT_STREQ("", CZoomList::Text(CZoomList::kCount));
    for (int i = 1; i < CZoomList::kCount; ++i)
        EXPECT_LT(CZoomList::LeadingNumber(CZoomList::Text(i)), CZoomList::LeadingNumber(CZoomList::Text(i - 1)));
}

TEST(ZoomList, RatiosOfThePercentages)
{
    // Not all ratios are in lowest terms, such as 22/20 for 110, so numerator and denominator are
    // compared one by one.
    struct { int percent; int num, den; } cases[] = {
        { 10, 1, 10 }, { 15, 15, 100 }, { 25, 1, 4 }, { 50, 1, 2 }, { 70, 7, 10 }, { 75, 3, 4 },
        { 80, 8, 10 }, { 85, 17, 20 }, { 90, 9, 10 }, { 95, 19, 20 }, { 100, 1, 1 }, { 110, 22, 20 },
        { 120, 120, 100 }, { 125, 25, 20 }, { 150, 3, 2 }, { 200, 2, 1 }, { 250, 5, 2 }, { 300, 3, 1 },
        { 400, 4, 1 }, { 490, 490, 100 }, { 500, 5, 1 }, { 750, 15, 2 }, { 1000, 10, 1 },
    };
    for (auto& c : cases) {
        int num = 0, den = 0;
        ASSERT_TRUE(CZoomList::RatioOf(c.percent, num, den)) << c.percent;
        EXPECT_EQ(c.num, num) << c.percent;
        EXPECT_EQ(c.den, den) << c.percent;
        // and the editor's answer reads back as the same entry
        CString text;
        text.Format("%d%%", c.percent);
        EXPECT_STREQ(text, CZoomList::Text(CZoomList::IndexFromText(CZoomList::TextFromRatio(num, den))));
    }
    int num = 0, den = 0;
    for (int other : { 0, 11, 65, 2000, -100 })
        EXPECT_FALSE(CZoomList::RatioOf(other, num, den)) << other;
}

TEST(ZoomList, ReportedRatiosToEntries)
{
    // A ratio of 0/0 must not divide and reads as 100. A percentage that isn't listed, such as
    // 333, keeps its text but maps to index 43, the 100% entry.
    struct { int num, den; const char* text; int index; } cases[] = {
        { 3, 2, "150", 37 }, { 110, 100, "110", 42 }, { 13, 7, "100", 43 }, { 0, 0, "100", 43 },
        { 10, 3, "10", 57 }, { 25, 7, "25", 54 }, { 333, 100, "333", 43 },
    };
    for (auto& c : cases) {
        CString text = CZoomList::TextFromRatio(c.num, c.den);
        EXPECT_EQ(CString(c.text), text) << c.num << "/" << c.den;
        EXPECT_EQ(c.index, CZoomList::IndexFromText(text)) << c.num << "/" << c.den;
    }
    EXPECT_EQ(125, CZoomList::LeadingNumber("125%"));
}

}
