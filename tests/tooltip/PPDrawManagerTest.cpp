/*
 * Checks the drawing helpers by painting on small memory canvases and reading single pixels back.
 * Colour arithmetic is tested on plain values first, then gradients, fills, frames, tiling and
 * blending, and last bitmaps and icons with key colour, effects and shadows. Backgrounds are often
 * chosen to differ from the colours drawn, so that an untouched pixel can be told from a painted
 * one. Handles made in a test are released there, after being taken out of their device context.
 */
#include <gtest/gtest.h>
#include "support/MemoryCanvas.h"
#include "tooltip/PPDrawManager.h"

TEST(PPDrawManager, ColourOperations)
{
    // Fractions are cut off, so 101 darkened by 0.5 is 50. Lightening adds the factor's share and
    // stops at 255: 200 by 0.5 would be 300. Mixing sums the weighted channels, here 200 x 0.25 =
    // 50 for red and 200 x 0.75 = 150 for green. A factor outside 0 to 1 gives the colour back
    // unchanged.
    struct Case { const char* what; COLORREF got, want; } cases[] = {
        {"grey of red", CPPDrawManager::GrayColor(RGB(255, 0, 0)), RGB(76, 76, 76)},
        {"grey of (100,150,200)", CPPDrawManager::GrayColor(RGB(100, 150, 200)), RGB(140, 140, 140)},
        {"grey of white", CPPDrawManager::GrayColor(RGB(255, 255, 255)), RGB(255, 255, 255)},
        {"invert", CPPDrawManager::InvertColor(RGB(255, 0, 100)), RGB(0, 255, 155)},
        {"darken 0.5", CPPDrawManager::DarkenColor(RGB(200, 101, 50), 0.5), RGB(100, 50, 25)},
        {"darken 0", CPPDrawManager::DarkenColor(RGB(200, 101, 50), 0.0), RGB(0, 0, 0)},
        {"darken 1.0 unchanged", CPPDrawManager::DarkenColor(RGB(200, 101, 50), 1.0), RGB(200, 101, 50)},
        {"darken 1.5 unchanged", CPPDrawManager::DarkenColor(RGB(200, 101, 50), 1.5), RGB(200, 101, 50)},
        {"darken -0.1 unchanged", CPPDrawManager::DarkenColor(RGB(200, 101, 50), -0.1), RGB(200, 101, 50)},
        {"lighten 0.5", CPPDrawManager::LightenColor(RGB(200, 100, 50), 0.5), RGB(255, 150, 75)},
        {"lighten 1", CPPDrawManager::LightenColor(RGB(100, 10, 0), 1.0), RGB(200, 20, 0)},
        {"lighten 0 unchanged", CPPDrawManager::LightenColor(RGB(100, 10, 0), 0.0), RGB(100, 10, 0)},
        {"lighten -1 unchanged", CPPDrawManager::LightenColor(RGB(100, 10, 0), -1.0), RGB(100, 10, 0)},
        {"lighten 1.5 unchanged", CPPDrawManager::LightenColor(RGB(100, 10, 0), 1.5), RGB(100, 10, 0)},
        {"mix", CPPDrawManager::MixColors(RGB(200, 0, 100), 0.25, RGB(0, 200, 100), 0.75), RGB(50, 150, 100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, c.got) << c.what;
    // The factor 2.0 is out of range and leaves the colour as it is, but the high byte must still
    // be cleared.
    EXPECT_EQ(0u, CPPDrawManager::DarkenColor(0xFF000000 | RGB(1, 2, 3), 2.0) >> 24) << "high byte is 0";
}

TEST(PPDrawManager, GradientBandsHave64StepsAndStopShortOfTheEndColour)
{
    MemoryCanvas canvas(128, 4);
    CPPDrawManager dm;
    dm.GradientFill(canvas.Dc(), 0, 0, 128, 4, RGB(0, 0, 0), RGB(255, 128, 64), TRUE);
    // At 128 pixels each of the 64 bands is 2 wide. Band k has k/64 of the way to the end colour,
    // so the last one, 63, has red 63 x 255 / 64 = 251 and the end colour itself is not reached.
    for (int k : {0, 1, 31, 63})
    {
        const COLORREF want = RGB(k * 255 >> 6, k * 128 >> 6, k * 64 >> 6);
        EXPECT_EQ(want, canvas.Pixel(2 * k, 1)) << "band " << k << " starts at " << 2 * k;
        EXPECT_EQ(want, canvas.Pixel(2 * k + 1, 3)) << "band " << k;
    }
    EXPECT_NE(RGB(255, 128, 64), canvas.Pixel(127, 0));

    // 32 pixels: half the bands are empty and skipped.
    MemoryCanvas narrow(4, 32);
    // Band k ends at (k + 1) x 32 / 64, rounded down, so the even bands have no height and pixel y
    // shows band 2y + 1.
    dm.GradientFill(narrow.Dc(), 0, 0, 4, 32, RGB(0, 0, 0), RGB(0, 0, 256 - 1), FALSE);
    EXPECT_EQ(RGB(0, 0, 1 * 255 >> 6), narrow.Pixel(0, 0)) << "band 0 is empty, pixel 0 is band 1";
    EXPECT_EQ(RGB(0, 0, 3 * 255 >> 6), narrow.Pixel(0, 1)) << "pixel 1 is band 3";
    EXPECT_EQ(RGB(0, 0, 63 * 255 >> 6), narrow.Pixel(0, 31));
}

TEST(PPDrawManager, FillEffectsCoverTheRectangle)
{
    CPPDrawManager dm;
    const RECT rc = {2, 2, 42, 32};
    // The loop runs past both ends of the effect range, since numbers outside it must still fill,
    // with the first colour.
    for (int effect = -3; effect <= 17; effect++)
    {
        MemoryCanvas canvas(44, 34, RGB(1, 2, 3));
        dm.FillEffect(canvas.Dc(), effect, &rc, RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), 10, 0);
        // This value is drawn as well, but nothing is expected of its result.
        if (effect == -1)
            continue;
        // The points diagonally outside two corners: right 42 and bottom 32 are already beyond the
        // rectangle.
        EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(1, 1)) << effect;
        EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(42, 32)) << effect;
        // For the effects 1 to 15 the exact colours are left open, but all 40 x 30 = 1200 pixels
        // must differ from the background, so a gap in a pattern shows.
        if (effect <= 0 || effect >= 16)
            EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(20, 20)) << effect << " fills solid";
        else
            EXPECT_EQ(40 * 30, canvas.CountOther(RECT{2, 2, 42, 32}, RGB(1, 2, 3))) << effect;
    }
    // Centre gradients: the first colour at both edges, the third in the middle.
    MemoryCanvas canvas(128, 2);
    const RECT all = {0, 0, 128, 2};
    // Each half is 64 pixels, one for each band. Pixel 63 is the last band of the first half, blue
    // 251, and pixel 64 starts the second half with the full third colour.
    dm.FillEffect(canvas.Dc(), CPPDrawManager::EFFECT_HCGRADIENT, &all, RGB(0, 0, 0), 0, RGB(0, 0, 255));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(0, 0));
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(64, 0));
    EXPECT_EQ(RGB(0, 0, 63 * 255 >> 6), canvas.Pixel(63, 0));
    // A texture with blend 100 is the first colour everywhere.
    dm.FillEffect(canvas.Dc(), CPPDrawManager::EFFECT_METAL, &all, RGB(9, 8, 7), 0, RGB(0, 0, 255), 0, 100);
    EXPECT_EQ(0, canvas.CountOther(all, RGB(9, 8, 7)));
    // The width is 0. There is nothing to compare, the call just has to return.
    const RECT empty = {5, 5, 5, 9};
    dm.FillEffect(canvas.Dc(), CPPDrawManager::EFFECT_NOISE, &empty, 0, 0, 0);
}

