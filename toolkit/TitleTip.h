#pragma once
// CTitleTip: a borderless popup that shows the whole text of a clipped cell while the
// mouse stays over it; clicks and keys pass through to the grid.
#include "framework/Wnd.h"
#include <commctrl.h>

#define TITLETIP_CLASSNAME "ZTitleTip"

class CTitleTip : public CWnd
{
    DECLARE_DYNAMIC(CTitleTip)
public:
    CTitleTip();
    ~CTitleTip() override;

    virtual BOOL Create(CWnd* pParentWnd);
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Rectangles in the grid's client coordinates; shows only when the text does not fit.
    void Show(CRect rectTitle, const char* lpszTitleText, int xoffset = 0, LPRECT lpHoverRect = nullptr,
              const LOGFONT* lpLogFont = nullptr, COLORREF crTextClr = CLR_DEFAULT, COLORREF crBackClr = CLR_DEFAULT);
    void Hide();
    void SetParentWnd(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }

protected:
    CWnd* m_pParentWnd = nullptr;
    CRect m_rectHover;  // screen coordinates: the tip moves after it is set
    DWORD m_dwLastLButtonDown = (DWORD)-1;
    DWORD m_dwDblClickMsecs;
    BOOL m_bCreated = FALSE;

    void OnMouseMove(UINT nFlags, CPoint point);
    // Sends a mouse message on to the window under the pointer; FALSE when there is none.
    BOOL ForwardMouse(UINT nClientMsg, UINT nNcMsg, WPARAM wParam);
    DECLARE_MESSAGE_MAP()
};
