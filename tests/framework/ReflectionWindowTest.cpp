/*
 * Checks who answers the colour and owner-draw messages that Windows sends to a control's parent.
 * The parent first offers such a message to the control's own object, through a reflecting map
 * entry or the virtual DrawItem, and its own handler runs only if the control leaves the message.
 * Both window classes record what reached them, so a test can see who was asked and who was not.
 * Most messages are sent by hand with a memory context; the last test lets a real button paint.
 */
#include <gtest/gtest.h>
#include "framework/Brush.h"
#include "framework/Button.h"
#include "framework/DC.h"
#include "framework/Static.h"
#include "support/Colors.h"

namespace {

// Colours its own background when it has a brush; else leaves the message to the parent.
class CColorLabel : public CWnd
{
public:
    // Not owned: the brush has to outlive the messages sent while it is set.
    CBrush* m_pBrush = nullptr;
    // 0xFFFF is none of the CTLCOLOR_ values, so an unasked label cannot pass for an asked one.
    UINT m_nLastCtlColor = 0xFFFF;
    int m_nDrawn = 0;

    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        // Recorded before the brush is looked at, so a test sees that the control was asked even
        // when it declines.
        m_nLastCtlColor = nCtlColor;
        if (!m_pBrush)
            return nullptr;
        pDC->SetTextColor(kRed);
        return *m_pBrush;
    }
    void DrawItem(LPDRAWITEMSTRUCT) { ++m_nDrawn; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColorLabel, CWnd)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

class CColorParent : public CWnd
{
public:
    // A member, so the handle returned by OnCtlColor stays valid after the handler ends.
    CBrush m_brush{ RGB(0, 0, 255) };
    CWnd* m_pLastWnd = nullptr;
    UINT m_nLastCtlColor = 0xFFFF;
    int m_nDrawItems = 0;

    HBRUSH OnCtlColor(CDC*, CWnd* pWnd, UINT nCtlColor)
    {
        m_pLastWnd = pWnd;
        m_nLastCtlColor = nCtlColor;
        return m_brush;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT) { ++m_nDrawItems; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColorParent, CWnd)
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// An owner-drawn button drawn through the virtual DrawItem, without a map entry.
class COwnerButton : public CButton
{
public:
    int m_nDrawn = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        ++m_nDrawn;
        // One solid colour over the whole item lets the test check the drawing by a single pixel.
        CDC::FromHandle(lpDIS->hDC)->FillSolidRect(&lpDIS->rcItem, kRed);
    }
};

class ReflectionTest : public ::testing::Test
{
protected:
    CColorParent parent;
    CColorLabel label;
    CDC dc;

    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        // a control made by the platform, then subclassed
        HWND hStatic = ::CreateWindowA("STATIC", "label", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 100, 20,
                                       parent, (HMENU)10, nullptr, nullptr);
        // Ties label to the existing window, so the parent finds an object behind the handle to
        // reflect to.
        ASSERT_TRUE(label.SubclassWindow(hStatic));
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    }
    void TearDown() override
    {
        // The window goes first, then the temporary wrappers made for bare handles. MFC drops
        // those in idle time, which a test without a message loop never reaches.
        parent.DestroyWindow();
        CWnd::DeleteTempMap();
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
    }
    // Laid out as Windows does it: the context in wParam, the control in lParam. The result is the
    // brush handle.
    LRESULT SendCtlColor(UINT message, HWND hCtl)
    {
        return parent.SendMessage(message, (WPARAM)dc.m_hDC, (LPARAM)hCtl);
    }
};
}

TEST_F(ReflectionTest, ControlColoursItselfWhenItHasABrush)
{
    CBrush own(RGB(0, 255, 0));
    label.m_pBrush = &own;
    EXPECT_EQ((LRESULT)(HBRUSH)own, SendCtlColor(WM_CTLCOLORSTATIC, label));
    EXPECT_EQ((UINT)CTLCOLOR_STATIC, label.m_nLastCtlColor);
    EXPECT_EQ(kRed, dc.GetTextColor()) << "the control's handler got the message's context";
    EXPECT_EQ(nullptr, parent.m_pLastWnd) << "a reflected message stops at the control";

    // The label is still a static control; the message alone decides the type its handler is
    // given.
    EXPECT_EQ((LRESULT)(HBRUSH)own, SendCtlColor(WM_CTLCOLOREDIT, label));
    EXPECT_EQ((UINT)CTLCOLOR_EDIT, label.m_nLastCtlColor);
}

TEST_F(ReflectionTest, ParentColoursWhatTheControlLeaves)
{
    // Without a brush the label returns null, so both handlers run and the parent's brush comes
    // back.
    EXPECT_EQ((LRESULT)(HBRUSH)parent.m_brush, SendCtlColor(WM_CTLCOLORBTN, label));
    EXPECT_EQ((UINT)CTLCOLOR_BTN, label.m_nLastCtlColor);
    EXPECT_EQ(&label, parent.m_pLastWnd);
    EXPECT_EQ((UINT)CTLCOLOR_BTN, parent.m_nLastCtlColor);

    // a child without an object of its own goes straight to the parent
    HWND hPlain = ::CreateWindowA("EDIT", "", WS_CHILD, 0, 30, 100, 20, parent, (HMENU)11, nullptr, nullptr);
    EXPECT_EQ((LRESULT)(HBRUSH)parent.m_brush, SendCtlColor(WM_CTLCOLOREDIT, hPlain));
    // The EDIT has only a wrapper made for the call, so the handles are compared, not object
    // addresses. The pointer must be used before TearDown empties the temporary map.
    EXPECT_EQ(hPlain, parent.m_pLastWnd->GetSafeHwnd());
    EXPECT_EQ((UINT)CTLCOLOR_EDIT, parent.m_nLastCtlColor);
}

TEST_F(ReflectionTest, DrawItemGoesToTheOwnerDrawnControl)
{
    // Filled by hand with just what the handlers need; hwndItem is what leads to the label.
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_STATIC;
    dis.CtlID = 10;
    dis.hwndItem = label;
    dis.hDC = dc;
    EXPECT_TRUE(parent.SendMessage(WM_DRAWITEM, 10, (LPARAM)&dis));
    EXPECT_EQ(1, label.m_nDrawn);
    EXPECT_EQ(0, parent.m_nDrawItems);

    // a menu's item is the parent's own
    dis.CtlType = ODT_MENU;
    // hwndItem still names the label, so CtlType alone sends this one to the parent.
    parent.SendMessage(WM_DRAWITEM, 0, (LPARAM)&dis);
    EXPECT_EQ(1, label.m_nDrawn);
    EXPECT_EQ(1, parent.m_nDrawItems);
}

TEST_F(ReflectionTest, OwnerDrawnButtonPaintsThroughItsVirtualDrawItem)
{
    COwnerButton button;
    ASSERT_TRUE(button.Create("b", WS_VISIBLE | BS_OWNERDRAW, CRect(0, 50, 60, 80), &parent, 12));
    parent.ShowWindow(SW_SHOWNOACTIVATE);
    // Paints at once, as no message loop runs here.
    parent.UpdateWindow();
    // Windows may ask for more than one painting, so only a minimum is checked.
    EXPECT_GE(button.m_nDrawn, 1);
    EXPECT_EQ(0, parent.m_nDrawItems);
    HDC hDC = ::GetDC(button);
    // The button is 60 wide and 30 high, so (30, 15) is its middle.
    EXPECT_EQ(kRed, ::GetPixel(hDC, 30, 15));
    ::ReleaseDC(button, hDC);
    // The button is a local object, so its window has to go before the object does.
    button.DestroyWindow();
}
