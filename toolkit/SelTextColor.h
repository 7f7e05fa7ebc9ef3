#pragma once
// CSelTextColor: sets the text colour of a DC for the selector's lifetime.
#include "toolkit/Select.h"

class CSelTextColor : public CSelect
{
public:
    CSelTextColor(CDC* pDC, COLORREF cr) : CSelect(pDC) { Select(cr); }
    ~CSelTextColor() override { Restore(); }

    void Select(COLORREF cr)
    {
        COLORREF crOld = m_pDC->SetTextColor(cr);
        if (m_crOld == CLR_INVALID)
            m_crOld = crOld;
    }
    void Restore() override
    {
        if (m_crOld != CLR_INVALID)
            m_pDC->SetTextColor(m_crOld);
        m_crOld = CLR_INVALID;
    }

private:
    COLORREF m_crOld = CLR_INVALID;  // -1: none kept
};
