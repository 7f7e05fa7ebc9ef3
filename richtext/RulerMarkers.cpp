/*
 * Converts between a PARAFORMAT2 and marker positions measured from the left margin. A tab value
 * of 0 means a free slot, and after SortTabs the free slots come first.
 */
#include "richtext/RulerMarkers.h"

CRulerMarkers::CRulerMarkers() : m_nFirstLine(0), m_nLeft(0), m_nRight(0), m_aTabs()
{
}

int CRulerMarkers::Snap(int nTwips, int nStep)
{
    if (nStep <= 0)
        return nTwips;
    // With a step of 180, 100 becomes 190 - 10 = 180 and 80 becomes 170 - 170 = 0.
    int t = nTwips + nStep / 2;
    return t - t % nStep;
}

int CRulerMarkers::TrackTab(int nTwips, BOOL bOnRuler, int nLower, int nUpper)
{
    if (!bOnRuler)
        nTwips = nLower > 0 ? nLower : 0;
    else if (nTwips < nLower)
        nTwips = nLower;
    return nTwips > nUpper ? nUpper : nTwips;
}

void CRulerMarkers::SyncWithParagraph(const PARAFORMAT2& pf, int nTextWidth)
{
    // dxOffset counts from the first line's indent: 720 and -360 give a first line at 720 and a
    // left indent at 360.
    m_nLeft = pf.dxStartIndent + pf.dxOffset;
    m_nFirstLine = pf.dxStartIndent;
    m_nRight = nTextWidth - pf.dxRightIndent;
    int nCount = pf.cTabCount > kTabSlots ? (int)kTabSlots : pf.cTabCount;
    // The low 24 bits hold the position; alignment and leader in the high byte are dropped.
    for (int i = 0; i < kTabSlots; ++i)
        m_aTabs[i] = i < nCount ? (int)(pf.rgxTabs[i] & 0x00FFFFFF) : 0;
}

void CRulerMarkers::SortTabs()
{
    for (int i = 0; i < kTabSlots - 1; ++i)
        for (int j = i + 1; j < kTabSlots; ++j)
            if (m_aTabs[j] < m_aTabs[i]) {
                int t = m_aTabs[i];
                m_aTabs[i] = m_aTabs[j];
                m_aTabs[j] = t;
            }
}

void CRulerMarkers::FillParaFormat(PARAFORMAT2& pf, int nTextWidth)
{
    pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_TABSTOPS;
    pf.dxStartIndent = m_nFirstLine;
    pf.dxOffset = m_nLeft - m_nFirstLine;
    pf.dxRightIndent = nTextWidth - m_nRight;
    SortTabs();
    // Starting at 0 skips the free slots as well as duplicates: 0, 0, 720, 720, 1440 gives two
    // stops, 720 and 1440.
    int nPrevious = 0, nCount = 0;
    for (int i = 0; i < kTabSlots; ++i)
        if (m_aTabs[i] != nPrevious) {
            pf.rgxTabs[nCount++] = m_aTabs[i];
            nPrevious = m_aTabs[i];
        }
    pf.cTabCount = (SHORT)nCount;
}

int CRulerMarkers::FreeTabSlot() const
{
    for (int i = 0; i < kTabSlots; ++i)
        if (m_aTabs[i] == 0)
            return i;
    return -1;
}
