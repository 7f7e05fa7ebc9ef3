/*
 * Checks the colour gradient and the progress bar that paints with it. Gradient tests set colours,
 * ask for bands over a length in pixels, and compare counts, summed lengths and single colours;
 * palette tests read entries back through GDI. Progress tests move the position with SetPos and
 * StepIt and read back position, tail, style bits or text. The painting test draws the control
 * into a small memory bitmap and returns one pixel at a time. Expected gradient colours repeat the
 * integer division, so they must match exactly.
 */
#include <gtest/gtest.h>
#include <vector>
#include "framework/Bitmap.h"
#include "framework/InvalidArgException.h"
#include "toolkit/Progress.h"

namespace {
int TotalLength(const ColorBandList& bands)
{
    int n = 0;
    for (const ColorBand& b : bands)
        n += b.length;
    return n;
}

// Red falls by 255 while blue rises by 255, so this pair has 255 colour steps, the largest number
// two colours can give.
void RedToBlue(CGradient& g)
{
    COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
    g.SetColors(2, colors);
}
}

TEST(Gradient, SegmentsHaveOneBandPerColourStepCappedByLengthAndMaximum)
{
    struct Case { int length; int maxBands; size_t bands; };
    // The band count is the smallest of three limits: pixels, colour steps and maxBands. 100
    // pixels give 100 bands, 1000 pixels stop at the 255 steps, and a maximum of 236 cuts that
    // further.
    const Case cases[] = {{100, INT_MAX, 100}, {1000, INT_MAX, 255}, {1000, 236, 236}, {10, INT_MAX, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        CGradient g;
        RedToBlue(g);
        ColorBandList bands;
        g.CalcGradient(bands, c.length, 0, -1, c.maxBands);
        EXPECT_EQ(c.bands, bands.size());
        EXPECT_EQ(c.length, TotalLength(bands));
        EXPECT_EQ(RGB(255, 0, 0), bands.front().color);
        EXPECT_NE(RGB(0, 0, 255), bands.back().color) << "the last band stops one step short of B";
    }
    CGradient g;
        RedToBlue(g);
    ColorBandList bands;
    g.CalcGradient(bands, 100, 0, -1, INT_MAX);
    // With fewer pixels than colour steps a band is one pixel wide, so its index is its position.
    // Band 2 gives 2 * 255 / 100 = 5, hence RGB(250, 0, 5); band 99 gives 252, hence RGB(3, 0,
    // 252).
    EXPECT_EQ(RGB(255 - 2 * 255 / 100, 0, 2 * 255 / 100), bands[2].color);
    EXPECT_EQ(RGB(255 - 99 * 255 / 100, 0, 99 * 255 / 100), bands[99].color);
}

TEST(Gradient, ColoursGetEqualSharesAndAtLeastTwoAreNeeded)
{
    CGradient g;
    COLORREF three[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)};
    g.SetColors(3, three);
    EXPECT_DOUBLE_EQ(50.0, g.GetShare(0));
    EXPECT_DOUBLE_EQ(50.0, g.GetShare(1));
    ColorBandList bands;
    // The end is exclusive: 50 to 150 yields 100 pixels.
    g.CalcGradient(bands, 200, 50, 150, INT_MAX);
    EXPECT_EQ(100, TotalLength(bands)) << "only from..to is computed";
    // The exception is thrown as a pointer, so the expected type must be the pointer type too.
    EXPECT_THROW(g.SetColors(1, three), CInvalidArgException*);
    g.AddColor(RGB(255, 0, 0));
    EXPECT_NEAR(100.0, g.GetShare(0) + g.GetShare(1) + g.GetShare(2), 1e-9);
}

TEST(Gradient, AShiftRotatesTheLastPixelsToTheFront)
{
    CGradient g;
        RedToBlue(g);
    ColorBandList plain, shifted;
    g.CalcGradient(plain, 100, 0, -1, INT_MAX);
    g.CalcShiftedGradient(shifted, 10, 100, 0, -1, INT_MAX);
    ASSERT_EQ(100, TotalLength(shifted));
    // Both lists hold one band per pixel, so indexes can be compared: a shift of 10 puts pixels 90
    // to 99 first, and old pixel 0 follows at 10.
    EXPECT_EQ(plain[90].color, shifted[0].color);
    EXPECT_EQ(plain[0].color, shifted[10].color);
}

