/*
 * Works the colour button and its popup through real windows, with a parent that records each
 * report it receives. A test opens the popup by sending the parent a click notification, finds it
 * as the window that holds the mouse capture, and sends it keys or mouse messages. Sending is
 * synchronous, so reports and colours can be checked on the next line. The system colour dialog is
 * replaced by a function that answers from globals, which keeps a test from waiting for a user.
 */
#include <gtest/gtest.h>
#include <vector>
#include "framework/Bitmap.h"
#include "framework/DC.h"
#include "toolkit/CJColorPicker.h"
#include "toolkit/CJColorPopup.h"

namespace {

// Comes back as the lParam of the picker's reports.
const UINT kPickerId = 321;

struct Report
{
    UINT message;
    COLORREF clr;
    LPARAM lParam;
};

// A parent window that records the picker's reports.
class CReportingParent : public CWnd
{
public:
    std::vector<Report> reports;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Treats the CPN_ messages as one unbroken range from CPN_SELCHANGE to CPN_SELENDCANCEL.
        // They are recorded and still handed on to the base class.
        if (message >= CPN_SELCHANGE && message <= CPN_SELENDCANCEL)
            reports.push_back({ message, (COLORREF)wParam, lParam });
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Leaves only the message numbers, so a whole sequence can be compared in one check.
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> out;
        for (const Report& r : reports)
            out.push_back(r.message);
        return out;
    }
};

// A copy of the request as it was before the answer was filled in. Pointers inside it belong to
// the caller, so only plain values such as the flags and the owner should be read later.
CHOOSECOLORA g_lastChoose;
COLORREF g_dialogColour;
BOOL g_dialogAnswer;
// Behaves like the system dialog: TRUE stands for OK with a colour written back, FALSE for Cancel
// with rgbResult left as it came.
BOOL WINAPI FakeChooseColor(LPCHOOSECOLORA pcc)
{
    g_lastChoose = *pcc;
    if (g_dialogAnswer)
        pcc->rgbResult = g_dialogColour;
    return g_dialogAnswer;
}

// Each test gets a new parent and picker. The dialog function is a static pointer shared by the
// whole program, so it is replaced here before a popup can open and set back to the system's at
// the end.
class ColorPicker : public ::testing::Test
{
protected:
    CReportingParent parent;
    CCJColorPicker picker;

    void SetUp() override
    {
        CCJColorPopup::s_pfnChooseColor = FakeChooseColor;
        ASSERT_TRUE(parent.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(picker.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 110, 30), &parent, kPickerId));
    }
    void TearDown() override
    {
        // Some tests end with the popup still open. It is closed first, while its parent and
        // picker still exist.
        if (HWND hPopup = Popup())
            ::DestroyWindow(hPopup);
        parent.DestroyWindow();
        CCJColorPopup::s_pfnChooseColor = ::ChooseColorA;
    }

    // The popup is known only by its hold on the mouse capture. A window without a permanent
    // wrapper object is ignored, as is the picker itself, and null means that no popup is open.
    HWND Popup() const
    {
        HWND h = ::GetCapture();
        return h && CWnd::FromHandlePermanent(h) && h != picker.m_hWnd ? h : nullptr;
    }
    // Sets the colour, forgets older reports and clicks, so the first report a test sees is
    // CPN_DROPDOWN. Returns null if no popup took the capture. The cast holds because no other
    // wrapped window takes the capture in these tests.
    CCJColorPopup* Open(COLORREF clr)
    {
        picker.SetColor(clr);
        parent.reports.clear();
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(kPickerId, BN_CLICKED), (LPARAM)picker.m_hWnd);
        HWND h = Popup();
        return h ? static_cast<CCJColorPopup*>(CWnd::FromHandlePermanent(h)) : nullptr;
    }
    // Return, Space and Escape close the popup, so its pointer should not be used after one of
    // them.
    static void Key(CCJColorPopup* popup, UINT vk) { popup->SendMessage(WM_KEYDOWN, vk, 0); }
};

TEST_F(ColorPicker, OpeningReportsDropDownAndMarksTheInitialBox)
{
    CCJColorPopup* popup = Open(RGB(255, 0, 0));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(picker.m_bPopupOpen);
    ASSERT_EQ(parent.reports.size(), 1u);
    EXPECT_EQ(parent.reports[0].message, CPN_DROPDOWN);
    EXPECT_EQ(parent.reports[0].clr, RGB(255, 0, 0));
    EXPECT_EQ(parent.reports[0].lParam, (LPARAM)kPickerId);
    // Boxes are counted from 0, so 16 is the seventeenth of the 40 colours.
    EXPECT_EQ(popup->GetChosenBox(), 16);
    EXPECT_EQ(popup->GetToolCount(), 40);

    // the window colour marks "Automatic"; a colour outside the table the custom box
    Key(popup, VK_ESCAPE);
    EXPECT_EQ(Open(::GetSysColor(COLOR_WINDOW))->GetChosenBox(), CCJColorPopup::boxDefault);
    Key(Open(::GetSysColor(COLOR_WINDOW)), VK_ESCAPE);
    popup = Open(RGB(1, 2, 3));
    EXPECT_EQ(popup->GetChosenBox(), CCJColorPopup::boxCustom);
}

