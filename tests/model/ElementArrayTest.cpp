/*
 * Checks the pointer array CElementArray through small made-up pointers: Fake turns a number into
 * a pointer and Contents turns the array back into text, so an expected state reads as a string
 * such as "7;1;0;0;". Throws runs one bad call on a fresh array and checks that nothing in it
 * changed.
 */
#include "model/XMLelement.h"
#include "framework/InvalidArgException.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Distinct stand-ins; the array never follows its pointers.
XMLelement* Fake(int n)
{
    // Contents divides by the same 16, so Fake(3) prints as "3;", and a null pointer prints as
    // "0;".
    return reinterpret_cast<XMLelement*>(static_cast<INT_PTR>(n) * 16);
}

std::string Contents(const CElementArray& aList)
{
    std::string str;
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        str += aList[i] ? std::to_string(reinterpret_cast<INT_PTR>(aList[i]) / 16) + ";" : "0;";
    return str;
}

bool Throws(void (*pfnUse)(CElementArray&))
{
    CElementArray aList;
    aList.Add(Fake(1));
    aList.Add(Fake(2));
    try
    {
        pfnUse(aList);
    }
    catch (CInvalidArgException* e)
    {
        // The exception is thrown as a pointer, so the catcher must delete it.
        e->Delete();
        return Contents(aList) == "1;2;";
    }
    return false;
}
}

TEST(ElementArray, AddInsertAndRemoveKeepTheOrder)
{
    CElementArray aList;
    for (int i = 1; i <= 20; ++i)
        aList.Add(Fake(i));
    // Removes 15 elements from index 3 on, the numbers 4 to 18.
    aList.RemoveAt(3, 15);
    EXPECT_EQ("1;2;3;19;20;", Contents(aList));
    aList.InsertAt(0, Fake(7));
    aList.InsertAt(3, Fake(8), 2);
    aList.InsertAt(aList.GetSize(), Fake(9));
    EXPECT_EQ("7;1;2;8;8;3;19;20;9;", Contents(aList));
    // The array has nine elements, so inserting at 11 fills the places 9 and 10 with null.
    aList.InsertAt(11, Fake(5));
    EXPECT_EQ("7;1;2;8;8;3;19;20;9;0;0;5;", Contents(aList));
    aList.SetSize(2);
    EXPECT_EQ("7;1;", Contents(aList));
    aList.SetSize(4);
    EXPECT_EQ("7;1;0;0;", Contents(aList));
    aList.RemoveAll();
    EXPECT_EQ(0, aList.GetSize());
    EXPECT_EQ(nullptr, aList.GetData());
}

TEST(ElementArray, ReservedRoomTakesItsElementsWithoutMovingThem)
{
    CElementArray aList;
    aList.Reserve(11);
    aList.Add(Fake(1));
    XMLelement** pData = aList.GetData();
    for (int i = 2; i <= 11; ++i)
        aList.Add(Fake(i));
    EXPECT_EQ(pData, aList.GetData());
    // Size and room are both 11, so there is nothing to free and the data must not move.
    aList.FreeExtra();
    EXPECT_EQ(pData, aList.GetData());
    EXPECT_EQ("1;2;3;4;5;6;7;8;9;10;11;", Contents(aList));
}

TEST(ElementArray, BadIndexesThrowAndChangeNothing)
{
    EXPECT_TRUE(Throws([](CElementArray& a) { a[2]; }));
    EXPECT_TRUE(Throws([](CElementArray& a) { a[-1]; }));
    EXPECT_TRUE(Throws([](CElementArray& a) { a.GetAt(2); }));
    EXPECT_TRUE(Throws([](CElementArray& a) { a.RemoveAt(1, 2); }));
    EXPECT_TRUE(Throws([](CElementArray& a) { a.RemoveAt(-1); }));
    // In 32-bit arithmetic 1 + 0x7FFFFFFF wraps to a negative number, so a check of the sum alone
    // would let this call through.
    EXPECT_TRUE(Throws([](CElementArray& a) { a.RemoveAt(1, 0x7FFFFFFF); }));
    EXPECT_TRUE(Throws([](CElementArray& a) { a.InsertAt(1, Fake(3), -1); }));
    EXPECT_TRUE(Throws([](CElementArray& a) { a.InsertAt(-1, Fake(3)); }));
    EXPECT_TRUE(Throws([](CElementArray& a) { a.SetSize(-1); }));
    EXPECT_TRUE(Throws([](CElementArray& a) { a.Reserve(-1); }));
}
