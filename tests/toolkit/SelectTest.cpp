/*
 * Checks helpers that change one attribute of a device context and put it back, and the progress
 * engine that draws text through a context it does not own. The selector tests look at the context
 * with plain GDI calls, so the helpers are not judged by their own answers. Font tests follow
 * ownership by asking GDI whether a handle is still a font. The drawing tests render into a memory
 * canvas and search it for the text colour, so each case picks text colours that differ from bar
 * and background.
 */
#include <gtest/gtest.h>
#include "framework/DC.h"
#include "support/MemoryCanvas.h"
#include "toolkit/Progress.h"
#include "toolkit/SelBkMode.h"
#include "toolkit/SelFont.h"
#include "toolkit/SelTextAlign.h"
#include "toolkit/SelTextColor.h"

namespace {
// A snapshot of the context state that text drawing may touch. Fonts are compared by handle, so an
// equal-looking but different font counts as a change.
struct Attributes
{
    int nBkMode;
    COLORREF crText;
    UINT nAlign;
    HGDIOBJ hFont;
    POINT ptViewport;
    bool operator==(const Attributes& o) const
    {
        return nBkMode == o.nBkMode && crText == o.crText && nAlign == o.nAlign && hFont == o.hFont &&
               ptViewport.x == o.ptViewport.x && ptViewport.y == o.ptViewport.y;
    }
};

Attributes Read(HDC hDC)
{
    // The initialisers follow the order of the fields; the viewport origin starts at zero and is
    // filled by the call below.
    Attributes a = {::GetBkMode(hDC), ::GetTextColor(hDC), ::GetTextAlign(hDC), ::GetCurrentObject(hDC, OBJ_FONT), {}};
    ::GetViewportOrgEx(hDC, &a.ptViewport);
    return a;
}

// The angle is in tenths of a degree, 900 being a quarter turn. Escapement and orientation get the
// same value, as GDI expects in its compatible graphics mode.
LOGFONT ArialOf(int nHeight, int nEscapement = 0)
{
    LOGFONT lf = {};
    lf.lfHeight = nHeight;
    lf.lfEscapement = lf.lfOrientation = nEscapement;
    lstrcpyA(lf.lfFaceName, "Arial");
    return lf;
}

// The caller owns the returned font and must delete it or hand it to something that does.
HFONT ArialFont(int nHeight, int nEscapement = 0)
{
    LOGFONT lf = ArialOf(nHeight, nEscapement);
    return ::CreateFontIndirectA(&lf);
}

// GetObjectType gives 0 for a handle that is no longer valid, which is how the tests see that a
// font was deleted.
bool IsFont(HGDIOBJ h) { return ::GetObjectType(h) == OBJ_FONT; }
}

TEST(Select, EachSelectorKeepsTheFirstPreviousValueAndPutsItBackOnce)
{
    MemoryCanvas canvas(10, 10);
    CDC dc;
    // The canvas owns this DC. It is only lent to the wrapper and must be detached at the end, or
    // the wrapper's destructor would delete it.
    dc.Attach(canvas.Dc());
    ::SetBkMode(canvas.Dc(), OPAQUE);
    ::SetTextColor(canvas.Dc(), RGB(1, 2, 3));
    ::SetTextAlign(canvas.Dc(), TA_LEFT | TA_TOP);
    {
        CSelBkMode bk(&dc, TRANSPARENT);
        CSelTextColor color(&dc, RGB(200, 0, 0));
        CSelTextAlign align(&dc, TA_CENTER | TA_BOTTOM);
        EXPECT_EQ(TRANSPARENT, ::GetBkMode(canvas.Dc()));
        EXPECT_EQ(RGB(200, 0, 0), ::GetTextColor(canvas.Dc()));
        EXPECT_EQ((UINT)(TA_CENTER | TA_BOTTOM), ::GetTextAlign(canvas.Dc()));
        // A second Select replaces the current value but not the remembered one. The text colour
        // goes from 1, 2, 3 through red to green, and Restore must bring back 1, 2, 3.
        color.Select(RGB(0, 200, 0));
        align.Select(TA_RIGHT);
        bk.Select(OPAQUE);
        color.Restore();
        align.Restore();
        bk.Restore();
        EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(canvas.Dc())) << "the first previous colour, not the second";
        EXPECT_EQ((UINT)(TA_LEFT | TA_TOP), ::GetTextAlign(canvas.Dc()));
        EXPECT_EQ(OPAQUE, ::GetBkMode(canvas.Dc()));
        // restored selectors put nothing back again on destruction
        ::SetTextColor(canvas.Dc(), RGB(9, 9, 9));
        ::SetTextAlign(canvas.Dc(), TA_RIGHT);
        ::SetBkMode(canvas.Dc(), TRANSPARENT);
    }
    EXPECT_EQ(RGB(9, 9, 9), ::GetTextColor(canvas.Dc()));
    EXPECT_EQ((UINT)TA_RIGHT, ::GetTextAlign(canvas.Dc()));
    EXPECT_EQ(TRANSPARENT, ::GetBkMode(canvas.Dc()));
    {
        // No Restore is called here, so the destructors have to do it at the closing brace.
        CSelTextColor color(&dc, RGB(200, 0, 0));
        CSelBkMode bk(&dc, OPAQUE);
    }
    EXPECT_EQ(RGB(9, 9, 9), ::GetTextColor(canvas.Dc())) << "destruction restores";
    EXPECT_EQ(TRANSPARENT, ::GetBkMode(canvas.Dc()));
    dc.Detach();
}

