/*
 * Drives a live Scintilla window the way a program and its user do: SCI_ messages, keys and mouse
 * clicks go in, and text, positions, styles, notifications and painted pixels are read back. The
 * fixture supplies the editor window, its parent and a count of change notifications. Tests that
 * press keys focus the editor first, while those that send WM_CHAR directly do not need to.
 * Painting is checked by drawing into a canvas or a metafile instead of reading the screen.
 */
#include "support/LargeClipboard.h"
#include "support/MetafileTexts.h"
#include "support/RealInput.h"
#include "support/ScintillaWindowFixture.h"
#include "support/ScreenCanvas.h"

#include <vector>

using ScintillaControl = ScintillaWindowFixture;

// The class must come and go with the DLL. FreeLibrary unloads only on the last reference, so the
// test first asserts that nothing else in the process has the DLL loaded.
TEST(ScintillaDll, LoadingRegistersTheClassAndUnloadingRemovesIt)
{
    ASSERT_EQ(::GetModuleHandleA("scilexer.dll"), nullptr);
    WNDCLASSA wc;
    EXPECT_FALSE(::GetClassInfoA(nullptr, "Scintilla", &wc));
    HMODULE hDll = ::LoadLibraryA("scilexer.dll");
    ASSERT_NE(hDll, nullptr);
    EXPECT_TRUE(::GetClassInfoA(nullptr, "Scintilla", &wc));
    ::FreeLibrary(hDll);
    EXPECT_FALSE(::GetClassInfoA(nullptr, "Scintilla", &wc));
}

TEST_F(ScintillaControl, TextRoundTrips)
{
    EXPECT_EQ(Text(), "");  // the window name stays out of the text
    std::string strLong;
    // Builds a little over 1 MB of numbered lines, so that a lost or doubled piece would show in
    // the comparison.
    for (int i = 0; strLong.size() < (1 << 20); ++i)
        strLong += "line " + std::to_string(i) + "\r\n";
    for (const std::string& strText : { std::string(""), std::string("a\r\nb\r\n"), std::string("lone\rcr"),
                                        std::string("high \x80\xE4\xFF bytes"), strLong })
    {
        SetText(strText);
        EXPECT_EQ(Text(), strText);
        EXPECT_EQ(Send(SCI_GETLENGTH), (LRESULT)strText.size());
    }
    // The editor still holds strLong, the last text of the loop. It ends in a line end, so an
    // empty last line adds one to the count.
    EXPECT_EQ(Send(SCI_GETLINECOUNT), (LRESULT)std::count(strLong.begin(), strLong.end(), '\n') + 1);
}

