/*
 * Exercises CPPHtmlDrawer from the bottom up: first the scanner and tag parser, then the style
 * sheet, lengths and colours that fill a STYLE record, and last the layout of whole texts. The
 * layout tests run on a MemoryCanvas held by the HtmlLayout fixture. There PrepareOutput measures
 * a text and leaves layout records in the drawer, and DrawPreparedOutput paints from those
 * records, so measuring has to come before drawing. Painting also produces the link areas that
 * hit-testing uses. Expected sizes are mostly built from measured widths of short texts, which
 * keeps them independent of the installed fonts.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "support/MemoryCanvas.h"
#include "tooltip/PPHtmlDrawer.h"

namespace {

// The kind holds PIECE_TEXT or PIECE_TAG. PIECE_END only stops the scan and is not stored.
struct Piece { int kind; std::string text; };

// Runs the scanner over a whole text and collects its pieces. The position is advanced by
// GetNextPiece itself; the loop ends only when that call reports PIECE_END, so a piece that
// consumed nothing would keep it running.
std::vector<Piece> Scan(const CPPHtmlDrawer& drawer, const char* text)
{
    std::vector<Piece> pieces;
    CString s(text), piece;
    int pos = 0, kind;
    while ((kind = drawer.GetNextPiece(s, pos, piece)) != CPPHtmlDrawer::PIECE_END)
        pieces.push_back({kind, piece.GetString()});
    return pieces;
}

// Each test gets a new canvas and a new drawer, because the test framework builds the fixture anew
// every time. Settings such as EnableControlChars and the records of the last measured text
// therefore do not carry over to another test.
class HtmlLayout : public ::testing::Test
{
protected:
    MemoryCanvas canvas{400, 300};
    CPPHtmlDrawer drawer;

    // Besides returning the size, this replaces the drawer's layout records. A test that draws
    // with DrawPreparedOutput has to measure the text it wants drawn last.
    CSize Measure(const char* text) { return drawer.PrepareOutput(canvas.Dc(), text); }
    // The measured size is 2 larger than the content in each direction; a single tab stop measures
    // 34 and gives 32 here, and an empty table measures 2 and gives 0.
    int Width(const char* text) { return Measure(text).cx - 2; }
    int Height(const char* text) { return Measure(text).cy - 2; }
};

}  // namespace

// A doubled '<' stands for one literal '<' and does not split the text, so the first case stays
// one piece. A '<' at the very end is text too, but a tag that has begun and lacks its '>' still
// counts as a tag. Line feed, carriage return and tab come out as tags of one character.
TEST(PPHtmlDrawerScanner, PiecesAndTags)
{
    const int T = CPPHtmlDrawer::PIECE_TEXT, G = CPPHtmlDrawer::PIECE_TAG;
    struct Case { const char* text; std::vector<Piece> want; } cases[] = {
        {"a<<b>", {{T, "a<b>"}}},
        {"x<", {{T, "x<"}}},
        {"<", {{T, "<"}}},
        {"a<b", {{T, "a"}, {G, "b"}}},
        {"<B>x</B>", {{G, "B"}, {T, "x"}, {G, "/B"}}},
        {"a\nb\r\tc", {{T, "a"}, {G, "\n"}, {T, "b"}, {G, "\r"}, {G, "\t"}, {T, "c"}}},
        {"a > b", {{T, "a > b"}}},
        {"", {}},
    };
    CPPHtmlDrawer drawer;
    for (const Case& c : cases)
    {
        const std::vector<Piece> got = Scan(drawer, c.text);
        // Has to stop the test on a mismatch, since the loop below indexes both vectors up to the
        // size of the result.
        ASSERT_EQ(c.want.size(), got.size()) << c.text;
        for (size_t i = 0; i < got.size(); i++)
        {
            EXPECT_EQ(c.want[i].kind, got[i].kind) << c.text << " piece " << i;
            EXPECT_EQ(c.want[i].text, got[i].text) << c.text << " piece " << i;
        }
    }
    // With control characters switched off they vanish without leaving a space, and the text
    // around them is joined into one piece.
    drawer.EnableControlChars(FALSE);
    const std::vector<Piece> got = Scan(drawer, "a\nb\tc");
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("abc", got[0].text);
}

// The tag would be 5,001 characters long. The scanner then gives up on tags for the remainder: the
// second piece starts at the '<' and runs to the end, and even the well-formed short tag behind it
// stays part of that text.
TEST(PPHtmlDrawerScanner, AnOverlongTagTurnsTheRestIntoText)
{
    CPPHtmlDrawer drawer;
    const std::string text = "a<b" + std::string(5000, 'x') + "><i>";
    const std::vector<Piece> got = Scan(drawer, text.c_str());
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(CPPHtmlDrawer::PIECE_TEXT, got[1].kind);
    EXPECT_EQ(text.substr(1), got[1].text);
}

TEST(PPHtmlDrawerScanner, TagNamesValuesAndAttributes)
{
    // The same variables go through all four calls. The last check on the number of attributes
    // holds only because ParseTag starts a new list instead of adding to the three found first.
    CString name, value;
    BOOL close = FALSE;
    CPPHtmlDrawer::ATTRS attrs;
    // Covers the three ways to write a value: in quotes, with blanks around the equals sign, and
    // bare up to the next blank. The double blank between attributes must not produce an empty
    // attribute.
    CPPHtmlDrawer::ParseTag("font color=\"#ff0000\"  size = 3 face=arial", name, close, value, attrs);
    EXPECT_EQ(CString("font"), name);
    EXPECT_FALSE(close);
    ASSERT_EQ(3u, attrs.size());
    EXPECT_EQ(CString("#ff0000"), attrs[0].sValue);
    EXPECT_EQ(CString("size"), attrs[1].sName);
    EXPECT_EQ(CString("3"), attrs[1].sValue);
    EXPECT_EQ(CString("arial"), attrs[2].sValue);

    // A value attached to the tag's own name is returned separately and not as an attribute. Tags
    // with a count, such as line breaks and tabs, depend on this.
    CPPHtmlDrawer::ParseTag("br=3", name, close, value, attrs);
    EXPECT_EQ(CString("br"), name);
    EXPECT_EQ(CString("3"), value);
    // Blanks between the slash and the name are skipped.
    CPPHtmlDrawer::ParseTag("/ b", name, close, value, attrs);
    EXPECT_TRUE(close);
    EXPECT_EQ(CString("b"), name);
    CPPHtmlDrawer::ParseTag("a href=\"unclosed", name, close, value, attrs);
    ASSERT_EQ(1u, attrs.size());
    EXPECT_TRUE(attrs[0].sValue.IsEmpty()) << "a quote without its end gives an empty value";
}

// Compares the sheet byte by byte, including the CR LF line ends, so any edit of the default
// styles has to be repeated here. The lookups afterwards show that the text was also parsed into
// separate styles.
TEST(PPHtmlDrawerStyles, DefaultSheetTextIsExact)
{
    const char* want =
        "body {font-size: 10pt; color:black; font-family:Verdana}\r\n"
        "p {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}\r\n"
        "h1 {font-size: 14pt; color:black; font-family:Verdana; font-weight:bold}\r\n"
        "h2 {font-size: 13pt; color:#ff9900; font-family:Verdana; font-weight:bold}\r\n"
        "h3 {font-size: 12pt; color:#ff9900; font-family:Arial; font-weight:bold}\r\n"
        "h4 {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}\r\n"
        "h5 {font-size: 9pt; color:#ff9900; font-family:Verdana; font-weight:bold}\r\n"
        "h6 {font-size: 65%; color:#626262; font-family:Verdana; font-weight:normal}\r\n"
        "pre {font-size: 9pt; font-family:\"Courier\"; background-color:#fbedbb}\r\n"
        "code {color:#990000; font-family:Arial}\r\n"
        "a:link {text-decoration:none; color:blue}\r\n"
        "a:hover {text-decoration:underline; color:blue}\r\n"
        "sub {font-size:65%; vertical-align:bottom}\r\n"
        "sup {font-size:65%; vertical-align:top}\r\n"
        "big {font-size:125%}\r\n"
        "small {font-size:75%}\r\n"
        ".cpp-comment {color:green; font-style:italic}\r\n";
    CPPHtmlDrawer drawer;
    EXPECT_STREQ(want, drawer.GetCssStyles());
    EXPECT_STREQ(want, CPPHtmlDrawer::GetDefaultCssStyles());
    // GetTextStyle returns null for a selector it does not know, so a non-null pointer means that
    // the block was found and kept.
    for (const char* sel : {"body", "p", "h1", "h6", "pre", "code", "a:link", "a:hover", "sub", "sup", "big", "small",
                            ".cpp-comment"})
        EXPECT_NE(nullptr, drawer.GetTextStyle(sel)) << sel;
    // The stored block is what stands between the braces, without the braces themselves.
    EXPECT_EQ(CString("font-size:125%"), *drawer.GetTextStyle("big"));

    // ApplyStyle changes an existing record, so the record needs its defaults first.
    CPPHtmlDrawer::STYLE style;
    CPPHtmlDrawer::SetDefaultStyle(style);
    drawer.ApplyStyle("pre", style);
    EXPECT_EQ(CString("courier"), style.sFaceName) << "blocks are lower-cased, quotes removed";
    // Giving a background colour also switches the background mode to opaque; otherwise the colour
    // would be stored but not painted behind the text.
    EXPECT_EQ(OPAQUE, style.nBkMode);
    EXPECT_EQ(RGB(0xfb, 0xed, 0xbb), style.crBkgnd);
    // Points become pixels as 9 * 96 / 72 = 12.
    EXPECT_EQ(12, style.nFontHeight) << "9pt at 96 dpi";
}

TEST(PPHtmlDrawerStyles, SheetParserSelectorsAndReplacement)
{
    CPPHtmlDrawer drawer;
    // Four blocks in one sheet: a selector with capitals, which is stored in lower case; the same
    // selector twice, where the later block wins; and a last block without its closing brace,
    // which is not stored at all.
    drawer.SetCssStyles("A:Link {color:red}\ntd {color:red}\nTD {color:blue}\nbroken {color:red");
    EXPECT_NE(nullptr, drawer.GetTextStyle("a:link"));
    ASSERT_NE(nullptr, drawer.GetTextStyle("td"));
    EXPECT_EQ(CString("color:blue"), *drawer.GetTextStyle("td"));
    EXPECT_EQ(nullptr, drawer.GetTextStyle("broken"));
    EXPECT_EQ(nullptr, drawer.GetTextStyle("body")) << "the sheet is replaced whole";
    // Removal ignores case in the same way as storing does, so the capitals find the lower-case
    // entry.
    drawer.RemoveTextStyle("TD");
    EXPECT_EQ(nullptr, drawer.GetTextStyle("td"));
    drawer.SetDefaultCssStyles();
    EXPECT_NE(nullptr, drawer.GetTextStyle("body"));

    // An overlong selector loses its own block only. The parser has to get past that block's
    // closing brace to find the next selector.
    const std::string longSelector(5000, 'q');
    drawer.SetCssStyles((longSelector + " {color:red} ok {color:red}").c_str());
    EXPECT_EQ(nullptr, drawer.GetTextStyle(longSelector.c_str()));
    EXPECT_NE(nullptr, drawer.GetTextStyle("ok"));
    // Each round adds 11 characters, so the loop ends at 373 * 11 = 4,103, just above the limit of
    // 4,096.
    std::string longBlock;
    while (longBlock.size() <= 4096)
        longBlock += "color:red; ";
    drawer.SetCssStyles(("big {" + longBlock + "} small {color:red}").c_str());
    EXPECT_EQ(nullptr, drawer.GetTextStyle("big")) << "a block beyond 4,096 characters is dropped";
    EXPECT_NE(nullptr, drawer.GetTextStyle("small"));
}

TEST(PPHtmlDrawerStyles, DeclarationsChangeTheRecord)
{
    CPPHtmlDrawer drawer;
    CPPHtmlDrawer::STYLE s;
    CPPHtmlDrawer::SetDefaultStyle(s);
    // The declarations mix capitals, missing and extra blanks, and a list of two decorations.
    // Keywords are stored as small numbers, for example 2 for right, 3 for capitalize and 6 for a
    // double border.
    drawer.ApplyDeclarations("Font-Weight: bold; font-style:italic; text-align:right; text-transform:capitalize;"
                             " text-decoration: underline, overline; vertical-align:middle; border-style:double;"
                             " border-width:4px; border-color:red; margin-left:5px; padding-top:7px; color:#00ff00",
                             s);
    EXPECT_EQ(700, s.nFontWeight);
    EXPECT_EQ(1, s.bItalic);
    EXPECT_EQ(2, s.nHorzAlign);
    EXPECT_EQ(3, s.nTextTransform);
    EXPECT_EQ(1, s.bUnderline);
    EXPECT_EQ(1, s.bOverline);
    EXPECT_EQ(0, s.bStrikeOut);
    EXPECT_EQ(1, s.nVertAlign);
    EXPECT_EQ(6, s.nBorderStyle);
    EXPECT_EQ(4, s.nBorderWidth);
    EXPECT_EQ(RGB(255, 0, 0), s.crBorderDark);
    EXPECT_EQ(5, s.nInnerLeft) << "margins set the inner spacing";
    EXPECT_EQ(7, s.nOuterTop) << "paddings set the outer spacing";
    EXPECT_EQ(RGB(0, 255, 0), s.crText);
    // Works on the same record again: what is not mentioned stays, and a percentage font size
    // refers to the height already in the record, here 16 * 65 / 100 = 10.4, cut to 10.
    drawer.ApplyDeclarations("border-width:thick; font-weight:unknown; text-decoration:none; font-size:65%", s);
    EXPECT_EQ(5, s.nBorderWidth);
    EXPECT_EQ(700, s.nFontWeight) << "unknown keywords keep the value";
    EXPECT_EQ(0, s.bUnderline);
    EXPECT_EQ(10, s.nFontHeight) << "65% of 16";
    drawer.ApplyDeclarations("background-color:yellow", s);
    EXPECT_EQ(OPAQUE, s.nBkMode);
    // Transparent changes only the mode. The yellow set before remains in the record, as the last
    // check shows.
    drawer.ApplyDeclarations("background-color:transparent", s);
    EXPECT_EQ(TRANSPARENT, s.nBkMode);
    EXPECT_EQ(RGB(255, 255, 0), s.crBkgnd);
}

// The second column is the base for percentages and also the result for an empty text. Text that
// is present but has no digits gives 0 instead of that default.
TEST(PPHtmlDrawerStyles, Lengths)
{
    CPPHtmlDrawer drawer;
    // Points, picas, inches and metric units all scale with the screen's resolution, so with
    // another one the table below would fail for no useful reason.
    ASSERT_EQ(96, ::GetDeviceCaps(::GetDC(nullptr), LOGPIXELSY)) << "the cases assume 96 dpi";
    // With the font flag a bare number from the small HTML sizes is looked up, so 3 gives 12 and 7
    // gives 36, while 12 stays 12 pixels. Units are cut, not rounded: 1cm is 96 / 2.54 = 37.8 and
    // gives 37. Percentages do round, halves away from zero: 50% of 3 is 1.5 and gives 2, 50% of
    // -3 gives -2. A minus sign in the text is dropped, and huge numbers stop at 1 << 28.
    struct Case { const char* text; int def; BOOL font; int want; } cases[] = {
        {"3", 16, TRUE, 12},   {"12", 16, TRUE, 12}, {"7", 16, TRUE, 36},  {"3", 16, FALSE, 3},
        {"10pt", 0, TRUE, 13}, {"65%", 16, TRUE, 10}, {"", 9, FALSE, 9},   {"px", 5, FALSE, 0},
        {"abc", 5, FALSE, 0},  {"%", 16, FALSE, 0},   {"50%", 0, FALSE, 0}, {"0x10", 0, FALSE, 16},
        {"-5px", 0, FALSE, 5}, {"2in", 0, FALSE, 192}, {"1pc", 0, FALSE, 16}, {"1cm", 0, FALSE, 37},
        {"10mm", 0, FALSE, 37}, {"99999999999999px", 0, FALSE, 1 << 28},
        // percentages round as MulDiv does: "small" on a 13-pixel body is 10 pixels
        {"75%", 13, TRUE, 10}, {"50%", 3, FALSE, 2}, {"49%", 3, FALSE, 1}, {"50%", -3, FALSE, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, drawer.GetLength(c.text, c.def, c.font)) << c.text;

    // Follows the same rounding through the style sheet: the block found for the selector is
    // applied to a record whose height is 13.
    CPPHtmlDrawer::STYLE s;
    CPPHtmlDrawer::SetDefaultStyle(s);
    s.nFontHeight = 13;
    ASSERT_NE(nullptr, drawer.GetTextStyle("small"));
    drawer.ApplyDeclarations(*drawer.GetTextStyle("small"), s);
    EXPECT_EQ(10, s.nFontHeight) << "75% of 13 is 9.75";
}

TEST(PPHtmlDrawerStyles, Colours)
{
    CPPHtmlDrawer drawer;
    // A colour that none of the cases expects as its own result, so falling back to the default
    // can be told from a successful lookup.
    const COLORREF def = RGB(1, 2, 3);
    // After '#' exactly six hexadecimal digits are needed. A plain number is taken as a COLORREF,
    // which has red in its lowest byte: 255 is red and 0xff00 is green. Names are compared with
    // case, and of the grey/gray pairs tried here only one spelling is known.
    struct Case { const char* text; COLORREF want; } cases[] = {
        {"#ff0000", RGB(255, 0, 0)}, {"#00ff00", RGB(0, 255, 0)}, {"#fff", def},  {"#ff00zz", def},
        {"255", RGB(255, 0, 0)},     {"0xff00", RGB(0, 255, 0)},  {"", def},      {"lightgrey", RGB(211, 211, 211)},
        {"lightgray", def},          {"darkgray", RGB(169, 169, 169)}, {"darkgrey", def}, {"Red", def},
        {"nosuchcolour", def},       {"yellowgreen", RGB(154, 205, 50)}, {"fuchsia", RGB(255, 0, 255)},
        {"infobackground", ::GetSysColor(COLOR_INFOBK)}, {"threedlightshadow", ::GetSysColor(COLOR_3DLIGHT)},
        {"windowtext", ::GetSysColor(COLOR_WINDOWTEXT)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, drawer.GetColor(c.text, def)) << c.text;
    // Adding or removing a colour name changes this number.
    EXPECT_EQ(168, drawer.GetColorCount());
}

TEST(PPHtmlDrawerStyles, CellAttributesAreReadAsWritten)
{
    CPPHtmlDrawer drawer;
    CPPHtmlDrawer::STYLE s;
    CPPHtmlDrawer::SetDefaultStyle(s);
    CString name, value;
    BOOL close;
    CPPHtmlDrawer::ATTRS attrs;
    // ParseTag leaves the capital in the value as it is, and colour names are matched with case,
    // which is why this background is not taken.
    CPPHtmlDrawer::ParseTag("td bgcolor=Red colspan=2 rowspan=3 border=2 cellpadding=4 bgeffect=hbump", name, close,
                            value, attrs);
    // Starting from 0 shows that AnalyseCellParam sets both spans itself. The second cell names no
    // colspan and comes back with 1, not with the 2 of the cell before.
    int cs = 0, rs = 0;
    drawer.AnalyseCellParam(attrs, s, cs, rs);
    EXPECT_EQ(RGB(255, 255, 255), s.crBkgnd) << "Red with a capital keeps the default";
    EXPECT_EQ(11, s.nFillBkgnd);
    EXPECT_EQ(2, cs);
    EXPECT_EQ(3, rs);
    EXPECT_EQ(2, s.nBorderWidth);
    EXPECT_EQ(1, s.nBorderStyle) << "a border width turns the style solid";
    EXPECT_EQ(4, s.nInnerBottom);
    CPPHtmlDrawer::ParseTag("td bgcolor=red border=0", name, close, value, attrs);
    drawer.AnalyseCellParam(attrs, s, cs, rs);
    EXPECT_EQ(RGB(255, 0, 0), s.crBkgnd);
    // A border of 0 takes the style back to none, the reverse of the rule checked above.
    EXPECT_EQ(0, s.nBorderStyle);
    EXPECT_EQ(1, cs);

    // The record is cleared and given a size before the attributes are read. The percent flags are
    // what distinguishes a width of 50% from one of 50 pixels, since the number is 50 in both
    // cases.
    CPPHtmlDrawer::IMAGE_PARAM ip = {};
    ip.nWidth = ip.nHeight = 100;
    CPPHtmlDrawer::ParseTag("bmp idres=0x10 width=50% height=20 mask=red style=gs", name, close, value, attrs);
    drawer.AnalyseImageParam(attrs, ip);
    EXPECT_EQ(16, ip.nIdRes);
    EXPECT_EQ(50, ip.nWidth);
    EXPECT_TRUE(ip.bPercentWidth);
    EXPECT_EQ(20, ip.nHeight);
    EXPECT_FALSE(ip.bPercentHeight);
    EXPECT_TRUE(ip.bUseMask);
    EXPECT_EQ(RGB(255, 0, 0), ip.crMask);
    EXPECT_EQ(0x0201u, ip.dwStyles) << "grey and a soft shadow";
}

// An end tag that does not match the innermost open tag is ignored. In the mixed text the end of b
// arrives while i is open, so both styles last until the end of i.
TEST_F(HtmlLayout, StyleStackClosesOnlyTheInnermostTag)
{
    // Twelve wide letters make the difference between bold and normal text large enough to show in
    // the measured width.
    const std::string y(12, 'w');
    const int mixed = Width(("<b><i>x</b>" + y + "</i>").c_str());
    const int both = Width(("<b><i>x" + y + "</i></b>").c_str());
    // The counter-check: without a measurable difference between the styles, the equality of the
    // first two widths would prove nothing.
    const int plainY = Width(("<b><i>x</i></b>" + y).c_str());
    EXPECT_EQ(both, mixed) << "y stays bold and italic";
    EXPECT_NE(plainY, mixed);
    EXPECT_EQ(Width("<B>wwwwww</B>"), Width("<b>wwwwww</b>")) << "tag names are lower-cased";
    // The end tag of the span arrives inside b and must not close it, so the last letter is still
    // bold, as in the text it is compared with.
    EXPECT_EQ(Width("<span>ww<b>w</span>w</b>"), Width("ww<b>ww</b>")) << "a span without class pushes nothing";
}

TEST_F(HtmlLayout, LinesBreaksTabsAndRules)
{
    const int line = Height("a");
    EXPECT_GT(line, 0);
    // A line feed starts a new line, while a carriage return on its own adds neither width nor
    // height.
    EXPECT_EQ(2 * line, Height("a\nb"));
    EXPECT_EQ(Width("a"), Width("a\r"));
    EXPECT_EQ(2 * line, Height("a<br>b"));
    EXPECT_EQ(4 * line, Height("x<br=3>y")) << "y three lines below x";
    drawer.EnableControlChars(FALSE);
    EXPECT_EQ(line, Height("a\nb"));
    EXPECT_EQ(Width("ab"), Width("a\nb"));
    // Has to be on again, because the tab character below is a control character too.
    drawer.EnableControlChars(TRUE);

    // Tab stops lie 32 pixels apart, and a tab goes to the next one: from 40 to 64, and with a
    // count of 2 to 96. Standing exactly on a stop still moves on, so 32 becomes 64.
    EXPECT_EQ(32, Width("<t>"));
    EXPECT_EQ(32, Width("\t"));
    EXPECT_EQ(64, Width("<hr width=40><t>"));
    EXPECT_EQ(96, Width("<hr width=40><t=2>"));
    EXPECT_EQ(64, Width("<hr width=32><t>"));

    EXPECT_GE(Height("<hr>"), 9);
    // A rule with a percentage takes its share of the width of the other content. Alone that is
    // 50% of nothing; after a text it adds half of the text's width.
    EXPECT_EQ(0, Width("<hr width=50%>"));
    const int ab = Width("ab");
    EXPECT_EQ(ab + ab / 2, Width("ab<hr width=50%>"));
}

// Each cell is its text plus 4 for the inner spacing and 2 for its own one-pixel border on both
// sides. The table's frame adds another 2 once, in width and in height. A table without cells
// takes no room, not even for a frame.
TEST_F(HtmlLayout, TwoCellTableWithABorder)
{
    const int a = Width("a"), b = Width("b"), h = Height("a");
    const CSize sz = Measure("<table border=1><tr><td>a</td><td>b</td></tr></table>");
    EXPECT_EQ((a + 4 + 2) + (b + 4 + 2) + 2, sz.cx - 2);
    EXPECT_EQ(h + 4 + 2 + 2, sz.cy - 2);
    EXPECT_EQ(0, Height("<table></table>"));
    EXPECT_EQ(0, Height("<table><tr></tr></table>"));
    // Style tags such as b work in capitals, but table tags are matched with case, so the two cell
    // texts simply follow each other.
    const CSize caps = Measure("<TABLE><tr><td>a</td><td>b</td></tr></TABLE>");
    EXPECT_EQ(Width("ab"), caps.cx - 2) << "a table in capitals is no table";
}

TEST_F(HtmlLayout, ColumnSpansWidenOnlyWhenNeeded)
{
    const int w = Width("w");
    const std::string wide(9, 'w');
    const int wideWidth = Width(wide.c_str());
    // A spanning cell wider than the two narrow cells below it: the columns share the excess.
    const std::string text = "<table><tr><td colspan=2>" + wide + "</td></tr><tr><td>w</td><td>w</td></tr></table>";
    const int cellsBelow = 2 * (w + 4);
    // Each cell carries 4 of inner spacing. The maximum keeps the expectation valid whichever of
    // the two rows is wider in the font at hand.
    EXPECT_EQ(std::max(wideWidth + 4, cellsBelow), Width(text.c_str()));
    const std::string narrow = "<table><tr><td colspan=2>w</td></tr><tr><td>" + wide + "</td><td>" + wide +
                               "</td></tr></table>";
    // The reverse case: the spanning cell fits into the two wide columns below and adds nothing to
    // them.
    EXPECT_EQ(2 * (wideWidth + 4), Width(narrow.c_str()));
}

TEST_F(HtmlLayout, NestedTablesAndSpansBeyondTheTable)
{
    const int a = Width("a"), h = Height("a");
    EXPECT_EQ(a + 8, Width("<table><tr><td><table><tr><td>a</td></tr></table></td></tr></table>"));
    EXPECT_EQ(h + 8, Height("<table><tr><td><table><tr><td>a</td></tr></table></td></tr></table>"));
    // The spans are far too large, zero or negative, or reach past the last row while the next row
    // has cells of its own. Only a size above the empty measure of 2 is asked for, followed by a
    // drawing pass over the same text.
    for (const char* text : {"<table><tr><td colspan=100000 rowspan=100000>a</td></tr></table>",
                             "<table><tr><td colspan=0 rowspan=-3>a</td></tr><tr><td>b</td><td>c</td></tr></table>",
                             "<table><tr><td rowspan=5 colspan=2>a</td><td>b</td></tr><tr><td>c</td></tr></table>"})
    {
        const CSize sz = Measure(text);
        EXPECT_GT(sz.cx, 2) << text;
        const RECT rc = {0, 0, sz.cx, sz.cy};
        drawer.DrawPreparedOutput(canvas.Dc(), text, &rc);
    }
}

TEST_F(HtmlLayout, DrawingPutsInkWhereTheLayoutSays)
{
    const char* text = "<table border=1 bgcolor=#ff0000><tr><td>a</td></tr></table>";
    // DrawHtml measures and paints in one call with the top left corner at (10, 10) and returns
    // the measured size, from which the probe points are taken.
    const CSize sz = drawer.DrawHtml(canvas.Dc(), text, 10, 10);
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(10 + sz.cx / 2, 11 + 1)) << "table background";
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(10, 10 + sz.cy / 2)) << "table frame";
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(10 + sz.cx + 2, 12));

    canvas.Fill(RGB(255, 255, 255));
    // The rectangle is much wider than the text. Right alignment refers to this rectangle and not
    // to the measured width, so the ink has to be in the last 50 columns.
    const RECT wide = {0, 0, 300, 40};
    drawer.PrepareOutput(canvas.Dc(), "<right>ab</right>");
    drawer.DrawPreparedOutput(canvas.Dc(), "<right>ab</right>", &wide);
    EXPECT_EQ(0, canvas.CountOther(RECT{0, 0, 250, 40}, RGB(255, 255, 255))) << "nothing on the left";
    EXPECT_GT(canvas.CountOther(RECT{250, 0, 300, 40}, RGB(255, 255, 255)), 0) << "text at the right edge";

    // The canvas is cleared before each drawing; ink from the one before would otherwise satisfy
    // the next check.
    canvas.Fill(RGB(255, 255, 255));
    drawer.DrawHtml(canvas.Dc(), "<hr width=100 size=3 color=blue>", 0, 0);
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(50, 5));
    canvas.Fill(RGB(255, 255, 255));
    drawer.DrawHtml(canvas.Dc(), "<font color=red bkgnd=yellow>www</font>", 0, 0);
    EXPECT_EQ(RGB(255, 255, 0), canvas.Pixel(1, 2)) << "opaque text background";
}

TEST_F(HtmlLayout, LinkAreasAreRebuiltOnEveryPaint)
{
    const char* text = "<a href=x>one</a> and <a msg=two>two</a><br><a>none</a>";
    const CSize sz = Measure(text);
    const RECT rc = {0, 0, sz.cx, sz.cy};
    // If a paint added its areas to the old ones, 50 paints would leave 150 entries instead of 3.
    for (int i = 0; i < 50; i++)
        drawer.DrawPreparedOutput(canvas.Dc(), text, &rc);
    const auto& links = drawer.GetLinkAreas();
    ASSERT_EQ(3u, links.size());
    // Type 1 is a link with href, type 2 one with msg. The index follows the order in the text,
    // and a link without a target is listed as well.
    EXPECT_EQ(1, links[0].nTypeLink);
    EXPECT_EQ(0, links[0].nIndexLink);
    EXPECT_EQ(CString("x"), links[0].sHyperlink);
    EXPECT_EQ(2, links[1].nTypeLink);
    EXPECT_EQ(CString("two"), links[1].sHyperlink);
    EXPECT_EQ(2, links[2].nIndexLink);
    EXPECT_TRUE(links[2].sHyperlink.IsEmpty());

    // Hit-testing: over "one" the hand, over plain text nothing, over the empty link nothing.
    const RECT& one = links[0].rcArea;
    EXPECT_TRUE(drawer.OnSetCursor(POINT{(one.left + one.right) / 2, (one.top + one.bottom) / 2}));
    EXPECT_EQ(0, drawer.GetHotLink());
    const RECT& none = links[2].rcArea;
    // The return value and the hot link differ here: a link without a target does not get the
    // hand, but it does become the hot link. Outside all links the number is -2.
    EXPECT_FALSE(drawer.OnSetCursor(POINT{none.left + 1, none.top + 1}));
    EXPECT_EQ(2, drawer.GetHotLink());
    EXPECT_FALSE(drawer.OnSetCursor(POINT{sz.cx + 50, sz.cy + 50}));
    EXPECT_EQ(-2, drawer.GetHotLink());
    EXPECT_NE(nullptr, drawer.GetHyperlinkCursor()) << "the hand cursor falls back to the system's";
}

TEST_F(HtmlLayout, TablesNestDeeperThan32AreDrawnAsPlainText)
{
    // Each level of a table without border adds the inner spacing 2 + 2.
    const auto nested = [](int levels) {
        std::string text;
        for (int i = 1; i < levels; i++)
            text += "<table><tr><td>";
        text += "<table><tr><td>a</td><td>b</td></tr></table>";
        for (int i = 1; i < levels; i++)
            text += "</td></tr></table>";
        return text;
    };
    const int a = Width("a"), b = Width("b"), ab = Width("ab");
    // 31 outer tables add 31 * 4 = 124 around the two padded cells. With 33 levels, 32 tables add
    // 128 and the innermost loses its cell spacing, leaving just the two letters.
    EXPECT_EQ(31 * 4 + (a + 4) + (b + 4), Width(nested(32).c_str())) << "32 levels are tables";
    EXPECT_EQ(32 * 4 + ab, Width(nested(33).c_str())) << "the 33rd runs on as text";
}

TEST_F(HtmlLayout, MissingPicturesTakeNoSpace)
{
    // Each text asks for a picture, icon, image list entry or string that cannot be found, or
    // names no source at all. A width and height in the tag must not reserve room either.
    for (const char* text : {"<bmp idres=9999>", "<bmp file=no_such_file.bmp>", "<bmp handle=0x1234>",
                             "<bmp iddll=5 srcdll=no_such.dll>", "<bmp>", "<icon idres=9999 width=16 height=16>",
                             "<icon handle=0x4321>", "<icon file=no_such_file.ico>", "<ilst index=3>",
                             "<ilst idres=9999 cx=16 cy=16 index=0>", "<ilst file=no_such_file.bmp cx=0 cy=0>",
                             "<string idres=9999>"})
    {
        EXPECT_EQ(0, Width(text)) << text;
        // Between two letters the tag must not leave a gap or break the line.
        EXPECT_EQ(Width("ab"), Width((std::string("a") + text + "b").c_str())) << text;
        const RECT rc = {0, 0, 100, 40};
        drawer.DrawPreparedOutput(canvas.Dc(), text, &rc);
    }
}

TEST_F(HtmlLayout, HugeCountsAndValuesStayBounded)
{
    const int line = Height("a");
    // 999,999 breaks after the first line make a million lines, so a count of this size is carried
    // out in full.
    EXPECT_EQ(1000000 * line, Height("x<br=999999>y"));
    // The numbers do not fit into 32 bits, and one count is negative. A sum that overflowed while
    // measuring would show as a negative size.
    for (const char* text : {"<t=99999999999>x", "<br=-5>x", "<hr size=99999999999 width=99999999999>",
                             "<font size=99999999999>x</font>", "<table cellpadding=99999999999><tr><td>x</td></tr></table>"})
    {
        const CSize sz = Measure(text);
        EXPECT_GE(sz.cx, 0) << text;
        EXPECT_GE(sz.cy, 0) << text;
        const RECT rc = {0, 0, 300, 200};
        drawer.DrawPreparedOutput(canvas.Dc(), text, &rc);
    }
}

// What the measured text's records hold is drawn; past them nothing.
TEST_F(HtmlLayout, DrawingAnotherTextThanMeasuredDrawsWhatItCan)
{
    const COLORREF crWhite = RGB(255, 255, 255);
    // This measure leaves records for a single line, while the text drawn next has three lines and
    // a table.
    const int nLineBottom = Measure("a").cy;
    const RECT rc = {0, 0, 200, 200};
    drawer.DrawPreparedOutput(canvas.Dc(), "a\nb\nc<table><tr><td>x</td></tr></table>", &rc);
    EXPECT_GT(canvas.CountOther(RECT{0, 0, 200, nLineBottom}, crWhite), 0) << "the measured line";
    EXPECT_EQ(0, canvas.CountOther(RECT{0, nLineBottom, 200, 200}, crWhite)) << "the lines without records";

    canvas.Fill(crWhite);
    // The records describe an outer table with one inside it, but the drawn text has two tables
    // one after the other. What is painted must stay inside the width that was measured.
    const CSize szNested = Measure("<table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>");
    drawer.DrawPreparedOutput(canvas.Dc(), "<table><tr><td>x</td></tr></table><table><tr><td>y</td></tr></table>", &rc);
    EXPECT_GT(canvas.CountOther(RECT{0, 0, szNested.cx, szNested.cy}, crWhite), 0) << "the first table";
    EXPECT_EQ(0, canvas.CountOther(RECT{szNested.cx, 0, 200, 200}, crWhite)) << "nothing wider than measured";
}

// There are no expectations inside the loop: the test passes when every measure and paint returns.
// It ends with 100 nested tables, well beyond the 32 that are laid out as such, and with a tag of
// more than 100,000 characters.
TEST_F(HtmlLayout, HostileTextsEndWithoutACrash)
{
    const char* seeds[] = {
        "<table border=2 cellpadding=3><tr><td colspan=2 bgcolor=red>a<b>b</b></td></tr><tr><td>c</td><td>"
        "<table><tr><td>n</td></tr></table></td></tr></table>",
        "<font size=7 color=#12345 face=\"x\">t<br=999999><t=999999><hr width=500% size=99999>",
        "<a href=\"x\"><icon idres=1 width=50%><bmp file=nofile.bmp><ilst index=3><string idres=5></a>",
        "<<<<table<tr<td>>>></table", "<span class=cpp-comment>c</span></span></span><h1><h2>x",
        "<table><tr><td rowspan=0 colspan=-1>x</td><td colspan=100000>y</td></tr></table>",
    };
    // Mostly characters that mean something in markup, so random edits often produce new or broken
    // tags. The terminating zero is left out below by taking one from the size.
    const char alphabet[] = "<>/=\" abtdrlhfonsiz0123456789%#\n\t";
    // A fixed seed gives the same texts on each run with the same C library, so a failure can be
    // repeated.
    std::srand(12345);
    const RECT rc = {0, 0, 300, 200};
    for (int i = 0; i < 10000; i++)
    {
        // The 6 is the number of seeds and has to follow the array.
        std::string text = seeds[i % 6];
        const int edits = 1 + std::rand() % 8;
        // A cut can leave nothing, and the remainder by a size of zero below would be undefined;
        // hence the check for an empty text.
        for (int e = 0; e < edits && !text.empty(); e++)
        {
            const size_t at = std::rand() % text.size();
            // Removes up to five characters, inserts one, or cuts the text off at that place.
            switch (std::rand() % 3)
            {
            case 0: text.erase(at, 1 + std::rand() % 5); break;
            case 1: text.insert(at, 1, alphabet[std::rand() % (sizeof(alphabet) - 1)]); break;
            default: text = text.substr(0, at); break;
            }
        }
        if (i % 10 == 0)
            for (int k = std::rand() % 40; k > 0; k--)
                text += alphabet[std::rand() % (sizeof(alphabet) - 1)];
        drawer.PrepareOutput(canvas.Dc(), text.c_str());
        drawer.DrawPreparedOutput(canvas.Dc(), text.c_str(), &rc);
    }

    std::string nested;
    for (int i = 0; i < 100; i++)
        nested += "<table border=1><tr><td>";
    nested += "deep";
    for (int i = 0; i < 100; i++)
        nested += "</td></tr></table>";
    const CSize sz = Measure(nested.c_str());
    EXPECT_GT(sz.cx, 2);
    drawer.DrawPreparedOutput(canvas.Dc(), nested.c_str(), &rc);
    const std::string longTag = "<font " + std::string(100000, 'a') + ">x";
    Measure(longTag.c_str());
}

TEST_F(HtmlLayout, APartOfALongPageDrawsAsThatPartOfTheWholePage)
{
    // Drawing passes over what lies outside the device's clip box: the part that shows must not change.
    std::string text;
    for (int i = 0; i < 60; i++)
    {
        text += i % 3 ? "<b>bold</b> <i>italic</i> <a href=x" + std::to_string(i) + ">link</a>\n"
                      : "<center><font size=14pt color=red>big " + std::to_string(i) + "</font></center>\n";
        if (i % 20 == 10)
            text += "<table border=1><tr><td>a<br>b</td><td><u>c</u></td></tr></table>";
    }
    const CSize sz = Measure(text.c_str());
    // As high as the page, so nothing is passed over here; this picture is the reference for the
    // parts.
    MemoryCanvas whole(400, sz.cy);
    const RECT rcWhole = {0, 0, 400, sz.cy};
    drawer.DrawPreparedOutput(whole.Dc(), text.c_str(), &rcWhole);
    // Keeps the three windows apart: the last one starts at the height minus 200, beyond the rows
    // 300 to 499 of the second.
    ASSERT_GT(sz.cy, 800);
    for (const int nTop : {0, 300, (int)sz.cy - 200})
    {
        MemoryCanvas part(400, 200);
        // The negative top shifts the page up. With 300, row 5 of the part shows row 305 of the
        // page, which is how the pixels are compared below.
        const RECT rcPart = {0, -nTop, 400, sz.cy - nTop};
        drawer.DrawPreparedOutput(part.Dc(), text.c_str(), &rcPart);
        int nDiffering = 0;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 400; x++)
                nDiffering += part.Pixel(x, y) != whole.Pixel(x, y + nTop);
        EXPECT_EQ(0, nDiffering) << "from " << nTop;
        // Two blank pictures would also be equal, so the part has to contain some ink.
        EXPECT_GT(part.CountOther(RECT{0, 0, 400, 200}, RGB(255, 255, 255)), 0) << "from " << nTop;
        // The links that show can be clicked where they show.
        int nShown = 0;
        const RECT rcCanvas = {0, 0, 400, 200};
        for (const auto& link : drawer.GetLinkAreas())
        {
            RECT rcShown;
            // Links outside the canvas are left out of the check; the visible piece of the others
            // must have something painted in it.
            if (::IntersectRect(&rcShown, &link.rcArea, &rcCanvas))
            {
                nShown++;
                EXPECT_GT(part.CountOther(rcShown, RGB(255, 255, 255)), 0) << "from " << nTop;
            }
        }
        // Without a visible link the loop above would have checked nothing.
        EXPECT_GT(nShown, 0) << "from " << nTop;
    }
}
