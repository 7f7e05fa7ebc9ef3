// Bars of the main window dragged with the mouse in Velmora.exe: by the gripper to another edge,
// out into a small frame of their own, back by that frame's caption, with Ctrl held; and the
// layout found again at the next start.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include "support/BarDragFixture.h"
#include "support/ProgramWindowIds.h"

namespace {


class BarDrag : public BarDragFixture
{
protected:
    BarDrag() : BarDragFixture("BarDrag") {}
};

// The format bar, by its gripper: to the left edge, where it stands upright; out into the view,
// where it floats in a small frame; back to the top row by that frame's caption.
TEST_F(BarDrag, TheFormatBarDocksAtTheLeftFloatsAndComesBackByItsCaption)
{
    StartWithRichNote(false);
    ASSERT_TRUE(DocksAt(kFormatBar, kDockTop)) << DockOf(kFormatBar);

    UserInput::Drag(Gripper(kFormatBar), LeftEdge());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockLeft); })) << std::hex << DockOf(kFormatBar);
    RECT rc = WindowRect(Bar(kFormatBar));
    EXPECT_GT(rc.bottom - rc.top, rc.right - rc.left) << "docked at the left the bar stands upright";
    EXPECT_TRUE(DrawnOnScreen(kFormatBar));

    UserInput::Drag(Gripper(kFormatBar), ViewMiddle());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat); })) << std::hex << DockOf(kFormatBar);
    HWND hMini = FloatingFrame(kFormatBar);
    EXPECT_NE(program.Frame(), hMini);
    EXPECT_TRUE(::IsWindowVisible(hMini));
    EXPECT_EQ("RTF Formatting", TextOf(hMini));
    RECT rcView = WindowRect(program.View()), rcMini = WindowRect(hMini), common;
    EXPECT_TRUE(::IntersectRect(&common, &rcView, &rcMini)) << "the small frame stands where the bar was dropped";
    EXPECT_TRUE(DrawnOnScreen(kFormatBar));

    UserInput::Drag(Caption(kFormatBar), BelowTopRows());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockTop); })) << std::hex << DockOf(kFormatBar);
    rc = WindowRect(Bar(kFormatBar));
    EXPECT_GT(rc.right - rc.left, rc.bottom - rc.top);
    EXPECT_FALSE(::IsWindowVisible(hMini) && ::IsWindow(hMini)) << "the empty small frame is gone";
    EXPECT_TRUE(DrawnOnScreen(kFormatBar));
}

// Ctrl held through the drag keeps the bar from docking: dropped on the left edge it floats there.
TEST_F(BarDrag, CtrlKeepsADraggedBarFromDocking)
{
    StartWithRichNote(false);
    UserInput::Drag(Gripper(kFormatBar), LeftEdge(), { VK_CONTROL });
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat); })) << std::hex << DockOf(kFormatBar);
    RECT rcMini = WindowRect(FloatingFrame(kFormatBar));
    EXPECT_TRUE(::PtInRect(&rcMini, LeftEdge()));
}

// While the button is held, a tracking rectangle is drawn on the screen and the bar stays put;
// Esc ends the drag with the bar where it was and the rectangle gone.
TEST_F(BarDrag, TheTrackingRectangleShowsDuringTheDragAndEscCancelsIt)
{
    StartWithRichNote(false);
    POINT to = ViewMiddle();
    RECT around = { to.x - 150, to.y - 60, to.x + 150, to.y + 60 };
    RECT rcBefore = WindowRect(Bar(kFormatBar));
    ScreenShot before(around);

    UserInput::PressAndMove(Gripper(kFormatBar), to);
    EXPECT_TRUE(WaitFor([&] { return ScreenShot(around).Changed(before) > 100; }))
        << "no tracking rectangle around the cursor";
    UserInput::Key(VK_ESCAPE);
    UserInput::Release(to);
    EXPECT_TRUE(WaitFor([&] { return ScreenShot(around).Changed(before) < 20; })) << "the rectangle stays";
    EXPECT_TRUE(DocksAt(kFormatBar, kDockTop));
    RECT rcAfter = WindowRect(Bar(kFormatBar));
    EXPECT_TRUE(::EqualRect(&rcBefore, &rcAfter));
}

