/*
 * Checks CButtonST on a real button window inside a small popup parent. The fixture creates a
 * plain push button and subclasses it before each test, so a test starts with a fresh control.
 * Setters are judged by the codes they return, mouse and menu behaviour by messages sent to the
 * windows, and drawing by calling DrawItem on an off-screen canvas and reading pixels back. Later
 * steps in a test often build on state left by earlier ones, so the order of the calls matters.
 */
#include <gtest/gtest.h>
#include <vector>
#include "framework/Bitmap.h"
#include "framework/DC.h"
#include "resources/resource.h"
#include "tests/support/ScreenCanvas.h"
#include "tests/support/TestResources.h"
#include "toolkit/ButtonST.h"

namespace {
// The parent's corner is at (100, 100) on the screen and the button's at (10, 10) in the parent,
// so the button covers x 110 to 190 and y 110 to 140 of the screen. The coordinates in the tests
// are derived from this.
class ButtonSTTest : public ::testing::Test
{
protected:
    CWnd parent;
    CButtonST button;
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr));
        // Created as an ordinary push button, so a test can tell that subclassing is what changes
        // its style.
        HWND hButton = ::CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 30,
                                         parent.m_hWnd, (HMENU)1, nullptr, nullptr);
        ASSERT_TRUE(button.SubclassWindow(hButton));
    }
    // Paints the button into an 80 x 30 canvas.
    void Paint(ScreenCanvas& canvas, UINT nState = 0)
    {
        // DrawItem is called directly with a hand-filled structure, so no paint message is needed
        // and the result does not depend on the window being uncovered.
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_BUTTON;
        dis.hwndItem = button.m_hWnd;
        dis.hDC = canvas.dc.m_hDC;
        dis.rcItem = {0, 0, 80, 30};
        dis.itemState = nState;
        button.DrawItem(&dis);
    }
    // Moves the real pointer to (140, 120) on the screen, which is (30, 10) inside the button, and
    // then sends the matching message. Pointer and message agree, so leave tracking has no reason
    // to report that the mouse is elsewhere.
    void Hover()
    {
        ::SetCursorPos(100 + 40, 100 + 20);
        button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, 10));
    }
    void TearDown() override
    {
        button.DestroyWindow();
        parent.DestroyWindow();
        // A test runs no idle loop that would empty the maps of temporary wrapper objects, so they
        // are emptied here, once the windows are gone.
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
    // The setters run while this array is built, from top to bottom, before the loop compares
    // anything. The slots go from 0 to 5, and a shift must stay within -255 to 255. A missing icon
    // is not reported as an error.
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
    // The refused call on slot 6 must have left the colour stored in slot 5 alone.
    EXPECT_EQ(0u, button.GetColor(5, &cr));
    EXPECT_EQ(RGB(1, 2, 3), cr);
}

TEST_F(ButtonSTTest, ShiftingKeepsTheHueByLimitingTheAmountToTheFirstChannelAtItsEnd)
{
    struct Case { COLORREF colour; short shade; COLORREF expected; };
    // All three channels move by the same amount. In the first case 236 + 30 would pass 255, so
    // the shift shrinks to 19 and gives 255, 252, 235. In the second, 20 - 30 would fall below 0,
    // so it shrinks to -20 and gives 0, 20, 40.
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
    // The low four bits of the style hold the button type, and the other style bits are masked
    // away.
    EXPECT_EQ((DWORD)BS_OWNERDRAW, button.GetStyle() & 0x0F);
    ::SetCursorPos(100 + 40, 100 + 20);
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, 10));
    EXPECT_TRUE(button.IsHovered());
    // The leave message is sent by hand instead of moving the pointer away and waiting for the
    // system to notice.
    button.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(button.IsHovered());
    button.SetFlat(FALSE);
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, 10));
    EXPECT_FALSE(button.IsHovered()) << "a non-flat button never hovers";
}

