/*
 * Paints through a bitmap, with a fallback that draws straight on the target. The constructor
 * settles which for the object's life, and m_bMemDC tells the destructor whether to copy back. The
 * target must outlive this object.
 */
#include "framework/MemDC.h"

IMPLEMENT_DYNAMIC(CMemDC, CDC)

CMemDC::CMemDC(CDC* pDC, const RECT* pRect, BOOL bCopyFirst) : m_pDC(pDC)
{
    if (pRect)
        m_rect = *pRect;
    else
        pDC->GetClipBox(&m_rect);
    m_bMemDC = !pDC->IsPrinting() && !m_rect.IsRectEmpty() && CreateCompatibleDC(pDC);
    if (m_bMemDC && !m_bitmap.CreateCompatibleBitmap(pDC, m_rect.Width(), m_rect.Height())) {
        DeleteDC();
        m_bMemDC = FALSE;
    }
    if (!m_bMemDC) {
        // borrow the target's handles; the destructor gives them back untouched
        m_hDC = pDC->m_hDC;
        m_hAttribDC = pDC->m_hAttribDC;
        m_bPrinting = pDC->m_bPrinting;
        return;
    }
    m_pOldBitmap = SelectObject(&m_bitmap);
    // Puts the rectangle's corner on bitmap pixel 0,0, so target coordinates work unchanged.
    SetWindowOrg(m_rect.left, m_rect.top);
    if (bCopyFirst)
        BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), pDC, m_rect.left, m_rect.top, SRCCOPY);
    else
        FillSolidRect(&m_rect, pDC->GetBkColor());
}

CMemDC::~CMemDC()
{
    if (m_bMemDC) {
        m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
        // GDI cannot delete a bitmap still selected into a DC.
        SelectObject(m_pOldBitmap);
    } else {
        m_hDC = m_hAttribDC = nullptr;
    }
}
