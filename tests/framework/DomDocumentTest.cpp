#include <gtest/gtest.h>
#include <string>
#include "framework/DomDocument.h"
#include "support/AllocationCounter.h"

namespace
{
// Paragraphs of some 300 bytes of words, as notes hold them.
std::string Paragraphs(size_t nBytes)
{
    static const char* const kWords[] = {"note", "the", "meeting", "project", "tomorrow", "list", "idea", "call",
                                         "write", "about", "and", "with", "report", "plan", "check", "draft"};
    std::string html;
    unsigned seed = 7;
    while (html.size() < nBytes)
    {
        html += "<P>";
        for (size_t nStart = html.size(); html.size() - nStart < 290;)
        {
            seed = seed * 1103515245u + 12345u;
            html += kWords[(seed >> 16) % 16];
            html += ' ';
        }
        html += "</P>\r\n";
    }
    return html;
}

long long LiveBytes()
{
    return AllocationCounter::LiveBytes() + static_cast<long long>(CDomNodeStore::CommittedBytes());
}

// The bytes the loaded document keeps.
long long KeptBytes(const std::string& html)
{
    long long nBefore = LiveBytes();
    CDomDocument* pDocument = new CDomDocument;
    pDocument->LoadText(html.data(), html.size());
    long long nKept = LiveBytes() - nBefore;
    pDocument->Release();
    return nKept;
}
}

// A page is kept at a small multiple of its bytes: its text (in UTF-16) and small
// nodes, not a written-out copy of the whole page as well.
TEST(DomDocumentTest, KeepsAPageOfParagraphsAtASmallMultipleOfItsSize)
{
    std::string html = Paragraphs(2 << 20);
    EXPECT_LE(KeptBytes(html), 4 * (long long)html.size());
}

TEST(DomDocumentTest, AnEmptyElementCostsAFewPointers)
{
    const int nElements = 200000;
    std::string html;
    for (int i = 0; i < nElements; ++i)
        html += "<p>";
    EXPECT_LE(KeptBytes(html) / nElements, 128);
}

TEST(DomDocumentTest, TellsAChangeFromTheLoadedPage)
{
    std::string html = Paragraphs(200000);
    CDomDocument* pDocument = new CDomDocument;
    pDocument->LoadText(html.data(), html.size());
    EXPECT_FALSE(pDocument->IsDirty());
    CDomNode* pText = pDocument->First()->Last()->Last()->Prev()->First();  // the last paragraph's text
    ASSERT_EQ(CHtmlNode::kindText, pText->Kind());
    std::wstring strOld = pText->Text();
    pText->SetText(L"X" + strOld.substr(1));
    EXPECT_TRUE(pDocument->IsDirty());
    pText->SetText(strOld);
    EXPECT_FALSE(pDocument->IsDirty());
    pDocument->Release();
}

// The start of a text selection moves inside its text node, never past either end of it
// nor past the selection's end; a move that cannot be made moves nothing.
TEST(DomDocumentTest, MovesTheStartOfATextSelectionInsideItsText)
{
    const char html[] = "<DIV>ab cd</DIV>";
    CDomDocument* pDocument = new CDomDocument;
    pDocument->LoadText(html, sizeof html - 1);
    CDomNode* pDiv = nullptr;
    for (CDomNode* p = pDocument->First(); p && !pDiv; p = p->NextInOrder(pDocument, false))
        if (p->Is(L"DIV"))
            pDiv = p;
    ASSERT_TRUE(pDiv && pDiv->First());
    CDomNode* pText = pDiv->First();
    ASSERT_TRUE(pDocument->SelectText(pText, 5, pText, 5));  // a caret after "cd"
    const struct
    {
        int nUnits;
        BOOL bMoved;
        const wchar_t* pszSelected;
    } steps[] = {{-2, TRUE, L"cd"}, {-4, FALSE, L"cd"}, {-3, TRUE, L"ab cd"}, {-1, FALSE, L"ab cd"},
                 {4, TRUE, L"d"},   {2, FALSE, L"d"},    {1, TRUE, L""}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.nUnits);
        EXPECT_EQ(step.bMoved, pDocument->MoveSelectionStart(step.nUnits));
        BSTR selected = pDocument->GetSelectionText();
        EXPECT_EQ(std::wstring(step.pszSelected), std::wstring(selected ? selected : L""));
        ::SysFreeString(selected);
    }
    // A selection that starts at an element's child offset has no text to move in.
    ASSERT_TRUE(pDocument->SelectText(pDiv, 0, pDiv, 1));
    EXPECT_FALSE(pDocument->MoveSelectionStart(1));
    pDocument->Release();
}
