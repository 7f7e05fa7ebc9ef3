// A search for one pattern that is run again and again over one text, forward only.
#pragma once

#include "framework/String.h"

// Finds a pattern again only once the scan has passed the last place found, so that
// repeated searches over one text stay linear.
class CNextFind
{
public:
    CNextFind(const CString& sText, const char* lpszPattern) : m_sText(sText), m_lpszPattern(lpszPattern) {}
    int Get(int nPos)
    {
        if (m_nFound == -2 || (m_nFound >= 0 && m_nFound < nPos))
            m_nFound = nPos >= m_sText.GetLength() ? -1 : m_sText.Find(m_lpszPattern, nPos);
        return m_nFound;
    }

private:
    const CString& m_sText;
    const char* m_lpszPattern;
    int m_nFound = -2;
};
