/*
 * Checks COleDateTime and its span type: building dates from parts and system times, reading the
 * parts back, formatting, parsing, arithmetic and archiving. A date is a count of days from 30
 * December 1899 with the time as the fraction, and many cases sit before that day, where the
 * fraction still counts forward from midnight. Other cases make sure that bad input ends in the
 * invalid status and not in a wrong date.
 */
#include "framework/Framework.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string Stored(const COleDateTime& date)
{
    // The archive lives in an inner scope because its destructor flushes what it has buffered; the
    // length is right only after that.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << date;
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(&bytes[0], static_cast<UINT>(bytes.size()));
    return bytes;
}

} // namespace

TEST(OleDateTime, ComponentsRoundTripAcrossTheRange)
{
    struct Case { int y, mo, d, h, mi, s; DATE dt; int dayOfWeek, dayOfYear; };
    // Before the origin the whole part picks the day and the size of the fraction gives the time:
    // -1.25 is 29 December at 6:00 and -1.75 is the same day at 18:00. Days of the week run from 1
    // for Sunday to 7 for Saturday. The first and last years allowed are 100 and 9999.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, 7, 364},
        {1900, 1, 1, 6, 0, 0, 2.25, 2, 1},
        {1899, 12, 29, 6, 0, 0, -1.25, 6, 363},
        {1899, 12, 29, 18, 0, 0, -1.75, 6, 363},
        {1800, 3, 1, 12, 0, 0, -36463.5, 7, 60},
        {2000, 2, 29, 23, 59, 59, 36585.0 + 86399.0 / 86400.0, 3, 60},
        {2024, 12, 31, 0, 0, 0, 45657.0, 3, 366},
        {100, 1, 1, 0, 0, 0, -657434.0, 6, 1},
        {9999, 12, 31, 23, 59, 59, 2958465.0 + 86399.0 / 86400.0, 6, 365},
    };
    for (const Case& c : cases) {
        COleDateTime date(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(COleDateTime::valid, date.GetStatus()) << c.y;
        // 1e-9 of a day is under a tenth of a millisecond, which allows for rounding of the
        // fraction but not for a wrong second.
        EXPECT_NEAR(c.dt, date.m_dt, 1e-9) << c.y << "-" << c.mo << "-" << c.d;
        COleDateTime back(c.dt);
        EXPECT_EQ(c.y, back.GetYear());
        EXPECT_EQ(c.mo, back.GetMonth());
        EXPECT_EQ(c.d, back.GetDay());
        EXPECT_EQ(c.h, back.GetHour());
        EXPECT_EQ(c.mi, back.GetMinute());
        EXPECT_EQ(c.s, back.GetSecond());
        EXPECT_EQ(c.dayOfWeek, back.GetDayOfWeek()) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(c.dayOfYear, back.GetDayOfYear()) << c.y << "-" << c.mo << "-" << c.d;
    }
}

TEST(OleDateTime, RejectsInvalidParts)
{
    struct Case { int y, mo, d, h, mi, s; };
    // Each row breaks one limit, such as year 99, 29 February in a year that is not a leap year,
    // day 0 or hour 24.
    const Case cases[] = {
        {99, 12, 31, 0, 0, 0}, {10000, 1, 1, 0, 0, 0}, {2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60},
    };
    for (const Case& c : cases) {
        COleDateTime date;
        // SetDateTime returns 1 for a failure, and afterwards the getters give -1.
        EXPECT_EQ(1, date.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(COleDateTime::invalid, date.GetStatus());
        EXPECT_EQ(-1, date.GetYear());
    }
    // 3e6 lies beyond 2958465, the day number of 31 December 9999.
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(3e6).GetStatus());
    EXPECT_STREQ("Invalid DateTime", COleDateTime(3e6).Format("%Y"));
    COleDateTime empty;
    empty.SetStatus(COleDateTime::null);
    EXPECT_STREQ("", empty.Format("%Y"));
}

