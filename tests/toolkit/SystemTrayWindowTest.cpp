/*
 * Drives the tray icon wrapper with its notify function swapped for a recorder, so that the calls
 * it would make to the shell can be read back as data. Record appends each call to g_calls and
 * answers with g_answer, which lets a test play a shell that refuses. The fixture resets both
 * before a test and puts the earlier function back afterwards. Animation is stepped by sending
 * WM_TIMER by hand instead of waiting for it.
 */
#include <gtest/gtest.h>
#include <vector>
#include "toolkit/SystemTray.h"
#include <functional>
#include "support/AllocationCounter.h"
#include "support/MessageBoxCatcher.h"

namespace {
// The tip is held as a string of its own, so a record stays readable after the caller's
// NOTIFYICONDATAA has been changed or has gone.
struct Call
{
    DWORD message;
    UINT flags;
    UINT id;
    HICON icon;
    std::string tip;
    DWORD size;
};
std::vector<Call> g_calls;
BOOL g_answer = TRUE;

BOOL Record(DWORD message, NOTIFYICONDATAA* pData)
{
    g_calls.push_back({message, pData->uFlags, pData->uID, pData->hIcon, pData->szTip, pData->cbSize});
    return g_answer;
}

class SystemTrayTest : public ::testing::Test
{
protected:
    TrayNotifyFunction previous = nullptr;
    HICON iconA = ::LoadIconA(nullptr, (LPCSTR)IDI_APPLICATION);
    HICON iconB = ::LoadIconA(nullptr, (LPCSTR)IDI_WARNING);
    HICON iconC = ::LoadIconA(nullptr, (LPCSTR)IDI_ERROR);
    void SetUp() override
    {
        g_calls.clear();
        g_answer = TRUE;
        previous = SetTrayNotifyFunction(Record);
    }
    void TearDown() override { SetTrayNotifyFunction(previous); }

    // SendMessage returns only after the handler has run, so the icon change is already in g_calls
    // when this returns.
    void PumpTimer(CSystemTray& tray)
    {
        tray.SendMessage(WM_TIMER, CSystemTray::kAnimationTimerId, 0);
    }
};
}

TEST_F(SystemTrayTest, CreateAddsTheIconWithItsTipAndLaterCallsModifyAndDelete)
{
    {
        // The inner block ends the tray's life before the last checks, so that the call made by
        // its destructor is recorded in time.
        CSystemTray tray;
        // The tip must be cut to 63 characters, because the first version of the structure has
        // room for 64 including the terminating zero.
        ASSERT_TRUE(tray.Create(nullptr, WM_USER + 4096, "A tip that is much longer than the sixty-three characters a tray tip holds", iconA, 108));
        ASSERT_EQ(1u, g_calls.size());
        EXPECT_EQ((DWORD)NIM_ADD, g_calls[0].message);
        EXPECT_EQ((UINT)(NIF_MESSAGE | NIF_ICON | NIF_TIP), g_calls[0].flags);
        EXPECT_EQ(108u, g_calls[0].id);
        EXPECT_EQ(iconA, g_calls[0].icon);
        EXPECT_EQ(63u, g_calls[0].tip.size());
        EXPECT_EQ((DWORD)NOTIFYICONDATAA_V1_SIZE, g_calls[0].size);
        EXPECT_TRUE(tray.SetIcon(iconB));
        EXPECT_TRUE(tray.SetTooltipText("Velmora"));
        EXPECT_EQ("Velmora", tray.GetTooltipText());
        tray.HideIcon();
        tray.HideIcon();
        ASSERT_EQ(4u, g_calls.size()) << "hiding twice deletes once";
        EXPECT_EQ((DWORD)NIM_MODIFY, g_calls[1].message);
        EXPECT_EQ((UINT)NIF_ICON, g_calls[1].flags);
        EXPECT_EQ(iconB, g_calls[1].icon);
        EXPECT_EQ((UINT)NIF_TIP, g_calls[2].flags);
        EXPECT_EQ((DWORD)NIM_DELETE, g_calls[3].message);
    }
    ASSERT_EQ(5u, g_calls.size()) << "the destructor deletes once more while still enabled";
    EXPECT_EQ((DWORD)NIM_DELETE, g_calls[4].message);
    EXPECT_EQ(0u, g_calls[4].flags);
}

