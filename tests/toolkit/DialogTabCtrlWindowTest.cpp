/*
 * Checks two controls through real windows. The TabPages tests put three empty dialogs into a
 * CDialogTabCtrl and follow which page is visible and where it lies after selecting, clicking and
 * resizing, then load the tab images. The EditEx test types into a filtered edit, asks the parent
 * for the edit's colours as the system would, and copies the look to a second edit.
 */
#include <gtest/gtest.h>
#include "framework/DC.h"
#include "toolkit/DialogTabCtrl.h"
#include "toolkit/EditEx.h"
#include "tests/support/ScreenCanvas.h"
#include "tests/support/TestResources.h"
#include "support/EmptyChildTemplate.h"

namespace {

// Three tabs over three empty child dialogs in a 300 x 200 tab control.
class TabPages : public ::testing::Test
{
protected:
    CWnd parent;
    CDialogTabCtrl tabs;
    CDialog* pages[3] = {};

    void SetUp() override
    {
        // The parent has to be visible, because IsWindowVisible() also looks at the ancestors and
        // ShownPage() would otherwise find no page.
        ASSERT_TRUE(parent.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 220, nullptr, nullptr));
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 77));
        // The style lacks WS_VISIBLE, so the dialogs are created hidden and a page shows only once
        // the tab control shows it.
        static EmptyChildTemplate tmpl = { { WS_CHILD, 0, 0, 0, 0, 100, 60 } };
        const char* captions[] = { "One", "Two", "Three" };
        for (int i = 0; i < 3; ++i) {
            pages[i] = new CDialog;
            ASSERT_TRUE(pages[i]->CreateIndirect(&tmpl.dlg, &tabs));
            tabs.AddPage(i, captions[i], -1, pages[i]);
        }
        // Called once, after all pages have been added.
        tabs.InitPages();
    }
    void TearDown() override { parent.DestroyWindow(); }

    // Returns -1 when no page is visible and the index when exactly one is. With pages 0 and 1
    // both visible, the second one turns 0 into 99, which no test expects.
    int ShownPage() const
    {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (pages[i]->IsWindowVisible())
                shown = shown == -1 ? i : 99;  // 99: more than one
        return shown;
    }
    // Clicks the middle of the tab with messages sent straight to the control, so neither the real
    // cursor nor the focus matters.
    void ClickTab(int nTab)
    {
        CRect r;
        tabs.GetItemRect(nTab, &r);
        CPoint p = r.CenterPoint();
        tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
};

}  // namespace

TEST_F(TabPages, PagesSitBelowTheTabsAndOneShowsAtATime)
{
    EXPECT_EQ(0, ShownPage());
    CRect tab, page;
    tabs.GetItemRect(0, &tab);
    pages[1]->GetWindowRect(&page);
    tabs.ScreenToClient(&page);
    // Page 1 is hidden at this point but already placed: level with the first tab, one pixel below
    // it, and one pixel short of the control's right and bottom edges, at 299 and 199.
    EXPECT_EQ(CRect(tab.left, tab.bottom + 1, 300 - 1, 200 - 1), page);

    tabs.SelectPage(2);
    EXPECT_EQ(2, ShownPage());
    // The control's own selection and the page number kept beside it have to agree.
    EXPECT_EQ(2, tabs.GetCurSel());
    EXPECT_EQ(2, tabs.GetCurrentPage());
}

TEST_F(TabPages, ClickingATabSwitchesPagesAndTheCurrentTabChangesNothing)
{
    ClickTab(1);
    EXPECT_EQ(1, tabs.GetCurrentPage());
    EXPECT_EQ(1, ShownPage());
    // A second click on the current tab must not hide its page.
    ClickTab(1);
    EXPECT_EQ(1, ShownPage());
    ClickTab(0);
    EXPECT_EQ(0, ShownPage());
}

TEST_F(TabPages, ResizingKeepsTheCurrentPageAndPlacesPagesUnderTheTabs)
{
    tabs.SelectPage(1);
    tabs.MoveWindow(0, 0, 250, 150);
    EXPECT_EQ(1, ShownPage());
    CRect tab, page;
    tabs.GetItemRect(0, &tab);
    pages[1]->GetWindowRect(&page);
    tabs.ScreenToClient(&page);
    // After a resize the left edge is a fixed 2 and the width is 250 - tab.left - 1. With tab.left
    // at 2 that is 247, which puts the right edge at 249.
    EXPECT_EQ(CRect(2, tab.bottom + 1, 250 - tab.left - 1 + 2, 150 - 1), page);
}

