/*
 * Finds plain text or a regular expression in a text buffer and builds the replacement for a
 * regular-expression hit. Find clamps the range and hands it to FindRegex or FindPlain, which take
 * nFrom > nTo as a backward search. Both fold case through the table that FoldTable gives. A
 * regular-expression hit leaves its tags behind as buffer positions, and Substitute reads the text
 * at those positions, so it has to run before the buffer changes.
 */
#include "scilexer/TextSearch.h"
#include "scilexer/ScintillaMessages.h"

#include <windows.h>
#include <algorithm>

// Both tables are built once, on the first call, but the code page is asked on each call, so a
// change of it takes effect at once. In UTF-8 the bytes from 128 up are parts of longer characters
// and map to themselves; folding them singly would let different characters match.
const unsigned char* CTextSearch::FoldTable() const
{
    static unsigned char ansi[256], ascii[256];
    static bool bReady = false;
    if (!bReady)
    {
        for (int c = 0; c < 256; ++c)
            ansi[c] = ascii[c] = (unsigned char)((c >= 'A' && c <= 'Z') ? c + 32 : c);
        CharLowerBuffA((char*)ansi + 128, 128);
        bReady = true;
    }
    return m_buffer.CodePage() == SC_CP_UTF8 ? ascii : ansi;
}

bool CTextSearch::IsWholeWordAt(int nStart, int nEnd, int nFlags) const
{
    // a hit may not cut a word: at its start and at its end a word character
    // next to a word character fails
    bool bCutsStart = m_buffer.IsWordChar(nStart - 1) && m_buffer.IsWordChar(nStart);
    bool bCutsEnd = m_buffer.IsWordChar(nEnd - 1) && m_buffer.IsWordChar(nEnd);
    if ((nFlags & SCFIND_WHOLEWORD) && (bCutsStart || bCutsEnd))
        return false;
    return !((nFlags & SCFIND_WORDSTART) && bCutsStart);
}

int CTextSearch::FindPlain(int nFrom, int nTo, const std::string& strText, int nFlags)
{
    int nLength = (int)strText.size();
    bool bBackward = nFrom > nTo;
    int nLow = std::min(nFrom, nTo), nHigh = std::max(nFrom, nTo);
    // An empty text finds nothing, and a range shorter than the text has no room for it.
    if (nLength == 0 || nHigh - nLow < nLength)
        return kNotFound;
    const unsigned char* pFold = FoldTable();
    bool bMatchCase = (nFlags & SCFIND_MATCHCASE) != 0;
    const char* pText = m_buffer.RangePointer(nLow, nHigh - nLow);
    const unsigned char* pKey = (const unsigned char*)strText.data();
    auto matches = [&](int nAt) {
        const unsigned char* pAt = (const unsigned char*)pText + (nAt - nLow);
        if (bMatchCase)
            return memcmp(pAt, pKey, nLength) == 0;
        for (int i = 0; i < nLength; ++i)
            if (pFold[pAt[i]] != pFold[pKey[i]])
                return false;
        return true;
    };
    auto accept = [&](int nAt) {
        // The bytes can match in the middle of a multi-byte character, so the hit must also start
        // where MoveOutsideChar leaves it alone.
        return matches(nAt) && nAt == m_buffer.MoveOutsideChar(nAt, false) && IsWholeWordAt(nAt, nAt + nLength, nFlags);
    };
    if (!bBackward)
    {
        for (int nAt = nLow; nAt <= nHigh - nLength; ++nAt)
        {
            if (bMatchCase)
            {
                // The count is the number of starts left: in the range 0 to 10 a text of 3 bytes
                // can start at 0 to 7, so from 0 memchr looks at 8 bytes.
                const void* pHit = memchr(pText + (nAt - nLow), pKey[0], nHigh - nLength + 1 - nAt);
                if (!pHit)
                    return kNotFound;
                nAt = nLow + (int)((const char*)pHit - pText);
            }
            if (accept(nAt))
                return nAt;
        }
    }
    else
    {
        for (int nAt = nHigh - nLength; nAt >= nLow; --nAt)
            if (accept(nAt))
                return nAt;
    }
    return kNotFound;
}

