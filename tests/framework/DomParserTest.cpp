/*
 * Runs short HTML snippets through the DOM parser and compares what the serializer writes back
 * with exact expected bytes. One table of input and output pairs drives two tests: the first
 * checks the content of BODY, the second checks that a serialized document parses and serializes
 * to itself. Further tests cover the HTML, HEAD and BODY skeleton, the source offsets of nodes,
 * and the decoding of bytes by code page. The Body helper releases the document it builds unless
 * the caller asks to keep it, and then the caller has to release it.
 */
#include <gtest/gtest.h>
#include <string>
#include "framework/DomDocument.h"
#include "framework/DomParser.h"
#include "framework/DomSerializer.h"
#include "support/DomText.h"

namespace
{
// Copies each wide unit into one char, so a unit above 0xFF would lose its high byte. This works
// because the serializer writes such units as references, for instance 0x20AC as &#x20AC;.
std::string Narrow(const std::wstring& s)
{
    return std::string(s.begin(), s.end());  // serializer output is ASCII
}

// The document parsed from the bytes, as the engine writes its BODY's content.
std::string Body(const std::string& bytes, CDomDocument** ppKeep = nullptr)
{
    CDomDocument* pDocument = new CDomDocument;
    pDocument->LoadText(bytes.data(), bytes.size());
    CDomNode* pHtml = pDocument->First();
    // BODY is taken to be the last child of the document's first node, HTML. If another node came
    // after BODY, that node would be serialized instead.
    CDomNode* pBody = pHtml ? pHtml->Last() : nullptr;
    std::wstring html;
    if (pBody)
        CDomSerializer::Write(pBody, false, html);
    // The reference obtained from new either passes to the caller or is dropped here. The text has
    // already been written to html, so the result does not depend on the tree staying alive.
    if (ppKeep)
        *ppKeep = pDocument;
    else
        pDocument->Release();
    return Narrow(html);
}

std::string Document(const std::string& bytes)
{
    return Narrow(SerializedDocument(bytes));
}

// Both strings end at their first NUL, so a row cannot carry a NUL byte; dropping of NULs is
// checked in the code page test instead.
struct Case
{
    const char* input;
    const char* body;
};

// End tags depend on the element: an unclosed P or LI stays without one, while an unclosed TD, TR
// or TABLE gets one, and a missing TBODY is added. A reference above 0xFFFF becomes two units:
// 128512 - 0x10000 = 0xF600, whose upper ten bits give 0xD800 + 0x3D = 0xD83D and lower ten bits
// 0xDC00 + 0x200 = 0xDE00. The literal after \x01 is split because the following b would otherwise
// be read as a hex digit of the escape.
const Case kCases[] = {
    {"<p>a", "<P>a"},
    {"<p>a</p>", "<P>a</P>"},
    {"<p>a<p>b", "<P>a\r\n<P>b"},
    {"<p>a<div>b</div>", "<P>a\r\n<DIV>b</DIV>"},
    {"<table><tr><td>1", "<TABLE>\r\n<TBODY>\r\n<TR>\r\n<TD>1</TD></TR></TBODY></TABLE>"},
    {"<table><td>1<td>2<tr><td>3</table>x",
     "<TABLE>\r\n<TBODY>\r\n<TR>\r\n<TD>1</TD>\r\n<TD>2</TD></TR>\r\n<TR>\r\n<TD>3</TD></TR></TBODY></TABLE>x"},
    {"<table> <tr> <td>a</td> </tr> </table>", "<TABLE>\r\n<TBODY>\r\n<TR>\r\n<TD>a</TD></TR></TBODY></TABLE>"},
    {"<td>x</td><tr>y", "xy"},
    {"<ul><li>a<li>b</ul>", "<UL>\r\n<LI>a\r\n<LI>b</UL>"},
    {"<ul><li>a</li></ul>", "<UL>\r\n<LI>a</LI></UL>"},
    {"<b>x</i>y</b>z", "<B>xy</B>z"},
    {"<b><table><tr><td>x</b>y</td></tr></table>", "<B>\r\n<TABLE>\r\n<TBODY>\r\n<TR>\r\n<TD>xy</TD></TR></TBODY></TABLE></B>"},
    {"caf&eacute;", "caf&#x00E9;"},
    {"&#128512;", "&#xD83D;&#xDE00;"},
    {"&#xD83D;&#xDE00;", "&#xD83D;&#xDE00;"},
    {"&#xD800;", "&#xD800;"},
    {"a&nbsp;b&amp;c&lt;d&gt;e&quot;", "a&nbsp;b&amp;c&lt;d&gt;e\""},
    {"&amp", "&amp;"},
    {"&unknown; &", "&amp;unknown; &amp;"},
    {"&#99999999999;", "&amp;#99999999999;"},
    {"&#x;&#;&#0;", "&amp;#x;&amp;#;&amp;#0;"},
    {"&#65&#x42;", "AB"},
    {"&Alpha;&euro;&hellip;", "&#x0391;&#x20AC;&#x2026;"},
    {"a < b > c", "a &lt; b &gt; c"},
    {"a<", "a&lt;"},
    {"<", "&lt;"},
    {"x<!-- c -->y", "x<!-- c -->y"},
    {"x<!-- never closed", "x<!-- never closed-->"},
    {"x<!doctype html><?xml x?>y", "xy"},
    {"x</ y>z</>w", "xzw"},
    {"<div title=\"abc>x", "<DIV title=\"abc&gt;x\"></DIV>"},
    {"<div title='a\"b' id=x class=\"c d\">t</div>", "<DIV title=\"a&quot;b\" id=x class=\"c d\">t</DIV>"},
    {"<img src=a.png alt=\"x y\" border=0>", "<IMG src=a.png alt=\"x y\" border=0>"},
    {"<hr noshade><br>", "<HR noshade><BR>"},
    {"<DIV id=a ID=b>x</DIV>", "<DIV id=a>x</DIV>"},
    {"<font color=#FF0000 size=+1>r</font>", "<FONT color=#FF0000 size=\"+1\">r</FONT>"},
    {"<a href=\"caf&eacute;.htm\">l</a>", "<A href=\"caf&#x00E9;.htm\">l</A>"},
    {"x<script>if (a<b && c) f();</script>", "x\r\n<SCRIPT>if (a<b && c) f();</SCRIPT>"},
    {"x<textarea><b>&amp;</textarea>", "x<TEXTAREA>&lt;b&gt;&amp;</TEXTAREA>"},
    {"x<style>p { }", "x\r\n<STYLE>p { }</STYLE>"},
    {"<o:p>x</o:p>", "<O:P>x</O:P>"},
    {"a\x01" "b\x7F" "c", "a\x01" "b&#x007F;c"},
    {"<div>a</div>  \r\n  <div>b</div>", "<DIV>a</DIV>\r\n<DIV>b</DIV>"},
    {"a<div>b</div>c", "a\r\n<DIV>b</DIV>c"},
    {"<center>x</center>", "<CENTER>x</CENTER>"},
    {"<dl><dt>a<dd>b<dt>c</dl>", "<DL>\r\n<DT>a</DT>\r\n<DD>b</DD>\r\n<DT>c</DT></DL>"},
};
}

