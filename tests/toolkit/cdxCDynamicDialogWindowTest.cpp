/*
 * Runs dialogs whose children are laid out from a table of entries, and checks layout, least size,
 * size grip, redraw style and stored placement on real windows. LayoutDlg carries the main table
 * and has no window name by default, so it leaves no placement behind; NamedDlg adds the name and
 * with it the record that is written on closing and read on opening. The layout tests measure a
 * child, grow the dialog and compare edges. The placement tests mostly close one dialog and open
 * another, or write a record by hand first, so that the settings are the only link.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include "app/BasedApp.h"
#include "support/ToolkitFixture.h"
#include "toolkit/ToolkitWindowTestIds.h"
#include "toolkit/cdxCDynamicChildDlg.h"
#include "toolkit/cdxCSizeIconCtrl.h"

namespace {

class LayoutDlg : public cdxCDynamicDialog
{
public:
    // The id given here names the dialog for its placement and is separate from the template that
    // Open creates. With 0 the window name is empty and no placement is kept.
    explicit LayoutDlg(int nFreedom = fdAll, int nFlags = flSizeIcon | flAntiFlicker, UINT nID = 0)
        : cdxCDynamicDialog(nID, nullptr, nFreedom, nFlags) {}
    // A dialog named after another id still opens the test template.
    BOOL Open() { return Create(IDD_LAYOUT_TEST); }
    DECLARE_DYNAMIC_MAP()
};

// The layout dialog under its own template id, so that it keeps its placement.
class NamedDlg : public LayoutDlg
{
public:
    // IDD_LAYOUT_TEST is 9100, or 0x238c, so the record of this dialog goes to the section ending
    // in ID=0x0000238c.
    NamedDlg() : LayoutDlg(fdAll, flSizeIcon | flAntiFlicker, IDD_LAYOUT_TEST) {}
};

// The modes are short forms of anchors: mdResize moves only the far edge, mdRepos moves both edges
// by the full growth, mdRelative moves both by half, and mdNone moves neither. The anchored entry
// gives the shares in percent as left, top, right, bottom.
BEGIN_DYNAMIC_MAP(LayoutDlg)
    DYNAMIC_MAP_XY_ENTRY(IDC_LAYOUT_EDIT, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_LAYOUT_CORNER, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_LAYOUT_CENTRE, mdRelative, mdRelative)
    DYNAMIC_MAP_XY_ENTRY(IDC_LAYOUT_WIDE, mdResize, mdNone)
    DYNAMIC_MAP_ENTRY(IDC_LAYOUT_ANCHORED, 25, 0, 75, 100)
    DYNAMIC_MAP_XY_ENTRY(4711, mdRepos, mdRepos)  // no such control: skipped
END_DYNAMIC_MAP()

// A table whose first entry covers every child; the entries after it override it.
class DefaultFirstDlg : public LayoutDlg
{
public:
    DECLARE_DYNAMIC_MAP()
};

BEGIN_DYNAMIC_MAP(DefaultFirstDlg)
    DYNAMIC_MAP_DEFAULT_MODE(mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_LAYOUT_EDIT, mdResize, mdResize)
END_DYNAMIC_MAP()

// The same entries with the catch-all last: it takes only what is still unregistered.
class DefaultLastDlg : public LayoutDlg
{
public:
    DECLARE_DYNAMIC_MAP()
};

BEGIN_DYNAMIC_MAP(DefaultLastDlg)
    DYNAMIC_MAP_XY_ENTRY(IDC_LAYOUT_EDIT, mdResize, mdResize)
    DYNAMIC_MAP_DEFAULT_MODE(mdRepos, mdNone)
END_DYNAMIC_MAP()

CRect Item(CWnd& dlg, int nID)
{
    return ChildRect(::GetDlgItem(dlg.m_hWnd, nID));
}

class DynamicDialog : public ToolkitFixture
{
};

// A row holds the growth, the control and the expected shift of its left, top, right and bottom
// edges. For the anchored control grown by 5 and 5, the left edge moves by 25% of 5, 1.25 cut to
// 1, the right by 3.75 cut to 3, and the bottom by the full 5, so it becomes 2 wider.
TEST_F(DynamicDialog, ChildrenFollowTheirTableEntries)
{
    // each edge moves by its anchor share of the growth, truncated toward zero
    const struct { int dx, dy, nID, dl, dt, dr, db; } cases[] = {
        { 40, 30, IDC_LAYOUT_EDIT, 0, 0, 40, 30 },
        { 40, 30, IDC_LAYOUT_CORNER, 40, 30, 40, 30 },
        { 40, 30, IDC_LAYOUT_CENTRE, 20, 15, 20, 15 },
        { 40, 30, IDC_LAYOUT_WIDE, 0, 0, 40, 0 },
        { 40, 30, IDC_LAYOUT_ANCHORED, 10, 0, 30, 30 },
        { 40, 30, IDC_LAYOUT_LOOSE, 0, 0, 0, 0 },
        { 5, 5, IDC_LAYOUT_CENTRE, 2, 2, 2, 2 },
        { 5, 5, IDC_LAYOUT_ANCHORED, 1, 0, 3, 5 },
        { 0, 101, IDC_LAYOUT_CENTRE, 0, 50, 0, 50 },
        { 123, 0, IDC_LAYOUT_CORNER, 123, 0, 123, 0 },
    };
    for (const auto& c : cases) {
        LayoutDlg dlg;
        ASSERT_TRUE(dlg.Open());
        CRect before = Item(dlg, c.nID);
        CSize client = ClientSize(dlg.m_hWnd);
        Grow(dlg.m_hWnd, c.dx, c.dy);
        // If the dialog did not reach the wanted size, the edge checks below would have no
        // meaning, so the test stops here.
        ASSERT_EQ(CSize(client.cx + c.dx, client.cy + c.dy), ClientSize(dlg.m_hWnd));
        CRect after = Item(dlg, c.nID);
        EXPECT_EQ(CRect(before.left + c.dl, before.top + c.dt, before.right + c.dr, before.bottom + c.db), after)
            << "control " << c.nID << " grown by " << c.dx << ", " << c.dy;
        // back to the start: every child is where it began
        Grow(dlg.m_hWnd, -c.dx, -c.dy);
        EXPECT_EQ(before, Item(dlg, c.nID));
        dlg.DestroyWindow();
    }
}

TEST_F(DynamicDialog, SeveralSizesInARowMeasureGrowthFromTheStart)
{
    LayoutDlg dlg;
    ASSERT_TRUE(dlg.Open());
    CRect edit = Item(dlg, IDC_LAYOUT_EDIT), corner = Item(dlg, IDC_LAYOUT_CORNER);
    Grow(dlg.m_hWnd, 100, 10);
    Grow(dlg.m_hWnd, -30, 50);
    // 100 - 30 = 70 and 10 + 50 = 60: the edges stand where one growth by the total would have put
    // them.
    EXPECT_EQ(CRect(edit.left, edit.top, edit.right + 70, edit.bottom + 60), Item(dlg, IDC_LAYOUT_EDIT));
    EXPECT_EQ(CRect(corner.left + 70, corner.top + 60, corner.right + 70, corner.bottom + 60),
              Item(dlg, IDC_LAYOUT_CORNER));
    dlg.DestroyWindow();
}

TEST_F(DynamicDialog, CatchAllEntryCoversOnlyWhatNoOtherEntryTook)
{
    for (int nFirst = 0; nFirst < 2; ++nFirst) {
        // Both tables go through the same steps and must give the same result, whichever end the
        // catch-all stands at.
        LayoutDlg* pDlg = nFirst ? static_cast<LayoutDlg*>(new DefaultFirstDlg) : new DefaultLastDlg;
        ASSERT_TRUE(pDlg->Open());
        CRect edit = Item(*pDlg, IDC_LAYOUT_EDIT), loose = Item(*pDlg, IDC_LAYOUT_LOOSE);
        Grow(pDlg->m_hWnd, 20, 20);
        EXPECT_EQ(CRect(edit.left, edit.top, edit.right + 20, edit.bottom + 20), Item(*pDlg, IDC_LAYOUT_EDIT));
        // The loose control has no entry of its own, so the catch-all moves it across by the full
        // 20 and leaves its height and top alone.
        EXPECT_EQ(CRect(loose.left + 20, loose.top, loose.right + 20, loose.bottom), Item(*pDlg, IDC_LAYOUT_LOOSE));
        pDlg->DestroyWindow();
        // Deleting through the base pointer relies on the virtual destructor that window classes
        // inherit from CObject.
        delete pDlg;
    }
}

TEST_F(DynamicDialog, WindowCannotBecomeSmallerThanItWasCreated)
{
    const struct { int nFreedom, dx, dy; bool bWidthGrows, bHeightGrows; } cases[] = {
        { cdxCDynamicWnd::fdAll, 50, 40, true, true },
        { cdxCDynamicWnd::fdHoriz, 50, 40, true, false },
        { cdxCDynamicWnd::fdVert, 50, 40, false, true },
        { cdxCDynamicWnd::fdNone, 50, 40, false, false },
    };
    for (const auto& c : cases) {
        LayoutDlg dlg(c.nFreedom);
        ASSERT_TRUE(dlg.Open());
        CSize client = ClientSize(dlg.m_hWnd);
        // An axis with freedom still refuses to go below the created size, and one without it is
        // held both ways. With fdVert, the growth of 50 by 40 below adds 0 to the width and 40 to
        // the height.
        Grow(dlg.m_hWnd, -60, -60);
        EXPECT_EQ(client, ClientSize(dlg.m_hWnd)) << "freedom " << c.nFreedom;
        Grow(dlg.m_hWnd, c.dx, c.dy);
        EXPECT_EQ(CSize(client.cx + (c.bWidthGrows ? c.dx : 0), client.cy + (c.bHeightGrows ? c.dy : 0)),
                  ClientSize(dlg.m_hWnd)) << "freedom " << c.nFreedom;
        dlg.DestroyWindow();
    }
}

TEST_F(DynamicDialog, SizeGripSitsInTheCornerAndFollowsIt)
{
    LayoutDlg dlg;
    ASSERT_TRUE(dlg.Open());
    HWND hGrip = ::GetDlgItem(dlg.m_hWnd, cdxCDynamicWnd::SizeIconId);
    ASSERT_NE(nullptr, hGrip);
    EXPECT_TRUE(::GetWindowLongA(hGrip, GWL_STYLE) & SBS_SIZEBOX);
    EXPECT_TRUE(::GetWindowLongA(hGrip, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    CSize client = ClientSize(dlg.m_hWnd);
    Grow(dlg.m_hWnd, 33, 21);
    // Child coordinates start at the client area's corner, so the grip touches the bottom-right
    // corner when its right and bottom equal the client size.
    CRect grip = ChildRect(hGrip);
    EXPECT_EQ(client.cx + 33, grip.right);
    EXPECT_EQ(client.cy + 21, grip.bottom);
    // the shared image is the system's size-grip bitmap
    EXPECT_EQ(1, cdxCSizeIconCtrl::M_ilImage.GetImageCount());
    EXPECT_NE(nullptr, cdxCSizeIconCtrl::M_hcSize);
    dlg.DestroyWindow();

    // Without flSizeIcon no grip is created, so no child answers to its id.
    LayoutDlg plain(cdxCDynamicWnd::fdAll, cdxCDynamicWnd::flAntiFlicker);
    ASSERT_TRUE(plain.Open());
    EXPECT_EQ(nullptr, ::GetDlgItem(plain.m_hWnd, cdxCDynamicWnd::SizeIconId));
    plain.DestroyWindow();
}

TEST_F(DynamicDialog, MinimisingMovesNothingAndRestoringLaysOutAgain)
{
    LayoutDlg dlg;
    ASSERT_TRUE(dlg.Open());
    dlg.ShowWindow(SW_SHOW);
    CRect corner = Item(dlg, IDC_LAYOUT_CORNER);
    dlg.ShowWindow(SW_MINIMIZE);
    // A minimised window has next to no client area. Laying the children out for that size would
    // pull the corner control away, so it must not move even while the dialog is minimised.
    EXPECT_EQ(corner, Item(dlg, IDC_LAYOUT_CORNER));
    dlg.ShowWindow(SW_RESTORE);
    EXPECT_EQ(corner, Item(dlg, IDC_LAYOUT_CORNER));
    dlg.DestroyWindow();
}

TEST_F(DynamicDialog, ADestroyedChildLosesItsRecord)
{
    LayoutDlg dlg;
    ASSERT_TRUE(dlg.Open());
    HWND hCorner = ::GetDlgItem(dlg.m_hWnd, IDC_LAYOUT_CORNER);
    cdxCDynamicWnd::Position pos;
    EXPECT_TRUE(dlg.GetControlPosition(hCorner, pos));
    // The notice is sent by hand while the control still exists, so the record can only vanish
    // through the handling of this message and not because the window handle went dead.
    dlg.SendMessage(WM_PARENTNOTIFY, WM_DESTROY, (LPARAM)hCorner);
    EXPECT_FALSE(dlg.GetControlPosition(hCorner, pos));
    dlg.DestroyWindow();
}

TEST_F(DynamicDialog, SizingFromTheLeftOrTopRedrawsUntilTheQuietPeriodEnds)
{
    LayoutDlg dlg;
    ASSERT_TRUE(dlg.Open());
    HWND h = dlg.m_hWnd;
    // With these class styles Windows repaints the whole client area when its width or height
    // changes.
    const DWORD redraw = CS_HREDRAW | CS_VREDRAW;
    DWORD before = (DWORD)::GetClassLongPtrA(h, GCL_STYLE);
    const struct { UINT edge; DWORD expected; } cases[] = {
        { WMSZ_LEFT, redraw }, { WMSZ_TOP, redraw }, { WMSZ_TOPLEFT, redraw }, { WMSZ_BOTTOMLEFT, redraw },
        { WMSZ_RIGHT, 0 }, { WMSZ_BOTTOM, 0 }, { WMSZ_BOTTOMRIGHT, 0 },
    };
    // The first sizing message of a period decides for the whole period. The second one names an
    // edge of the opposite kind, so a decision taken anew for each message would flip the bits and
    // fail the check.
    for (const auto& c : cases) {
        RECT rc;
        ::GetWindowRect(h, &rc);
        ::SendMessageA(h, WM_SIZING, c.edge, (LPARAM)&rc);
        // a second sizing message in the same period changes nothing more
        UINT other = c.expected ? WMSZ_BOTTOMRIGHT : WMSZ_LEFT;
        ::SendMessageA(h, WM_SIZING, other, (LPARAM)&rc);
        DWORD during = (DWORD)::GetClassLongPtrA(h, GCL_STYLE);
        EXPECT_EQ(c.expected, during & redraw) << "edge " << c.edge;
        // The class style belongs to every window of the class, so its other bits must come
        // through unchanged.
        EXPECT_EQ(before & ~redraw, during & ~redraw) << "edge " << c.edge;
        // The former style has to come back without another sizing message before the next edge is
        // tried.
        EXPECT_TRUE(PumpUntil([&] { return (DWORD)::GetClassLongPtrA(h, GCL_STYLE) == before; }))
            << "edge " << c.edge;
    }
    dlg.DestroyWindow();
}

TEST_F(DynamicDialog, ClosingDuringTheQuietPeriodPutsTheClassStyleBack)
{
    LayoutDlg dlg;
    ASSERT_TRUE(dlg.Open());
    DWORD before = (DWORD)::GetClassLongPtrA(dlg.m_hWnd, GCL_STYLE);
    RECT rc;
    ::GetWindowRect(dlg.m_hWnd, &rc);
    ::SendMessageA(dlg.m_hWnd, WM_SIZING, WMSZ_LEFT, (LPARAM)&rc);
    HWND h = dlg.m_hWnd;
    // Makes sure the style really was changed; otherwise finding the old value at the end would
    // prove nothing.
    EXPECT_NE(before, (DWORD)::GetClassLongPtrA(h, GCL_STYLE));
    LayoutDlg other;  // same window class: every dialog shares its style
    ASSERT_TRUE(other.Open());
    // The second dialog is there because the class style can no longer be read through a destroyed
    // window. No messages are pumped before the check, so the closing itself has to put the style
    // back.
    dlg.DestroyWindow();
    EXPECT_EQ(before, (DWORD)::GetClassLongPtrA(other.m_hWnd, GCL_STYLE));
    other.DestroyWindow();
}

// ---- placement ----

const char kSection[] = "WindowPositions\\ID=0x0000238c";

TEST_F(DynamicDialog, FirstOpeningIsCentredAndStoresNothingUntilClosed)
{
    NamedDlg dlg;
    ASSERT_TRUE(dlg.Open());
    CRect rc = ChildRect(dlg.m_hWnd), work;
    CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    // One pixel of tolerance covers the halving of odd sizes.
    EXPECT_NEAR(screen.Width() / 2, (rc.left + rc.right) / 2, 1);
    EXPECT_NEAR(screen.Height() / 2, (rc.top + rc.bottom) / 2, 1);
    // -12345 is what Setting gives in these tests for a value that was never written.
    EXPECT_EQ(-12345, Setting(kSection, "(valid)"));
    dlg.DestroyWindow();
    EXPECT_EQ(1, Setting(kSection, "(valid)"));
    EXPECT_EQ(rc.left, Setting(kSection, "Left"));
    EXPECT_EQ(rc.bottom, Setting(kSection, "Bottom"));
    EXPECT_EQ(-1, Setting(kSection, "State"));
    // The test never shows the dialog, so the record notes it as not visible.
    EXPECT_EQ(0, Setting(kSection, "Visibility"));
}

TEST_F(DynamicDialog, PlacementIsRestoredExactly)
{
    const struct { int nShow; int nState; bool bZoomed, bIconic, bVisible; } cases[] = {
        { SW_SHOWNORMAL, -1, false, false, true },
        { SW_MAXIMIZE, 1, true, false, true },
        { SW_MINIMIZE, 0, false, true, true },
        { SW_HIDE, -1, false, false, false },
    };
    for (const auto& c : cases) {
        CRect placed(60, 50, 60 + 420, 50 + 330);
        {
            NamedDlg dlg;
            ASSERT_TRUE(dlg.Open());
            dlg.MoveWindow(&placed);
            // The dialog is moved and shown normally before it takes the state under test, so that
            // the placed rectangle is its normal position in all four cases.
            dlg.ShowWindow(SW_SHOWNORMAL);
            dlg.ShowWindow(c.nShow);
            dlg.DestroyWindow();
        }
        EXPECT_EQ(c.nState, Setting(kSection, "State"));
        EXPECT_EQ(c.bVisible ? 1 : 0, Setting(kSection, "Visibility"));
        NamedDlg dlg;
        ASSERT_TRUE(dlg.Open());
        WINDOWPLACEMENT wp;
        dlg.GetWindowPlacement(&wp);
        // Windows keeps the normal rectangle apart from the current state, so the same one is
        // expected even while the dialog is maximised or minimised.
        EXPECT_EQ(placed, CRect(wp.rcNormalPosition)) << "show " << c.nShow;
        EXPECT_EQ(c.bZoomed, dlg.IsZoomed() != 0) << "show " << c.nShow;
        EXPECT_EQ(c.bIconic, dlg.IsIconic() != 0) << "show " << c.nShow;
        EXPECT_EQ(c.bVisible, dlg.IsWindowVisible() != 0) << "show " << c.nShow;
        if (!c.bZoomed && !c.bIconic) {
            // the children sit as the size says
            CSize client = ClientSize(dlg.m_hWnd);
            // An unnamed dialog restores nothing and opens at the template size, which gives the
            // starting point. The corner control of the restored dialog must be shifted from there
            // by exactly the difference of the two client sizes.
            LayoutDlg fresh(cdxCDynamicWnd::fdAll, cdxCDynamicWnd::flSizeIcon, 0);
            ASSERT_TRUE(fresh.Open());
            CRect corner = Item(fresh, IDC_LAYOUT_CORNER);
            CSize freshClient = ClientSize(fresh.m_hWnd);
            int dx = client.cx - freshClient.cx, dy = client.cy - freshClient.cy;
            EXPECT_EQ(CRect(corner.left + dx, corner.top + dy, corner.right + dx, corner.bottom + dy),
                      Item(dlg, IDC_LAYOUT_CORNER));
            fresh.DestroyWindow();
        }
        dlg.DestroyWindow();
    }
}

// A placement record as a former run would have left it.
void WriteRecord(int nValid, int nLeft, int nTop, int nRight, int nBottom)
{
    // State and Visibility are left out, so opening a dialog has to cope with a record that lacks
    // them.
    const struct { const char* key; int value; } values[] = {
        { "(valid)", nValid }, { "Left", nLeft }, { "Top", nTop }, { "Right", nRight }, { "Bottom", nBottom },
    };
    for (const auto& v : values)
        g_pBasedApp->WriteSettingInt(kSection, v.key, v.value);
}

TEST_F(DynamicDialog, StoredEdgesInTheWrongOrderAreSwapped)
{
    // Left 500 lies beyond right 100 and top 400 below bottom 90, so both pairs are exchanged,
    // giving 100, 90, 500, 400.
    WriteRecord(1, 500, 400, 100, 90);
    NamedDlg dlg;
    ASSERT_TRUE(dlg.Open());
    EXPECT_EQ(CRect(100, 90, 500, 400), CRect(ChildRect(dlg.m_hWnd)));
    dlg.DestroyWindow();
}

TEST_F(DynamicDialog, HalfWrittenRecordIsIgnored)
{
    // The edges would make a usable rectangle; only the zero in the valid mark tells that the
    // record must not be used.
    WriteRecord(0, 3, 3, 300, 300);
    NamedDlg dlg;
    ASSERT_TRUE(dlg.Open());
    EXPECT_NE(3, ChildRect(dlg.m_hWnd).left);
    dlg.DestroyWindow();
}

TEST_F(DynamicDialog, NoNameNoRegistryKeyOrChildDialogKeepsNoPlacement)
{
    {
        LayoutDlg dlg(cdxCDynamicWnd::fdAll, cdxCDynamicWnd::flSizeIcon, 0);
        EXPECT_TRUE(dlg.m_strWindowName.IsEmpty());
        ASSERT_TRUE(dlg.Open());
        dlg.DestroyWindow();
    }
    // An empty name joined to the section would give this path, so a record written for a nameless
    // dialog would turn up here.
    EXPECT_EQ(-12345, Setting("WindowPositions\\", "(valid)"));
    {
        // The child dialog is given a template id and still has no name, so the id alone does not
        // lead to a stored placement.
        cdxCDynamicChildDlg child(IDD_LAYOUT_TEST);
        EXPECT_TRUE(child.m_strWindowName.IsEmpty());
        EXPECT_TRUE(child.m_bScrolled);
    }
    // The key is removed before the dialog opens, so that opening, storing by hand and closing all
    // run without it. The explicit store reports failure even though it is given a full section
    // name.
    m_pApp->m_pszRegistryKey = nullptr;
    {
        NamedDlg dlg;
        ASSERT_TRUE(dlg.Open());
        EXPECT_FALSE(dlg.StoreWindowPosition(kSection));
        dlg.DestroyWindow();
    }
    EXPECT_EQ(-12345, Setting(kSection, "(valid)"));
}

TEST_F(DynamicDialog, StoppingThreeTimesStoresOnceWhileTheWindowExists)
{
    NamedDlg dlg;
    ASSERT_TRUE(dlg.Open());
    dlg.MoveWindow(10, 20, 400, 300);
    // Stopping stores the placement at once, while the window still has its rectangle.
    dlg.StopLayout();
    EXPECT_EQ(10, Setting(kSection, "Left"));
    dlg.MoveWindow(30, 40, 400, 300);
    // Closing stops the layout again, but the placement is already stored. The move to 30 must
    // therefore not reach the settings, and the count stays at 1.
    dlg.DestroyWindow();
    EXPECT_EQ(10, Setting(kSection, "Left"));
    EXPECT_EQ(1, dlg.DisabledCount);
}

TEST_F(DynamicDialog, ProfileNamesJoinWithOneBackslash)
{
    const struct { const char *first, *second, *expected; } cases[] = {
        { "WindowPositions", "ID=0x00000001", "WindowPositions\\ID=0x00000001" },
        { "WindowPositions\\", "x", "WindowPositions\\x" },
        { "", "x", "x" },
    };
    // A backslash is put in only when the first part is neither empty nor already ends in one.
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected, cdxCDynamicWndEx::MakeFullProfile(c.first, c.second));
    // The id is written as eight lower-case hex digits. Zero gives an empty name, the case that
    // keeps no placement.
    EXPECT_STREQ("ID=0x0000abcd", cdxCDynamicWndEx::MakeWindowName(0xABCD));
    EXPECT_STREQ("", cdxCDynamicWndEx::MakeWindowName(0));
}

TEST_F(DynamicDialog, StretchGrowsAboutTheCentre)
{
    NamedDlg dlg;
    ASSERT_TRUE(dlg.Open());
    dlg.MoveWindow(100, 100, 400, 300);
    EXPECT_TRUE(dlg.StretchWindow(CSize(11, 5)));
    // The odd pixel goes to the right and bottom. A growth of 11 moves the left edge by 5, from
    // 100 to 95, and the right by 6, from 500 to 506; a growth of 5 moves the top by 2 and the
    // bottom by 3.
    EXPECT_EQ(CRect(95, 98, 506, 403), CRect(ChildRect(dlg.m_hWnd)));
    // Taking 2000 from a width of 411 would leave less than nothing, so the stretch is refused.
    EXPECT_FALSE(dlg.StretchWindow(CSize(-2000, 0)));
    dlg.DestroyWindow();
}

}  // namespace