TEST(OleDateTime, RoundsToTheNearestSecond)
{
    // 0.4 seconds before midnight rounds up to 00:00:00, and the carry must reach the day: 31
    // December and not the 30th.
    COleDateTime almostMidnight(1.0 - 0.4 / 86400.0);
    EXPECT_EQ(1899, almostMidnight.GetYear());
    EXPECT_EQ(31, almostMidnight.GetDay());
    EXPECT_EQ(0, almostMidnight.GetHour());
    EXPECT_EQ(0, almostMidnight.GetSecond());
}

TEST(OleDateTime, ConvertsSystemTimes)
{
    SYSTEMTIME st = {};
    st.wYear = 2021;
    st.wMonth = 7;
    st.wDay = 4;
    st.wHour = 13;
    st.wMinute = 14;
    st.wSecond = 15;
    COleDateTime date(st);
    SYSTEMTIME back;
    ASSERT_TRUE(date.GetAsSystemTime(back));
    EXPECT_EQ(2021, back.wYear);
    EXPECT_EQ(4, back.wDay);
    // SYSTEMTIME counts Sunday as 0, whereas GetDayOfWeek counts it as 1.
    EXPECT_EQ(0, back.wDayOfWeek) << "4 July 2021 was a Sunday";
    EXPECT_EQ(15, back.wSecond);

    __time64_t now = _time64(nullptr);
    COleDateTime fromTime(now);
    COleDateTime current = COleDateTime::GetCurrentTime();
    EXPECT_EQ(COleDateTime::valid, fromTime.GetStatus());
    // The two clocks are read one after the other, so a few seconds of difference are allowed; a
    // time zone mistake would be far larger.
    EXPECT_LT(std::fabs((current - fromTime).GetTotalSeconds()), 5.0);

    FILETIME utc;
    GetSystemTimeAsFileTime(&utc);
    EXPECT_LT(std::fabs((COleDateTime(utc) - current).GetTotalSeconds()), 5.0) << "taken as local time";
}

