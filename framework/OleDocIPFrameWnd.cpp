/*
 * Places the in-place frame where the container puts it and passes a child's size wish on as a
 * wanted frame position.
 */
#include "framework/OleDocIPFrameWnd.h"


IMPLEMENT_DYNCREATE(COleDocIPFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(COleDocIPFrameWnd, CFrameWnd)
    ON_MESSAGE(WM_SIZECHILD, OnResizeChild)
END_MESSAGE_MAP()

BOOL COleDocIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*)
{
    return TRUE;
}

void COleDocIPFrameWnd::RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    CRect position(*lpPosRect), visible;
    // For position (10,10)-(110,60) and clip (0,0)-(60,100) this gives (10,10)-(60,60), shifted
    // below to the region (0,0)-(50,50).
    visible.IntersectRect(&position, lpClipRect);
    MoveWindow(&position, TRUE);
    // Only the part inside the clip rectangle shows, in the frame's own coordinates.
    visible.OffsetRect(-position.left, -position.top);
    ::SetWindowRgn(m_hWnd, ::CreateRectRgnIndirect(&visible), TRUE);
}

void COleDocIPFrameWnd::RequestPositionChange(LPCRECT) {}

LRESULT COleDocIPFrameWnd::OnResizeChild(WPARAM, LPARAM lParam)
{
    // Copied, since mapping to the parent's coordinates changes the rectangle in place.
    CRect rect(*reinterpret_cast<LPCRECT>(lParam));
    ::MapWindowPoints(m_hWnd, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    RequestPositionChange(&rect);
    return 0;
}