TEST(DomParserTest, BuildsAndWritesTheTreeAsTheEngineDoes)
{
    for (const Case& c : kCases)
        EXPECT_EQ(c.body, Body(c.input)) << "input: " << c.input;
}

TEST(DomParserTest, ASecondRoundGivesTheSameBytes)
{
    for (const Case& c : kCases)
    {
        // The first pass normalizes the input, so only the second pass can be compared with it. A
        // difference means the parser reads the serializer's own output another way, for example
        // by turning a line break added before a block into text.
        std::string once = Document(c.input);
        EXPECT_EQ(once, Document(once)) << "input: " << c.input;
    }
}

TEST(DomParserTest, TheTreeAlwaysHasHtmlHeadAndBodyWithHeadContentInTheHead)
{
    // Empty input still yields the three elements, so the line breaks here come from the
    // serializer and not from the source.
    EXPECT_EQ("<HTML>\r\n<HEAD></HEAD>\r\n<BODY></BODY></HTML>", Document(""));
    // The input has no HEAD tag and starts with two spaces: TITLE and META still land in HEAD, and
    // the spaces leave no text behind.
    EXPECT_EQ("<HTML>\r\n<HEAD>\r\n<TITLE>T &amp; U</TITLE>\r\n<META charset=x></HEAD>\r\n<BODY bgcolor=red>\r\n"
              "<P>x</BODY></HTML>",
              Document("  <html><title>T &amp; U</title><meta charset=x><body bgcolor=red><p>x</body></html>"));
    // A head element after the body started stays where it was written.
    EXPECT_EQ("x\r\n<TITLE>t</TITLE>", Body("x<title>t</title>"));
}

