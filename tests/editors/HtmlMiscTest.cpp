/*
 * Checks the text, unit and registry helpers of cMisc on plain values, then the element wrappers
 * on parsed markup. The helper tests mostly run tables of inputs and expected results and need no
 * document. The wrapper tests load a page through the fixture, find elements by id and compare
 * either a returned value or the serialized body. Within a wrapper test the steps build on one
 * another, so moving one changes what the later ones should see.
 */
#include <gtest/gtest.h>
#include "editors/HtmlHR.h"
#include "editors/HtmlImg.h"
#include "editors/HtmlMisc.h"
#include "support/HtmlEditorFixture.h"

typedef CHtmlEditor::cMisc Misc;

// A percent sign counts only with two hex digits behind it, in either case: %4a is 0x4A, "J". An
// incomplete or invalid sequence passes through unchanged, and a plus sign becomes a space.
TEST(HtmlMiscTest, UrlDecodeTakesTwoHexDigitsAfterAPercentSign)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {{"100%", "100%"}, {"%4a%4B", "JK"}, {"%G1", "%G1"}, {"a+b%20c", "a+b c"}, {"%4", "%4"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.out, Misc::UrlDecode(c.in)) << c.in;
}

// ASCII text and the tab pass through, while 0x7F and anything above it become four-digit hex
// references. The explicit length lets the fifth case hold a NUL inside the string, and the output
// ends there.
TEST(HtmlMiscTest, TextLeavesTheEngineAsAsciiWithHexReferences)
{
    const struct
    {
        const wchar_t* in;
        UINT length;
        const char* out;
    } cases[] = {
        {L"A\x00E9", 2, "A&#x00E9;"}, {L"a\tb", 3, "a\tb"}, {L"\x007F", 1, "&#x007F;"},
        {L"\x0410", 1, "&#x0410;"},   {L"ab\0cd", 5, "ab"},  {L"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.out, Misc::BstrToEntities(::SysAllocStringLen(c.in, c.length))) << c.out;
    // By COM convention a null BSTR stands for an empty string.
    EXPECT_STREQ("", Misc::BstrToEntities(nullptr));
}

// Both counts go in and out: nCount enters as the characters offered and returns as those
// consumed, nCapacity enters as the buffer size and returns as the bytes written without the NUL.
// A caller can use them to continue with the rest of the text.
TEST(HtmlMiscTest, WideToEntitiesStopsWhereAReferenceAndItsNulMightNotFit)
{
    char buffer[32];
    // The filler makes a missing terminator show up as trailing z characters in the string
    // comparison.
    memset(buffer, 'z', sizeof buffer);
    int nCount = 6, nCapacity = 12;
    Misc::WideToEntities(L"abcdef", nCount, buffer, nCapacity);
    EXPECT_EQ(4, nCount);  // 8 + 4 bytes reach the capacity
    EXPECT_EQ(4, nCapacity);
    EXPECT_STREQ("abcd", buffer);
    nCount = 3;
    // Two references of 8 bytes fill 16 and the NUL takes the 17th, so the third character is left
    // over although it would need only one byte.
    nCapacity = 17;
    Misc::WideToEntities(L"\x00E9\x00E9x", nCount, buffer, nCapacity);
    EXPECT_EQ(2, nCount);
    EXPECT_EQ(16, nCapacity);
    EXPECT_STREQ("&#x00E9;&#x00E9;", buffer);
}

// The last argument chooses the end: TRUE strips a suffix, FALSE a prefix. Text without the affix
// at that end, an affix longer than the text and an empty affix all leave the text as it was.
TEST(HtmlMiscTest, StripAffixComparesWithoutCase)
{
    EXPECT_STREQ("abc", Misc::StripAffix("abc&nbsp;", "&NBSP;", TRUE));
    EXPECT_STREQ("", Misc::StripAffix("&nbsp;", "&nbsp;", TRUE));
    EXPECT_STREQ("x", Misc::StripAffix("&nbsp;x", "&nbsp;", FALSE));
    EXPECT_STREQ("x&nbsp;", Misc::StripAffix("x&nbsp;", "&nbsp;", FALSE));
    EXPECT_STREQ("ab", Misc::StripAffix("ab", "abc", TRUE));
    EXPECT_STREQ("ab", Misc::StripAffix("ab", "", TRUE));
}

// Lengths convert at 96 pixels to the inch and round to the nearest: 2cm is 75.6 and gives 76.
// Only the digits before the decimal point count, so 0.5in gives 0 and 1.5pt gives 1. Percentages
// and em keep their bare number, and values too large for an int stop at its limits.
TEST(HtmlMiscTest, CssLengthsInPixels)
{
    const struct
    {
        const char* in;
        int pixels;
    } cases[] = {{"12pt", 16}, {"10mm", 38},   {"2cm", 76}, {"3pc", 48},    {"1in", 96},
                 {"15px", 15}, {"50%", 50},    {"0.5in", 0}, {"", 0},       {"1.5pt", 1},
                 {"2em", 2},   {"pt", 0},      {"123456789012345678901234567890pt", INT_MAX},
                 {"999999999999in", INT_MAX}, {"-99999999999999", INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(c.pixels, Misc::CssLengthToPixels(c.in)) << c.in;
}

// Outer whitespace goes first, then the element if its tag matches without regard to case. With
// another tag, an opening tag that lacks its ">", or no closing tag, only the trimming takes
// effect.
TEST(HtmlMiscTest, ExtractInnerHTMLTakesOffOneEnclosingElement)
{
    EXPECT_STREQ("abc", Misc::ExtractInnerHTML("  <div class=x>abc</DIV>\r\n", "Div"));
    EXPECT_STREQ("<P>abc</P>", Misc::ExtractInnerHTML("<P>abc</P>", "DIV"));
    EXPECT_STREQ("", Misc::ExtractInnerHTML("<DIV></DIV>", "DIV"));
    EXPECT_STREQ("<DIV</DIV>", Misc::ExtractInnerHTML("<DIV</DIV>", "DIV"));
    EXPECT_STREQ("<DIV>", Misc::ExtractInnerHTML(" <DIV> ", "DIV"));
}

TEST(HtmlMiscTest, VariantsAsText)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = -42;
    EXPECT_STREQ("-42", Misc::VariantToString(v));
    v.vt = VT_BOOL;
    v.boolVal = VARIANT_TRUE;
    // VARIANT_TRUE is -1, and it is written as that number, not as a word.
    EXPECT_STREQ("-1", Misc::VariantToString(v));
    v.vt = VT_BSTR;
    v.bstrVal = ::SysAllocString(L"caf\x00E9");
    // Here the accented letter comes out as a single byte, unlike BstrToEntities, which writes a
    // reference.
    EXPECT_STREQ("caf\xE9", Misc::VariantToString(v));
    ::VariantClear(&v);
    v.vt = VT_BSTR;
    v.bstrVal = nullptr;
    EXPECT_STREQ("", Misc::VariantToString(v));
    v.vt = VT_R8;
    v.dblVal = 1.5;
    // A floating-point variant is not converted and gives an empty string.
    EXPECT_STREQ("", Misc::VariantToString(v));
}

TEST(HtmlMiscTest, RegistryValuesAreWrittenWithTheirTypes)
{
    const char kKey[] = "Software\\VelmoraTests\\HtmlMisc";
    Misc::WriteRegistryString(HKEY_CURRENT_USER, kKey, "Text", "yes");
    Misc::WriteRegistryDword(HKEY_CURRENT_USER, kKey, "Number", 7);
    char text[16] = {};
    DWORD cb = sizeof text, type = 0;
    // RRF_RT_ANY accepts whatever type is stored, so a wrong type shows up in the check of the
    // type and not as a failed read.
    EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, kKey, "Text", RRF_RT_ANY, &type, text, &cb));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    // The stored size includes the terminator: three letters and a NUL.
    EXPECT_EQ(4u, cb);
    DWORD number = 0;
    // The call overwrites cb with the size it returned, so it is set again before the next read.
    cb = sizeof number;
    EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, kKey, "Number", RRF_RT_ANY, &type, &number, &cb));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(7u, number);
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
}

