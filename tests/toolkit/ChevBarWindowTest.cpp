/*
 * Drives the chevron of a rebar band with real windows. Push() builds the RBN_CHEVRONPUSHED
 * notification by hand and sends it to the owner window as WM_NOTIFY, with a rectangle whose left
 * edge marks where the toolbar is cut. The tests then read the popup back through GetDropWnd():
 * which buttons it took over, how they are laid out, where it sits and where its commands go.
 * Indexes into the toolbar count the separator, so 504 is at index 4 and 509 at index 9.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>
#include "framework/ToolBar.h"
#include "framework/WinApp.h"
#include "tests/support/TestResources.h"
#include "toolkit/ChevBar.h"
#include "toolkit/ChevDrop.h"

namespace {

// The window that owns the rebar: records the commands that reach it.
class COwnerWnd : public CWnd
{
public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word of wParam is the command id. It is recorded before the base class handles
        // the message, so a command counts even if nothing handles it.
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

const UINT kBandId = 7;

// A rebar with one band holding a toolbar of nine buttons, a separator after the third.
class Chevron : public ::testing::Test
{
protected:
    COwnerWnd owner;
    CChevBar rebar;
    CToolBar toolbar;
    std::vector<UINT> ids;

    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 50, 50, 600, 200, nullptr, nullptr));
        ASSERT_TRUE(rebar.Create(&owner));
        rebar.MoveWindow(0, 0, 600, 40);
        ASSERT_TRUE(toolbar.CreateEx(&rebar, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
        ASSERT_TRUE(toolbar.LoadToolBar(IDT_TEST_TOOLBAR));
        ids = { 501, 502, 503, ID_SEPARATOR, 504, 505, 506, 507, 508, 509 };
        ASSERT_TRUE(toolbar.SetButtons(ids.data(), (int)ids.size()));
        ASSERT_TRUE(rebar.AddBar(&toolbar, kBandId, "Tools"));
    }
    // Destroying the owner also destroys its child windows, the rebar and the toolbar inside it,
    // while their C++ objects are still alive.
    void TearDown() override { owner.DestroyWindow(); }

    // Pushes the chevron of band 0 so that the toolbar shows its first visibleWidth pixels.
    void Push(int visibleWidth)
    {
        // RB_GETRECT gives the whole band, RB_GETBANDBORDERS the part its header takes up. The
        // toolbar starts after that header, so both are needed to turn a toolbar width into a
        // rebar position.
        CRect band, borders;
        rebar.SendMessage(RB_GETRECT, 0, (LPARAM)&band);
        rebar.SendMessage(RB_GETBANDBORDERS, 0, (LPARAM)&borders);
        ASSERT_GT(borders.left, 0);  // the gripper and the title "Tools"
        NMREBARCHEVRON nm = {};
        nm.hdr.hwndFrom = rebar.m_hWnd;
        nm.hdr.idFrom = rebar.GetDlgCtrlID();
        nm.hdr.code = RBN_CHEVRONPUSHED;
        nm.uBand = 0;
        nm.wID = kBandId;
        // The left edge is the cut. With visibleWidth equal to ButtonRight(2) it falls exactly at
        // the end of 503, so 501 to 503 remain visible and the rest belongs in the popup.
        nm.rc = CRect(band.left + borders.left + visibleWidth, band.top, band.right, band.bottom);
        owner.SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
    }
    // Reads the command ids in popup order. Call Push() first, because GetDropWnd() is null until
    // then.
    std::vector<UINT> PopupCommands()
    {
        std::vector<UINT> out;
        CToolBarCtrl& bar = rebar.GetDropWnd()->GetToolBar();
        for (int i = 0; i < bar.GetButtonCount(); ++i) {
            TBBUTTON b = {};
            bar.GetButton(i, &b);
            out.push_back((UINT)b.idCommand);
        }
        return out;
    }
    // The right edge in the toolbar's own pixels, which is the unit Push() takes. The index counts
    // the separator at 3.
    int ButtonRight(int index)
    {
        CRect r;
        toolbar.GetItemRect(index, &r);
        return r.right;
    }
};

TEST_F(Chevron, OnlyToolbarsWithABandIdGetTheChevron)
{
    REBARBANDINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_STYLE | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID | RBBIM_IDEALSIZE;
    ASSERT_TRUE(rebar.SendMessage(RB_GETBANDINFOA, 0, (LPARAM)&info));
    SIZE full = {};
    toolbar.SendMessage(TB_GETMAXSIZE, 0, (LPARAM)&full);
    EXPECT_TRUE(info.fStyle & RBBS_USECHEVRON);
    // A minimum width of 0 lets the band be narrowed until no button is left, while the ideal
    // width below stays that of the full toolbar.
    EXPECT_EQ(info.cxMinChild, 0u);
    EXPECT_EQ(info.cyMinChild, (UINT)full.cy);
    EXPECT_EQ(info.cxIdeal, (UINT)full.cx);
    EXPECT_EQ(info.wID, kBandId);

    CToolBar noId;
    ASSERT_TRUE(noId.CreateEx(&rebar));
    ASSERT_TRUE(noId.LoadToolBar(IDT_TEST_TOOLBAR));
    // RBBS_USECHEVRON is requested outright here and for the edit below, yet neither band may end
    // up with it: this one has no id, the other holds no toolbar.
    ASSERT_TRUE(rebar.AddBar(&noId, -1, nullptr, RBBS_USECHEVRON));
    CWnd edit;
    ASSERT_TRUE(edit.Create("EDIT", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &rebar, 88));
    ASSERT_TRUE(rebar.AddBar(&edit, 9, nullptr, RBBS_USECHEVRON));
    // Band 0 is the fixture's toolbar, so bands 1 and 2 are the two just added.
    for (UINT band : { 1u, 2u }) {
        info.fMask = RBBIM_STYLE;
        ASSERT_TRUE(rebar.SendMessage(RB_GETBANDINFOA, band, (LPARAM)&info));
        EXPECT_FALSE(info.fStyle & RBBS_USECHEVRON) << band;
    }
}

TEST_F(Chevron, PopupHoldsTheCutOffButtonsWithoutSeparators)
{
    EXPECT_EQ(rebar.GetDropWnd(), nullptr);
    // button 4 (505) is cut in part; everything after it wholly
    Push(ButtonRight(5) - 5);
    ASSERT_NE(rebar.GetDropWnd(), nullptr);
    ASSERT_TRUE(::IsWindow(rebar.GetDropWnd()->m_hWnd));  // made on the first push
    EXPECT_TRUE(rebar.GetDropWnd()->IsWindowVisible());
    EXPECT_EQ(PopupCommands(), (std::vector<UINT>{ 505, 506, 507, 508, 509 }));

    // narrowed further: the same popup, rebuilt; the separator is never copied
    CChevDrop* pDrop = rebar.GetDropWnd();
    // One pixel short of the end of 502 is enough to move that button to the popup. The separator
    // at index 3 also lies in the cut part, yet the list goes straight from 503 to 504.
    Push(ButtonRight(1) - 1);
    EXPECT_EQ(rebar.GetDropWnd(), pDrop);
    EXPECT_EQ(PopupCommands(), (std::vector<UINT>{ 502, 503, 504, 505, 506, 507, 508, 509 }));
}

TEST_F(Chevron, CutOffButtonsAreLaidOutInRowsOfFour)
{
    // pushes that leave the last n of the nine buttons cut off
    const struct { int nCutOff; int nRows; } cases[] = { { 1, 1 }, { 4, 1 }, { 5, 2 }, { 8, 2 }, { 9, 3 } };
    const int buttonIndex[] = { 9, 8, 7, 6, 5, 4, 2, 1, 0 };  // the n-th button from the end (a separator at 3)
    for (const auto& c : cases) {
        int firstCut = buttonIndex[c.nCutOff - 1];
        // Cuts flush with the end of the button before the first cut one, stepping over the
        // separator. For nCutOff 5 the first cut button is index 5 (505), so the width is
        // ButtonRight(4); five buttons then need rows of four and one. For 9 there is no button
        // before, so a single pixel stays visible and 501 counts as cut.
        Push(firstCut == 0 ? 1 : ButtonRight(firstCut - 1 == 3 ? 2 : firstCut - 1));
        CToolBarCtrl& bar = rebar.GetDropWnd()->GetToolBar();
        ASSERT_EQ(bar.GetButtonCount(), c.nCutOff) << c.nCutOff;
        EXPECT_EQ((int)bar.SendMessage(TB_GETROWS), c.nRows) << c.nCutOff;
        // the popup is wide enough for its rows: the last button of the first row shows in full
        CRect popup, button;
        rebar.GetDropWnd()->GetClientRect(&popup);
        // The last button of the first row is index 0 for one button and index 3 for four or more.
        // Its top of 0 shows that it did not wrap to the second row.
        bar.GetItemRect(std::min(c.nCutOff, 4) - 1, &button);
        EXPECT_LE(button.right, popup.right) << c.nCutOff;
        EXPECT_EQ(button.top, 0) << c.nCutOff;
    }
}

TEST_F(Chevron, NothingCutOffShowsNothing)
{
    CRect band;
    rebar.SendMessage(RB_GETRECT, 0, (LPARAM)&band);
    // One pixel past the last button, so nothing is cut. The popup window is still made, but stays
    // hidden and empty.
    Push(ButtonRight(9) + 1);
    ASSERT_NE(rebar.GetDropWnd(), nullptr);
    EXPECT_FALSE(rebar.GetDropWnd()->IsWindowVisible());
    EXPECT_EQ(rebar.GetDropWnd()->GetToolBar().GetButtonCount(), 0);
}

TEST_F(Chevron, CommandsGoToTheOwnerAndEscapeHides)
{
    Push(ButtonRight(2));
    CChevDrop* pDrop = rebar.GetDropWnd();
    ASSERT_TRUE(pDrop->IsWindowVisible());
    // Sent the way a toolbar reports a click to its parent, with the toolbar's handle in lParam.
    // The popup has to pass it on to the owner, exactly once.
    pDrop->SendMessage(WM_COMMAND, 506, (LPARAM)pDrop->GetToolBar().m_hWnd);
    EXPECT_EQ(owner.commands, (std::vector<UINT>{ 506 }));
    EXPECT_TRUE(pDrop->IsWindowVisible());  // a command does not close it
    pDrop->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(pDrop->IsWindowVisible());
    CRect rect;
    pDrop->GetWindowRect(&rect);
    // Hiding also collapses the window to no width.
    EXPECT_EQ(rect.Width(), 0);
}

TEST_F(Chevron, PopupStaysOnTheScreen)
{
    int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    CChevDrop drop;
    ASSERT_TRUE(drop.CreatePopup(&rebar));
    // Only one pixel of the toolbar is visible, so the popup holds all nine buttons and cannot fit
    // between this point and the screen corner. It has to move back until its right and bottom
    // edges meet the screen's.
    ASSERT_TRUE(drop.ShowPopup(&owner, &toolbar, CRect(0, 0, 1, 30), CPoint(cxScreen - 10, cyScreen - 5)));
    CRect rect;
    drop.GetWindowRect(&rect);
    EXPECT_EQ(rect.right, cxScreen);
    EXPECT_EQ(rect.bottom, cyScreen);
    ASSERT_TRUE(drop.ShowPopup(&owner, &toolbar, CRect(0, 0, 1, 30), CPoint(-40, 10)));
    drop.GetWindowRect(&rect);
    EXPECT_EQ(rect.left, -40);  // no clamping on the left
}

}  // namespace
