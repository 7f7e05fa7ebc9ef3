/*
 * Tests how CRegistry stores and loads numbers, strings, rectangles, points and collections, and
 * what it remembers of its calls. The fixture works under a key of its own in HKEY_CURRENT_USER;
 * Raw and SetRaw go to the registry directly, so stored bytes can be checked or damaged ones
 * planted without the class's conversions. The result, type and size kept by the class describe an
 * earlier call and are replaced by later ones, so a check of them has to come right after the call
 * it is about. Loading functions are also tested for what they do to the caller's variables when
 * they fail.
 */
#include "unreferenced/Registry.h"

#include <gtest/gtest.h>

#include <shlwapi.h>

#include <string>
#include <vector>

namespace {

// A key of its own under HKCU, removed with everything in it afterwards.
class RegistryFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process number gives the run its own key name.
        m_path = "Software\\VelmoraRegistryTest\\" + std::to_string(GetCurrentProcessId());
        // Clears what an interrupted run with the same number may have left. The result is
        // ignored, since normally there is nothing to delete.
        SHDeleteKeyA(HKEY_CURRENT_USER, m_path.c_str());
        ASSERT_TRUE(m_reg.Create(HKEY_CURRENT_USER, m_path.c_str()));
    }
    void TearDown() override
    {
        // The handle is closed before its key is deleted. Some tests have closed it already, so
        // Close must bear a second call.
        m_reg.Close();
        SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\VelmoraRegistryTest");
    }

    // Reads a value exactly as stored, without touching the record kept by m_reg. An empty vector
    // stands for a missing value, one over 8192 bytes, or one with no data; in the first two cases
    // *pType is not set.
    std::vector<BYTE> Raw(const char* name, DWORD* pType = nullptr)
    {
        BYTE buffer[8192];
        // The size goes in as the room in the buffer and comes back as the number of bytes stored.
        DWORD nSize = sizeof buffer, dwType = 0;
        if (RegQueryValueExA(m_reg.GetKey(), name, nullptr, &dwType, buffer, &nSize) != ERROR_SUCCESS)
            return {};
        if (pType)
            *pType = dwType;
        return std::vector<BYTE>(buffer, buffer + nSize);
    }
    // Stores any bytes under any type, including pairs the class would not write itself. A failed
    // ASSERT leaves only this helper, and the test goes on.
    void SetRaw(const char* name, DWORD dwType, const std::vector<BYTE>& bytes)
    {
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(m_reg.GetKey(), name, 0, dwType, bytes.data(),
                                                static_cast<DWORD>(bytes.size())));
    }
    // Compares the three things CRegistry remembers: the error code, the type and the size.
    void ExpectRecord(LONG lResult, DWORD dwType, DWORD dwSize)
    {
        EXPECT_EQ(lResult, m_reg.GetLastResult());
        EXPECT_EQ(dwType, m_reg.GetLastType());
        EXPECT_EQ(dwSize, m_reg.GetLastSize());
    }

    std::string m_path;
    CRegistry m_reg;
};

} // namespace

