/*
 * Shows a skinned popup that slides out from the taskbar's edge of the screen, waits, and slides
 * back. Show computes the start position and step times, then three timers handled in OnTimer
 * carry m_nStage from hidden through appearing and waiting to disappearing, and Hide returns it to
 * hidden. UseSkin supplies the size on which all positions depend, so a skin has to be set before
 * Show. The background and the text are painted separately, and clicks are reported to the owner
 * by posted messages.
 */
#include "toolkit/TaskbarNotifier.h"
#include <vector>
#include "framework/DC.h"
#include "framework/PaintDC.h"
#include "framework/WinApp.h"

BEGIN_MESSAGE_MAP(CTaskbarNotifier, CWnd)
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMsg)
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CTaskbarNotifier::CTaskbarNotifier() = default;

CTaskbarNotifier::~CTaskbarNotifier()
{
    if (m_hWnd)
        DestroyWindow();
}

// The window starts with no size and gets the skin's size on its first move. pParent becomes the
// owner of the popup and receives its click messages.
BOOL CTaskbarNotifier::Create(CWnd* pParent)
{
    m_pOwner = pParent;
    m_hHandCursor = ::LoadCursor(nullptr, IDC_HAND);
    const char* cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
    return CreateEx(0, cls, nullptr, WS_POPUP, 0, 0, 0, 0, pParent ? pParent->GetSafeHwnd() : nullptr, nullptr);
}

BOOL CTaskbarNotifier::SetSkin(UINT nBitmapID, short red, short green, short blue)
{
    HBITMAP hSkin = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapID));
    return UseSkin(hSkin, red, green, blue);
}

