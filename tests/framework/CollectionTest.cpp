/*
 * Checks the framework's arrays, lists and maps through their public calls. Each test builds its
 * own containers, so no state passes from one test to the next, but inside a test the steps build
 * on each other: an expected string or count holds only after the calls above it. Join turns an
 * array into text so that one comparison covers order, values and count, and ExpectInvalidArg runs
 * a call that has to throw the framework's invalid-argument exception.
 */
#include "framework/Framework.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

// A comma follows each element, the last one too, so an empty array gives "" and trailing zeros
// still show. std::to_string limits it to numeric elements.
template <class ARRAY>
std::string Join(const ARRAY& a)
{
    std::string s;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        s += std::to_string(a[i]) + ",";
    return s;
}

// The call comes wrapped in a function so that it runs inside the try block. The framework throws
// its exceptions by pointer, so the handler has to Delete the one it catches; anything not derived
// from CException passes through to the test runner.
void ExpectInvalidArg(const std::function<void()>& f, const char* what)
{
    try {
        f();
        ADD_FAILURE() << what << " did not throw";
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException))) << what;
        e->Delete();
    }
}

class CItem : public CObject
{
public:
    explicit CItem(int n) : m_n(n) {}
    int m_n;
};

} // namespace

TEST(Array, BadIndexThrowsInvalidArgument)
{
    CArray<int, int> a;
    a.Add(1);
    a.Add(2);
    const CArray<int, int>& ca = a;
    ExpectInvalidArg([&] { a.GetAt(2); }, "GetAt past the end");
    ExpectInvalidArg([&] { a.GetAt(-1); }, "GetAt(-1)");
    ExpectInvalidArg([&] { a.SetAt(5, 0); }, "SetAt");
    ExpectInvalidArg([&] { a.ElementAt(2); }, "ElementAt");
    ExpectInvalidArg([&] { (void)ca[2]; }, "const operator[]");
    ExpectInvalidArg([&] { a[-1] = 0; }, "operator[]");
    // Index 1 is valid, but 1 + 2 = 3 runs past the two elements, so the count has to be checked
    // along with the index.
    ExpectInvalidArg([&] { a.RemoveAt(1, 2); }, "RemoveAt beyond the end");
    ExpectInvalidArg([&] { a.InsertAt(-1, 0); }, "InsertAt(-1)");
    ExpectInvalidArg([&] { a.SetSize(-1); }, "SetSize(-1)");
    EXPECT_EQ("1,2,", Join(a)) << "failed calls change nothing";
}

TEST(Array, InsertAndRemoveKeepOrder)
{
    CUIntArray a;
    for (UINT i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<INT_PTR>(i), a.Add(i));
    a.InsertAt(2, 9, 3);
    EXPECT_EQ("0,1,9,9,9,2,3,4,", Join(a));
    a.RemoveAt(1, 4);
    EXPECT_EQ("0,2,3,4,", Join(a));
    // Four elements and an insert at 6: indices 4 and 5 are filled with zeros and the size becomes
    // 7.
    a.InsertAt(6, 7);
    EXPECT_EQ("0,2,3,4,0,0,7,", Join(a)) << "inserting past the end grows the array";
    CUIntArray b;
    b.Add(5);
    b.Add(6);
    a.InsertAt(1, &b);
    EXPECT_EQ("0,5,6,2,3,4,0,0,7,", Join(a));
    EXPECT_EQ(9, a.Append(b));
    EXPECT_EQ(10, a.GetUpperBound());
    // Source and target are the same array, so its length has to be taken before it grows: 11
    // elements become 22.
    a.Append(a);
    EXPECT_EQ(22, a.GetCount());
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(nullptr, a.GetData());
}

TEST(Array, SizesGrowsAndCopies)
{
    CDWordArray a;
    a.SetSize(3);
    EXPECT_EQ("0,0,0,", Join(a));
    a.SetAtGrow(5, 0x80000000u);
    EXPECT_EQ(6, a.GetSize());
    a.SetAtGrow(0, a[5]);
    EXPECT_EQ(0x80000000u, a[0]);
    // The argument is an element of the array that is growing; its value has to survive a move of
    // the storage.
    a.Add(a[0]);
    EXPECT_EQ(0x80000000u, a[6]);
    a.SetSize(2);
    a.FreeExtra();
    EXPECT_EQ("2147483648,0,", Join(a));
    a.GetData()[1] = 4;
    CDWordArray b;
    b.Copy(a);
    a.RemoveAll();
    EXPECT_EQ("2147483648,4,", Join(b));

    CStringArray names;
    names.Add("one");
    names.Add(CString("two"));
    names.InsertAt(0, "zero");
    EXPECT_STREQ("zero", names[0]);
    EXPECT_STREQ("two", names.GetAt(2));
    CByteArray bytes;
    bytes.Add(0xFF);
    CWordArray words;
    words.Add(0xFFFF);
    EXPECT_EQ(0xFF, bytes[0]);
    EXPECT_EQ(0xFFFF, words[0]);
}

TEST(Array, TypedPointerArraysHandOutTheirType)
{
    CItem one(1), two(2);
    CTypedPtrArray<CObArray, CItem*> items;
    items.Add(&one);
    items.Add(&two);
    CItem* first = items[0];
    EXPECT_EQ(1, first->m_n);
    EXPECT_EQ(2, items.GetAt(1)->m_n);
    items.ElementAt(0) = &two;
    EXPECT_EQ(&two, items.GetData()[0]);
    const CObArray& base = items;
    EXPECT_EQ(&two, base[1]);

    int x = 5;
    CTypedPtrArray<CPtrArray, int*> pointers;
    pointers.SetAtGrow(2, &x);
    EXPECT_EQ(nullptr, pointers[0]);
    EXPECT_EQ(5, *pointers[2]);
}