TEST_F(RegistryFixture, RectanglesAndPointsAreFiveDoubleWordArrays)
{
    RECT rect = {1, 2, 3, 4};
    ASSERT_TRUE(m_reg.WriteRect("Rect", rect));
    // 22 bytes are a two-byte count and five double words: 2 + 5 * 4. The recorded type is 1
    // although the value itself is stored as REG_BINARY, as checked below.
    ExpectRecord(0, 1, 22);
    DWORD dwType = 0;
    // After the count 5 come top 2, bottom 4, left 1, right 3 and a zero, each with its low byte
    // first. This order differs from that of RECT's members, and changing it would make stored
    // rectangles unreadable.
    EXPECT_EQ((std::vector<BYTE>{5, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}),
              Raw("Rect", &dwType));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), dwType);
    RECT back = {};
    ASSERT_TRUE(m_reg.ReadRect("Rect", back));
    // Reading records the size of a RECT, 16, not the 22 bytes stored.
    ExpectRecord(0, 1, 16);
    EXPECT_TRUE(EqualRect(&rect, &back));

    POINT point = {-7, 1000000};
    ASSERT_TRUE(m_reg.WritePoint("Point", point));
    ExpectRecord(0, 2, 22);
    // -7 is F9 FF FF FF, and 1000000 is 0x000F4240, stored as 40 42 0F 00. The three elements a
    // point does not use are zero.
    EXPECT_EQ((std::vector<BYTE>{5, 0, 0xF9, 0xFF, 0xFF, 0xFF, 0x40, 0x42, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
              Raw("Point"));
    POINT pointBack = {};
    ASSERT_TRUE(m_reg.ReadPoint("Point", pointBack));
    ExpectRecord(0, 2, 8);
    EXPECT_EQ(-7, pointBack.x);
    EXPECT_EQ(1000000, pointBack.y);
}

TEST_F(RegistryFixture, ByteArraysKeepTheSizeTheCallerGave)
{
    CByteArray stored;
    for (BYTE b : {10, 20, 30, 40, 50})
        stored.Add(b);
    ASSERT_TRUE(m_reg.WriteObject("Bytes", stored));
    // Two bytes of count and five of data make 7.
    ExpectRecord(0, REG_BINARY, 7);

    CByteArray three;
    // The array's size before the call decides how many bytes come back: here the first three of
    // five.
    three.SetSize(3);
    ASSERT_TRUE(m_reg.ReadByteArray("Bytes", three));
    ASSERT_EQ(3, three.GetSize());
    EXPECT_EQ(30, three[2]);

    CByteArray eight;
    eight.SetSize(8);
    // The 99 lies past the five stored bytes. It must become 0, which shows that the rest of the
    // array is cleared rather than left as it was.
    eight[7] = 99;
    ASSERT_TRUE(m_reg.ReadByteArray("Bytes", eight));
    ASSERT_EQ(8, eight.GetSize());
    EXPECT_EQ((std::vector<BYTE>{10, 20, 30, 40, 50, 0, 0, 0}), std::vector<BYTE>(eight.GetData(), eight.GetData() + 8));
}

TEST_F(RegistryFixture, CollectionsRoundTrip)
{
    CWordArray words;
    words.Add(1);
    words.Add(0xFFFF);
    CDWordArray dwords;
    for (DWORD d : {1u, 2u, 3u, 4u, 0xFFFFFFFFu})
        dwords.Add(d);
    CStringArray strings;
    strings.Add("one");
    strings.Add("");
    // 300 characters are more than a one-byte length can tell, so the longer form of the length is
    // tried too.
    strings.Add(CString('x', 300));
    CStringList list;
    list.AddTail("first");
    list.AddTail("second");
    ASSERT_TRUE(m_reg.WriteObject("Words", words));
    ASSERT_TRUE(m_reg.WriteObject("DWords", dwords));
    ASSERT_TRUE(m_reg.WriteObject("Strings", strings));
    ASSERT_TRUE(m_reg.WriteObject("List", list));

    CWordArray wordsBack;
    wordsBack.SetSize(2);
    ASSERT_TRUE(m_reg.ReadWordArray("Words", wordsBack));
    EXPECT_EQ(0xFFFF, wordsBack[1]);

    CDWordArray dwordsBack;
    // Unlike a byte array, this one grows to the stored number of elements, from 1 to 5.
    dwordsBack.SetSize(1);
    ASSERT_TRUE(m_reg.ReadDWordArray("DWords", dwordsBack));
    ASSERT_EQ(5, dwordsBack.GetSize());
    EXPECT_EQ(0xFFFFFFFFu, dwordsBack[4]);

    CStringArray stringsBack;
    stringsBack.SetSize(3);
    ASSERT_TRUE(m_reg.ReadStringArray("Strings", stringsBack));
    EXPECT_STREQ("one", stringsBack[0]);
    EXPECT_STREQ("", stringsBack[1]);
    EXPECT_EQ(300, stringsBack[2].GetLength());

    CStringList listBack;
    // Loading must replace the list: with this entry kept, the count below would be 3.
    listBack.AddTail("old entry");
    ASSERT_TRUE(m_reg.ReadStringList("List", listBack));
    ASSERT_EQ(2, listBack.GetCount());
    EXPECT_STREQ("first", listBack.GetHead());
    EXPECT_STREQ("second", listBack.GetTail());
}

TEST_F(RegistryFixture, NumbersAndStrings)
{
    ASSERT_TRUE(m_reg.WriteDWord("Number", 0xDEADBEEF));
    ExpectRecord(0, 4, 4);
    // This variant returns the error code itself, so success is 0 and not TRUE.
    EXPECT_EQ(ERROR_SUCCESS, m_reg.WriteDWordResult("Plain", 7));
    ExpectRecord(0, 4, 4);  // the plain write records nothing
    DWORD dw = 0;
    ASSERT_TRUE(m_reg.ReadDWord("Number", dw));
    EXPECT_EQ(0xDEADBEEFu, dw);
    ExpectRecord(0, REG_DWORD, 4);

    ASSERT_TRUE(m_reg.WriteString("Text", "hello"));
    // Five characters and the terminating zero make 6.
    ExpectRecord(0, 1, 6);
    CString str;
    ASSERT_TRUE(m_reg.ReadString("Text", str));
    EXPECT_STREQ("hello", str);
    ExpectRecord(0, REG_SZ, 6);

    // A string longer than four bytes is no double word: the out value stays.
    dw = 42;
    EXPECT_FALSE(m_reg.ReadDWord("Text", dw));
    ExpectRecord(ERROR_MORE_DATA, REG_SZ, 6);  // the size the value needs
    EXPECT_EQ(42u, dw);
    // The value is larger than the buffer it is read into, and the record then tells the 5000
    // bytes needed.
    SetRaw("Big", REG_BINARY, std::vector<BYTE>(5000, 1));
    CByteArray bytes;
    EXPECT_FALSE(m_reg.ReadByteArray("Big", bytes));
    ExpectRecord(ERROR_MORE_DATA, REG_BINARY, 5000);

    EXPECT_TRUE(m_reg.ValueExists("Text"));
    // The existence check clears the recorded type and size, although the value is a string of 6
    // bytes.
    ExpectRecord(0, 0, 0);
    EXPECT_TRUE(m_reg.DeleteValue("Text"));
    EXPECT_FALSE(m_reg.ValueExists("Text"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, m_reg.GetLastResult());
    EXPECT_FALSE(m_reg.ReadString("Text", str));
    // The text is still the one read before the value was deleted: a failed read leaves the string
    // alone.
    EXPECT_STREQ("hello", str);
}

TEST_F(RegistryFixture, StringsReadNoFurtherThanTheValue)
{
    // 200 bytes without a terminating zero fill the whole buffer.
    SetRaw("Full", REG_BINARY, std::vector<BYTE>(200, 'a'));
    CString str;
    ASSERT_TRUE(m_reg.ReadString("Full", str));
    // Comparing the whole string proves that nothing from behind the 200 bytes was taken in.
    EXPECT_EQ(CString('a', 200), str);
    // One byte more does not fit: the string stays.
    SetRaw("Long", REG_SZ, std::vector<BYTE>(201, 'b'));
    EXPECT_FALSE(m_reg.ReadString("Long", str));
    EXPECT_EQ(CString('a', 200), str);
}

TEST_F(RegistryFixture, DamagedValuesLeaveTheOutValuesAlone)
{
    // The bytes start with a two-byte count, low byte first. In "Cut" it says 5 and two bytes
    // follow. In "Huge" it is 0xFFFF, which in MFC's archive format announces a four-byte count,
    // here 0x7FFFFFFF, with no elements behind it. "Three" holds the double words 1, 2 and 3.
    struct Case { const char* name; DWORD dwType; std::vector<BYTE> bytes; BOOL bResult; } cases[] = {
        {"Text", REG_SZ, {'a', 'b', 0}, TRUE},                        // another type: nothing loaded
        {"Cut", REG_BINARY, {5, 0, 1, 2}, FALSE},                     // five elements, two there
        {"Huge", REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, FALSE},
        {"Three", REG_BINARY, {3, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}, TRUE},
        {"Big", REG_BINARY, std::vector<BYTE>(5000, 1), FALSE},       // over the 4096-byte buffer
        {"Empty", REG_BINARY, {}, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRaw(c.name, c.dwType, c.bytes);
        CByteArray bytes;
        // Each collection starts with an entry of its own, so one that was cleared or partly
        // loaded can be told from one left alone.
        bytes.Add(9);
        CDWordArray dwords;
        dwords.Add(9);
        CStringArray strings;
        strings.Add("keep");
        CStringList list;
        list.AddTail("keep");
        EXPECT_EQ(c.bResult, m_reg.ReadByteArray(c.name, bytes));
        EXPECT_EQ(c.bResult, m_reg.ReadStringList(c.name, list));
        // Only "Three" gets here. Its byte array and list really were loaded, so the checks for
        // untouched values further down do not apply to it.
        if (c.bResult && c.dwType == REG_BINARY) {
            // A short double-word array loads, and is too short for a rectangle.
            EXPECT_TRUE(m_reg.ReadDWordArray(c.name, dwords));
            EXPECT_EQ(3, dwords.GetSize());
            continue;
        }
        // "Text" reports success and the others fail, yet in all of them the starting entries must
        // still be there.
        EXPECT_EQ(c.bResult, m_reg.ReadDWordArray(c.name, dwords));
        EXPECT_EQ(c.bResult, m_reg.ReadStringArray(c.name, strings));
        EXPECT_EQ(9, bytes[0]);
        EXPECT_EQ(1, dwords.GetSize());
        EXPECT_STREQ("keep", strings[0]);
        EXPECT_STREQ("keep", list.GetHead());
    }
    RECT rect = {5, 6, 7, 8};
    POINT point = {5, 6};
    for (const char* name : {"Three", "Cut", "Huge", "Empty"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(m_reg.ReadRect(name, rect));
        // The type and size of a rectangle are recorded even when the read fails.
        EXPECT_EQ(1u, m_reg.GetLastType());
        EXPECT_EQ(16u, m_reg.GetLastSize());
    }
    EXPECT_EQ(5, rect.left);
    EXPECT_EQ(8, rect.bottom);
    // A point needs only the first two elements, so three are enough for it although they are too
    // few for a rectangle.
    EXPECT_TRUE(m_reg.ReadPoint("Three", point));
    EXPECT_EQ(1, point.x);
    EXPECT_FALSE(m_reg.ReadPoint("Cut", point));
    // The 1 comes from the good read of "Three", and the failed read has not changed it.
    EXPECT_EQ(1, point.x);
}

TEST_F(RegistryFixture, OpensRecordTheirOutcome)
{
    ASSERT_TRUE(m_reg.WriteString("Text", "abc"));
    CRegistry reg;
    EXPECT_FALSE(reg.Open(HKEY_CURRENT_USER, (m_path + "\\Missing").c_str()));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, reg.GetLastResult());
    EXPECT_EQ(0u, reg.GetLastType());
    EXPECT_EQ(0u, reg.GetLastSize());
    EXPECT_EQ(nullptr, reg.GetKey());

    // A good plain open keeps the record of the call before it.
    ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, m_path.c_str()));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, reg.GetLastResult());
    CString str;
    ASSERT_TRUE(reg.ReadString("Text", str));
    // "abc" and its terminating zero make 4. The next open must leave this record standing.
    EXPECT_EQ(4u, reg.GetLastSize());
    ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, m_path.c_str()));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), reg.GetLastType());
    EXPECT_EQ(4u, reg.GetLastSize());

    // The remembering open records even a success, and keeps the path.
    ASSERT_TRUE(reg.OpenRemembered(HKEY_CURRENT_USER, m_path.c_str()));
    EXPECT_EQ(0u, reg.GetLastSize());
    EXPECT_STREQ(m_path.c_str(), reg.GetKeyPath());
    EXPECT_FALSE(reg.OpenRemembered(HKEY_CURRENT_USER, "Software\\VelmoraRegistryTest\\none"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, reg.GetLastResult());
}

