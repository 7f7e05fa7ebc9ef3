// Any bytes give a document: hostile inputs parse, serialize and parse again to the same bytes.
#include <gtest/gtest.h>
#include <string>
#include "framework/DomDocument.h"
#include "support/DomText.h"

namespace
{
std::string Repeat(const std::string& piece, int n)
{
    std::string text;
    text.reserve(piece.size() * n);
    for (int i = 0; i < n; ++i)
        text += piece;
    return text;
}

struct BadInput
{
    const char* name;
    std::string bytes;
};
}

TEST(DomBadInputTest, HostileInputsGiveADocumentThatIsStableOnASecondRound)
{
    const int kMany = 100000;
    // The first input gives its length, 10, because a plain literal would end at its first NUL and
    // leave just "a". The nested tables divide kMany by three because each piece opens three tags:
    // 33,333 pieces make 99,999 open tags, close to the other nestings.
    const BadInput inputs[] = {
        {"NUL and control bytes", std::string("a\0b\x01\x02<\0p>\x1F", 10)},
        {"invalid double-byte sequences", "\x82\x82\xFF\xFE\x81"},
        {"a lone <", "<"},
        {"an unclosed comment", "<!--"},
        {"an unclosed attribute quote", "<div a=\"x"},
        {"an unclosed tag", "<div a=x"},
        {"nested inline tags", Repeat("<b>", kMany) + "x"},
        {"nested blocks", Repeat("<div>", kMany) + "x"},
        {"nested tables", Repeat("<table><tr><td>", kMany / 3) + "x"},
        {"nested lists", Repeat("<ul><li>", kMany / 2)},
        {"end tags matching nothing", "<b>" + Repeat("</i>", kMany)},
        {"end tags across a boundary", "<b><table><tr><td>" + Repeat("</b>", kMany)},
        {"a 10 MB attribute", "<div title=\"" + std::string(10 * 1024 * 1024, 'x') + "\">y</div>"},
        {"many attributes", [] {
             // Each name is new here, a0 to a99999, while the next input repeats one name, so
             // distinct and duplicate attributes are both tried in bulk.
             std::string s = "<div";
             for (int i = 0; i < 100000; ++i)
                 s += " a" + std::to_string(i) + "=" + std::to_string(i);
             return s + ">x</div>";
         }()},
        {"many equal attributes", "<div" + Repeat(" a=1", kMany) + ">"},
        {"huge references", "&#99999999999; &#x; &#xFFFFFFFFFFFFFFFFFF; &#-1; &#xD800;"},
        {"many paragraphs", Repeat("<p>x", kMany)},
        {"many list items", "<ul>" + Repeat("<li>x", kMany)},
        {"many cells", "<table><tr>" + Repeat("<td colspan=99999999999>", kMany)},
    };
    for (const BadInput& input : inputs)
    {
        std::wstring once = SerializedDocument(input.bytes);
        // Each wide character becomes one byte with no code page involved, so the text carries
        // over whole only where its characters fit in a byte.
        std::string narrow(once.begin(), once.end());
        EXPECT_EQ(once, SerializedDocument(narrow)) << input.name;
        EXPECT_NE(std::wstring::npos, once.find(L"<BODY")) << input.name;
    }
}

TEST(DomBadInputTest, ADeepTreeIsFreedWhileAWrapperHoldsAPartOfIt)
{
    std::string bytes = Repeat("<span>", 100000) + "x";
    CDomDocument* pDocument = new CDomDocument;
    pDocument->LoadText(bytes.data(), bytes.size());
    // Starts at BODY, the last child of HTML; 50,000 steps through First() end on the 50,000th
    // SPAN, with as many again below it.
    CDomNode* pDeep = pDocument->First()->Last();
    for (int i = 0; i < 50000; ++i)
        pDeep = pDeep->First();
    // Must come before the document's Release, which would otherwise free this node with the rest
    // of the tree.
    pDeep->AddRef();
    pDocument->Release();
    EXPECT_EQ(nullptr, pDeep->Parent());
    BSTR tag = pDeep->GetTagName();
    EXPECT_STREQ(L"SPAN", tag);
    ::SysFreeString(tag);
    pDeep->Release();
}
