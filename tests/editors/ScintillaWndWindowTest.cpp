/*
 * The wrapper is driven in a real Scintilla window, and its effects are read back through its own
 * getters or through raw messages to the control. Every test but the lexer table gets a fresh,
 * initialised window from the fixture. Most set a text first, then a caret, selection or search
 * flags, since those refer to the text in place. Lines passed to the wrapper count from one, while
 * positions and the results of the bookmark searches count from zero.
 */
#include "editors/ScintillaWnd.h"
#include "support/ScintillaWindowFixture.h"
#include "support/TempFile.h"

#include <fstream>
#include <iterator>

namespace
{
class ScintillaWndTest : public ScintillaWindowFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because Create needs the fixture's parent handle. The
        // new control's handle is then stored in m_hEditor before Init runs.
        ScintillaWindowFixture::SetUp();
        ASSERT_TRUE(m_wnd.Create("ScntillaCtrl", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200),
                                 CWnd::FromHandle(m_hParent), 1079));
        m_hEditor = m_wnd.GetSafeHwnd();
        m_wnd.Init();
    }
    void TearDown() override
    {
        // Tear-down runs in reverse: the control goes before what the base fixture holds.
        m_wnd.DestroyWindow();
        ScintillaWindowFixture::TearDown();
    }
    CString Text()
    {
        CString strText;
        m_wnd.GetText(strText);
        return strText;
    }

    CScintillaWnd m_wnd;
};
}

TEST(ScintillaWndTable, LexerOfExtensionsAndFileNames)
{
    // The lookup needs no window, so the object is never created as one. Case does not matter, as
    // "cpp" and "CPP" both give 3, and an unknown or empty extension falls back to 1.
    CScintillaWnd wnd;
    struct { const char* pszExtension; int nLexer; } cases[] = {
        { "cpp", 3 }, { "mak", 3 }, { "e", 23 }, { "CPP", 3 }, { "php4", 30 }, { "htm", 4 }, { "f77", 37 },
        { "readme", 1 }, { "", 1 },
    };
    for (auto c : cases)
        EXPECT_EQ(wnd.LexerFromExtension(c.pszExtension), c.nLexer) << c.pszExtension;
}

TEST_F(ScintillaWndTest, DefaultSetUpAndMargins)
{
    EXPECT_EQ(Send(SCI_GETEOLMODE), SC_EOL_LF);
    EXPECT_EQ(Send(SCI_GETMARGINWIDTHN, 0), 0);
    EXPECT_EQ(Send(SCI_GETMARGINWIDTHN, 1), 16);
    EXPECT_EQ(Send(SCI_GETMARGINWIDTHN, 2), 16);
    EXPECT_EQ(Send(SCI_GETMODEVENTMASK), 3);
    m_wnd.SetText("one line");
    EXPECT_EQ(m_wnd.GetLineNumberDigits(), 2);
    // The digit is measured in the line-number style, so the expected width does not depend on the
    // font installed. A text of one line still counts as two digits, and the margin is three
    // digits wide plus 4.
    int nNine = (int)Send(SCI_TEXTWIDTH, STYLE_LINENUMBER, (LPARAM)"9");
    m_wnd.ShowLineNumbers(TRUE);
    EXPECT_EQ(Send(SCI_GETMARGINWIDTHN, 0), 3 * nNine + 4);
    m_wnd.ShowLineNumbers(FALSE);
    EXPECT_EQ(Send(SCI_GETMARGINWIDTHN, 0), 0);
    // with FALSE again nothing is sent: a width set meanwhile stays
    Send(SCI_SETMARGINWIDTHN, 0, 7);
    m_wnd.ShowLineNumbers(FALSE);
    EXPECT_EQ(Send(SCI_GETMARGINWIDTHN, 0), 7);
}

TEST_F(ScintillaWndTest, LinesAndBookmarksCountFromOne)
{
    m_wnd.SetText("l1\nl2\nl3\nl4");
    m_wnd.GotoLine(3);
    EXPECT_EQ(m_wnd.GetCurrentLine(), 3);
    // Each line takes two characters and a "\n", so the third line starts at 2 * 3 = 6.
    EXPECT_EQ(m_wnd.GetCurrentPosition(), 6);
    m_wnd.AddBookmark(2);
    EXPECT_TRUE(m_wnd.HasBookmark(2));
    EXPECT_FALSE(m_wnd.HasBookmark(3));
    EXPECT_EQ(m_wnd.FindPreviousBookmark(), 1);  // Scintilla's line 1 is the second
    EXPECT_EQ(m_wnd.GetCurrentLine(), 2);
    m_wnd.DeleteBookmark(2);
    EXPECT_FALSE(m_wnd.HasBookmark(2));
    EXPECT_EQ(m_wnd.FindNextBookmark(), -1);
}

TEST_F(ScintillaWndTest, TextSelectionAndFiles)
{
    m_wnd.SetText("alpha\nbeta");
    EXPECT_STREQ(Text(), "alpha\nbeta");
    // The end is exclusive: positions 1 to 7 are selected, and the line break at 5 counts as one
    // character.
    m_wnd.SetSel(1, 8);
    EXPECT_STREQ(m_wnd.GetSelectedText(), "lpha\nbe");
    m_wnd.SetSel(3, 3);
    EXPECT_STREQ(m_wnd.GetSelectedText(), "");
    TempFile file;
    m_wnd.SetText("");
    ASSERT_TRUE(m_wnd.SaveToFile(file.Path()));
    // Binary mode keeps the bytes untranslated. An empty text is written as one zero byte, not as
    // a file of length zero.
    std::ifstream in(file.Path(), std::ios::binary);
    std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(strBytes, std::string(1, '\0'));
    EXPECT_FALSE(m_wnd.SaveToFile("Z:\\no\\such\\folder\\x.txt"));
}

