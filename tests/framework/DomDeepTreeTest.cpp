// A page nested 100,000 deep is read, walked, copied, selected and freed
// without a call chain per level.
#include <gtest/gtest.h>
#include <mshtmcid.h>
#include <string>
#include "framework/DomDocument.h"
#include "framework/DomSerializer.h"
#include "framework/HtmlRef.h"
#include "support/WideText.h"

namespace
{
const int kDepth = 100000;

std::string Nested(const char* pszTag)
{
    std::string html;
    for (int i = 0; i < kDepth; ++i)
        html += std::string("<") + pszTag + " id=d" + std::to_string(i) + ">";
    return html + "deep text";
}

CDomNode* BodyOf(CDomDocument* pDocument)
{
    return pDocument->First()->Last();
}
}

TEST(DomDeepTreeTest, ADeepPageIsWalkedSearchedAndSelected)
{
    const long nReferences = CDomNode::LiveReferences();
    for (const char* pszTag : {"div", "b"})
    {
        const std::string html = Nested(pszTag);
        CDomDocument* pDocument = new CDomDocument;
        pDocument->LoadText(html.data(), html.size());
        CDomNode* pBody = BodyOf(pDocument);
        EXPECT_EQ(L"deep text", Taken(pBody->GetInnerText())) << pszTag;
        EXPECT_FALSE(pDocument->IsDirty()) << pszTag;

        CHtmlRef<CHtmlNodeList> all(pDocument->GetAllElements());
        EXPECT_EQ(kDepth + 3, all->GetLength()) << pszTag;  // HTML, HEAD and BODY besides
        const std::wstring deepest = L"d" + std::to_wstring(kDepth - 1);
        CHtmlRef<CHtmlNode> pDeepest(pDocument->GetElementById(deepest.c_str()));
        ASSERT_TRUE(pDeepest) << pszTag;
        EXPECT_EQ(L"deep text", Taken(pDeepest->GetInnerText())) << pszTag;

        ASSERT_EQ(S_OK, pDocument->Exec(IDM_SELECTALL, 0, nullptr, nullptr)) << pszTag;
        EXPECT_EQ(L"deep text", Taken(pDocument->GetSelectionText())) << pszTag;
        std::wstring inner = Taken(pBody->GetInnerHTML());
        EXPECT_EQ(inner, Taken(pDocument->GetSelectionHTML())) << pszTag;

        // A change deep down shows in the hash.
        CDomNode* pText = static_cast<CDomNode*>(pDeepest.Get())->First();
        pText->SetText(L"changed");
        EXPECT_TRUE(pDocument->IsDirty()) << pszTag;
        pDocument->Release();
    }
    EXPECT_EQ(nReferences, CDomNode::LiveReferences());
}

// Copies go through the written HTML: the copy of a deep tree writes as the tree does.
TEST(DomDeepTreeTest, ADeepTreeIsCopiedAndReplacedWhole)
{
    const long nReferences = CDomNode::LiveReferences();
    const std::string html = Nested("div");
    CDomDocument* pDocument = new CDomDocument;
    pDocument->LoadText(html.data(), html.size());
    CDomNode* pBody = BodyOf(pDocument);
    const std::wstring outer = Taken(pBody->First()->GetOuterHTML());

    CDomNode* pCopy = new CDomNode(CHtmlNode::kindElement, L"DIV");
    ASSERT_TRUE(pCopy->SetInnerHTML(outer.c_str()));
    EXPECT_EQ(outer, Taken(pCopy->GetInnerHTML()));
    ASSERT_TRUE(pCopy->SetInnerHTML(outer.c_str()));  // the first copy is freed
    EXPECT_EQ(outer, Taken(pCopy->GetInnerHTML()));
    pCopy->Release();

    // Pasted over the whole body and over itself again.
    ASSERT_EQ(S_OK, pDocument->Exec(IDM_SELECTALL, 0, nullptr, nullptr));
    ASSERT_TRUE(pDocument->PasteHTML(outer.c_str()));
    EXPECT_EQ(outer, Taken(BodyOf(pDocument)->GetInnerHTML()));
    pDocument->Release();
    EXPECT_EQ(nReferences, CDomNode::LiveReferences());
}
