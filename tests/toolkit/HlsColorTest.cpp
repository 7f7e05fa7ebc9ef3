/*
 * Checks the conversion from RGB to hue, lightness and saturation and back against worked values,
 * then runs two image processors over a 2 x 2 picture. The tables compare floats within a small
 * tolerance but packed colours exactly, because the way back truncates. Both processors read the
 * same source array and write to the same destination, so the destination still holds the earlier
 * result when the next run starts.
 */
#include <gtest/gtest.h>
#include "toolkit/HlsColor.h"
#include "toolkit/ImageGrayer.h"
#include "toolkit/ImageHigh.h"

TEST(HlsColor, ConvertsRgbToHueLightnessSaturation)
{
    // Lightness is (max + min) / 510. For 200, 100, 100 that is 300 / 510, above one half, so the
    // saturation divides the spread of 100 by 510 - 300 = 210.
    struct { COLORREF rgb; float hue, lightness, saturation; } cases[] = {
        { RGB(255, 0, 0), 360, 0.5f, 1 },  // red: the first test gives 360, which stays
        { RGB(0, 255, 0), 120, 0.5f, 1 },
        { RGB(0, 0, 255), 240, 0.5f, 1 },
        { RGB(128, 128, 128), 0, 256 / 510.0f, 0 },
        { RGB(255, 255, 255), 0, 1, 0 },
        { RGB(255, 255, 0), 60, 0.5f, 1 },  // red and green both max: green's test wins
        { RGB(200, 100, 100), 360, 300 / 510.0f, 100 / 210.0f },
    };
    for (auto& c : cases) {
        CHlsColor hls(c.rgb);
        EXPECT_NEAR(c.hue, hls.GetHue(), 1e-3) << std::hex << c.rgb;
        EXPECT_NEAR(c.lightness, hls.GetLightness(), 1e-5) << std::hex << c.rgb;
        EXPECT_NEAR(c.saturation, hls.GetSaturation(), 1e-5) << std::hex << c.rgb;
    }
}

TEST(HlsColor, ConvertsBackWithTruncation)
{
    struct { float hue, lightness, saturation; COLORREF rgb; } cases[] = {
        { 360, 0.5f, 1, RGB(255, 0, 0) },
        { 0, 0.5f, 0, RGB(127, 127, 127) },  // 127.5 truncated
        { 120, 0.25f, 1, RGB(0, 127, 0) },
        { 240, 0.75f, 1, RGB(127, 127, 255) },
    };
    for (auto& c : cases)
        EXPECT_EQ(c.rgb, CHlsColor(c.hue, c.lightness, c.saturation).GetColor()) << c.hue << " " << c.lightness;
    CHlsColor red(RGB(255, 0, 0));
    red.SetLightness(red.GetLightness());
    EXPECT_EQ(RGB(255, 0, 0), red.GetColor()) << "pure red survives the round trip";
}

TEST(ImageProcessors, GreyAndLightnessLeaveTheKeyAndKeepTheSize)
{
    const COLORREF key = RGB(255, 0, 255);
    // A plain mean of 100, 150 and 200 would be 150; the grey of 140 expected below shows that the
    // channels are weighted.
    RGBX src[4] = { RGBX(100, 150, 200), RGBX(key), RGBX(255, 255, 255), RGBX(128, 128, 128) };
    src[1].btUnused = 7;  // the key is copied whole
    RGBX dest[4];
    CImageGrayer gray;
    gray.SetColorKey(key);
    ASSERT_TRUE(gray.ProcessPixels(src, CSize(2, 2), dest, CSize(2, 2)));
    EXPECT_EQ(140, dest[0].btRed);
    EXPECT_EQ(140, dest[0].btGreen);
    EXPECT_EQ(140, dest[0].btBlue);
    EXPECT_TRUE(dest[1].Equals(RGBX(key)));
    EXPECT_EQ(7, dest[1].btUnused);

    CImageHigh high(0.08f);
    high.SetColorKey(key);
    ASSERT_TRUE(high.ProcessPixels(src, CSize(2, 2), dest, CSize(2, 2)));
    EXPECT_TRUE(dest[1].Equals(RGBX(key)));
    EXPECT_EQ(7, dest[1].btUnused);
    EXPECT_TRUE(dest[2].Equals(RGBX(255, 255, 255))) << "white is already at lightness 1";
    // grey 128: lightness 256/510 + 0.08, saturation 0
    BYTE g = (BYTE)((256 / 510.0f + 0.08f) * 255);
    // 256 / 510 + 0.08 is about 0.582, times 255 about 148.4, which the cast cuts to 148.
    EXPECT_TRUE(dest[3].Equals(RGBX(g, g, g)));
    EXPECT_EQ(CSize(3, 5), high.CalcDestSize(CSize(3, 5)));

    CImageHigh none(0);
    ASSERT_TRUE(none.ProcessPixels(src, CSize(2, 2), dest, CSize(2, 2)));
    EXPECT_TRUE(dest[3].Equals(src[3])) << "no change: no conversion";
}
