#pragma once
// A tab stop of the ruler; position 0 means the slot holds none. Dragged off the ruler it goes.
#include "richtext/RulerItem.h"

class CTabRulerItem : public CRulerItem
{
public:
    CTabRulerItem() { SetAlignment(0); }

    BOOL HitTest(CPoint pt) override { return GetPosition() != 0 && CRulerItem::HitTest(pt); }
    void Draw(HDC hDC) override
    {
        if (GetPosition() != 0)
            CRulerItem::Draw(hDC);
    }
    void TrackPosition(int nTwips, BOOL bOnRuler) override;
};