TEST(Progress, PositionsAreClampedIntoTheRangeAndTheRangeIsOrdered)
{
    CProgress p;
    struct Case { int pos; int expected; };
    const Case cases[] = {{50, 50}, {-5, 0}, {150, 100}, {100, 100}};
    for (const Case& c : cases) {
        p.SetPos(c.pos);
        EXPECT_EQ(c.expected, p.GetPos()) << c.pos;
    }
    EXPECT_EQ(100, p.SetPos(30)) << "the previous position";
    // The ends arrive swapped and are stored as 40 to 80. The position 30 then lies below the
    // range and is raised to 40.
    p.SetRange(80, 40);
    int lower = 0, upper = 0;
    p.GetRange(lower, upper);
    EXPECT_EQ(40, lower);
    EXPECT_EQ(80, upper);
    EXPECT_EQ(40, p.GetPos()) << "the position moves into the new range";
    EXPECT_EQ(40, p.StepIt());
    EXPECT_EQ(50, p.GetPos()) << "step 10";
}

TEST(Progress, TheSnakeRunsToTheEndThenTurnsAndRestarts)
{
    CProgress p;
    p.ModifyBarStyle(0, PBS_X_SNAKE);
    p.SetStep(10);
    for (int i = 0; i < 10; ++i)
        p.StepIt();
    EXPECT_EQ(100, p.GetPos());
    // The tail trails the head by 40. Once the head stands at 100, four more steps of 10 bring the
    // tail from 60 to 100, and the step after that flips the direction and starts over.
    EXPECT_EQ(60, p.GetTail());
    for (int i = 0; i < 4; ++i)
        p.StepIt();
    EXPECT_EQ(100, p.GetPos());
    EXPECT_EQ(100, p.GetTail());
    EXPECT_FALSE(p.GetBarStyle() & PBS_X_REVERSE);
    p.StepIt();
    EXPECT_TRUE(p.GetBarStyle() & PBS_X_REVERSE);
    EXPECT_EQ(10, p.GetPos());
    EXPECT_EQ(0, p.GetTail());
}

TEST(Progress, TextsFormatThePercentOrThePosition)
{
    CProgress p;
    p.SetRange(0, 200);
    EXPECT_EQ("", p.FormatText(5));
    p.ModifyBarStyle(0, PBS_X_SHOW_PERCENT);
    // The number is printed as passed in: it is not scaled by the range of 0 to 200.
    EXPECT_EQ("5%", p.FormatText(5));
    p.SetTextFormat("%d items", PBS_X_SHOW_POSITION);
    EXPECT_EQ("7 items", p.FormatText(7));
    p.SetTextFormat("", PBS_X_SHOW_POSITION);
    EXPECT_EQ("", p.FormatText(7));
}

namespace {
// Draws the whole control on a fresh bitmap and returns the colour at one point. The pixel must be
// read before the old bitmap is selected back.
COLORREF Paint(CProgress& p, int x, int y)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CBitmap bitmap;
    // The bitmap is made from the screen's DC because a new memory DC is monochrome, which would
    // lose the colours.
    bitmap.CreateCompatibleBitmap(&screen, 100, 10);
    ::ReleaseDC(nullptr, screen.Detach());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    p.Draw(&dc, CRect(0, 0, 100, 10));
    COLORREF cr = dc.GetPixel(x, y);
    dc.SelectObject(pOld);
    // The temporary maps are emptied only after the last use of pOld, which may belong to one of
    // them.
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    return cr;
}
}

