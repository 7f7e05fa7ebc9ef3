#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include "editors/HtmlCaretState.h"

namespace
{
std::string Describe(const CHtmlCaretState::State& state)
{
    std::string s;
    for (const std::wstring& tag : state.tags)
        s += std::string(tag.begin(), tag.end()) + " ";
    return s + "| " + (const char*)state.strBlock + " | " + (const char*)state.strAlign + " | " +
           (const char*)state.strFace + " | " + (const char*)state.strSize;
}

// The state a parse of the whole text gives at the caret.
std::string Parsed(const std::string& text, long nCaret)
{
    CHtmlCaretState state;
    return Describe(state.Read(CString(text.c_str(), (int)text.size()), nCaret));
}

// The text with the caret at the '|', taken out; the caret's position into nCaret.
std::string WithoutCaret(std::string text, long& nCaret)
{
    nCaret = (long)text.find('|');
    text.erase((size_t)nCaret, 1);
    return text;
}
}

TEST(HtmlCaretState, ReadsTheElementsTheBlockTheAlignAndTheFontAtTheCaret)
{
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"<DIV align=Center><B>bo|ld</B></DIV>", "B DIV BODY HTML | Normal | center |  | "},
        {"<UL><LI><FONT face=Arial size=4><I>it|em</I></FONT></LI></UL>",
         "I FONT LI UL BODY HTML | Bulleted List |  | Arial | 4"},
        {"<H2>one</H2>|<P align=right>two</P>", "P BODY HTML | Normal | right |  | "},  // the later element's
        {"plain |text", "BODY HTML | Normal |  |  | "},
    };
    for (const auto& c : cases)
    {
        long nCaret = 0;
        const std::string text = WithoutCaret(c.text, nCaret);
        EXPECT_EQ(c.expected, Parsed(text, nCaret)) << c.text;
    }
}

// Every place of the fixtures read, then every character of the set typed at every place,
// once and then once more just after it: wherever the state is still known, at any caret, it
// is the one a parse of the new text gives.
TEST(HtmlCaretState, AfterTypingTheStateKnownIsTheParsedOneEverywhere)
{
    const char* const fixtures[] = {
        "<DIV align=center><B>bold</B> and <I>it</I></DIV>\r<P>para</P>",
        "<UL><LI>one<LI>two</UL><OL><LI>x</LI></OL> tail",
        "<TABLE><TR><TD>a b</TD></TR></TABLE>after text",
        "<P>x &amp; y</P><FONT face=Arial size=3>f</FONT>z",
        "ab</X>cd<TD>ef<!DOCTYPE x>gh",
        "<DIV>a</DIV>  \r  <DIV align=right>b</DIV>\r",
        "<SCRIPT>var a = 1 < 2;</SCRIPT><TEXTAREA>t</TEXTAREA>w",
        "<!-- c --><H1>head</H1> a < b <!-- open",
        "<B>unclosed <I>open",
        "    <BR>x<BR>y",
        "<HEAD><TITLE>t</TITLE></HEAD>  body text",
    };
    const char typed[] = {'x', 'I', ' ', '\r', '\t', '\f', '<', '&', '>', '/', ';', '!', '-', '=', '"', '#'};
    int nKept = 0;
    for (const char* pszFixture : fixtures)
    {
        const std::string text = pszFixture;
        std::map<std::pair<std::string, long>, std::string> parsed;
        auto expectParsed = [&](const CHtmlCaretState& state, const std::string& typedText) {
            for (long nCaret = 0; nCaret <= (long)typedText.size(); ++nCaret)
                if (const CHtmlCaretState::State* pKnown = state.Known(nCaret))
                {
                    auto key = std::make_pair(typedText, nCaret);
                    if (!parsed.count(key))
                        parsed[key] = Parsed(typedText, nCaret);
                    EXPECT_EQ(parsed[key], Describe(*pKnown)) << typedText << " at " << nCaret;
                }
        };
        for (long nRead = 0; nRead <= (long)text.size(); ++nRead)
        {
            CHtmlCaretState read;
            read.Read(CString(text.c_str(), (int)text.size()), nRead);
            expectParsed(read, text);
            for (long nAt = 0; nAt <= (long)text.size(); ++nAt)
                for (char c : typed)
                {
                    CHtmlCaretState state = read;
                    std::string typedText = text;
                    for (int i = 0; i < 2 && state.Inserted(nAt + i, c); ++i)
                    {
                        typedText.insert((size_t)(nAt + i), 1, c);
                        expectParsed(state, typedText);
                        nKept++;
                    }
                }
            if (HasFailure())
                return;
        }
    }
    EXPECT_GT(nKept, 1000);  // typing into text keeps the state
}

TEST(HtmlCaretState, TypingIntoTheCaretsTextKeepsItsStateOtherTypingForgetsIt)
{
    const struct
    {
        const char* text;  // the caret at the '|', where the character is typed
        char c;
        bool bKept;
    } cases[] = {
        {"<DIV align=right><B>bo|ld</B></DIV>", 'x', true},
        {"<DIV align=right><B>bold|</B></DIV>", 'x', true},  // at the end of the text, before the tag
        {"<DIV align=right><B>bo|ld</B></DIV>", ' ', true},
        {"<DIV align=right><B>bo|ld</B></DIV>", '<', false},  // may open markup
        {"<DIV align=right><B>bo|ld</B></DIV>", '&', false},  // may open an entity
        {"<DIV>a &amp; b|</DIV>", 'x', false},  // an entity in the text
        {"<DIV>ab</X>c|d</DIV>", 'x', false},  // markup dropped inside the text
        {"<DIV>a</DIV> | <DIV>b</DIV>", 'x', false},  // blank text gets a letter
        {"<DIV>a</DIV> | <DIV>b</DIV>", ' ', true},
        {"a|bcdef", 'x', false},  // among the first three: could make a byte-order mark
        {"<META charset=utf-8><P>te|xt</P>", 'x', false},  // another code page
    };
    for (const auto& c : cases)
    {
        long nCaret = 0;
        const std::string text = WithoutCaret(c.text, nCaret);
        CHtmlCaretState state;
        state.Read(CString(text.c_str(), (int)text.size()), nCaret);
        EXPECT_EQ(c.bKept, !!state.Inserted(nCaret, c.c)) << c.text;
        std::string typedText = text;
        typedText.insert((size_t)nCaret, 1, c.c);
        const CHtmlCaretState::State* pKnown = state.Known(nCaret + 1);
        EXPECT_EQ(c.bKept, pKnown != nullptr) << c.text;
        if (pKnown)
            EXPECT_EQ(Parsed(typedText, nCaret + 1), Describe(*pKnown)) << c.text;
    }
}

TEST(HtmlCaretState, TheCaretAtAnElementAfterTheTextIsTheElements)
{
    long nCaret = 0;
    const std::string text = WithoutCaret("<DIV>a|b<I>cd</I></DIV>", nCaret);
    CHtmlCaretState state;
    state.Read(CString(text.c_str(), (int)text.size()), nCaret);
    ASSERT_TRUE(state.Known(nCaret - 1));  // before "a"
    EXPECT_EQ("DIV BODY HTML | Normal |  |  | ", Describe(*state.Known(nCaret - 1)));
    EXPECT_FALSE(state.Known(nCaret + 1));  // where "<I>" starts, the caret is the I's
    EXPECT_EQ("I DIV BODY HTML | Normal |  |  | ", Parsed(text, nCaret + 1));
}
