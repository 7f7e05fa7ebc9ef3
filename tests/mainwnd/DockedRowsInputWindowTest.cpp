// Bars of Velmora.exe dragged with the mouse into rows that have no room for them, and docked at
// the sides: every bar stays inside the frame and every button on the screen, also after a
// restart and when a stored layout says otherwise.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>
#include "support/BarDragFixture.h"
#include "support/ProgramWindowIds.h"

namespace {

const char kBarStateKey[] = "Software\\Velmora\\Velmora";

// The registry values of one bar in the layout the program keeps at its close.
class StoredBar
{
public:
    // The section of the bar with that id; empty when there is none.
    explicit StoredBar(int nBarId)
    {
        for (int i = 0; i < 64 && m_strKey.empty(); ++i) {
            std::string key = std::string(kBarStateKey) + "\\MainT-Bar" + std::to_string(i);
            DWORD nId = 0;
            if (Read(key, "BarID", nId) && (int)nId == nBarId)
                m_strKey = key;
        }
    }
    bool Found() const { return !m_strKey.empty(); }
    int Get(const char* pszName) const
    {
        DWORD n = 0;
        Read(m_strKey, pszName, n);
        return (int)n;
    }
    void Set(const char* pszName, int nValue) const
    {
        HKEY hKey = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, m_strKey.c_str(), 0, KEY_WRITE, &hKey) != ERROR_SUCCESS)
            return;
        DWORD n = (DWORD)nValue;
        ::RegSetValueExA(hKey, pszName, 0, REG_DWORD, (const BYTE*)&n, sizeof n);
        ::RegCloseKey(hKey);
    }

private:
    static bool Read(const std::string& key, const char* pszName, DWORD& n)
    {
        HKEY hKey = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        DWORD cb = sizeof n, type = 0;
        bool bRead = ::RegQueryValueExA(hKey, pszName, nullptr, &type, (BYTE*)&n, &cb) == ERROR_SUCCESS &&
                     type == REG_DWORD;
        ::RegCloseKey(hKey);
        return bRead;
    }
    std::string m_strKey;
};

class DockedRows : public BarDragFixture
{
protected:
    DockedRows() : BarDragFixture("DockedRows") {}

    // Every bar of the top dock starts inside the frame, and what it holds is on the screen: the
    // buttons of the toolbars, the tabs of the Tabs Bar.
    ::testing::AssertionResult TopRowsWhole() const
    {
        HWND hDock = Dock(kDockTop);
        const RECT rcClient = FrameClient(), rcSeen = SeenOf(hDock);
        for (HWND hBar : VisibleChildren(hDock)) {
            RECT rc = WindowRect(hBar);
            if (rc.left < rcClient.left - 2 || rc.left >= rcClient.right || rc.top < rcClient.top - 2 ||
                rc.bottom > rcClient.bottom)
                return ::testing::AssertionFailure() << "bar " << ::GetDlgCtrlID(hBar) << " at " << RectText(rc)
                                                     << " in " << RectText(rcClient);
            if (ClassOf(hBar) == TOOLBARCLASSNAMEA) {
                ::testing::AssertionResult buttons = AllButtonsShown(hBar);
                if (!buttons)
                    return buttons;
            } else if (HWND hTabs = DescendantWithId(hBar, kTabStrip)) {
                RECT rcTab = TabRect(hTabs, (int)::SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0) - 1);
                if (!Inside(rcTab, rcSeen))
                    return ::testing::AssertionFailure() << "the last tab at " << RectText(rcTab);
            }
        }
        return ::testing::AssertionSuccess();
    }
    RECT TabRect(HWND hTabs, int nTab) const
    {
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
        RECT rc = {};
        ::SendMessageA(hTabs, TCM_GETITEMRECT, nTab, (LPARAM)buffer.At(0));
        buffer.Read(&rc, sizeof rc);
        ::MapWindowPoints(hTabs, nullptr, (POINT*)&rc, 2);
        return rc;
    }
    // No other bar of the top dock shares the bar's row on the screen.
    bool AloneInItsRow(int nId) const
    {
        RECT rc = WindowRect(Bar(nId));
        for (HWND hBar : VisibleChildren(Dock(kDockTop))) {
            RECT rcOther = WindowRect(hBar);
            if (hBar != Bar(nId) && rcOther.top < rc.bottom - 2 && rcOther.bottom > rc.top + 2)
                return false;
        }
        return true;
    }
    // A point in the bar's row, near its right end.
    POINT RightEndOf(int nId) const
    {
        RECT rc = WindowRect(Bar(nId));
        return POINT{ std::min<LONG>(rc.right, FrameClient().right) - 40, (rc.top + rc.bottom) / 2 };
    }
    // The bar stands upright at a side, its first button at its top and all its buttons shown.
    void ExpectUprightAndWhole(int nId)
    {
        HWND hBar = Bar(nId);
        EXPECT_TRUE(WaitFor([&] {
            RECT rc = WindowRect(hBar);
            return rc.bottom - rc.top > rc.right - rc.left;
        })) << RectText(WindowRect(hBar));
        EXPECT_TRUE(AllButtonsShown(hBar));
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
        RECT rcFirst = {};
        for (int i = 0; rcFirst.bottom == 0 && i < (int)::SendMessageA(hBar, TB_BUTTONCOUNT, 0, 0); ++i) {
            ::SendMessageA(hBar, TB_GETITEMRECT, i, (LPARAM)buffer.At(0));
            buffer.Read(&rcFirst, sizeof rcFirst);
        }
        EXPECT_LE(rcFirst.top, 2) << "no empty places above the first button";
    }
};

