#pragma once
// CSelBkMode: sets the background mode of a DC for the selector's lifetime.
#include "toolkit/Select.h"

class CSelBkMode : public CSelect
{
public:
    CSelBkMode(CDC* pDC, int nMode) : CSelect(pDC) { Select(nMode); }
    ~CSelBkMode() override { Restore(); }

    void Select(int nMode)
    {
        int nOld = m_pDC->SetBkMode(nMode);
        if (m_nOld == 0)
            m_nOld = nOld;
    }
    void Restore() override
    {
        if (m_nOld != 0)
            m_pDC->SetBkMode(m_nOld);
        m_nOld = 0;
    }

private:
    int m_nOld = 0;  // 0: none kept
};