TEST_F(TabPages, TheTabImagesComeFromTheBitmapWithItsBackgroundAsTheButtonFace)
{
    ASSERT_TRUE(tabs.LoadImageList(IDB_TEST_TOOLBAREX));  // two 16 x 16 images, red and blue-grey
    HIMAGELIST hList = (HIMAGELIST)tabs.SendMessage(TCM_GETIMAGELIST);
    ASSERT_NE(nullptr, hList);
    EXPECT_EQ(2, ImageList_GetImageCount(hList));
    int cx = 0, cy = 0;
    ImageList_GetIconSize(hList, &cx, &cy);
    EXPECT_EQ(16, cx);
    EXPECT_EQ(16, cy);
    ScreenCanvas canvas(32, 16);
    // The images are drawn side by side, so x 5 below is column 5 of the first image and x 21 is
    // column 5 of the second.
    ImageList_Draw(hList, 0, canvas.dc.m_hDC, 0, 0, ILD_NORMAL);
    ImageList_Draw(hList, 1, canvas.dc.m_hDC, 16, 0, ILD_NORMAL);
    // the colour of the bitmap's first pixel in memory (its bottom-left, red) is the background
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), canvas.dc.GetPixel(5, 5));
    EXPECT_EQ(RGB(255, 0, 255), canvas.dc.GetPixel(0, 0));
    EXPECT_EQ(RGB(0x64, 0x96, 0xC8), canvas.dc.GetPixel(21, 5));
    // A failed load leaves the control without an image list; the one loaded before is gone too.
    EXPECT_FALSE(tabs.LoadImageList(4242));
    EXPECT_EQ(nullptr, (HIMAGELIST)tabs.SendMessage(TCM_GETIMAGELIST));
}

namespace {
class CDigitsOnly : public CEditEx::CCharFilter
{
public:
    BOOL Accept(UINT nChar) const override { return nChar >= '0' && nChar <= '9'; }
};
}

TEST(EditEx, FilterRefusesCharactersAndColoursComeBackFromTheReflectedMessage)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 200, 50, nullptr, nullptr));
    CEditEx edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 20), &parent, 5));
    edit.SetFilter(new CDigitsOnly);
    // Each character goes through WM_CHAR as typed input does. The letter and the space are
    // refused, which leaves "123".
    for (char c : { '1', 'a', '2', ' ', '3' })
        edit.SendMessage(WM_CHAR, (WPARAM)c, 1);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(CString("123"), text);

    // SetBkColor returns the colour it replaces: the system window colour at first, then the one
    // set by the previous call.
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), edit.SetBkColor(RGB(1, 2, 3)));
    EXPECT_EQ(RGB(1, 2, 3), edit.SetBkColor(RGB(10, 20, 30)));
    edit.SetTextColor(RGB(200, 0, 0));
    HDC hdc = ::GetDC(edit.m_hWnd);
    // An edit asks its parent for colours. The parent has to hand the message back to the edit,
    // which sets the text and background colours in this very device context and returns the
    // brush.
    HBRUSH hbr = (HBRUSH)parent.SendMessage(WM_CTLCOLOREDIT, (WPARAM)hdc, (LPARAM)edit.m_hWnd);
    EXPECT_EQ(RGB(200, 0, 0), ::GetTextColor(hdc));
    EXPECT_EQ(RGB(10, 20, 30), ::GetBkColor(hdc));
    LOGBRUSH lb = {};
    ASSERT_TRUE(hbr && ::GetObjectA(hbr, sizeof(lb), &lb));
    EXPECT_EQ(RGB(10, 20, 30), lb.lbColor);
    ::ReleaseDC(edit.m_hWnd, hdc);

    CEditEx other;
    ASSERT_TRUE(other.Create(WS_CHILD, CRect(0, 25, 150, 45), &parent, 6));
    edit.SetFontByName(-20, FF_SWISS, "Arial");
    // Assignment carries over colours and font to a window that already exists. The font is
    // checked through WM_GETFONT, so it must have reached the window and not just the object.
    other = edit;
    EXPECT_EQ(RGB(10, 20, 30), other.GetBkColor());
    EXPECT_EQ(RGB(200, 0, 0), other.GetTextColor());
    LOGFONT lf = {};
    ::GetObjectA((HFONT)other.SendMessage(WM_GETFONT), sizeof(lf), &lf);
    EXPECT_EQ(-20, lf.lfHeight);
    parent.DestroyWindow();
}
