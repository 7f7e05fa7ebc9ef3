/*
 * Keeps line starts so that an edit costs little: a start is its stored value, plus m_nStepLength
 * if the line lies after m_nStepLine. Moving that boundary adds the step to the lines it passes,
 * or takes it off again, so the true positions stay the same. Markers and states gain and lose
 * lines together with the starts.
 */
#include "scilexer/LineStarts.h"

void CLineStarts::Clear()
{
    m_starts.Clear();
    m_markers.Clear();
    m_states.Clear();
    m_starts.Insert(0, 0);
    m_nStepLine = 0;
    m_nStepLength = 0;
}

int CLineStarts::LineStart(int nLine) const
{
    if (nLine < 0 || nLine >= Lines())
        return -1;
    int nPos = m_starts.ValueAt(nLine);
    return nLine > m_nStepLine ? nPos + m_nStepLength : nPos;
}

int CLineStarts::LineFromPosition(int nPos) const
{
    int nLow = 0, nHigh = Lines() - 1;
    while (nLow < nHigh)
    {
        // Rounding up matters: with nLow 0 and nHigh 1, a middle of 0 could leave nLow unchanged
        // forever.
        int nMiddle = (nLow + nHigh + 1) / 2;
        if (LineStart(nMiddle) <= nPos)
            nLow = nMiddle;
        else
            nHigh = nMiddle - 1;
    }
    return nLow;
}

void CLineStarts::ApplyStepUpTo(int nLine)
{
    if (m_nStepLength != 0)
        for (int i = m_nStepLine + 1; i <= nLine && i < Lines(); ++i)
            m_starts[i] += m_nStepLength;
    m_nStepLine = nLine;
}

void CLineStarts::StepBackTo(int nLine)
{
    if (m_nStepLength != 0)
        for (int i = nLine + 1; i <= m_nStepLine && i < Lines(); ++i)
            m_starts[i] -= m_nStepLength;
    m_nStepLine = nLine;
}

// Going back by up to a tenth of the lines undoes the step on those lines; going back further
// applies it to the end and begins a new one.
void CLineStarts::ShiftAfter(int nLine, int nDelta)
{
    if (m_nStepLength == 0)
        m_nStepLine = nLine;
    else if (nLine >= m_nStepLine)
        ApplyStepUpTo(nLine);
    else if (nLine >= m_nStepLine - Lines() / 10)
        StepBackTo(nLine);
    else
    {
        ApplyStepUpTo(Lines() - 1);
        m_nStepLine = nLine;
        m_nStepLength = 0;
    }
    m_nStepLength += nDelta;
    if (m_nStepLine >= Lines() - 1)
    {
        m_nStepLine = Lines() - 1;
        m_nStepLength = 0;
    }
}

// nPos is the true position: with a step of 3, a start of 23 after the boundary is stored as 20.
void CLineStarts::InsertLine(int nLine, int nPos)
{
    if (nLine <= m_nStepLine)
        ++m_nStepLine;  // the new line lies before the pending step
    else
        nPos -= m_nStepLength;
    m_starts.Insert(nLine, nPos);
    m_markers.InsertLine(nLine);
    m_states.InsertLine(nLine);
}

void CLineStarts::RemoveLine(int nLine)
{
    if (nLine <= 0 || nLine >= Lines())
        return;
    if (nLine <= m_nStepLine)
        --m_nStepLine;
    // Must come before the deletion, while line nLine still has its markers.
    SetMarkers(nLine - 1, Markers(nLine - 1) | Markers(nLine));
    m_starts.Delete(nLine, 1);
    m_markers.RemoveLine(nLine);
    m_states.RemoveLine(nLine);
    if (m_nStepLine >= Lines() - 1)
    {
        ApplyStepUpTo(Lines() - 1);
        m_nStepLength = 0;
    }
}
