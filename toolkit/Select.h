#pragma once
// CSelect: the base of the selectors, objects that set one attribute of a DC and put the
// previous value back when they are restored or destroyed.
#include "framework/DC.h"

class CSelect
{
public:
    explicit CSelect(CDC* pDC) : m_pDC(pDC) {}
    virtual ~CSelect() = default;
    CSelect(const CSelect&) = delete;
    CSelect& operator=(const CSelect&) = delete;

    // Puts the first previous value back; a second call does nothing.
    virtual void Restore() = 0;
    CDC* GetDC() const { return m_pDC; }

protected:
    CDC* m_pDC;
};