TEST(Select, AFontSelectorOwnsTheFontItCreatesAndLeavesOthersAlone)
{
    MemoryCanvas canvas(10, 10);
    CDC dc;
    dc.Attach(canvas.Dc());
    HGDIOBJ hOriginal = ::GetCurrentObject(canvas.Dc(), OBJ_FONT);
    HFONT hCallers = ArialFont(12);
    HFONT hCreated = nullptr;
    {
        // Built from a LOGFONT, the selector creates the font itself and therefore has to delete
        // it too.
        CSelFont font(&dc, ArialOf(20));
        hCreated = (HFONT)::GetCurrentObject(canvas.Dc(), OBJ_FONT);
        EXPECT_NE(hOriginal, hCreated);
        EXPECT_EQ(hCreated, (HFONT)*font.GetFont());
        // The replacement is a caller's handle: the selector drops its own font but must not
        // delete this one, neither now nor on destruction.
        font.Select(hCallers);
        EXPECT_EQ(hCallers, ::GetCurrentObject(canvas.Dc(), OBJ_FONT));
        EXPECT_FALSE(IsFont(hCreated)) << "replaced owned font is deleted";
    }
    EXPECT_EQ(hOriginal, ::GetCurrentObject(canvas.Dc(), OBJ_FONT));
    EXPECT_TRUE(IsFont(hCallers)) << "a caller's font survives the selector";
    {
        CSelFont none(&dc, (HFONT) nullptr);
        EXPECT_EQ(hOriginal, ::GetCurrentObject(canvas.Dc(), OBJ_FONT)) << "no font keeps the DC's";
    }
    EXPECT_EQ(hOriginal, ::GetCurrentObject(canvas.Dc(), OBJ_FONT));
    ::DeleteObject(hCallers);
    dc.Detach();
}

TEST(Select, TheEngineFontRefersToCallersFontsAndDeletesOnlyWhatItTookOver)
{
    HFONT hCallers = ArialFont(12);
    HFONT hFirst = ArialFont(14);
    HFONT hSecond = ArialFont(16);
    {
        CProgress p;
        // SetFont only refers to a font, while TakeOverFont makes the engine its owner. The
        // assertions that follow depend on which of the two was called last.
        p.SetFont(hCallers);
        EXPECT_EQ(hCallers, p.GetFont());
        p.TakeOverFont(hFirst);
        EXPECT_TRUE(IsFont(hCallers)) << "a referred font is never deleted";
        p.TakeOverFont(hSecond);
        EXPECT_FALSE(IsFont(hFirst)) << "the owned font is deleted first";
        EXPECT_EQ(hSecond, p.GetFont());
        // Deleting the old font before storing the new one would destroy the very handle being
        // taken over, so an identical handle needs its own treatment.
        p.TakeOverFont(hSecond);
        EXPECT_TRUE(IsFont(hSecond)) << "taking over the same font again keeps it";
    }
    EXPECT_FALSE(IsFont(hSecond)) << "the owned font goes with the engine";
    {
        CProgress p;
        // Ownership of the caller's font passes to the engine here, and setting no font then
        // deletes it. That is why the test itself deletes none of the three fonts.
        p.TakeOverFont(hCallers);
        p.SetFont(nullptr);
        EXPECT_FALSE(IsFont(hCallers));
        EXPECT_EQ(nullptr, p.GetFont());
    }
}

