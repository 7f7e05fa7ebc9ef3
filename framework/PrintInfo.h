#pragma once
// CPrintInfo: the state of one print job shared by the printing callbacks.
#include "framework/Types.h"

class CPrintInfo
{
public:
    CRect m_rectDraw;              // the printable area of the page
    UINT m_nCurPage = 1;
    BOOL m_bContinuePrinting = TRUE;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
};
