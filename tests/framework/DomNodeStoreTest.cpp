// The tree's links and texts as the node store keeps them: many siblings, removal,
// insertion and moves keep both directions of each child list right.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "framework/DomDocument.h"

namespace
{
CDomNode* NewText(const std::wstring& text)
{
    return new CDomNode(CHtmlNode::kindText, text);
}

// Appends a text child (the parent holds the one reference).
CDomNode* AddText(CDomNode* pParent, const std::wstring& text, CDomNode* pBefore = nullptr)
{
    CDomNode* p = NewText(text);
    pParent->InsertBefore(p, pBefore);
    p->Release();
    return p;
}

// The children's texts, walked forward; fails the test when the backward walk,
// the ends or a parent link disagree.
std::vector<std::wstring> Children(const CDomNode* pParent)
{
    std::vector<std::wstring> forward, backward;
    for (const CDomNode* p = pParent->First(); p; p = p->Next())
    {
        EXPECT_EQ(pParent, p->Parent());
        forward.push_back(p->Text());
    }
    for (const CDomNode* p = pParent->Last(); p; p = p->Prev())
        backward.push_back(p->Text());
    EXPECT_EQ(forward, std::vector<std::wstring>(backward.rbegin(), backward.rend()));
    if (pParent->First())
    {
        EXPECT_EQ(nullptr, pParent->First()->Prev());
        EXPECT_EQ(nullptr, pParent->Last()->Next());
    }
    else
        EXPECT_EQ(nullptr, pParent->Last());
    return forward;
}

std::vector<std::wstring> Texts(std::initializer_list<const wchar_t*> texts)
{
    return std::vector<std::wstring>(texts.begin(), texts.end());
}
}