// The Tabs Bar, which docks only at the top and the bottom: to the bottom, where its tabs face the
// edge; out into the view; back to the bottom by a double click on its caption; and the next start
// finds it at the bottom.
TEST_F(BarDrag, TheTabsBarDocksAtTheBottomFloatsAndIsThereAgainAtTheNextStart)
{
    StartWithRichNote(false);
    ASSERT_TRUE(DocksAt(kTabsBar, kDockTop)) << std::hex << DockOf(kTabsBar);
    HWND hTabs = DescendantWithId(Bar(kTabsBar), kTabStrip);
    ASSERT_NE(nullptr, hTabs);

    UserInput::Drag(Gripper(kTabsBar), BottomEdge());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kTabsBar, kDockBottom); })) << std::hex << DockOf(kTabsBar);
    EXPECT_TRUE(WaitFor([&] { return (::GetWindowLongA(hTabs, GWL_STYLE) & TCS_BOTTOM) != 0; }));
    RECT rcTabs = WindowRect(Bar(kTabsBar)), rcView = WindowRect(program.View());
    EXPECT_GE(rcTabs.top, rcView.bottom) << "below the view";
    EXPECT_TRUE(DrawnOnScreen(kTabsBar, 10));

    UserInput::Drag(Gripper(kTabsBar), ViewMiddle());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kTabsBar, kDockFloat); })) << std::hex << DockOf(kTabsBar);
    EXPECT_EQ("Tabs Bar", TextOf(FloatingFrame(kTabsBar)));
    EXPECT_TRUE(DrawnOnScreen(kTabsBar, 10));

    UserInput::DoubleClick(Caption(kTabsBar));
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kTabsBar, kDockBottom); })) << std::hex << DockOf(kTabsBar);

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_TRUE(WaitFor([&] { return DocksAt(kTabsBar, kDockBottom); })) << std::hex << DockOf(kTabsBar);
    rcTabs = WindowRect(Bar(kTabsBar));
    rcView = WindowRect(program.View());
    EXPECT_GE(rcTabs.top, rcView.bottom);
    EXPECT_TRUE(DrawnOnScreen(kTabsBar, 10));
}

// The find results pane, by its gripper: to the right edge, where it takes the frame's height;
// out into the view; back to the bottom by its caption; and the next start finds a floating
// format bar floating where it was left.
TEST_F(BarDrag, TheFindResultsPaneDocksAtTheRightFloatsAndDocksBack)
{
    StartWithRichNote(true);
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kBottomPane, kDockBottom); })) << std::hex << DockOf(kBottomPane);
    RECT rc = WindowRect(Bar(kBottomPane));
    // the gripper's grooves run down the pane's left, below its close button
    POINT grip = { rc.left + 8, rc.top + 30 };

    UserInput::Drag(grip, RightEdge());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kBottomPane, kDockRight); })) << std::hex << DockOf(kBottomPane);
    RECT rcView = {};
    EXPECT_TRUE(WaitFor([&] {
        rc = WindowRect(Bar(kBottomPane));
        rcView = WindowRect(program.View());
        return rc.left >= rcView.right;
    })) << "right of the view: " << rc.left << " " << rcView.right;
    EXPECT_GE(rc.bottom - rc.top, rcView.bottom - rcView.top) << "as high as the view";
    EXPECT_TRUE(DrawnOnScreen(kBottomPane, 10));

    // at the right the grooves run along the top, left of the close button
    UserInput::Drag(POINT{ rc.left + 20, rc.top + 9 }, ViewMiddle());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kBottomPane, kDockFloat); })) << std::hex << DockOf(kBottomPane);
    EXPECT_TRUE(DrawnOnScreen(kBottomPane, 10));

    UserInput::Drag(Caption(kBottomPane), BottomEdge());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kBottomPane, kDockBottom); })) << std::hex << DockOf(kBottomPane);
    EXPECT_TRUE(WaitFor([&] {
        rc = WindowRect(Bar(kBottomPane));
        rcView = WindowRect(program.View());
        return rc.top >= rcView.bottom;
    })) << "below the view: " << rc.top << " " << rcView.bottom;
    EXPECT_TRUE(DrawnOnScreen(kBottomPane, 10));

    UserInput::Drag(Gripper(kFormatBar), ViewMiddle());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat); })) << std::hex << DockOf(kFormatBar);
    RECT rcMini = WindowRect(FloatingFrame(kFormatBar));
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat); })) << std::hex << DockOf(kFormatBar);
    RECT rcAgain = WindowRect(FloatingFrame(kFormatBar));
    EXPECT_EQ(rcMini.left, rcAgain.left);
    EXPECT_EQ(rcMini.top, rcAgain.top);
    EXPECT_TRUE(DocksAt(kBottomPane, kDockBottom));
    EXPECT_TRUE(DrawnOnScreen(kFormatBar));
}

