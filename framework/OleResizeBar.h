#pragma once
// COleResizeBar: the hatched border an in-place frame shows for resizing; it takes
// no room from the frame's layout.
#include "framework/ControlBar.h"

class COleResizeBar : public CControlBar
{
    DECLARE_DYNAMIC(COleResizeBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = 0xE803);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
};