TEST_F(ButtonSTTest, TheFaceIsPaintedWithTheSlotOfTheState)
{
    // Two clearly different faces, so a single pixel tells which slot was used.
    button.SetColor(CButtonST::BTNST_COLOR_BK_OUT, RGB(10, 200, 10));
    button.SetColor(CButtonST::BTNST_COLOR_BK_IN, RGB(200, 10, 10));
    ScreenCanvas canvas(80, 30);
    CDC& dc = canvas.dc;
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = dc.m_hDC;
    dis.rcItem = {0, 0, 80, 30};
    button.DrawItem(&dis);
    EXPECT_EQ(RGB(10, 200, 10), dc.GetPixel(5, 5));
    EXPECT_EQ(RGB(10, 200, 10), dc.GetPixel(0, 0)) << "a flat button without hover has no border";
    // The same structure is used again with only the state changed. A pressed button takes the
    // "in" colour even though the mouse is not over it.
    dis.itemState = ODS_SELECTED;
    button.DrawItem(&dis);
    EXPECT_EQ(RGB(200, 10, 10), dc.GetPixel(5, 5));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), dc.GetPixel(0, 0)) << "pressed: sunken border";
}

TEST_F(ButtonSTTest, ACaptionWiderThanItsRoomStaysRightOfTheIcon)
{
    button.SetIcon(IDI_BUTTON_OK, 16, 16);
    // The icon starts 3 pixels from the left and is 16 wide, so columns 0 to 18 must stay free of
    // caption text.
    const int nImageRight = 3 + 16;
    // Paints the whole button with the caption given and returns the 19 x 30 pixels at its left,
    // column by column, ready for a plain vector comparison.
    auto leftStrip = [&](const char* pszCaption) {
        button.SetWindowText(pszCaption);
        ScreenCanvas canvas(80, 30);
        Paint(canvas);
        std::vector<COLORREF> strip;
        for (int x = 0; x < nImageRight; ++x)
            for (int y = 0; y < 30; ++y)
                strip.push_back(canvas.dc.GetPixel(x, y));
        return strip;
    };
    // The caption is a space and not empty because an image without a caption is centred, which
    // would move the icon out of the strip being compared.
    const std::vector<COLORREF> iconOnly = leftStrip(" ");  // a caption that draws nothing
    EXPECT_EQ(iconOnly, leftStrip("Attachmentsandmore...")) << "no part of the caption is drawn over the icon";
    EXPECT_EQ(iconOnly, leftStrip("Cancel")) << "a caption that fits is drawn beside the icon";
}

TEST_F(ButtonSTTest, DisablingHandsTheFocusOnOnlyFromTheButtonThatHasIt)
{
    HWND hEdit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 100, 10, 80, 20,
                                   parent.m_hWnd, (HMENU)2, nullptr, nullptr);
    // Both children are now tab stops, so the next one after the button is the edit box.
    button.ModifyStyle(0, WS_TABSTOP);
    ::SetForegroundWindow(parent.m_hWnd);
    ::SetFocus(hEdit);
    button.EnableWindow(FALSE);
    EXPECT_EQ(hEdit, ::GetFocus()) << "the focus stays in the box being typed into";
    // A disabled window cannot take the focus, so the button is enabled again first.
    button.EnableWindow(TRUE);
    button.SetFocus();
    // Without the focus on the button, the last check would pass without showing anything.
    ASSERT_EQ(button.m_hWnd, ::GetFocus());
    button.EnableWindow(FALSE);
    EXPECT_EQ(hEdit, ::GetFocus()) << "the disabled button hands the focus to the next tab stop";
    ::DestroyWindow(hEdit);
}

