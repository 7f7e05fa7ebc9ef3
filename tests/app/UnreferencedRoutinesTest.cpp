/*
 * Checks free functions that share no state between them: a page rank checksum with its query path
 * and reply readers, the decision whether an update check is due, the number for the next
 * sub-folder, and the loading of an HTML resource. The current time and the server replies come in
 * as arguments, so the tests can run through tables of cases; the folder test works on real
 * directories.
 */
#include <gtest/gtest.h>
#include <set>
#include "app/FolderHelpers.h"
#include "app/HtmlResource.h"
#include "app/PageRank.h"
#include "app/UpdateSchedule.h"
#include "support/TempFolder.h"

namespace {

TEST(PageRank, ChecksumIsA32BitHashOfEveryCharacter)
{
    std::set<UINT64> seen;
    // Lengths around the 12-character blocks, and texts that differ in one character only.
    for (const char* text : { "", "a", "info:http://a.b", "info:http://abcdefgh.example", "info:http://abcdefgh.exampla",
                              "123456789012", "1234567890123" }) {
        std::vector<UINT32> codes = StringToCharCodes(text);
        ASSERT_EQ(strlen(text), codes.size());
        // The sum is returned in a 64-bit type but must fit in 32 bits.
        UINT64 sum = PageRankChecksum(codes.data(), codes.size());
        EXPECT_LT(sum, 1ull << 32) << text;
        // The insertion fails when a sum is already in the set, so no two of these texts may share
        // one.
        EXPECT_TRUE(seen.insert(sum).second) << text;
        EXPECT_EQ(sum, PageRankChecksum(codes.data(), codes.size()));
    }
    // Values at the edge of 32 bits can spill into the upper half of the 64-bit variables unless
    // the mix cuts them back. A bit above the 32nd in any of the three shows in the combined
    // value.
    UINT64 a = 0xFFFFFFFF, b = 1, c = 0;
    PageRankMix(a, b, c);
    EXPECT_LT(a | b | c, 1ull << 32);
    EXPECT_NE(-1, PageRankQueryPath("velmora.example").Find("&features=Rank&q=info:http://velmora.example"));
    EXPECT_EQ(PageRankQueryPath("velmora.example"), PageRankQueryPath("http://velmora.example"));
}

TEST(PageRank, RepliesAreRead)
{
    // The rank is what follows the second colon, up to the end of that line: Rank_1:1:6 gives 6.
    // The line need not come first, and a reply without one counts as 0. bValueOnly leaves out the
    // label.
    struct Case
    {
        const char* reply;
        BOOL bValueOnly;
        const char* result;
    } cases[] = {
        { "Rank_1:1:6\nother", FALSE, "   Page Rank : 6" },
        { "x\nRank_1:2:10", TRUE, "10" },
        { "", FALSE, "   Page Rank : 0" },
        { "no rank here", TRUE, "0" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.result), ReadPageRankReply(c.reply, c.bValueOnly)) << c.reply;
    // The dash entity before the number and the tag after it are dropped, while the comma within
    // the number stays.
    EXPECT_EQ(CString("1,234"), ReadCatalogueReply("<p class=\"errmsg\">Index: &#151;1,234</b>"));
    EXPECT_EQ(CString("NA"), ReadCatalogueReply("<p class=\"errmsg\">no bold"));
    EXPECT_EQ(CString("NA"), ReadCatalogueReply("nothing"));
}

TEST(UpdateSchedule, OnlyOnTheThirtiethAfterAMonthAndOncePerDay)
{
    // From this date to noon on 30 March is 88.5 days, more than 30 and on the right day. 29 March
    // is also late enough but falls on the wrong day.
    COleDateTime installed(2026, 1, 1, 0, 0, 0);
    struct Case
    {
        COleDateTime now;
        // Compared with the last argument as plain text, so the word today can stand for a date;
        // equal texts mean that the check has already run.
        const char* last;
        BOOL due;
    } cases[] = {
        { COleDateTime(2026, 3, 30, 12, 0, 0), "", TRUE },
        { COleDateTime(2026, 3, 30, 12, 0, 0), "today", FALSE },
        { COleDateTime(2026, 3, 29, 12, 0, 0), "", FALSE },
        { COleDateTime(2026, 1, 30, 12, 0, 0), "", FALSE },  // 29.5 days: not more than 30
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.due, IsUpdateCheckDue(installed, c.now, c.last, "today")) << c.now.GetDay();
    COleDateTime broken;
    // A date that could not be read makes the check not due, although day and month would allow
    // it.
    broken.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(IsUpdateCheckDue(broken, COleDateTime(2026, 3, 30, 0, 0, 0), "", "today"));
}

TEST(FolderNumber, FollowsTheLastSubFolder)
{
    TempFolder folder;
    CString number;
    EXPECT_FALSE(GetNextFolderNumber((folder / "missing").c_str(), number));
    ASSERT_TRUE(GetNextFolderNumber(folder.Path().c_str(), number));
    EXPECT_EQ(CString("00001"), number);
    ::CreateDirectoryA((folder / "00007").c_str(), nullptr);
    // The file has the higher number but must be passed over, so the result is 7 + 1, padded to
    // five digits.
    TempFolder::WriteFile(folder / "00099", "a file, not a folder");
    ASSERT_TRUE(GetNextFolderNumber(folder.Path().c_str(), number));
    EXPECT_EQ(CString("00008"), number);
}

TEST(HtmlResource, MissingResourceIsEmpty)
{
    EXPECT_TRUE(LoadHtmlResourceText(64999).IsEmpty());
}

}  // namespace
