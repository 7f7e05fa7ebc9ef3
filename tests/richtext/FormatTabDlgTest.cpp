/*
 * Checks the sorted list of tab stops that CFormatTabDlg builds from a paragraph format and
 * changes through AddPosition and RemovePosition, calling them directly without opening the
 * dialog.
 */
#include <gtest/gtest.h>
#include "richtext/FormatTabDlg.h"

namespace
{
PARAFORMAT2 WithTabs(std::initializer_list<LONG> tabs)
{
    PARAFORMAT2 pf = {};
    pf.cbSize = sizeof pf;
    pf.dwMask = PFM_TABSTOPS;
    for (LONG t : tabs)
        pf.rgxTabs[pf.cTabCount++] = t;
    return pf;
}
}

TEST(FormatTabDlgTest, PositionsStayAscendingAndUniqueUpToThirtyTwo)
{
    CFormatTabDlg dlg(WithTabs({ 720, 2880 }));
    EXPECT_EQ(CFormatTabDlg::kAdded, dlg.AddPosition(1440));
    EXPECT_EQ(CFormatTabDlg::kPresent, dlg.AddPosition(1440));
    EXPECT_EQ(CFormatTabDlg::kAdded, dlg.AddPosition(0));
    ASSERT_EQ(4, dlg.m_nCount);
    const int kOrder[] = { 0, 720, 1440, 2880 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(kOrder[i], dlg.m_tabs[i]);
    EXPECT_TRUE(dlg.RemovePosition(720));
    EXPECT_FALSE(dlg.RemovePosition(720));
    EXPECT_EQ(3, dlg.m_nCount);

    CFormatTabDlg full(WithTabs({}));
    // The positions run down from 3200 to 100, so each new one belongs in front of those already
    // held and 100 ends up at index 0.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(CFormatTabDlg::kAdded, full.AddPosition(100 * (32 - i)));
    EXPECT_EQ(CFormatTabDlg::kTooMany, full.AddPosition(50));
    EXPECT_EQ(CFormatTabDlg::kPresent, full.AddPosition(100)) << "a position already there is no 33rd";
    EXPECT_EQ(32, full.m_nCount);
    EXPECT_EQ(100, full.m_tabs[0]);
}

TEST(FormatTabDlgTest, AParagraphWithoutTabStopsStartsEmpty)
{
    PARAFORMAT2 pf = WithTabs({ 720 });
    // The 720 and the count of 1 stay in the structure; without PFM_TABSTOPS in the mask they must
    // be ignored.
    pf.dwMask = PFM_ALIGNMENT;
    EXPECT_EQ(0, CFormatTabDlg(pf).m_nCount);
}