TEST(PPDrawManager, NoiseTextureOfGranularityZeroStaysNearTheSecondColour)
{
    CPPDrawManager dm;
    MemoryCanvas canvas(20, 20);
    const RECT rc = {0, 0, 20, 20};
    // With the second and third colours both black, what is left of white gives the red value: 1 x
    // 255 / 128 is 1 and 2 x 255 / 128 is 3, hence the limit of 3 below.
    dm.FillEffect(canvas.Dc(), CPPDrawManager::EFFECT_NOISE, &rc, RGB(255, 255, 255), RGB(0, 0, 0),
                  RGB(0, 0, 0), 0, 0);
    // index 128 or 129: (1 or 2) x white / 128 + ... of black
    for (int y = 0; y < 20; y += 5)
        for (int x = 0; x < 20; x += 5)
            EXPECT_LE(GetRValue(canvas.Pixel(x, y)), 3) << x << "," << y;
}

TEST(PPDrawManager, FramesAndLines)
{
    CPPDrawManager dm;
    MemoryCanvas canvas(40, 40);
    // The second pair of numbers is the right and bottom position, not a size: the edges checked
    // lie on 30 itself. The first colour goes to the left and top, the second to the right and
    // bottom.
    dm.DrawFrame(canvas.Dc(), 5, 5, 30, 30, RGB(255, 0, 0), RGB(0, 0, 255), CPPDrawManager::PEN_SOLID, 1);
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(5, 15)) << "left edge";
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(15, 5)) << "top edge";
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(30, 15)) << "right edge";
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(15, 30)) << "bottom edge";

    MemoryCanvas blank(40, 40);
    const RECT all = {0, 0, 40, 40};
    // A null pen or a width of 0 must draw nothing, for frames and lines alike, so the canvas
    // stays white throughout.
    dm.DrawFrame(blank.Dc(), 5, 5, 30, 30, 0, 0, CPPDrawManager::PEN_NULL, 3);
    dm.DrawFrame(blank.Dc(), 5, 5, 30, 30, 0, 0, CPPDrawManager::PEN_SOLID, 0);
    dm.DrawLine(blank.Dc(), 0, 0, 30, 0, 0, CPPDrawManager::PEN_NULL, 1);
    dm.DrawLine(blank.Dc(), 0, 0, 30, 0, 0, CPPDrawManager::PEN_SOLID, 0);
    EXPECT_EQ(0, blank.CountOther(all, RGB(255, 255, 255)));

    // With width 1 the outer frame is on 0, the gap on 1 and the inner frame on 2.
    dm.DrawFrame(blank.Dc(), 0, 0, 40, 40, 0, 0, CPPDrawManager::PEN_DOUBLE, 1);
    EXPECT_EQ(RGB(0, 0, 0), blank.Pixel(2, 20)) << "inner frame 2 x width further in";
    EXPECT_EQ(RGB(255, 255, 255), blank.Pixel(1, 20));

    MemoryCanvas lines(40, 40);
    // The second line of a double one is also 2 x width away: from y = 10 to 12 here, and from x =
    // 5 to 7 for the vertical line.
    dm.DrawLine(lines.Dc(), 5, 10, 30, 10, RGB(0, 255, 0), CPPDrawManager::PEN_DOUBLE, 1);
    EXPECT_EQ(RGB(0, 255, 0), lines.Pixel(10, 10));
    EXPECT_EQ(RGB(0, 255, 0), lines.Pixel(10, 12)) << "second line below a horizontal one";
    dm.DrawLine(lines.Dc(), 5, 20, 5, 35, RGB(0, 0, 255), CPPDrawManager::PEN_DOUBLE, 1);
    EXPECT_EQ(RGB(0, 0, 255), lines.Pixel(7, 25)) << "right of a vertical one";
}