TEST_F(RegistryFixture, CreatedKeysAreVolatileAndTakeVolatileChildren)
{
    // A key made to outlive a restart cannot go under a volatile one.
    HKEY hChild = nullptr;
    // The refusal comes from Windows and shows that Create made the fixture's key volatile.
    EXPECT_EQ(ERROR_CHILD_MUST_BE_VOLATILE, RegCreateKeyExA(m_reg.GetKey(), "Lasting", 0, nullptr,
                                                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hChild,
                                                            nullptr));
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(m_reg.GetKey(), "Child", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                                             nullptr, &hChild, nullptr));
    RegCloseKey(hChild);

    // Opening a sub-key replaces the current key, which is closed.
    HKEY hParent = m_reg.GetKey();
    ASSERT_TRUE(m_reg.OpenSubKey("Child"));
    EXPECT_NE(hParent, m_reg.GetKey());
    EXPECT_NE(ERROR_SUCCESS, RegQueryValueExA(hParent, nullptr, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(m_reg.WriteDWord("Inside", 1));

    // A failed sub-key open keeps the current key.
    HKEY hCurrent = m_reg.GetKey();
    EXPECT_FALSE(m_reg.OpenSubKey("Nowhere"));
    EXPECT_EQ(hCurrent, m_reg.GetKey());

    EXPECT_FALSE(m_reg.DeleteKey(HKEY_CURRENT_USER, m_path.c_str()));  // it has a child
    // The keys are then deleted from the child upwards, since a key with children is refused.
    m_reg.Close();
    EXPECT_TRUE(m_reg.DeleteKey(HKEY_CURRENT_USER, (m_path + "\\Child").c_str()));
    EXPECT_TRUE(m_reg.DeleteKey(HKEY_CURRENT_USER, m_path.c_str()));
    EXPECT_FALSE(m_reg.Open(HKEY_CURRENT_USER, m_path.c_str()));
}
