/*
 * Checks the two colour blends against a table of exact results and pins the environment the menu
 * tests rely on, in which the classic look, draw mode 0, is active.
 */
#include <gtest/gtest.h>
#include "toolkit/BCMenu.h"

namespace {
struct BlendCase
{
    COLORREF colour;
    double factor;
    COLORREF toWhite;
    COLORREF toBlack;
};

// Channels are cut down, not rounded: at 0.3 towards white, 100 + 155 * 0.3 = 146.5 gives 146, and
// towards black 200 * 0.7 gives 140.
const BlendCase kBlendCases[] = {
    {RGB(0, 0, 0), 0.5, RGB(127, 127, 127), RGB(0, 0, 0)},
    {RGB(255, 255, 255), 0.5, RGB(255, 255, 255), RGB(127, 127, 127)},
    {RGB(100, 0, 200), 0.3, RGB(146, 76, 216), RGB(70, 0, 140)},
    {RGB(10, 20, 30), 1.0, RGB(255, 255, 255), RGB(0, 0, 0)},
    {RGB(10, 20, 30), 0.0, RGB(10, 20, 30), RGB(10, 20, 30)},   // factor outside (0, 1]
    {RGB(10, 20, 30), -0.5, RGB(10, 20, 30), RGB(10, 20, 30)},
    {RGB(10, 20, 30), 1.5, RGB(10, 20, 30), RGB(10, 20, 30)},
};
}

TEST(BCMenuBlend, BlendsEachChannelTowardsWhiteOrBlackByTheFactor)
{
    for (const BlendCase& c : kBlendCases) {
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(c.toWhite, BlendToWhite(c.colour, c.factor));
        EXPECT_EQ(c.toBlack, BlendToBlack(c.colour, c.factor));
    }
}

TEST(BCMenuBlend, WineReportsAnNtVersionOtherThanXPSoTheClassicLookIsActive)
{
    EXPECT_EQ(1, GetWindowsVersionCode());
    EXPECT_FALSE(BCMenu::IsXPThemedSystem());
    EXPECT_EQ(0, BCMenu::GetActiveDrawMode());
    EXPECT_FALSE(BCMenu::HasNewShell());
}
