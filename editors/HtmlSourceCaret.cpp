/*
 * Works out where a caret in HTML source belongs, as plain calculations on text and offsets. An
 * edit that rewrites the page needs two steps: a caret becomes a count of units into a text node,
 * and that node and count become a position in the newly written text.
 */
#include "editors/HtmlSourceCaret.h"
#include <algorithm>
#include <cctype>
#include "framework/DomNode.h"
#include "framework/DomSerializer.h"

long CHtmlSourceCaret::OutsideTag(const CString& strText, long nCaret)
{
    if (nCaret <= 0 || nCaret >= strText.GetLength())
        return nCaret;
    const CString strBefore = strText.Left((int)nCaret);
    const int nOpen = strBefore.ReverseFind('<');
    // A ">" after the last "<" means that tag has already closed before the caret.
    if (nOpen < 0 || strBefore.ReverseFind('>') > nOpen)
        return nCaret;
    // A "<" that opens no tag is text.
    const unsigned char cNext = (unsigned char)strText[nOpen + 1];
    if (!isalpha(cNext) && cNext != '/' && cNext != '!' && cNext != '?')
        return nCaret;
    const int nClose = strText.Find('>', (int)nCaret);
    return nClose < 0 ? nCaret : nClose + 1;
}

size_t CHtmlSourceCaret::UnitsInto(const CString& strSource, long nTextStart, long nCaret)
{
    size_t nUnits = 0;
    nCaret = std::min<long>(nCaret, strSource.GetLength());
    for (long i = std::max<long>(nTextStart, 0); i < nCaret; i++, nUnits++)
    {
        if (strSource[(int)i] != '&')
            continue;
        long nEnd = i + 1;
        while (nEnd < strSource.GetLength() && (isalnum((unsigned char)strSource[(int)nEnd]) || strSource[(int)nEnd] == '#'))
            nEnd++;
        if (nEnd < strSource.GetLength() && strSource[(int)nEnd] == ';' && nEnd > i + 1)
        {
            // With "a&amp;b" from 0, caret 5 gives 1 unit, while caret 6 gives 2.
            if (nEnd >= nCaret)
                break;  // the caret inside the reference: before its unit
            i = nEnd;
        }
    }
    return nUnits;
}

long CHtmlSourceCaret::InWrittenPage(const CDomNode* pHtml, const CDomNode* pAt, size_t nInto,
                                     const CString& strWritten)
{
    if (!pHtml || !pAt || !pHtml->Contains(pAt))
        return -1;
    const size_t nWritten = CDomSerializer::WrittenOffset(pHtml, true, pAt, nInto);
    if (nWritten == std::wstring::npos || nWritten > (size_t)strWritten.GetLength())
        return -1;
    // Written with "\r\n", shown with "\r".
    long nBreaks = 0;
    // Only pairs wholly before the offset count: in "a\r\nb", offset 3 becomes position 2.
    for (size_t i = 1; i < nWritten; i++)
        if (strWritten[(int)i - 1] == '\r' && strWritten[(int)i] == '\n')
            nBreaks++;
    return (long)nWritten - nBreaks;
}
