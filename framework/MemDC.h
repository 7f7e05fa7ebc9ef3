#pragma once
// CMemDC: off-screen painting. Drawing goes to a bitmap covering one rectangle of the
// target, in the target's own logical coordinates; the destructor copies the bitmap
// back to the target (SRCCOPY). A printing target, or an empty rectangle, is drawn
// into directly.
#include "framework/Bitmap.h"
#include "framework/DC.h"

class CMemDC : public CDC
{
    DECLARE_DYNAMIC(CMemDC)
public:
    // pRect null: the target's clip box. bCopyFirst: start from the target's current
    // content, else from the rectangle filled with the target's background colour.
    explicit CMemDC(CDC* pDC, const RECT* pRect = nullptr, BOOL bCopyFirst = FALSE);
    ~CMemDC() override;

    CMemDC* operator->() { return this; }
    operator CMemDC*() { return this; }

protected:
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CDC* m_pDC;
    CRect m_rect;
    BOOL m_bMemDC = FALSE;  // TRUE while drawing goes to the bitmap
};
