/*
 * Runs CTextSearch over small in-memory buffers and compares the positions it returns with tables
 * of expected ones. Most tests go through the Find helper, which builds a fresh buffer and search
 * for each call, so no state passes from one row to the next. The substitution test keeps its own
 * search object instead, because Substitute works on the groups left by the Find before it.
 */
#include "scilexer/ScintillaMessages.h"
#include "scilexer/TextSearch.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
struct Hit
{
    int nStart;
    int nEnd;
};

// An nTo below zero stands for the end of the buffer, so a row needs no text length. On a miss the
// end is reported as -1 whatever the search left in nEnd, so such a row expects -1, -1.
Hit Find(const std::string& strText, const char* pszFind, int nFlags, int nFrom = 0, int nTo = -1)
{
    CTextBuffer buffer;
    buffer.Insert(0, strText.data(), (int)strText.size());
    CTextSearch search(buffer);
    int nEnd = -1;
    int nStart = search.Find(nFrom, nTo < 0 ? buffer.Length() : nTo, pszFind, (int)strlen(pszFind), nFlags, &nEnd);
    return { nStart, nStart >= 0 ? nEnd : -1 };
}
}

TEST(TextSearch, PlainTextWithCaseWordAndDirection)
{
    struct Case
    {
        const char* pszText;
        const char* pszFind;
        int nFlags;
        // A start greater than nTo searches backwards. From 4 in "ab ab ab" the hit at 3 to 5
        // would reach past the start, so 0 to 2 is expected.
        int nFrom, nTo;
        int nStart, nEnd;
    } cases[] = {
        { "Alpha alpha", "alpha", SCFIND_MATCHCASE, 0, -1, 6, 11 },
        { "Alpha alpha", "ALPHA", 0, 0, -1, 0, 5 },
        { "cat concat cat", "cat", SCFIND_WHOLEWORD, 1, -1, 11, 14 },
        { "concat cat", "cat", SCFIND_WORDSTART, 0, -1, 7, 10 },
        { "ab ab ab", "ab", 0, 8, 0, 6, 8 },   // backwards: the last hit first
        { "ab ab ab", "ab", 0, 5, 0, 3, 5 },   // a hit ending at the start counts
        { "ab ab ab", "ab", 0, 4, 0, 0, 2 },
        { "aaa", "a", 0, 1, -1, 1, 2 },
        { "abc", "", 0, 0, -1, -1, -1 },
        { "abc", "abcd", 0, 0, -1, -1, -1 },
        { "x\xC4y", "\xE4", 0, 0, -1, 1, 2 },  // Ä and ä in code page 1252
    };
    for (const Case& c : cases)
    {
        Hit hit = Find(c.pszText, c.pszFind, c.nFlags, c.nFrom, c.nTo);
        EXPECT_EQ(hit.nStart, c.nStart) << c.pszText << " / " << c.pszFind;
        EXPECT_EQ(hit.nEnd, c.nEnd) << c.pszText << " / " << c.pszFind;
    }
}

// Rows search the whole text forwards, without match case. Groups and word limits are written with
// a backslash, doubled here for C++, and a star with nothing before it is an ordinary character.
TEST(TextSearch, RegularExpressions)
{
    struct Case
    {
        const char* pszText;
        const char* pszFind;
        int nStart, nEnd;
    } cases[] = {
        { "foo bar", "b.r", 4, 7 },
        { "xaaay", "a*y", 1, 5 },
        { "xy", "a*y", 1, 2 },
        { "color colour", "colou?r", 0, 5 },
        { "tab 42 end", "[0-9]+", 4, 6 },
        { "abc", "[^a-b]", 2, 3 },
        { "one\ntwo", "^two", 4, 7 },
        { "one two", "one$", -1, -1 },
        { "one\ntwo", "one$", 0, 3 },
        { "the other", "\\<other\\>", 4, 9 },
        { "another", "\\<other", -1, -1 },
        { "abab", "\\(ab\\)\\1", 0, 4 },
        { "a.b", "a\\.b", 0, 3 },
        { "*star", "*s", 0, 2 },
        { "ABC", "b", 1, 2 },  // without match case
    };
    for (const Case& c : cases)
    {
        Hit hit = Find(c.pszText, c.pszFind, SCFIND_REGEXP);
        EXPECT_EQ(hit.nStart, c.nStart) << c.pszText << " / " << c.pszFind;
        EXPECT_EQ(hit.nEnd, c.nEnd) << c.pszText << " / " << c.pszFind;
    }
    // The last row finds this pair at 1; the added flag alone turns it into a miss.
    EXPECT_EQ(Find("ABC", "b", SCFIND_REGEXP | SCFIND_MATCHCASE).nStart, -1);
}

TEST(TextSearch, InvalidOrRunawayExpressionsAnswerWithoutMatch)
{
    // Only the sign is checked, so any negative answer passes.
    for (const char* pszBad : { "\\(", "a\\)", "[abc", "\\2", "x\\", "" })
        EXPECT_LT(Find("abc", pszBad, SCFIND_REGEXP).nStart, 0) << pszBad;
    // a pattern that backtracks over a 1 MB line gives up
    std::string strLong(1 << 20, 'a');
    EXPECT_LT(Find(strLong, "a*a*a*b", SCFIND_REGEXP).nStart, 0);
    EXPECT_LT(Find(strLong, ".*.*.*b", SCFIND_REGEXP).nStart, 0);
    // a plain long line is searched through
    EXPECT_EQ(Find(strLong + "b", "ab", SCFIND_REGEXP).nStart, (1 << 20) - 1);
}

TEST(TextSearch, SubstitutesGroupsOfTheLastHit)
{
    CTextBuffer buffer;
    const std::string strText = "key=value";
    buffer.Insert(0, strText.data(), (int)strText.size());
    CTextSearch search(buffer);
    const char* pszFind = "\\([a-z]+\\)=\\([a-z]+\\)";
    ASSERT_EQ(search.Find(0, buffer.Length(), pszFind, (int)strlen(pszFind), SCFIND_REGEXP, nullptr), 0);
    // Group 1 is "key", group 2 "value" and \0 the whole hit. The pattern has no group 9, so \9
    // adds nothing.
    const char* pszReplace = "\\2:\\1 (\\0)\\9";
    EXPECT_EQ(search.Substitute(pszReplace, (int)strlen(pszReplace)), "value:key (key=value)");
}

TEST(TextSearch, BackwardRegularExpressionFindsTheLastHit)
{
    EXPECT_EQ(Find("a1 a2\na3 a4", "a[0-9]", SCFIND_REGEXP, 11, 0).nStart, 9);
    // The hit at 3 ends exactly at the start position 5, which still counts.
    EXPECT_EQ(Find("a1 a2\na3 a4", "a[0-9]", SCFIND_REGEXP, 5, 0).nStart, 3);
}
