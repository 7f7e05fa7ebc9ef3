/*
 * Checks a reminder's starting values, its copy, its archive record in two versions, the rule for
 * when it falls due and the names of its types. The record tests compare the stored form with byte
 * images built by hand, so a change in field order or width shows even when storing and loading
 * still agree with each other. The due tests run a table of moments through IsDueAt, which also
 * writes the last firing when it answers yes. ExpectSame, Filled and At supply the comparison, a
 * filled record and short dates.
 */
#include "model/Remind.h"
#include "app/Translator.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
// A date-time as the archive stores it: int32 status, then the 8-byte date.
ByteImage DateBytes(const COleDateTime& date)
{
    CByteImageBuilder builder;
    builder.Int(date.GetStatus());
    BYTE bytes[8];
    DATE dt = date.m_dt;
    // Copies the date's bytes in memory order, with no conversion, so the image holds exactly the
    // bytes of the floating-point day number.
    memcpy(bytes, &dt, sizeof bytes);
    for (BYTE b : bytes)
        builder.Byte(b);
    return builder.Image();
}

// The fields of a reminder record up to the note path, as both versions hold them.
CByteImageBuilder RecordStart(int nType, const COleDateTime& time, const COleDateTime& date)
{
    CByteImageBuilder builder;
    // The order here is the format: type, time, date, text, active flag as a single byte, folder
    // index, the two reserved numbers, folder name and note path. Moving one call shifts all the
    // bytes behind it.
    builder.Int(nType).Bytes(DateBytes(time)).Bytes(DateBytes(date)).Str("Call back").Byte(1)
        .Int(2).Int(0).Int(0).Str("Work").Str("Projects/Plan");
    return builder;
}

// Dates are compared by their raw number, and m_Time by its status as well, so a time marked
// invalid must come through with both parts unchanged.
void ExpectSame(const CRemind& expected, const CRemind& actual)
{
    EXPECT_EQ(expected.m_iFolderIndex, actual.m_iFolderIndex);
    EXPECT_EQ(expected.m_iReserved1, actual.m_iReserved1);
    EXPECT_EQ(expected.m_iReserved2, actual.m_iReserved2);
    EXPECT_STREQ(expected.m_strFolderName, actual.m_strFolderName);
    EXPECT_STREQ(expected.m_strNotePath, actual.m_strNotePath);
    EXPECT_EQ(expected.m_iType, actual.m_iType);
    EXPECT_EQ(expected.m_Time.m_dt, actual.m_Time.m_dt);
    EXPECT_EQ(expected.m_Time.GetStatus(), actual.m_Time.GetStatus());
    EXPECT_EQ(expected.m_Date.m_dt, actual.m_Date.m_dt);
    EXPECT_STREQ(expected.m_strText, actual.m_strText);
    EXPECT_EQ(expected.m_LastFired.m_dt, actual.m_LastFired.m_dt);
    EXPECT_EQ(expected.m_bActive, actual.m_bActive);
}

// Every field differs from what the constructor sets, for example active 0 against 1 and folder
// index 2 against -1, so a field that Clone or Serialize forgets cannot pass by chance.
CRemind Filled()
{
    CRemind remind;
    remind.m_iFolderIndex = 2;
    remind.m_iReserved1 = 0;
    remind.m_iReserved2 = 0;
    remind.m_strFolderName = "Work";
    remind.m_strNotePath = "Projects/Plan";
    remind.m_iType = CRemind::weekly;
    remind.m_Time = COleDateTime(1899, 12, 30, 8, 15, 0);
    remind.m_Date = COleDateTime(2024, 2, 29, 0, 0, 0);
    remind.m_strText = "Call back";
    remind.m_LastFired = COleDateTime(2024, 3, 7, 8, 15, 2);
    remind.m_bActive = 0;
    return remind;
}

// Parts left out are zero, so At(2024, 5, 10) is midnight. 30 December 1899 is day zero of the
// date type, so At(1899, 12, 30, 8) holds nothing but the time of day, 8/24.
COleDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(y, mo, d, h, mi, s);
}
}

TEST(Remind, NewReminderIsOnceActiveAndNow)
{
    // The clock is read on both sides of the constructor, and the bounds below include equality
    // because all the readings may fall on the same tick.
    COleDateTime before = COleDateTime::GetCurrentTime();
    CRemind remind;
    COleDateTime after = COleDateTime::GetCurrentTime();
    EXPECT_EQ(-1, remind.m_iFolderIndex);
    EXPECT_EQ(-1, remind.m_iReserved1);
    EXPECT_EQ(-1, remind.m_iReserved2);
    EXPECT_TRUE(remind.m_strFolderName.IsEmpty());
    EXPECT_TRUE(remind.m_strNotePath.IsEmpty());
    EXPECT_TRUE(remind.m_strText.IsEmpty());
    EXPECT_EQ(CRemind::once, remind.m_iType);
    EXPECT_EQ(1, remind.m_bActive);
    for (const COleDateTime* pDate : {&remind.m_Time, &remind.m_Date, &remind.m_LastFired})
    {
        EXPECT_GE(pDate->m_dt, before.m_dt);
        EXPECT_LE(pDate->m_dt, after.m_dt);
    }
}