TEST(OleDateTime, FormatsWithStrftimeDirectives)
{
    COleDateTime date(2005, 3, 7, 14, 5, 9);
    struct Case { const char* format; const char* text; };
    // The # flag drops leading zeros, and the unknown directive %q is copied as it stands. Day 066
    // is 31 + 28 + 7.
    const Case cases[] = {
        {"%Y/%m/%d %H:%M:%S", "2005/03/07 14:05:09"},
        {"%y %#m/%#d %#H:%M", "05 3/7 14:05"},
        {"%I %p %j %w", "02 PM 066 1"},
        {"%a %A %b %B", "Mon Monday Mar March"},
        {"%x|%X|%c", "03/07/05|14:05:09|03/07/05 14:05:09"},
        {"100%% %q", "100% %q"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, date.Format(c.format)) << c.format;
    // A year before 1970 shows that formatting does not depend on the range of time_t.
    EXPECT_STREQ("1850/06/15 08:30:00", COleDateTime(1850, 6, 15, 8, 30, 0).Format("%Y/%m/%d %H:%M:%S"));
    EXPECT_FALSE(date.Format().IsEmpty());
    EXPECT_EQ(-1, COleDateTime(2005, 3, 7, 0, 0, 0).Format().Find(':')) << "midnight shows the date only";
    EXPECT_NE(-1, date.Format(VAR_TIMEVALUEONLY).Find("05"));
}

TEST(OleDateTime, ParsesTheAcceptedForms)
{
    struct Case { const char* text; const char* parsed; };
    // Missing seconds become 0, a missing time becomes midnight, and a time alone falls on the
    // origin day, 30 December 1899. Blanks around the text are ignored.
    const Case cases[] = {
        {"2019/11/02 07:08:09", "2019-11-02 07:08:09"},
        {"2019-11-02 07:08", "2019-11-02 07:08:00"},
        {"  2019-11-02  ", "2019-11-02 00:00:00"},
        {"2019/1/2", "2019-01-02 00:00:00"},
        {"23:59:58", "1899-12-30 23:59:58"},
        {"1700/02/28 12:00:00", "1700-02-28 12:00:00"},
    };
    for (const Case& c : cases) {
        COleDateTime date;
        EXPECT_TRUE(date.ParseDateTime(c.text)) << c.text;
        EXPECT_STREQ(c.parsed, date.Format("%Y-%m-%d %H:%M:%S")) << c.text;
    }
    for (const char* bad : {"", "2019/11", "2019-11/02", "2019/02/30", "12:60", "2019/11/02 x", "abc"}) {
        // Starts from a valid date, so the status shows that a failed parse does not leave the old
        // value standing as valid.
        COleDateTime date(2000, 1, 1, 0, 0, 0);
        EXPECT_FALSE(date.ParseDateTime(bad)) << bad;
        EXPECT_EQ(COleDateTime::invalid, date.GetStatus()) << bad;
    }
}

TEST(OleDateTime, SpanArithmeticAcrossTheOrigin)
{
    COleDateTime before(1899, 12, 29, 6, 0, 0);
    COleDateTime after(1899, 12, 30, 18, 0, 0);
    // The stored values are -1.25 and 0.75, whose plain difference is 2. The true distance is 1.5
    // days, so negative dates must be put on a straight time line before subtracting.
    COleDateTimeSpan span = after - before;
    EXPECT_DOUBLE_EQ(1.5, span.GetTotalDays());
    EXPECT_EQ(1, span.GetDays());
    EXPECT_EQ(12, span.GetHours());
    EXPECT_DOUBLE_EQ(36.0, span.GetTotalHours());
    EXPECT_TRUE(before < after);
    EXPECT_TRUE(after >= before);
    EXPECT_TRUE(before + span == after);
    EXPECT_TRUE(after - span == before);

    COleDateTime date(2020, 2, 28, 22, 30, 0);
    // 2020 is a leap year: one day leads to 29 February 22:30, and two hours and five seconds more
    // to 1 March 00:30:05.
    date += COleDateTimeSpan(1, 2, 0, 5);
    EXPECT_STREQ("2020-03-01 00:30:05", date.Format("%Y-%m-%d %H:%M:%S"));
    // Every part carries the sign. In seconds this is -(86400 + 3600 + 120 + 3) = -90123, and
    // divided by 60 it is -1502.05 minutes.
    COleDateTimeSpan negative = COleDateTime(2020, 1, 1, 0, 0, 0) - COleDateTime(2020, 1, 2, 1, 2, 3);
    EXPECT_EQ(-1, negative.GetDays());
    EXPECT_EQ(-1, negative.GetHours());
    EXPECT_EQ(-2, negative.GetMinutes());
    EXPECT_EQ(-3, negative.GetSeconds());
    EXPECT_DOUBLE_EQ(-90123.0, std::round(negative.GetTotalSeconds()));
    EXPECT_DOUBLE_EQ(-1502.05, std::round(negative.GetTotalMinutes() * 100) / 100);

    // Month 13 makes the date invalid, and the invalid status carries over into sums and
    // differences.
    COleDateTime broken(2000, 13, 1, 0, 0, 0);
    EXPECT_EQ(COleDateTime::invalid, (broken + span).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::invalid, (broken - date).GetStatus());
}

TEST(OleDateTime, ArchivesStatusThenDate)
{
    COleDateTime date(1899, 12, 29, 6, 0, 0); // -1.25
    std::string bytes = Stored(date);
    // Four bytes of status, 0 for valid, come before the eight bytes of the double, low byte
    // first. The length 12 is given because the text would otherwise end at its first zero byte.
    EXPECT_EQ(std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xF4\xBF", 12), bytes);
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    // Only the status is compared; the date stored with an invalid status is left open.
    EXPECT_EQ(std::string("\x01\x00\x00\x00", 4), Stored(bad).substr(0, 4));

    // The file is laid over the buffer of bytes, which must therefore stay alive and unchanged
    // while the archive reads.
    CMemFile file(reinterpret_cast<BYTE*>(&bytes[0]), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    COleDateTime back;
    ar >> back;
    EXPECT_TRUE(back == date);
    EXPECT_EQ(29, back.GetDay());
}
