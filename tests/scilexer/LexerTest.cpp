/*
 * Checks which style number the lexers give each byte of a text, without a window. A test fills
 * the keyword lists first, then loads a text into a buffer, which colours it at once; after an
 * edit or a change of lexer it colours again. The results are read back either as runs over the
 * whole text or as the style of one part of it.
 */
#include "scilexer/Lexers.h"
#include "scilexer/ScintillaMessages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
struct StyleRun
{
    int nStart;
    int nLength;
    int nStyle;
    bool operator==(const StyleRun& other) const
    {
        return nStart == other.nStart && nLength == other.nLength && nStyle == other.nStyle;
    }
};

// Lets a failed comparison of run lists print start, length and style instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const StyleRun& run)
{
    return out << "{" << run.nStart << "," << run.nLength << "," << run.nStyle << "}";
}

// Joins neighbouring bytes of one style. A new run is pushed with length 0 and the increment below
// counts its first byte, so the runs cover the buffer without gaps.
std::vector<StyleRun> Runs(CTextBuffer& buffer)
{
    std::vector<StyleRun> runs;
    for (int i = 0; i < buffer.Length(); ++i)
    {
        if (runs.empty() || runs.back().nStyle != buffer.StyleAt(i))
            runs.push_back({ i, 0, buffer.StyleAt(i) });
        ++runs.back().nLength;
    }
    return runs;
}

class LexerTest : public ::testing::Test
{
protected:
    // Keywords must be set before this call, as it styles straight away.
    void Load(const std::string& strText, int nLexer)
    {
        m_buffer.Insert(0, strText.data(), (int)strText.size());
        m_nLexer = nLexer;
        Style();
    }
    void Style() { CLexers::Colourise(m_buffer, m_nLexer, m_keywords, m_buffer.Length()); }
    // Gives the style of the first byte of the first match only, so the part has to occur in the
    // text and be long enough not to match earlier.
    int StyleOf(const std::string& strPart)
    {
        std::string strText = m_buffer.GetRange(0, m_buffer.Length());
        return m_buffer.StyleAt((int)strText.find(strPart));
    }

    CTextBuffer m_buffer;
    CKeywordLists m_keywords;
    int m_nLexer = SCLEX_NULL;
};
}

TEST_F(LexerTest, CppStyleRuns)
{
    m_keywords.Set(0, "int return");
    Load("#include <a.h>\nint f() { return 0x1F; } // end\n/* a\nb */ \"s\\\"\" 'c'", SCLEX_CPP);
    std::vector<StyleRun> expected = {
        { 0, 14, 9 }, { 14, 1, 0 },                             // #include <a.h>
        { 15, 3, 5 }, { 18, 1, 0 }, { 19, 1, 11 }, { 20, 2, 10 }, { 22, 1, 0 }, { 23, 1, 10 }, { 24, 1, 0 },
        { 25, 6, 5 }, { 31, 1, 0 }, { 32, 4, 4 }, { 36, 1, 10 }, { 37, 1, 0 }, { 38, 1, 10 }, { 39, 1, 0 },
        { 40, 6, 2 }, { 46, 1, 0 },                             // // end
        { 47, 9, 1 }, { 56, 1, 0 }, { 57, 5, 6 }, { 62, 1, 0 }, { 63, 3, 7 },
    };
    // The run { 57, 5, 6 } shows the escaped quote staying inside the string.
    EXPECT_EQ(Runs(m_buffer), expected);
}

TEST_F(LexerTest, CppKeywordsOnlyFromTheList)
{
    Load("int x;", SCLEX_CPP);
    EXPECT_EQ(StyleOf("int"), 11);
    CTextBuffer& buffer = m_buffer;
    m_keywords.Set(0, "INT");
    // A new keyword list leaves the styles as they are; setting the styled end back to 0 makes the
    // next pass start over.
    buffer.SetEndStyled(0);
    Style();
    EXPECT_EQ(StyleOf("int"), 11);  // case matters in C++
    m_nLexer = SCLEX_CPPNOCASE;
    buffer.SetEndStyled(0);
    Style();
    EXPECT_EQ(StyleOf("int"), 5);
}

TEST_F(LexerTest, OpeningACommentRestylesTheLinesAfterIt)
{
    Load("a\nb\nc\n", SCLEX_CPP);
    EXPECT_EQ(StyleOf("c"), 11);
    m_buffer.Insert(0, "/*", 2);
    Style();
    EXPECT_EQ(StyleOf("b"), 1);
    EXPECT_EQ(StyleOf("c"), 1);
    m_buffer.Insert(m_buffer.LineStart(2), "*/", 2);
    Style();
    EXPECT_EQ(StyleOf("c"), 11);
}

TEST_F(LexerTest, HypertextWithPhp)
{
    m_keywords.Set(0, "a href");
    m_keywords.Set(4, "echo");
    Load("<a href=\"x\" id=5>&amp;<!-- c --><?php echo $v; // n\n?><b>t</b>", SCLEX_PHP);
    EXPECT_EQ(StyleOf("<a"), 1);
    EXPECT_EQ(StyleOf("href"), 3);
    EXPECT_EQ(StyleOf("id"), 4);        // not in the list
    EXPECT_EQ(StyleOf("="), 8);
    EXPECT_EQ(StyleOf("\"x\""), 6);
    EXPECT_EQ(StyleOf("5>"), 5);
    EXPECT_EQ(StyleOf("&amp;"), 10);
    EXPECT_EQ(StyleOf("<!--"), 9);
    EXPECT_EQ(StyleOf("<?php"), 18);
    EXPECT_EQ(StyleOf("echo"), 121);
    EXPECT_EQ(StyleOf("$v"), 123);
    EXPECT_EQ(StyleOf("; //"), 127);
    EXPECT_EQ(StyleOf("// n"), 125);
    EXPECT_EQ(StyleOf("?>"), 18);
    EXPECT_EQ(StyleOf("<b>"), 2);       // not in the list
    EXPECT_EQ(StyleOf("t<"), 0);
}

TEST_F(LexerTest, XmlHasNoPhp)
{
    Load("<?xml version=\"1.0\"?><r a='1'/>", SCLEX_XML);
    EXPECT_EQ(StyleOf("<?xml"), 12);
    EXPECT_EQ(StyleOf("?><r"), 13);
    // No keyword list is set, yet the tag counts as known, unlike <b> in hypertext.
    EXPECT_EQ(StyleOf("<r"), 1);
    EXPECT_EQ(StyleOf("'1'"), 7);
    EXPECT_EQ(StyleOf("/>"), 11);
}

TEST_F(LexerTest, PhpStateCarriesOverLines)
{
    Load("<?php /* one\ntwo */ $x\n?>text", SCLEX_PHP);
    EXPECT_EQ(StyleOf("two"), 124);
    EXPECT_EQ(StyleOf("$x"), 123);
    EXPECT_EQ(StyleOf("text"), 0);
    // restyling from the middle starts from the stored line state
    m_buffer.Insert(m_buffer.LineStart(1), "x", 1);
    Style();
    EXPECT_EQ(StyleOf("xtwo"), 124);
}

TEST_F(LexerTest, OtherLexerNumbersStyleAsNull)
{
    // Under the C++ lexer this text would give several styles.
    Load("int x; /* y */", 18);
    for (const StyleRun& run : Runs(m_buffer))
        EXPECT_EQ(run.nStyle, 0);
}
