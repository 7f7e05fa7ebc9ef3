/*
 * Checks that a property list keeps its entries in order, shares cells with lists that begin
 * alike, and keeps a change in one list from showing in another. The tests build lists with Append
 * and read them back either as one line of text, for the content, or as the addresses of the
 * values, for the sharing. The last test drives forty lists and a plain vector model through the
 * same random changes and compares the changed list with its model after each step.
 */
#include "model/PropertyList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
// Owns copies of the strings, so a snapshot stays readable after the list it came from changes or
// goes. The random test also uses it as the entry of its model.
struct Expected
{
    std::string strName;
    std::string strValue;
    int nFlag;
    int nPosition;
};

std::vector<Expected> Entries(const CPropertyList& list)
{
    std::vector<CPropertyList::Entry> entries;
    list.GetEntries(entries);
    std::vector<Expected> out;
    for (const auto& entry : entries)
        out.push_back(Expected{std::string(*entry.pName), std::string(*entry.pValue), entry.nFlag, entry.nPosition});
    return out;
}

// Folds the entries into one string, so that a single comparison covers order, names, values,
// flags and places: name "bold", value "2", flag 0 and position 3 give "bold=2/0@3;".
std::string Text(const std::vector<Expected>& entries)
{
    std::string strText;
    for (const auto& entry : entries)
        strText += entry.strName + "=" + entry.strValue + "/" + std::to_string(entry.nFlag) + "@" +
                   std::to_string(entry.nPosition) + ";";
    return strText;
}

// The address of each property's value: lists that share a cell show the same address.
std::vector<const CString*> ValueAddresses(const CPropertyList& list)
{
    std::vector<CPropertyList::Entry> entries;
    list.GetEntries(entries);
    std::vector<const CString*> addresses;
    for (const auto& entry : entries)
        addresses.push_back(entry.pValue);
    return addresses;
}

// The key goes in last, so lists made with different keys agree in their first three entries and
// part only at the fourth.
void AppendNote(CPropertyList& list, const char* pszKey)
{
    list.Append("name", "", 1, 0);
    list.Append("type", "2", 1, 0);
    list.Append("icon", "0", 1, 0);
    list.Append("content", pszKey, 1, 0);
}
}

TEST(PropertyListTest, KeepsOrderFlagsAndPlacesAndFindsTheFirstOfAName)
{
    CPropertyList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.Find("name"));
    list.Append("name", "A", 1, 0);
    list.Append("bold", "1", 0, 0);
    list.Append("bold", "2", 0, 3);
    list.Append("expand", "true", 7, 3);
    EXPECT_EQ(4, list.GetCount());
    EXPECT_EQ("name=A/1@0;bold=1/0@0;bold=2/0@3;expand=true/7@3;", Text(Entries(list)));
    ASSERT_NE(nullptr, list.Find("bold"));
    EXPECT_STREQ("1", *list.Find("bold"));
    EXPECT_EQ(nullptr, list.Find("Bold"));

    // FALSE stops at the first entry of the name, TRUE goes on through all of them. The result is
    // the number of entries changed, here 1 and then 2.
    EXPECT_EQ(1, list.SetValue("bold", "x", FALSE));
    EXPECT_EQ("name=A/1@0;bold=x/0@0;bold=2/0@3;expand=true/7@3;", Text(Entries(list)));
    EXPECT_EQ(2, list.SetValue("bold", "y", TRUE));
    EXPECT_EQ("name=A/1@0;bold=y/0@0;bold=y/0@3;expand=true/7@3;", Text(Entries(list)));
    // A name the list lacks gives 0 and adds no entry, as the text after the next call shows.
    EXPECT_EQ(0, list.SetValue("hide", "", TRUE));
    EXPECT_EQ(2, list.Remove("bold"));
    EXPECT_EQ("name=A/1@0;expand=true/7@3;", Text(Entries(list)));
    EXPECT_EQ(0, list.Remove("bold"));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
}

TEST(PropertyListTest, ListsBuiltAlikeShareTheirCellsAndAChangeTouchesOneListOnly)
{
    CPropertyList first, second;
    AppendNote(first, "101");
    AppendNote(second, "202");
    std::vector<const CString*> a = ValueAddresses(first), b = ValueAddresses(second);
    ASSERT_EQ(4u, a.size());
    ASSERT_EQ(4u, b.size());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a[i], b[i]) << i;  // one cell for both
    EXPECT_NE(a[3], b[3]);

    CPropertyList copy(second);
    EXPECT_EQ(ValueAddresses(second), ValueAddresses(copy));
    copy.SetValue("type", "0", FALSE);
    EXPECT_EQ("name=/1@0;type=2/1@0;icon=0/1@0;content=202/1@0;", Text(Entries(second)));
    EXPECT_EQ("name=/1@0;type=0/1@0;icon=0/1@0;content=202/1@0;", Text(Entries(copy)));
    EXPECT_EQ(ValueAddresses(second)[0], ValueAddresses(copy)[0]);  // the cells before the change stay shared
    // Both lists hold icon=0/1@0, yet in different cells: equal content is not enough for sharing,
    // since the type entry just ahead of it differs.
    EXPECT_NE(ValueAddresses(second)[2], ValueAddresses(copy)[2]);

    // a list that goes leaves the others whole
    first.RemoveAll();
    EXPECT_EQ("name=/1@0;type=2/1@0;icon=0/1@0;content=202/1@0;", Text(Entries(second)));
    // Builds the "101" list again after the first one gave up its cells, so a stale cell left
    // behind by RemoveAll would show here.
    CPropertyList third;
    AppendNote(third, "101");
    EXPECT_EQ("name=/1@0;type=2/1@0;icon=0/1@0;content=101/1@0;", Text(Entries(third)));
}

