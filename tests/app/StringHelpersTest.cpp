/*
 * These tests pin down the text helpers: conversion and grouping of numbers, splitting into lines,
 * lists, CSV fields and table cells, date and time digits, and strings stored with their length.
 * Most feed a literal in and compare the exact text that comes back, odd results included, so a
 * change in trimming, sign or separator handling shows up here. Several helpers share one reading
 * of numbers, in which grouping commas vanish and parentheses mean a minus.
 */
#include <gtest/gtest.h>
#include "app/StringHelpers.h"
#include "framework/MemFile.h"
#include "support/OleExceptionCheck.h"

#include <memory>
#include <string>
#include <vector>

TEST(StringHelpers, IntToStrOfAPointerRoundTrips)
{
    std::unique_ptr<int> body(new int(7));
    // Heap addresses on 64-bit often lie above 4 GB; force one that surely does.
    INT_PTR values[] = {(INT_PTR)body.get(), (INT_PTR)&values, 0, -1,
                        sizeof(INT_PTR) == 8 ? (INT_PTR)0x7FF612345678LL : (INT_PTR)0x7FFF1234};
    for (INT_PTR value : values)
    {
        CString key = IntToStr(value);
        EXPECT_EQ(value, StrToIntPtr(key)) << key.GetString();
    }
    EXPECT_EQ(body.get(), (int*)StrToIntPtr(IntToStr((INT_PTR)body.get())));
    EXPECT_STREQ("-42", IntToStr(-42));
}

TEST(StringHelpers, NumbersWithGrouping)
{
    // The group separator must not follow the sign directly: -123 stays "-123". The smallest int
    // is written as a subtraction because 2147483648 does not fit an int, and its negation would
    // overflow.
    struct Case
    {
        int value;
        const char* grouped;
    } cases[] = {
        {1234567, "1,234,567"}, {-1234, "-1,234"}, {-123, "-123"},          {999, "999"},
        {1000, "1,000"},        {0, "0"},           {-999999, "-999,999"}, {-2147483647 - 1, "-2,147,483,648"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_STREQ(c.grouped, FormatInteger(c.value, TRUE));
        EXPECT_STREQ(IntToStr(c.value), FormatInteger(c.value, FALSE));
    }
    // This is 2 to the power 32, the first value that a 32-bit conversion would turn into 0.
    EXPECT_STREQ("4294967296", FormatUnsigned(4294967296ULL, FALSE));
    EXPECT_STREQ("4,294,967,296", FormatUnsigned(4294967296ULL, TRUE));
    EXPECT_STREQ("18,446,744,073,709,551,615", FormatUnsigned(~0ULL, TRUE));
    EXPECT_STREQ("4294967295", UIntToStr(0xFFFFFFFFu));
    EXPECT_STREQ("1,234.50", FormatFloat(1234.5f, TRUE, 2));
    EXPECT_STREQ("1235", FormatFloat(1234.75f, TRUE, 0));
    EXPECT_STREQ("-1,234,567.89", FormatMoney(-1234567.891, TRUE));
    EXPECT_STREQ("-1234567.89", FormatMoney(-1234567.891, FALSE));
    EXPECT_STREQ("%0A", HexEscape(10));
    EXPECT_STREQ("%FF", HexEscape(255));
}

TEST(StringHelpers, GetNextLine)
{
    // A CRLF further on wins over an earlier lone LF, which then stays inside the line:
    // "a\nb\r\nc" gives "a\nb" and "c". LF ends lines only where no CRLF follows. A final line end
    // yields one more, empty line.
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"crlf", "one\r\ntwo\r\n", {"one", "two", ""}},
        {"lf", "one\ntwo", {"one", "two"}},
        {"no final end", "one\r\ntwo", {"one", "two"}},
        {"lone cr stays in line", "a\rb\nc", {"a\rb", "c"}},
        {"lone lf before crlf", "a\nb\r\nc", {"a\nb", "c"}},
        {"empty", "", {""}},
        {"empty lines", "\r\n\r\nx", {"", "", "x"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CString text(c.text.data(), (int)c.text.size());
        std::vector<std::string> lines;
        int next = 0;
        // The position serves as both start and result, and -1 reports that the last line was
        // returned. The limit of ten keeps a position that never reaches -1 from looping forever.
        while (next != -1 && lines.size() < 10)
            lines.push_back(GetNextLine(text, next, next).GetString());
        EXPECT_EQ(c.lines, lines);
    }
}

TEST(StringHelpers, SplitIntoLines)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"crlf", "one\r\ntwo\r\n", {"one", "two"}},
        {"lf and no final end", "one\ntwo", {"one", "two"}},
        {"cr only", "one\rtwo", {"onetwo"}},
        {"empty lines dropped", "\n\r\n a \n\n", {" a "}},
        {"blanks kept on the last line", "x\n  last  ", {"x", "  last  "}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CStringArray lines;
        // The old item must be gone afterwards, since the splitter empties the array before
        // filling it.
        lines.Add("stale");
        SplitIntoLines(c.text, lines);
        std::vector<std::string> got;
        for (int i = 0; i < lines.GetSize(); i++)
            got.push_back(lines[i].GetString());
        EXPECT_EQ(c.lines, got);
    }
}