TEST(Remind, CloneCopiesEveryFieldIntoItsOwnRecord)
{
    CRemind original = Filled();
    std::unique_ptr<CRemind> pCopy(original.Clone());
    ExpectSame(original, *pCopy);
    pCopy->m_strText = "changed";
    EXPECT_STREQ("Call back", original.m_strText);
}

TEST(Remind, RecordRoundTripsFieldByField)
{
    CRemind custom = Filled();
    custom.m_iType = CRemind::custom;
    // 70000 characters exceed what a 16-bit length can hold, so the archive has to use its longest
    // form of string length, which the short texts never reach.
    custom.m_strText = CString(std::string(70000, 'x').c_str());
    custom.m_strNotePath.Empty();
    // Setting the status leaves the day number alone, so the record holds an invalid time that
    // still has a value to carry over.
    custom.m_Time.SetStatus(COleDateTime::invalid);
    const CRemind cases[] = {Filled(), custom};
    for (const CRemind& original : cases)
    {
        // One Serialize both stores and loads, so it runs on a changeable copy, and the result is
        // compared with the untouched original.
        CRemind source = original;
        ByteImage image = StoreToBytes([&](CArchive& ar) { source.Serialize(ar, CRemind::kRecordVersion); });
        CRemind loaded;
        LoadFromBytes(image, [&](CArchive& ar) { loaded.Serialize(ar, CRemind::kRecordVersion); });
        ExpectSame(original, loaded);
    }
}

TEST(Remind, ReadsTheByteImageOfEveryStreamVersion)
{
    const COleDateTime time = At(1899, 12, 30, 8, 15, 0), date = At(2024, 2, 29), fired = At(2024, 3, 7, 9);
    CRemind expected;
    expected.m_iType = CRemind::monthly;
    expected.m_Time = time;
    expected.m_Date = date;
    expected.m_strText = "Call back";
    expected.m_bActive = 1;
    expected.m_iFolderIndex = 2;
    expected.m_iReserved1 = expected.m_iReserved2 = 0;
    expected.m_strFolderName = "Work";
    expected.m_strNotePath = "Projects/Plan";

    // version 2 carries the last firing
    ByteImage v2 = RecordStart(CRemind::monthly, time, date).Bytes(DateBytes(fired)).Image();
    CRemind loaded2;
    LoadFromBytes(v2, [&](CArchive& ar) { loaded2.Serialize(ar, 2); });
    expected.m_LastFired = fired;
    ExpectSame(expected, loaded2);
    // Storing the loaded record must give back the same bytes. This pins the written layout, where
    // a round trip alone would pass if reading and writing changed together.
    CRemind source = loaded2;
    EXPECT_EQ(v2, StoreToBytes([&](CArchive& ar) { source.Serialize(ar, 2); }));

    // version 1 ends with the note path; the last firing keeps the time of loading
    ByteImage v1 = RecordStart(CRemind::monthly, time, date).Image();
    CRemind loaded1;
    // Has to be taken before loading: version 1 has no last firing to read, so the value set by
    // the constructor is the one expected afterwards.
    COleDateTime constructed = loaded1.m_LastFired;
    LoadFromBytes(v1, [&](CArchive& ar) { loaded1.Serialize(ar, 1); });
    expected.m_LastFired = constructed;
    ExpectSame(expected, loaded1);

    // a version-1 stream read as version 2 runs out of bytes instead of inventing a date
    CRemind misread;
    EXPECT_EQ("archive", LoadOutcome(v1, [&](CArchive& ar) { misread.Serialize(ar, 2); }));
}

TEST(Remind, DamagedOrNewerRecordRaisesAnArchiveError)
{
    ByteImage good = RecordStart(CRemind::daily, At(1899, 12, 30, 8), At(2024, 1, 1))
                         .Bytes(DateBytes(At(2024, 1, 1))).Image();
    // Cuts the record at every third length, beginning with nothing at all. Each cut is shorter
    // than the whole, so each must fail.
    for (size_t n = 0; n < good.size(); n += 3)
    {
        ByteImage truncated(good.begin(), good.begin() + n);
        CRemind loaded;
        EXPECT_EQ("archive", LoadOutcome(truncated, [&](CArchive& ar) { loaded.Serialize(ar, 2); })) << n;
    }
    CRemind loaded;
    // The bytes are good and only the version number is too high, so the refusal has to come from
    // the number itself.
    EXPECT_EQ("archive", LoadOutcome(good, [&](CArchive& ar) { loaded.Serialize(ar, 3); }));

    // a text claiming nearly 4 GB in a record of a few dozen bytes
    ByteImage huge = CByteImageBuilder()
                         .Int(0).Bytes(DateBytes(At(2024, 1, 1))).Bytes(DateBytes(At(2024, 1, 1)))
                         .Byte(0xFF).Byte(0xFF).Byte(0xFF).Dword(0xFFFFFFF0).Str("x")
                         .Image();
    // The text's length is written as the archive's escapes, one byte FF and then a word FFFF,
    // followed by the 32-bit count 0xFFFFFFF0. Loading must end in an archive error although the
    // bytes behind it are only a few.
    EXPECT_EQ("archive", LoadOutcome(huge, [&](CArchive& ar) { loaded.Serialize(ar, 2); }));
}

