/*
 * Tag stripping is held against a table of exact results and against a slower reference loop, on
 * the same table and then on random texts. HTML conversion and the two rich-edit stream callbacks
 * are called directly on strings, and the tests create no control for them. The expected bytes of
 * the HTML cases depend on the ANSI code page, so that is asserted first.
 */
#include <gtest/gtest.h>
#include <random>
#include <string>
#include "editors/PlainTextConversion.h"

namespace
{
// The removal loop as written for tag texts: every copy of the first tag text goes, until none is left.
CString StripByPasses(CString text)
{
    // Each pass takes out at least one '<' and one '>', so the loop ends. A removal can form a new
    // tag: "<a><<a>>" loses both copies of "<a>", and the "<>" left over goes in the second pass.
    for (;;)
    {
        int a = text.Find('<');
        int b = a < 0 ? -1 : text.Find('>', a);
        if (b < 0)
            return text;
        text.Replace(text.Mid(a, b - a + 1), "");
    }
}
}

TEST(PlainTextConversionTest, StripHtmlTagsRemovesEverySpanFromALessThanToTheNextGreaterThan)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"a<b>c</b>d", "acd"}, {"<b>1</b><b>2", "12"}, {"x < y", "x < y"}, {"a > b < c", "a > b < c"},
        {"", ""},              {"<<b>>x", ">x"},       {"a<b<c>d", "ad"},   {"<a><<a>>", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(c.out, StripHtmlTags(c.in)) << c.in;
        EXPECT_STREQ(StripByPasses(c.in), StripHtmlTags(c.in)) << c.in;
    }
}

TEST(PlainTextConversionTest, StripHtmlTagsAgreesWithTheLoopOnRandomTexts)
{
    // The fixed seed gives the same 3000 texts on every run, so a failure can be repeated.
    std::mt19937 random(17);
    const char alphabet[] = "<<>>ab /";
    for (int i = 0; i < 3000; ++i)
    {
        std::string text;
        for (int n = random() % 24; n > 0; --n)
            text += alphabet[random() % (sizeof alphabet - 1)];
        // The terminator is kept out of the alphabet, so c_str() passes the whole text.
        EXPECT_STREQ(StripByPasses(text.c_str()), StripHtmlTags(text.c_str())) << text;
    }
}

TEST(PlainTextConversionTest, HtmlBecomesTextWithTheReferencesTheCodePageHolds)
{
    ASSERT_EQ(1252u, ::GetACP());
    const struct
    {
        const char* html;
        const char* text;
    } cases[] = {
        {"<DIV>caf&eacute;</DIV><DIV>b</DIV>", "caf\xE9\r\nb"},
        {"", ""},
        {"a&nbsp;b &amp; c &lt;d&gt;", "a b & c <d>"},
        {"&#x0410;&#1041; &#128512;", "&#x0410;&#x0411; &#xD83D;&#xDE00;"},
        {"x<script>alert(1)</script><img src=x onerror=alert(1)>y", "x\r\nalert(1)y"},
        {"<html><head><title>T</title><style>p{}</style></head><body>body</body></html>", "body"},
        {"caf\xE9 &amp;amp;", "caf\xE9 &amp;"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, HtmlToPlainText(nullptr, c.html)) << c.html;
}

TEST(PlainTextConversionTest, StreamCallbacksMoveTextBetweenAStringAndAControl)
{
    CString out = "x";
    // The zero ends the text early: only "ab" is appended, though four bytes are offered.
    BYTE bytes[] = {'a', 'b', 0, 'c'};
    EXPECT_EQ(0u, StringStreamOutCallback(reinterpret_cast<DWORD_PTR>(&out), bytes, 4, nullptr));
    EXPECT_STREQ("xab", out);
    EXPECT_EQ(0u, StringStreamOutCallback(reinterpret_cast<DWORD_PTR>(&out), bytes, 1, nullptr));
    EXPECT_STREQ("xaba", out);

    CString in = "abcd";
    BYTE buffer[8] = {};
    LONG n = -1;
    EXPECT_EQ(0u, StringStreamInCallback(reinterpret_cast<DWORD_PTR>(&in), buffer, 3, &n));
    EXPECT_EQ(3, n);
    EXPECT_EQ(0, memcmp(buffer, "abc", 3));
    EXPECT_STREQ("d", in);
    in = "wxyz";
    EXPECT_EQ(0u, StringStreamInCallback(reinterpret_cast<DWORD_PTR>(&in), buffer, 4, &n));
    EXPECT_EQ(4, n);
    EXPECT_STREQ("", in);
    // Success with a count of zero is how a rich-edit control learns that the input has ended.
    EXPECT_EQ(0u, StringStreamInCallback(reinterpret_cast<DWORD_PTR>(&in), buffer, 4, &n));
    EXPECT_EQ(0, n);
}