class HtmlWrapperTest : public HtmlEditorFixture
{
};

TEST_F(HtmlWrapperTest, ElementsWalkTheirAncestorsAndSiblings)
{
    Load("<font id=f size=3><u><b id=b>x</b></u></font><div id=d>a<!--c--><span id=s>b</span> t <i id=i>c</i></div>");
    // The walk goes up from B past U, which is in the list, and stops at FONT, the first tag that
    // isn't.
    EXPECT_STREQ("FONT", ById("b").SkipAncestorsIn("<A><B><U><I><EM><STRONG><NOBR>").GetTagName());
    EXPECT_STREQ("U", ById("b").FindAncestor("U").GetTagName());
    EXPECT_FALSE(ById("b").FindAncestor("TD").IsValid());
    EXPECT_FALSE(ById("b").FindAncestor("u").IsValid());  // the tag is compared exactly
    // Sibling steps pass over text and comments: " t " lies between the two elements, and only "a"
    // and a comment come before the SPAN.
    EXPECT_STREQ("SPAN", ById("i").GetPrevElement().GetTagName());
    EXPECT_STREQ("I", ById("s").GetNextElement().GetTagName());
    EXPECT_FALSE(ById("s").GetPrevElement().IsValid());
    EXPECT_FALSE(ById("i").GetNextElement().IsValid());
    CHtmlRef<CHtmlNodeList> children;
    // Only elements count as children, 2 of the 5 nodes in the DIV. Index 2 is therefore one past
    // the end and gives an invalid wrapper.
    EXPECT_EQ(2, ById("d").GetChildren(children));
    EXPECT_STREQ("SPAN", CHtmlEditor::cMisc::CollectionItem(children.Get(), 0).GetTagName());
    EXPECT_FALSE(CHtmlEditor::cMisc::CollectionItem(children.Get(), 2).IsValid());
}

