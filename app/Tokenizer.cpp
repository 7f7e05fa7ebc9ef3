/*
 * Cuts a text into tokens from left to right, with m_nPos as the only cursor. The typed readers
 * take their piece through NextToken, so a piece that does not convert is used up as well and the
 * default is returned in its place. SetText starts again at 0, while SetDelimiters keeps the
 * position, so the delimiters can change in mid-text.
 */
#include "app/Tokenizer.h"
#include <stdio.h>

CTokenizer::CTokenizer() : m_nPos(0) {}

CTokenizer::CTokenizer(const CString& strText, const CString& strDelimiters)
    : m_strText(strText), m_strDelimiters(strDelimiters), m_nPos(0)
{
}

CTokenizer::~CTokenizer() = default;

// Adjacent delimiters give empty tokens: "a;;b" yields "a", "" and "b". After "a;" the cursor is
// at the end, so HasMoreTokens reports no further, empty token.
CString CTokenizer::NextToken()
{
    int nLength = m_strText.GetLength();
    int nStart = m_nPos;
    while (m_nPos < nLength && m_strDelimiters.Find(m_strText[m_nPos]) < 0)
        ++m_nPos;
    CString strToken = m_strText.Mid(nStart, m_nPos - nStart);
    if (m_nPos < nLength)
        ++m_nPos;
    return strToken;
}

CString CTokenizer::NextTokenQuoted(BOOL bQuoted, const CString& strDefault)
{
    int nLength = m_strText.GetLength();
    if (m_nPos >= nLength)
        return strDefault;
    if (!bQuoted)
        return NextToken();
    // For "a;b";c with the quotes included, the token is a;b, because delimiters inside the quotes
    // do not count. The cursor then skips from the closing quote past the next delimiter and
    // stands on c. A missing closing quote takes the rest of the text.
    int nQuote = m_strText.Find('"', m_nPos);
    m_nPos = nQuote < 0 ? nLength : nQuote + 1;
    int nEnd = m_strText.Find('"', m_nPos);
    if (nEnd < 0)
        nEnd = nLength;
    CString strToken = m_strText.Mid(m_nPos, nEnd - m_nPos);
    m_nPos = nEnd < nLength ? nEnd + 1 : nLength;
    while (m_nPos < nLength && m_strDelimiters.Find(m_strText[m_nPos]) < 0)
        ++m_nPos;
    if (m_nPos < nLength)
        ++m_nPos;
    return strToken;
}

int CTokenizer::NextInt(int nDefault)
{
    int n;
    // Only the start of the token must be a number: "12px" gives 12, while an empty token gives
    // the default.
    return sscanf(NextToken(), "%d", &n) == 1 ? n : nDefault;
}

long CTokenizer::NextLong(long nDefault)
{
    long n;
    return sscanf(NextToken(), "%ld", &n) == 1 ? n : nDefault;
}

float CTokenizer::NextFloat(float fDefault)
{
    CString strToken = NextToken();
    strToken.Replace(",", ".");
    float f;
    return sscanf(strToken, "%g", &f) == 1 ? f : fDefault;
}

double CTokenizer::NextDouble(double dDefault)
{
    CString strToken = NextToken();
    strToken.Replace(",", ".");
    double d;
    return sscanf(strToken, "%lg", &d) == 1 ? d : dDefault;
}

bool CTokenizer::NextBool(bool bDefault)
{
    CString strToken = NextToken();
    int n;
    // The number is tried first: "2" is true and "0" is false. Other words, such as "yes", give
    // the default.
    if (sscanf(strToken, "%d", &n) == 1)
        return n != 0;
    if (strToken.CompareNoCase("true") == 0)
        return true;
    if (strToken.CompareNoCase("false") == 0)
        return false;
    return bDefault;
}

bool CTokenizer::HasMoreTokens() const
{
    return m_nPos != m_strText.GetLength();
}

void CTokenizer::SetDelimiters(const CString& strDelimiters)
{
    m_strDelimiters = strDelimiters;
}

void CTokenizer::SetText(const CString& strText)
{
    m_strText = strText;
    m_nPos = 0;
}
