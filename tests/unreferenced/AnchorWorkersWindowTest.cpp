/*
 * Checks the searches over a page's anchors: whether a text exists, which addresses and texts
 * match, and which number a name has. A test opens a small page in the fixture's control, or
 * leaves it without one, then passes the control and a search text to the workers. It compares
 * both the returned BOOL and the list or number filled in, since a search that finds nothing can
 * still return TRUE.
 */
#include <gtest/gtest.h>
#include <string>
#include "support/AutomationPageFixture.h"
#include "unreferenced/AnchorWorkers.h"

namespace
{
using AnchorWorkersWindowTest = AutomationPageFixture;

// A bar follows each item, so an empty list gives "" while a list holding one empty text gives
// "|".
std::string Joined(const CStringArray& items)
{
    std::string text;
    for (int i = 0; i < items.GetSize(); ++i)
        text += std::string(items[i]) + "|";
    return text;
}
}

TEST_F(AnchorWorkersWindowTest, TextsMatchWholeOrAnywhereCaseSensitively)
{
    Open("anchors.htm");
    const struct
    {
        const char* pszText;
        BOOL bExact;
        BOOL bExists;
    } cases[] = {
        {"first anchor", TRUE, TRUE}, {"first", TRUE, FALSE},  {"first", FALSE, TRUE},
        {"First", FALSE, FALSE},      {"third", TRUE, TRUE},   {"Go", FALSE, FALSE},  // a button's text
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bExists, AnchorExistsByText(&ctrl, c.pszText, c.bExact, nullptr)) << c.pszText;
}

// Each list is filtered by its own content: "anchor" is in two texts but in no address. An empty
// filter takes all three anchors, and a relative address such as b.htm comes back as written.
TEST_F(AnchorWorkersWindowTest, ListsHoldTheMatchingAddressesAndTextsInOrder)
{
    Open("anchors.htm");
    const struct
    {
        const char* pszText;
        const char* pszAddresses;
        const char* pszTexts;
    } cases[] = {
        {"velmora", "http://www.velmora.example/a.htm|http://velmora.example/c.htm|", ""},  // in the host too
        {"anchor", "", "first anchor|second anchor|"},
        {"", "http://www.velmora.example/a.htm|b.htm|http://velmora.example/c.htm|", "first anchor|second anchor|third|"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases)
    {
        CStringArray items;
        // The stale item shows that the call empties the list before filling it.
        items.Add("left from before");
        EXPECT_TRUE(ListAnchorAddresses(&ctrl, c.pszText, items, nullptr));
        EXPECT_EQ(c.pszAddresses, Joined(items)) << c.pszText;
        items.Add("left from before");
        EXPECT_TRUE(ListAnchorTexts(&ctrl, c.pszText, items, nullptr));
        EXPECT_EQ(c.pszTexts, Joined(items)) << c.pszText;
    }
}

// Numbers count from 0, so 2 is the last of three anchors. A miss returns TRUE with that same
// number, so the result alone does not tell it from a match on the last anchor.
TEST_F(AnchorWorkersWindowTest, NumberByNameEndsAtTheLastAnchorWithoutAMatch)
{
    const struct
    {
        const char* pszPage;
        const char* pszName;
        int nNumber;
    } cases[] = {
        {"anchors.htm", "one", 0},     {"anchors.htm", "Three", 2},  // the button is not counted
        {"anchors.htm", "three", 2},   {"anchors.htm", "go", 2},     // no match: the last anchor
        {"plain.htm", "one", -1},                                    // no anchors
    };
    for (const auto& c : cases)
    {
        Open(c.pszPage);
        // No case expects 99, so a number that was never written fails the check.
        int nNumber = 99;
        EXPECT_TRUE(GetAnchorNumberByName(&ctrl, c.pszName, nNumber, nullptr));
        EXPECT_EQ(c.nNumber, nNumber) << c.pszPage << " " << c.pszName;
    }
}

TEST_F(AnchorWorkersWindowTest, WithoutAPageNothingIsFoundAndTheNumberIsUntouched)
{
    int nNumber = 99;
    EXPECT_FALSE(GetAnchorNumberByName(&ctrl, "one", nNumber, nullptr));
    EXPECT_EQ(99, nNumber);
    EXPECT_FALSE(AnchorExistsByText(&ctrl, "first", FALSE, nullptr));
    CStringArray items;
    // A failed listing still empties the list, unlike the failed number search above, which leaves
    // its 99.
    items.Add("left from before");
    EXPECT_FALSE(ListAnchorAddresses(&ctrl, "", items, nullptr));
    EXPECT_EQ(0, items.GetSize());
}
