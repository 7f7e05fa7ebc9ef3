#pragma once
// The start position of every line, with a marker mask and a lexer state per
// line. Positions after an edit are moved lazily: one pending shift applies to
// every line after m_nStepLine, so typing in a line does not touch the lines
// after it.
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

    int Markers(int nLine) const { return m_markers.ValueAt(nLine); }
    void SetMarkers(int nLine, int nMask) { m_markers.SetValueAt(nLine, nMask); }
    int State(int nLine) const { return m_states.ValueAt(nLine); }
    void SetState(int nLine, int nState) { m_states.SetValueAt(nLine, nState); }

private:
    void ApplyStepUpTo(int nLine);
    void StepBackTo(int nLine);

    CSplitVector<int> m_starts;
    CSplitVector<int> m_markers;
    CSplitVector<int> m_states;
    int m_nStepLine = 0;   // lines after this one lack m_nStepLength
    int m_nStepLength = 0;
};