namespace {
// Columns of the canvas holding text-coloured pixels: first and last, -1 when none.
void TextColumns(const MemoryCanvas& canvas, COLORREF cr, int& nFirst, int& nLast)
{
    // Columns are visited from left to right, so the first hit fixes nFirst and later ones move
    // nLast. The break leaves the inner loop only, since one matching pixel is enough for a
    // column. The match is exact: blended edge pixels do not count.
    nFirst = nLast = -1;
    for (int x = 0; x < canvas.Width(); ++x)
        for (int y = 0; y < canvas.Height(); ++y)
            if (canvas.Pixel(x, y) == cr) {
                if (nFirst < 0)
                    nFirst = x;
                nLast = x;
                break;
            }
}
}

TEST(Progress, TextDrawingLeavesTheContextAsItWas)
{
    MemoryCanvas canvas(200, 30);
    CDC dc;
    dc.Attach(canvas.Dc());
    HFONT hFont = ArialFont(20);
    ::SetTextAlign(canvas.Dc(), TA_RIGHT);
    ::SetTextColor(canvas.Dc(), RGB(7, 7, 7));
    ::SetBkMode(canvas.Dc(), OPAQUE);
    // The snapshot comes after unusual values were set, so a drawing routine that leaves its own
    // settings or the defaults behind is noticed.
    Attributes before = Read(canvas.Dc());
    CProgress p;
    p.SetFont(hFont);
    p.SetBkColor(RGB(255, 255, 255));
    p.SetGradientColors(RGB(0, 0, 128), RGB(0, 0, 128));
    p.SetTextColors(RGB(255, 255, 0), RGB(255, 0, 0));
    p.SetTextFormat("%d%%", PBS_X_SHOW_PERCENT);
    // Half of 200 pixels puts the end of the bar at column 100, and the centred text lies across
    // it. The part left of 100 must be yellow and the part from 100 on red.
    p.SetPos(50);
    p.Draw(&dc, CRect(0, 0, 200, 30));
    EXPECT_TRUE(Read(canvas.Dc()) == before);
    int nFirst, nLast;
    TextColumns(canvas, RGB(255, 0, 0), nFirst, nLast);
    EXPECT_GE(nFirst, 100) << "off-bar colour only right of the bar";
    TextColumns(canvas, RGB(255, 255, 0), nFirst, nLast);
    EXPECT_GT(nFirst, 60) << "centred text";
    EXPECT_LT(nLast, 100) << "over-bar colour only inside the bar";
    dc.Detach();
    ::DeleteObject(hFont);
}

TEST(Progress, EdgeBitsAndTurnedFontsPlaceTheTextInsideTheControl)
{
    // nMinFirst and nMaxLast bound the columns in which text may appear on the 200 pixel wide
    // canvas. The bounds are loose because the glyph widths depend on the installed font.
    struct Case { const char* what; DWORD dwStyle; int nEscapement; int nMinFirst, nMaxLast; };
    const Case cases[] = {
        {"centred", 0, 0, 60, 140},
        {"left edge", 0x0010, 0, 0, 60},
        {"right edge", 0x0020, 0, 140, 199},
        {"both edges cancel", 0x0030, 0, 60, 140},
        {"turned 90 degrees, centred", 0, 900, 80, 120},
        {"turned 270 degrees, left edge", 0x0010, 2700, 0, 40},
        {"turned 180 degrees, right edge", 0x0020, 1800, 140, 199},
    };
    for (const Case& c : cases) {
        MemoryCanvas canvas(200, 60);
        CDC dc;
        dc.Attach(canvas.Dc());
        HFONT hFont = ArialFont(24, c.nEscapement);
        CProgress p;
        p.SetFont(hFont);
        p.SetBkColor(RGB(255, 255, 255));
        // Both text colours are the same, so the search finds all the text wherever the bar ends.
        p.SetTextColors(RGB(255, 0, 0), RGB(255, 0, 0));
        p.SetTextFormat("%d", PBS_X_SHOW_POSITION);
        p.ModifyBarStyle(0x00F0, c.dwStyle);  // the engine starts with all four edge bits
        p.SetPos(0);
        p.SetRange(100, 900);
        p.Draw(&dc, CRect(0, 0, 200, 60));
        int nFirst, nLast;
        TextColumns(canvas, RGB(255, 0, 0), nFirst, nLast);
        EXPECT_GE(nFirst, c.nMinFirst) << c.what;
        EXPECT_LE(nLast, c.nMaxLast) << c.what;
        EXPECT_GE(nLast, 0) << c.what << ": text drawn";
        dc.Detach();
        ::DeleteObject(hFont);
    }
}