TEST_F(HtmlWrapperTest, AttributesStylesAndContent)
{
    Load("<div id=d class=\"c d\" style=\"COLOR: red\">  \r\n\t</div><span id=s>&nbsp;</span>");
    CHtmlEditor::cHtmlElement div = ById("d");
    EXPECT_STREQ("c d", div.GetClassName());
    // Spaces, line breaks and tabs alone count as empty, but a non-breaking space is content.
    EXPECT_TRUE(div.IsEmpty());
    EXPECT_FALSE(ById("s").IsEmpty());
    EXPECT_STREQ("red", div.GetStyle().GetProperty(CHtmlEditor::cHtmlStyle::propColor));
    EXPECT_TRUE(div.GetStyle().SetProperty(CHtmlEditor::cHtmlStyle::propFontSize, "13px"));
    EXPECT_FALSE(div.GetStyle().SetProperty(10, "x"));
    EXPECT_TRUE(div.RemoveAttribute("className"));
    // The second removal finds nothing left to remove and reports that.
    EXPECT_FALSE(div.RemoveAttribute("className"));
    EXPECT_TRUE(div.SetDivContent("caf&eacute;"));
    // The first flag chooses before or after, the second inside or outside the element. The four
    // calls thus put 1 and 2 within the DIV around its content, and 0 and 3 on either side of it.
    EXPECT_TRUE(div.InsertHTML("<B>1</B>", TRUE, TRUE));
    EXPECT_TRUE(div.InsertHTML("<B>2</B>", FALSE, TRUE));
    EXPECT_TRUE(div.InsertHTML("<B>0</B>", TRUE, FALSE));
    EXPECT_TRUE(div.InsertHTML("<B>3</B>", FALSE, FALSE));
    EXPECT_EQ("<B>0</B><DIV id=d style=\"COLOR: red; FONT-SIZE: 13px\"><B>1</B><DIV>caf&#x00E9;</DIV><B>2</B></DIV>"
              "<B>3</B><SPAN id=s>&nbsp;</SPAN>",
              Body());
    EXPECT_STREQ("SPAN", div.GetParent().CreateChild("span").GetTagName());
}

