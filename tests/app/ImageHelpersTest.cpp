/*
 * Checks pixel replacement on plain byte buffers and the sorting of string arrays, with no window
 * or bitmap needed.
 */
#include <gtest/gtest.h>
#include <vector>
#include "app/ImageHelpers.h"
#include "app/ListHelpers.h"
#include "framework/StringArray.h"

namespace {

// A 3 x 2 strip, rows padded to 12 bytes; the padding holds the key colour too.
TEST(ImageHelpers, KeyColourReplacedEverywhereButInRowPadding)
{
    const BYTE M[3] = { 0xFF, 0x00, 0xFF };  // magenta as blue, green, red
    const BYTE K[3] = { 0x10, 0x20, 0x30 };
    std::vector<BYTE> bits = {
        M[0], M[1], M[2], K[0], K[1], K[2], M[0], M[1], M[2], 0xFF, 0x00, 0xFF,
        K[0], K[1], K[2], M[0], M[1], M[2], K[0], K[1], K[2], 0xFF, 0x00, 0xFF,
    };
    // 3 pixels take 9 bytes, so the last 3 of each 12-byte row are padding and must stay as they
    // are.
    ReplacePixelBackground(bits.data(), 3, 2, 12, RGB(1, 2, 3));
    // RGB(1, 2, 3) has red 1 and blue 3; stored blue first, it reads 3, 2, 1.
    const BYTE N[3] = { 3, 2, 1 };
    std::vector<BYTE> expected = {
        N[0], N[1], N[2], K[0], K[1], K[2], N[0], N[1], N[2], 0xFF, 0x00, 0xFF,
        K[0], K[1], K[2], N[0], N[1], N[2], K[0], K[1], K[2], 0xFF, 0x00, 0xFF,
    };
    EXPECT_EQ(expected, bits);
}

TEST(ImageHelpers, BadGeometryChangesNothing)
{
    std::vector<BYTE> bits(12, 7);
    std::vector<BYTE> before = bits;
    // 4 pixels need 12 bytes, more than the 9 given, so nothing may be written.
    ReplacePixelBackground(bits.data(), 4, 1, 9, RGB(0, 0, 0));  // stride shorter than a row
    ReplacePixelBackground(nullptr, 4, 1, 12, RGB(0, 0, 0));
    EXPECT_EQ(before, bits);
}

TEST(ListHelpers, SortsCaseSensitivelyAscending)
{
    CStringArray a;
    for (const char* s : { "beta", "Alpha", "alpha", "", "Beta", "beta" })
        a.Add(s);
    SortStringArray(a);
    // Capitals come before small letters, the empty string comes first, and duplicates are kept.
    const char* expected[] = { "", "Alpha", "Beta", "alpha", "beta", "beta" };
    ASSERT_EQ(6, a.GetSize());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(CString(expected[i]), a[i]) << i;
}

}  // namespace