TEST_F(SystemTrayTest, AFailedAddSilencesEveryLaterCall)
{
    // Set before Create, so the add itself is refused. The single record expected at the end is
    // that add; neither the setters, HideIcon nor the destructor may reach the shell afterwards.
    g_answer = FALSE;
    {
        CSystemTray tray;
        EXPECT_FALSE(tray.Create(nullptr, WM_USER + 1, "tip", iconA, 7));
        EXPECT_FALSE(tray.SetIcon(iconB));
        EXPECT_FALSE(tray.SetTooltipText("x"));
        EXPECT_EQ("", tray.GetTooltipText());
        EXPECT_EQ(nullptr, tray.GetIcon());
        tray.HideIcon();
    }
    EXPECT_EQ(1u, g_calls.size());
}

TEST_F(SystemTrayTest, TheAnimationTimerStepsThroughTheIconsAndRestoresTheSavedOne)
{
    CSystemTray tray;
    ASSERT_TRUE(tray.Create(nullptr, WM_USER + 1, "tip", iconA, 7));
    HICON icons[] = {iconA, iconB, iconC};
    // The second argument is the last index, not a count: 2 takes three icons.
    ASSERT_TRUE(tray.SetIconList(icons, 2));
    ASSERT_TRUE(tray.Animate(10000, 0));
    g_calls.clear();
    // The first tick already moves on from index 0, giving B, then C, then round to A and B again.
    // Four ticks over three icons leave the position at 1.
    const HICON expected[] = {iconB, iconC, iconA, iconB};
    for (HICON icon : expected) {
        PumpTimer(tray);
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ((DWORD)NIM_MODIFY, g_calls.back().message);
        EXPECT_EQ(icon, g_calls.back().icon);
    }
    EXPECT_EQ(1, tray.GetAnimationPosition());
    EXPECT_TRUE(tray.StopAnimation());
    // The last animated icon was B, so finding A here shows that stopping sent one more change.
    EXPECT_EQ(iconA, g_calls.back().icon) << "the icon shown before the animation";
    EXPECT_FALSE(::KillTimer(tray.m_hWnd, CSystemTray::kAnimationTimerId)) << "the timer is gone";
}

TEST_F(SystemTrayTest, IconListsFromResourceRangesRejectAReversedRange)
{
    CSystemTray tray;
    EXPECT_FALSE(tray.SetIconList(10, 9));
    // Both ends belong to the range: 10, 11 and 12 make three.
    EXPECT_TRUE(tray.SetIconList(10, 12));
    EXPECT_EQ(3, tray.GetIconListSize());
}

// A list that does not fit in memory says so, is left empty and fails; no icon is loaded.
TEST_F(SystemTrayTest, IconListsThatDoNotFitInMemoryAreReportedAndLeftEmpty)
{
    CSystemTray tray;
    HICON icons[] = {iconA, iconB, iconC};
    // The second case asks for 0x7FFFFFFF entries from an array of three, so the failure has to
    // come before any handle is copied.
    const struct
    {
        const char* pszName;
        std::function<BOOL()> fill;
    } cases[] = {
        {"resource range", [&] { return tray.SetIconList(1, 0x40000000); }},
        {"icon array", [&] { return tray.SetIconList(icons, 0x7FFFFFFE); }},
    };
    for (const auto& c : cases) {
        // Filled first, so that a size of 0 afterwards means the old list was dropped.
        ASSERT_TRUE(tray.SetIconList(icons, 2));
        MessageBoxCatcher catcher;
        BOOL bFilled = TRUE;
        {
            AllocationCounter::FailLargeAllocations fail(1 << 20);
            bFilled = c.fill();
        }
        EXPECT_FALSE(bFilled) << c.pszName;
        EXPECT_EQ(0, tray.GetIconListSize()) << c.pszName;
        ASSERT_EQ(1u, MessageBoxCatcher::Texts().size()) << c.pszName;
        EXPECT_EQ("Out of memory.", MessageBoxCatcher::Texts()[0]) << c.pszName;
    }
    EXPECT_TRUE(tray.SetIconList(icons, 2)) << "a list that fits is taken again";
    EXPECT_EQ(3, tray.GetIconListSize());
}

TEST_F(SystemTrayTest, NotificationsForAnotherIconAnswerZero)
{
    CSystemTray tray;
    ASSERT_TRUE(tray.Create(nullptr, WM_USER + 4096, "tip", iconA, 108));
    // wParam carries the icon id and lParam the mouse message. Id 109 is not the 108 given to
    // Create, so the answer is 0; the tray's own id gets 1 even for a plain mouse move.
    EXPECT_EQ(0, tray.SendMessage(WM_USER + 4096, 109, WM_LBUTTONDOWN));
    EXPECT_EQ(1, tray.SendMessage(WM_USER + 4096, 108, WM_MOUSEMOVE));
}