TEST_F(ColorPicker, KeysHoverAndAcceptANamedColour)
{
    CCJColorPopup* popup = Open(RGB(255, 0, 0));
    ASSERT_NE(popup, nullptr);
    // Kept because the popup is gone after Return, and the handle can still be tested then.
    HWND hPopup = popup->m_hWnd;
    parent.reports.clear();
    Key(popup, VK_RIGHT);
    ASSERT_EQ(parent.reports.size(), 1u);
    EXPECT_EQ(parent.reports[0].message, CPN_SELCHANGE);
    EXPECT_EQ(parent.reports[0].clr, RGB(255, 173, 91));  // "Light orange"
    EXPECT_EQ(picker.GetColor(), RGB(255, 0, 0));          // the swatch does not follow the hover

    Key(popup, VK_RETURN);
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_FALSE(picker.m_bPopupOpen);
    EXPECT_EQ(picker.GetColor(), RGB(255, 173, 91));
    // The one hover report is followed by two more. The popup reports that it has closed before it
    // reports the choice.
    ASSERT_EQ(parent.reports.size(), 3u);
    EXPECT_EQ(parent.reports[1].message, CPN_CLOSEUP);
    EXPECT_EQ(parent.reports[2].message, CPN_SELENDOK);
    EXPECT_EQ(parent.reports[2].clr, RGB(255, 173, 91));
}

TEST_F(ColorPicker, MouseChoosesInsideAndCancelsOutside)
{
    CCJColorPopup* popup = Open(RGB(0, 0, 0));
    ASSERT_NE(popup, nullptr);
    CRect box;
    // The rectangle is in the popup's client coordinates, which mouse messages use too, so its
    // centre can be sent as it is.
    ASSERT_TRUE(popup->GetBoxRect(13, box));
    EXPECT_EQ(box.Width(), 18);
    // The move makes box 13 hot, and releasing the button there accepts it.
    popup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y));
    EXPECT_EQ(popup->GetHotBox(), 13);
    popup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y));
    EXPECT_EQ(picker.GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(parent.reports.back().message, CPN_SELENDOK);

    popup = Open(RGB(0, 0, 0));
    ASSERT_TRUE(popup->GetBoxRect(26, box));
    popup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y));
    CRect client;
    popup->GetClientRect(&client);
    // A window with the capture also receives releases outside its area. This one lies 30 pixels
    // beyond the lower right corner, so it cancels although box 26 was hovered last.
    popup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.right + 30, client.bottom + 30));
    EXPECT_EQ(parent.Messages(), (std::vector<UINT>{ CPN_DROPDOWN, CPN_SELCHANGE, CPN_CLOSEUP, CPN_SELENDCANCEL }));
    // The cancel report carries the colour from before the opening, not the hovered one.
    EXPECT_EQ(parent.reports.back().clr, RGB(0, 0, 0));
    EXPECT_EQ(picker.GetColor(), RGB(0, 0, 0));
}

TEST_F(ColorPicker, AutomaticBoxOffersTheWindowColour)
{
    CCJColorPopup* popup = Open(RGB(255, 0, 0));
    CRect box;
    ASSERT_TRUE(popup->GetBoxRect(CCJColorPopup::boxDefault, box));
    CRect first;
    popup->GetBoxRect(0, first);
    // The automatic box lies above the first row of colours.
    EXPECT_LT(box.bottom, first.top);
    popup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y));
    EXPECT_EQ(popup->GetHotBox(), CCJColorPopup::boxDefault);
    // Space accepts the hot box just as Return does.
    Key(popup, VK_SPACE);
    EXPECT_EQ(picker.GetColor(), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(parent.reports.back().message, CPN_SELENDOK);
}