BOOL CTaskbarNotifier::SetSkinFromFile(const char* lpszFileName, short red, short green, short blue)
{
    HBITMAP hSkin = (HBITMAP)::LoadImageA(nullptr, lpszFileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    return UseSkin(hSkin, red, green, blue);
}

// Takes over hSkin, which m_bmpSkin frees from then on. A component of -1 means no transparent
// colour, and the work on the region is left out.
BOOL CTaskbarNotifier::UseSkin(HBITMAP hSkin, short red, short green, short blue)
{
    if (!hSkin)
        return FALSE;  // the previous skin stays
    // The old bitmap is freed first, since Attach only takes over the new handle.
    m_bmpSkin.DeleteObject();
    m_bmpSkin.Attach(hSkin);
    BITMAP bm = {};
    m_bmpSkin.GetBitmap(&bm);
    m_cxSkin = bm.bmWidth;
    m_cySkin = bm.bmHeight;
    // The text may use the whole skin until the rectangle is changed.
    m_rectText.SetRect(0, 0, m_cxSkin, m_cySkin);
    if (red == -1 || green == -1 || blue == -1)
        return TRUE;

    // the window region: the skin without the pixels of the transparent colour
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = m_cxSkin;
    // A negative height asks for rows from the top down, so row y of the buffer is line y of the
    // region.
    info.bmiHeader.biHeight = -m_cySkin;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // DIB rows are padded to multiples of 4 bytes: a width of 10 needs 30 bytes and gets (30 + 3)
    // & ~3 = 32.
    int stride = (m_cxSkin * 3 + 3) & ~3;
    std::vector<BYTE> bits((size_t)stride * m_cySkin);
    HDC hdc = ::GetDC(nullptr);
    ::GetDIBits(hdc, hSkin, 0, m_cySkin, bits.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hdc);
    HRGN hRgn = ::CreateRectRgn(0, 0, m_cxSkin, m_cySkin);
    for (int y = 0; y < m_cySkin; ++y) {
        const BYTE* row = bits.data() + (size_t)y * stride;
        for (int x = 0; x < m_cxSkin; ++x) {
            const BYTE* p = row + x * 3;
            // A 24-bit pixel is stored as blue, green, red, hence the reversed indexes.
            if (p[2] == red && p[1] == green && p[0] == blue) {
                // The dot lies inside the region, so XOR cuts it out. That works because each
                // pixel is visited once; a second XOR would put it back.
                HRGN hDot = ::CreateRectRgn(x, y, x + 1, y + 1);
                ::CombineRgn(hRgn, hRgn, hDot, RGN_XOR);
                ::DeleteObject(hDot);
            }
        }
    }
    // The region can only be given to an existing window, so Create has to come before the skin
    // for the shape to take effect.
    if (!m_hWnd) {
        ::DeleteObject(hRgn);
        return TRUE;
    }
    m_hSkinRgn = hRgn;
    ::SetWindowRgn(m_hWnd, hRgn, TRUE);  // the window owns it now
    return TRUE;
}

// nSize is in tenths of a point, so 90 is 9 points. The styles are bits: 1 bold, 2 italic, 4
// underlined, so 5 is bold and underlined.
void CTaskbarNotifier::SetTextFont(const char* lpszFont, int nSize, int nNormalStyle, int nSelectedStyle)
{
    CFont base;
    base.CreatePointFont(nSize, lpszFont);
    LOGFONT lf = {};
    base.GetLogFont(&lf);
    auto make = [&lf](CFont& font, int nStyle) {
        LOGFONT styled = lf;
        styled.lfWeight = (nStyle & 1) ? FW_BOLD : FW_NORMAL;
        styled.lfItalic = (nStyle & 2) ? TRUE : FALSE;
        styled.lfUnderline = (nStyle & 4) ? TRUE : FALSE;
        // Frees the font of an earlier call before the object takes a new one.
        font.DeleteObject();
        font.CreateFontIndirect(&styled);
    };
    make(m_fontNormal, nNormalStyle);
    make(m_fontHover, nSelectedStyle);
}

void CTaskbarNotifier::SetTextColor(COLORREF crNormal, COLORREF crSelected)
{
    m_clrText = crNormal;
    m_clrHoverText = crSelected;
    Redraw();
}

// Erasing is part of it because OnPaint draws only the text, on a transparent background: without
// the skin drawn afresh, the old text would show through the new.
void CTaskbarNotifier::Redraw()
{
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// Finds the taskbar from what the work area lacks. On a 1920 by 1080 screen, a work area from
// (60,0) to (1920,1080) gives left, and one from (0,40) to (1920,1080) gives top. If nothing is
// missing, the answer is bottom.
int CTaskbarNotifier::TaskbarEdge(const RECT& rcWork, int cxScreen, int cyScreen)
{
    int cxWork = rcWork.right - rcWork.left, cyWork = rcWork.bottom - rcWork.top;
    if (cxWork < cxScreen)
        return rcWork.left == 0 ? edgeRight : edgeLeft;
    if (cyWork < cyScreen && rcWork.top != 0)
        return edgeTop;
    return edgeBottom;
}

void CTaskbarNotifier::MoveToPosition()
{
    ::SetWindowPos(m_hWnd, nullptr, m_nPosX, m_nPosY, m_cxSkin, m_cySkin,
                   SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER);
}

void CTaskbarNotifier::Show(const char* lpszCaption, DWORD dwTimeToShow, DWORD dwTimeToStay, DWORD dwTimeToHide,
                            int)
{
    m_strText = lpszCaption ? lpszCaption : "";
    m_dwShowTime = dwTimeToShow;
    m_dwStayTime = dwTimeToStay;
    m_dwHideTime = dwTimeToHide;
    CRect work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    m_nEdge = TaskbarEdge(work, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    BOOL bSideways = m_nEdge == edgeLeft || m_nEdge == edgeRight;
    // The new text and times are already stored; the stage decides how much of the slide has to
    // start again.
    switch (m_nStage) {
    case stageHidden: {
        // shown without taking the activation: an owned popup that was active falls below its
        // owner when the owner is activated again, under Wine; the user's typing stays where it is
        ShowWindow(SW_SHOWNA);
        // the number of steps, at least one even for a skin narrower than a step
        int nSteps = (bSideways ? m_cxSkin : m_cySkin) / m_nStepPixels;
        // Zero steps would divide by zero below.
        if (nSteps < 1)
            nSteps = 1;
        // Spreads the time over the steps: a skin 120 high moved 4 pixels at a time takes 30
        // steps, so 600 ms gives 20 ms each. The time is a target, since Windows raises very short
        // timer intervals to its minimum.
        m_dwShowStep = dwTimeToShow / (DWORD)nSteps;
        m_dwHideStep = dwTimeToHide / (DWORD)nSteps;
        // The start lies just outside the work area, in line with its bottom or right side. With a
        // work area of 1920 by 1040 and a skin of 200 by 120, a bottom taskbar gives (1720,1040).
        switch (m_nEdge) {
        case edgeRight:
            m_nHiddenX = work.right;
            m_nHiddenY = work.bottom - m_cySkin;
            break;
        case edgeLeft:
            m_nHiddenX = work.left - m_cxSkin;
            m_nHiddenY = work.bottom - m_cySkin;
            break;
        case edgeTop:
            m_nHiddenX = work.right - m_cxSkin;
            m_nHiddenY = work.top - m_cySkin;
            break;
        default:
            m_nHiddenX = work.right - m_cxSkin;
            m_nHiddenY = work.bottom;
            break;
        }
        m_nPosX = m_nHiddenX;
        m_nPosY = m_nHiddenY;
        // The stage stays hidden until the first tick, so another Show before then comes through
        // here again and replaces this timer.
        SetTimer(timerAppear, m_dwShowStep);
        break;
    }
    // The slide goes on with the step times it started with; only the new stay time is used, when
    // the popup arrives.
    case stageAppearing:
        Redraw();
        break;
    case stageWaiting:
        Redraw();
        // The stay starts afresh for the new text. A stay time of 0 sets no timer, and the popup
        // remains until it is hidden.
        KillTimer(timerWait);
        if (m_dwStayTime)
            SetTimer(timerWait, m_dwStayTime);
        break;
    case stageDisappearing:
        KillTimer(timerDisappear);
        SetTimer(timerWait, m_dwStayTime);
        // Only the coordinate that slides jumps back to its resting value; in the example above, y
        // returns to 1040 - 120 = 920.
        switch (m_nEdge) {
        case edgeRight: m_nPosX = work.right - m_cxSkin; break;
        case edgeLeft: m_nPosX = work.left; break;
        case edgeTop: m_nPosY = work.top; break;
        default: m_nPosY = work.bottom - m_cySkin; break;
        }
        MoveToPosition();
        Redraw();
        break;
    }
}

// Ends any stage at once. The window also loses its size, so the next Show can make it visible
// before the first tick without anything being seen.
void CTaskbarNotifier::Hide()
{
    // every timer: a Show waiting for its first tick is stopped too
    KillTimer(timerAppear);
    KillTimer(timerWait);
    KillTimer(timerDisappear);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    ShowWindow(SW_HIDE);
    m_nStage = stageHidden;
}

void CTaskbarNotifier::StayAboveOwner()
{
    if (!m_hWnd || !IsWindowVisible() || !m_pOwner)
        return;
    // Wine leaves the screen's stacking as it was when the popup is already first in the
    // z-order: the popup goes below its owner, then to the top, to be seen there
    const UINT nFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ::SetWindowPos(m_hWnd, m_pOwner->GetSafeHwnd(), 0, 0, 0, 0, nFlags);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, nFlags);
}

void CTaskbarNotifier::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case timerAppear: {
        m_nStage = stageAppearing;
        bool moving;
        // Each tick tests first and then moves, one axis only. From y 1040 with a skin of 120 and
        // steps of 4, the popup goes 1036, 1032 and so on to 920; the next tick finds nothing left
        // to move and ends the stage.
        switch (m_nEdge) {
        case edgeTop: moving = m_nPosY - m_nHiddenY < m_cySkin; if (moving) m_nPosY += m_nStepPixels; break;
        case edgeBottom: moving = m_nHiddenY - m_cySkin < m_nPosY; if (moving) m_nPosY -= m_nStepPixels; break;
        case edgeLeft: moving = m_nPosX - m_nHiddenX < m_cxSkin; if (moving) m_nPosX += m_nStepPixels; break;
        default: moving = m_nHiddenX - m_cxSkin < m_nPosX; if (moving) m_nPosX -= m_nStepPixels; break;
        }
        if (!moving) {
            KillTimer(timerAppear);
            SetTimer(timerWait, m_dwStayTime);
            m_nStage = stageWaiting;
        }
        MoveToPosition();
        // Done once, at rest, rather than on each step.
        if (!moving)
            StayAboveOwner();
        break;
    }
    case timerWait:
        // Windows timers repeat, so the timer is stopped to make the wait happen once. With a stay
        // time of 0 no disappearing follows.
        KillTimer(timerWait);
        if (m_dwStayTime)
            SetTimer(timerDisappear, m_dwHideStep);
        break;
    case timerDisappear: {
        m_nStage = stageDisappearing;
        bool moving;
        // The same steps in reverse, towards the hidden position saved by Show.
        switch (m_nEdge) {
        case edgeTop: moving = m_nPosY > m_nHiddenY; if (moving) m_nPosY -= m_nStepPixels; break;
        case edgeBottom: moving = m_nPosY < m_nHiddenY; if (moving) m_nPosY += m_nStepPixels; break;
        case edgeLeft: moving = m_nPosX > m_nHiddenX; if (moving) m_nPosX -= m_nStepPixels; break;
        default: moving = m_nPosX < m_nHiddenX; if (moving) m_nPosX += m_nStepPixels; break;
        }
        if (moving) {
            MoveToPosition();
        } else {
            KillTimer(timerDisappear);
            // Resets the stage as well, so that the next Show starts a full slide.
            Hide();
        }
        break;
    }
    default:
        CWnd::OnTimer(nIDEvent);
    }
}