TEST(PPDrawManager, TileAndBlend)
{
    CPPDrawManager dm;
    MemoryCanvas tile(2, 2, RGB(10, 20, 30));
    ::SetPixel(tile.Dc(), 0, 0, RGB(200, 0, 0));
    MemoryCanvas canvas(7, 5);
    // The area starts at (1, 1), 5 wide and 3 high, and the tile repeats from that corner. Pixel
    // (5, 3) is 4 and 2 steps in, both even, so it is the tile's red corner again; (4, 2) is 3 and
    // 1 steps in and shows the other colour. The third column of tiles would reach x = 6 and is
    // cut.
    dm.TileBlt(canvas.Dc(), 1, 1, 5, 3, tile.Dc(), 0, 0, 2, 2);
    EXPECT_EQ(RGB(200, 0, 0), canvas.Pixel(1, 1));
    EXPECT_EQ(RGB(200, 0, 0), canvas.Pixel(5, 3));
    EXPECT_EQ(RGB(10, 20, 30), canvas.Pixel(4, 2));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(6, 1)) << "cut at the right edge";
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(1, 4)) << "cut at the bottom edge";

    MemoryCanvas src(4, 4, RGB(200, 100, 0));
    MemoryCanvas dest(4, 4, RGB(0, 100, 200));
    // The last number is the share of the source in percent: 0 leaves the target alone, 50
    // averages (200, 100, 0) and (0, 100, 200) to (100, 100, 100), and 100 replaces it.
    dm.BlendBlt(dest.Dc(), 0, 0, 4, 4, src.Dc(), 0, 0, 0);
    EXPECT_EQ(RGB(0, 100, 200), dest.Pixel(1, 1));
    dm.BlendBlt(dest.Dc(), 0, 0, 2, 2, src.Dc(), 0, 0, 50);
    EXPECT_EQ(RGB(100, 100, 100), dest.Pixel(1, 1));
    // Just the 2 x 2 corner was blended, so this pixel is still the old colour.
    EXPECT_EQ(RGB(0, 100, 200), dest.Pixel(2, 2));
    dm.BlendBlt(dest.Dc(), 0, 0, 4, 4, src.Dc(), 0, 0, 100);
    EXPECT_EQ(RGB(200, 100, 0), dest.Pixel(3, 3));
}

