/*
 * Formats one fixed date with every entry of the format table and compares the texts, so the order
 * of the table is pinned as well as its patterns.
 */
#include <gtest/gtest.h>
#include <clocale>
#include "richtext/CalendarFormats.h"

TEST(CalendarFormatsTest, TheFifteenFormatsOfOneDateInTheCLocale)
{
    // Day and month names follow the C runtime's locale, so it is set before the English texts are
    // compared.
    setlocale(LC_ALL, "C");
    SYSTEMTIME date = {};
    date.wYear = 2008;
    date.wMonth = 3;
    date.wDay = 5;
    const char* const kExpected[CCalendarFormats::kCount] = {
        "Wednesday, March 05, 2008", "05 March 2008 year", "05 March 2008 (Wednesday)", "05 March, 2008",
        "05 March 2008", "05-03-08", "05.03.08", "05/03/08", "2008-03-05", "2008.03.05 ", "03.05.08",
        "March, 05", "March 05, 2008 year", "March 05 2008 (Wednesday)", "03/05/08",
    };
    for (int i = 0; i < CCalendarFormats::kCount; ++i)
        EXPECT_STREQ(kExpected[i], CCalendarFormats::Format(date, CCalendarFormats::kFormats[i].pszFormat))
            << CCalendarFormats::kFormats[i].pszKey;
    EXPECT_EQ(1248, CCalendarFormats::kFormats[0].nBox);
    EXPECT_STREQ("m_bLong15", CCalendarFormats::kFormats[14].pszKey);
}
