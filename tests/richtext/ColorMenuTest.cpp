/*
 * Checks the colour behind each command id from 33200 up, and that ids without a colour of their
 * own fall back to the window text colour.
 */
#include <gtest/gtest.h>
#include "richtext/ColorMenu.h"

TEST(ColorMenuTest, EveryItemHasItsColour)
{
    // A COLORREF is laid out as 0x00BBGGRR: 0x0000FF is red, 0xFF0000 is blue.
    const COLORREF kExpected[] = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0,
        0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x0A80F5,
    };
    for (UINT i = 0; i < sizeof kExpected / sizeof kExpected[0]; ++i)
        EXPECT_EQ(kExpected[i], GetColorOfId(33200 + i)) << 33200 + i;
    EXPECT_NE(GetColorOfId(33201), GetColorOfId(33205)) << "Purple is not Maroon";
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), GetColorOfId(33218));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), GetColorOfId(40000));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), GetColorOfId(33217)) << "Custom without a remembered colour";
}
