#include <gtest/gtest.h>
#include "richtext/KeyGeneration.h"

#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
using namespace KeyGeneration;

// Pearson's statistic of the counts against equal shares of the characters of strSet;
// characters outside the set fail the test.
double ChiSquare(const CString& strDrawn, const CString& strSet)
{
    std::map<char, int> counts;
    for (int i = 0; i < strSet.GetLength(); ++i)
        counts[strSet[i]] = 0;
    for (int i = 0; i < strDrawn.GetLength(); ++i) {
        EXPECT_EQ(1u, counts.count(strDrawn[i])) << strDrawn[i];
        ++counts[strDrawn[i]];
    }
    const double expected = (double)strDrawn.GetLength() / strSet.GetLength();
    double chi = 0;
    for (const auto& entry : counts)
        chi += (entry.second - expected) * (entry.second - expected) / expected;
    return chi;
}

// Each character of a single set is equally likely: over 60,000 draws the statistic stays
// below its 99.99th percentile (9 degrees of freedom: 33.7; 25: 56.4; 24: 55.0). The old
// formula never gave "0" for digits, nor "A" or "B" for letters.
TEST(KeyGenerationTest, EachCharacterOfItsSetIsEquallyLikely)
{
    const struct { bool bUpper, bLower, bDigits, bSymbols; const char* pszOwn; const char* pszSet; double bound; } rows[] = {
        { false, false, true, false, "", kDigits, 33.7 },
        { true, false, false, false, "", kUpper, 56.4 },
        { false, true, false, false, "", kLower, 56.4 },
        { false, false, false, true, "", kSymbols, 55.0 },
        { false, false, false, false, "xyz", "xyz", 18.4 },
    };
    for (const auto& row : rows) {
        KeyClasses classes;
        classes.bUpper = row.bUpper;
        classes.bLower = row.bLower;
        classes.bDigits = row.bDigits;
        classes.bSymbols = row.bSymbols;
        classes.strOwn = row.pszOwn;
        CString strDrawn = Generate(60000, classes, SecureRandomBelow);
        ASSERT_EQ(60000, strDrawn.GetLength());
        EXPECT_LT(ChiSquare(strDrawn, row.pszSet), row.bound) << row.pszSet;
    }
}

// With several classes on, each class is as likely as the others, and within it each character.
TEST(KeyGenerationTest, EveryClassThatIsOnIsEquallyLikely)
{
    KeyClasses classes;
    classes.bDigits = classes.bUpper = true;
    CString strDrawn = Generate(60000, classes, SecureRandomBelow);
    CString strDigits, strLetters;
    for (int i = 0; i < strDrawn.GetLength(); ++i)
        (strDrawn[i] >= '0' && strDrawn[i] <= '9' ? strDigits : strLetters) += strDrawn[i];
    EXPECT_NEAR(30000, strDigits.GetLength(), 600);  // about 5 standard deviations
    EXPECT_LT(ChiSquare(strDigits, kDigits), 33.7);
    EXPECT_LT(ChiSquare(strLetters, kUpper), 56.4);
}

std::vector<unsigned int> s_draws;
size_t s_next = 0;
unsigned int Injected()
{
    return s_draws[s_next++];
}

// A draw in the last, incomplete run of UINT_MAX's numbers would favour the small
// results; it is thrown away.
TEST(KeyGenerationTest, DrawsPastTheLastWholeMultipleAreDrawnAgain)
{
    const unsigned int nLimit10 = UINT_MAX - UINT_MAX % 10;  // 4294967290
    const struct { int bound; std::vector<unsigned int> draws; int result; size_t used; } rows[] = {
        { 10, { 7 }, 7, 1 },
        { 10, { nLimit10 - 1 }, 9, 1 },
        { 10, { nLimit10, UINT_MAX, 23 }, 3, 3 },
        { 3, { UINT_MAX, 5 }, 2, 2 },  // 0 to UINT_MAX - 1 hold whole runs of 3
        { 1, { UINT_MAX, 0 }, 0, 2 },
    };
    for (const auto& row : rows) {
        s_draws = row.draws;
        s_next = 0;
        EXPECT_EQ(row.result, UniformBelow(row.bound, Injected)) << row.bound;
        EXPECT_EQ(row.used, s_next) << row.bound;
    }
}

TEST(KeyGenerationTest, SetsThatAreOnAndUpperCaseWhenNoneIsOn)
{
    KeyClasses all;
    all.bUpper = all.bLower = all.bDigits = all.bSymbols = true;
    all.strOwn = "xy";
    CStringArray aSets;
    TickedSets(all, aSets);
    ASSERT_EQ(5, aSets.GetSize());
    EXPECT_STREQ(kUpper, aSets[0]);
    EXPECT_STREQ("xy", aSets[4]);
    EXPECT_EQ(25, (int)strlen(kSymbols));
    EXPECT_STREQ("\xb9", CString(kSymbols).Mid(19, 1));

    KeyClasses none;
    CString strDrawn = Generate(50, none, SecureRandomBelow);
    EXPECT_TRUE(none.bUpper) << "the upper-case box becomes ticked";
    for (char ch : std::string(strDrawn))
        EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << ch;
    EXPECT_STREQ("", Generate(0, none, SecureRandomBelow));
}

TEST(KeyGenerationTest, TheRealSourceGivesNewPasswordsFromTheTickedSets)
{
    KeyClasses classes;
    classes.bLower = classes.bDigits = true;
    const CString strFirst = Generate(40, classes, SecureRandomBelow);
    const CString strSecond = Generate(40, classes, SecureRandomBelow);
    EXPECT_NE(strFirst, strSecond);
    ASSERT_EQ(40, strFirst.GetLength());
    for (char ch : std::string(strFirst + strSecond))
        EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) << ch;
    EXPECT_FALSE(classes.bUpper);
}
}