TEST_F(ScintillaControl, ShortBuffersAndBadArgumentsStayInBounds)
{
    SetText("abcdef");
    char szBuffer[8];
    memset(szBuffer, 'Z', sizeof(szBuffer));
    // The size counts the closing NUL: 3 leaves room for "ab" and the NUL, and the 'Z' behind them
    // must survive.
    EXPECT_EQ(Send(SCI_GETTEXT, 3, (LPARAM)szBuffer), 2);
    EXPECT_STREQ(std::string(szBuffer, 4).c_str(), "ab");
    EXPECT_EQ(szBuffer[3], 'Z');
    EXPECT_EQ(Send(SCI_GETTEXT, 0, (LPARAM)szBuffer), 0);
    EXPECT_EQ(Send(SCI_GETTEXT, 10, 0), 0);
    EXPECT_EQ(Send(SCI_LINEFROMPOSITION, (WPARAM)-5), 0);
    EXPECT_EQ(Send(SCI_GETSTYLEAT, (WPARAM)-1), 0);
    EXPECT_EQ(Send(SCI_GETSTYLEAT, 1000), 0);
    EXPECT_EQ(Send(SCI_STYLESETFORE, 200, RGB(255, 0, 0)), 0);
    EXPECT_EQ(Send(SCI_STYLESETFONT, 0, 0), 0);
    EXPECT_EQ(Send(SCI_MARKERADD, 99, 0), -1);
    EXPECT_EQ(Send(SCI_FINDTEXT, 0, 0), -1);
    Send(SCI_GOTOLINE, 1000);  // the start of the last line
    EXPECT_EQ(Send(SCI_GETCURRENTPOS), 0);
    // The end is cut to the text's length, 6.
    Send(SCI_SETSEL, 2, 400);
    EXPECT_EQ(Send(SCI_GETSELECTIONSTART), 2);
    EXPECT_EQ(Send(SCI_GETSELECTIONEND), 6);
    Send(SCI_SETSEL, (WPARAM)-1, 3);  // no anchor: no selection
    EXPECT_EQ(Send(SCI_GETSELECTIONSTART), 3);
    EXPECT_EQ(Send(SCI_GETFOLDLEVEL, 0), 0x400);
    EXPECT_EQ(Send(9999), 0);  // an unknown message
    // NUL and lone CR through a replacement with a length
    Send(SCI_SETTARGETSTART, 1);
    Send(SCI_SETTARGETEND, 2);
    // The 3 bytes replace the "b", giving 1 + 3 + 4 = 8 bytes. The length has to be passed, since
    // a NUL at the front would otherwise end the string at once.
    EXPECT_EQ(Send(SCI_REPLACETARGET, 3, (LPARAM)"\0\r\xFF"), 3);
    EXPECT_EQ(Text(), std::string("a\0\r\xFF" "cdef", 8));
    // a bad regular expression answers -1
    Send(SCI_SETSEARCHFLAGS, SCFIND_REGEXP);
    Send(SCI_SETTARGETSTART, 0);
    Send(SCI_SETTARGETEND, 8);
    // The pattern opens a group and never closes it.
    EXPECT_EQ(Send(SCI_SEARCHINTARGET, 2, (LPARAM)"\\("), -1);
}

