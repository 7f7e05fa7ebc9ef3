// The bare toolbar control of the system, standing upright as a bar docked at a side stands: how it
// lays out and draws a separator that ends a row.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>

namespace {

struct Layout
{
    RECT rcFirst, rcSeparator, rcSecond;
    // The longest run of pixels along one line of the separator's place that differ from the
    // pixel at that line's start: a line drawn across.
    int nLongestLine;
};

// A flat toolbar of two buttons with a separator between them, every item ending its row.
Layout ShowTwoGroups(DWORD dwStyle)
{
    INITCOMMONCONTROLSEX icc = { sizeof icc, ICC_BAR_CLASSES };
    ::InitCommonControlsEx(&icc);
    HWND hHost = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 120, 300, nullptr, nullptr,
                                   nullptr, nullptr);
    HWND hBar = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr,
                                  WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER |
                                      TBSTYLE_FLAT | dwStyle,
                                  0, 0, 120, 300, hHost, nullptr, nullptr, nullptr);
    ::SendMessageA(hBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBADDBITMAP bitmaps = { HINST_COMMCTRL, IDB_STD_SMALL_COLOR };
    ::SendMessageA(hBar, TB_ADDBITMAP, 0, (LPARAM)&bitmaps);
    TBBUTTON buttons[] = {
        { STD_CUT, 1, TBSTATE_ENABLED | TBSTATE_WRAP, BTNS_BUTTON, {}, 0, 0 },
        { 8, 0, TBSTATE_ENABLED | TBSTATE_WRAP, BTNS_SEP, {}, 0, 0 },
        { STD_COPY, 2, TBSTATE_ENABLED | TBSTATE_WRAP, BTNS_BUTTON, {}, 0, 0 },
    };
    ::SendMessageA(hBar, TB_ADDBUTTONSA, 3, (LPARAM)buttons);
    ::UpdateWindow(hBar);
    Layout layout = {};
    ::SendMessageA(hBar, TB_GETITEMRECT, 0, (LPARAM)&layout.rcFirst);
    ::SendMessageA(hBar, TB_GETITEMRECT, 1, (LPARAM)&layout.rcSeparator);
    ::SendMessageA(hBar, TB_GETITEMRECT, 2, (LPARAM)&layout.rcSecond);
    HDC hDC = ::GetDC(hBar);
    const RECT& rc = layout.rcSeparator;
    for (int y = rc.top; y < rc.bottom; ++y) {
        COLORREF start = ::GetPixel(hDC, rc.left, y);
        int nRun = 0;
        for (int x = rc.left; x < rc.right; ++x) {
            nRun = ::GetPixel(hDC, x, y) != start ? nRun + 1 : 0;
            layout.nLongestLine = std::max(layout.nLongestLine, nRun);
        }
    }
    ::ReleaseDC(hBar, hDC);
    ::DestroyWindow(hHost);
    return layout;
}

// Standing (CCS_VERT), the control gives a separator that ends a row a row of its own between the
// buttons and draws it as a line across the bar; without that style it draws the separator as a
// short upright stroke.
TEST(UprightToolbarControl, DrawsASeparatorEndingARowAcrossOnlyWhenStanding)
{
    Layout standing = ShowTwoGroups(CCS_VERT);
    EXPECT_GE(standing.rcSeparator.top, standing.rcFirst.bottom);
    EXPECT_GE(standing.rcSecond.top, standing.rcSeparator.bottom);
    EXPECT_GE(standing.rcSeparator.right - standing.rcSeparator.left, standing.rcFirst.right - standing.rcFirst.left);
    EXPECT_GE(standing.nLongestLine, (standing.rcFirst.right - standing.rcFirst.left) / 2) << "no line across";

    Layout lying = ShowTwoGroups(0);
    EXPECT_LT(lying.rcSeparator.right - lying.rcSeparator.left, lying.rcFirst.right - lying.rcFirst.left);
    EXPECT_LT(lying.nLongestLine, (lying.rcFirst.right - lying.rcFirst.left) / 2) << "a line across";
}

}  // namespace
