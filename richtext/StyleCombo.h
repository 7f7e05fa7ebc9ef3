#pragma once
// A combo box drawn flat: raised while the mouse is over it, pressed while a button is down.
#include "framework/ComboBox.h"

class CStyleCombo : public CComboBox
{
    DECLARE_DYNAMIC(CStyleCombo)
public:
    enum { kFlat = 1, kRaised = 2, kPressed = 4 };

    void DrawFrame(int nLook, COLORREF clrTopLeft, COLORREF clrBottomRight);

    BYTE m_bPressed = 0;

protected:
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()
};

// Set while one flat combo is drawn raised; shared by all of them.
extern BYTE g_bStyleComboHot;
