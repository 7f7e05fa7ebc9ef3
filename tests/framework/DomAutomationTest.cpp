#include <gtest/gtest.h>
#include <string>
#include "framework/DomDocument.h"
#include "framework/HtmlRef.h"

// What the element automation asks of the own DOM: every element in document
// order, lookups by id or name, the element kinds and the types a browser reports.
namespace
{
const char kPage[] = "<html><body id=top>"
                     "<a name=first href=x>one</a>"
                     "<input name=q><input type=CheckBox name=c id=box><input type=weird>"
                     "<select name=s></select><select multiple></select>"
                     "<iframe src=a.htm></iframe><frame>"
                     "<p name=\"\">empty name</p><p>no name</p>"
                     "</body></html>";

class DomAutomationTest : public ::testing::Test
{
protected:
    CHtmlRef<CDomDocument> document{new CDomDocument};
    void SetUp() override { document->LoadText(kPage, sizeof(kPage) - 1); }

    std::wstring Tag(CHtmlNode* pNode)
    {
        BSTR tag = pNode ? pNode->GetTagName() : nullptr;
        std::wstring text = tag ? tag : L"(none)";
        ::SysFreeString(tag);
        return text;
    }
    std::wstring Type(const wchar_t* pszId, int nIndex)
    {
        CHtmlRef<CHtmlNodeList> list(document->GetElementsByTagName(pszId));
        CHtmlRef<CHtmlNode> node(list->Item(nIndex));
        BSTR type = node->GetType();
        std::wstring text = type ? type : L"(null)";
        ::SysFreeString(type);
        return text;
    }
};
}

TEST_F(DomAutomationTest, AllElementsComeInDocumentOrderAndOutOfRangeGivesNull)
{
    CHtmlRef<CHtmlNodeList> all(document->GetAllElements());
    ASSERT_TRUE(all);
    std::wstring tags;
    for (int i = 0; i < all->GetLength(); ++i)
    {
        CHtmlRef<CHtmlNode> node(all->Item(i));
        tags += Tag(node.Get()) + L" ";
    }
    EXPECT_EQ(L"HTML HEAD BODY A INPUT INPUT INPUT SELECT SELECT IFRAME FRAME P P ", tags);
    EXPECT_EQ(nullptr, all->Item(-1));
    EXPECT_EQ(nullptr, all->Item(all->GetLength()));
}

TEST_F(DomAutomationTest, NamedItemMatchesIdOrNameExactly)
{
    const struct
    {
        const wchar_t* pszName;
        const wchar_t* pszTag;
    } cases[] = {
        {L"first", L"A"},      // by name
        {L"top", L"BODY"},     // by id
        {L"box", L"INPUT"},    // id of an element that also has a name
        {L"c", L"INPUT"},      // its name
        {L"FIRST", L"(none)"}, // names differ in case
        {L"", L"P"},           // only a present, empty name
        {L"nothing", L"(none)"},
    };
    for (const auto& c : cases)
    {
        CHtmlRef<CHtmlNode> node(document->GetNamedItem(c.pszName));
        EXPECT_EQ(c.pszTag, Tag(node.Get())) << c.pszName;
    }
}

TEST_F(DomAutomationTest, ElementKindsAnswerAsTheBrowserInterfacesDo)
{
    const struct
    {
        const wchar_t* pszTag;
        int nKind;
        BOOL bAnswers;
    } cases[] = {
        {L"A", CHtmlNode::elementAnchor, TRUE},
        {L"A", CHtmlNode::elementAny, TRUE},
        {L"A", CHtmlNode::elementButton, FALSE},
        {L"INPUT", CHtmlNode::elementInput, TRUE},
        {L"INPUT", CHtmlNode::elementInputButton, TRUE},  // whatever the type
        {L"INPUT", CHtmlNode::elementInputFile, TRUE},
        {L"INPUT", CHtmlNode::elementSelect, FALSE},
        {L"SELECT", CHtmlNode::elementSelect, TRUE},
        {L"IFRAME", CHtmlNode::elementFrame, TRUE},
        {L"FRAME", CHtmlNode::elementFrame, TRUE},
        {L"BODY", CHtmlNode::elementBody, TRUE},
        {L"P", CHtmlNode::elementTable, FALSE},
        {L"P", -1, FALSE},
    };
    for (const auto& c : cases)
    {
        CHtmlRef<CHtmlNodeList> list(document->GetElementsByTagName(c.pszTag));
        CHtmlRef<CHtmlNode> node(list->Item(0));
        EXPECT_EQ(c.bAnswers, node->IsElementKind(c.nKind)) << c.pszTag << " " << c.nKind;
    }
    CHtmlRef<CHtmlNodeList> body(document->GetElementsByTagName(L"BODY"));
    CHtmlRef<CHtmlNode> anchor(CHtmlRef<CHtmlNode>(body->Item(0))->GetFirstChild());
    CHtmlRef<CHtmlNode> anchorText(anchor->GetFirstChild());
    ASSERT_TRUE(anchorText);
    EXPECT_FALSE(anchorText->IsElementKind(CHtmlNode::elementAny));
}

TEST_F(DomAutomationTest, TypesAreTheBrowserDefaults)
{
    EXPECT_EQ(L"text", Type(L"INPUT", 0));      // no type attribute
    EXPECT_EQ(L"checkbox", Type(L"INPUT", 1));  // lower case
    EXPECT_EQ(L"text", Type(L"INPUT", 2));      // unknown type
    EXPECT_EQ(L"select-one", Type(L"SELECT", 0));
    EXPECT_EQ(L"select-multiple", Type(L"SELECT", 1));
    EXPECT_EQ(L"(null)", Type(L"A", 0));
}

TEST_F(DomAutomationTest, NameAttributeTellsAbsentFromEmpty)
{
    CHtmlRef<CHtmlNodeList> paragraphs(document->GetElementsByTagName(L"P"));
    VARIANT value;
    CHtmlRef<CHtmlNode> empty(paragraphs->Item(0));
    ASSERT_TRUE(empty->GetAttribute(L"name", &value));
    ASSERT_EQ(VT_BSTR, value.vt);
    EXPECT_EQ(0u, ::SysStringLen(value.bstrVal));
    ::VariantClear(&value);
    CHtmlRef<CHtmlNode> absent(paragraphs->Item(1));
    ASSERT_TRUE(absent->GetAttribute(L"name", &value));
    EXPECT_EQ(VT_NULL, value.vt);
}