TEST_F(ScintillaControl, ConvertsLineEnds)
{
    // Holds all three kinds of line end, so the first conversion has to turn CR LF into one LF and
    // not two.
    SetText("a\r\nb\rc\nd");
    Send(SCI_CONVERTEOLS, SC_EOL_LF);
    EXPECT_EQ(Text(), "a\nb\nc\nd");
    Send(SCI_CONVERTEOLS, SC_EOL_CRLF);
    EXPECT_EQ(Text(), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(Send(SCI_GETLINECOUNT), 4);
}

// Takes a snapshot of the text after each editing step, then expects one undo per snapshot on the
// way back and one redo per snapshot on the way forward. A step that needed two undos, such as an
// overtyped character, would put the two lists out of line.
TEST_F(ScintillaControl, KeysEditAndUndoRedoWalksBackThroughEveryText)
{
    // Makes Return insert a bare LF, which the expected texts rely on.
    Send(SCI_SETEOLMODE, SC_EOL_LF);
    FocusWindow(m_hEditor);
    ASSERT_EQ(::GetFocus(), m_hEditor);
    std::vector<std::string> texts{ Text() };
    TypeText("ab", true);
    texts.push_back(Text());
    PressKey(VK_RETURN);
    texts.push_back(Text());
    TypeText("cd", true);
    texts.push_back(Text());
    PressKey(VK_BACK);
    texts.push_back(Text());
    PressKey(VK_LEFT);
    // Left has put the caret before the "c", so the X replaces it: "ab\nc" becomes "ab\nX".
    PressKey(VK_INSERT);  // overtype
    TypeText("X", true);
    texts.push_back(Text());
    // Back to inserting; Home then goes to the start of the second line, where Delete takes the X.
    PressKey(VK_INSERT);
    PressKey(VK_HOME);
    PressKey(VK_DELETE);
    texts.push_back(Text());
    EXPECT_EQ(texts, (std::vector<std::string>{ "", "ab", "ab\n", "ab\ncd", "ab\nc", "ab\nX", "ab\n" }));
    // read-only takes no typing
    Send(SCI_SETREADONLY, 1);
    TypeText("z", true);
    EXPECT_EQ(Text(), "ab\n");
    Send(SCI_SETREADONLY, 0);
    for (size_t i = texts.size() - 1; i > 0; --i)
    {
        PressKey('Z', true);
        EXPECT_EQ(Text(), texts[i - 1]);
    }
    // Also shows that the key pressed while read-only left no undo step behind.
    EXPECT_EQ(Send(SCI_CANUNDO), 0);
    for (size_t i = 1; i < texts.size(); ++i)
    {
        Send(SCI_REDO);
        EXPECT_EQ(Text(), texts[i]);
    }
}

TEST_F(ScintillaControl, SelectionByKeysAndMouseAndTheClipboard)
{
    SetText("one two three");
    FocusWindow(m_hEditor);
    PressKey(VK_END);
    // From the end at 13 the selection reaches back to 8, the start of "three".
    PressKey(VK_LEFT, true, true);  // Ctrl+Shift+Left selects the last word
    EXPECT_EQ(Send(SCI_GETSELECTIONSTART), 8);
    PressKey('X', true);
    EXPECT_EQ(Text(), "one two ");
    PressKey(VK_HOME);
    PressKey('V', true);
    EXPECT_EQ(Text(), "threeone two ");
    // a click puts the caret where the text is
    Send(SCI_SETMARGINWIDTHN, 1, 0);
    int nWidth = (int)Send(SCI_TEXTWIDTH, 32, (LPARAM)"threeo");
    // One pixel past the width of "threeo" is nearest to the boundary after its sixth character.
    ClickAt(m_hEditor, POINT{ nWidth + 1, 5 });
    EXPECT_EQ(Send(SCI_GETCURRENTPOS), 6);
}

// A right-click takes the keys, as a left one does; on the selection it keeps it for the context
// menu, elsewhere it puts the caret at the point.
TEST_F(ScintillaControl, ARightClickTakesTheKeysAndKeepsTheSelectionItFalls)
{
    SetText("one two three");
    Send(SCI_SETMARGINWIDTHN, 1, 0);
    Send(SCI_SETSEL, 4, 7);
    // The focus is moved away first, so that the click itself has to bring it to the editor.
    FocusWindow(::GetParent(m_hEditor));
    ASSERT_NE(m_hEditor, ::GetFocus());
    // The width of "one tw" ends at position 6, inside the selected 4 to 7.
    const int nInTwo = (int)Send(SCI_TEXTWIDTH, 32, (LPARAM)"one tw");
    ClickAt(m_hEditor, POINT{ nInTwo, 5 }, true);
    EXPECT_EQ(m_hEditor, ::GetFocus());
    EXPECT_EQ(4, Send(SCI_GETSELECTIONSTART));
    EXPECT_EQ(7, Send(SCI_GETSELECTIONEND));

    const int nInThree = (int)Send(SCI_TEXTWIDTH, 32, (LPARAM)"one two th") + 1;
    ClickAt(m_hEditor, POINT{ nInThree, 5 }, true);
    EXPECT_EQ(10, Send(SCI_GETCURRENTPOS));
    // Anchor and caret at the same place mean that the old selection is gone.
    EXPECT_EQ(10, Send(SCI_GETANCHOR));
}

TEST_F(ScintillaControl, OneChangeNotificationPerChangeUnlessMasked)
{
    SetText("abc");
    // The editor was empty, so setting the text is a single insertion.
    EXPECT_EQ(s_nChanges, 1);
    Send(SCI_SETSEL, 0, 3);
    Send(SCI_REPLACESEL, 0, (LPARAM)"xy");  // a deletion and an insertion
    EXPECT_EQ(s_nChanges, 3);
    FocusWindow(m_hEditor);
    TypeText("q", true);
    EXPECT_EQ(s_nChanges, 4);
    // With an empty mask neither the message nor the typing below may raise the count.
    Send(SCI_SETMODEVENTMASK, 0);
    SetText("other");
    TypeText("q", true);
    EXPECT_EQ(s_nChanges, 4);
}

TEST_F(ScintillaControl, CStyleRunsAndACommentOpenedByTyping)
{
    Send(SCI_SETLEXER, SCLEX_CPP);
    Send(SCI_SETKEYWORDS, 0, (LPARAM)"int");
    SetText("int a = 1; // x\nb\nc");
    // Each pair is a position and its style: 0 is "int", 4 the a, 6 the equals sign, 8 the 1, 9
    // the semicolon, 11 the comment and 16 the b on the next line.
    struct { int nPos, nStyle; } runs[] = { { 0, 5 }, { 4, 11 }, { 6, 10 }, { 8, 4 }, { 9, 10 }, { 11, 2 }, { 16, 11 } };
    for (auto run : runs)
        EXPECT_EQ(StyleAt(run.nPos), run.nStyle) << run.nPos;
    Send(SCI_GOTOPOS, 16);
    // The two characters go in at 16 and 17, which moves the b to 18 and the c to 20. Both must
    // turn into comment although only the line of the b was edited.
    Send(WM_CHAR, '/');
    Send(WM_CHAR, '*');
    EXPECT_EQ(StyleAt(18), 1);
    EXPECT_EQ(StyleAt(20), 1);  // the line after it too
}

TEST_F(ScintillaControl, PaintsALineInItsStyleColour)
{
    // The margin is removed so that the scan from x = 0 meets the text itself.
    Send(SCI_SETMARGINWIDTHN, 1, 0);
    Send(SCI_STYLESETFORE, 0, RGB(255, 0, 0));
    Send(SCI_STYLESETSIZE, 0, 20);
    SetText("MMMMMMMM");
    RECT rc;
    ::GetClientRect(m_hEditor, &rc);
    ScreenCanvas canvas(rc.right, rc.bottom);
    Send(WM_PRINTCLIENT, (WPARAM)canvas.dc.GetSafeHdc(), PRF_CLIENT);
    int nRed = 0, nHeight = (int)Send(SCI_TEXTHEIGHT, 0);
    // Counts pixels of exactly the style's colour, so smoothed glyph edges do not add to it. The
    // bound is low because the count depends on the font.
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < 100; ++x)
            nRed += ::GetPixel(canvas.dc.GetSafeHdc(), x, y) == RGB(255, 0, 0);
    EXPECT_GT(nRed, 20);
    int nRedBelow = 0;
    // Starts two pixels below the first row and covers the place of a second one, which must stay
    // free of the text's colour.
    for (int y = nHeight + 2; y < nHeight * 2; ++y)
        for (int x = 0; x < 100; ++x)
            nRedBelow += ::GetPixel(canvas.dc.GetSafeHdc(), x, y) == RGB(255, 0, 0);
    EXPECT_EQ(nRedBelow, 0);
}