TEST(PropertyListTest, EditChangesDropsAndKeepsPlaces)
{
    CPropertyList list;
    list.Append("attcount", "2", 1, 0);
    list.Append("attachment0", "a", 1, 2);
    list.Append("name", "n_1", 1, 2);
    list.Append("attachment1", "b", 1, 2);
    list.Edit([](const CString& strName, CString& strValue, int& nFlag) {
        if (strName == "name")
        {
            strValue.Replace('_', ' ');
            nFlag = 0;
        }
        // Returning false drops the entry. Left(10) of "attachment0" is "attachment", so it goes;
        // "attcount" has only eight letters, comes back whole and stays.
        return strName.Left(10) != "attachment";
    });
    EXPECT_EQ("attcount=2/1@0;name=n 1/0@2;", Text(Entries(list)));

    // a walk may change the list it walks
    std::string strSeen;
    // The first call empties the list, yet the second entry must still arrive with readable
    // strings, so the walk has to keep alive the cells it has yet to visit.
    list.ForEach([&](const CString& strName, const CString& strValue, int) {
        strSeen += std::string(strName) + "=" + (const char*)strValue + ";";
        list.RemoveAll();
    });
    EXPECT_EQ("attcount=2;name=n 1;", strSeen);
    EXPECT_TRUE(list.IsEmpty());
}

// Many lists sharing, changing and going in random order read back as a plain model of them says.
TEST(PropertyListTest, RandomChangesOfSharedListsMatchAPlainModel)
{
    // The fixed seed makes a failing step number come back the same on the next run.
    std::mt19937 random(12345);
    const char* const kNames[] = {"name", "type", "icon", "hide", "content"};
    const char* const kValues[] = {"", "0", "1", "true", "x"};
    std::vector<CPropertyList> lists(40);
    std::vector<std::vector<Expected>> model(lists.size());
    for (int nStep = 0; nStep < 20000; ++nStep)
    {
        size_t i = random() % lists.size();
        const char* pszName = kNames[random() % 5];
        const char* pszValue = kValues[random() % 5];
        switch (random() % 6)
        {
        case 0:
        case 1: {
            int nPosition = static_cast<int>(random() % 3);
            lists[i].Append(pszName, pszValue, 1, nPosition);
            model[i].push_back(Expected{pszName, pszValue, 1, nPosition});
            break;
        }
        case 2:
            lists[i].SetValue(pszName, pszValue, FALSE);
            for (auto& entry : model[i])
                if (entry.strName == pszName)
                {
                    entry.strValue = pszValue;
                    break;
                }
            break;
        case 3:
            lists[i].Remove(pszName);
            model[i].erase(std::remove_if(model[i].begin(), model[i].end(),
                                          [&](const Expected& entry) { return entry.strName == pszName; }),
                           model[i].end());
            break;
        case 4: {
            // j may equal i, so assigning a list to itself is covered too.
            size_t j = random() % lists.size();
            lists[i] = lists[j];
            model[i] = model[j];
            break;
        }
        default:
            lists[i].RemoveAll();
            model[i].clear();
            break;
        }
        if (model[i].size() > 12)
        {
            lists[i].RemoveAll();
            model[i].clear();
        }
        ASSERT_EQ(Text(model[i]), Text(Entries(lists[i]))) << "step " << nStep;
        for (const char* pszFound : kNames)
        {
            auto first = std::find_if(model[i].begin(), model[i].end(),
                                      [&](const Expected& entry) { return entry.strName == pszFound; });
            const CString* pValue = lists[i].Find(pszFound);
            ASSERT_EQ(first != model[i].end(), pValue != nullptr) << "step " << nStep << " " << pszFound;
            if (pValue)
                ASSERT_EQ(first->strValue, std::string(*pValue)) << "step " << nStep << " " << pszFound;
        }
    }
    // Each step compares only the list it changed. This last pass catches a change that leaked
    // through a shared cell into a list not picked again.
    for (size_t i = 0; i < lists.size(); ++i)
        EXPECT_EQ(Text(model[i]), Text(Entries(lists[i]))) << i;
}
