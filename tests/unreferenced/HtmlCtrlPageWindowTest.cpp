#include <gtest/gtest.h>
#include "support/AutomationPageFixture.h"

namespace
{
using HtmlCtrlPageWindowTest = AutomationPageFixture;
}

TEST_F(HtmlCtrlPageWindowTest, ThePageAsTheOwnDisplayHasIt)
{
    EXPECT_STREQ("", ctrl.GetTitle());  // before a page
    Open("report.htm");
    EXPECT_STREQ("a & \"b\"", ctrl.GetTitle());
    EXPECT_STREQ("", ctrl.GetSelectionText(FALSE));  // nothing selected
    EXPECT_STREQ("", ctrl.GetSelectionText(TRUE));
    // No layout here: no scroll size and nothing to scroll.
    EXPECT_EQ(CSize(-1, -1), ctrl.GetPageSize());
    EXPECT_EQ(-1, ctrl.GetPageWidth());
    EXPECT_FALSE(ctrl.SetScrollTop(10));
    EXPECT_FALSE(ctrl.SetScrollLeft(10));
}

TEST_F(HtmlCtrlPageWindowTest, CreatedInThePlaceOfAStatic)
{
    CWnd placeholder;
    ASSERT_TRUE(placeholder.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 20, 100, 50, parent.GetSafeHwnd(),
                                     reinterpret_cast<HMENU>(1700)));
    placeholder.Detach();
    CHtmlCtrl placed;
    EXPECT_FALSE(placed.CreateFromStatic(1701, &parent));  // no such child
    ASSERT_TRUE(placed.CreateFromStatic(1700, &parent));
    EXPECT_EQ(placed.GetSafeHwnd(), ::GetDlgItem(parent.GetSafeHwnd(), 1700));
    CRect rect;
    placed.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    EXPECT_EQ(CRect(10, 20, 110, 70), rect);
    placed.Navigate2((std::string("Z:") + VELMORA_SOURCE_DIR + "/tests/data/automation/plain.htm").c_str());
    EXPECT_STREQ("", placed.GetTitle());
    placed.DestroyWindow();
}