TEST_F(ScintillaControl, Utf8CaretAndDeletionKeepSequencesWhole)
{
    Send(SCI_SETCODEPAGE, SC_CP_UTF8);
    // The bytes are a at 0, é at 1 and 2, b at 3; so the caret may stand at 1 or 3 but not at 2.
    SetText("a\xC3\xA9" "b");
    Send(SCI_GOTOPOS, 2);  // inside é: moved to its start
    EXPECT_EQ(Send(SCI_GETCURRENTPOS), 1);
    FocusWindow(m_hEditor);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Send(SCI_GETCURRENTPOS), 3);
    // One Backspace takes both bytes of the é and leaves the caret between a and b, where the next
    // character goes in.
    PressKey(VK_BACK);
    EXPECT_EQ(Text(), "ab");
    Send(WM_CHAR, 0xE9);  // é typed goes in as UTF-8 (through the ANSI code page)
    EXPECT_EQ(Text(), "a\xC3\xA9" "b");
}

TEST_F(ScintillaControl, DownMovesThroughTheRowsOfAWrappedLine)
{
    std::string strLong;
    for (int i = 0; i < 40; ++i)
        strLong += "word ";
    // The first line is 200 characters long, which has to be wider than the window for the
    // wrapping to give it a second row.
    SetText(strLong + "\nnext");
    Send(SCI_SETWRAPMODE, 1);
    FocusWindow(m_hEditor);
    PressKey(VK_DOWN);
    LRESULT nPos = Send(SCI_GETCURRENTPOS);
    EXPECT_GT(nPos, 0);
    EXPECT_LT(nPos, (LRESULT)strLong.size());  // still in the first line, on its second row
    PressKey(VK_UP);
    EXPECT_EQ(Send(SCI_GETCURRENTPOS), 0);
    // Without wrapping the same key moves by whole lines, so it now reaches "next".
    Send(SCI_SETWRAPMODE, 0);
    PressKey(VK_DOWN);
    EXPECT_EQ(Send(SCI_LINEFROMPOSITION, Send(SCI_GETCURRENTPOS)), 1);
}

