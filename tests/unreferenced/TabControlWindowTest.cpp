/*
 * Drives TabControl in a real window and checks how tabs are moved by dragging. The tests keep two
 * numbers apart: the index by which the application knows a tab, and the position where the user
 * sees it. A move changes positions only, and IndexAt and PositionOf translate between the two.
 * TabHost is the parent that receives the notifications, feeds mouse messages to the control and
 * reads the captions back in visible order.
 */
#include "unreferenced/TabControl.h"

#include <gtest/gtest.h>

#include "support/RealInput.h"

#include <string>
#include <vector>

namespace {

// Drags are told apart from clicks by a switch instead of the mouse.
class DraggableTabs : public TabControl
{
public:
    bool bDrag = true;

protected:
    BOOL DetectDrag(CPoint) override { return bDrag; }
};

// A popup window that owns the tab control and counts the selection changes it is told of. Its
// helpers take positions and translate them through IndexAt, because the control's own methods
// take application indexes.
class TabHost : public CWnd
{
public:
    explicit TabHost(int nTabs, int cx = 600, DWORD dwStyle = 0)
    {
        // The window is 20 pixels wider than the tabs, which leaves a margin of 10 on either side.
        CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), "tabs", WS_POPUP | WS_VISIBLE, 40,
                 40, cx + 20, 80, nullptr, nullptr);
        tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | dwStyle, CRect(10, 10, 10 + cx, 60), this, 501);
        tabs.SetFont((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
        // Tabs are added in order, so at first index, position and the number in the caption
        // agree.
        for (int i = 0; i < nTabs; ++i)
            tabs.InsertItem(i, ("Tab " + std::to_string(i)).c_str());
        UpdateWindow();
    }
    // Destroyed in this body because the tabs member and the WindowProc override still exist here;
    // both are gone once the base destructor runs.
    ~TabHost() override { DestroyWindow(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The notification is counted and still passed on to the base class.
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(TCN_SELCHANGE))
            ++nSelChanges;
        return CWnd::WindowProc(message, wParam, lParam);
    }

    // The captions in the order the user sees them.
    std::vector<std::string> Captions()
    {
        std::vector<std::string> captions;
        for (int nPos = 0; nPos < tabs.GetItemCount(); ++nPos)
            captions.push_back(Caption(tabs.IndexAt(nPos)));
        return captions;
    }
    std::string Caption(int nIndex)
    {
        char text[512] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        return tabs.GetItem(nIndex, &item) ? text : "<none>";
    }
    CRect PositionRect(int nPos)
    {
        CRect rect;
        tabs.GetItemRect(tabs.IndexAt(nPos), &rect);
        return rect;
    }
    // Presses on one point, moves through the others with the button held, releases on the last.
    void Drag(std::vector<CPoint> points)
    {
        // The messages are sent, not posted, so each one is handled before the next. The first
        // point gets a move too, and MK_LBUTTON tells the control that the button is still down.
        tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(points[0].x, points[0].y));
        for (const CPoint& pt : points)
            tabs.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(points.back().x, points.back().y));
    }
    CPoint Centre(int nPos) { return PositionRect(nPos).CenterPoint(); }
    // Three pixels inside the edge. The half of the tab that is hit decides whether the drop goes
    // before or after it.
    CPoint LeftHalf(int nPos)
    {
        CRect rect = PositionRect(nPos);
        return CPoint(rect.left + 3, rect.CenterPoint().y);
    }
    CPoint RightHalf(int nPos)
    {
        CRect rect = PositionRect(nPos);
        return CPoint(rect.right - 3, rect.CenterPoint().y);
    }

    DraggableTabs tabs;
    int nSelChanges = 0;
};

} // namespace

TEST(TabControl, APlainClickSelectsTheTab)
{
    TabHost host(4);
    // Without a drag the press has to behave as an ordinary click.
    host.tabs.bDrag = false;
    ClickAt(host.tabs.m_hWnd, host.Centre(2));
    EXPECT_EQ(2, host.tabs.GetCurSel());
    EXPECT_EQ((std::vector<std::string>{"Tab 0", "Tab 1", "Tab 2", "Tab 3"}), host.Captions());
}