// A repeating reminder is due once its first moment has come and the present lies in another day,
// week, month or year than the last firing. It is the calendar period that counts, not the time
// elapsed: a daily one fired on 9 May at 8:00 is due on 10 May at 7:00, only 23 hours later. A
// reminder of type once looks at its moment alone and ignores the last firing.
TEST(Remind, IsDueByRecurrenceAndPeriod)
{
    // Weeks follow the day of the year divided by 7: day 6 gives 0, days 7 and 13 give 1, day 14
    // gives 2, and days 365 and 366 both give 52. The year counts too, so 10 January of two years
    // is not the same week.
    const struct
    {
        const char* pszCase;
        int nType;
        // The rows give these four in this order, the date before the time. In the first row the
        // date's 23:00 and the time's 1 January 2000 are both ignored, which leaves 10 May 2024,
        // 8:00.
        COleDateTime date, time, lastFired, now;
        BOOL bDue;
    } cases[] = {
        // the moment is the date's day with the time's hour, minute and second
        {"once before the moment", CRemind::once, At(2024, 5, 10, 23), At(2000, 1, 1, 8), At(2024, 5, 10, 9), At(2024, 5, 10, 7, 59, 59), FALSE},
        {"once at the moment", CRemind::once, At(2024, 5, 10, 23), At(2000, 1, 1, 8), At(2024, 5, 10, 9), At(2024, 5, 10, 8), TRUE},
        {"once long after, fired since", CRemind::once, At(2024, 5, 10), At(1899, 12, 30, 8), At(2024, 6, 1), At(2024, 6, 1, 1), TRUE},
        {"daily, fired yesterday", CRemind::daily, At(2024, 1, 1), At(1899, 12, 30, 8), At(2024, 5, 9, 8), At(2024, 5, 10, 7), TRUE},
        {"daily, fired earlier today", CRemind::daily, At(2024, 1, 1), At(1899, 12, 30, 8), At(2024, 5, 10, 8), At(2024, 5, 10, 23), FALSE},
        {"daily, before the first moment", CRemind::daily, At(2024, 6, 1), At(1899, 12, 30, 8), At(2020, 1, 1), At(2024, 5, 31, 23), FALSE},
        {"daily, same day of the next month", CRemind::daily, At(2024, 1, 1), At(1899, 12, 30, 8), At(2024, 4, 5, 9), At(2024, 5, 5, 9), TRUE},
        {"daily, same day of the next year", CRemind::daily, At(2023, 1, 1), At(1899, 12, 30, 8), At(2023, 3, 5, 9), At(2024, 3, 5, 9), TRUE},
        {"daily, month end to the first", CRemind::daily, At(2024, 1, 1), At(1899, 12, 30, 0), At(2024, 1, 31, 23), At(2024, 2, 1), TRUE},
        {"daily, into a leap day", CRemind::daily, At(2024, 1, 1), At(1899, 12, 30, 0), At(2024, 2, 28, 12), At(2024, 2, 29, 12), TRUE},
        {"daily, out of a leap day", CRemind::daily, At(2024, 1, 1), At(1899, 12, 30, 0), At(2024, 2, 29, 12), At(2024, 3, 1, 0, 0, 1), TRUE},
        {"daily, over the year end", CRemind::daily, At(2023, 1, 1), At(1899, 12, 30, 0), At(2023, 12, 31, 23), At(2024, 1, 1), TRUE},
        {"weekly, day 6 to day 7", CRemind::weekly, At(2023, 1, 1), At(1899, 12, 30, 0), At(2024, 1, 6), At(2024, 1, 7), TRUE},
        {"weekly, day 7 to day 13", CRemind::weekly, At(2023, 1, 1), At(1899, 12, 30, 0), At(2024, 1, 7), At(2024, 1, 13, 23), FALSE},
        {"weekly, exactly a week later", CRemind::weekly, At(2023, 1, 1), At(1899, 12, 30, 0), At(2024, 1, 7), At(2024, 1, 14), TRUE},
        {"weekly, same week of the next year", CRemind::weekly, At(2022, 1, 1), At(1899, 12, 30, 0), At(2023, 1, 10), At(2024, 1, 10), TRUE},
        {"weekly, over the year end", CRemind::weekly, At(2022, 1, 1), At(1899, 12, 30, 0), At(2023, 12, 30), At(2024, 1, 2), TRUE},
        {"weekly, day 365 to 366 of a leap year", CRemind::weekly, At(2022, 1, 1), At(1899, 12, 30, 0), At(2024, 12, 30), At(2024, 12, 31), FALSE},
        {"monthly, same month", CRemind::monthly, At(2023, 1, 1), At(1899, 12, 30, 0), At(2024, 3, 1), At(2024, 3, 31, 23), FALSE},
        {"monthly, exactly a month later", CRemind::monthly, At(2023, 1, 1), At(1899, 12, 30, 0), At(2024, 2, 15), At(2024, 3, 15), TRUE},
        {"monthly, month end to the first", CRemind::monthly, At(2023, 1, 1), At(1899, 12, 30, 0), At(2024, 1, 31, 23), At(2024, 2, 1), TRUE},
        {"monthly, same month of the next year", CRemind::monthly, At(2022, 1, 1), At(1899, 12, 30, 0), At(2023, 3, 10), At(2024, 3, 10), TRUE},
        {"yearly, same year", CRemind::yearly, At(2023, 1, 1), At(1899, 12, 30, 0), At(2024, 1, 1), At(2024, 12, 31, 23), FALSE},
        {"yearly, exactly a year later", CRemind::yearly, At(2020, 2, 29), At(1899, 12, 30, 0), At(2023, 6, 1), At(2024, 6, 1), TRUE},
        {"yearly, over the year end", CRemind::yearly, At(2020, 1, 1), At(1899, 12, 30, 0), At(2023, 12, 31, 23), At(2024, 1, 1), TRUE},
        {"custom never", CRemind::custom, At(2020, 1, 1), At(1899, 12, 30, 0), At(2020, 1, 1), At(2024, 1, 1), FALSE},
        {"unknown never", 9, At(2020, 1, 1), At(1899, 12, 30, 0), At(2020, 1, 1), At(2024, 1, 1), FALSE},
    };
    for (const auto& c : cases)
    {
        CRemind remind;
        remind.m_iType = c.nType;
        remind.m_Date = c.date;
        remind.m_Time = c.time;
        remind.m_LastFired = c.lastFired;
        // Asked exactly once before the next check, because a yes overwrites the last firing and
        // so changes the answer to a second call.
        EXPECT_EQ(c.bDue, remind.IsDueAt(c.now)) << c.pszCase;
        // a due reminder records the firing; otherwise nothing changes
        EXPECT_EQ((c.bDue ? c.now : c.lastFired).m_dt, remind.m_LastFired.m_dt) << c.pszCase;
        if (c.bDue && c.nType != CRemind::once)
        {
            // The first call set the last firing to this very moment, so both now lie in one
            // period. The type once is left out above because it ignores the last firing and would
            // be due again.
            EXPECT_FALSE(remind.IsDueAt(c.now)) << c.pszCase << ": fired twice in one period";
        }
    }
}