// Copies the skin unscaled, which fits because MoveToPosition gives the window the skin's size.
// TRUE tells Windows that the background is done.
BOOL CTaskbarNotifier::OnEraseBkgnd(CDC* pDC)
{
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* pOld = mem.SelectObject(&m_bmpSkin);
    pDC->BitBlt(0, 0, m_cxSkin, m_cySkin, &mem, 0, 0, SRCCOPY);
    // The skin must leave the memory DC before that DC goes: a bitmap still selected can be
    // neither deleted nor selected elsewhere.
    mem.SelectObject(pOld);
    return TRUE;
}

void CTaskbarNotifier::OnPaint()
{
    CPaintDC dc(this);
    CFont& font = m_bHover ? m_fontHover : m_fontNormal;
    // Before SetTextFont the fonts have no handle; the DC's own font is then used and there is
    // nothing to restore.
    CFont* pOld = font.GetSafeHandle() ? dc.SelectObject(&font) : nullptr;
    dc.SetTextColor(m_bHover ? m_clrHoverText : m_clrText);
    dc.SetBkMode(TRANSPARENT);
    CRect r = m_rectText;
    dc.DrawText(m_strText, &r, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_END_ELLIPSIS);
    if (pOld)
        dc.SelectObject(pOld);
}

void CTaskbarNotifier::OnMouseMove(UINT, CPoint)
{
    // One request yields one report, so each mouse move asks again. The hover time of 1 ms makes
    // the highlight appear almost at once.
    TRACKMOUSEEVENT tme = { sizeof(tme), TME_HOVER | TME_LEAVE, m_hWnd, 1 };
    ::TrackMouseEvent(&tme);
}

