/*
 * Checks the arithmetic behind the ruler's markers without creating a window: rounding a position
 * to a drag step, clamping a dragged tab, and turning markers into a PARAFORMAT2 and back. The
 * first two run on static functions, while the conversion works on marker objects whose public
 * members the tests set directly.
 */
#include <gtest/gtest.h>
#include <vector>
#include "richtext/RulerMarkers.h"

namespace {

TEST(RulerMarkers, SnapToTheUnitsDragStep)
{
    // A position halfway between two steps goes up: with step 90, 44 gives 0 and 45 gives 90. With
    // step 142 the halfway point after 142 is 213, so 210 falls back to 142.
    struct { int twips, step, snapped; } cases[] = {
        { 0, 90, 0 }, { 44, 90, 0 }, { 45, 90, 90 }, { 100, 90, 90 }, { 136, 90, 180 },
        { 300, 142, 284 }, { 213, 142, 284 }, { 210, 142, 142 },
        { 149, 100, 100 }, { 150, 100, 200 }, { 59, 120, 0 }, { 60, 120, 120 },
    };
    for (auto& c : cases)
        EXPECT_EQ(c.snapped, CRulerMarkers::Snap(c.twips, c.step)) << c.twips << " step " << c.step;
}

TEST(RulerMarkers, TabTracking)
{
    // A tab that is switched off takes the lower bound whatever its position, so 500 becomes 0 or
    // 300.
    struct { int twips; BOOL on; int lower, upper, result; } cases[] = {
        { 500, TRUE, 0, 9000, 500 }, { 500, FALSE, 0, 9000, 0 }, { 500, FALSE, 300, 9000, 300 },
        { -20, TRUE, 0, 9000, 0 }, { 9999, TRUE, 0, 9000, 9000 },
    };
    for (auto& c : cases)
        EXPECT_EQ(c.result, CRulerMarkers::TrackTab(c.twips, c.on, c.lower, c.upper));
}

TEST(RulerMarkers, FillParaFormatFromMarkers)
{
    struct {
        const char* what;
        int first, left, right;
        std::vector<int> slots;
        std::vector<int> tabs;
    } cases[] = {
        { "no tabs", 0, 0, 9360, {}, {} },
        { "hanging indent", 720, 360, 8640, { 1440 }, { 1440 } },
        { "unsorted slots", 0, 720, 9000, { 2880, 0, 1440, 720 }, { 720, 1440, 2880 } },
        { "repeated positions become one", 0, 0, 9360, { 1440, 1440, 720, 1440 }, { 720, 1440 } },
    };
    const int textWidth = 9360;
    for (auto& c : cases) {
        CRulerMarkers m;
        m.m_nFirstLine = c.first;
        m.m_nLeft = c.left;
        m.m_nRight = c.right;
        for (size_t i = 0; i < c.slots.size(); ++i)
            m.m_aTabs[i] = c.slots[i];
        PARAFORMAT2 pf = {};
        pf.cbSize = sizeof pf;
        m.FillParaFormat(pf, textWidth);
        // 0x17 is PFM_STARTINDENT, PFM_RIGHTINDENT, PFM_OFFSET and PFM_TABSTOPS; alignment stays
        // out of the mask.
        EXPECT_EQ(0x17u, pf.dwMask) << c.what;
        EXPECT_EQ(c.first, pf.dxStartIndent) << c.what;
        // dxOffset is relative to the first line, so a hanging indent of 720 and 360 gives -360.
        EXPECT_EQ(c.left - c.first, pf.dxOffset) << c.what;
        EXPECT_EQ(textWidth - c.right, pf.dxRightIndent) << c.what;
        ASSERT_EQ((int)c.tabs.size(), pf.cTabCount) << c.what;
        for (size_t i = 0; i < c.tabs.size(); ++i)
            EXPECT_EQ(c.tabs[i], pf.rgxTabs[i]) << c.what;

        // reading the format back gives the same markers
        CRulerMarkers back;
        back.SyncWithParagraph(pf, textWidth);
        EXPECT_EQ(c.first, back.m_nFirstLine) << c.what;
        EXPECT_EQ(c.left, back.m_nLeft) << c.what;
        EXPECT_EQ(c.right, back.m_nRight) << c.what;
    }
}

TEST(RulerMarkers, AllSlotsInUseLeavesNoFreeSlot)
{
    CRulerMarkers m;
    EXPECT_EQ(0, m.FreeTabSlot());
    for (int i = 0; i < CRulerMarkers::kTabSlots; ++i)
        m.m_aTabs[i] = 90 * (i + 1);
    // A slot holding 0 is free, which is why the positions start at 90.
    EXPECT_EQ(-1, m.FreeTabSlot());
    PARAFORMAT2 pf = {};
    m.FillParaFormat(pf, 9360);
    EXPECT_EQ(32, pf.cTabCount);
}

}