TEST(Progress, TheBarUncoversTheGradientOfTheWholeControl)
{
    CProgress p;
    p.SetGradientColors(RGB(255, 0, 0), RGB(0, 0, 255));
    p.SetBkColor(RGB(255, 255, 255));
    p.SetPos(50);
    struct Case { int x; COLORREF expected; };
    const Case cases[] = {
        {0, RGB(255, 0, 0)},
        {49, RGB(255 - 49 * 255 / 100, 0, 49 * 255 / 100)},
        {50, RGB(255, 255, 255)},
        {99, RGB(255, 255, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Paint(p, c.x, 5)) << c.x;
    p.ModifyBarStyle(0, PBS_X_GRADIENT_BAR_ONLY);
    // The bar is 50 pixels wide, so pixel 49 is 49/50 of the way: 98 * 255 / 100 = 249, hence
    // RGB(6, 0, 249). Before, the same pixel was 49/100 of the way.
    EXPECT_EQ(RGB(255 - 98 * 255 / 100, 0, 98 * 255 / 100), Paint(p, 49, 5)) << "the bar holds the whole gradient";
    p.ModifyBarStyle(0, PBS_X_REVERSE);
    EXPECT_EQ(RGB(255, 0, 0), Paint(p, 99, 5));
    EXPECT_EQ(RGB(255, 255, 255), Paint(p, 0, 5));
}

TEST(Gradient, ThePaletteHoldsOneEntryPerBandOfAtMost236)
{
    struct Case
    {
        std::vector<COLORREF> colours;
        int entries;
        int index;
        COLORREF entry;
    };
    // The second case has 255 steps per segment, cut to 236 / 2 = 118, so entry 118 is the first
    // of the second segment and shows the middle colour.
    const Case cases[] = {
        {{RGB(0, 0, 0), RGB(235, 0, 0)}, 235, 100, RGB(100, 0, 0)},
        // two segments of at most 118 bands each
        {{RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)}, 236, 118, RGB(0, 0, 0)},
        {{RGB(10, 20, 30)}, 1, 0, RGB(10, 20, 30)},
    };
    for (const Case& c : cases) {
        CGradient g;
        for (COLORREF cr : c.colours)
            g.AddColor(cr);
        CPalette* pPalette = g.GetPalette();
        ASSERT_NE(nullptr, pPalette) << c.entries;
        EXPECT_EQ(c.entries, pPalette->GetEntryCount());
        PALETTEENTRY pe = {};
        ASSERT_EQ(1u, ::GetPaletteEntries((HPALETTE)pPalette->GetSafeHandle(), c.index, 1, &pe));
        EXPECT_EQ(c.entry, RGB(pe.peRed, pe.peGreen, pe.peBlue)) << c.entries;
        EXPECT_EQ(pPalette, g.GetPalette()) << "made once";
    }
    EXPECT_EQ(nullptr, CGradient().GetPalette()) << "no colours, no palette";
}

// The palette of a device's DIB colour table: its first 236 colours, fewer when the table is shorter.
TEST(Gradient, PaletteFromTheColourTableOfTheSelectedBitmap)
{
    const struct
    {
        WORD nBits;
        int nEntries;  // 0: no colour table, no palette
    } cases[] = {{8, 236}, {4, 16}, {24, 0}};
    for (const auto& c : cases) {
        struct
        {
            BITMAPINFOHEADER header;
            RGBQUAD table[256];
        } info = {};
        info.header = {sizeof(BITMAPINFOHEADER), 4, 4, 1, c.nBits, BI_RGB};
        for (int i = 0; i < 256; ++i)
            info.table[i] = {(BYTE)(i / 2), (BYTE)(255 - i), (BYTE)i, 0};  // blue, green, red
        void* pBits = nullptr;
        HBITMAP hBitmap = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pBits, nullptr, 0);
        ASSERT_NE(nullptr, hBitmap) << c.nBits;
        CDC dc;
        ASSERT_TRUE(dc.Attach(::CreateCompatibleDC(nullptr)));
        HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);
        CPalette palette;
        const BOOL bMade = CGradient::CreatePaletteFromColorTable(&dc, palette);
        ::SelectObject(dc.m_hDC, hOld);
        ::DeleteObject(hBitmap);
        EXPECT_EQ(c.nEntries != 0, bMade != FALSE) << c.nBits;
        if (!c.nEntries)
            continue;
        ASSERT_EQ(c.nEntries, palette.GetEntryCount()) << c.nBits;
        PALETTEENTRY pe = {};
        ASSERT_EQ(1u, ::GetPaletteEntries((HPALETTE)palette.GetSafeHandle(), c.nEntries - 1, 1, &pe));
        const int i = c.nEntries - 1;
        // The three channels follow different formulas, so swapped channels would show. For 8 bits
        // i is 235, giving RGB(235, 20, 117); for 4 bits i is 15, giving RGB(15, 240, 7).
        EXPECT_EQ(RGB(i, 255 - i, i / 2), RGB(pe.peRed, pe.peGreen, pe.peBlue)) << c.nBits;
    }
}

TEST(Gradient, NewColoursDropThePalette)
{
    CGradient g;
    COLORREF first[] = {RGB(0, 0, 0), RGB(200, 0, 0)}, second[] = {RGB(0, 50, 0), RGB(0, 60, 0)};
    g.SetColors(2, first);
    ASSERT_EQ(200, g.GetPalette()->GetEntryCount());
    // The palette is fetched anew after each change, since the earlier pointer belongs to the
    // dropped palette.
    g.SetColors(2, second);
    EXPECT_EQ(10, g.GetPalette()->GetEntryCount());
    g.AddColor(RGB(0, 60, 50));  // a second segment of 50 steps
    EXPECT_EQ(60, g.GetPalette()->GetEntryCount());
}
