/*
 * Sends style lists through CStylesStore to an ini file and back, checking the loaded objects as
 * well as the raw text on disk. A test fills the saved array, Save writes it, and Load fills the
 * loaded array for comparison. WriteRaw bypasses Save to supply damaged input, and RawValue
 * bypasses Load to show what was stored. Save and Load share one settings object, which must name
 * its own file again afterwards.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include "app/FolderHelpers.h"
#include "app/VelmoraSettings.h"
#include "mainwnd/StylesStore.h"

namespace {

const char kFile[] = "StylesStoreTest.ini";

CString AppPath(const char* name) { return GetAppFolder() + name; }

class StylesFile : public testing::Test
{
protected:
    void SetUp() override
    {
        Remove();
        settings = new CVelmoraSettings;
    }
    void TearDown() override
    {
        CStylesStore::Clear(loaded);
        CStylesStore::Clear(saved);
        delete settings;
        Remove();
        ::DeleteFileA(AppPath("VlmSettings.ini"));
    }
    // The .tmp name is removed both as a directory and as a file, because one test puts a
    // directory there. SetUp calls this too, so that leftovers of an interrupted run cannot feed
    // the next one.
    static void Remove()
    {
        ::DeleteFileA(AppPath(kFile));
        ::RemoveDirectoryA(AppPath("StylesStoreTest.ini.tmp"));
        ::DeleteFileA(AppPath("StylesStoreTest.ini.tmp"));
    }
    static void WriteRaw(const char* text)
    {
        FILE* f = fopen(AppPath(kFile), "wb");
        fputs(text, f);
        fclose(f);
    }
    static CString RawValue(const char* section, const char* key)
    {
        // Must hold the longest value read here, the 376 letters of a paragraph block.
        char buf[1024] = {};
        ::GetPrivateProfileStringA(section, key, "<missing>", buf, sizeof(buf), AppPath(kFile));
        return buf;
    }
    CStyles* AddStyle(const char* name, BYTE seed)
    {
        CStyles* p = new CStyles;
        p->m_strName = name;
        p->m_strTime = "2024/05/06 07:08:09";
        p->m_strHotKey = "Alt + 1";
        p->m_wVirtualKeyCode = (WORD)(0x31 + seed);
        p->m_wModifiers = 4;
        BYTE* cf = (BYTE*)&p->m_cf;
        BYTE* pf = (BYTE*)&p->m_pf;
        // 7 and 13 are odd, so no byte value repeats within 84 or 188 bytes and a shifted byte
        // shows up. With seed 1, byte 40 is 281, cut to 25.
        for (UINT i = 0; i < sizeof p->m_cf; ++i) cf[i] = (BYTE)(i * 7 + seed);
        for (UINT i = 0; i < sizeof p->m_pf; ++i) pf[i] = (BYTE)(i * 13 + seed);
        saved.Add(p);
        return p;
    }
    int Load()
    {
        // No test saves -5, so a result of 0 proves that Load set the selection itself.
        int cursel = -5;
        CStylesStore(*settings, kFile).Load(loaded, cursel);
        return cursel;
    }
    BOOL Save(int cursel) { return CStylesStore(*settings, kFile).Save(saved, cursel); }

    CVelmoraSettings* settings = nullptr;
    CStylesArray saved, loaded;
};

// The paragraph format comes back with its size and the fixed mask; every other byte as saved.
void ExpectSameStyle(const CStyles& a, const CStyles& b)
{
    EXPECT_EQ(a.m_strName, b.m_strName);
    EXPECT_EQ(a.m_strTime, b.m_strTime);
    EXPECT_EQ(a.m_strHotKey, b.m_strHotKey);
    EXPECT_EQ(a.m_wVirtualKeyCode, b.m_wVirtualKeyCode);
    EXPECT_EQ(a.m_wModifiers, b.m_wModifiers);
    EXPECT_EQ(0, memcmp(&a.m_cf, &b.m_cf, sizeof a.m_cf));
    EXPECT_EQ(188u, b.m_pf.cbSize);
    EXPECT_EQ(0x800001FFu, b.m_pf.dwMask);
    // Skips cbSize and dwMask, the first 8 bytes, which AddStyle filled with pattern bytes and the
    // store replaces.
    EXPECT_EQ(0, memcmp((const BYTE*)&a.m_pf + 8, (const BYTE*)&b.m_pf + 8, sizeof a.m_pf - 8));
}

TEST_F(StylesFile, RoundTripKeepsOrderFieldsAndFormatsWithTheFixedParagraphMask)
{
    AddStyle("Heading", 1);
    AddStyle("Body", 2);
    AddStyle("Quote", 3);
    ASSERT_TRUE(Save(2));
    EXPECT_EQ(settings->m_sFileName, CString("VlmSettings.ini"));

    EXPECT_EQ(2, Load());
    ASSERT_EQ(3, loaded.GetSize());
    for (int i = 0; i < 3; ++i)
        ExpectSameStyle(*saved[i], *loaded[i]);
    EXPECT_EQ(settings->m_sFileName, CString("VlmSettings.ini"));
}

TEST_F(StylesFile, BlocksAreTwoLettersPerByteLowNibbleFirst)
{
    CStyles* p = AddStyle("S", 0);
    memset(&p->m_cf, 0, sizeof p->m_cf);
    p->m_cf.cbSize = 84;  // 0x54
    ((BYTE*)&p->m_cf)[4] = 0xF0;
    ASSERT_TRUE(Save(0));

    CString cf = RawValue("S", "CharFormat");
    ASSERT_EQ(168, cf.GetLength());
    // 0x54 gives E for its low half 4 and F for its high half 5. Three zero bytes give AAAAAA, and
    // 0xF0 gives AP.
    EXPECT_EQ(CString("EFAAAAAAAP"), cf.Left(10));
    EXPECT_EQ(376, RawValue("S", "ParaFormat").GetLength());
    EXPECT_EQ(CString("1"), RawValue("Styles", "count"));
    EXPECT_EQ(CString("S"), RawValue("Styles", "style0"));
    EXPECT_EQ(CString("4"), RawValue("S", "Modifiers"));
    EXPECT_EQ(CString("49"), RawValue("S", "VirtualKeyCode"));

    BYTE bytes[2] = {};
    EXPECT_TRUE(CStylesStore::DecodeBlock("EFAP", bytes, 2));
    EXPECT_EQ(0x54, bytes[0]);
    EXPECT_EQ(0xF0, bytes[1]);
}

TEST_F(StylesFile, TwoStylesOfOneNameShareTheLaterSection)
{
    AddStyle("Same", 1);
    CStyles* later = AddStyle("Same", 9);
    ASSERT_TRUE(Save(0));
    Load();
    ASSERT_EQ(2, loaded.GetSize());
    ExpectSameStyle(*later, *loaded[0]);
    ExpectSameStyle(*later, *loaded[1]);
}

TEST_F(StylesFile, EmptyArrayAndMissingFile)
{
    EXPECT_EQ(0, Load());
    EXPECT_EQ(0, loaded.GetSize());

    // The selection is stored as given, although an empty list has no style 3.
    ASSERT_TRUE(Save(3));
    EXPECT_EQ(CString("0"), RawValue("Styles", "count"));
    EXPECT_EQ(CString("3"), RawValue("Styles", "cursel"));
}

// A block that is short, of odd length or holds other letters is not read at all.
TEST_F(StylesFile, DamagedBlocksLeaveTheFormatsEmpty)
{
    CString full(std::string(376, 'B').c_str());
    struct { CString text; bool taken; } cases[] = {
        { full, true },
        { full + "CD", true },           // longer: its first 188 bytes
        { full.Left(374), false },       // one byte short
        { full.Left(375), false },       // odd length
        { full + "C", false },
        { full.Left(300) + "ZZ" + full.Mid(302), false },
        { "", false },
    };
    for (auto& c : cases) {
        // The character block gets the same surplus or shortfall as the paragraph block: 374
        // letters there make 166 here.
        CString text = "[Styles]\r\ncount=1\r\nstyle0=S\r\n[S]\r\nParaFormat=" + c.text +
                       "\r\nCharFormat=" + c.text.Left(168 + (c.text.GetLength() - 376)) + "\r\n";
        WriteRaw(text);
        CStylesStore::Clear(loaded);
        Load();
        ASSERT_EQ(1, loaded.GetSize());
        const BYTE* pf = (const BYTE*)&loaded[0]->m_pf;
        // Two letters B make the byte 0x11. A block that is taken still gets cbSize 188, not the
        // 0x11111111 its letters spell, while a refused one leaves 0.
        EXPECT_EQ(c.taken ? 0x11 : 0, pf[20]) << c.text.GetLength();
        EXPECT_EQ(c.taken ? 188u : 0u, loaded[0]->m_pf.cbSize);
    }
}

TEST_F(StylesFile, HugeOrNegativeCountStopsAtTheLastNamedStyle)
{
    // Only style0 and style1 are named in the file, so each of these counts must end at two
    // styles.
    for (const char* count : { "4294967295", "99999999", "-1", "1001" }) {
        WriteRaw(CString("[Styles]\r\ncount=") + count + "\r\nstyle0=A\r\nstyle1=B\r\ncursel=1\r\n");
        CStylesStore::Clear(loaded);
        EXPECT_EQ(1, Load());
        ASSERT_EQ(2, loaded.GetSize()) << count;
        EXPECT_EQ(CString("B"), loaded[1]->m_strName);
    }
    // a sane count is taken as written, names or not
    WriteRaw("[Styles]\r\ncount=3\r\nstyle0=A\r\nstyle1=B\r\n");
    CStylesStore::Clear(loaded);
    Load();
    EXPECT_EQ(3, loaded.GetSize());
}

TEST_F(StylesFile, FailedWriteKeepsTheStoredFile)
{
    AddStyle("Kept", 1);
    ASSERT_TRUE(Save(0));
    CStylesStore::Clear(saved);
    AddStyle("Lost", 2);
    // A directory in place of the temporary file blocks the write. Creating it also proves that
    // the first Save left nothing under that name.
    ASSERT_TRUE(::CreateDirectoryA(AppPath("StylesStoreTest.ini.tmp"), nullptr));

    EXPECT_FALSE(Save(0));
    EXPECT_EQ(settings->m_sFileName, CString("VlmSettings.ini"));
    Load();
    ASSERT_EQ(1, loaded.GetSize());
    EXPECT_EQ(CString("Kept"), loaded[0]->m_strName);
}

}