TEST(DomParserTest, NodesKeepTheirSourceOffsetsAndWhetherTheEndTagWasWritten)
{
    CDomDocument* pDocument = nullptr;
    Body("<p>ab</p><p>cd", &pDocument);
    CDomNode* pBody = pDocument->First()->Last();
    CDomNode* pFirst = pBody->First();
    CDomNode* pSecond = pFirst->Next();
    // Offsets are byte positions with an exclusive end. The first P covers 0 to 9 including its
    // end tag, and its text covers 3 to 5. The second starts at 9 and, never being closed, ends
    // with the input at 14.
    EXPECT_EQ(0, pFirst->m_nSourceStart);
    EXPECT_EQ(9, pFirst->m_nSourceEnd);
    EXPECT_TRUE(pFirst->m_bEndTagWritten);
    EXPECT_EQ(3, pFirst->First()->m_nSourceStart);
    EXPECT_EQ(5, pFirst->First()->m_nSourceEnd);
    EXPECT_EQ(9, pSecond->m_nSourceStart);
    EXPECT_EQ(14, pSecond->m_nSourceEnd);
    EXPECT_FALSE(pSecond->m_bEndTagWritten);
    pDocument->Release();
}

TEST(DomParserTest, BytesAreReadInTheirCodePage)
{
    struct CodePageCase
    {
        const char* bytes;
        unsigned codePage;
    };
    const CodePageCase cases[] = {
        {"\xCF\xF0\xE8\xE2\xE5\xF2", 1251},            // Cyrillic
        {"\x82\xA0\x93\xFA\x96\x7B", 932},             // Japanese
        {"\x82", 932},                                 // a lead byte without its trail
        {"\xE9t\xE9", 1252},
    };
    for (const CodePageCase& c : cases)
    {
        // Windows supplies the expected text. With a length of -1 the count n includes the
        // terminating zero, hence the string of n - 1 units.
        int n = ::MultiByteToWideChar(c.codePage, 0, c.bytes, -1, nullptr, 0);
        std::wstring expected(n - 1, L'\0');
        ::MultiByteToWideChar(c.codePage, 0, c.bytes, -1, &expected[0], n);
        EXPECT_EQ(expected, CDomParser::DecodeBytes(c.bytes, strlen(c.bytes), c.codePage)) << c.bytes;
        // A META charset wins over the code page given.
        std::string page = std::string("<meta http-equiv=Content-Type content=\"text/html; charset=") +
                           (c.codePage == 932 ? "shift_jis" : c.codePage == 1251 ? "windows-1251" : "iso-8859-1") +
                           "\">" + c.bytes;
        std::wstring decoded = CDomParser::DecodeBytes(page.data(), page.size(), 1250);
        // The META tag is decoded too and comes first, so only the tail of the result, as long as
        // the expected text, is compared.
        EXPECT_EQ(expected, decoded.substr(decoded.size() - expected.size())) << c.bytes;
    }
    // A UTF-8 byte-order mark wins over both.
    std::string utf8 = "\xEF\xBB\xBF<meta charset=windows-1251>caf\xC3\xA9";
    // The mark is not part of the result. C3 A9 becomes the single unit 00E9, whereas code page
    // 1251, named both by the META and by the argument, would make two units of it.
    EXPECT_EQ(L"<meta charset=windows-1251>caf\x00E9", CDomParser::DecodeBytes(utf8.data(), utf8.size(), 1251));
    // NUL units are dropped.
    std::string nul("a\0b", 3);
    // The string is built with an explicit length of 3; without it the literal would end at the
    // NUL and the b would never reach the decoder.
    EXPECT_EQ(L"ab", CDomParser::DecodeBytes(nul.data(), nul.size(), 1252));
}
