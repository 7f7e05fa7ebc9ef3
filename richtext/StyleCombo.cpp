/*
 * Draws a flat border over what the combo box has painted itself and lets it follow the mouse. A
 * mouse move starts a 10 ms timer, and the timer handler compares the cursor with the window
 * rectangle to choose the raised, pressed or flat look. The timer stops itself after the cursor
 * has left or once it sees a button held down. The pressed flag belongs to one combo, while the
 * hot flag is shared by all of them and keeps the same look from being drawn again on each tick.
 */
#include "richtext/StyleCombo.h"
#include "framework/ClientDC.h"

BYTE g_bStyleComboHot = 0;

IMPLEMENT_DYNAMIC(CStyleCombo, CComboBox)

BEGIN_MESSAGE_MAP(CStyleCombo, CComboBox)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace
{
const UINT_PTR kHoverTimer = 1;

// Draws a frame one pixel thick. ExtTextOut with ETO_OPAQUE and no text fills a rectangle with the
// background colour, so no brush is needed; the DC's background colour is left changed, and
// DrawFrame puts it back. The top and left strips stop one pixel short, which gives the top right
// and bottom left corners to the second colour.
void Frame3d(HDC hDC, const RECT& rc, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    auto fill = [hDC](int l, int t, int r, int b, COLORREF clr) {
        RECT rect = { l, t, r, b };
        ::SetBkColor(hDC, clr);
        ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    };
    fill(rc.left, rc.top, rc.right - 1, rc.top + 1, clrTopLeft);
    fill(rc.left, rc.top, rc.left + 1, rc.bottom - 1, clrTopLeft);
    fill(rc.right - 1, rc.top, rc.right, rc.bottom, clrBottomRight);
    fill(rc.left, rc.bottom - 1, rc.right, rc.bottom, clrBottomRight);
}
}

void CStyleCombo::DrawFrame(int nLook, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    CClientDC dc(this);
    HDC hDC = dc.GetSafeHdc();
    COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE), clrHilite = ::GetSysColor(COLOR_BTNHILIGHT),
             clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    BOOL bEnabled = IsWindowEnabled();
    RECT rc;
    GetClientRect(&rc);
    COLORREF clrSave = ::GetBkColor(hDC);
    Frame3d(hDC, rc, clrTopLeft, clrBottomRight);
    ::InflateRect(&rc, -1, -1);
    Frame3d(hDC, rc, bEnabled ? clrFace : clrHilite, bEnabled ? clrFace : clrHilite);
    ::InflateRect(&rc, -1, -1);
    // From here on the rectangle covers the drop button alone, as wide as a scroll bar thumb.
    rc.left = rc.right - ::GetSystemMetrics(SM_CXHTHUMB);
    Frame3d(hDC, rc, clrFace, clrFace);
    ::InflateRect(&rc, -1, -1);
    Frame3d(hDC, rc, clrFace, clrFace);
    if (bEnabled) {
        ::InflateRect(&rc, 0, 1);
        if (nLook == kFlat) {
            Frame3d(hDC, rc, clrHilite, clrHilite);
            // The flat look widens the button by one pixel to the left and frames it a second
            // time.
            rc.left -= 1;
            Frame3d(hDC, rc, clrHilite, clrHilite);
        } else if (nLook == kRaised) {
            Frame3d(hDC, rc, clrHilite, clrShadow);
        } else if (nLook == kPressed) {
            ::OffsetRect(&rc, 1, 1);
            Frame3d(hDC, rc, clrShadow, clrHilite);
        }
    }
    ::SetBkColor(hDC, clrSave);
}

void CStyleCombo::OnPaint()
{
    // The control has to paint first, or it would cover the flat frame.
    Default();
    COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    DrawFrame(kFlat, clrFace, clrFace);
}

void CStyleCombo::OnMouseMove(UINT, CPoint)
{
    // Setting a timer with the same id replaces the running one, so repeated moves do not add
    // timers.
    SetTimer(kHoverTimer, 10, nullptr);
    Default();
}

void CStyleCombo::OnLButtonDown(UINT, CPoint)
{
    m_bPressed = 1;
    Default();
}

void CStyleCombo::OnLButtonUp(UINT, CPoint)
{
    m_bPressed = 0;
    Invalidate();
    Default();
}

void CStyleCombo::OnTimer(UINT_PTR nIDEvent)
{
    COLORREF clrHilite = ::GetSysColor(COLOR_BTNHILIGHT), clrShadow = ::GetSysColor(COLOR_BTNSHADOW),
             clrFace = ::GetSysColor(COLOR_BTNFACE);
    // A held button ends the polling. Clearing the hot flag lets a later move, after the release,
    // draw the raised frame again.
    if (m_bPressed) {
        KillTimer(kHoverTimer);
        if (g_bStyleComboHot) {
            DrawFrame(kPressed, clrShadow, clrHilite);
            g_bStyleComboHot = 0;
        }
        return;
    }
    POINT pt;
    ::GetCursorPos(&pt);
    RECT rcWindow;
    GetWindowRect(&rcWindow);
    // The timer runs on while the cursor is inside, because this polling is how its leaving is
    // noticed.
    if (::PtInRect(&rcWindow, pt)) {
        if (!g_bStyleComboHot) {
            g_bStyleComboHot = 1;
            DrawFrame(kRaised, clrShadow, clrHilite);
            CComboBox::OnTimer(nIDEvent);
        }
        return;
    }
    KillTimer(kHoverTimer);
    if (g_bStyleComboHot) {
        DrawFrame(kFlat, clrFace, clrFace);
        g_bStyleComboHot = 0;
    }
}
