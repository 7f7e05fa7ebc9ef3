/*
 * Checks the functions that find elements in the page of an HTML control, by kind and number, by
 * name or id, and through a collection. A lookup that succeeds returns a counted pointer, which
 * Describe turns into comparable text and then releases. PageReferences is read once after the
 * page is opened and again after lookups, so a document reference left behind shows up as a
 * changed count. The last test opens no page and expects null or FALSE throughout.
 */
#include <gtest/gtest.h>
#include <string>
#include "support/AutomationPageFixture.h"
#include "framework/HtmlRef.h"
#include "unreferenced/ElementLookup.h"

namespace
{
const LPCWSTR kCheckbox = L"checkbox";
// Type lists hold words separated by blanks, and an input counts when its type is one of them.
// That is why numbers 0 and 1 of this list are INPUT user and INPUT secret.
const LPCWSTR kTextInput = L"text password";
const LPCWSTR kInputButton = L"submit image button reset";

class ElementLookupWindowTest : public AutomationPageFixture
{
protected:
    // The page document's references besides the control's own.
    ULONG PageReferences()
    {
        // GetPageDocument adds a reference, and Release gives it back and returns what is left, so
        // the reading does not disturb the count. Without a page the result is 0.
        CHtmlEngineDocument* pDocument = ctrl.GetPageDocument();
        return pDocument ? pDocument->Release() : 0;
    }
};

// What identifies an element in the tables: its tag and its name or id.
std::string Describe(CHtmlNode* pNode)
{
    // Null is a valid argument, so a table row can expect a miss as plain text.
    if (!pNode)
        return "(none)";
    std::string text;
    BSTR tag = pNode->GetTagName();
    for (const wchar_t* p = tag; p && *p; ++p)
        text += static_cast<char>(*p);
    ::SysFreeString(tag);
    // The name is tried first, and the id only when no name comes back as a string. An empty name
    // still ends the search, which gives "P " with its trailing blank, and an element with both
    // shows its name: the id login is found as "INPUT user".
    for (const wchar_t* pszAttribute : {L"name", L"id"})
    {
        VARIANT value;
        if (pNode->GetAttribute(pszAttribute, &value) && value.vt == VT_BSTR)
        {
            text += " ";
            for (const wchar_t* p = value.bstrVal; p && *p; ++p)
                text += static_cast<char>(*p);
            ::VariantClear(&value);
            break;
        }
    }
    // Describe uses up the caller's reference. A lookup can therefore be passed to it directly,
    // but the pointer must not be used afterwards.
    pNode->Release();
    return text;
}
}

TEST_F(ElementLookupWindowTest, ElementNumbersCountOnlyTheirKind)
{
    Open("lookup.htm");
    const ULONG nReferences = PageReferences();
    // Numbers start at 0 and skip elements of other kinds or types. With three anchors on the
    // page, 2 finds the last one, while 3 and -1 both give null.
    const struct
    {
        int nKind;
        LPCWSTR pszTypes;
        int nNumber;
        const char* pszFound;
    } cases[] = {
        {CHtmlNode::elementAnchor, nullptr, 0, "A one"},
        {CHtmlNode::elementAnchor, nullptr, 2, "A Three"},  // after the button
        {CHtmlNode::elementAnchor, nullptr, 3, "(none)"},
        {CHtmlNode::elementAnchor, nullptr, -1, "(none)"},
        {CHtmlNode::elementButton, nullptr, 0, "BUTTON go"},
        {CHtmlNode::elementInput, kCheckbox, 0, "INPUT agree"},  // past a text input and a radio button
        {CHtmlNode::elementInput, kCheckbox, 1, "INPUT news"},
        {CHtmlNode::elementInput, kCheckbox, 2, "(none)"},
        {CHtmlNode::elementInput, kTextInput, 0, "INPUT user"},  // no type attribute: text
        {CHtmlNode::elementInput, kTextInput, 1, "INPUT secret"},
        {CHtmlNode::elementInput, L"radio", 0, "INPUT size"},
        {CHtmlNode::elementInput, kInputButton, 0, "INPUT send"},
        {CHtmlNode::elementForm, nullptr, 0, "FORM f"},
        {CHtmlNode::elementTable, nullptr, 0, "(none)"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.pszFound, Describe(GetNthElement(&ctrl, c.nKind, c.pszTypes, c.nNumber, nullptr)))
            << c.nKind << " " << c.nNumber;
        // Comparing after every row ties a leaked reference to the lookup that caused it.
        EXPECT_EQ(nReferences, PageReferences());
    }
}

