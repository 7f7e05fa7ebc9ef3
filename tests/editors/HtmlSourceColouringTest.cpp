#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "editors/HtmlRichEditCtrl.h"

namespace
{
typedef CHtmlRichEditCtrl C;

// One letter per character of the text: t text, g tag, q quote, c comment; line breaks as "|".
std::string Colours(const std::string& text)
{
    std::vector<CString> lines;
    std::vector<int> starts;
    C::SplitLines(text.c_str(), lines, starts);
    std::vector<C::Span> spans;
    C::State state;
    for (size_t i = 0; i < lines.size(); i++)
        C::ColourAllLine(lines[i], starts[i], state, spans);
    const int nLength = starts.back() + lines.back().GetLength();
    std::string out(nLength, 't');
    for (const C::Span& run : C::Runs(spans, nLength))
        for (int i = run.nStart; i < run.nEnd; i++)
            out[i] = "tgqc"[run.nFormat];
    for (size_t i = 1; i < starts.size(); i++)
        out[starts[i] - 1] = '|';
    return out;
}
}

TEST(HtmlSourceColouring, TagsQuotesAndCommentsAcrossLines)
{
    struct Case { const char* text; const char* colours; } cases[] = {
        {"a<b>c", "tgggt"},
        {"<a href=\"x\">t", "ggggggggqqqgt"},  // quotes colour over tags
        {"say \"hi\" now", "ttttqqqqtttt"},
        {"<!-- c -->x", "cccccccccct"},
        // A tag over two lines is a tag on both.
        {"<font\ncolor=red>x", "ggggg|ggggggggggt"},
        // An unterminated quote keeps the rest of the line; the open tag takes the next one up to its ">".
        {"<a title=\"open\nstill\" x>t", "gggggggggqqqqq|gggggggggt"},
        {"say \"open\nstill\" done", "ttttqqqqq|qqqqqqttttt"},
        // A comment over lines ends two characters after its ">"; the rest is coloured anew.
        {"<!-- one\ntwo -->z<b>", "cccccccc|ccccccccctt"},
        {"<!-- one\ntwo -->z <b>", "cccccccc|cccccccccggg"},
        {"", ""},
        {"\r\n\r\n", "||"},
        {"x < y", "ttggg"},  // an open "<" runs to the line's end
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.colours, Colours(c.text)) << c.text;
}

TEST(HtmlSourceColouring, PairsLinesAndRuns)
{
    std::vector<C::Span> spans;
    // The comment pair resumes two characters after a closing ">": a comment right after it is passed over.
    EXPECT_FALSE(C::ColourPairs("<!", ">", "<!a><!b> <!c>", 10, 0, C::formatComment, spans));
    ASSERT_EQ(2u, spans.size());
    EXPECT_EQ(10, spans[0].nStart);
    EXPECT_EQ(14, spans[0].nEnd);
    EXPECT_EQ(19, spans[1].nStart);
    spans.clear();
    EXPECT_TRUE(C::ColourPairs("\"", "\"", "a\"b", 0, 0, C::formatQuote, spans));
    EXPECT_EQ(3, spans[0].nEnd);

    spans.clear();
    C::ColourLineSpans("", 0, spans);
    EXPECT_TRUE(spans.empty());
    C::ColourLineSpans("<b>\"x", 5, spans);
    std::vector<C::Span> runs = C::Runs(spans, 10);
    ASSERT_EQ(2u, runs.size());
    EXPECT_EQ(5, runs[0].nStart);
    EXPECT_EQ(8, runs[0].nEnd);
    EXPECT_EQ(C::formatQuote, runs[1].nFormat);
    EXPECT_EQ(10, runs[1].nEnd);
    // Spans past the text are cut.
    EXPECT_EQ(1u, C::Runs({{-5, 50, C::formatTag}}, 3).size());

    std::vector<CString> lines;
    std::vector<int> starts;
    C::SplitLines("a\r\nbc\rd\n", lines, starts);
    ASSERT_EQ(4u, lines.size());
    EXPECT_STREQ("bc", lines[1]);
    EXPECT_EQ(2, starts[1]);
    EXPECT_EQ(5, starts[2]);
    EXPECT_EQ(7, starts[3]);
}

TEST(HtmlSourceColouring, HostileSourcesStayLinear)
{
    std::string text;
    for (int i = 0; i < 100000; i++)
        text += i % 3 == 0 ? "<!-- open\n" : (i % 3 == 1 ? "<tag attr=\"quote\n" : "plain \" text\n");
    const std::string colours = Colours(text);
    EXPECT_EQ(text.size(), colours.size());
    const std::string line(1 << 20, '<');
    EXPECT_EQ(line.size(), Colours(line).size());
}

TEST(HtmlSourceColouring, ColouredRunsLeaveLongLinesInTheTextFormat)
{
    // Runs as "start-end:format", one after the other.
    auto runs = [](const CString& text) {
        std::string out;
        for (const C::Span& run : C::ColouredRuns(text))
            out += std::to_string(run.nStart) + "-" + std::to_string(run.nEnd) + ":" + "tgqc"[run.nFormat] + " ";
        return out;
    };
    const CString fits('x', C::kColouredLineLength - 3), tooLong('x', C::kColouredLineLength - 2);
    const int nFits = C::kColouredLineLength + 1;  // the line and its break
    struct Case { CString text; std::string runs; } cases[] = {
        {"<b>\r\n<i>" + fits + "\r\n<u>", "0-3:g 4-7:g " + std::to_string(4 + nFits) + "-" + std::to_string(7 + nFits) + ":g "},
        {"<b>\r\n<i>" + tooLong + "\r\n<u>", "0-3:g " + std::to_string(5 + nFits) + "-" + std::to_string(8 + nFits) + ":g "},
        // A tag left open on a long line still opens the next one.
        {"<i>" + tooLong + "<a\r\nhref>x", std::to_string(nFits + 3) + "-" + std::to_string(nFits + 8) + ":g "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.runs, runs(c.text)) << c.text.GetLength();
}
