/*
 * Opens a real dialog, resizes it and compares the children's rectangles before and after to check
 * the layout done by a controls manager. ManagedDlg joins that manager to a plain CDialog by hand:
 * OnInitDialog starts it and registers the controls, and WindowProc hands it the size, limit and
 * destroy messages once the dialog has handled them. The tests cover groups that gain and lose
 * windows, the least size of the dialog, and a placement that travels through the settings from
 * one dialog to the next.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include "framework/Dialog.h"
#include "support/ToolkitFixture.h"
#include "toolkit/ToolkitWindowTestIds.h"
#include "toolkit/cdxCDynamicControlsManager.h"
#include "toolkit/cdxCSizeIconCtrl.h"

namespace {

// The layout test dialog under the older manager: the edit stretches, Corner keeps to the
// bottom-right corner, Centre and Wide share one group that moves by half the growth.
class ManagedDlg : public CDialog, public cdxCDynamicControlsManager
{
public:
    explicit ManagedDlg(int nFreedom = cdxCDynamicWnd::fdAll) : CDialog(IDD_LAYOUT_TEST), m_nFreedom(nFreedom) {}
    // ShowWindow returns zero for a window that was hidden, so the result is compared with >= 0 to
    // keep a first showing from counting as a failure.
    BOOL Open() { return Create(IDD_LAYOUT_TEST) && ShowWindow(SW_SHOW) >= 0; }
    HWND Item(int nId) const { return ::GetDlgItem(m_hWnd, nId); }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The manager meets the window at its template size, before any growth. That size is the
        // start for the layout and the least size the window can take.
        DoInitWindow(*this, m_nFreedom);
        AddSzControl(Item(IDC_LAYOUT_EDIT), cdxCDynamicWnd::mdResize, cdxCDynamicWnd::mdResize);
        AddSzControl(Item(IDC_LAYOUT_CORNER), cdxCDynamicWnd::mdRepos, cdxCDynamicWnd::mdRepos);
        // The group is kept so that a second window can join it. The Wide control then gives up
        // its own place for the group's.
        m_pShared = AddSzControl(Item(IDC_LAYOUT_CENTRE), cdxCDynamicWnd::mdRelative, cdxCDynamicWnd::mdRelative);
        m_pShared->Add(Item(IDC_LAYOUT_WIDE));
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The dialog handles the message first, so the limits the manager writes for
        // WM_GETMINMAXINFO come last and are not overwritten by the default handling.
        LRESULT lResult = CDialog::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE)
            DoOnSize((UINT)wParam);
        else if (message == WM_GETMINMAXINFO)
            DoOnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        else if (message == WM_DESTROY)
            DoDestroyWindow();
        return lResult;
    }

    ControlData* m_pShared = nullptr;

private:
    int m_nFreedom;
};

// The rectangle is taken by value, so the caller's measured start stays as it was.
CRect Offset(CRect rc, int dx, int dy)
{
    rc.OffsetRect(dx, dy);
    return rc;
}

class ControlsManager : public ToolkitFixture
{
};

TEST_F(ControlsManager, GroupsFollowTheirModesAndAGroupsWindowsShareItsPlace)
{
    ManagedDlg dlg;
    ASSERT_TRUE(dlg.Open());
    EXPECT_EQ(4, dlg.GetGroupCount()) << "three groups and the grip";
    const CRect edit = ChildRect(dlg.Item(IDC_LAYOUT_EDIT)), corner = ChildRect(dlg.Item(IDC_LAYOUT_CORNER));
    const CRect centre = ChildRect(dlg.Item(IDC_LAYOUT_CENTRE));
    const CSize client = ClientSize(dlg.m_hWnd);

    // grown by 81 and 41: the centre's edges move by 40 and 20 (truncated)
    Grow(dlg.m_hWnd, 81, 41);
    // The growth itself is asserted first: had the window been held back, the rectangles below
    // would fail without showing why.
    ASSERT_EQ(CSize(client.cx + 81, client.cy + 41), ClientSize(dlg.m_hWnd));
    EXPECT_EQ(CRect(edit.left, edit.top, edit.right + 81, edit.bottom + 41), ChildRect(dlg.Item(IDC_LAYOUT_EDIT)));
    EXPECT_EQ(Offset(corner, 81, 41), ChildRect(dlg.Item(IDC_LAYOUT_CORNER)));
    EXPECT_EQ(Offset(centre, 40, 20), ChildRect(dlg.Item(IDC_LAYOUT_CENTRE)));
    EXPECT_EQ(Offset(centre, 40, 20), ChildRect(dlg.Item(IDC_LAYOUT_WIDE))) << "a window of the group takes its place";
    const CRect grip = ChildRect(dlg.Item(cdxCDynamicWnd::SizeIconId));
    EXPECT_EQ(CSize(client.cx + 81, client.cy + 41), CSize(grip.right, grip.bottom)) << "the grip keeps to the corner";

    // a window taken out stays where it is
    EXPECT_TRUE(dlg.RemSzControl(dlg.Item(IDC_LAYOUT_WIDE)));
    EXPECT_FALSE(dlg.RemSzControl(dlg.Item(IDC_LAYOUT_LOOSE))) << "never added";
    EXPECT_EQ(4, dlg.GetGroupCount()) << "the group keeps its other window";
    // Back at the first size the centre stands at its start again, while the removed window keeps
    // the place it had when it was taken out.
    Grow(dlg.m_hWnd, -81, -41);
    EXPECT_EQ(centre, ChildRect(dlg.Item(IDC_LAYOUT_CENTRE)));
    EXPECT_EQ(Offset(centre, 40, 20), ChildRect(dlg.Item(IDC_LAYOUT_WIDE)));
    EXPECT_TRUE(dlg.RemSzControl(dlg.Item(IDC_LAYOUT_CENTRE)));
    EXPECT_EQ(3, dlg.GetGroupCount()) << "an emptied group goes";

    // a destroyed window is skipped: the windows laid out with it still follow the growth
    const CRect cornerBefore = ChildRect(dlg.Item(IDC_LAYOUT_CORNER));
    ::DestroyWindow(dlg.Item(IDC_LAYOUT_EDIT));
    ASSERT_EQ(nullptr, dlg.Item(IDC_LAYOUT_EDIT));
    // WindowProc passes on no WM_PARENTNOTIFY, so the manager is not told that the edit is gone
    // and meets the dead window only in this layout.
    Grow(dlg.m_hWnd, 30, 20);
    EXPECT_EQ(Offset(cornerBefore, 30, 20), ChildRect(dlg.Item(IDC_LAYOUT_CORNER)));
    const CRect gripAfter = ChildRect(dlg.Item(cdxCDynamicWnd::SizeIconId));
    EXPECT_EQ(CSize(client.cx + 30, client.cy + 20), CSize(gripAfter.right, gripAfter.bottom));
    dlg.DestroyWindow();
}

// The window cannot be made smaller than it was made, and an axis without freedom keeps its size.
TEST_F(ControlsManager, TheWindowKeepsItsFirstSizeAsTheLeast)
{
    const struct { int nFreedom; bool bWidth, bHeight; } cases[] = {
        { cdxCDynamicWnd::fdAll, true, true },
        { cdxCDynamicWnd::fdHoriz, true, false },
        { cdxCDynamicWnd::fdNone, false, false },
    };
    for (const auto& c : cases) {
        ManagedDlg dlg(c.nFreedom);
        ASSERT_TRUE(dlg.Open());
        const CSize client = ClientSize(dlg.m_hWnd);
        const CRect corner = ChildRect(dlg.Item(IDC_LAYOUT_CORNER));
        // Shrinking comes first and must change neither axis, so the growth below starts from the
        // first size. With fdHoriz, a growth of 80 by 60 ends as 80 by 0.
        Grow(dlg.m_hWnd, -60, -60);
        EXPECT_EQ(client, ClientSize(dlg.m_hWnd)) << "freedom " << c.nFreedom;
        const int dx = c.bWidth ? 80 : 0, dy = c.bHeight ? 60 : 0;
        Grow(dlg.m_hWnd, 80, 60);
        EXPECT_EQ(CSize(client.cx + dx, client.cy + dy), ClientSize(dlg.m_hWnd)) << "freedom " << c.nFreedom;
        EXPECT_EQ(Offset(corner, dx, dy), ChildRect(dlg.Item(IDC_LAYOUT_CORNER)));
        dlg.DestroyWindow();
    }
}

// The placement goes to the settings under the keys of the newer engine and comes back.
TEST_F(ControlsManager, PlacementIsStoredAndRestoredUnderTheEnginesKeys)
{
    const char kSection[] = "WindowPositions\\Managed";
    const CRect placed(70, 60, 70 + 430, 60 + 320);
    {
        // The first dialog lives in a scope of its own, so the second can get the placement only
        // from the settings.
        ManagedDlg dlg;
        ASSERT_TRUE(dlg.Open());
        dlg.MoveWindow(&placed);
        EXPECT_TRUE(dlg.StoreWindowPosition(kSection));
        dlg.DestroyWindow();
    }
    EXPECT_EQ(1, Setting(kSection, "(valid)"));
    EXPECT_EQ(placed.left, Setting(kSection, "Left"));
    EXPECT_EQ(placed.bottom, Setting(kSection, "Bottom"));
    EXPECT_EQ(-1, Setting(kSection, "State"));

    ManagedDlg dlg;
    ASSERT_TRUE(dlg.Open());
    // Opening does not restore anything here; the dialog has its template size until this call.
    EXPECT_TRUE(dlg.RestoreWindowPosition(kSection));
    EXPECT_EQ(placed, CRect(ChildRect(dlg.m_hWnd)));
    // stretched about its centre, the children follow
    const CRect corner = ChildRect(dlg.Item(IDC_LAYOUT_CORNER));
    EXPECT_TRUE(dlg.StretchWindow(CSize(20, 10)));
    // From 70, 60, 500, 380, a stretch of 20 by 10 moves each vertical edge out by 10 and each
    // horizontal edge by 5.
    EXPECT_EQ(CRect(60, 55, 510, 385), CRect(ChildRect(dlg.m_hWnd)));
    EXPECT_EQ(Offset(corner, 20, 10), ChildRect(dlg.Item(IDC_LAYOUT_CORNER)));
    dlg.DestroyWindow();
}

}  // namespace