TEST_F(ColorPicker, CustomBoxRunsTheColourDialog)
{
    struct Case
    {
        BOOL answer;
        UINT lastMessage;
        COLORREF result;
    };
    const Case cases[] = {
        { TRUE, CPN_SELENDOK, RGB(1, 2, 3) },
        { FALSE, CPN_SELENDCANCEL, RGB(0, 0, 139) },  // the initial colour
    };
    for (const Case& c : cases) {
        // The answer must be ready before the custom box is clicked, because the dialog function
        // runs inside that SendMessage.
        g_dialogAnswer = c.answer;
        g_dialogColour = RGB(1, 2, 3);
        CCJColorPopup* popup = Open(RGB(0, 0, 139));
        // The popup is closed when the owner is compared below, so its handle is saved now.
        HWND hPopup = popup->m_hWnd;
        CRect box;
        ASSERT_TRUE(popup->GetBoxRect(CCJColorPopup::boxCustom, box));
        popup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y));
        ASSERT_EQ(popup->GetHotBox(), CCJColorPopup::boxCustom);
        EXPECT_EQ(parent.reports.back().clr, RGB(0, 0, 139));  // hovering it offers the initial colour
        popup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y));
        EXPECT_EQ(g_lastChoose.hwndOwner, hPopup);
        EXPECT_EQ(g_lastChoose.Flags & (CC_FULLOPEN | CC_ANYCOLOR), (DWORD)(CC_FULLOPEN | CC_ANYCOLOR));
        EXPECT_EQ(parent.reports.back().message, c.lastMessage);
        // After Cancel both the report and the picker hold the initial colour, although
        // g_dialogColour was set to something else.
        EXPECT_EQ(parent.reports.back().clr, c.result);
        EXPECT_EQ(picker.GetColor(), c.result);
    }
}

TEST_F(ColorPicker, ArrowKeysWalkTheBoxes)
{
    const COLORREF custom = RGB(1, 2, 3);
    const COLORREF automatic = ::GetSysColor(COLOR_WINDOW);
    struct Case
    {
        COLORREF start;
        UINT key;
        int hot;
    };
    // The table is four rows of ten, so Up and Down move by 10 and Left and Right by 1. From box
    // 16, Down gives 26, Up 6 and Left 15. A step before the first colour reaches the automatic
    // box, and a step past the last row the custom box: 34 + 10 is over 39. The two special boxes
    // are also neighbours, which closes the ring, and going back from the custom box always lands
    // on 39.
    const Case cases[] = {
        { RGB(0, 0, 0), VK_LEFT, CCJColorPopup::boxDefault },      // first colour
        { RGB(0, 0, 0), VK_UP, CCJColorPopup::boxDefault },
        { RGB(0, 0, 0), VK_RIGHT, 1 },
        { RGB(255, 0, 0), VK_DOWN, 26 },
        { RGB(255, 0, 0), VK_UP, 6 },
        { RGB(255, 0, 0), VK_LEFT, 15 },
        { RGB(0, 0, 255), VK_DOWN, 23 },                           // Blue (13) to Grey - 50
        { RGB(127, 127, 127), VK_DOWN, 33 },
        { RGB(255, 255, 224), VK_DOWN, CCJColorPopup::boxCustom },  // last row
        { RGB(255, 255, 224), VK_RIGHT, 35 },
        { automatic, VK_UP, CCJColorPopup::boxCustom },
        { automatic, VK_LEFT, CCJColorPopup::boxCustom },
        { automatic, VK_DOWN, 0 },
        { automatic, VK_RIGHT, 0 },
        { custom, VK_DOWN, CCJColorPopup::boxDefault },
        { custom, VK_RIGHT, CCJColorPopup::boxDefault },
        { custom, VK_UP, 39 },
        { custom, VK_LEFT, 39 },
    };
    for (const Case& c : cases) {
        CCJColorPopup* popup = Open(c.start);
        ASSERT_NE(popup, nullptr);
        Key(popup, c.key);
        EXPECT_EQ(popup->GetHotBox(), c.hot) << "start " << std::hex << c.start << " key " << c.key;
        // Closes the popup, so the next case starts from a fresh one with its own initial colour.
        Key(popup, VK_ESCAPE);
    }
    // white is in the table, but the window colour comes first as "Automatic"; from the
    // last colour Right goes to the custom box
    CCJColorPopup* popup = Open(automatic);
    // The first Up goes from the automatic box to the custom box, the second from there to 39, the
    // white box.
    Key(popup, VK_UP);
    Key(popup, VK_UP);
    EXPECT_EQ(popup->GetHotBox(), 39);
    Key(popup, VK_RIGHT);
    EXPECT_EQ(popup->GetHotBox(), CCJColorPopup::boxCustom);
}

TEST_F(ColorPicker, TextModeEditsTheTextColour)
{
    // Set before the opening, because the mode decides which of the two colours SetColor and
    // GetColor work on.
    picker.m_nMode = CCJColorPicker::modeText;
    // An unusual background, so a choice written to the wrong colour would show in the last check.
    picker.SetBkColor(RGB(9, 9, 9));
    CCJColorPopup* popup = Open(RGB(255, 0, 0));
    EXPECT_EQ(picker.m_clrText, RGB(255, 0, 0));
    // Moves from red in box 16 to yellow in box 26.
    Key(popup, VK_DOWN);
    Key(popup, VK_RETURN);
    EXPECT_EQ(picker.GetColor(), RGB(255, 255, 0));
    EXPECT_EQ(picker.m_clrText, RGB(255, 255, 0));
    EXPECT_EQ(picker.m_clrBack, RGB(9, 9, 9));
}

