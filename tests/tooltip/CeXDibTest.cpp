/*
 * Checks the device-independent bitmap class at three levels: the layout of its memory block, the
 * pixel and palette calls that change it, and the ways out of it, a BMP file and a device context.
 * The block is one piece, with a 40-byte header, the palette at 4 bytes an entry and then the
 * pixel rows from bottom to top, and the tests compute offsets into it by hand. A bitmap has to be
 * created before it holds anything, and the calls made before that must do nothing.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>
#include "support/MemoryCanvas.h"
#include "support/TempFile.h"
#include "tooltip/CeXDib.h"

TEST(CeXDib, LineWidthImageSizeAndPaletteByDepth)
{
    // The row length is the bits of a row rounded up to whole 4-byte units: 10 pixels of 24 bits
    // are 30 bytes and take 32, and 10 pixels of 1 bit are 2 bytes and take 4. The image size is
    // that times the height.
    struct Case { DWORD w, h; WORD bits; DWORD line, image, colors; } cases[] = {
        {10, 3, 8, 12, 36, 256}, {10, 3, 24, 32, 96, 0}, {10, 3, 1, 4, 12, 2},
        {10, 3, 4, 8, 24, 16},   {1, 1, 32, 4, 4, 0},
    };
    for (const Case& c : cases)
    {
        CCeXDib dib;
        ASSERT_NE(nullptr, dib.Create(c.w, c.h, c.bits));
        EXPECT_EQ(c.line, dib.GetLineWidth()) << c.bits;
        EXPECT_EQ(c.colors, dib.GetNumColors()) << c.bits;
        EXPECT_EQ(c.colors * 4, dib.GetPaletteSize());
        EXPECT_EQ(40 + c.colors * 4 + c.image, dib.GetSize());
        EXPECT_EQ(dib.GetBlock() + 40 + c.colors * 4, dib.GetBits());
    }
}

TEST(CeXDib, PixelRowsRunFromTheBottomAndOutsidePixelsAreIgnored)
{
    CCeXDib dib;
    ASSERT_TRUE(dib.Create(10, 3, 8));
    dib.Clear(0);
    dib.SetPixelIndex(0, 0, 7);   // top row: last row of the block
    dib.SetPixelIndex(9, 2, 9);   // bottom row: first row of the block
    dib.SetPixelIndex(10, 0, 1);  // outside
    dib.SetPixelIndex(0, 3, 1);
    // As a DWORD, -1 is the largest value, so a range check that adds to it could wrap round to a
    // small number.
    dib.SetPixelIndex((DWORD)-1, 0, 1);
    const BYTE* bits = dib.GetBits();
    // Rows are 12 bytes long for 10 pixels, so y = 0 of a bitmap 3 high starts at byte 24.
    EXPECT_EQ(7, bits[2 * 12 + 0]);
    EXPECT_EQ(9, bits[0 * 12 + 9]);
    int nonZero = 0;
    // All 3 x 12 bytes are counted, padding included. Had x = 10 been written, it would have
    // landed in the padding of its row and shown up here.
    for (int i = 0; i < 36; i++)
        nonZero += bits[i] != 0;
    EXPECT_EQ(2, nonZero);
}

TEST(CeXDib, PaletteEntriesBlendAndGreyRamp)
{
    CCeXDib dib;
    ASSERT_TRUE(dib.Create(2, 2, 8));
    dib.SetPaletteIndex(5, 200, 100, 0);
    RGBQUAD q = dib.GetPaletteIndex(5);
    EXPECT_EQ(200, q.rgbRed);
    EXPECT_EQ(100, q.rgbGreen);
    EXPECT_EQ(0, q.rgbBlue);
    // At 50 percent each channel is half old and half new: (200, 100, 0) with (0, 0, 100) gives
    // (100, 50, 50). The entry is read again because q is a copy.
    dib.BlendPalette(RGB(0, 0, 100), 50);
    q = dib.GetPaletteIndex(5);
    EXPECT_EQ(100, q.rgbRed);
    EXPECT_EQ(50, q.rgbGreen);
    EXPECT_EQ(50, q.rgbBlue);
    dib.BlendPalette(RGB(1, 2, 3), 150);  // above 100 counts as 100
    q = dib.GetPaletteIndex(5);
    EXPECT_EQ(1, q.rgbRed);
    EXPECT_EQ(3, q.rgbBlue);

    CCeXDib four;
    ASSERT_TRUE(four.Create(2, 2, 4));
    // With 16 colours the entries are not spread evenly: entry 14 is grey 14, and just the last
    // one jumps to 255.
    four.SetGrayPalette();
    EXPECT_EQ(0, four.GetPaletteIndex(0).rgbRed);
    EXPECT_EQ(14, four.GetPaletteIndex(14).rgbGreen);
    EXPECT_EQ(255, four.GetPaletteIndex(15).rgbBlue);
    four.SetPaletteIndex(16, 1, 1, 1);  // beyond the palette: ignored
}

TEST(CeXDib, WritesABmpTheSystemLoaderReadsBack)
{
    CCeXDib dib;
    ASSERT_TRUE(dib.Create(10, 3, 8));
    dib.SetGrayPalette();
    // Set after the grey palette, which would overwrite the entry.
    dib.SetPaletteIndex(1, 255, 0, 0);
    dib.Clear(0);
    dib.SetPixelIndex(4, 0, 1);
    TempFile file;
    ASSERT_TRUE(dib.WriteBMP(file.Path()));

    std::ifstream in(file.Path(), std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // File header, info header, 256 palette entries and 3 rows of 12 bytes, 1114 in all. ASSERT
    // guards the fixed offsets read below.
    ASSERT_EQ(14u + 40 + 1024 + 36, bytes.size());
    EXPECT_EQ('B', bytes[0]);
    EXPECT_EQ('M', bytes[1]);
    DWORD size, offset;
    std::memcpy(&size, &bytes[2], 4);
    std::memcpy(&offset, &bytes[10], 4);
    EXPECT_EQ(bytes.size(), size);
    EXPECT_EQ(14u + 40 + 1024, offset);
    EXPECT_EQ(0, std::memcmp(&bytes[14], dib.GetBlock(), dib.GetSize()));

    HBITMAP hLoaded = (HBITMAP)::LoadImageA(nullptr, file.Path(), IMAGE_BITMAP, 0, 0,
                                           LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    ASSERT_NE(nullptr, hLoaded);
    BITMAP bm;
    ::GetObjectA(hLoaded, sizeof(bm), &bm);
    EXPECT_EQ(10, bm.bmWidth);
    EXPECT_EQ(3, bm.bmHeight);
    MemoryCanvas canvas(10, 3);
    HDC hSrc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hSrc, hLoaded);
    ::BitBlt(canvas.Dc(), 0, 0, 10, 3, hSrc, 0, 0, SRCCOPY);
    ::SelectObject(hSrc, hOld);
    ::DeleteDC(hSrc);
    ::DeleteObject(hLoaded);
    // The pixel set at y = 0 comes back in the top row, so the bottom-up order survives the file.
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(4, 0));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(4, 1));
}

TEST(CeXDib, EmptyBitmapRefusesEverything)
{
    CCeXDib dib;
    EXPECT_EQ(nullptr, dib.GetBits());
    EXPECT_FALSE(dib.WriteBMP("x.bmp"));
    // Nothing is compared after these calls: they just have to return without touching a block
    // that does not exist.
    dib.SetPixelIndex(0, 0, 1);
    dib.Clear(3);
    MemoryCanvas canvas(4, 4);
    dib.Draw(canvas.Dc(), 0, 0);
    // With a bitmap present, the failure below can come from the empty path alone.
    ASSERT_TRUE(dib.Create(4, 4, 8));
    EXPECT_FALSE(dib.WriteBMP(""));
}

TEST(CeXDib, DrawCopiesThePixelsThroughThePalette)
{
    CCeXDib dib;
    ASSERT_TRUE(dib.Create(3, 2, 8));
    dib.SetGrayPalette();
    dib.SetPaletteIndex(2, 0, 0, 255);
    dib.Clear(255);
    dib.SetPixelIndex(1, 0, 2);
    MemoryCanvas canvas(10, 10, RGB(0, 0, 0));
    dib.Draw(canvas.Dc(), 5, 5);
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(6, 5));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(5, 6));
    // The bitmap is 3 wide and drawn at 5, so x = 8 is the first column beside it.
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(8, 5));
    // The pixel keeps its index 2, and changing the palette entry alone recolours it at the next
    // draw.
    dib.SetPaletteIndex(2, 0, 255, 0);
    dib.Draw(canvas.Dc(), 5, 5);
    EXPECT_EQ(RGB(0, 255, 0), canvas.Pixel(6, 5));
}
