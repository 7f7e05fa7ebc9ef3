/*
 * Shows the full text of a clipped cell in a popup and hides it again as soon as the user turns
 * elsewhere. Show measures the text in the popup's own device context and, if it is too wide,
 * places the window, paints straight into it, as there is no paint handler, and captures the
 * mouse. From then on mouse messages arrive here: OnMouseMove checks the hover rectangle, and
 * PreTranslateMessage takes clicks and keys; both hide the popup and pass the input on. The parent
 * must be set before Show, through Create or SetParentWnd.
 */
#include "toolkit/TitleTip.h"
#include "framework/ClientDC.h"
#include "framework/Font.h"
#include "framework/ResourceException.h"

IMPLEMENT_DYNAMIC(CTitleTip, CWnd)

BEGIN_MESSAGE_MAP(CTitleTip, CWnd)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CTitleTip::CTitleTip()
{
    HINSTANCE hInst = ::GetModuleHandleA(nullptr);
    WNDCLASSA wc;
    if (!::GetClassInfoA(hInst, TITLETIP_CLASSNAME, &wc)) {
        wc = {};
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = hInst;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        // RegisterClass takes a system colour as its index plus one, so that index 0 differs from
        // no brush.
        wc.hbrBackground = (HBRUSH)(COLOR_INFOBK + 1);
        wc.lpszClassName = TITLETIP_CLASSNAME;
        if (!::RegisterClassA(&wc))
            AfxThrowResourceException();
    }
    m_dwDblClickMsecs = ::GetDoubleClickTime();
}

CTitleTip::~CTitleTip()
{
    DestroyWindow();
}

BOOL CTitleTip::Create(CWnd* pParentWnd)
{
    if (m_bCreated)
        return TRUE;
    m_pParentWnd = pParentWnd;
    m_bCreated = CreateEx(WS_EX_TOOLWINDOW, TITLETIP_CLASSNAME, nullptr, WS_BORDER | WS_POPUP, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr);
    return m_bCreated;
}

BOOL CTitleTip::DestroyWindow()
{
    m_bCreated = FALSE;
    return CWnd::DestroyWindow();
}

static BOOL AppHasFocus()
{
    HWND hFocus = ::GetFocus();
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hFocus, &pid);
    // GetFocus is null when the focus lies outside this thread's windows, and then pid tells
    // nothing.
    return hFocus && pid == ::GetCurrentProcessId();
}

void CTitleTip::Show(CRect rectTitle, const char* lpszTitleText, int xoffset, LPRECT lpHoverRect,
                     const LOGFONT* lpLogFont, COLORREF crTextClr, COLORREF crBackClr)
{
    if (!::IsWindow(m_hWnd))
        Create(m_pParentWnd);
    if (!::IsWindow(m_hWnd) || !m_pParentWnd || rectTitle.IsRectEmpty() || IsWindowVisible())
        return;
    m_rectHover = lpHoverRect ? CRect(*lpHoverRect) : rectTitle;
    // PtInRect leaves out the right and bottom edges; one more pixel makes them count as inside.
    m_rectHover.right++;
    m_rectHover.bottom++;
    m_pParentWnd->ClientToScreen(&m_rectHover);
    if (!AppHasFocus())
        return;
    m_pParentWnd->ClientToScreen(&rectTitle);

    CClientDC dc(this);
    CString strTitle = CString(" ") + lpszTitleText + " ";
    CFont font;
    CFont* pOldFont = nullptr;
    if (lpLogFont && font.CreateFontIndirect(lpLogFont))
        pOldFont = dc.SelectObject(&font);
    else if (HFONT hGridFont = m_pParentWnd->GetFontHandle())
        pOldFont = dc.SelectObject(CFont::FromHandle(hGridFont));
    CSize size = dc.GetTextExtent(strTitle);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    size.cx += tm.tmOverhang;

    CRect rectDisplay = rectTitle;
    rectDisplay.left += xoffset;
    rectDisplay.right = rectDisplay.left + size.cx + xoffset;
    // The offset counts three times: with a title from 100 to 200, offset 5 and text 92 wide, the
    // right edge is 202, past 195, so the tip shows; text 85 wide ends at 195 and it does not.
    if (rectDisplay.right > rectTitle.right - xoffset) {
        ::SetWindowPos(m_hWnd, HWND_TOP, rectDisplay.left, rectDisplay.top, rectDisplay.Width(), rectDisplay.Height(),
                     SWP_SHOWWINDOW | SWP_NOACTIVATE);
        if (crBackClr != CLR_DEFAULT) {
            CRect clip;
            dc.GetClipBox(clip);
            dc.FillSolidRect(clip, crBackClr);
        }
        if (crTextClr != CLR_DEFAULT)
            dc.SetTextColor(crTextClr);
        dc.SetBkMode(TRANSPARENT);
        CRect client;
        GetClientRect(client);
        dc.DrawText(strTitle, client, DT_EDITCONTROL);
        // Without the capture, moves outside the popup would go to other windows and OnMouseMove
        // could not hide it.
        SetCapture();
    }
    if (pOldFont)
        dc.SelectObject(pOldFont);
}

