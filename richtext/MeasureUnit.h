#pragma once
// A measuring unit of the rich-text editor: twips per unit, ruler divisions and abbreviation.
#include "framework/String.h"

class CMeasureUnit
{
public:
    CMeasureUnit(int nTPU, int nSmall, int nMedium, int nLarge, int nMinMove, UINT nAbbrevID, BOOL bSpace,
                 const char* lpszAbbrev)
        : m_nTPU(nTPU), m_nSmallDiv(nSmall), m_nMediumDiv(nMedium), m_nLargeDiv(nLarge), m_nMinMove(nMinMove),
          m_nAbbrevID(nAbbrevID), m_bSpaceAbbrev(bSpace), m_strAbbrev(lpszAbbrev)
    {
    }

    int m_nTPU;
    int m_nSmallDiv;
    int m_nMediumDiv;
    int m_nLargeDiv;
    int m_nMinMove;
    UINT m_nAbbrevID;
    BOOL m_bSpaceAbbrev;
    CString m_strAbbrev;
};