LRESULT CTaskbarNotifier::OnMouseHover(WPARAM, LPARAM)
{
    // Hover messages repeat as the mouse moves; drawing only on a change avoids flicker.
    if (!m_bHover) {
        m_bHover = TRUE;
        Redraw();
    }
    return 0;
}

LRESULT CTaskbarNotifier::OnMouseLeaveMsg(WPARAM, LPARAM)
{
    if (m_bHover) {
        m_bHover = FALSE;
        Redraw();
    }
    return 0;
}

// Two button areas are measured from the lower right corner. In a client area of 200 by 120 they
// cover y 91 to 99, with x 161 to 175 for the first and 176 to 184 for the second. They count only
// while the popup waits and leave it open; any other click reports WM_TASKBARNOTIFIERCLICKED and
// hides it.
void CTaskbarNotifier::OnLButtonUp(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    HWND hOwner = m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr;
    bool inBand = point.y > client.bottom - 30 && point.y < client.bottom - 20;
    if (m_nStage == stageWaiting && inBand) {
        if (point.x > client.right - 40 && point.x <= client.right - 25) {
            ::PostMessageA(hOwner, WM_TASKBARNOTIFIER_BUTTON1, 0, 0);
            return;
        }
        if (point.x > client.right - 25 && point.x < client.right - 15) {
            ::PostMessageA(hOwner, WM_TASKBARNOTIFIER_BUTTON2, 0, 0);
            return;
        }
    }
    ::PostMessageA(hOwner, WM_TASKBARNOTIFIERCLICKED, 0, 0);
    Hide();
}

BOOL CTaskbarNotifier::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Handled here because the default would set the arrow of the window class again. Without a
    // hand cursor that default applies.
    if (nHitTest == HTCLIENT && m_hHandCursor) {
        ::SetCursor(m_hHandCursor);
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
