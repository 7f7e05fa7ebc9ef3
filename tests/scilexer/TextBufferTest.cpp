/*
 * Tests the text buffer beneath the editor: its bytes, line index, undo history, character steps,
 * per-line data and size limit. Most edits go through a small helper that expects success, while
 * edits that must be refused call the buffer directly. After edits the buffer's line starts are
 * compared with a list counted afresh from the plain text, so an index kept up step by step is
 * checked against a simple full scan.
 */
#include "scilexer/TextBuffer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
std::string Text(const CTextBuffer& buffer)
{
    return buffer.GetRange(0, buffer.Length());
}

std::vector<int> LineStarts(const CTextBuffer& buffer)
{
    std::vector<int> starts;
    for (int i = 0; i < buffer.Lines(); ++i)
        starts.push_back(buffer.LineStart(i));
    return starts;
}

// The line starts a text must have, counted afresh.
std::vector<int> ExpectedStarts(const std::string& strText)
{
    // CR LF ends one line, as does a lone CR or LF: "a\r\nb" gives 0 and 3, "a\rb" gives 0 and 2.
    // A line end at the very end opens an empty last line.
    std::vector<int> starts{ 0 };
    for (size_t i = 0; i < strText.size(); ++i)
        if (strText[i] == '\n' || (strText[i] == '\r' && (i + 1 == strText.size() || strText[i + 1] != '\n')))
            starts.push_back((int)i + 1);
    return starts;
}

// A failed assertion leaves only this helper; the calling test goes on. bTyped marks the edit as
// typing, which the undo history may join with the edit before it.
void Insert(CTextBuffer& buffer, int nPos, const std::string& strText, bool bTyped = false)
{
    ASSERT_TRUE(buffer.Insert(nPos, strText.data(), (int)strText.size(), bTyped));
}
}

TEST(TextBuffer, LineStartsFollowEveryKindOfLineEnd)
{
    struct Case
    {
        const char* pszStart;
        int nPos;
        const char* pszInsert;
    } cases[] = {
        { "a\r\nb", 2, "x" },       // between CR and LF: the CR now ends a line alone
        { "a\rb", 2, "\nc" },        // an LF after a lone CR joins it
        { "a\r", 2, "\n" },
        { "ab\ncd", 0, "\r\n\r" },
        { "line\nline\n", 10, "tail" },
        { "", 0, "\n\n\r\r\n" },
    };
    for (const Case& c : cases)
    {
        CTextBuffer buffer;
        if (*c.pszStart)
            Insert(buffer, 0, c.pszStart);
        Insert(buffer, c.nPos, c.pszInsert);
        EXPECT_EQ(LineStarts(buffer), ExpectedStarts(Text(buffer))) << c.pszStart << " + " << c.pszInsert;
    }
}

// Tries every stretch of the text, since a deletion can also create a line end of another kind.
// Taking out "three" (9, 5) brings the lone CR next to the LF, and the starts 0, 5, 9, 15, 21
// become 0, 5, 10, 16.
TEST(TextBuffer, DeletionsJoinAndSplitLines)
{
    const std::string strText = "one\r\ntwo\rthree\nfour\r\n";
    for (int nPos = 0; nPos < (int)strText.size(); ++nPos)
        for (int nLength = 1; nPos + nLength <= (int)strText.size(); ++nLength)
        {
            CTextBuffer buffer;
            Insert(buffer, 0, strText);
            ASSERT_TRUE(buffer.Delete(nPos, nLength));
            std::string strExpected = strText.substr(0, nPos) + strText.substr(nPos + nLength);
            ASSERT_EQ(Text(buffer), strExpected);
            ASSERT_EQ(LineStarts(buffer), ExpectedStarts(strExpected)) << nPos << "," << nLength;
        }
}

TEST(TextBuffer, TypingSpreadOverManyLinesKeepsEveryLineStart)
{
    CTextBuffer buffer;
    std::string strText;
    for (int i = 0; i < 300; ++i)
        strText += "line " + std::to_string(i) + "\n";
    Insert(buffer, 0, strText);
    // typing runs at lines far apart moves the pending shift back and forth
    for (int nLine : { 250, 20, 280, 19, 150, 0, 299 })
        for (int k = 0; k < 5; ++k)
        {
            int nPos = buffer.LineStart(nLine) + 2;
            // The third edit of each round is a line end, so the line count also changes in the
            // middle of a typing run.
            Insert(buffer, nPos, k == 2 ? "\n" : "x", true);
            strText.insert(nPos, k == 2 ? "\n" : "x");
        }
    buffer.Delete(buffer.LineStart(100), 40);
    strText.erase(ExpectedStarts(strText)[100], 40);
    EXPECT_EQ(Text(buffer), strText);
    EXPECT_EQ(LineStarts(buffer), ExpectedStarts(strText));
    EXPECT_EQ(buffer.LineFromPosition(buffer.LineStart(77) + 1), 77);
}