TEST_F(ElementLookupWindowTest, NameLookupsAreExactAndNamedItemsTakeIdsToo)
{
    Open("lookup.htm");
    // GetElementByName filters by kind and ignores ids, while GetNamedItem is given no kind and
    // takes ids too. So "go" asked for as an anchor misses in the first column and finds the
    // button in the second. Null text gives the same results as an empty string.
    const struct
    {
        const char* pszText;
        int nKind;
        const char* pszByName;
        const char* pszNamedItem;
    } cases[] = {
        {"one", CHtmlNode::elementAnchor, "A one", "A one"},
        {"ONE", CHtmlNode::elementAnchor, "(none)", "(none)"},  // case counts
        {"go", CHtmlNode::elementAnchor, "(none)", "BUTTON go"},  // a name of another kind
        {"go", CHtmlNode::elementButton, "BUTTON go", "BUTTON go"},
        {"goButton", CHtmlNode::elementAny, "(none)", "BUTTON go"},  // an id
        {"login", CHtmlNode::elementInput, "(none)", "INPUT user"},
        {"agree", CHtmlNode::elementInput, "INPUT agree", "INPUT agree"},
        {"", CHtmlNode::elementAny, "P ", "P "},  // only the present, empty name
        {"missing", CHtmlNode::elementAny, "(none)", "(none)"},
        {nullptr, CHtmlNode::elementAny, "P ", "P "},
    };
    const ULONG nReferences = PageReferences();
    for (const auto& c : cases)
    {
        // Streaming a null char pointer is undefined, so the failure message needs a printable
        // text.
        const char* pszText = c.pszText ? c.pszText : "(null)";
        EXPECT_EQ(c.pszByName, Describe(GetElementByName(&ctrl, c.pszText, c.nKind, nullptr))) << pszText;
        // The existence test must agree with the lookup on the same arguments, so its expected
        // value is derived from pszByName.
        EXPECT_EQ(std::string(c.pszByName) != "(none)", ElementExistsByName(c.pszText, &ctrl, c.nKind, nullptr) != FALSE)
            << pszText;
        EXPECT_EQ(c.pszNamedItem, Describe(GetNamedItem(&ctrl, c.pszText, nullptr))) << pszText;
        EXPECT_EQ(nReferences, PageReferences());
    }
}

TEST_F(ElementLookupWindowTest, TheReleaseFlagHandsEachPointerOnOnce)
{
    Open("lookup.htm");
    const ULONG nReferences = PageReferences();
    CHtmlEngineDocument* pDocument = GetDocument2(&ctrl, nullptr);
    ASSERT_NE(nullptr, pDocument);
    // With TRUE the function releases the pointer it was given and sets the caller's variable to
    // null. The reference count is back at the start value below even though the collection is
    // still held.
    CHtmlNodeList* pAll = GetAllElements(pDocument, TRUE);
    EXPECT_EQ(nullptr, pDocument);
    ASSERT_NE(nullptr, pAll);
    EXPECT_EQ(nReferences, PageReferences());

    CHtmlNode* pItem = GetCollectionItem(pAll, 3, FALSE);  // the first anchor
    ASSERT_NE(nullptr, pAll);
    // An element of the wrong kind gives null, and with FALSE pItem stays valid, so it can be
    // queried again.
    CHtmlNode* pButton = QueryElementInterface(pItem, CHtmlNode::elementButton, FALSE);
    EXPECT_EQ(nullptr, pButton);
    ASSERT_NE(nullptr, pItem);  // kept without the flag
    CHtmlNode* pAnchor = QueryElementInterface(pItem, CHtmlNode::elementAnchor, TRUE);
    EXPECT_EQ(nullptr, pItem);
    EXPECT_EQ("A one", Describe(pAnchor));

    EXPECT_EQ(nullptr, GetCollectionItem(pAll, 10000, FALSE));
    EXPECT_EQ(nullptr, GetCollectionItem(pAll, -1, FALSE));
    // The flag uses up the collection on a successful search as well, so pAll must not be released
    // again. The second call shows that a null collection is accepted.
    EXPECT_EQ("A two", Describe(FindInCollectionByName(pAll, "two", CHtmlNode::elementAnchor, TRUE)));
    EXPECT_EQ(nullptr, pAll);
    EXPECT_EQ(nullptr, FindInCollectionByName(pAll, "two", CHtmlNode::elementAnchor, TRUE));  // nothing to walk
}

TEST_F(ElementLookupWindowTest, BeforeAPageAndWithoutAControlEveryLookupFindsNothing)
{
    EXPECT_EQ(nullptr, ctrl.GetPageDocument());
    // The same calls run for a control without a page and for no control at all. The cast gives
    // both list entries one type, which the braced list needs.
    for (CHtmlCtrl* pCtrl : {&ctrl, static_cast<CHtmlCtrl*>(nullptr)})
    {
        EXPECT_EQ(nullptr, GetDocument2(pCtrl, nullptr));
        EXPECT_EQ(nullptr, GetNamedItem(pCtrl, "one", nullptr));
        EXPECT_EQ(nullptr, GetElementByName(pCtrl, "one", CHtmlNode::elementAnchor, nullptr));
        EXPECT_FALSE(ElementExistsByName("one", pCtrl, CHtmlNode::elementAnchor, nullptr));
        EXPECT_EQ(nullptr, GetNthElement(pCtrl, CHtmlNode::elementAnchor, nullptr, 0, nullptr));
    }
}
