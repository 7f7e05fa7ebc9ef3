// A floating bar's small frame resized by its border: the bar is laid out for the length the
// border gives, and the frame takes the bar's size.
#include <algorithm>
#include "framework/ControlBar.h"
#include "framework/DockBar.h"
#include "framework/DockContext.h"
#include "framework/MiniDockFrameWnd.h"

namespace {

bool MovesLeft(UINT nHit)
{
    return nHit == HTLEFT || nHit == HTTOPLEFT || nHit == HTBOTTOMLEFT;
}

bool MovesRight(UINT nHit)
{
    return nHit == HTRIGHT || nHit == HTTOPRIGHT || nHit == HTBOTTOMRIGHT;
}

bool MovesTop(UINT nHit)
{
    return nHit == HTTOP || nHit == HTTOPLEFT || nHit == HTTOPRIGHT;
}

bool MovesBottom(UINT nHit)
{
    return nHit == HTBOTTOM || nHit == HTBOTTOMLEFT || nHit == HTBOTTOMRIGHT;
}

}  // namespace

void CDockContext::StartResize(UINT nHitTest, CPoint ptStart)
{
    CMiniDockFrameWnd* pMini = CMiniDockFrameWnd::FromDockBar(m_pBar->m_pDockBar);
    if (!pMini)
        return;
    CRect rectStart;
    pMini->GetWindowRect(&rectStart);
    HWND hBar = m_pBar->m_hWnd;
    ::SetCapture(hBar);
    MSG msg;
    for (BOOL bDone = FALSE; !bDone && NextCapturedMessage(hBar, msg);) {
        switch (msg.message) {
        case WM_MOUSEMOVE:
            ResizeTo(nHitTest, rectStart, ptStart, msg.pt);
            break;
        case WM_LBUTTONUP:
            ResizeTo(nHitTest, rectStart, ptStart, msg.pt);
            bDone = TRUE;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                ResizeTo(nHitTest, rectStart, ptStart, ptStart);
                bDone = TRUE;
            }
            break;
        case WM_RBUTTONDOWN:
            ResizeTo(nHitTest, rectStart, ptStart, ptStart);
            bDone = TRUE;
            break;
        default:
            ::DispatchMessageA(&msg);
        }
    }
    if (::GetCapture() == hBar)
        ::ReleaseCapture();
}

void CDockContext::ResizeTo(UINT nHitTest, const CRect& rectStart, CPoint ptStart, CPoint pt)
{
    CMiniDockFrameWnd* pMini = CMiniDockFrameWnd::FromDockBar(m_pBar->m_pDockBar);
    if (!pMini)
        return;
    CRect rect = rectStart;
    CSize delta = pt - ptStart;
    if (MovesLeft(nHitTest))
        rect.left += delta.cx;
    if (MovesRight(nHitTest))
        rect.right += delta.cx;
    if (MovesTop(nHitTest))
        rect.top += delta.cy;
    if (MovesBottom(nHitTest))
        rect.bottom += delta.cy;
    // the border gives a width, or a height when only the top or the bottom moves
    CRect rectBorders = CMiniDockFrameWnd::WindowRectAround(CRect(0, 0, 0, 0), TRUE);
    BOOL bByHeight = !MovesLeft(nHitTest) && !MovesRight(nHitTest);
    int nLength = std::max(0, bByHeight ? rect.Height() - rectBorders.Height() : rect.Width() - rectBorders.Width());
    DWORD dwMode = LM_HORZ | (bByHeight ? LM_LENGTHY : 0);
    m_pBar->CalcDynamicLayout(nLength, dwMode);  // a bar that keeps its own floating size takes it here
    m_pBar->CalcDynamicLayout(nLength, dwMode | LM_COMMIT);
    // the edge across from the one dragged stays where it was; the frame never shows its new
    // size at the old place
    pMini->RecalcLayoutKeeping(rectStart, MovesLeft(nHitTest), MovesTop(nHitTest));
    // the bar's items moved between rows: nothing of the old picture stays
    ::RedrawWindow(pMini->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}
