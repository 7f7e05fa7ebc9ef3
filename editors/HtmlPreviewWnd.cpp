/*
 * Shows a dialect page in a scrolling child window. SetPage and SetLook store their values and
 * call Layout, which measures the composed text, sets the scroll bars and asks for a repaint;
 * OnPaint then draws the same text shifted by m_ptScroll. Measuring has to come before drawing,
 * and both go through Composed so that they agree. Bars, wheel and keys end in ScrollTo, which
 * limits the position. Link clicks and the hand cursor rely on the areas the drawer holds.
 */
#include "editors/HtmlPreviewWnd.h"
#include <algorithm>

BEGIN_MESSAGE_MAP(CHtmlPreviewWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL CHtmlPreviewWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    const char* pszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return CWnd::CreateEx(0, pszClass, "", dwStyle | WS_VSCROLL | WS_HSCROLL, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, pParent->GetSafeHwnd(),
                          (HMENU)(UINT_PTR)nID);
}

void CHtmlPreviewWnd::SetPage(const CString& strDialect)
{
    // The scroll position is not reset: Layout only pulls it back inside the new page.
    m_strDialect = strDialect;
    Layout();
}

void CHtmlPreviewWnd::SetLook(COLORREF crBack, COLORREF crText, const CString& strFace, int nPoints)
{
    // Defaults are filled in before the comparison. An empty face compared as it came would differ
    // from the stored name and lay the page out again on each call.
    const CString strShownFace = strFace.IsEmpty() ? CString("Times New Roman") : strFace;
    const int nShownPoints = nPoints > 0 ? nPoints : 12;
    // Each note's load sets the look: a long page is laid out again only for a change.
    if (crBack == m_crBack && crText == m_crText && strShownFace == m_strFace && nShownPoints == m_nPoints)
        return;
    m_crBack = crBack;
    m_crText = crText;
    m_strFace = strShownFace;
    m_nPoints = nShownPoints;
    Layout();
}

CString CHtmlPreviewWnd::Composed() const
{
    CString strOpen;
    // A COLORREF keeps red in its lowest byte, so the parts are taken one by one: RGB(255, 128, 0)
    // becomes #ff8000.
    strOpen.Format("<font face=\"%s\" size=\"%dpt\" color=\"#%02x%02x%02x\">", (const char*)m_strFace, m_nPoints,
                   GetRValue(m_crText), GetGValue(m_crText), GetBValue(m_crText));
    return strOpen + m_strDialect + "</font>";
}

void CHtmlPreviewWnd::Layout()
{
    // Without a window GetDC gives the screen's DC, so the page can be measured before Create.
    // InvalidateRect has to be guarded, since a null handle there means redrawing the windows of
    // the whole screen.
    HDC hDC = ::GetDC(m_hWnd);
    m_sizePage = m_drawer.PrepareOutput(hDC, Composed());
    ::ReleaseDC(m_hWnd, hDC);
    UpdateScrollBars();
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CHtmlPreviewWnd::UpdateScrollBars()
{
    if (!m_hWnd)
        return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // Bars that are not needed are disabled, not hidden: hiding one would change the client size.
    // The 4 added below is a margin of 2 pixels on each side, as OnPaint draws it.
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    si.nMax = m_sizePage.cy + 4;
    si.nPage = rc.bottom;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    si.nMax = m_sizePage.cx + 4;
    si.nPage = rc.right;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    ScrollTo(m_ptScroll.x, m_ptScroll.y);
}

void CHtmlPreviewWnd::ScrollTo(int x, int y)
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // A page of 1000 pixels in a pane of 300 scrolls to 704 at most. For a page smaller than the
    // pane the limit is negative, and the outer max makes it 0.
    m_ptScroll.x = std::max(0, std::min(x, (int)m_sizePage.cx + 4 - (int)rc.right));
    m_ptScroll.y = std::max(0, std::min(y, (int)m_sizePage.cy + 4 - (int)rc.bottom));
    ::SetScrollPos(m_hWnd, SB_HORZ, m_ptScroll.x, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, m_ptScroll.y, TRUE);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CHtmlPreviewWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    HDC hMem = ::CreateCompatibleDC(hDC);
    // The page is drawn off screen and copied in one go, which avoids flicker. An empty client
    // area still gets a bitmap of one pixel.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, std::max(1L, rc.right), std::max(1L, rc.bottom));
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    HBRUSH hBrush = ::CreateSolidBrush(m_crBack);
    ::FillRect(hMem, &rc, hBrush);
    ::DeleteObject(hBrush);
    // as wide as the pane at least: centred lines and rules of a percentage go by its width
    const int nWidth = std::max((int)m_sizePage.cx, (int)rc.right - 4);
    RECT rcPage = {2 - m_ptScroll.x, 2 - m_ptScroll.y, 2 - m_ptScroll.x + nWidth, 2 - m_ptScroll.y + m_sizePage.cy};
    m_drawer.DrawPreparedOutput(hMem, Composed(), &rcPage);
    ::BitBlt(hDC, 0, 0, rc.right, rc.bottom, hMem, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::EndPaint(m_hWnd, &ps);
}

void CHtmlPreviewWnd::OnSize(UINT, int, int)
{
    // Layout takes no account of the pane's size, so only the scroll limits change. ScrollTo also
    // repaints the whole pane, which centred lines need when the width changes.
    UpdateScrollBars();
}

// Gives the wanted position without limiting it; ScrollTo does that, so SB_BOTTOM may simply
// return nMax. The thumb position comes from nTrackPos, as the message itself carries only 16
// bits. The horizontal codes have the same values as the vertical ones.
int CHtmlPreviewWnd::Scroll(int nBar, UINT nCode, int nLine) const
{
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_hWnd, nBar, &si);
    switch (nCode)
    {
    case SB_LINEUP: return si.nPos - nLine;
    case SB_LINEDOWN: return si.nPos + nLine;
    case SB_PAGEUP: return si.nPos - (int)si.nPage;
    case SB_PAGEDOWN: return si.nPos + (int)si.nPage;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return si.nTrackPos;
    case SB_TOP: return 0;
    case SB_BOTTOM: return si.nMax;
    default: return si.nPos;
    }
}

