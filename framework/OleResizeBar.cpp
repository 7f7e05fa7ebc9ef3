/*
 * Creates a window as large as its parent's client area, with the move cursor, that asks the
 * layout for no room.
 */
#include "framework/OleResizeBar.h"

IMPLEMENT_DYNAMIC(COleResizeBar, CControlBar)

BOOL COleResizeBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    CRect rect;
    pParentWnd->GetClientRect(&rect);
    return CWnd::Create(AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_SIZEALL)), nullptr, dwStyle, rect,
                        pParentWnd, nID);
}

CSize COleResizeBar::CalcFixedLayout(BOOL, BOOL)
{
    return CSize(0, 0);
}
