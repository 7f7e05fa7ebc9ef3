// Owner-drawn menu items reach the menu object that holds them from whichever window tracks
// the menu, without a handler of that window.
#include <gtest/gtest.h>
#include <cctype>
#include "framework/Menu.h"
#include "framework/Wnd.h"
#include "support/PopupMenuSnapshot.h"
#include "support/RealInput.h"

namespace {

// Two owner-drawn rows "a" (101) and "b" (102) that count what reaches them.
class CCountingMenu : public CMenu
{
public:
    int m_nMeasured = 0, m_nDrawn = 0, m_nChars = 0, m_nInitialized = 0;

    CCountingMenu()
    {
        CreatePopupMenu();
        AppendMenu(MF_OWNERDRAW, 101, (const char*)(UINT_PTR)1);
        AppendMenu(MF_OWNERDRAW, 102, (const char*)(UINT_PTR)2);
    }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        ++m_nMeasured;
        lpMIS->itemWidth = 80;
        lpMIS->itemHeight = 20;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        ++m_nDrawn;
        ::FillRect(lpDIS->hDC, &lpDIS->rcItem, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    }
    BOOL MenuChar(UINT nChar, UINT, LRESULT& result) override
    {
        ++m_nChars;
        result = tolower((int)nChar) == 'b' ? MAKELRESULT(1, MNC_EXECUTE) : 0;
        return TRUE;
    }
    void OnPopupInitialized() override { ++m_nInitialized; }
};

// A window with no menu handlers of its own; it keeps the last command.
class CPlainOwner : public CWnd
{
public:
    UINT m_nCommand = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        m_nCommand = LOWORD(wParam);
        return TRUE;
    }
};

}  // namespace

TEST(MenuDelivery, AnyOwnerGetsItsOwnerDrawnRowsMeasuredDrawnAndChosenByTheirLetter)
{
    CPlainOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CCountingMenu menu;
    PopupMenuSnapshot shown = PopupMenuSnapshot::Take({ 'B' }, [&] {
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, 20, 20, &owner);
    });
    PumpWaiting();
    EXPECT_EQ(2u, shown.rows.size());
    EXPECT_GE(shown.rect.right - shown.rect.left, 80);  // as wide as its rows measured
    EXPECT_GE(menu.m_nMeasured, 2);
    EXPECT_GE(menu.m_nDrawn, 2);
    EXPECT_EQ(1, menu.m_nInitialized);
    EXPECT_EQ(1, menu.m_nChars);
    EXPECT_EQ(102u, owner.m_nCommand);
    owner.DestroyWindow();
}

TEST(MenuDelivery, AMenuWithoutAnObjectIsLeftToTheWindow)
{
    CPlainOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuA(hMenu, MF_STRING, 201, "&Plain");
    PopupMenuSnapshot::Take({ 'P' }, [&] { ::TrackPopupMenu(hMenu, TPM_LEFTALIGN, 20, 20, 0, owner.m_hWnd, nullptr); });
    PumpWaiting();
    EXPECT_EQ(201u, owner.m_nCommand);  // the system's own mnemonic
    ::DestroyMenu(hMenu);
    owner.DestroyWindow();
}
