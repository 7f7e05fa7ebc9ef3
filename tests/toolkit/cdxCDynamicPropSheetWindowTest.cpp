/*
 * Checks a resizable property sheet with real windows: how its tab control, pages and OK button
 * follow the sheet's size, and how a named sheet gets its placement back. The layout test records
 * child rectangles right after creation and compares them with shifted copies after each resize.
 * The placement test closes a sheet, reads the stored settings and opens a second sheet under the
 * same name.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include "framework/FrameworkWindowTestIds.h"
#include "support/ToolkitFixture.h"
#include "toolkit/cdxCDynamicPropPage.h"
#include "toolkit/cdxCDynamicPropSheet.h"

namespace {

// The name edit stretches across its page.
class StretchingPage : public cdxCDynamicPropPage
{
public:
    StretchingPage() : cdxCDynamicPropPage(IDD_PAGE_NAME) {}
    DECLARE_DYNAMIC_MAP()
};

// Only the width follows the page; the edit's height stays, which is why its expected bottom edge
// never moves below.
BEGIN_DYNAMIC_MAP(StretchingPage)
    DYNAMIC_MAP_XY_ENTRY(IDC_PAGE_NAME_EDIT, mdResize, mdNone)
END_DYNAMIC_MAP()

class DynamicPropSheet : public ToolkitFixture
{
};

// Shifts each edge by its own amount: 0, 0, 120, 80 stretches a rectangle, while 120, 80, 120, 80
// moves it at the same size.
CRect Moved(const CRect& rc, int dl, int dt, int dr, int db)
{
    return CRect(rc.left + dl, rc.top + dt, rc.right + dr, rc.bottom + db);
}

TEST_F(DynamicPropSheet, TabAndPagesFollowTheSizeAndButtonsKeepToTheCorner)
{
    // Pages are handed over by pointer, so they are declared before the sheet and outlive it.
    StretchingPage first;
    cdxCDynamicPropPage second(IDD_PAGE_FLAGS);
    cdxCDynamicPropSheet sheet("Dynamic");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    ASSERT_TRUE(sheet.Create());
    EXPECT_TRUE(sheet.GetStyle() & WS_THICKFRAME);
    EXPECT_TRUE(sheet.GetStyle() & WS_SYSMENU);

    HWND hTab = sheet.GetTabControl(), hOK = ::GetDlgItem(sheet.m_hWnd, IDOK);
    HWND hEdit = ::GetDlgItem(first.m_hWnd, IDC_PAGE_NAME_EDIT);
    const CRect tab0 = ChildRect(hTab), ok0 = ChildRect(hOK), page0 = ChildRect(first.m_hWnd), edit0 = ChildRect(hEdit);
    CRect window0;
    sheet.GetWindowRect(&window0);

    // Sizes are relative to the first window rectangle, and the closing 0, 0 proves that the
    // layout comes back exactly, with no drift from the earlier steps.
    const struct { int cx, cy; } growths[] = { { 120, 80 }, { 40, 30 }, { 0, 0 } };
    for (const auto& g : growths) {
        sheet.MoveWindow(window0.left, window0.top, window0.Width() + g.cx, window0.Height() + g.cy);
        EXPECT_EQ(Moved(tab0, 0, 0, g.cx, g.cy), CRect(ChildRect(hTab))) << g.cx;
        EXPECT_EQ(Moved(ok0, g.cx, g.cy, g.cx, g.cy), CRect(ChildRect(hOK))) << g.cx;
        EXPECT_EQ(Moved(page0, 0, 0, g.cx, g.cy), CRect(ChildRect(first.m_hWnd))) << g.cx;
        EXPECT_EQ(Moved(edit0, 0, 0, g.cx, 0), CRect(ChildRect(hEdit))) << g.cx;
    }

    // a page first shown after a resize takes the display area of the sheet as it is now
    sheet.MoveWindow(window0.left, window0.top, window0.Width() + 90, window0.Height() + 50);
    ASSERT_TRUE(sheet.SetActivePage(&second));
    // The first page's starting rectangle serves as baseline for the second, since both pages
    // occupy the same display area.
    EXPECT_EQ(Moved(page0, 0, 0, 90, 50), CRect(ChildRect(second.m_hWnd)));
    sheet.DestroyWindow();
}

TEST_F(DynamicPropSheet, NamedSheetReopensWhereItWasClosed)
{
    CRect closed;
    {
        cdxCDynamicPropPage page(IDD_PAGE_NAME);
        cdxCDynamicPropSheet sheet("Dynamic");
        EXPECT_TRUE(sheet.m_strWindowName.IsEmpty());  // keeps no placement unless named
        sheet.m_strWindowName = "TestSheet";
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create());
        CRect rc;
        sheet.GetWindowRect(&rc);
        sheet.MoveWindow(31, 42, rc.Width() + 70, rc.Height() + 20);
        // Read back from the window after the move, so the comparison uses the size the system
        // really granted.
        sheet.GetWindowRect(&closed);
        sheet.DestroyWindow();
    }
    // The settings are read after the sheet's window is destroyed, the point by which its
    // placement must have been stored.
    EXPECT_EQ(1, Setting("WindowPositions\\TestSheet", "(valid)"));
    EXPECT_EQ(31, Setting("WindowPositions\\TestSheet", "Left"));

    cdxCDynamicPropPage page(IDD_PAGE_NAME);
    cdxCDynamicPropSheet sheet("Dynamic");
    sheet.m_strWindowName = "TestSheet";
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    CRect reopened;
    sheet.GetWindowRect(&reopened);
    EXPECT_EQ(closed, reopened);
    sheet.DestroyWindow();

    // unnamed: nothing stored
    cdxCDynamicPropPage other(IDD_PAGE_NAME);
    cdxCDynamicPropSheet unnamed("Dynamic");
    unnamed.AddPage(&other);
    ASSERT_TRUE(unnamed.Create());
    unnamed.DestroyWindow();
    std::string text = SettingsText();
    size_t first = text.find("[WindowPositions");
    // Must stop the test here: with npos, first + 1 would wrap to 0 and the next search would
    // start over from the beginning.
    ASSERT_NE(std::string::npos, first);
    // One section starting with this prefix belongs to TestSheet; a second would mean the unnamed
    // sheet had stored its placement as well.
    EXPECT_EQ(std::string::npos, text.find("[WindowPositions", first + 1)) << text;
}

}  // namespace
