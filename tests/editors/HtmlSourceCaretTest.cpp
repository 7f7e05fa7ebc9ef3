#include <gtest/gtest.h>
#include <string>
#include "editors/HtmlSourceCaret.h"
#include "framework/DomDocument.h"
#include "framework/DomNode.h"
#include "framework/DomSerializer.h"

TEST(HtmlSourceCaret, ACaretInsideATagMovesPastItsEnd)
{
    struct Case { const char* text; long nCaret; long nExpected; } cases[] = {
        {"<DIV>x</DIV>", 2, 5},    // in a start tag
        {"<DIV>x</DIV>", 8, 12},   // in an end tag
        {"<DIV>x</DIV>", 0, 0},    // before the "<"
        {"<DIV>x</DIV>", 5, 5},    // right after the ">"
        {"<DIV>x</DIV>", 6, 6},    // in the text
        {"a < b and c", 4, 4},     // a "<" of the text
        {"<A href=x", 4, 4},       // a tag that never ends
        {"<!-- note -->x", 3, 13}, // a comment counts as one
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, CHtmlSourceCaret::OutsideTag(c.text, c.nCaret)) << c.text << " at " << c.nCaret;
}

// A point of the parsed page (the caret at '|') and where it stands in the page written anew,
// one tag a line, shown with "\r" for each line break (the caret at '|' again).
TEST(HtmlSourceCaret, APointKeepsItsContentInThePageWrittenAnew)
{
    struct Case { const char* source; const char* written; } cases[] = {
        {"<div>3|A</div>", "<HTML>\r<HEAD></HEAD>\r<BODY>\r<DIV>3|A</DIV></BODY></HTML>"},
        {"<table><tr><td><div>3A|</div></td></tr></table>", "3A|</DIV>"},
        {"<p>a &amp; b|c</p>", "a &amp; b|c</P>"},
        {"<p>&eacute;|x</p>", "&#x00E9;|x</P>"},
        {"<p>|x</p>", ">|x</P>"},
    };
    for (const Case& c : cases)
    {
        std::string source = c.source;
        const size_t nCaret = source.find('|');
        source.erase(nCaret, 1);
        CDomDocument* pDocument = new CDomDocument;
        pDocument->LoadText(source.data(), source.size());
        CDomNode* pHtml = nullptr;
        CDomNode* pAt = nullptr;
        for (CDomNode* p = pDocument->First(); p; p = p->NextInOrder(pDocument, false))
        {
            if (p->Is(L"HTML"))
                pHtml = p;
            if (p->Kind() == CHtmlNode::kindText && p->m_nSourceStart <= (int)nCaret && (int)nCaret <= p->m_nSourceEnd)
                pAt = p;
        }
        ASSERT_NE(nullptr, pHtml) << c.source;
        ASSERT_NE(nullptr, pAt) << c.source;
        std::wstring strWide;
        CDomSerializer::Write(pHtml, true, strWide);
        const CString strWritten(std::string(strWide.begin(), strWide.end()).c_str());
        const long nAt =
            CHtmlSourceCaret::InWrittenPage(pHtml, pAt, CHtmlSourceCaret::UnitsInto(source.c_str(), pAt->m_nSourceStart, (long)nCaret), strWritten);
        std::string shown(strWide.begin(), strWide.end());
        for (size_t at; (at = shown.find("\r\n")) != std::string::npos;)
            shown.erase(at + 1, 1);
        ASSERT_GE(nAt, 0) << c.source;
        shown.insert((size_t)nAt, "|");
        EXPECT_NE(std::string::npos, shown.find(c.written)) << c.source << " gave " << shown;
        pDocument->Release();
    }
}
