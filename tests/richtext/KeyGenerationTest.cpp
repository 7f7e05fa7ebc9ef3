#include <gtest/gtest.h>
#include "richtext/KeyGeneration.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace KeyGeneration;

std::vector<int> s_numbers;
size_t s_next = 0;
int Injected()
{
    return s_numbers[s_next++ % s_numbers.size()];
}

CString GenerateFrom(std::vector<int> numbers, KeyClasses& classes)
{
    s_numbers = numbers;
    s_next = 0;
    return Generate((int)numbers.size(), classes, Injected);
}

TEST(KeyGenerationTest, TheNumberChoosesTheOrderAndThePosition)
{
    struct { int r; int order; float f; } cases[] = {
        { 10, 0, 1.0f }, { 4, 1, 0.4f }, { 9, 2, 0.9f }, { 15, 2, 0.15f }, { 5, 3, 0.5f }, { 7, 4, 0.7f },
        { 1, 4, 1.0f }, { 0, 0, 0.0f }, { 32767, 4, 0.32767f }, { 10000, 0, 1.0f }, { 12345, 2, 0.12345f },
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.order, Order(c.r)) << c.r;
        EXPECT_FLOAT_EQ(c.f, Fraction(c.r)) << c.r;
    }
}

TEST(KeyGenerationTest, APowerOfTenTakesTheSetsLastCharacter)
{
    KeyClasses upper;
    upper.bUpper = true;
    EXPECT_STREQ("ZZZ", GenerateFrom({ 1, 10, 10000 }, upper));
    KeyClasses digits;
    digits.bDigits = true;
    EXPECT_STREQ("99", GenerateFrom({ 1, 100 }, digits));
    EXPECT_EQ(25, Index(26, 1.0f));
    EXPECT_EQ(0, Index(26, 0.0f));
}

TEST(KeyGenerationTest, EachOrderTakesItsFirstClassThatIsOn)
{
    KeyClasses all;
    all.bUpper = all.bLower = all.bDigits = all.bSymbols = true;
    all.strOwn = "xy";
    // orders 0 to 4 with the fraction 0.5 (r = 50, 52 ... ) pick the middle of their first set
    EXPECT_STREQ("N", GenerateFrom({ 50 }, all));     // order 0: upper
    EXPECT_STREQ("n", GenerateFrom({ 52 }, all));     // order 1: lower
    EXPECT_STREQ("5", GenerateFrom({ 51 }, all));     // order 2: digits
    EXPECT_STREQ("-", GenerateFrom({ 5 }, all));      // order 3: symbols
    EXPECT_STREQ("y", GenerateFrom({ 53 }, all));     // order 4: own
    EXPECT_EQ(25, (int)strlen(kSymbols));
    EXPECT_STREQ("\xb9", CString(kSymbols).Mid(19, 1));
}

TEST(KeyGenerationTest, ClassesFallBackInOrderAndUpperCaseWhenNoneIsOn)
{
    KeyClasses digits;
    digits.bDigits = true;
    for (char ch : std::string(GenerateFrom({ 50, 52, 51, 5, 53, 12345, 32767 }, digits)))
        EXPECT_TRUE(ch >= '0' && ch <= '9') << ch;
    KeyClasses own;
    own.strOwn = "xy";
    for (char ch : std::string(GenerateFrom({ 50, 52, 51, 5, 53, 12345, 32767 }, own)))
        EXPECT_TRUE(ch == 'x' || ch == 'y') << ch;
    KeyClasses none;
    EXPECT_STREQ("N", GenerateFrom({ 52 }, none));
    EXPECT_TRUE(none.bUpper) << "the upper-case box becomes ticked";
    EXPECT_STREQ("", Generate(0, none, Injected));
}

TEST(KeyGenerationTest, TheRealSourceGivesNewPasswordsFromTheTickedSets)
{
    KeyClasses classes;
    classes.bLower = classes.bDigits = true;
    const CString strFirst = Generate(40, classes, SecureRandom);
    const CString strSecond = Generate(40, classes, SecureRandom);
    EXPECT_NE(strFirst, strSecond);
    ASSERT_EQ(40, strFirst.GetLength());
    for (char ch : std::string(strFirst + strSecond))
        EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) << ch;
    EXPECT_FALSE(classes.bUpper);
}
}