namespace {
// A 4 x 4 bitmap: magenta key everywhere but a red 2 x 2 square at the top left.
HBITMAP MakeKeyedBitmap()
{
    MemoryCanvas canvas(4, 4, RGB(255, 0, 255));
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HDC hScreen = ::GetDC(nullptr);
    // Made for the screen and not for hDC, because a new memory context holds a monochrome bitmap
    // and would give another one like it.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 4, 4);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    ::BitBlt(hDC, 0, 0, 4, 4, canvas.Dc(), 0, 0, SRCCOPY);
    RECT rc = {0, 0, 2, 2};
    HBRUSH hBrush = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    // The caller owns the bitmap and has to delete it. It is no longer selected in a context, so
    // it can be selected into another.
    return hBitmap;
}
}

TEST(PPDrawManager, BitmapsKeepTheKeyTransparentAndApplyEffects)
{
    CPPDrawManager dm;
    HBITMAP hBitmap = MakeKeyedBitmap();
    EXPECT_EQ(4, CPPDrawManager::GetBitmapSize(hBitmap).cx);
    EXPECT_EQ(0, CPPDrawManager::GetBitmapSize(nullptr).cx);

    MemoryCanvas canvas(20, 20, RGB(0, 200, 0));
    // Drawn at (2, 2), the red square covers 2 to 3 in both directions, and (5, 5) is the bitmap's
    // last pixel, which has the key colour.
    dm.DrawBitmap(canvas.Dc(), 2, 2, 4, 4, hBitmap, TRUE, RGB(255, 0, 255), 0, FALSE, 0, 0, 0, 0, 0);
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(3, 3));
    EXPECT_EQ(RGB(0, 200, 0), canvas.Pixel(5, 5)) << "key pixels let the background through";

    dm.DrawBitmap(canvas.Dc(), 10, 2, 4, 4, hBitmap, TRUE, RGB(255, 0, 255), CPPDrawManager::IMAGE_EFFECT_GRAYEN,
                  FALSE, 0, 0, 0, 0, 0);
    const COLORREF grey = canvas.Pixel(10, 2);
    // Equal channels are all that is asked of the grey, not a certain brightness.
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetRValue(grey), GetBValue(grey));

    // Hard shadow of grey 128: the covered background goes to 128/255 of its value.
    MemoryCanvas shadowed(20, 20, RGB(0, 200, 0));
    // The picture is at (2, 2) and its shadow 2 further, so the red square's shadow covers 4 to 5.
    // There green 200 becomes 200 x 128 / 255 = 100. Pixel (7, 7) is where the shadow of the last
    // key pixel would fall.
    dm.DrawBitmap(shadowed.Dc(), 2, 2, 4, 4, hBitmap, TRUE, RGB(255, 0, 255), CPPDrawManager::IMAGE_EFFECT_SHADOW,
                  TRUE, 2, 2, 0, 0, RGB(128, 128, 128));
    EXPECT_EQ(RGB(0, 200 * 128 / 255, 0), shadowed.Pixel(5, 5)) << "shadow beside the picture";
    EXPECT_EQ(RGB(255, 0, 0), shadowed.Pixel(3, 3)) << "picture over its shadow";
    EXPECT_EQ(RGB(0, 200, 0), shadowed.Pixel(7, 7)) << "the shadow of a key pixel";

    MemoryCanvas white(20, 20, RGB(0, 200, 0));
    // White multiplies the background by 255/255, which leaves it as it was.
    dm.DrawBitmap(white.Dc(), 2, 2, 4, 4, hBitmap, TRUE, RGB(255, 0, 255), CPPDrawManager::IMAGE_EFFECT_SHADOW,
                  TRUE, 2, 2, 0, 0, RGB(255, 255, 255));
    EXPECT_EQ(RGB(0, 200, 0), white.Pixel(5, 5)) << "a white shadow changes nothing";

    // The shadow flag without a shadow effect only offsets the picture.
    MemoryCanvas offset(20, 20, RGB(0, 200, 0));
    // Moved by 3, the red square starts at (5, 5) and its old place at (2, 2) stays background.
    dm.DrawBitmap(offset.Dc(), 2, 2, 4, 4, hBitmap, TRUE, RGB(255, 0, 255), 0, TRUE, 3, 3, 0, 0, 0);
    EXPECT_EQ(RGB(0, 200, 0), offset.Pixel(2, 2));
    EXPECT_EQ(RGB(255, 0, 0), offset.Pixel(5, 5));
    ::DeleteObject(hBitmap);
}