TEST(StringHelpers, LineEndConversions)
{
    // Every LF gains a CR, even one that already has it, so "\r\n" becomes "\r\r\n". The other
    // direction turns a CRLF into a single LF and a lone CR into an LF.
    EXPECT_STREQ("a\r\nb\r\r\n", LfToCrLf("a\nb\r\n"));
    EXPECT_STREQ("a\nb\nc", CrToLf("a\r\nb\rc"));
}

TEST(StringHelpers, SplitNumberList)
{
    CStringArray items;
    SplitNumberList(items, " 1,234 (56) \r\n 7 ", ' ');
    ASSERT_EQ(3, items.GetSize());
    EXPECT_STREQ("1234", items[0]);
    EXPECT_STREQ("-56", items[1]);
    EXPECT_STREQ("7", items[2]);
    // An empty text adds nothing and leaves the three earlier items in place, so the array is
    // emptied by hand before the next call.
    SplitNumberList(items, "", ' ');
    EXPECT_EQ(3, items.GetSize());
    items.RemoveAll();
    // With a comma as separator the empty item between two commas is kept, so four items come
    // back.
    SplitNumberList(items, " 0, (2) ,,x ", ',');  // commas as separators stay
    ASSERT_EQ(4, items.GetSize());
    EXPECT_STREQ("0", items[0]);
    EXPECT_STREQ("-2", items[1]);
    EXPECT_STREQ("", items[2]);
    EXPECT_STREQ("x", items[3]);
    items.RemoveAll();
    // blanks and line ends are trimmed; a tab stays, but at the start of an item after a separator
    SplitNumberList(items, "\t5 \r\n \t(6)\t\r\n 7\t ", ' ');
    ASSERT_EQ(3, items.GetSize());
    EXPECT_STREQ("\t5", items[0]);
    EXPECT_STREQ("-6\t", items[1]);
    EXPECT_STREQ("7\t", items[2]);
}

TEST(StringHelpers, Months)
{
    EXPECT_STREQ("January", GetMonthName(1));
    EXPECT_STREQ("December", GetMonthName(12));
    EXPECT_STREQ("Month error", GetMonthName(13));
    EXPECT_STREQ("Month error", GetMonthName(0));
    // Codes are single upper-case letters; an unassigned letter, a lower-case one, an empty text
    // or two letters are refused.
    EXPECT_EQ(1, GetMonthFromCode("F"));
    EXPECT_EQ(12, GetMonthFromCode("Z"));
    EXPECT_EQ(-1, GetMonthFromCode("I"));
    EXPECT_EQ(-1, GetMonthFromCode(""));
    EXPECT_EQ(-1, GetMonthFromCode("FG"));
    EXPECT_STREQ("June", GetMonthNameFromCode("M"));
    EXPECT_STREQ("Month error", GetMonthNameFromCode("a"));
    // Months count from 0 here, while the names above count from 1. February has 29 days, as no
    // year is given.
    int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 0; m < 12; m++)
        EXPECT_EQ(days[m], GetDaysInMonth(m));
    EXPECT_EQ(0, GetDaysInMonth(12));
}

TEST(StringHelpers, DateAndTimeDigits)
{
    // The day is not checked against the length of its month: 29 February 2023 rolls over to 1
    // March.
    __time64_t t = ParseDateDigits("20230229");
    EXPECT_STREQ("20230301", FormatDateDigits(t));
    EXPECT_STREQ("000000", FormatTimeDigits(t));
    __time64_t clock = ParseTimeDigits("235958");
    EXPECT_STREQ("235958", FormatTimeDigits(clock));
    // A time parsed alone is placed on 1 January 2001.
    EXPECT_STREQ("20010101", FormatDateDigits(clock));
    // Each entry steps just outside one limit: a year before 1900, month 13, day 0, hour 24,
    // minute 60, second 60.
    struct Case
    {
        bool date;
        const char* digits;
    } refused[] = {{true, "18991231"}, {true, "20231301"}, {true, "20230100"}, {false, "240000"}, {false, "006000"},
                   {false, "000060"}};
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(E_FAIL, ThrownOleCode([&] { c.date ? ParseDateDigits(c.digits) : ParseTimeDigits(c.digits); }));
    }
}

