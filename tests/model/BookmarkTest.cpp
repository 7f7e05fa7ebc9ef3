/*
 * Checks how bookmark records are stored, by running CBookmark::Serialize on archives held in
 * memory. Records are written and read back, read from byte images built by hand, and read from
 * images that are cut short or claim an impossible length. The hand-built images fix the stored
 * layout: one flag byte, three integers, then the folder name and the note path. A change that
 * breaks this layout fails here even if writing and reading still agree with each other.
 */
#include "model/Bookmark.h"
#include "model/VelmoraTemplate.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace
{
// Compares field by field with checks that don't stop the test, so one run reports all the fields
// that differ.
void ExpectSame(const CBookmark& expected, const CBookmark& actual)
{
    EXPECT_EQ(expected.m_bSet, actual.m_bSet);
    EXPECT_EQ(expected.m_iFolderIndex, actual.m_iFolderIndex);
    EXPECT_EQ(expected.m_iReserved1, actual.m_iReserved1);
    EXPECT_EQ(expected.m_iReserved2, actual.m_iReserved2);
    EXPECT_STREQ(expected.m_strFolderName, actual.m_strFolderName);
    EXPECT_STREQ(expected.m_strNotePath, actual.m_strNotePath);
}

CBookmark Make(BYTE bSet, INT32 iFolder, INT32 iRes1, INT32 iRes2, const char* pszFolder, const char* pszPath)
{
    CBookmark bookmark;
    bookmark.m_bSet = bSet;
    bookmark.m_iFolderIndex = iFolder;
    bookmark.m_iReserved1 = iRes1;
    bookmark.m_iReserved2 = iRes2;
    bookmark.m_strFolderName = pszFolder;
    bookmark.m_strNotePath = pszPath;
    return bookmark;
}
}

TEST(Records, NewRecordsHoldTheirDefaults)
{
    CBookmark bookmark;
    // "<no>" is ordinary text that marks a bookmark without a folder or note, and it is not the
    // same as an empty string.
    ExpectSame(Make(0, -1, -1, -1, "<no>", "<no>"), bookmark);
    CVelmoraTemplate templ;
    EXPECT_TRUE(templ.m_strKey.IsEmpty());
    EXPECT_TRUE(templ.m_strText.IsEmpty());
}

TEST(Bookmark, RecordRoundTripsFieldByField)
{
    const std::string strLong(300, 'n');
    // The "Empty folder" case has to come back with an empty path, not with the default "<no>".
    // The long case has a name of 300 characters and a path of 601 (300 + 1 + 300), both beyond
    // the 254 that an MFC archive can store with a one-byte string length.
    const CBookmark cases[] = {
        CBookmark(),
        Make(1, 3, 0, 0, "Work", "Projects/2008/Plan"),
        Make(1, 0, 0, 0, "Empty folder", ""),
        Make(0, 12, 7, -9, strLong.c_str(), (strLong + "/" + strLong).c_str()),
    };
    for (const CBookmark& original : cases)
    {
        // The case itself is const and is needed unchanged for the comparison, so a copy is
        // serialized.
        CBookmark source = original;
        ByteImage image = StoreToBytes([&](CArchive& ar) { source.Serialize(ar); });
        CBookmark loaded;
        LoadFromBytes(image, [&](CArchive& ar) { loaded.Serialize(ar); });
        ExpectSame(original, loaded);
    }
}

TEST(Bookmark, ReadsTheStoredByteImage)
{
    const struct
    {
        // The flag byte as stored and the value it loads as: 0x80 becomes 1, so a loaded flag is
        // not simply the stored byte.
        BYTE bSetByte;
        BYTE bExpectedSet;
    } cases[] = {{0, 0}, {1, 1}, {0x80, 1}};
    for (const auto& c : cases)
    {
        ByteImage image = CByteImageBuilder()
                              .Byte(c.bSetByte).Int(4).Int(0).Int(0).Str("Folder").Str("A/B")
                              .Image();
        CBookmark loaded;
        LoadFromBytes(image, [&](CArchive& ar) { loaded.Serialize(ar); });
        ExpectSame(Make(c.bExpectedSet, 4, 0, 0, "Folder", "A/B"), loaded);

        // the writer puts back exactly these bytes (with the flag as 0 or 1)
        image[0] = c.bExpectedSet;
        EXPECT_EQ(image, StoreToBytes([&](CArchive& ar) { loaded.Serialize(ar); }));
    }
}

TEST(Bookmark, DamagedRecordRaisesAnArchiveError)
{
    ByteImage good = CByteImageBuilder().Byte(1).Int(4).Int(0).Int(0).Str("Folder").Str("A/B").Image();
    // Cuts the record after each possible number of bytes, from none to one short of the whole, so
    // that the end falls inside and between all the fields.
    for (size_t n = 0; n < good.size(); ++n)
    {
        ByteImage truncated(good.begin(), good.begin() + n);
        CBookmark loaded;
        EXPECT_EQ("archive", LoadOutcome(truncated, [&](CArchive& ar) { loaded.Serialize(ar); })) << n;
    }
    // a folder name claiming nearly 4 GB in a record of a few bytes
    ByteImage huge = CByteImageBuilder()
                         .Byte(1).Int(4).Int(0).Int(0).Byte(0xFF).Byte(0xFF).Byte(0xFF).Dword(0xFFFFFFF0)
                         .Image();
    CBookmark loaded;
    // The bytes FF, FF FF announce a 32-bit string length in an MFC archive, here 0xFFFFFFF0, and
    // the image ends right after it. The load has to end in the same archive error as a cut
    // record.
    EXPECT_EQ("archive", LoadOutcome(huge, [&](CArchive& ar) { loaded.Serialize(ar); }));
}