TEST_F(ButtonSTTest, BitmapsAreDrawnThroughTheirMaskAndTheSecondImageShowsUntilHovered)
{
    // Bitmap 119: four 16 x 16 images on silver, the first a red square from 3 to 12.
    // Without a caption the 64 x 16 strip is centred: its top-left at (8, 7).
    button.SetWindowText("");
    // Both states get the same face, so hovering can change only the image.
    button.SetColor(CButtonST::BTNST_COLOR_BK_OUT, RGB(10, 200, 10));
    button.SetColor(CButtonST::BTNST_COLOR_BK_IN, RGB(10, 200, 10));
    struct Case { const char* what; int second; BOOL hovered; COLORREF square; };
    // The grey copy turns 255 red into 76, close to the usual 0.3 weight of red in a grey value.
    // The darker copy keeps three quarters of it, 191.
    const Case cases[] = {
        {"one bitmap", 0, FALSE, RGB(255, 0, 0)},
        {"grey copy", CButtonST::BTNST_AUTO_GRAY, FALSE, RGB(76, 76, 76)},
        {"grey copy, hovered", CButtonST::BTNST_AUTO_GRAY, TRUE, RGB(255, 0, 0)},
        {"darker copy", CButtonST::BTNST_AUTO_DARKER, FALSE, RGB(191, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0u, button.SetBitmaps(IDT_TEST_SQUARES, RGB(192, 192, 192), c.second, 0));
        // Clears the hover that an earlier case may have left. The third case hovers, and the
        // fourth must start without it.
        button.CancelHover();
        if (c.hovered)
            Hover();
        ScreenCanvas canvas(80, 30);
        Paint(canvas);
        // The first point is (8, 8) of the first image, inside the red square, and the second is
        // (1, 1), on its silver margin. The third lies left of and above the whole strip.
        EXPECT_EQ(c.square, canvas.dc.GetPixel(8 + 8, 7 + 8));
        EXPECT_EQ(RGB(10, 200, 10), canvas.dc.GetPixel(8 + 1, 7 + 1)) << "silver is transparent";
        EXPECT_EQ(RGB(10, 200, 10), canvas.dc.GetPixel(2, 2)) << "outside the image";
    }
}

TEST_F(ButtonSTTest, AGreyIconCopyShowsUntilHovered)
{
    button.SetWindowText("");
    // The second icon is the grey copy, which shows until the mouse is over the button.
    ASSERT_EQ(0u, button.SetIcon(IDI_BUTTON_OK, 16, 16, CButtonST::BTNST_AUTO_GRAY, 16, 16));
    ScreenCanvas canvas(80, 30);
    // Green 128 becomes 75 in the grey copy, about 0.59 of it, the usual weight of green.
    Paint(canvas);
    // The centred icon's top-left is (32, 7); its check mark is green (0, 128, 0) at (6, 12).
    EXPECT_EQ(RGB(75, 75, 75), canvas.dc.GetPixel(32 + 6, 7 + 12));
    // The second painting goes over the first on the same canvas, so the hovered icon has to
    // replace the grey one completely.
    Hover();
    Paint(canvas);
    EXPECT_EQ(RGB(0, 128, 0), canvas.dc.GetPixel(32 + 6, 7 + 12));
}

TEST_F(ButtonSTTest, ResourceSettersReportMissingResources)
{
    struct Case { const char* what; DWORD result; DWORD expected; };
    // The order of the rows matters, because the calls run while the array is built. Setting a
    // background is refused with 5 while the button is opaque, so that row must come before the
    // one that makes it transparent. After it, a null context still gives 5. A missing bitmap
    // counts as no image and gives 0, while a missing cursor, menu or toolbar gives 1. A sound
    // file is not looked for at this point.
    const Case cases[] = {
        {"missing bitmap: no image", button.SetBitmaps(4444, 0), 0},
        {"unreadable bitmap", button.SetBitmapHandles((HBITMAP)(INT_PTR)0x7777, 0), 1},
        {"missing cursor", button.SetCursorResource(4444), 1},
        {"no cursor", button.SetCursorResource(0), 0},
        {"missing menu", button.SetMenu(4444, parent.m_hWnd), 1},
        {"missing toolbar", button.SetMenu(IDR_TRAY, parent.m_hWnd, TRUE, 4444), 1},
        {"menu with toolbar", button.SetMenu(IDR_TRAY, parent.m_hWnd, FALSE, IDT_TEST_SQUARES), 0},
        {"background while opaque", button.SetBackgroundFromDC(CDC::FromHandle(::GetDC(nullptr))), 5},
        {"transparent", button.SetTransparent(), 0},
        {"no background context", button.SetBackgroundFromDC(nullptr), 5},
        {"hover sound file", button.SetSound("missing.wav"), 0},
        {"no click sound", button.SetSound(nullptr, nullptr, TRUE), 0},
        {"flat focus", button.SetFlatFocus(TRUE), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.result) << c.what;
}

TEST_F(ButtonSTTest, SizeToContentFitsTheWindowToTheFirstImage)
{
    struct Case { const char* what; bool icon; CSize size; };
    // A bitmap counts with its full width, so the strip of four images gives 64 and not 16. The
    // second case uses the same button, so the bitmap must also take the place of the icon.
    const Case cases[] = {{"icon", true, CSize(16, 16)}, {"bitmap strip", false, CSize(64, 16)}};
    for (const Case& c : cases) {
        if (c.icon)
            button.SetIcon(IDI_BUTTON_OK);
        else
            button.SetBitmaps(IDT_TEST_SQUARES, RGB(192, 192, 192));
        button.SizeToContent();
        CRect r;
        button.GetWindowRect(&r);
        // The window rectangle comes in screen coordinates. In the parent's coordinates the corner
        // must still be (10, 10), since only the size may change.
        parent.ScreenToClient(&r);
        EXPECT_EQ(CRect(10, 10, 10 + c.size.cx, 10 + c.size.cy), r) << c.what;
    }
}

TEST_F(ButtonSTTest, ATransparentButtonShowsTheParentsPixelsAtItsPlace)
{
    // A parent surface whose colour changes at x = 50 (the button spans 10..90).
    ScreenCanvas surface(200, 100);
    surface.dc.FillSolidRect(0, 0, 50, 100, RGB(200, 0, 0));
    surface.dc.FillSolidRect(50, 0, 150, 100, RGB(0, 0, 200));
    button.SetWindowText("");
    // Has to come first, because an opaque button refuses a background.
    button.SetTransparent(FALSE);
    ASSERT_EQ(0u, button.SetBackgroundFromDC(&surface.dc));
    // Canvas column x shows parent column x + 10. Column 39 is therefore parent column 49, the
    // last red one, and column 40 is parent column 50, the first blue one.
    ScreenCanvas canvas(80, 30);
    Paint(canvas);
    EXPECT_EQ(RGB(200, 0, 0), canvas.dc.GetPixel(5, 15));
    EXPECT_EQ(RGB(200, 0, 0), canvas.dc.GetPixel(39, 15));
    EXPECT_EQ(RGB(0, 0, 200), canvas.dc.GetPixel(40, 15));
    EXPECT_EQ(RGB(0, 0, 200), canvas.dc.GetPixel(75, 25));
}

TEST_F(ButtonSTTest, TheCursorIsShownOverTheButton)
{
    HCURSOR hHand = ::LoadCursor(nullptr, IDC_HAND);
    button.SetCursorHandle(hHand);
    // The low word says where the pointer is and the high word which mouse message caused the
    // request. A true answer means the button has set the cursor, and no default cursor may
    // replace it.
    EXPECT_TRUE(button.SendMessage(WM_SETCURSOR, (WPARAM)button.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(hHand, ::GetCursor());
    button.SetCursorHandle(nullptr);
}

namespace {
// Records the menu callback and answers it by choosing the menu's second item.
class CMenuHost : public CWnd
{
public:
    enum { WM_MENU_OPENING = WM_APP + 5 };
    HMENU m_hCallbackMenu = nullptr;
    LPARAM m_lCallbackParam = 0;
    UINT m_nCommand = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Arrives before the menu starts reading input. The keys are posted, not sent, so they
        // wait in the queue until the menu's own loop takes them. The first Down marks the first
        // item, the second Down the second, and Return chooses it.
        if (message == WM_MENU_OPENING) {
            m_hCallbackMenu = (HMENU)wParam;
            m_lCallbackParam = lParam;
            for (UINT key : {VK_DOWN, VK_DOWN, VK_RETURN})
                PostMessage(WM_KEYDOWN, key, 0);
            return 0;
        }
        // A menu command has zero in both the high word and lParam, which keeps out notifications
        // from controls and commands from accelerators.
        if (message == WM_COMMAND && HIWORD(wParam) == 0 && lParam == 0) {
            m_nCommand = LOWORD(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
}

TEST_F(ButtonSTTest, AClickOpensTheMenuAndTheChosenCommandGoesToTheCommandWindow)
{
    CMenuHost host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "commands", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_EQ(0u, button.SetMenu(IDR_TRAY, host.m_hWnd, FALSE));
    button.SetMenuCallback(host.m_hWnd, CMenuHost::WM_MENU_OPENING, 77);
    // Windows expects a foreground window when a popup menu is tracked.
    parent.SetForegroundWindow();
    // Stands for a mouse click by sending the notification a button gives its parent, with the
    // button's ID 1. The call returns only after the menu has closed.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), (LPARAM)button.m_hWnd);
    EXPECT_NE(nullptr, host.m_hCallbackMenu);
    EXPECT_EQ(77, host.m_lCallbackParam);
    MSG msg;
    // The chosen command may still be waiting in the queue, so the queue is emptied before the
    // command is checked.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_EQ((UINT)ID_TRAY_MINIMIZE, host.m_nCommand);
    host.DestroyWindow();
}