// The five typed letters form one undo step and the two Backspaces another; the untyped "start "
// is a step of its own. So three undos empty the buffer.
TEST(TextBuffer, UndoTakesBackATypedRunAndRedoBringsItBack)
{
    CTextBuffer buffer;
    Insert(buffer, 0, "start ");
    for (char ch : std::string("hello"))
        Insert(buffer, buffer.Length(), std::string(1, ch), true);
    buffer.Delete(buffer.Length() - 1, 1, true);  // Backspace twice
    buffer.Delete(buffer.Length() - 1, 1, true);
    EXPECT_EQ(Text(buffer), "start hel");
    buffer.Undo();
    EXPECT_EQ(Text(buffer), "start hello");
    buffer.Undo();
    EXPECT_EQ(Text(buffer), "start ");
    buffer.Undo();
    EXPECT_EQ(Text(buffer), "");
    EXPECT_FALSE(buffer.History().CanUndo());
    buffer.Redo();
    buffer.Redo();
    EXPECT_EQ(Text(buffer), "start hello");
    // an edit after undo drops the redo
    buffer.Undo();
    Insert(buffer, 0, "x");
    EXPECT_FALSE(buffer.History().CanRedo());
}

TEST(TextBuffer, GroupsUndoAsOne)
{
    CTextBuffer buffer;
    Insert(buffer, 0, "abc");
    buffer.History().BeginGroup();
    buffer.Delete(0, 3);
    Insert(buffer, 0, "xyz");
    buffer.History().EndGroup();
    // One undo takes back both edits of the group, but not the insertion made before it was
    // opened.
    buffer.Undo();
    EXPECT_EQ(Text(buffer), "abc");
}

TEST(TextBuffer, Utf8PositionsNeverSplitASequence)
{
    CTextBuffer buffer;
    buffer.SetCodePage(65001);
    const std::string strText = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r\nb\xFF";  // a é € 😀 CR LF b, bad byte
    Insert(buffer, 0, strText);
    std::vector<int> forward;
    for (int p = 0; p < buffer.Length(); p = buffer.NextPosition(p))
        forward.push_back(p);
    // Steps of 1, 2, 3 and 4 bytes, then CR LF as one step of 2; the byte that is no valid UTF-8
    // counts as a character by itself.
    EXPECT_EQ(forward, (std::vector<int>{ 0, 1, 3, 6, 10, 12, 13 }));
    EXPECT_EQ(buffer.PreviousPosition(10), 6);
    EXPECT_EQ(buffer.PreviousPosition(12), 10);
    // Position 4 lies inside the €, which takes 3 to 5; the flag chooses between its start and the
    // place after it.
    EXPECT_EQ(buffer.MoveOutsideChar(4, false), 3);
    EXPECT_EQ(buffer.MoveOutsideChar(4, true), 6);
    EXPECT_EQ(buffer.MoveOutsideChar(11, false), 10);
    // code page 0: every byte is a character
    buffer.SetCodePage(0);
    EXPECT_EQ(buffer.NextPosition(1), 2);
}

TEST(TextBuffer, BadPositionsChangeNothing)
{
    CTextBuffer buffer;
    Insert(buffer, 0, "abc");
    EXPECT_FALSE(buffer.Insert(-1, "x", 1));
    // Position 3, the end of the text, is the last one that takes an insertion.
    EXPECT_FALSE(buffer.Insert(4, "x", 1));
    EXPECT_FALSE(buffer.Insert(0, nullptr, 1));
    // A deletion that runs past the end is refused as a whole, not cut short.
    EXPECT_FALSE(buffer.Delete(2, 5));
    EXPECT_FALSE(buffer.Delete(-1, 1));
    EXPECT_EQ(Text(buffer), "abc");
    EXPECT_EQ(buffer.LineFromPosition(-5), 0);
    EXPECT_EQ(buffer.LineFromPosition(99), 0);
    // NUL and high bytes are kept
    Insert(buffer, 1, std::string("\0\x80\xFF", 3));
    EXPECT_EQ(Text(buffer), std::string("a\0\x80\xFF" "bc", 6));
}

