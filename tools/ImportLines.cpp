#include "tools/ImportLines.h"
#include <cstring>

BOOL CImportLines::Next(CString& strLine)
{
    int nLength = m_strText.GetLength();
    if (m_nPos >= nLength)
        return FALSE;
    int nEnd = m_strText.Find('\n', m_nPos);
    int nNext = nEnd < 0 ? nLength : nEnd + 1;
    if (nEnd < 0)
        nEnd = nLength;
    else if (nEnd > m_nPos && m_strText[nEnd - 1] == '\r')
        --nEnd;
    // The line goes into the string's own block when it fits: reading allocates nothing per line.
    if (nEnd == m_nPos)
        strLine.Empty();
    else
        std::memcpy(strLine.GetBufferSetLength(nEnd - m_nPos), m_strText.GetString() + m_nPos, nEnd - m_nPos);
    m_nPos = nNext;
    ++m_nLine;
    return TRUE;
}