// The point of a position is the top of its character: a row lower on the next line, a
// character width on within the line, and a click there puts the caret at it.
TEST_F(ScintillaControl, PointsOfPositionsStandAtTheirCharacters)
{
    SetText("abc\r\ndef");
    // The two coordinates come from separate messages, with the position in lParam.
    const auto pointOf = [&](int nPos) {
        return POINT{ (LONG)Send(SCI_POINTXFROMPOSITION, 0, nPos), (LONG)Send(SCI_POINTYFROMPOSITION, 0, nPos) };
    };
    const LONG nRow = (LONG)Send(SCI_TEXTHEIGHT, 0);
    EXPECT_EQ(0, pointOf(0).y);
    // Compared relative to position 0, because the margin is left in place and shifts each x by
    // the same amount.
    EXPECT_EQ(pointOf(0).x + Send(SCI_TEXTWIDTH, 32, (LPARAM)"ab"), pointOf(2).x);
    EXPECT_EQ(pointOf(0).x, pointOf(5).x) << "the second line's start";
    EXPECT_EQ(nRow, pointOf(5).y);
    POINT pt = pointOf(7);
    // Half a row down puts the click inside the second line instead of on its top edge.
    pt.y += nRow / 2;
    FocusWindow(m_hEditor);
    ClickAt(m_hEditor, pt);
    EXPECT_EQ(7, Send(SCI_GETCURRENTPOS));
}