TEST_F(ScintillaWndTest, SearchForwardAndBackwardFromTheSelection)
{
    m_wnd.SetText("aaa");
    m_wnd.SetSel(0, 0);
    std::vector<int> hits;
    // Each search starts from the hit selected before it, so the loop advances by itself and ends
    // at the first failure.
    while (m_wnd.SearchForward("a"))
        hits.push_back(m_wnd.GetSelectionStart());
    EXPECT_EQ(hits, (std::vector<int>{ 0, 1, 2 }));  // every one, none skipped
    hits.clear();
    // The failed forward search leaves the last hit, at 2, as the starting point, so the first hit
    // backward is 1.
    while (m_wnd.SearchBackward("a"))
        hits.push_back(m_wnd.GetSelectionStart());
    EXPECT_EQ(hits, (std::vector<int>{ 1, 0 }));
    EXPECT_FALSE(m_wnd.SearchForward(nullptr));
}

TEST_F(ScintillaWndTest, ReplaceAllTable)
{
    // Replacements change the length of the text while the search goes on. In "xx xx xx" with 3 to
    // 8 selected, the first "yyy" moves the last "xx" from 6 to 7, so it ends at 9; the end of the
    // range has to move along for the count to reach 2. With "x*" on "ab" there are empty hits
    // before "a" and before "b", but none is counted at the end.
    struct Case
    {
        const char* pszText;
        const char* pszFind;
        const char* pszReplace;
        int nFlags;
        int nSelStart, nSelEnd;  // -1: the whole text
        int nCount;
        const char* pszResult;
    } cases[] = {
        { "aaa", "a", "b", 0, -1, -1, 3, "bbb" },
        { "aaa", "a", "b", 0, 1, 1, 0, "aaa" },            // empty selection, in selection
        { "abc", "", "x", 0, -1, -1, 0, "abc" },           // an empty text replaces nothing
        { "Cat cat", "cat", "dog", SCFIND_MATCHCASE, -1, -1, 1, "Cat dog" },
        { "cat concat", "cat", "dog", SCFIND_WHOLEWORD, -1, -1, 1, "dog concat" },
        { "a=1 b=2", "\\([a-z]\\)=\\([0-9]\\)", "\\2=\\1", SCFIND_REGEXP, -1, -1, 2, "1=a 2=b" },
        { "xx xx xx", "xx", "yyy", 0, 3, 8, 2, "xx yyy yyy" },
        { "ab", "x*", "-", SCFIND_REGEXP, -1, -1, 2, "-a-b" },  // empty hits move on
        { "a a", "a", "aa", 0, -1, -1, 2, "aa aa" },        // no hit inside a replacement
    };
    for (const Case& c : cases)
    {
        m_wnd.SetText(c.pszText);
        // The flags are set for every case, so none inherits those of the case before.
        m_wnd.SetSearchFlags(c.nFlags);
        if (c.nSelStart >= 0)
            m_wnd.SetSel(c.nSelStart, c.nSelEnd);
        EXPECT_EQ(m_wnd.ReplaceAll(c.pszFind, c.pszReplace, c.nSelStart >= 0), c.nCount) << c.pszText;
        EXPECT_STREQ(Text(), c.pszResult) << c.pszText;
    }
}

TEST_F(ScintillaWndTest, ReplaceSearchedTextWithGroups)
{
    m_wnd.SetText("key=value");
    m_wnd.SetSearchFlags(SCFIND_REGEXP);
    // The replacement takes its groups from this search, "key" as 1 and "value" as 2, so the test
    // stops here if there is no hit.
    ASSERT_TRUE(m_wnd.SearchForward("\\([a-z]+\\)=\\([a-z]+\\)"));
    m_wnd.ReplaceSearchedText("\\2=\\1");
    EXPECT_STREQ(Text(), "value=key");
}

TEST_F(ScintillaWndTest, StyleRunsOfAPhpPage)
{
    m_wnd.SetLexerFromFileName("page.php");
    EXPECT_EQ(Send(SCI_GETLEXER), 30);
    m_wnd.SetText("<p>Hi</p><?php $x = 1; ?>");
    // Each position is the start of a run: 3 is "Hi", 9 is "<?php", 15 is "$x", 20 is "1" and 23
    // is "?>". The opening and closing PHP marks share style 18.
    struct { int nPos, nStyle; } runs[] = { { 0, 1 }, { 3, 0 }, { 5, 1 }, { 9, 18 }, { 15, 123 }, { 18, 127 },
                                            { 20, 122 }, { 21, 127 }, { 23, 18 } };
    for (auto run : runs)
        EXPECT_EQ(StyleAt(run.nPos), run.nStyle) << run.nPos;
    // A null name reports success and leaves the lexer as it was.
    EXPECT_TRUE(m_wnd.SetLexerFromFileName(nullptr));
    EXPECT_EQ(Send(SCI_GETLEXER), 30);
}

TEST_F(ScintillaWndTest, BraceHighlightAndOvertype)
{
    m_wnd.SetText("(a)");
    m_wnd.GotoPosition(0);
    m_wnd.HighlightBrace();  // nothing before the caret: cleared
    // The caret now stands behind the ")" at position 2, whose partner is the "(" at 0.
    m_wnd.GotoPosition(3);
    m_wnd.HighlightBrace();
    EXPECT_EQ(Send(SCI_BRACEMATCH, 2), 0);
    m_wnd.SetOvertype(TRUE);
    EXPECT_TRUE(m_wnd.GetOvertype());
}
