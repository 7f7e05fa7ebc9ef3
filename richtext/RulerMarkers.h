// The ruler's markers in twips from the left margin: first-line indent, left
// indent, right indent and 32 tab slots (0 = no tab stop), and how they turn
// into a paragraph format and back.
#pragma once

#include <windows.h>
#include <richedit.h>

class CRulerMarkers
{
public:
    enum { kTabSlots = 32 };

    CRulerMarkers();

    // A dragged position on the unit's step: t + s/2 - ((t + s/2) mod s).
    static int Snap(int nTwips, int nStep);
    // Where a dragged tab stop lands: off the ruler it goes (its lower bound if positive, else 0).
    static int TrackTab(int nTwips, BOOL bOnRuler, int nLower, int nUpper);

    // Markers of the selection's paragraph within the given text width.
    void SyncWithParagraph(const PARAFORMAT2& pf, int nTextWidth);
    // Sorts the tab slots by position.
    void SortTabs();
    // Indents and tab stops of the markers (mask 0x17); repeated and empty tab slots are left out.
    void FillParaFormat(PARAFORMAT2& pf, int nTextWidth);
    // The first free tab slot, -1 when all are in use.
    int FreeTabSlot() const;

    int m_nFirstLine;
    int m_nLeft;
    int m_nRight;
    int m_aTabs[kTabSlots];
};