// The floating format bar's small frame made narrower by its left border: the buttons wrap into
// more rows and the frame, no wider than the border left it, grows taller; made wide again, it takes one row again. The right edge
// stays where it is.
TEST_F(BarDrag, AFloatingBarResizedByItsBorderWrapsItsButtons)
{
    StartWithRichNote(false);
    UserInput::Drag(Gripper(kFormatBar), ViewMiddle());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat); })) << std::hex << DockOf(kFormatBar);
    HWND hMini = FloatingFrame(kFormatBar);
    ASSERT_TRUE(::GetWindowLongA(hMini, GWL_STYLE) & WS_THICKFRAME) << "a sizing border";
    // by its caption to where the whole frame is on the screen
    RECT rc = WindowRect(hMini);
    POINT caption = Caption(kFormatBar);
    const int nScreenRight = ::GetSystemMetrics(SM_CXSCREEN) - 20;
    UserInput::Drag(caption, POINT{ caption.x - std::max(0, (int)rc.right - nScreenRight), caption.y });
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat) && WindowRect(hMini).right <= nScreenRight; }));
    rc = WindowRect(hMini);
    int nHeight = rc.bottom - rc.top, nWidth = rc.right - rc.left, y = (rc.top + rc.bottom) / 2;

    UserInput::Drag(POINT{ rc.left + 1, y }, POINT{ rc.left + nWidth / 2, y });
    RECT rcNarrow = {};
    EXPECT_TRUE(WaitFor([&] {
        rcNarrow = WindowRect(hMini);
        return rcNarrow.right - rcNarrow.left <= nWidth / 2 && rcNarrow.bottom - rcNarrow.top > nHeight;
    })) << rcNarrow.right - rcNarrow.left << " x " << rcNarrow.bottom - rcNarrow.top;
    EXPECT_EQ(rc.right, rcNarrow.right);
    EXPECT_EQ(rc.top, rcNarrow.top);
    EXPECT_TRUE(DrawnOnScreen(kFormatBar));

    y = (rcNarrow.top + rcNarrow.bottom) / 2;
    UserInput::Drag(POINT{ rcNarrow.left + 1, y }, POINT{ rcNarrow.left - nWidth, y });
    RECT rcWide = {};
    EXPECT_TRUE(WaitFor([&] {
        rcWide = WindowRect(hMini);
        return rcWide.bottom - rcWide.top == nHeight;
    })) << rcWide.right - rcWide.left << " x " << rcWide.bottom - rcWide.top;
    EXPECT_EQ(rc.right, rcWide.right);
    EXPECT_TRUE(DrawnOnScreen(kFormatBar));
}

// The bar layout kept for a document type: the format bar dragged to the left edge is kept there,
// dragged back to the top, and found at the left again when the type's layout is put back.
TEST_F(BarDrag, TheLayoutOfADocumentTypeKeepsWhereTheBarWasDragged)
{
    const WPARAM kKeep = 0, kPutBack = 1;
    const LPARAM kRichText = 4;
    StartWithRichNote(false);
    UserInput::Drag(Gripper(kFormatBar), LeftEdge());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockLeft); })) << std::hex << DockOf(kFormatBar);
    ::SendMessageA(program.Frame(), WM_USER, kKeep, kRichText);

    UserInput::Drag(Gripper(kFormatBar), BelowTopRows());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockTop); })) << std::hex << DockOf(kFormatBar);
    ::SendMessageA(program.Frame(), WM_USER, kPutBack, kRichText);
    EXPECT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockLeft); })) << std::hex << DockOf(kFormatBar);
    RECT rc = WindowRect(Bar(kFormatBar));
    EXPECT_GT(rc.bottom - rc.top, rc.right - rc.left) << "upright at the left";
    EXPECT_TRUE(DrawnOnScreen(kFormatBar));
}