TEST(DomNodeStoreTest, ManySiblingsKeepTheirOrderThroughRemovalAndInsertion)
{
    const long nReferences = CDomNode::LiveReferences();
    const int kMany = 200000;
    CDomNode* pList = new CDomNode(CHtmlNode::kindElement, L"DIV");
    for (int i = 0; i < kMany; ++i)
        AddText(pList, std::to_wstring(i));
    ASSERT_EQ(kMany, pList->ChildCount());
    EXPECT_EQ(L"0", pList->First()->Text());
    EXPECT_EQ(std::to_wstring(kMany - 1), pList->Last()->Text());
    EXPECT_EQ(std::to_wstring(kMany - 2), pList->Last()->Prev()->Text());
    EXPECT_EQ(123456, pList->ChildAt(123456)->IndexInParent());

    // Every even one goes, the first and the last among them.
    for (CDomNode* p = pList->First(); p;)
    {
        CDomNode* pNext = p->Next() ? p->Next()->Next() : nullptr;
        p->Detach();
        p = pNext;
    }
    std::vector<std::wstring> texts = Children(pList);
    ASSERT_EQ(size_t(kMany / 2), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(std::to_wstring(2 * i + 1), texts[i]);

    // Before the first, in the middle, at the end.
    AddText(pList, L"front", pList->First());
    AddText(pList, L"middle", pList->ChildAt(2));
    AddText(pList, L"back");
    texts = Children(pList);
    EXPECT_EQ(Texts({L"front", L"1", L"middle", L"3"}), std::vector<std::wstring>(texts.begin(), texts.begin() + 4));
    EXPECT_EQ(L"back", texts.back());
    pList->Release();
    EXPECT_EQ(nReferences, CDomNode::LiveReferences());
}

TEST(DomNodeStoreTest, MovedNodesLeaveTheirOldListWhole)
{
    const long nReferences = CDomNode::LiveReferences();
    CDomNode* pFrom = new CDomNode(CHtmlNode::kindElement, L"DIV");
    CDomNode* pTo = new CDomNode(CHtmlNode::kindElement, L"DIV");
    CDomNode* pA = AddText(pFrom, L"a");
    CDomNode* pB = AddText(pFrom, L"b");
    CDomNode* pC = AddText(pFrom, L"c");
    AddText(pTo, L"x");

    pTo->InsertBefore(pB, nullptr);  // the middle one to another parent
    EXPECT_EQ(Texts({L"a", L"c"}), Children(pFrom));
    EXPECT_EQ(Texts({L"x", L"b"}), Children(pTo));
    pFrom->InsertBefore(pC, pA);  // the last one to the front of its own list
    EXPECT_EQ(Texts({L"c", L"a"}), Children(pFrom));
    pFrom->InsertBefore(pC, nullptr);  // and back to the end
    EXPECT_EQ(Texts({L"a", L"c"}), Children(pFrom));
    pTo->InsertBefore(pA, pTo->First());
    pTo->InsertBefore(pC, pB);
    EXPECT_EQ(std::vector<std::wstring>(), Children(pFrom));
    EXPECT_EQ(Texts({L"a", L"x", L"c", L"b"}), Children(pTo));

    // A subtree moves with its children; the element it leaves goes on without it.
    CDomNode* pInner = new CDomNode(CHtmlNode::kindElement, L"SPAN");
    pTo->InsertBefore(pInner, pB);
    pInner->Release();
    pInner->InsertBefore(pA, nullptr);
    pFrom->InsertBefore(pInner, nullptr);
    EXPECT_EQ(Texts({L"x", L"c", L"b"}), Children(pTo));
    EXPECT_EQ(Texts({L"a"}), Children(pInner));
    EXPECT_EQ(pFrom, pInner->Parent());
    EXPECT_TRUE(pFrom->Contains(pA));

    // A removed child lives on while held, outside any tree.
    pB->AddRef();
    pB->Detach();
    EXPECT_EQ(nullptr, pB->Parent());
    EXPECT_EQ(nullptr, pB->Next());
    EXPECT_EQ(nullptr, pB->Prev());
    EXPECT_EQ(L"b", pB->Text());
    pB->Release();
    pFrom->Release();
    pTo->Release();
    EXPECT_EQ(nReferences, CDomNode::LiveReferences());
}

TEST(DomNodeStoreTest, TextsOfEveryLengthAndRangeReadBackAsWritten)
{
    const std::wstring kTexts[] = {
        L"", L"\n", L"12345678", L"123456789", L"caf\x00E9 \x00FF", L"\x4E2D\x6587", std::wstring(1020, L'n'),
        std::wstring(5000, L'n'), std::wstring(600, L'\x4E2D'), L"a" + std::wstring(3, L'\xD83D') + L"z",
    };
    CDomNode* p = NewText(L"first");
    for (const std::wstring& text : kTexts)
    {
        CDomNode* pMade = NewText(text);
        EXPECT_EQ(text, pMade->Text());
        EXPECT_EQ(text.size(), pMade->TextLength());
        pMade->Release();
        p->SetText(text);  // over whatever the last one was
        EXPECT_EQ(text, p->Text());
        EXPECT_EQ(text.size(), p->TextLength());
    }
    p->Release();

    CDomNode* pElement = new CDomNode(CHtmlNode::kindElement, L"B");
    pElement->SetText(L"ignored");
    EXPECT_EQ(L"", pElement->Text());
    EXPECT_EQ(L"B", pElement->Tag());
    pElement->Release();
}

TEST(DomNodeStoreTest, ANewNodeHasNoneOfAFreedNodesAttributes)
{
    for (int i = 0; i < 1000; ++i)
    {
        CDomNode* pOld = new CDomNode(CHtmlNode::kindElement, L"INPUT");
        pOld->PutAttribute(L"name", L"old");
        pOld->Properties().emplace_back(L"value", L"typed");
        pOld->Release();
        CDomNode* pNew = new CDomNode(CHtmlNode::kindElement, L"INPUT");
        EXPECT_EQ(nullptr, pNew->FindAttribute(L"name"));
        EXPECT_TRUE(pNew->Properties().empty());
        pNew->Release();
    }
}

// A loaded page and its nodes give their memory back once the page goes.
TEST(DomNodeStoreTest, AReleasedPageGivesItsMemoryBack)
{
    std::string html;
    for (int i = 0; i < 100000; ++i)
        html += "<p title=" + std::to_string(i) + ">paragraph " + std::to_string(i) + "</p>\n";
    const size_t nBefore = CDomNodeStore::CommittedBytes();
    CDomDocument* pDocument = new CDomDocument;
    pDocument->LoadText(html.data(), html.size());
    EXPECT_GT(CDomNodeStore::CommittedBytes(), nBefore + (8u << 20));
    pDocument->Release();
    EXPECT_LE(CDomNodeStore::CommittedBytes(), nBefore + (1u << 20));
}
