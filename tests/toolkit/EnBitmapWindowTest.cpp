/*
 * Checks the colour processing of CEnBitmap one pixel at a time. MakeStrip() turns a list of
 * colours into a one-row bitmap, the test runs a filter over it, and At() reads a pixel back for
 * comparison with a value worked out beforehand. Pixels of the key colour must come through
 * unchanged.
 */
#include <gtest/gtest.h>
#include <vector>
#include "toolkit/EnBitmap.h"

namespace {

const COLORREF kKey = RGB(255, 0, 255);

// A one-row bitmap of the given colours.
void MakeStrip(CEnBitmap& bitmap, const std::vector<COLORREF>& colors)
{
    std::vector<RGBX> pixels;
    for (COLORREF c : colors)
        pixels.push_back(RGBX(c));
    HDC hdc = ::GetDC(nullptr);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdc, (int)colors.size(), 1);
    BITMAPINFO info = {};
    // The negative height declares the rows top-down, and 32 bits per pixel match the layout of
    // RGBX.
    info.bmiHeader = { sizeof(BITMAPINFOHEADER), (LONG)colors.size(), -1, 1, 32, BI_RGB };
    ::SetDIBits(hdc, hbm, 0, 1, pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hdc);
    bitmap.Attach(hbm);
}

COLORREF At(CEnBitmap& bitmap, int x)
{
    std::vector<RGBX> pixels = bitmap.GetDIBits32();
    // The bitmap has a single row, so x alone is the index; at() throws if it lies outside the
    // strip.
    const RGBX& p = pixels.at(x);
    return RGB(p.btRed, p.btGreen, p.btBlue);
}

}  // namespace

TEST(EnBitmap, DisabledAndNormalLooksOfAToolbarStrip)
{
    // worked out in single precision: grey, then +0.08 lightness three times (truncating
    // each time), or +0.04 twice; red's 254 is 0.99999994 x 255 truncated
    struct { COLORREF source, disabled, normal; } cases[] = {
        { RGB(100, 150, 200), RGB(200, 200, 200), RGB(130, 170, 210) },
        { RGB(0, 0, 0), RGB(60, 60, 60), RGB(20, 20, 20) },
        { RGB(255, 0, 0), RGB(136, 136, 136), RGB(254, 40, 40) },
        { RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255) },
        { kKey, kKey, kKey },
    };
    std::vector<COLORREF> strip;
    for (auto& c : cases)
        strip.push_back(c.source);
    CEnBitmap disabled, normal;
    MakeStrip(disabled, strip);
    MakeStrip(normal, strip);
    ASSERT_TRUE(disabled.GrayAndLighten(kKey));
    ASSERT_TRUE(normal.Lighten(kKey));
    BITMAP bm = {};
    disabled.GetBitmap(&bm);
    EXPECT_EQ((LONG)strip.size(), bm.bmWidth);
    EXPECT_EQ(1, bm.bmHeight);
    for (size_t i = 0; i < strip.size(); ++i) {
        EXPECT_EQ(cases[i].disabled, At(disabled, (int)i)) << i;
        EXPECT_EQ(cases[i].normal, At(normal, (int)i)) << i;
    }
}

TEST(EnBitmap, ProcessingNeedsABitmapAndAnEmptyListChangesNothing)
{
    CEnBitmap none;
    // Without an attached bitmap the filter reports failure.
    EXPECT_FALSE(none.GrayImage());
    CEnBitmap one;
    MakeStrip(one, { RGB(100, 150, 200) });
    // An empty list of processors still counts as success.
    EXPECT_TRUE(one.ProcessImage(std::vector<C32BitImageProcessor*>{}));
    EXPECT_EQ(RGB(100, 150, 200), At(one, 0));
    EXPECT_TRUE(one.GrayImage());
    // This is the grey before any lightening. Three steps of about 20 make it the 200 expected of
    // the disabled look above.
    EXPECT_EQ(RGB(140, 140, 140), At(one, 0));
    EXPECT_FALSE(CEnBitmap::Fill(nullptr, CSize(1, 1), 0));
}
