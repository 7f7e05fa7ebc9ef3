// What happens around a move of the bars and panes of Velmora.exe: a plain click moves nothing,
// every bar is painted whole after a move, the note tree fits a smaller window, and a bar dropped
// at the left edge stands in a column of its own, also after a restart.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/BarDragFixture.h"
#include "support/ProgramWindowIds.h"

namespace {

const int kFrameDocks[] = { kDockTop, kDockLeft, kDockRight, kDockBottom };

// Every window below the parent and the parent itself, as painting goes.
void CollectWindows(HWND hParent, std::vector<HWND>& windows)
{
    windows.push_back(hParent);
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        CollectWindows(h, windows);
}

class BarMoves : public BarDragFixture
{
protected:
    BarMoves() : BarDragFixture("BarMoves") {}

    HWND Capture() const
    {
        GUITHREADINFO info = { sizeof info };
        DWORD nThread = ::GetWindowThreadProcessId(program.Frame(), nullptr);
        return ::GetGUIThreadInfo(nThread, &info) ? info.hwndCapture : nullptr;
    }
    // The program has handled everything sent to it before.
    void RoundTrip() const
    {
        DWORD_PTR nResult = 0;
        ::SendMessageTimeoutA(program.Frame(), WM_NULL, 0, 0, SMTO_NORMAL, kStateLimitMs, &nResult);
    }

    // Where every docked bar stands, by its id.
    std::map<int, RECT> Layout() const
    {
        std::map<int, RECT> layout;
        for (int nDock : kFrameDocks)
            for (HWND hBar : VisibleChildren(Dock(nDock)))
                layout[::GetDlgCtrlID(hBar)] = WindowRect(hBar);
        return layout;
    }
    static std::string Moves(const std::map<int, RECT>& before, const std::map<int, RECT>& after)
    {
        std::string s;
        for (const auto& bar : before) {
            auto it = after.find(bar.first);
            if (it == after.end())
                s += " " + std::to_string(bar.first) + " gone";
            else if (!::EqualRect(&it->second, &bar.second))
                s += " " + std::to_string(bar.first) + " " + RectText(bar.second) + " -> " + RectText(it->second);
        }
        return s;
    }

    // The left button pressed at the point and let go without a move, at once or after a while.
    void PlainClick(POINT pt, bool bSlow) const
    {
        UserInput::PressAndMove(pt, pt);
        // the program has the press once it holds the mouse
        bool bPressed = WaitFor([&] { return Capture() != nullptr; });
        if (bSlow)
            ::Sleep(800);  // how long the user holds the button
        UserInput::Release(pt);
        EXPECT_TRUE(bPressed) << "the press at " << pt.x << "," << pt.y << " reached no window";
        EXPECT_TRUE(WaitFor([&] { return Capture() == nullptr; })) << "the mouse is still held";
        RoundTrip();
    }