// The format bar floated and dropped at the end of the Tabs Bar's row, which the Tabs Bar fills:
// it takes a row of its own below, whole on the screen; so again after a restart.
TEST_F(DockedRows, ABarDroppedIntoAFullRowTakesARowOfItsOwn)
{
    StartWithRichNote(false);
    UserInput::Drag(Gripper(kFormatBar), ViewMiddle());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat); })) << std::hex << DockOf(kFormatBar);

    UserInput::Drag(Caption(kFormatBar), RightEndOf(kTabsBar));
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockTop); })) << std::hex << DockOf(kFormatBar);
    EXPECT_TRUE(WaitFor([&] { return WindowRect(Bar(kFormatBar)).top >= WindowRect(Bar(kTabsBar)).bottom - 2; }))
        << "below the Tabs Bar: " << RectText(WindowRect(Bar(kFormatBar)));
    EXPECT_TRUE(TopRowsWhole());

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockTop); })) << std::hex << DockOf(kFormatBar);
    EXPECT_TRUE(TopRowsWhole());
}

// The Tabs Bar dragged to the bottom and back onto the toolbars' row: it takes a row of its own
// and pushes no bar off the screen; so again after a restart.
TEST_F(DockedRows, TheTabsBarDroppedOnTheToolbarRowTakesARowOfItsOwn)
{
    StartWithRichNote(false);
    UserInput::Drag(Gripper(kTabsBar), BottomEdge());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kTabsBar, kDockBottom); })) << std::hex << DockOf(kTabsBar);

    UserInput::Drag(Gripper(kTabsBar), RightEndOf(kStandardBar));
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kTabsBar, kDockTop); })) << std::hex << DockOf(kTabsBar);
    EXPECT_TRUE(WaitFor([&] { return AloneInItsRow(kTabsBar); })) << RectText(WindowRect(Bar(kTabsBar)));
    EXPECT_TRUE(TopRowsWhole());

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kTabsBar, kDockTop); })) << std::hex << DockOf(kTabsBar);
    EXPECT_TRUE(AloneInItsRow(kTabsBar)) << RectText(WindowRect(Bar(kTabsBar)));
    EXPECT_TRUE(TopRowsWhole());
}

// A kept layout that docks the format bar after the Tabs Bar in its row, or floats it far beyond
// the screen, is mended at the start: the bar is where the user can reach it.
TEST_F(DockedRows, AStoredLayoutWithABarOutsideTheFrameIsMendedAtTheStart)
{
    StartWithRichNote(false);
    ASSERT_EQ(0, program.Close());
    StoredBar format(kFormatBar), tabs(kTabsBar);
    ASSERT_TRUE(format.Found() && tabs.Found()) << "no kept layout";

    format.Set("DockBarID", kDockTop);
    format.Set("Row", tabs.Get("Row"));
    format.Set("Pos", tabs.Get("Pos") + 1);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockTop); })) << std::hex << DockOf(kFormatBar);
    EXPECT_TRUE(TopRowsWhole());

    ASSERT_EQ(0, program.Close());
    format.Set("Floating", 1);
    format.Set("XPos", 5000);
    format.Set("YPos", 3000);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat); })) << std::hex << DockOf(kFormatBar);
    RECT rcScreen = { 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) };
    RECT rcMini = WindowRect(FloatingFrame(kFormatBar));
    EXPECT_TRUE(Inside(rcMini, rcScreen)) << RectText(rcMini);
    EXPECT_TRUE(AllButtonsShown(Bar(kFormatBar)));
}

// The format bar docked at the left, then at the right, and the Standard bar at the left: each
// stands upright and shows every button from its top, without the places of the format bar's
// combos, and the side is as wide as its bars at once.
TEST_F(DockedRows, ABarDockedAtASideShowsAllItsButtons)
{
    const int kCombos[] = { 144, 142, 149 };
    StartWithRichNote(false);
    const struct { int nBar; int nDock; } cases[] = {
        { kFormatBar, kDockLeft }, { kFormatBar, kDockRight }, { kStandardBar, kDockLeft }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nBar) + (c.nDock == kDockLeft ? " at the left" : " at the right"));
        UserInput::Drag(Gripper(c.nBar), c.nDock == kDockLeft ? LeftEdge() : RightEdge());
        ASSERT_TRUE(WaitFor([&] { return DocksAt(c.nBar, c.nDock); })) << std::hex << DockOf(c.nBar);
        ExpectUprightAndWhole(c.nBar);
        EXPECT_TRUE(AsWideAsItsBars(c.nDock));
        if (c.nBar == kFormatBar)
            for (int nCombo : kCombos)
                EXPECT_FALSE(::IsWindowVisible(DescendantWithId(Bar(kFormatBar), nCombo))) << nCombo;
    }
    EXPECT_TRUE(AsWideAsItsBars(kDockRight));
}

// In a window too low for the format bar's one column, the bar docked at the left wraps its
// buttons into more columns and shows every one of them.
TEST_F(DockedRows, AnUprightBarLongerThanItsSideWrapsIntoColumns)
{
    StartWithRichNote(false);
    ASSERT_NO_FATAL_FAILURE(RestoreFrameTo(900, 450));

    UserInput::Drag(Gripper(kFormatBar), LeftEdge());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockLeft); })) << std::hex << DockOf(kFormatBar);
    EXPECT_TRUE(AllButtonsShown(Bar(kFormatBar)));
    RECT rc = WindowRect(Bar(kFormatBar));
    EXPECT_GE(rc.right - rc.left, 2 * 23) << "more than one column: " << RectText(rc);
    EXPECT_TRUE(AsWideAsItsBars(kDockLeft));
}

}  // namespace