int CTextSearch::FindRegex(int nFrom, int nTo, const char* pText, int nLength, int nFlags, int* pEnd)
{
    if (!m_regex.Compile(pText, nLength, (nFlags & SCFIND_MATCHCASE) != 0, FoldTable()))
        return kInvalid;
    bool bBackward = nFrom > nTo;
    int nLow = std::min(nFrom, nTo), nHigh = std::max(nFrom, nTo);
    int nFirstLine = m_buffer.LineFromPosition(nLow), nLastLine = m_buffer.LineFromPosition(nHigh);
    int nStep = bBackward ? -1 : 1;
    for (int nLine = bBackward ? nLastLine : nFirstLine; bBackward ? nLine >= nFirstLine : nLine <= nLastLine;
         nLine += nStep)
    {
        int nLineStart = m_buffer.LineStart(nLine);
        int nLineEnd = std::min(m_buffer.LineEnd(nLine), nHigh);
        // The matcher gets the whole line, with the start as an offset, even where the range
        // begins or ends inside the line.
        const char* pLine = m_buffer.RangePointer(nLineStart, m_buffer.LineEnd(nLine) - nLineStart);
        int nLineLength = m_buffer.LineEnd(nLine) - nLineStart;
        int nFromOffset = std::max(nLow - nLineStart, 0);
        int nFound = -1, nFoundEnd = -1;
        int tagStart[CRegexSearch::kMaxTags], tagEnd[CRegexSearch::kMaxTags];
        // An offset equal to the length is still tried, so that an empty match at the end of the
        // line can be found.
        while (nFromOffset <= nLineLength)
        {
            CRegexSearch::EResult result = m_regex.Execute(pLine, nLineLength, nFromOffset);
            if (result == CRegexSearch::kGaveUp)
                return kInvalid;
            // A hit that leaves the range ends the work on this line; going backwards, a hit kept
            // from an earlier round still stands.
            if (result != CRegexSearch::kMatch || nLineStart + m_regex.m_tagEnd[0] > nLineEnd ||
                nLineStart + m_regex.m_tagStart[0] > nHigh)
                break;
            nFound = nLineStart + m_regex.m_tagStart[0];
            nFoundEnd = nLineStart + m_regex.m_tagEnd[0];
            // Going backwards, Execute runs again on the same m_regex, so the tags of this hit are
            // set aside first.
            std::copy(m_regex.m_tagStart, m_regex.m_tagStart + CRegexSearch::kMaxTags, tagStart);
            std::copy(m_regex.m_tagEnd, m_regex.m_tagEnd + CRegexSearch::kMaxTags, tagEnd);
            if (!bBackward)
                break;
            nFromOffset = m_regex.m_tagStart[0] + 1;  // the last hit of the line wins going backwards
        }
        if (nFound >= 0)
        {
            for (int i = 0; i < CRegexSearch::kMaxTags; ++i)
            {
                // Offsets in the line become positions in the buffer, and -1 still marks a tag
                // without text.
                m_tagStart[i] = tagStart[i] < 0 ? -1 : nLineStart + tagStart[i];
                m_tagEnd[i] = tagEnd[i] < 0 ? -1 : nLineStart + tagEnd[i];
            }
            m_bHasTags = true;
            *pEnd = nFoundEnd;
            return nFound;
        }
    }
    return kNotFound;
}

int CTextSearch::Find(int nFrom, int nTo, const char* pText, int nLength, int nFlags, int* pEnd)
{
    int nDummy = 0;
    if (!pEnd)
        pEnd = &nDummy;
    if (!pText || nLength < 0)
        return kNotFound;
    nFrom = m_buffer.Clamp(nFrom);
    nTo = m_buffer.Clamp(nTo);
    if (nFlags & SCFIND_REGEXP)
        return FindRegex(nFrom, nTo, pText, nLength, nFlags, pEnd);
    int nHit = FindPlain(nFrom, nTo, std::string(pText, nLength), nFlags);
    if (nHit >= 0)
        *pEnd = nHit + nLength;
    return nHit;
}

std::string CTextSearch::Substitute(const char* pText, int nLength) const
{
    std::string strOut;
    for (int i = 0; i < nLength; ++i)
    {
        char ch = pText[i];
        // One digit is taken, so "\12" is tag 1 followed by a "2". A tag without text adds
        // nothing, two backslashes give one, and a backslash before another character or at the
        // end is copied as it is.
        if (ch == '\\' && i + 1 < nLength && pText[i + 1] >= '0' && pText[i + 1] <= '9')
        {
            int nTag = pText[++i] - '0';
            if (m_bHasTags && m_tagStart[nTag] >= 0 && m_tagEnd[nTag] >= m_tagStart[nTag])
                strOut += m_buffer.GetRange(m_tagStart[nTag], m_tagEnd[nTag] - m_tagStart[nTag]);
        }
        else if (ch == '\\' && i + 1 < nLength && pText[i + 1] == '\\')
            strOut += pText[++i];
        else
            strOut += ch;
    }
    return strOut;
}
