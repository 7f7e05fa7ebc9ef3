#pragma once
// The start position of every line, with a marker mask and a lexer state per
// line. Positions after an edit are moved lazily: one pending shift applies to
// every line after m_nStepLine, so typing in a line does not touch the lines
// after it. Markers and states take room only once a line has one.
#include "scilexer/LineValues.h"
#include "scilexer/SplitVector.h"

class CLineStarts
{
public:
    CLineStarts() { Clear(); }

    void Clear();
    int Lines() const { return m_starts.Length(); }
    int LineStart(int nLine) const;
    // The line that holds the position (the last line for one past the end).
    int LineFromPosition(int nPos) const;

    // Every line after nLine moves by nDelta.
    void ShiftAfter(int nLine, int nDelta);
    // A new line nLine (after line nLine - 1) starting at nPos.
    void InsertLine(int nLine, int nPos);
    // Line nLine joins the line before it; its markers go with it.
    void RemoveLine(int nLine);
    // Room for nLines lines in all, taken at once before a large insertion.
    void Reserve(int nLines) { m_starts.Reserve(nLines); }
    // The bytes the index holds, for its users to tell its cost.
    size_t AllocatedBytes() const
    {
        return m_starts.AllocatedBytes() + m_markers.AllocatedBytes() + m_states.AllocatedBytes();
    }

    int Markers(int nLine) const { return m_markers.ValueAt(nLine); }
    void SetMarkers(int nLine, int nMask) { m_markers.SetValueAt(nLine, nMask, Lines()); }
    int State(int nLine) const { return m_states.ValueAt(nLine); }
    void SetState(int nLine, int nState) { m_states.SetValueAt(nLine, nState, Lines()); }

private:
    void ApplyStepUpTo(int nLine);
    void StepBackTo(int nLine);

    CSplitVector<int> m_starts;
    CLineValues m_markers;
    CLineValues m_states;
    int m_nStepLine = 0;   // lines after this one lack m_nStepLength
    int m_nStepLength = 0;
};
