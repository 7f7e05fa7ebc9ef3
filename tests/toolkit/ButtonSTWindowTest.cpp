#include <gtest/gtest.h>
#include "framework/Bitmap.h"
#include "framework/DC.h"
#include "toolkit/ButtonST.h"

namespace {
class ButtonSTTest : public ::testing::Test
{
protected:
    CWnd parent;
    CButtonST button;
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr));
        HWND hButton = ::CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 30,
                                         parent.m_hWnd, (HMENU)1, nullptr, nullptr);
        ASSERT_TRUE(button.SubclassWindow(hButton));
    }
    void TearDown() override
    {
        button.DestroyWindow();
        parent.DestroyWindow();
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
        CWnd::DeleteTempMap();
    }
};
}

TEST_F(ButtonSTTest, SettersReportTheirErrorCodes)
{
    COLORREF cr = 0;
    struct Case { const char* what; DWORD result; DWORD expected; };
    const Case cases[] = {
        {"colour slot 5", button.SetColor(5, RGB(1, 2, 3)), 0},
        {"colour slot 6", button.SetColor(6, RGB(1, 2, 3)), 3},
        {"get slot 6", button.GetColor(6, &cr), 3},
        {"align 3", button.SetAlign(3), 0},
        {"align 4", button.SetAlign(4), 4},
        {"pressed style 1", button.SetPressedStyle(1), 0},
        {"pressed style 2", button.SetPressedStyle(2), 6},
        {"shift 255", button.ShiftColor(0, 255), 0},
        {"shift 256", button.ShiftColor(0, 256), 5},
        {"shift -256", button.ShiftColor(0, -256), 5},
        {"shift slot 6", button.ShiftColor(6, 10), 3},
        {"missing icon", button.SetIcon(179), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.result) << c.what;
    EXPECT_EQ(0u, button.GetColor(5, &cr));
    EXPECT_EQ(RGB(1, 2, 3), cr);
}

TEST_F(ButtonSTTest, ShiftingKeepsTheHueByLimitingTheAmountToTheFirstChannelAtItsEnd)
{
    struct Case { COLORREF colour; short shade; COLORREF expected; };
    const Case cases[] = {
        {RGB(236, 233, 216), 30, RGB(255, 252, 235)},
        {RGB(20, 40, 60), -30, RGB(0, 20, 40)},
        {RGB(20, 40, 60), 0, RGB(20, 40, 60)},
    };
    for (const Case& c : cases) {
        button.SetColor(0, c.colour);
        button.ShiftColor(0, c.shade);
        COLORREF cr = 0;
        button.GetColor(0, &cr);
        EXPECT_EQ(c.expected, cr);
    }
}

TEST_F(ButtonSTTest, SubclassingMakesTheButtonOwnerDrawnAndFlatButtonsTrackTheMouse)
{
    EXPECT_EQ((DWORD)BS_OWNERDRAW, button.GetStyle() & 0x0F);
    ::SetCursorPos(100 + 40, 100 + 20);
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, 10));
    EXPECT_TRUE(button.IsHovered());
    button.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(button.IsHovered());
    button.SetFlat(FALSE);
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, 10));
    EXPECT_FALSE(button.IsHovered()) << "a non-flat button never hovers";
}

TEST_F(ButtonSTTest, TheFaceIsPaintedWithTheSlotOfTheState)
{
    button.SetColor(CButtonST::BTNST_COLOR_BK_OUT, RGB(10, 200, 10));
    button.SetColor(CButtonST::BTNST_COLOR_BK_IN, RGB(200, 10, 10));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 80, 30);
    ::ReleaseDC(nullptr, screen.Detach());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = dc.m_hDC;
    dis.rcItem = {0, 0, 80, 30};
    button.DrawItem(&dis);
    EXPECT_EQ(RGB(10, 200, 10), dc.GetPixel(5, 5));
    EXPECT_EQ(RGB(10, 200, 10), dc.GetPixel(0, 0)) << "a flat button without hover has no border";
    dis.itemState = ODS_SELECTED;
    button.DrawItem(&dis);
    EXPECT_EQ(RGB(200, 10, 10), dc.GetPixel(5, 5));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), dc.GetPixel(0, 0)) << "pressed: sunken border";
    dc.SelectObject(pOld);
}