TEST(Remind, InvalidMomentIsNeverDue)
{
    CRemind remind;
    remind.m_iType = CRemind::daily;
    remind.m_Date.SetStatus(COleDateTime::invalid);
    remind.m_LastFired = At(2020, 1, 1);
    EXPECT_FALSE(remind.IsDueAt(At(2024, 1, 1)));
}

TEST(Remind, TypeNamesPassThroughTheTranslator)
{
    const char* const english[] = {"Once", "Daily", "Weekly", "Monthly", "Yarly", "Custom"};
    CRemind remind;
    for (int nType = 0; nType < 6; ++nType)
    {
        remind.m_iType = nType;
        EXPECT_STREQ(english[nType], remind.GetTypeName());
    }
    // The translator is not handed to the reminder, yet its entries take effect below, so
    // constructing it is enough for GetTypeName to find it.
    CTranslator translator(TRUE);
    translator.SetTranslation("Daily", "Taeglich");
    translator.SetTranslation("NA", "n/v");
    remind.m_iType = CRemind::daily;
    EXPECT_STREQ("Taeglich", remind.GetTypeName());
    // A name without an entry in the translator comes back in its own wording.
    remind.m_iType = CRemind::yearly;
    EXPECT_STREQ("Yarly", remind.GetTypeName());
    // Numbers outside 0 to 5 give a plain "NA". It stays so although a translation for "NA" was
    // set above, so this answer does not go through the translator.
    for (int nType : {-1, 6, 100})
    {
        remind.m_iType = nType;
        EXPECT_STREQ("NA", remind.GetTypeName()) << nType;
    }
}