// Made 800 x 600 and then maximised with a double click on its caption, the window still shows the
// find results pane's caption text.
TEST_F(BarDrag, TheFindResultsPaneDrawsItsCaptionAfterTheWindowIsMaximised)
{
    StartWithRichNote(true);
    HWND hFrame = program.Frame();
    ::ShowWindow(hFrame, SW_RESTORE);
    ASSERT_TRUE(WaitFor([&] { return !::IsZoomed(hFrame); }));
    ::SetWindowPos(hFrame, nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    HWND hCaption = DescendantWithId(Bar(kBottomPane), kPaneCaption);
    ASSERT_NE(nullptr, hCaption);
    ASSERT_TRUE(WaitFor([&] { return ScreenShot(WindowRect(hCaption)).InkPixels() >= 40; }))
        << "the caption before";

    RECT rc = WindowRect(hFrame);
    UserInput::DoubleClick(POINT{ (rc.left + rc.right) / 2, rc.top + ::GetSystemMetrics(SM_CYFRAME) +
                                                             ::GetSystemMetrics(SM_CYCAPTION) / 2 });
    ASSERT_TRUE(WaitFor([&] { return ::IsZoomed(hFrame) != FALSE; })) << "not maximised";
    EXPECT_TRUE(WaitFor([&] { return ScreenShot(WindowRect(hCaption)).InkPixels() >= 40; }))
        << "a blank band where the caption was";
}

// Under a modal box the floating format bar is disabled with the main window: its Bold does
// nothing to the note; once the box is closed it works again.
TEST_F(BarDrag, AFloatingBarIsDisabledUnderAModalBox)
{
    const UINT kBold = 33026;
    StartWithRichNote(false);
    program.ClickCenter(program.View());
    UserInput::Key('A', { VK_CONTROL });
    UserInput::Drag(Gripper(kFormatBar), ViewMiddle());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat); })) << std::hex << DockOf(kFormatBar);
    HWND hMini = FloatingFrame(kFormatBar);
    RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
    ::SendMessageA(Bar(kFormatBar), TB_GETRECT, kBold, (LPARAM)buffer.At(0));
    RECT rcBold = {};
    buffer.Read(&rcBold, sizeof rcBold);
    POINT ptBold = { (rcBold.left + rcBold.right) / 2, (rcBold.top + rcBold.bottom) / 2 };
    ::ClientToScreen(Bar(kFormatBar), &ptBold);

    program.Activate();
    UserInput::Key(VK_F9);  // Settings
    HWND hSettings = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hSettings = program.Window("Settings")) != nullptr; })) << program.BoxText();
    ASSERT_TRUE(::IsWindow(hMini) && DocksAt(kFormatBar, kDockFloat)) << std::hex << DockOf(kFormatBar);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowEnabled(hMini); })) << "the floating bar is enabled under Settings";
    if (::WindowFromPoint(ptBold) == Bar(kFormatBar)) {  // where Settings leaves the button in sight
        UserInput::Click(ptBold);
        EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(hSettings) && ::GetForegroundWindow() == hSettings; }));
    }
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hSettings) || !::IsWindowVisible(hSettings); })) << program.BoxText();
    EXPECT_FALSE(program.ViewCharFormat().dwEffects & CFE_BOLD) << "Bold ran under Settings";
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowEnabled(hMini) != FALSE; })) << "the bar stays disabled";
    // the bar is in front of the main window again, where the user clicks it
    EXPECT_TRUE(WaitFor([&] { return ::WindowFromPoint(ptBold) == Bar(kFormatBar); }))
        << "behind the bar's Bold is \"" << TextOf(::GetAncestor(::WindowFromPoint(ptBold), GA_ROOT)) << "\"";
    UserInput::Click(ptBold);
    EXPECT_TRUE(WaitFor([&] { return (program.ViewCharFormat().dwEffects & CFE_BOLD) != 0; }))
        << "Bold does nothing once Settings is closed";
}

}  // namespace