TEST(StringHelpers, CsvFields)
{
    // Quotes protect a separator inside a field and are then removed, blanks around fields are
    // trimmed, and commas are dropped, even the one after "a". An index past the last field gives
    // an empty text.
    CString line = "a, ; \"b;c\" ;1,000; last ";
    EXPECT_STREQ("a", GetCsvField(line, ";", 0));
    EXPECT_STREQ("b;c", GetCsvField(line, ";", 1));
    EXPECT_STREQ("1000", GetCsvField(line, ";", 2));
    EXPECT_STREQ("last", GetCsvField(line, ";", 3));
    EXPECT_STREQ("", GetCsvField(line, ";", 4));
}

TEST(StringHelpers, CyrillicFromUtf8)
{
    // The two bytes decode to a code point, and the small letters from U+0430 to U+044F lie 0x350
    // above their ANSI codes: 0xD0 0xB0 is 0x430, which gives 0xE0. U+0451 would give 0x101, too
    // big for a byte, so it has its own code, 0xB8.
    EXPECT_EQ((char)0xE0, Utf8CyrillicToAnsi(0xD0, 0xB0)); // U+0430
    EXPECT_EQ((char)0xEF, Utf8CyrillicToAnsi(0xD0, 0xBF)); // U+043F
    EXPECT_EQ((char)0xF0, Utf8CyrillicToAnsi(0xD1, 0x80)); // U+0440
    EXPECT_EQ((char)0xFF, Utf8CyrillicToAnsi(0xD1, 0x8F)); // U+044F
    EXPECT_EQ((char)0xB8, Utf8CyrillicToAnsi(0xD1, 0x91)); // U+0451
    EXPECT_EQ(' ', Utf8CyrillicToAnsi(0xD0, 0x90));        // upper case is not handled
}

TEST(StringHelpers, TableRows)
{
    CStringArray cells;
    CString page = "<tr><td><small>1,234</small></td><td>AT&amp;T\r\n Co</td><td><font color=#FF0000>(5)</font>"
                   "</td></tr>";
    // The result is the position of the row's end marker, not the one after it. Inner tags are
    // stripped and entities decoded; the line end inside a cell goes, but the blank after it
    // stays.
    int end = ExtractTableRow(cells, page, "<tr><td>", "</td></tr>", 0, "\r\n", "</td><td>");
    EXPECT_EQ(page.Find("</td></tr>"), end);
    ASSERT_EQ(3, cells.GetSize());
    EXPECT_STREQ("1234", cells[0]);
    EXPECT_STREQ("AT&T Co", cells[1]);
    EXPECT_STREQ("-5", cells[2]);

    CString table = "<table>";
    // Each cell looks like "(3,0 0)"; comma and blank vanish and the parentheses become a minus,
    // giving "-300".
    for (int i = 0; i < 10; i++)
        table += "<td>(" + IntToStr(i) + ",0 0)</td>";
    table += "</table>";
    CStringArray quote;
    EXPECT_TRUE(ParseQuoteTable(quote, table, "<table>", "</table>", "<td>", "test", "</body>"));
    ASSERT_EQ(10, quote.GetSize());
    EXPECT_STREQ("-000", quote[0]);
    EXPECT_STREQ("-900", quote[9]);
    CStringArray none;
    EXPECT_FALSE(ParseQuoteTable(none, "<p>", "<table>", "</table>", "<td>", "test", "</body>"));
    // A table that is found but holds a single cell is refused too.
    EXPECT_FALSE(ParseQuoteTable(none, "<table><td>1</td></table>", "<table>", "</table>", "<td>", "test",
                                 "</body>"));
}

TEST(StringHelpers, CountedStrings)
{
    CMemFile file;
    WriteCountedString(file, "counted");
    WriteCountedString(file, "");
    file.SeekToBegin();
    CString text = "stale";
    ReadCountedString(file, text);
    EXPECT_STREQ("counted", text);
    ReadCountedString(file, text);
    EXPECT_STREQ("", text);

    // A length beyond the end of the file, or negative, is refused.
    for (INT32 length : {100, -5})
    {
        SCOPED_TRACE(length);
        CMemFile damaged;
        // The stored form is a four-byte length followed by the characters. Only three follow
        // here, so a length of 100 runs past the end.
        damaged.Write(&length, 4);
        damaged.Write("abc", 3);
        damaged.SeekToBegin();
        try
        {
            ReadCountedString(damaged, text);
            ADD_FAILURE() << "accepted";
        }
        catch (CException* e)
        {
            // MFC throws exceptions by pointer, so the handler checks the class at run time and
            // must delete the object itself.
            CFileException* pFile = DYNAMIC_DOWNCAST(CFileException, e);
            ASSERT_TRUE(pFile != nullptr);
            EXPECT_EQ(CFileException::endOfFile, pFile->m_cause);
            e->Delete();
        }
    }
}
