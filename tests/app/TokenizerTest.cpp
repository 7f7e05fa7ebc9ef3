/*
 * Checks a tokenizer that walks through a text and hands out the piece before the next delimiter,
 * as a string, as a typed value or without its quotes. Each call moves past what it returns, so
 * the calls in a test follow the order of the pieces in its text.
 */
#include <gtest/gtest.h>
#include "app/Tokenizer.h"

namespace {

TEST(Tokenizer, SplitsAtEveryDelimiterKeepingEmptyTokens)
{
    CTokenizer t("a|b||c", "|");
    const char* expected[] = { "a", "b", "", "c" };
    for (const char* e : expected) {
        ASSERT_TRUE(t.HasMoreTokens());
        EXPECT_EQ(CString(e), t.NextToken());
    }
    EXPECT_FALSE(t.HasMoreTokens());
    // Past the end the result looks just like an empty token, so HasMoreTokens is needed to tell
    // the two apart.
    EXPECT_EQ(CString(""), t.NextToken());

    // Each character of the delimiter string separates by itself.
    CTokenizer several("x=1;y", "=;");
    EXPECT_EQ(CString("x"), several.NextToken());
    EXPECT_EQ(CString("1"), several.NextToken());
    EXPECT_EQ(CString("y"), several.NextToken());
    several.SetText("p q");
    several.SetDelimiters(" ");
    EXPECT_EQ(CString("p"), several.NextToken());
}

TEST(Tokenizer, TypedValuesFallBackToTheDefault)
{
    // x is no number and gives the default -1, and 3,5 is read with a decimal comma. Of the truth
    // values, TRUE and 7 are true, false and 0 are false, and maybe gives the default. Except for
    // maybe, each of these is asked with the opposite default, so the result must come from the
    // token.
    CTokenizer t("12;x;3,5;-7;2.25;TRUE;7;false;maybe;0", ";");
    EXPECT_EQ(12, t.NextInt(-1));
    EXPECT_EQ(-1, t.NextInt(-1));
    EXPECT_FLOAT_EQ(3.5f, t.NextFloat(0));
    EXPECT_EQ(-7L, t.NextLong(0));
    EXPECT_DOUBLE_EQ(2.25, t.NextDouble(0));
    EXPECT_TRUE(t.NextBool(false));
    EXPECT_TRUE(t.NextBool(false));
    EXPECT_FALSE(t.NextBool(true));
    EXPECT_TRUE(t.NextBool(true));
    EXPECT_FALSE(t.NextBool(true));
}

TEST(Tokenizer, QuotedTokens)
{
    CTokenizer t("\"a,b\" rest,\"c\",plain", ",");
    EXPECT_EQ(CString("a,b"), t.NextTokenQuoted(TRUE, "d"));   // skips past the next comma
    EXPECT_EQ(CString("c"), t.NextTokenQuoted(TRUE, "d"));
    EXPECT_EQ(CString("plain"), t.NextTokenQuoted(FALSE, "d"));
    EXPECT_EQ(CString("d"), t.NextTokenQuoted(TRUE, "d"));     // at the end

    CTokenizer unquoted("no quotes here", ",");
    // With no quote in the text the result is empty, not the default, and the whole text is used
    // up.
    EXPECT_EQ(CString(""), unquoted.NextTokenQuoted(TRUE, "d"));
    EXPECT_FALSE(unquoted.HasMoreTokens());
}

}  // namespace