TEST(List, AddsWalksAndRemovesInOrder)
{
    CList<int, int> list;
    list.AddTail(2);
    list.AddTail(3);
    list.AddHead(1);
    std::string forward, backward;
    // GetNext returns the element at pos and moves pos on; after the last element pos is null,
    // which ends the loop.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        forward += std::to_string(list.GetNext(pos));
    for (POSITION pos = list.GetTailPosition(); pos;)
        backward += std::to_string(list.GetPrev(pos));
    EXPECT_EQ("123", forward);
    EXPECT_EQ("321", backward);

    POSITION two = list.Find(2);
    ASSERT_NE(nullptr, two);
    list.InsertBefore(two, 7);
    list.InsertAfter(two, 8);
    list.SetAt(list.FindIndex(0), 0);
    // The search starts after the given position. The list is now 0,7,2,8,3, so no second 2
    // follows.
    EXPECT_EQ(nullptr, list.Find(2, two));
    EXPECT_EQ(nullptr, list.FindIndex(5));
    EXPECT_EQ(5, list.GetCount());
    EXPECT_EQ(7, list.GetAt(list.FindIndex(1)));
    // The position found earlier still names the 2 although neighbours were inserted around it;
    // 0,7,8,3 remain.
    list.RemoveAt(two);
    EXPECT_EQ(0, list.RemoveHead());
    EXPECT_EQ(3, list.RemoveTail());
    EXPECT_EQ(7, list.GetHead());
    EXPECT_EQ(8, list.GetTail());
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    ExpectInvalidArg([&] { list.RemoveHead(); }, "RemoveHead of an empty list");
    ExpectInvalidArg([&] { list.GetTail(); }, "GetTail of an empty list");
    EXPECT_EQ(nullptr, list.GetHeadPosition());
}

TEST(List, StringAndTypedPointerLists)
{
    CStringList strings;
    strings.AddTail("b");
    strings.AddHead(CString("a"));
    EXPECT_NE(nullptr, strings.Find("b"));
    EXPECT_STREQ("a", strings.GetHead());

    CItem one(1), two(2);
    CTypedPtrList<CObList, CItem*> items;
    items.AddTail(&one);
    items.AddTail(&two);
    POSITION pos = items.GetHeadPosition();
    EXPECT_EQ(1, items.GetNext(pos)->m_n);
    EXPECT_EQ(2, items.GetNext(pos)->m_n);
    EXPECT_EQ(nullptr, pos);
    EXPECT_EQ(&one, items.RemoveHead());

    CPtrList pointers;
    pointers.AddTail(&one);
    EXPECT_EQ(&one, pointers.GetHead());
}

TEST(Map, SetsLooksUpRemovesAndWalksEveryEntry)
{
    CMap<int, int, CString, const CString&> map;
    std::map<int, std::string> expected;
    for (int i = -50; i < 250; ++i) {
        CString s;
        s.Format("v%d", i);
        map.SetAt(i, s);
        expected[i] = s.GetString();
    }
    map[7] = "seven";
    expected[7] = "seven";
    EXPECT_TRUE(map.RemoveKey(-50));
    EXPECT_FALSE(map.RemoveKey(-50));
    expected.erase(-50);
    EXPECT_EQ(static_cast<INT_PTR>(expected.size()), map.GetCount());

    std::map<int, std::string> walked;
    // The walk has no promised order, so the entries are collected in a sorted std::map before the
    // comparison; emplace reports a key met twice.
    for (POSITION pos = map.GetStartPosition(); pos;) {
        int key;
        CString value;
        map.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(walked.emplace(key, value.GetString()).second) << "visited twice: " << key;
    }
    EXPECT_EQ(expected, walked);

    CString value;
    EXPECT_TRUE(map.Lookup(7, value));
    EXPECT_STREQ("seven", value);
    EXPECT_FALSE(map.Lookup(1000, value));
    // Resizing the table of a filled map must keep its entries, as the lookup of 249 proves.
    map.InitHashTable(101);
    EXPECT_TRUE(map.Lookup(249, value));
    EXPECT_STREQ("v249", value);
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(nullptr, map.GetStartPosition());
}

TEST(Map, NamedMapsKeyByText)
{
    CMapStringToString strings;
    strings.SetAt("Key", "Value");
    // An array of its own lies at another address than the literal, so a key compared by pointer
    // would not be found.
    char key[] = "Key";
    CString value;
    EXPECT_TRUE(strings.Lookup(key, value)) << "found by content, not by pointer";
    EXPECT_STREQ("Value", value);
    EXPECT_FALSE(strings.Lookup("key", value)) << "keys are case-sensitive";

    int x = 1;
    CMapStringToPtr pointers;
    pointers["a"] = &x;
    void* p = nullptr;
    EXPECT_TRUE(pointers.Lookup("a", p));
    EXPECT_EQ(&x, p);
    EXPECT_EQ(nullptr, pointers["new"]) << "new entries start empty";

    CMapPtrToPtr byPointer;
    byPointer.SetAt(&x, &p);
    EXPECT_TRUE(byPointer.Lookup(&x, p));
    CMapWordToPtr byWord;
    byWord.SetAt(0xFFFF, &x);
    EXPECT_TRUE(byWord.Lookup(0xFFFF, p));
    CItem item(3);
    CMapStringToOb objects;
    objects.SetAt("item", &item);
    CObject* pObject = nullptr;
    EXPECT_TRUE(objects.Lookup("item", pObject));
    EXPECT_EQ(&item, pObject);
}
