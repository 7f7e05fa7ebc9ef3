/*
 * Checks the style record that holds a character format and a paragraph format as raw structures.
 * One test looks at a new style, the other builds both blocks byte by byte, copies them over the
 * structures and reads the fields back. A changed field order, width or packing therefore shows up
 * here before it misreads stored styles.
 */
#include "model/Styles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Callers name T explicitly, because it sets how many bytes are written. memcpy works at unaligned
// offsets too; nothing checks the range, so nOffset plus the size of T must stay within the block.
template <class T>
void PutAt(std::vector<BYTE>& block, size_t nOffset, T value)
{
    memcpy(&block[nOffset], &value, sizeof value);
}
}

TEST(Styles, NewStyleIsEmptyWithZeroedFormats)
{
    CStyles style;
    EXPECT_TRUE(style.m_strName.IsEmpty());
    EXPECT_TRUE(style.m_strTime.IsEmpty());
    EXPECT_TRUE(style.m_strHotKey.IsEmpty());
    EXPECT_EQ(0, style.m_wVirtualKeyCode);
    EXPECT_EQ(0, style.m_wModifiers);
    // One zero block serves both comparisons, which needs the paragraph format to be the larger of
    // the two. Comparing memory covers the padding as well as the named fields.
    const std::vector<BYTE> zeros(CStyles::kParaFormatBytes, 0);
    EXPECT_EQ(0, memcmp(&style.m_cf, zeros.data(), CStyles::kCharFormatBytes));
    EXPECT_EQ(0, memcmp(&style.m_pf, zeros.data(), CStyles::kParaFormatBytes));
}

// The blocks of "Styles.ini" are the structures' bytes: a block made by hand at the
// fixed offsets reads as the fields.
TEST(Styles, FormatBlocksHaveTheFixedByteLayout)
{
    std::vector<BYTE> cf(CStyles::kCharFormatBytes, 0);
    PutAt<UINT32>(cf, 0, 84);
    PutAt<DWORD>(cf, 4, CFM_BOLD | CFM_FACE | CFM_BACKCOLOR);
    PutAt<DWORD>(cf, 8, CFE_BOLD);
    PutAt<INT32>(cf, 12, 240);
    // Negative values here and below show that the offset, spacing and indent fields are read as
    // signed.
    PutAt<INT32>(cf, 16, -20);
    PutAt<DWORD>(cf, 20, RGB(1, 2, 3));
    cf[24] = ANSI_CHARSET;
    cf[25] = 0x22;
    // Eleven letters and the terminating zero make 12 bytes.
    memcpy(&cf[26], "Courier New", 12);
    PutAt<WORD>(cf, 60, FW_BOLD);
    PutAt<SHORT>(cf, 62, -3);
    PutAt<DWORD>(cf, 64, RGB(250, 251, 252));
    PutAt<DWORD>(cf, 68, 0x409);
    PutAt<SHORT>(cf, 76, 5);
    PutAt<WORD>(cf, 78, 7);
    cf[80] = CFU_UNDERLINEDOUBLE;
    cf[81] = 2;
    cf[82] = 9;

    std::vector<BYTE> pf(CStyles::kParaFormatBytes, 0);
    PutAt<UINT32>(pf, 0, 188);
    PutAt<DWORD>(pf, 4, 0x800001FF);
    PutAt<WORD>(pf, 8, PFN_BULLET);
    PutAt<INT32>(pf, 12, 720);
    PutAt<INT32>(pf, 16, 360);
    PutAt<INT32>(pf, 20, -180);
    PutAt<WORD>(pf, 24, PFA_CENTER);
    PutAt<SHORT>(pf, 26, 2);
    PutAt<INT32>(pf, 28, 1440);
    // The 32 tab stops take 4 bytes each from offset 28. The last one starts at 28 + 31 * 4 = 152
    // and ends at 156, where the space before the paragraph begins, so filling both ends pins the
    // length of the array.
    PutAt<INT32>(pf, 28 + 31 * 4, 99999);
    PutAt<INT32>(pf, 156, 120);
    PutAt<INT32>(pf, 160, 60);
    PutAt<INT32>(pf, 164, 480);
    pf[170] = 4;
    PutAt<WORD>(pf, 176, 3);
    PutAt<WORD>(pf, 186, 0x0F);

    CStyles style;
    // The blocks are copied at their own size, so the two byte constants must not exceed the
    // structures.
    memcpy(&style.m_cf, cf.data(), cf.size());
    memcpy(&style.m_pf, pf.data(), pf.size());

    EXPECT_EQ(84u, style.m_cf.cbSize);
    EXPECT_EQ(DWORD(CFE_BOLD), style.m_cf.dwEffects);
    EXPECT_EQ(240, style.m_cf.yHeight);
    EXPECT_EQ(-20, style.m_cf.yOffset);
    EXPECT_EQ(RGB(1, 2, 3), style.m_cf.crTextColor);
    EXPECT_EQ(0x22, style.m_cf.bPitchAndFamily);
    EXPECT_STREQ("Courier New", style.m_cf.szFaceName);
    EXPECT_EQ(FW_BOLD, style.m_cf.wWeight);
    EXPECT_EQ(-3, style.m_cf.sSpacing);
    EXPECT_EQ(RGB(250, 251, 252), style.m_cf.crBackColor);
    EXPECT_EQ(0x409u, style.m_cf.lcid);
    EXPECT_EQ(5, style.m_cf.sStyle);
    EXPECT_EQ(7, style.m_cf.wKerning);
    EXPECT_EQ(CFU_UNDERLINEDOUBLE, style.m_cf.bUnderlineType);
    EXPECT_EQ(2, style.m_cf.bAnimation);
    EXPECT_EQ(9, style.m_cf.bRevAuthor);

    EXPECT_EQ(188u, style.m_pf.cbSize);
    EXPECT_EQ(0x800001FFu, style.m_pf.dwMask);
    EXPECT_EQ(PFN_BULLET, style.m_pf.wNumbering);
    EXPECT_EQ(720, style.m_pf.dxStartIndent);
    EXPECT_EQ(360, style.m_pf.dxRightIndent);
    EXPECT_EQ(-180, style.m_pf.dxOffset);
    EXPECT_EQ(PFA_CENTER, style.m_pf.wAlignment);
    EXPECT_EQ(2, style.m_pf.cTabCount);
    EXPECT_EQ(1440, style.m_pf.rgxTabs[0]);
    EXPECT_EQ(99999, style.m_pf.rgxTabs[31]);
    EXPECT_EQ(120, style.m_pf.dySpaceBefore);
    EXPECT_EQ(60, style.m_pf.dySpaceAfter);
    EXPECT_EQ(480, style.m_pf.dyLineSpacing);
    EXPECT_EQ(4, style.m_pf.bLineSpacingRule);
    EXPECT_EQ(3, style.m_pf.wNumberingStart);
    EXPECT_EQ(0x0F, style.m_pf.wBorders);
}
