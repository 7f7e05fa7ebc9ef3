/*
 * Checks the text commands as functions that take a string and return a new one: letter case,
 * white space, whole lines, joining, reversing and address extraction. Tables pair inputs with
 * results, many of them with CR, LF or both as line ends. The results differ in this: ChangeLines
 * ends its lines with LF, ExtractAddresses with CR LF.
 */
#include <gtest/gtest.h>
#include "richtext/TextOperations.h"

namespace
{
TEST(TextOperationsTest, CaseOperations)
{
    // For Capitalize a word starts after a blank, tab or CR but not after a hyphen, and a digit
    // does not use the start up: "1st" gives "1St". For Sentencize a period is enough without a
    // blank, yet a digit does use the start up, so "here" after "2.5" stays small.
    struct { CString (*pfn)(const CString&); const char* pszIn; const char* pszOut; } cases[] = {
        { Capitalize, "hello wORLD", "Hello World" },
        { Capitalize, "1st place", "1St Place" },
        { Capitalize, "a-b c\rd\te", "A-b C\rD\tE" },
        { Capitalize, "\xe0\xe1\xe2 \xc0\xc1", "\xc0\xe1\xe2 \xc0\xe1" },  // letters beyond ASCII
        { Sentencize, "one. two. version 2.5 here", "One. Two. Version 2.5 here" },
        { Sentencize, "END.", "End." },
        { Sentencize, "a.b.c", "A.B.C" },
        { InvertCase, "aBc 1!", "AbC 1!" },
        { InvertCase, "", "" },
    };
    for (auto& c : cases)
        EXPECT_STREQ(c.pszOut, c.pfn(c.pszIn)) << c.pszIn;
}

// The two character tests: CR and LF break lines, blank and tab are white space on a line.
TEST(TextOperationsTest, CharacterTests)
{
    // The C function isspace also accepts \v and \f, so it could not replace either test.
    const struct { char ch; bool bBreak, bBlank; } cases[] = {
        { '\r', true, false }, { '\n', true, false }, { ' ', false, true }, { '\t', false, true },
        { '\v', false, false }, { '\f', false, false }, { '\0', false, false }, { 'a', false, false },
        { '\x85', false, false }, { '\xA0', false, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bBreak, IsLineBreakChar(c.ch)) << (int)(unsigned char)c.ch;
        EXPECT_EQ(c.bBlank, IsBlankOrTab(c.ch)) << (int)(unsigned char)c.ch;
    }
}

TEST(TextOperationsTest, HorizontalWhiteSpaceBecomesSingleBlanks)
{
    // Leading blanks go, and text that does not end in a line break gets one blank at its end,
    // even "x". No blank is added before a CR.
    struct { const char* pszIn; const char* pszOut; } cases[] = {
        { "  a   b", "a b " }, { "a\t\tb  ", "a b " }, { "a\r   b", "a\rb " }, { "a\r", "a\r" },
        { "   ", "" }, { "", "" }, { "x", "x " },
    };
    for (auto& c : cases)
        EXPECT_STREQ(c.pszOut, DeleteHorizontalWhiteSpace(c.pszIn)) << "'" << c.pszIn << "'";
}

TEST(TextOperationsTest, LineOperationsWorkOnNonEmptyLines)
{
    // Empty lines are dropped, and each line written ends with LF even if the last one read had no
    // line end. Sorting by bytes puts "B" before "a". Untabify takes one tab from each line and
    // leaves a line without a tab alone.
    struct { LineOperation operation; const char* pszIn; const char* pszOut; } cases[] = {
        { LineOperation::Sort, "b\ra\rB", "B\na\nb\n" },
        { LineOperation::Sort, "b\r\n\r\na\r\n", "a\nb\n" },
        { LineOperation::Sort, "b\r\xe0\ra\ra", "a\na\nb\n\xe0\n" },  // byte order, duplicates kept
        { LineOperation::Tabify, "a\r\tb", "\ta\n\t\tb\n" },
        { LineOperation::Untabify, "a\r\t\tb\r\tc", "a\n\tb\nc\n" },
        { LineOperation::TrimLeft, "  a \r\tb", "a \nb\n" },
        { LineOperation::TrimRight, "  a \rb\t", "  a\nb\n" },
        { LineOperation::TrimBoth, "  a \r\tb\t", "a\nb\n" },
        { LineOperation::Sort, "", "" },
    };
    for (auto& c : cases)
        EXPECT_STREQ(c.pszOut, ChangeLines(c.pszIn, c.operation)) << (int)c.operation << " " << c.pszIn;
}

TEST(TextOperationsTest, JoinAndReverse)
{
    // CR LF counts as one break and gives a single blank.
    EXPECT_STREQ("a b c", JoinLines("a\rb\r\nc"));
    // Reversing drops LF and keeps CR, so only the second text still has a line break.
    EXPECT_STREQ("cba", ReverseText("ab\nc"));
    EXPECT_STREQ("c\rba", ReverseText("ab\r\nc"));
}

TEST(TextOperationsTest, AddressesWithTheirPortsAreExtracted)
{
    // The port may follow a colon or one or more blanks, and the end of the text completes it as
    // well. A port that is not a number is written as 0. Fewer than four numeric parts give no
    // address: "a.b.1.2:3" has only two.
    struct { const char* pszIn; const char* pszOut; } cases[] = {
        { "proxy 10.0.0.1:8080 and 192.168.1.1 3128 ", "10.0.0.1:8080\r\n192.168.1.1:3128\r\n" },
        { "1.2.3.4:80 5.6.7.8:8080", "1.2.3.4:80\r\n5.6.7.8:8080\r\n" },
        { "1.2.3.4:80 x 5.6.7.8:8080 ", "1.2.3.4:80\r\n5.6.7.8:8080\r\n" },
        { "a.b.1.2:3 ", "" },
        { "version 2 only", "" },
        { "1.2.3 and nothing more", "" },
        { "1.2.3.4444:80 ", "" },      // an octet longer than three digits ends the scan
        { "1.2.3.4:999999 ", "" },     // a port longer than five digits too
        { "1.2.3.4:abc 5.6.7.8:1 ", "1.2.3.4:0\r\n5.6.7.8:1\r\n" },
        { "10.0.0.1  8080 ", "10.0.0.1:8080\r\n" },
        { "no digits.", "" },
    };
    for (auto& c : cases)
        EXPECT_STREQ(c.pszOut, ExtractAddresses(c.pszIn)) << c.pszIn;
}
}