TEST(PPDrawManager, EffectBitmapsAndSoftShadow)
{
    CPPDrawManager dm;
    HBITMAP hBitmap = MakeKeyedBitmap();
    // The result is a mask of the picture: black where the red square was, white at the key
    // pixels.
    HBITMAP hMask = dm.MakeEffectBitmap(hBitmap, 4, 4, 0x8008, TRUE, RGB(255, 0, 255), RGB(255, 255, 255));
    ASSERT_NE(nullptr, hMask);
    MemoryCanvas canvas(4, 4);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hMask);
    ::BitBlt(canvas.Dc(), 0, 0, 4, 4, hDC, 0, 0, SRCCOPY);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(0, 0));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(3, 3));
    // Without a source bitmap there is no result to delete.
    EXPECT_EQ(nullptr, dm.MakeEffectBitmap(nullptr, 4, 4, 0, FALSE, 0, 0));

    // A soft shadow of a black mask fades toward its border.
    MemoryCanvas mask(30, 30, RGB(0, 0, 0));
    // Created without pixel data, so its content is undefined until the black canvas is copied in.
    HBITMAP hSoftMask = ::CreateBitmap(30, 30, 1, 32, nullptr);
    HDC hMaskDC = ::CreateCompatibleDC(nullptr);
    // The mask is taken out of this context again before DrawShadow gets it, since a bitmap can be
    // selected into one device context at a time.
    hOld = ::SelectObject(hMaskDC, hSoftMask);
    ::BitBlt(hMaskDC, 0, 0, 30, 30, mask.Dc(), 0, 0, SRCCOPY);
    ::SelectObject(hMaskDC, hOld);
    ::DeleteDC(hMaskDC);
    MemoryCanvas dest(30, 30, RGB(200, 200, 200));
    dm.DrawShadow(dest.Dc(), 0, 0, 30, 30, hSoftMask, TRUE, 6, 6);
    EXPECT_EQ(RGB(0, 0, 0), dest.Pixel(15, 15)) << "fully inside";
    // One pixel from the border the shadow is partial: darker than the background's 200, but not
    // black as in the middle.
    const int edge = GetRValue(dest.Pixel(1, 15));
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 200);
    EXPECT_GT(GetRValue(dest.Pixel(0, 0)), GetRValue(dest.Pixel(3, 3))) << "darker toward the middle";
    ::DeleteObject(hSoftMask);
    ::DeleteObject(hMask);
    ::DeleteObject(hBitmap);
}

TEST(PPDrawManager, IconsAreMeasuredStretchedAndDrawn)
{
    CPPDrawManager dm;
    // A shared system icon, which must not be destroyed. The stretched icon below belongs to the
    // test and is destroyed at its end.
    HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    const SIZE sz = CPPDrawManager::GetIconSize(hIcon);
    EXPECT_GT(sz.cx, 0);
    EXPECT_EQ(0, CPPDrawManager::GetIconSize(nullptr).cx);
    HICON hSmall = CPPDrawManager::StretchIcon(hIcon, 16, 16);
    ASSERT_NE(nullptr, hSmall);
    EXPECT_EQ(16, CPPDrawManager::GetIconSize(hSmall).cx);
    MemoryCanvas canvas(40, 40, RGB(1, 2, 3));
    dm.DrawIcon(canvas.Dc(), 2, 2, 16, 16, hSmall, 0, FALSE, 0, 0, 0, 0, 0);
    // An icon may have see-through parts, so one changed pixel is enough. The area from x = 20 on
    // must stay untouched.
    EXPECT_GT(canvas.CountOther(RECT{2, 2, 18, 18}, RGB(1, 2, 3)), 0);
    EXPECT_EQ(0, canvas.CountOther(RECT{20, 0, 40, 40}, RGB(1, 2, 3)));
    // A null icon must be accepted. It is drawn after the counts, so the call just has to return.
    dm.DrawIcon(canvas.Dc(), 0, 0, 16, 16, nullptr, 0, FALSE, 0, 0, 0, 0, 0);
    ::DestroyIcon(hSmall);
}