// Prints pages into metafiles and reads the drawn texts back from them. The lines start at 0, 12
// and 25 and the text ends at 32, so two rows from 0 answer 25, which is where the next page has
// to start.
TEST_F(ScintillaControl, FormatRangeFillsAPageAndAnswersWhereTheNextOneStarts)
{
    SetText("first line\r\nsecond\tline\r\nthird\r\n");
    const int nRow = (int)Send(SCI_TEXTHEIGHT, 0);
    HDC hScreen = ::GetDC(nullptr);
    struct Page
    {
        const char* pszCase;
        long nFrom;
        int nRows;
        BOOL bDraw;
        long nNext;
        std::vector<std::wstring> drawn;
    } const pages[] = {
        {"two rows", 0, 2, TRUE, 25, {L"first line", L"second", L"line"}},
        {"measured only", 0, 2, FALSE, 25, {}},
        {"the rest", 25, 2, TRUE, 32, {L"third"}},
        {"no row fits", 0, 0, TRUE, 0, {}},
        {"nothing left", 32, 2, TRUE, 32, {}},
    };
    for (const Page& page : pages)
    {
        RECT rcFrame = {0, 0, 10000, 10000};
        HDC hMeta = ::CreateEnhMetaFileA(hScreen, nullptr, &rcFrame, nullptr);
        // The area is half a row taller than asked for, and a row that fits only in part must be
        // left to the next page. An end of -1 means the end of the text.
        SciRangeToFormat format = {hMeta, hScreen, {10, 10, 1000, 10 + page.nRows * nRow + nRow / 2},
                                   {0, 0, 1100, 1500}, {page.nFrom, -1}};
        EXPECT_EQ(page.nNext, Send(SCI_FORMATRANGE, page.bDraw, (LPARAM)&format)) << page.pszCase;
        // The metafile has to be closed before its records can be read.
        HENHMETAFILE hImage = ::CloseEnhMetaFile(hMeta);
        EXPECT_EQ(page.drawn, DrawnTexts(hImage)) << page.pszCase;
        ::DeleteEnhMetaFile(hImage);
    }
    // A line wider than the area goes on in rows broken after a blank.
    SetText("aaa bbb ccc");
    const int nWidth = (int)Send(SCI_TEXTWIDTH, 0, (LPARAM) "aaa bbb ");
    // Room for one row, as wide as "aaa bbb " and 2 pixels more: the first page ends at 8 and the
    // next takes "ccc" up to 11.
    SciRangeToFormat narrow = {hScreen, hScreen, {0, 0, nWidth + 2, nRow + 1}, {0, 0, 2000, 2000}, {0, -1}};
    EXPECT_EQ(8, Send(SCI_FORMATRANGE, FALSE, (LPARAM)&narrow));
    narrow.chrg = {8, -1};
    EXPECT_EQ(11, Send(SCI_FORMATRANGE, FALSE, (LPARAM)&narrow));
    narrow.chrg = {0, 5};  // the range's end ends the page
    EXPECT_EQ(5, Send(SCI_FORMATRANGE, FALSE, (LPARAM)&narrow));
    EXPECT_EQ(0, Send(SCI_FORMATRANGE, TRUE, 0));
    ::ReleaseDC(nullptr, hScreen);
}

// The text never grows beyond what a note holds (256 MB): at two bytes short of it, three
// bytes go in by no road and leave the text and its selection as they were; two fill it.
TEST_F(ScintillaControl, NoRoadGrowsTheTextBeyondWhatANoteHolds)
{
    const int nLimit = 256 << 20;
    std::string strText(nLimit - 2, 'x');
    // Puts a line end into each 100 bytes, so that the text is not one huge line.
    for (size_t i = 98; i < strText.size(); i += 100)
        strText.replace(i, 2, "\r\n");
    SetText(strText);
    ASSERT_EQ(nLimit - 2, Send(SCI_GETLENGTH));
    // Two selected bytes are replaced by what goes in, so over a selection five bytes are a growth
    // of three.
    Send(SCI_SETSEL, 1, 3);
    FocusWindow(m_hEditor);
    // The selection is checked along with the length, because a road that deleted it before
    // finding the new text too long would lose the user's text.
    auto expectKept = [&](const char* pszRoad) {
        EXPECT_EQ(nLimit - 2, Send(SCI_GETLENGTH)) << pszRoad;
        EXPECT_EQ(1, Send(SCI_GETSELECTIONSTART)) << pszRoad;
        EXPECT_EQ(3, Send(SCI_GETSELECTIONEND)) << pszRoad;
    };
    Send(SCI_REPLACESEL, 0, (LPARAM) "abcde");
    expectKept("SCI_REPLACESEL");
    Send(SCI_ADDTEXT, 3, (LPARAM) "abc");
    expectKept("SCI_ADDTEXT");
    Send(SCI_INSERTTEXT, 0, (LPARAM) "abc");
    expectKept("SCI_INSERTTEXT");
    ASSERT_TRUE(PutClipboardText(m_hParent, 5, 'c'));
    PressKey('V', true);
    expectKept("Ctrl+V");
    // Setting the text replaces all of it, so here the whole string must be too long: it is now
    // one byte over the limit.
    strText.append(3, 'x');
    Send(SCI_SETTEXT, 0, (LPARAM)strText.c_str());
    expectKept("SCI_SETTEXT");

    // Four bytes for the two selected ones fill the text exactly. They stand at 1 to 4 and leave
    // the caret at 5, and the z typed afterwards finds no room.
    ASSERT_TRUE(PutClipboardText(m_hParent, 4, 'c'));
    PressKey('V', true);
    EXPECT_EQ(nLimit, Send(SCI_GETLENGTH));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(i >= 1 && i <= 4 ? 'c' : 'x', Send(SCI_GETCHARAT, i)) << i;
    TypeText("z", true);
    EXPECT_EQ(nLimit, Send(SCI_GETLENGTH));
    EXPECT_EQ(5, Send(SCI_GETCURRENTPOS));
}