TEST_F(ColorPicker, FollowHoverPaintsTheHoveredColour)
{
    picker.m_bFollowHover = TRUE;
    CCJColorPopup* popup = Open(RGB(255, 0, 0));
    Key(popup, VK_RIGHT);
    EXPECT_EQ(picker.GetColor(), RGB(255, 173, 91));
    // Escape must also undo the preview, so the colour from before the opening returns.
    Key(popup, VK_ESCAPE);
    EXPECT_EQ(picker.GetColor(), RGB(255, 0, 0));
}

TEST_F(ColorPicker, PopupNearTheScreenBottomOpensAboveTheButton)
{
    int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    // The parent's top is 60 pixels above the screen's bottom and the button starts 10 lower. That
    // leaves 50 pixels for the button and everything below it, too few for four rows of 18-pixel
    // boxes.
    parent.MoveWindow(100, cyScreen - 60, 300, 60);
    CCJColorPopup* popup = Open(RGB(255, 0, 0));
    ASSERT_NE(popup, nullptr);
    CRect rectPopup, rectButton;
    popup->GetWindowRect(&rectPopup);
    picker.GetWindowRect(&rectButton);
    // A rectangle's bottom edge is exclusive, so equal values mean that the popup touches the
    // button without covering it.
    EXPECT_EQ(rectPopup.bottom, rectButton.top);
    EXPECT_EQ(rectPopup.left, rectButton.left);
}

TEST_F(ColorPicker, ButtonSizeAndSwatch)
{
    // The height comes from system metrics and not from the 20 pixels asked for in SetUp. With
    // edges of 2 and scroll bar thumbs of 17 pixels, d is max(10, 17) = 17 and the height 17 + 2 *
    // 2 = 21. The width stays at 100.
    int d = std::max(std::max(5 * ::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CXHTHUMB)),
                     std::max(5 * ::GetSystemMetrics(SM_CYEDGE), ::GetSystemMetrics(SM_CYVTHUMB)));
    CRect client;
    picker.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 100);
    EXPECT_EQ(client.Height(), d + 2 * ::GetSystemMetrics(SM_CYEDGE));

    CDC screen;
    // A context from GetDC has to be released, not deleted, so it is only lent to this object and
    // detached again at the end.
    screen.Attach(::GetDC(nullptr));
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    CBitmap* pOld = mem.SelectObject(&bitmap);
    struct Case
    {
        COLORREF back;
        UINT state;
        COLORREF expected;
    };
    // Without a colour of its own, or when disabled, the swatch shows the button face. Being
    // pressed does not change its colour.
    const Case cases[] = {
        { RGB(0, 128, 0), 0, RGB(0, 128, 0) },
        { RGB(0, 128, 0), ODS_SELECTED, RGB(0, 128, 0) },
        { CLR_DEFAULT, 0, ::GetSysColor(COLOR_BTNFACE) },
        { RGB(0, 128, 0), ODS_DISABLED, ::GetSysColor(COLOR_BTNFACE) },
    };
    for (const Case& c : cases) {
        // Written straight to the member, since DrawItem is called by hand below and no repaint is
        // needed.
        picker.m_clrBack = c.back;
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_BUTTON;
        dis.hwndItem = picker.m_hWnd;
        dis.hDC = mem.m_hDC;
        dis.rcItem = client;
        dis.itemState = c.state;
        picker.DrawItem(&dis);
        EXPECT_EQ(::GetPixel(mem.m_hDC, 10, client.Height() / 2), c.expected) << c.state;
        int corner = c.state == ODS_SELECTED ? 5 : 4;  // pushed: shifted by one pixel
        EXPECT_EQ(::GetPixel(mem.m_hDC, corner, corner), c.state == ODS_DISABLED ? RGB(255, 255, 255) : RGB(0, 0, 0))
            << "swatch outline, state " << c.state;
    }
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // before the destructors run.
    mem.SelectObject(pOld);
    ::ReleaseDC(nullptr, screen.Detach());
}

// Needs no window, since the table is read through static functions. The space at the end of "Pale
// green " belongs to the stored name and is compared too.
TEST(ColorTable, NamesAndValues)
{
    EXPECT_STREQ(CCJColorPopup::GetTableName(0), "Black");
    EXPECT_STREQ(CCJColorPopup::GetTableName(35), "Pale green ");
    EXPECT_EQ(CCJColorPopup::GetTableColour(4), RGB(0, 0, 94));
    EXPECT_EQ(CCJColorPopup::GetTableColour(37), RGB(104, 131, 139));
    EXPECT_EQ(CCJColorPopup::GetTableColour(39), RGB(255, 255, 255));
}

}  // namespace