TEST_F(HtmlWrapperTest, RemovingAnElementKeepsOrDropsItsContent)
{
    Load("<div id=a>1<b id=b>2</b>3</div><div id=c>4</div>");
    CHtmlEditor::cHtmlElement b = ById("b");
    EXPECT_TRUE(b.RemoveKeepContent());
    EXPECT_EQ("<DIV id=a>123</DIV><DIV id=c>4</DIV>", Body());
    EXPECT_TRUE(ById("c").RemoveWithContent());
    EXPECT_EQ("<DIV id=a>123</DIV>", Body());
    // A removed element lives on while a wrapper holds it.
    EXPECT_STREQ("B", b.GetTagName());
    // The element no longer has a parent to be taken out of, so the call fails.
    EXPECT_FALSE(b.RemoveWithContent());
    EXPECT_STREQ("B", ById("a").AppendChild(b).GetTagName());
    // B comes back empty because its text stayed behind in the DIV when it was removed.
    EXPECT_EQ("<DIV id=a>123<B id=b></B></DIV>", Body());
}

TEST_F(HtmlWrapperTest, TableAndRulePropertiesWithTheirDefaults)
{
    Load("<table id=t rules=ALL bordercolor=#ff00aa><tr><td id=c bgcolor=red colspan=2>x</td></tr></table>"
         "<table id=u rules=groups border=\"\"></table><table id=v></table><hr id=h><hr id=g noshade size=4 color=red width=50%>"
         "<img id=i src=\"a.png\">");
    CHtmlEditor::cHtmlTable t(ById("t").GetRef()), u(ById("u").GetRef());
    // ALL, the unlisted value "groups" and a missing attribute all read as 0. The setter takes 3
    // but refuses 4 and leaves the stored value alone.
    EXPECT_EQ(0, t.GetRules());
    EXPECT_EQ(0, u.GetRules());
    EXPECT_EQ(0, CHtmlEditor::cHtmlTable(ById("v").GetRef()).GetRules());
    EXPECT_TRUE(u.SetRules(3));
    EXPECT_EQ(3, u.GetRules());
    EXPECT_FALSE(u.SetRules(4));
    EXPECT_EQ(3, u.GetRules());
    EXPECT_STREQ("#FF00AA", t.GetBorderColor());
    EXPECT_STREQ("0", u.GetBorder());
    EXPECT_STREQ("2", t.GetCellSpacing());
    EXPECT_STREQ("1", t.GetCellPadding());
    CHtmlEditor::cHtmlTableCell cell(ById("c").GetRef());
    EXPECT_STREQ("red", cell.GetBgColor());
    EXPECT_EQ(2, cell.GetColSpan());
    EXPECT_EQ(1, cell.GetRowSpan());
    CHtmlEditor::cHtmlHR h(ById("h").GetRef()), g(ById("g").GetRef());
    // The first rule has neither attribute, so these are the defaults.
    EXPECT_STREQ("2", h.GetProperty(CHtmlEditor::cHtmlHR::propSize));
    EXPECT_STREQ("100%", h.GetProperty(CHtmlEditor::cHtmlHR::propWidth));
    EXPECT_STREQ("RED", g.GetProperty(CHtmlEditor::cHtmlHR::propColor));
    EXPECT_TRUE(h.GetShade());
    EXPECT_FALSE(g.GetShade());
    EXPECT_TRUE(g.SetShade(TRUE));
    EXPECT_TRUE(g.GetShade());
    EXPECT_TRUE(h.SetShade(FALSE));
    EXPECT_FALSE(h.GetShade());
    CHtmlEditor::cHtmlImg img(ById("i").GetRef());
    EXPECT_STREQ("a.png", img.GetHref());
    // A wrapper made for the wrong kind of element is invalid, which callers can test before they
    // use it.
    EXPECT_FALSE(CHtmlEditor::cHtmlImg(ById("h").GetRef()).IsValid());
    EXPECT_FALSE(CHtmlEditor::cHtmlTableCell(ById("t").GetRef()).IsValid());
}