// A line start costs one integer: markers and lexer states take room only once a
// line has one, and a large insertion reserves the starts at once instead of doubling.
TEST(TextBuffer, LineIndexHoldsOneIntegerPerLine)
{
    const int nBytes = 1 << 20;
    for (const char* pszEnd : { "\r", "\n", "\r\n" })
    {
        std::string strText;
        while (strText.size() < (size_t)nBytes)
            strText += pszEnd;
        CTextBuffer buffer;
        Insert(buffer, 0, strText);
        const CLineStarts& lines = buffer.LineData();
        ASSERT_EQ(buffer.Lines(), (int)(strText.size() / strlen(pszEnd)) + 1);
        // Setting a zero state must not bring the per-line store of states into being, or the
        // bound below would be passed.
        for (int i = 0; i < buffer.Lines(); ++i)
            buffer.LineData().SetState(i, 0);  // a lexer that keeps no state
        // Allows one int a line and 1 KB to spare. Growth by doubling could leave up to twice the
        // room needed.
        EXPECT_LE(lines.AllocatedBytes(), sizeof(int) * (size_t)buffer.Lines() + 1024) << (int)pszEnd[0];
    }
}

TEST(TextBuffer, MarkersAndStatesFollowTheirLinesOnceTaken)
{
    CTextBuffer buffer;
    Insert(buffer, 0, "a\nb\nc\nd\n");
    CLineStarts& lines = buffer.LineData();
    lines.SetMarkers(2, 4);
    lines.SetState(3, 7);
    Insert(buffer, 0, "x\n");  // every line moves down one
    EXPECT_EQ(lines.Markers(3), 4);
    EXPECT_EQ(lines.State(4), 7);
    EXPECT_EQ(lines.Markers(2), 0);
    lines.SetMarkers(2, 1);
    ASSERT_TRUE(buffer.Delete(buffer.LineStart(3) - 1, 1));  // line 3 joins line 2 with its markers
    EXPECT_EQ(lines.Markers(2), 5);
    EXPECT_EQ(lines.State(3), 7);
}

TEST(TextBuffer, NeverGrowsBeyondItsLengthAndUndoRestoresWithinIt)
{
    // by default as much as a note holds
    EXPECT_TRUE(CTextBuffer().Fits(0, size_t(256) << 20));
    EXPECT_FALSE(CTextBuffer().Fits(0, (size_t(256) << 20) + 1));
    CTextBuffer buffer(10);
    Insert(buffer, 0, "abcdefgh");
    // The first argument is the number of bytes to be removed, the second the number to be added.
    // With 8 of 10 used, 3 out and 5 in makes exactly 10, while 3 out and 6 in makes 11.
    EXPECT_TRUE(buffer.Fits(0, 2));
    EXPECT_FALSE(buffer.Fits(0, 3));
    EXPECT_TRUE(buffer.Fits(3, 5));
    EXPECT_FALSE(buffer.Fits(3, 6));
    EXPECT_FALSE(buffer.Fits(0, size_t(1) << 32)) << "a length beyond an int is not cut down to one";
    // Refused whole: not even the two bytes that would fit go in.
    EXPECT_FALSE(buffer.Insert(4, "xyz", 3));
    EXPECT_EQ("abcdefgh", Text(buffer));
    Insert(buffer, 8, "ij");
    EXPECT_FALSE(buffer.Insert(10, "k", 1));
    ASSERT_TRUE(buffer.Delete(0, 4));
    Insert(buffer, 0, "ABCD");
    EXPECT_EQ("ABCDefghij", Text(buffer));
    // The newest edit goes first, so the length runs from 10 to 6 and back to 10. Putting "abcd"
    // back before taking "ABCD" out would need 14.
    buffer.Undo();
    buffer.Undo();
    EXPECT_EQ("abcdefghij", Text(buffer));
    buffer.Redo();
    buffer.Redo();
    EXPECT_EQ("ABCDefghij", Text(buffer));
    EXPECT_EQ(ExpectedStarts("ABCDefghij"), LineStarts(buffer));
}
