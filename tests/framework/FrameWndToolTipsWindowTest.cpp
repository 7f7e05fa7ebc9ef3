// A bar's tips: the frame answers a tooltip's request for text with the tip part of the
// command's string, for a bar docked in it or floating in a small frame of its own.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include "framework/FrameWnd.h"
#include "framework/ToolBar.h"
#include "framework/WinApp.h"
#include "resources/resource.h"
#include "tests/support/RealInput.h"
#include "tests/support/StateWait.h"
#include "tests/support/TestResources.h"

namespace {

// Commands whose strings name them (the program's table commands).
const UINT kInsertTable = 1256, kAddColumnLeft = 1282, kAddColumnRight = 1031;

// A frame with one bar with tips: Insert Table, a separator, Add Column Left.
class FrameTips : public ::testing::Test
{
protected:
    CWinApp app{ "TipTests" };
    CFrameWnd* frame = nullptr;
    CToolBar bar;

    void SetUp() override
    {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "tips", WS_OVERLAPPEDWINDOW, CRect(10, 10, 410, 310)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS));
        ASSERT_TRUE(bar.LoadBitmap(IDT_TEST_TOOLBAR));
        const UINT buttons[] = { kInsertTable, ID_SEPARATOR, kAddColumnLeft };
        ASSERT_TRUE(bar.SetButtons(buttons, 3));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar);
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->RecalcLayout();
        FocusWindow(frame->m_hWnd);
    }
    void TearDown() override
    {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        CWnd::DeleteTempMap();
    }

    // A tip window of this thread on the screen, or null.
    static HWND ShownTip()
    {
        HWND hFound = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND h, LPARAM l) -> BOOL {
            char sz[64] = {};
            ::GetClassNameA(h, sz, sizeof sz);
            if (std::string(sz) != TOOLTIPS_CLASSA || !::IsWindowVisible(h))
                return TRUE;
            *reinterpret_cast<HWND*>(l) = h;
            return FALSE;
        }, (LPARAM)&hFound);
        return hFound;
    }
    static std::string TextOf(HWND h)
    {
        char sz[256] = {};
        if (h)
            ::GetWindowTextA(h, sz, sizeof sz);
        return sz;
    }
    // The real pointer moves below the bar, then onto the middle of the button.
    void RestOn(int nIndex)
    {
        CRect rc;
        bar.GetItemRect(nIndex, &rc);
        bar.ClientToScreen(&rc);
        INPUT moves[] = { MouseMoveEvent(CPoint(rc.CenterPoint().x, rc.bottom + 40)),
                          MouseMoveEvent(rc.CenterPoint()) };
        ::SendInput(2, moves, sizeof(INPUT));
    }
    // Rests the real pointer on the button; the text of the tip that shows once it is the
    // expected one, or when the wait gives up.
    std::string TipOver(int nIndex, const std::string& strExpected)
    {
        RestOn(nIndex);
        std::string text = "no tip";
        PumpUntil([&] {
            HWND hTip = ShownTip();
            text = hTip ? TextOf(hTip) : "no tip";
            return text == strExpected;
        });
        return text;
    }
    // The answer the bar's tooltip gets when it asks the bar for the tool's text.
    std::string Asked(UINT nCode, UINT uFlags, UINT_PTR idFrom)
    {
        if (nCode == TTN_NEEDTEXTA) {
            NMTTDISPINFOA info = {};
            info.hdr = NMHDR{ nullptr, idFrom, nCode };
            info.uFlags = uFlags;
            bar.SendMessage(WM_NOTIFY, idFrom, (LPARAM)&info);
            return info.lpszText ? info.lpszText : "<null>";
        }
        NMTTDISPINFOW info = {};
        info.hdr = NMHDR{ nullptr, idFrom, nCode };
        info.uFlags = uFlags;
        bar.SendMessage(WM_NOTIFY, idFrom, (LPARAM)&info);
        char sz[256] = "<null>";
        if (info.lpszText)
            ::WideCharToMultiByte(CP_ACP, 0, info.lpszText, -1, sz, sizeof sz, nullptr, nullptr);
        return sz;
    }
};

}  // namespace

// The real pointer on the buttons: docked, then floating in a small frame of its own.
TEST_F(FrameTips, ABarsButtonsShowTheirCommandsTipsDockedAndFloating)
{
    for (bool bFloating : { false, true }) {
        SCOPED_TRACE(bFloating ? "floating" : "docked");
        if (bFloating) {
            frame->FloatControlBar(&bar, CPoint(60, 200));
            ASSERT_TRUE(bar.IsFloating());
            FocusWindow(::GetParent(::GetParent(bar.m_hWnd)));
        }
        EXPECT_EQ("Insert Table", TipOver(0, "Insert Table"));
        EXPECT_EQ("Add Column Left", TipOver(2, "Add Column Left"));
    }
}

// A bar whose CBRS_TOOLTIPS is cleared (as the program's HTML tooltip clears it on the bars it takes
// over) shows no tip of its own; set again, its tips come back.
TEST_F(FrameTips, ClearingTheBarsTooltipStyleTurnsItsTipsOff)
{
    bar.SetBarStyle(bar.GetBarStyle() & ~CBRS_TOOLTIPS);
    RestOn(0);
    HWND hTips = (HWND)bar.SendMessage(TB_GETTOOLTIPS);
    ASSERT_NE(nullptr, hTips);
    // well past the time a tip takes to come up
    PumpPastTimer(3 * (unsigned)::SendMessageA(hTips, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
    EXPECT_EQ(nullptr, ShownTip()) << TextOf(ShownTip());

    bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS);
    EXPECT_EQ("Add Column Left", TipOver(2, "Add Column Left"));
}

// Either form of the request; a tool given by its window; strings without a tip part.
TEST_F(FrameTips, TheTipIsTheSecondPartOfTheCommandsString)
{
    CWnd child;
    ASSERT_TRUE(child.Create("STATIC", "", WS_CHILD, CRect(0, 0, 1, 1), frame, kAddColumnRight));
    const struct { UINT nCode; UINT uFlags; UINT_PTR idFrom; const char* pszTip; } cases[] = {
        { TTN_NEEDTEXTW, 0, kInsertTable, "Insert Table" },
        { TTN_NEEDTEXTA, 0, kAddColumnLeft, "Add Column Left" },
        { TTN_NEEDTEXTA, TTF_IDISHWND, (UINT_PTR)child.m_hWnd, "Add Column Right" },
        { TTN_NEEDTEXTW, TTF_IDISHWND, (UINT_PTR)child.m_hWnd, "Add Column Right" },
        { TTN_NEEDTEXTW, 0, IDR_MAINFRAME, "" },  // "Velmora\n\nVelmora\n...": an empty tip
        { TTN_NEEDTEXTA, 0, IDS_APP_TITLE, "" },  // no line feed: a prompt only
        { TTN_NEEDTEXTA, 0, ID_SEPARATOR, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.idFrom) + (c.nCode == TTN_NEEDTEXTA ? " A" : " W"));
        EXPECT_EQ(c.pszTip, Asked(c.nCode, c.uFlags, c.idFrom));
    }
    frame->FloatControlBar(&bar, CPoint(60, 200));
    EXPECT_EQ("Insert Table", Asked(TTN_NEEDTEXTW, 0, kInsertTable)) << "floating";
}
