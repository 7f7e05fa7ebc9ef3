// The format comparisons that tell whether a text still has its default formats, and the
// HTML page the rich-text view wraps a body in.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include "richtext/FormatBar.h"
#include "richtext/RTFView.h"

namespace
{
// Baseline for the character cases: a 12 point Courier New, since 240 twips at 20 to the point
// make 12. The table changes one field at a time from here, so a wrong result names the field that
// CharFormatEquals treats differently.
CHARFORMAT2A CourierNew()
{
    CHARFORMAT2A cf;
    // Clearing the whole structure gives bCharSet, yOffset and bPitchAndFamily, which get no value
    // below, a known 0. Without it two calls could return different leftovers and the unchanged
    // case could fail.
    memset(&cf, 0, sizeof(cf));
    cf.cbSize = sizeof(cf);
    // CFM_OFFSET is left out of the mask, yet the offset case expects a difference: a field counts
    // even where the mask does not name it.
    cf.dwMask = CFM_BOLD | CFM_SIZE | CFM_COLOR | CFM_FACE;
    cf.dwEffects = CFE_AUTOCOLOR;
    cf.yHeight = 240;
    strcpy(cf.szFaceName, "Courier New");
    return cf;
}

PARAFORMAT2 Indented()
{
    PARAFORMAT2 pf;
    memset(&pf, 0, sizeof(pf));
    pf.cbSize = sizeof(pf);
    pf.dwMask = PFM_STARTINDENT | PFM_TABSTOPS | PFM_ALIGNMENT;
    pf.dxStartIndent = 360;
    // Two stops count, rgxTabs[0] and rgxTabs[1]. A change to rgxTabs[1] must therefore be
    // noticed, while one to rgxTabs[5] lies past the count and must not matter.
    pf.cTabCount = 2;
    pf.rgxTabs[0] = 720;
    pf.rgxTabs[1] = 1440;
    pf.wAlignment = PFA_LEFT;
    return pf;
}

TEST(FormatEqualsTest, CharacterFormatsDifferInAnyFieldButTheCharacterSet)
{
    struct { const char* pszChange; std::function<void(CHARFORMAT2A&)> change; BOOL bEqual; } cases[] = {
        { "nothing", [](CHARFORMAT2A&) {}, TRUE },
        { "character set", [](CHARFORMAT2A& cf) { cf.bCharSet = GREEK_CHARSET; }, TRUE },
        { "mask", [](CHARFORMAT2A& cf) { cf.dwMask |= CFM_ITALIC; }, FALSE },
        { "effects", [](CHARFORMAT2A& cf) { cf.dwEffects |= CFE_BOLD; }, FALSE },
        { "height", [](CHARFORMAT2A& cf) { cf.yHeight = 200; }, FALSE },
        { "offset", [](CHARFORMAT2A& cf) { cf.yOffset = 40; }, FALSE },
        { "colour", [](CHARFORMAT2A& cf) { cf.crTextColor = RGB(0, 0, 255); }, FALSE },
        { "pitch and family", [](CHARFORMAT2A& cf) { cf.bPitchAndFamily = FIXED_PITCH | FF_MODERN; }, FALSE },
        { "face in other case", [](CHARFORMAT2A& cf) { strcpy(cf.szFaceName, "courier new"); }, FALSE },
    };
    for (auto& c : cases) {
        // A fresh copy for each row, as the change is made in place and would otherwise carry over
        // into the rows after it.
        CHARFORMAT2A cf = CourierNew();
        c.change(cf);
        EXPECT_EQ(c.bEqual, CharFormatEquals(CourierNew(), cf)) << c.pszChange;
    }
}

TEST(FormatEqualsTest, ParagraphFormatsDifferInAnyFieldButTheAlignment)
{
    struct { const char* pszChange; std::function<void(PARAFORMAT2&)> change; BOOL bEqual; } cases[] = {
        { "nothing", [](PARAFORMAT2&) {}, TRUE },
        { "alignment", [](PARAFORMAT2& pf) { pf.wAlignment = PFA_CENTER; }, TRUE },
        { "a tab stop past the count", [](PARAFORMAT2& pf) { pf.rgxTabs[5] = 99; }, TRUE },
        { "a tab stop", [](PARAFORMAT2& pf) { pf.rgxTabs[1] = 2160; }, FALSE },
        { "tab count", [](PARAFORMAT2& pf) { pf.cTabCount = 1; }, FALSE },
        { "start indent", [](PARAFORMAT2& pf) { pf.dxStartIndent = 0; }, FALSE },
        { "numbering", [](PARAFORMAT2& pf) { pf.wNumbering = PFN_BULLET; }, FALSE },
        { "space after", [](PARAFORMAT2& pf) { pf.dySpaceAfter = 120; }, FALSE },
        { "line spacing rule", [](PARAFORMAT2& pf) { pf.bLineSpacingRule = 1; }, FALSE },
        { "borders", [](PARAFORMAT2& pf) { pf.wBorders = 1; }, FALSE },
        { "mask", [](PARAFORMAT2& pf) { pf.dwMask |= PFM_OFFSET; }, FALSE },
    };
    for (auto& c : cases) {
        PARAFORMAT2 pf = Indented();
        c.change(pf);
        // The result is compared with TRUE or FALSE itself, so another non-zero value would fail
        // too.
        EXPECT_EQ(c.bEqual, ParaFormatEquals(Indented(), pf)) << c.pszChange;
    }
}

TEST(FormatEqualsTest, ABodyIsWrappedInAnHtmlPageOnOneLine)
{
    const CString strPage = CRTFView::WrapAsHtmlDocument("<P>note</P>");
    EXPECT_EQ(0, strPage.Find("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"));
    for (const char* pszPart : { "content=\"text/html; charset=windows-1251\"", "content=no name=MSThemeCompatible",
                                 "content=\"MSHTML 6.00.2900.2180\" name=GENERATOR" })
        EXPECT_LT(strPage.Find(pszPart), strPage.Find("</HEAD>")) << pszPart;
    const CString strEnd = "<BODY><DIV align=right></DIV><P>note</P></BODY></HTML>";
    // Find gives the first place of the ending, which must be the page's length less the ending's:
    // the body sits right behind the empty DIV and nothing follows the closing tags.
    EXPECT_EQ(strPage.GetLength() - strEnd.GetLength(), strPage.Find(strEnd));
    EXPECT_EQ(-1, strPage.FindOneOf("\r\n"));
}
}