// Indentation guides: a dotted line in the guide style's colour at every indent level inside a
// line's leading blanks (spaces or tabs), none at the line's start or where its text begins.
TEST_F(ScintillaControl, IndentationGuidesStandAtEachIndentLevelOfTheLeadingBlanks)
{
    Send(SCI_SETMARGINWIDTHN, 1, 0);
    Send(SCI_STYLESETFORE, STYLE_INDENTGUIDE, RGB(255, 0, 0));
    Send(SCI_SETTABWIDTH, 3);
    Send(SCI_SETINDENT, 3);
    // The leading blanks are 0, 3, 6, two tabs, 9 and 7 wide; the fifth line is nothing but
    // blanks.
    SetText("none\n   one\n      two\n\t\tx\n         \n       x");
    const int nSpace = (int)Send(SCI_TEXTWIDTH, STYLE_DEFAULT, (LPARAM) " ");
    const int nHeight = (int)Send(SCI_TEXTHEIGHT, 0);
    RECT rc;
    ::GetClientRect(m_hEditor, &rc);
    // the columns (in blanks) of the red pixels of each line, and the red pixels of the whole text
    auto guides = [&](std::vector<int>& nDots) {
        ScreenCanvas canvas(rc.right, rc.bottom);
        Send(WM_PRINTCLIENT, (WPARAM)canvas.dc.GetSafeHdc(), PRF_CLIENT);
        std::vector<std::vector<int>> columns(6);
        nDots.assign(6, 0);
        for (int nLine = 0; nLine < 6; ++nLine)
            for (int x = 0; x < 20 * nSpace; ++x) {
                int nRed = 0;
                for (int y = nLine * nHeight; y < (nLine + 1) * nHeight; ++y)
                    nRed += ::GetPixel(canvas.dc.GetSafeHdc(), x, y) == RGB(255, 0, 0);
                // A red column at a whole number of blanks is noted as that number, any other as a
                // negative x, so a misplaced guide cannot match an expected column.
                if (nRed > 0)
                    columns[nLine].push_back(x % nSpace == 0 ? x / nSpace : -x);
                nDots[nLine] += nRed;
            }
        return columns;
    };
    std::vector<int> nDots;
    using Columns = std::vector<std::vector<int>>;
    EXPECT_EQ((Columns{ {}, {}, {}, {}, {}, {} }), guides(nDots)) << "off until turned on";

    Send(SCI_SETINDENTATIONGUIDES, 1);
    // At every 3 columns, 6 blanks show a guide at 3 but none at 6, where the text begins; 7
    // blanks show both 3 and 6.
    EXPECT_EQ((Columns{ {}, {}, { 3 }, { 3 }, { 3, 6 }, { 3, 6 } }), guides(nDots));
    EXPECT_GE(nDots[2], nHeight / 2 - 1) << "a dotted line the height of the line";
    EXPECT_LE(nDots[2], nHeight / 2 + 1);

    Send(SCI_SETINDENT, 0);  // the tab width then
    Send(SCI_SETTABWIDTH, 2);
    // Levels are now 2 apart and a tab is 2 wide, so the two tabs reach column 4 and keep only the
    // guide at 2.
    EXPECT_EQ((Columns{ {}, { 2 }, { 2, 4 }, { 2 }, { 2, 4, 6, 8 }, { 2, 4, 6 } }), guides(nDots));

    Send(SCI_SETINDENTATIONGUIDES, 0);
    EXPECT_EQ((Columns{ {}, {}, {}, {}, {}, {} }), guides(nDots));
}
