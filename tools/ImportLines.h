// Reads a file's text line by line: a line ends at the first line feed, and
// one carriage return before it is dropped; the last line needs no break.
#pragma once

#include "framework/String.h"

class CImportLines
{
public:
    explicit CImportLines(const CString& strText) : m_strText(strText) {}

    // FALSE once the text is used up (a final line break starts no line).
    BOOL Next(CString& strLine);
    // A place in the text to come back to.
    struct Mark { int nPos; int nLine; };
    Mark GetMark() const { return Mark{m_nPos, m_nLine}; }
    void GoTo(const Mark& mark) { m_nPos = mark.nPos; m_nLine = mark.nLine; }
    // 1-based number of the line Next gave last.
    int GetLineNumber() const { return m_nLine; }

private:
    const CString& m_strText;
    int m_nPos = 0;
    int m_nLine = 0;
};
