/*
 * Checks the layout arithmetic alone, without creating a window. A record of starting rectangle,
 * four edge anchors and minimum size is combined with a growth and an optional scroll position,
 * and the resulting rectangle is compared with a table of expected ones. The last test checks how
 * layout modes translate into the anchor pairs such a record holds.
 */
#include <gtest/gtest.h>
#include "toolkit/cdxCDynamicWnd.h"

namespace {

// Anchors are percentages of the growth, in the order left, top, right, bottom: 0 leaves an edge
// in place and 100 moves it by the whole growth.
cdxCDynamicWnd::Position Pos(RECT rc, int l, int t, int r, int b, int minCx = 0, int minCy = 0)
{
    cdxCDynamicWnd::Position pos;
    pos.m_rcInitial = rc;
    pos.m_anchor[0] = (signed char)l;
    pos.m_anchor[1] = (signed char)t;
    pos.m_anchor[2] = (signed char)r;
    pos.m_anchor[3] = (signed char)b;
    pos.m_szMin = { minCx, minCy };
    return pos;
}

// The rectangle of a record for one pass with the given growth and scroll position.
CRect Calc(const cdxCDynamicWnd::Position& pos, int dx, int dy, bool bScrolled = false, int sx = 0, int sy = 0)
{
    cdxCDynamicLayoutInfo li;
    li.m_szDelta = CSize(dx, dy);
    li.m_bUseScrollPos = bScrolled;
    li.m_pntScrollPos = CPoint(sx, sy);
    return pos.CalcRect(li);
}

// An edge moves by growth * anchor / 100, cut toward zero. Half of 5 is 2.5, so the centred left
// edge goes from 10 to 12; its right edge moves by the same 2, which keeps the width at 100.
TEST(DynamicLayoutRect, EdgesMoveByTheirShareOfTheGrowth)
{
    const RECT rc = { 10, 20, 110, 70 };
    const struct { int l, t, r, b, dx, dy; RECT expected; } cases[] = {
        { 0, 0, 100, 100, 40, 30, { 10, 20, 150, 100 } },   // stretch
        { 100, 100, 100, 100, 40, 30, { 50, 50, 150, 100 } },  // move
        { 50, 50, 50, 50, 5, 5, { 12, 22, 112, 72 } },      // centre truncates toward zero
        { 0, 0, 100, 0, -7, -7, { 10, 20, 103, 70 } },      // shrinking stretch
        { 50, 0, 50, 0, -7, 0, { 7, 20, 107, 70 } },        // -3.5 truncates to -3
        { 0, 0, 0, 0, 99, 99, { 10, 20, 110, 70 } },        // fixed
    };
    for (const auto& c : cases) {
        CRect got = Calc(Pos(rc, c.l, c.t, c.r, c.b), c.dx, c.dy);
        EXPECT_TRUE(got == c.expected) << c.l << "/" << c.r << " by " << c.dx << ": " << got.left << ","
                                       << got.top << "," << got.right << "," << got.bottom;
    }
}

// A child must stay larger than its minimum, not merely equal to it. At a growth of -6 a width of
// 20 becomes 14, not above 15, so the right edge goes to -10 and the left to -10 - 15 = -25. The
// other axis keeps its normal position.
TEST(DynamicLayoutRect, TooSmallChildIsParkedOutsideWithItsMinimumSize)
{
    const struct { RECT rc; int minCx, minCy, dx, dy; RECT expected; } cases[] = {
        { { 10, 10, 30, 30 }, 0, 0, -20, 0, { -10, 10, -10, 30 } },    // width 0
        { { 10, 10, 30, 30 }, 15, 0, -6, 0, { -25, 10, -10, 30 } },    // width 14 is not above 15
        { { 10, 10, 30, 30 }, 0, 5, 0, -16, { 10, -15, 30, -10 } },
        { { 10, 10, 30, 30 }, 15, 0, -4, 0, { 10, 10, 26, 30 } },      // 16 is enough
    };
    for (const auto& c : cases) {
        CRect got = Calc(Pos(c.rc, 0, 0, 100, 100, c.minCx, c.minCy), c.dx, c.dy);
        EXPECT_TRUE(got == c.expected) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
}

// On a scrolled window a negative growth counts as none and the scroll position is subtracted
// instead. With -30 and a scroll of 5, left goes from 10 to 5 and right from 110 to 105, so the
// width stays 100. Each axis decides for itself.
TEST(DynamicLayoutRect, ScrolledWindowShiftsAndGrowsOnlyOnAxesThatGrew)
{
    const RECT rc = { 10, 20, 110, 70 };
    const struct { int dx, dy, sx, sy; RECT expected; } cases[] = {
        { 30, 10, 0, 0, { 10, 20, 140, 80 } },
        { -30, -10, 5, 8, { 5, 12, 105, 62 } },     // smaller: scrolls, keeps its size
        { -30, 10, 5, 0, { 5, 20, 105, 80 } },      // only the height grows
    };
    for (const auto& c : cases) {
        CRect got = Calc(Pos(rc, 0, 0, 100, 100), c.dx, c.dy, true, c.sx, c.sy);
        EXPECT_TRUE(got == c.expected) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
}

// The unknown mode 9 gives the same pair as mdNone. The outputs start at -1, a value no row
// expects, so a mode that left them unset would be noticed.
TEST(DynamicLayoutRect, ModesStandForAnchorPairs)
{
    const struct { int mode; signed char first, second; } cases[] = {
        { cdxCDynamicWnd::mdNone, 0, 0 }, { cdxCDynamicWnd::mdResize, 0, 100 },
        { cdxCDynamicWnd::mdRepos, 100, 100 }, { cdxCDynamicWnd::mdRelative, 50, 50 }, { 9, 0, 0 },
    };
    for (const auto& c : cases) {
        signed char a = -1, b = -1;
        cdxCDynamicWnd::ModeToAnchors(c.mode, a, b);
        EXPECT_EQ(c.first, a) << c.mode;
        EXPECT_EQ(c.second, b) << c.mode;
    }
}

}  // namespace
