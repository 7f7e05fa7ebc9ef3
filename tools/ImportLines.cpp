#include "tools/ImportLines.h"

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
    strLine = m_strText.Mid(m_nPos, nEnd - m_nPos);
    m_nPos = nNext;
    ++m_nLine;
    return TRUE;
}