TEST(TabControl, DroppingOnTheRightHalfOfTheNextTabMovesOnePlace)
{
    TabHost host(4);
    host.tabs.SetCurSel(1);
    // Tab 1 goes behind Tab 2, so the visible order 0, 1, 2, 3 becomes 0, 2, 1, 3.
    host.Drag({host.Centre(1), host.RightHalf(2)});
    EXPECT_EQ((std::vector<std::string>{"Tab 0", "Tab 2", "Tab 1", "Tab 3"}), host.Captions());
    // (Wine's tab control also reports the selection changes of the delete and insert.)
    EXPECT_GE(host.nSelChanges, 1);
    host.nSelChanges = 0;
    // The moved tab stays selected, and the application still knows it as 1.
    EXPECT_EQ(1, host.tabs.GetCurSel());
    // Index 1 is now shown at position 2.
    EXPECT_EQ(2, host.tabs.PositionOf(1));
    EXPECT_TRUE(host.tabs.GetStyle() & TCS_HOTTRACK);

    // Dropped on its own left half: nothing moves and nobody is told.
    host.Drag({host.LeftHalf(0), host.LeftHalf(0)});
    EXPECT_EQ((std::vector<std::string>{"Tab 0", "Tab 2", "Tab 1", "Tab 3"}), host.Captions());
    EXPECT_EQ(0, host.nSelChanges);
    // On its own right half: put back in its place, and the parent is told.
    host.Drag({host.Centre(2), host.RightHalf(2)});
    EXPECT_EQ((std::vector<std::string>{"Tab 0", "Tab 2", "Tab 1", "Tab 3"}), host.Captions());
    EXPECT_GE(host.nSelChanges, 1);
    EXPECT_EQ(1, host.tabs.GetCurSel());
    EXPECT_EQ(2, host.tabs.PositionOf(1));
    host.nSelChanges = 0;

    // Leftwards onto the left half of the first tab.
    CRect first = host.PositionRect(0);
    // Position 3 holds Tab 3, which goes to the front: 0, 2, 1, 3 becomes 3, 0, 2, 1. The
    // rectangle was taken before the drag, while the first tab was still in its place.
    host.Drag({host.Centre(3), CPoint(first.left + 2, first.CenterPoint().y)});
    EXPECT_EQ((std::vector<std::string>{"Tab 3", "Tab 0", "Tab 2", "Tab 1"}), host.Captions());
    EXPECT_GE(host.nSelChanges, 1);
    EXPECT_EQ(1, host.tabs.GetCurSel());
}

TEST(TabControl, TheDropBarIsDrawnInTheHotLightColour)
{
    TabHost host(4);
    CRect target = host.PositionRect(2);
    // The messages are sent one by one instead of through Drag, since the bar has to be looked at
    // while the button is still down.
    host.tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(host.Centre(0).x, host.Centre(0).y));
    host.tabs.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.left + 3, target.CenterPoint().y));
    HDC hDC = ::GetDC(host.tabs.m_hWnd);
    // The pointer is on the left half of the target, so the bar is expected on that tab's left
    // edge.
    EXPECT_EQ(::GetSysColor(COLOR_HOTLIGHT), ::GetPixel(hDC, target.left, target.CenterPoint().y));
    ::ReleaseDC(host.tabs.m_hWnd, hDC);
    host.tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(target.left + 3, target.CenterPoint().y));
    // Dropped before Tab 2, Tab 0 ends up between Tab 1 and Tab 2.
    EXPECT_EQ((std::vector<std::string>{"Tab 1", "Tab 0", "Tab 2", "Tab 3"}), host.Captions());
}

TEST(TabControl, ALongCaptionSurvivesAMoveWhole)
{
    TabHost host(3);
    std::string caption = "A caption of sixty characters, longer than any fifty buffer.";
    ASSERT_EQ(60u, caption.size());
    TCITEMA item = {};
    // Text and application data are both set, because a move deletes the tab and inserts it again
    // and has to carry both over.
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = &caption[0];
    item.lParam = 0x1234;
    host.tabs.SetItem(0, &item);
    host.Drag({host.Centre(0), host.RightHalf(2)});
    EXPECT_EQ(caption, host.Caption(0));
    // The tab is shown last, at position 2, but the application still reaches it as index 0.
    EXPECT_EQ(2, host.tabs.PositionOf(0));
    TCITEMA back = {};
    back.mask = TCIF_PARAM;
    ASSERT_TRUE(host.tabs.GetItem(0, &back));
    EXPECT_EQ(0x1234, back.lParam);
}

