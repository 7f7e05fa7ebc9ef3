#pragma once
// CSelTextAlign: sets the text alignment of a DC for the selector's lifetime.
#include "toolkit/Select.h"

class CSelTextAlign : public CSelect
{
public:
    CSelTextAlign(CDC* pDC, UINT nAlign) : CSelect(pDC) { Select(nAlign); }
    ~CSelTextAlign() override { Restore(); }

    void Select(UINT nAlign)
    {
        UINT nOld = m_pDC->SetTextAlign(nAlign);
        if (m_nOld == GDI_ERROR)
            m_nOld = nOld;
    }
    void Restore() override
    {
        if (m_nOld != GDI_ERROR)
            m_pDC->SetTextAlign(m_nOld);
        m_nOld = GDI_ERROR;
    }

private:
    UINT m_nOld = GDI_ERROR;  // -1: none kept
};