void CTitleTip::Hide()
{
    if (!::IsWindow(m_hWnd))
        return;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ShowWindow(SW_HIDE);
}

void CTitleTip::OnMouseMove(UINT nFlags, CPoint point)
{
    ClientToScreen(&point);
    if (m_rectHover.PtInRect(point))
        return;
    // Hidden before the lookup, so that WindowFromPoint finds what lies beneath.
    Hide();
    CWnd* pWnd = CWnd::FromHandle(::WindowFromPoint(point));
    if (pWnd == this)
        pWnd = m_pParentWnd;
    if (!pWnd)
        return;
    int hittest = (int)pWnd->SendMessage(WM_NCHITTEST, 0, MAKELONG(point.x, point.y));
    if (hittest == HTCLIENT) {
        pWnd->ScreenToClient(&point);
        pWnd->PostMessage(WM_MOUSEMOVE, nFlags, MAKELONG(point.x, point.y));
    } else {
        pWnd->PostMessage(WM_NCMOUSEMOVE, hittest, MAKELONG(point.x, point.y));
    }
}

BOOL CTitleTip::ForwardMouse(UINT nClientMsg, UINT nNcMsg, WPARAM wParam)
{
    POINT pt;
    ::GetCursorPos(&pt);
    CWnd* pWnd = CWnd::FromHandle(::WindowFromPoint(pt));
    if (!pWnd)
        return FALSE;
    // The popup was still up during the lookup, so a click on it counts as one on the parent.
    if (pWnd == this)
        pWnd = m_pParentWnd;
    Hide();
    int hittest = (int)pWnd->SendMessage(WM_NCHITTEST, 0, MAKELONG(pt.x, pt.y));
    if (hittest == HTCLIENT) {
        pWnd->ScreenToClient(&pt);
        pWnd->PostMessage(nClientMsg, wParam, MAKELONG(pt.x, pt.y));
    } else {
        pWnd->PostMessage(nNcMsg, hittest, MAKELONG(pt.x, pt.y));
    }
    return TRUE;
}

BOOL CTitleTip::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_LBUTTONDOWN: {
        DWORD now = ::GetTickCount();
        // The window class lacks CS_DBLCLKS, so double clicks are timed here: presses at ticks
        // 1000 and 1400 with a limit of 500 make one. The unsigned difference also holds when the
        // tick count wraps.
        BOOL bDoubleClick = m_dwLastLButtonDown != (DWORD)-1 && now - m_dwLastLButtonDown <= m_dwDblClickMsecs;
        m_dwLastLButtonDown = now;
        if (ForwardMouse(bDoubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, WM_NCLBUTTONDOWN, pMsg->wParam))
            return TRUE;
        break;
    }
    case WM_RBUTTONDOWN:
        if (ForwardMouse(WM_RBUTTONDOWN, WM_NCRBUTTONDOWN, pMsg->wParam))
            return TRUE;
        break;
    case WM_MBUTTONDOWN:
        if (ForwardMouse(WM_MBUTTONDOWN, WM_NCMBUTTONDOWN, pMsg->wParam))
            return TRUE;
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Hide();
        if (m_pParentWnd)
            m_pParentWnd->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    default:
        break;
    }
    if (!AppHasFocus()) {
        Hide();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}