TEST(TabControl, ApplicationIndexesKeepReachingTheirTabs)
{
    TabHost host(5);
    // The first drag turns 0, 1, 2, 3, 4 into 1, 2, 3, 4, 0. Tab 4 is then at position 3, and the
    // second drag takes it to the front: 4, 1, 2, 3, 0.
    host.Drag({host.Centre(0), host.RightHalf(4)});  // Tab 0 to the end
    CRect first = host.PositionRect(0);
    host.Drag({host.Centre(3), CPoint(first.left + 2, first.CenterPoint().y)});  // Tab 4 to the front
    ASSERT_EQ((std::vector<std::string>{"Tab 4", "Tab 1", "Tab 2", "Tab 3", "Tab 0"}), host.Captions());

    host.tabs.SetCurSel(0);
    EXPECT_EQ(0, host.tabs.GetCurSel());
    EXPECT_EQ(4, host.tabs.PositionOf(0));
    EXPECT_EQ("Tab 0", host.Caption(0));
    CRect rect;
    // Index 4 is the tab now shown first, so its rectangle must equal that of position 0.
    ASSERT_TRUE(host.tabs.GetItemRect(4, &rect));
    EXPECT_EQ(host.PositionRect(0), rect);
    TCHITTESTINFO hit = {host.Centre(1), 0};
    EXPECT_EQ(1, host.tabs.HitTest(&hit));

    // Inserting and deleting by index move the indexes after them.
    host.tabs.InsertItem(2, "New 2");
    EXPECT_EQ("New 2", host.Caption(2));
    // The new tab took index 2, so Tab 2, Tab 3 and Tab 4 moved up to 3, 4 and 5 without changing
    // their visible order.
    EXPECT_EQ("Tab 2", host.Caption(3));
    EXPECT_EQ("Tab 4", host.Caption(5));
    // Index 5 is Tab 4, which is shown first, so the front tab disappears.
    EXPECT_TRUE(host.tabs.DeleteItem(5));
    EXPECT_EQ((std::vector<std::string>{"Tab 1", "New 2", "Tab 2", "Tab 3", "Tab 0"}), host.Captions());
    EXPECT_EQ("Tab 3", host.Caption(4));

    // Indexes outside the list reach nothing.
    TCITEMA item = {};
    item.mask = TCIF_PARAM;
    EXPECT_FALSE(host.tabs.GetItem(-5, &item));
    EXPECT_FALSE(host.tabs.GetItem(99, &item));
    EXPECT_FALSE(host.tabs.DeleteItem(99));
    EXPECT_FALSE(host.tabs.GetItemRect(7, &rect));
    EXPECT_EQ(5, host.tabs.GetItemCount());
    // Clearing the control must clear the index table too, or the tab inserted next would not be
    // found as index 0.
    host.tabs.DeleteAllItems();
    EXPECT_EQ(0, host.tabs.GetItemCount());
    host.tabs.InsertItem(0, "again");
    EXPECT_EQ("again", host.Caption(0));
}

TEST(TabControl, DraggingPastTheRightEndScrollsOneStepAMove)
{
    TabHost host(20, 200);
    // Windows adds this up-down child to a one-row tab control whose tabs do not fit. Its position
    // tells how far the row is scrolled.
    HWND hUpDown = ::FindWindowExA(host.tabs.m_hWnd, nullptr, "msctls_updown32", nullptr);
    ASSERT_TRUE(hUpDown) << "twenty tabs do not fit in 200 pixels";
    EXPECT_EQ(0, LOWORD(::SendMessageA(hUpDown, UDM_GETPOS, 0, 0)));
    // The control is 200 pixels wide, so x = 230 lies beyond its right end.
    CPoint outside(230, host.Centre(0).y);
    host.tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(host.Centre(0).x, host.Centre(0).y));
    // Three moves to the same point give the positions 1, 2 and 3: the move message itself
    // scrolls, not a change of place.
    for (int i = 1; i <= 3; ++i) {
        host.tabs.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(outside.x, outside.y));
        EXPECT_EQ(i, LOWORD(::SendMessageA(hUpDown, UDM_GETPOS, 0, 0)));
    }
    // Back past the left end, one step back.
    host.tabs.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-20, outside.y));
    // The -20 travels as an unsigned 16-bit word and has to be read back as signed. The position
    // goes from 3 to 2.
    EXPECT_EQ(2, LOWORD(::SendMessageA(hUpDown, UDM_GETPOS, 0, 0)));
    // Letting go of the button elsewhere ends the drag without a move.
    host.tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    // The move before it came without MK_LBUTTON, so this release finds no drag to finish.
    host.tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(0, host.nSelChanges);
    EXPECT_EQ("Tab 0", host.Captions()[0]);
}