void CHtmlPreviewWnd::OnVScroll(UINT nCode, UINT, CScrollBar*)
{
    ScrollTo(m_ptScroll.x, Scroll(SB_VERT, nCode, 16));
}

void CHtmlPreviewWnd::OnHScroll(UINT nCode, UINT, CScrollBar*)
{
    ScrollTo(Scroll(SB_HORZ, nCode, 16), m_ptScroll.y);
}

BOOL CHtmlPreviewWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // One notch forward is 120 / 120 * 48, so the page moves up 48 pixels.
    ScrollTo(m_ptScroll.x, m_ptScroll.y - zDelta / WHEEL_DELTA * 48);
    return TRUE;
}

UINT CHtmlPreviewWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS;  // the arrows scroll the page; Tab, Enter and Escape stay the box's
}

void CHtmlPreviewWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    switch (nChar) {
    case VK_UP: OnVScroll(SB_LINEUP, 0, nullptr); break;
    case VK_DOWN: OnVScroll(SB_LINEDOWN, 0, nullptr); break;
    case VK_PRIOR: OnVScroll(SB_PAGEUP, 0, nullptr); break;
    case VK_NEXT: OnVScroll(SB_PAGEDOWN, 0, nullptr); break;
    case VK_LEFT: OnHScroll(SB_LINEUP, 0, nullptr); break;
    case VK_RIGHT: OnHScroll(SB_LINEDOWN, 0, nullptr); break;
    case VK_HOME: OnVScroll(SB_TOP, 0, nullptr); break;
    case VK_END: OnVScroll(SB_BOTTOM, 0, nullptr); break;
    default: break;
    }
}

std::vector<CPPHtmlDrawer::LINK_AREA> CHtmlPreviewWnd::GetLinkAreas() const
{
    return m_drawer.GetLinkAreas();
}

CString CHtmlPreviewWnd::LinkAt(POINT pt) const
{
    for (const CPPHtmlDrawer::LINK_AREA& area : m_drawer.GetLinkAreas())
        if (::PtInRect(&area.rcArea, pt))
            return area.sHyperlink;
    return CString();
}

void CHtmlPreviewWnd::OnLButtonDown(UINT, CPoint pt)
{
    ::SetFocus(m_hWnd);
    // The focus taken above is what lets the arrow keys scroll after a click.
    const CString strLink = LinkAt(pt);
    if (!strLink.IsEmpty() && m_onLink)
        m_onLink(strLink);
}

BOOL CHtmlPreviewWnd::OnSetCursor(CWnd*, UINT nHitTest, UINT)
{
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    if (nHitTest == HTCLIENT && !LinkAt(pt).IsEmpty())
    {
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}
