#pragma once
// A value per line that is 0 for most documents (markers, lexer states): no
// room is taken until some line gets another value.
#include "scilexer/SplitVector.h"

class CLineValues
{
public:
    int ValueAt(int nLine) const { return m_values.ValueAt(nLine); }
    // nLines: the lines of the document, each of which gets a value once one is needed.
    void SetValueAt(int nLine, int nValue, int nLines)
    {
        if (m_values.Length() == 0)
        {
            if (nValue == 0 || nLine < 0 || nLine >= nLines)
                return;
            m_values.Reserve(nLines);
            m_values.InsertValue(0, nLines, 0);
        }
        m_values.SetValueAt(nLine, nValue);
    }
    void InsertLine(int nLine)
    {
        if (m_values.Length() != 0)
            m_values.Insert(nLine, 0);
    }
    void RemoveLine(int nLine)
    {
        if (m_values.Length() != 0)
            m_values.Delete(nLine, 1);
    }
    void Clear() { m_values.Clear(); }
    size_t AllocatedBytes() const { return m_values.AllocatedBytes(); }

private:
    CSplitVector<int> m_values;
};