    // The screen shows in the dock what its windows draw when all of them paint again: nothing is
    // missing and nothing stays of a bar that moved away.
    ::testing::AssertionResult PaintedAsARepaintDraws(int nDock) const
    {
        HWND hDock = Dock(nDock);
        ::SetCursorPos(ViewMiddle().x, ViewMiddle().y);
        RoundTrip();
        RECT rc = SeenOf(hDock);
        ScreenShot before(rc);
        ::RedrawWindow(hDock, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        std::vector<HWND> windows;
        CollectWindows(hDock, windows);
        bool bPainted = WaitFor([&] {
            for (HWND h : windows)
                if (::IsWindowVisible(h) && ::GetUpdateRect(h, nullptr, FALSE))
                    return false;
            return true;
        });
        RoundTrip();  // the last paint is over
        ScreenShot after(rc);
        int nChanged = before.Changed(after);
        if (bPainted && nChanged == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << (bPainted ? "" : "not painted again; ") << nChanged
                                             << " pixels of the dock at " << RectText(rc)
                                             << " changed when it painted again";
    }

    // A folder of rich-text notes, more than a small window's tree shows, the first one shown.
    void StartWithNotes(int nNotes)
    {
        OneFolder("Work", [&](CXMLTree& work) {
            for (int i = 1; i <= nNotes; ++i) {
                XMLelement* pNote = work.InsertNote(("Note " + std::to_string(i)).c_str(), NULL, NULL, 2, 0,
                                                    "{\\rtf1 Text}", FALSE, FALSE, "");
                if (i == 1)
                    pNote->SetValue("selected", "true");
            }
        });
        ASSERT_NO_FATAL_FAILURE(m_path = SaveDocument());
        ASSERT_NO_FATAL_FAILURE(Start());
    }

    // The tree pane and its tree end above the status bar, the tree scrolls, and its last note,
    // chosen with the keys, is drawn on the screen.
    void ExpectTheTreeFits(int nNotes)
    {
        HWND hTree = program.Tree();
        RECT rcStatus = WindowRect(program.Child(STATUSCLASSNAMEA));
        EXPECT_TRUE(WaitFor([&] {
            return WindowRect(Bar(kLeftPane)).bottom <= rcStatus.top && WindowRect(hTree).bottom <= rcStatus.top;
        })) << "pane " << RectText(WindowRect(Bar(kLeftPane))) << ", tree " << RectText(WindowRect(hTree))
            << ", status bar " << RectText(rcStatus);
        EXPECT_TRUE(::GetWindowLongA(hTree, GWL_STYLE) & WS_VSCROLL) << "no scroll bar";

        program.ClickCenter(hTree);
        UserInput::Key(VK_HOME);
        ASSERT_TRUE(WaitFor([&] { return program.Selection() == program.TopLevelItem(0); }));
        UserInput::Key(VK_END);
        HTREEITEM hLast = program.TopLevelItem(nNotes - 1);
        ASSERT_TRUE(WaitFor([&] { return program.Selection() == hLast; })) << "the last note is not chosen";
        RECT rcItem = {}, rcClient = {};
        ::GetClientRect(hTree, &rcClient);
        ::MapWindowPoints(hTree, nullptr, (POINT*)&rcClient, 2);
        ASSERT_TRUE(program.ItemRect(hLast, rcItem));
        ::MapWindowPoints(hTree, nullptr, (POINT*)&rcItem, 2);
        EXPECT_TRUE(Inside(rcItem, rcClient) && rcItem.bottom <= rcStatus.top)
            << "the last note at " << RectText(rcItem) << ", the tree shows " << RectText(rcClient);
        EXPECT_TRUE(WaitFor([&] { return ScreenShot(rcItem).InkPixels() >= 20; })) << "the last note is not drawn";
    }

    // The strip of the tree pane above its first note.
    POINT PaneTop(int nX) const
    {
        RECT rcPane = WindowRect(Bar(kLeftPane)), rcTree = WindowRect(program.Tree());
        return POINT{ nX, (std::max(rcPane.top, Dock(kDockLeft) ? WindowRect(Dock(kDockLeft)).top : 0L) +
                          rcTree.top) / 2 };
    }
};

// A press on the gripper of every docked bar, and on the tree pane above its first note, let go
// without a move, quickly and slowly: no bar and no pane moves.
TEST_F(BarMoves, APlainClickOnAGripperOrThePaneMovesNothing)
{
    StartWithRichNote(false);
    std::map<int, RECT> layout = Layout();
    ASSERT_TRUE(layout.count(kLeftPane) && layout.count(kTabsBar) && layout.count(kStandardBar));
    for (const auto& bar : layout) {
        RECT rc = bar.second;
        std::vector<POINT> points;
        if (bar.first == kLeftPane) {
            points = { PaneTop(rc.left + 30), PaneTop(rc.left + 60) };
        } else {
            POINT pt = Gripper(bar.first);
            points = { pt, POINT{ pt.x, pt.y + 5 } };  // apart, so that the two make no double-click
        }
        for (bool bSlow : { false, true }) {
            SCOPED_TRACE(std::to_string(bar.first) + (bSlow ? " slow" : " quick"));
            PlainClick(points[bSlow], bSlow);
            std::map<int, RECT> after = Layout();
            EXPECT_EQ("", Moves(layout, after));
            layout = after;
        }
    }
}

// The Tabs Bar dragged onto the row of the standard bar and back to where it was: after each
// drop every toolbar shows all its buttons and no row shows what a bar left there.
TEST_F(BarMoves, EveryBarIsPaintedAfterTheTabsBarMovesAndComesBack)
{
    StartWithRichNote(false);
    const RECT rcStandard = WindowRect(Bar(kStandardBar));
    const POINT ptToolbarRow = { rcStandard.right + 40, (rcStandard.top + rcStandard.bottom) / 2 };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "on the toolbar row" : "back");
        const RECT rcBefore = WindowRect(Bar(kTabsBar));
        const POINT ptDrop = i == 0 ? ptToolbarRow : BelowTopRows();
        UserInput::Drag(Gripper(kTabsBar), ptDrop);
        ASSERT_TRUE(WaitFor([&] {
            RECT rc = WindowRect(Bar(kTabsBar));
            return !::EqualRect(&rc, &rcBefore);
        })) << "the Tabs Bar stayed at " << RectText(rcBefore);
        for (HWND hBar : VisibleChildren(Dock(kDockTop)))
            if (ClassOf(hBar) == TOOLBARCLASSNAMEA)
                EXPECT_TRUE(AllButtonsShown(hBar));
        EXPECT_TRUE(PaintedAsARepaintDraws(kDockTop));
    }
}

// The tree pane and its tree in a window restored from maximised to 800 x 600, then made smaller
// by its corner: they end above the status bar, and the last note can be chosen and seen.
TEST_F(BarMoves, TheTreeFitsTheWindowAtEverySize)
{
    const int kNotes = 60;
    StartWithNotes(kNotes);
    ASSERT_NO_FATAL_FAILURE(RestoreFrameTo(800, 600));
    {
        SCOPED_TRACE("800 x 600");
        ExpectTheTreeFits(kNotes);
    }

    // the corner dragged with the mouse
    const POINT ptCorner = { 800 - 3, 600 - 3 };
    UserInput::Drag(ptCorner, POINT{ 562 - 3, 452 - 3 });
    ASSERT_TRUE(WaitFor([&] {
        RECT rc = WindowRect(program.Frame());
        return rc.right == 562 && rc.bottom == 452;
    })) << RectText(WindowRect(program.Frame()));
    SCOPED_TRACE("562 x 452");
    ExpectTheTreeFits(kNotes);
}

// The standard bar dropped at the left edge, on the tree pane below its top: it stands in a
// column of its own at the edge, the tree pane keeps its whole height and no empty band shows;
// so again after a restart.
TEST_F(BarMoves, ABarDroppedAtTheLeftEdgeTakesAColumnOfItsOwn)
{
    StartWithRichNote(false);
    const RECT rcPane = WindowRect(Bar(kLeftPane));
    UserInput::Drag(Gripper(kStandardBar), LeftEdge());
    for (int nStart = 0; nStart < 2; ++nStart) {
        SCOPED_TRACE(nStart ? "after a restart" : "dropped");
        ASSERT_TRUE(WaitFor([&] { return DocksAt(kStandardBar, kDockLeft); })) << std::hex << DockOf(kStandardBar);
        EXPECT_TRUE(WaitFor([&] {
            RECT rcBar = WindowRect(Bar(kStandardBar)), rcNow = WindowRect(Bar(kLeftPane));
            return rcBar.right <= rcNow.left + 2 && rcNow.top == rcPane.top && rcNow.bottom == rcPane.bottom;
        })) << "the bar at " << RectText(WindowRect(Bar(kStandardBar))) << ", the pane at "
            << RectText(WindowRect(Bar(kLeftPane))) << ", before at " << RectText(rcPane);
        EXPECT_TRUE(AsWideAsItsBars(kDockLeft));
        EXPECT_TRUE(AllButtonsShown(Bar(kStandardBar)));
        if (nStart == 0)
            ASSERT_NO_FATAL_FAILURE(Restart());
    }
}

// View > Dock Tree puts the tree pane at the right, then at the bottom: the navigation bar
// moves along, and where its arrows stood before, inside the bar's empty part now, nothing of them
// stays drawn.
TEST_F(BarMoves, TheTreeDockedAtTheRightLeavesNoArrowsDrawnWhereTheyStood)
{
    const int kNavigateBar = 286;
    StartWithRichNote(false);
    const auto arrows = [&] {  // the screen rectangle of the navigation bar's buttons
        HWND hBar = Bar(kNavigateBar);
        const int nButtons = (int)::SendMessageA(hBar, TB_BUTTONCOUNT, 0, 0);
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
        RECT rcFirst = {}, rcLast = {};
        ::SendMessageA(hBar, TB_GETITEMRECT, 0, (LPARAM)buffer.At(0));
        buffer.Read(&rcFirst, sizeof rcFirst);
        ::SendMessageA(hBar, TB_GETITEMRECT, nButtons - 1, (LPARAM)buffer.At(0));
        buffer.Read(&rcLast, sizeof rcLast);
        RECT rc = { rcFirst.left, rcFirst.top, rcLast.right, rcLast.bottom };
        ::MapWindowPoints(hBar, nullptr, (POINT*)&rc, 2);
        return rc;
    };
    const struct
    {
        UINT nCommand;
        int nDock;
        const char* pszSide;
    } kSides[] = { { 35367, kDockRight, "right" }, { 35365, kDockBottom, "bottom" } };
    for (const auto& side : kSides) {
        SCOPED_TRACE(side.pszSide);
        const RECT rcBefore = arrows();
        ASSERT_GT(ScreenShot(rcBefore).InkPixels(), 40) << "the arrows drawn at " << RectText(rcBefore);
        ::PostMessageA(program.Frame(), WM_COMMAND, side.nCommand, 0);
        ASSERT_TRUE(WaitFor([&] { return DockOf(kLeftPane) == side.nDock && ::IsWindowVisible(Bar(kLeftPane)); }))
            << std::hex << DockOf(kLeftPane);
        RoundTrip();
        const RECT rcAfter = arrows(), rcBar = WindowRect(Bar(kNavigateBar));
        RECT common = {};
        ASSERT_TRUE(WaitFor([&] { return ScreenShot(arrows()).InkPixels() > 40; })) << "the arrows at their place";
        if (!::IntersectRect(&common, &rcBefore, &rcAfter) && Inside(rcBefore, rcBar))
            EXPECT_TRUE(WaitFor([&] { return ScreenShot(rcBefore).InkPixels() < 10; }))
                << ScreenShot(rcBefore).InkPixels() << " pixels of arrows still drawn at " << RectText(rcBefore);
    }
}

}  // namespace
