#pragma once
// The left-indent marker: its lower part moves the left and first-line indents together,
// its upper part the left indent alone.
#include "richtext/RulerItem.h"

class CComboRulerItem : public CRulerItem
{
public:
    CComboRulerItem(UINT nLowerID, UINT nUpperID, CRulerItem& link);

    BOOL HitTest(CPoint pt) override;
    void Draw(HDC hDC) override;
    void SetPosition(int nTwips) override;
    void TrackPosition(int nTwips, BOOL bOnRuler) override;
    void SetTop(int nTop) override;
    void SetAlignment(int nAlign) override;
    void SetRuler(CRulerBar* pRuler) override;
    void SetBounds(int nLower, int nUpper) override;

    CRulerItem m_upper;
    CRulerItem& m_link;
    BOOL m_bHitLower = TRUE;
};
