/*
 * Checks the conversion of a parsed document into the small markup dialect that the preview drawer
 * reads. Each case parses HTML, converts the tree and compares the complete text, so a stray space
 * or line break fails it. A second test uses extreme nesting and width, where it matters that the
 * conversion finishes and keeps the content.
 */
#include <gtest/gtest.h>
#include <string>
#include "editors/HtmlPreviewDialect.h"
#include "framework/DomDocument.h"

namespace
{
// Copies the result into a std::string before the reference from new is released, so the returned
// text doesn't depend on the document.
std::string Dialect(const std::string& html)
{
    CDomDocument* pDocument = new CDomDocument;
    pDocument->LoadText(html.data(), html.size());
    std::string s = (const char*)HtmlPreviewDialect(pDocument);
    pDocument->Release();
    return s;
}
}

TEST(HtmlPreviewDialect, WritesTheDrawersDialect)
{
    // Some rules the cases fix: each block ends in a <br>, runs of whitespace shrink to one space
    // except in PRE, and a literal "<" is doubled so that it isn't read as a tag. Font size 5
    // becomes 18pt, and +1 counts from the base size 3, giving size 4 or 14pt. Quotes and angle
    // brackets are dropped from attribute values, since they would end the attribute or tag early.
    // Lists and quotations add one <t> per level.
    struct Case { const char* html; const char* dialect; } cases[] = {
        {"<p>One</p><p>Two</p>", "One<br>Two<br>"},
        {"a<br>b", "a<br>b"},
        {"<b>B</b> <strong>S</strong> <i>I</i><em>E</em><u>U</u><s>S</s><strike>K</strike>",
         "<b>B</b> <b>S</b> <i>I</i><i>E</i><u>U</u><s>S</s><s>K</s>"},
        {"<font face=\"Arial, sans\" size=5 color=#ff0000>x</font>",
         "<font face=\"Arial\" size=\"18pt\" color=\"#ff0000\">x</font>"},
        {"<font size=+1>x</font>", "<font size=\"14pt\">x</font>"},
        {"<a href=\"app:2\">go</a>", "<a href=\"app:2\">go</a>"},
        {"  lots   of\r\n spaces  ", "lots of spaces"},
        {"1 &lt; 2 &amp; 3", "1 << 2 & 3"},
        {"<pre>a  b\nc</pre>", "a  b<br>c<br>"},
        {"x<hr width=50% size=2>y", "x<br><hr width=\"50%\" size=\"2\"><br>y"},
        {"<img src=\"C:\\pics\\cat.png\">", "[image] cat.png"},
        {"<ul><li>a<li>b</ul><ol><li>c<li>d</ol>", "<t>\x95 a<br><t>\x95 b<br><t>1. c<br><t>2. d<br>"},
        {"<ul><li>a<ul><li>b</ul></ul>", "<t>\x95 a<br><t><t>\x95 b<br>"},
        {"<h1>Title</h1>text", "<b>Title</b><br>text"},
        {"<p align=center>c</p><div align=RIGHT>r</div><center>m</center>",
         "<center>c</center><br><right>r</right><br><center>m</center><br>"},
        {"<div align=center>a<p align=left>b</p></div>", "<center>a<br><left>b</left><br></center>"},
        {"<h2 align=middle>T</h2><p align=justify>j</p>", "<center><b>T</b></center><br>j<br>"},
        {"<blockquote>a<br>b<blockquote>c</blockquote></blockquote>d", "<t>a<br><t>b<br><t><t>c<br>d"},
        {"<blockquote><ul><li>x</ul></blockquote>", "<t><t>\x95 x<br>"},
        {"<script>alert(1)</script><style>p{}</style>shown", "shown"},
        {"<table border=1 bgcolor=yellow>\n<tr>\n<td colspan=2>A</td><th rowspan=2>H</th></tr></table>",
         "<table border=\"1\" bgcolor=\"yellow\"><tr><td colspan=\"2\">A</td><td rowspan=\"2\"><b>H</b></td></tr>"
         "</table><br>"},
        {"<table><tr><td>x</td></tr></table>after", "<table border=\"0\"><tr><td>x</td></tr></table><br>after"},
        {"<font face='a\"<b>'>x</font>", "<font face=\"ab\">x</font>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.dialect, Dialect(c.html)) << c.html;
    // A null document gives empty text.
    EXPECT_EQ("", std::string((const char*)HtmlPreviewDialect(nullptr)));
}

TEST(HtmlPreviewDialect, HostileTreesStayBounded)
{
    // 100,000 nested tags: the walk keeps its own stack.
    std::string deep;
    // None of the tags is closed, so each one nests inside the one before it.
    for (int i = 0; i < 100000; i++)
        deep += "<b>";
    deep += "x";
    const std::string out = Dialect(deep);
    EXPECT_NE(std::string::npos, out.find('x'));
    // Tables nested deeper than the drawer lays out become lines.
    std::string nested;
    for (int i = 0; i < 60; i++)
        nested += "<table><tr><td>";
    nested += "core";
    const std::string flat = Dialect(nested);
    size_t nTables = 0;
    // The search restarts one character after each hit. Closing tags aren't counted, as their
    // slash breaks the match.
    for (size_t p = flat.find("<table"); p != std::string::npos; p = flat.find("<table", p + 1))
        nTables++;
    // Of the 60 nested tables 24 are written as tables, the other 36 lose their tags, and the
    // innermost text must still come through.
    EXPECT_EQ(24u, nTables);
    EXPECT_NE(std::string::npos, flat.find("core"));
    // 10,000 columns.
    std::string wide = "<table><tr>";
    for (int i = 0; i < 10000; i++)
        wide += "<td>c</td>";
    EXPECT_NE(std::string::npos, Dialect(wide).find("<td>c</td>"));
}
