/*
 * Turns twips, twentieths of a point, into text rounded to half points, and typed text back into
 * twips.
 */
#include "richtext/PointSize.h"
#include <cstdlib>

CString CPointSize::TwipsToPointText(int nTwips)
{
    CString text;
    if (nTwips < 0)
        return text;
    // Rounds to the nearest half point: 233 gives 23 and "11.5", 236 gives 24 and "12".
    long nHalfPoints = (nTwips + 5) / 10;
    if (nHalfPoints % 2 == 0)
        text.Format("%ld", (long)((nTwips + 5) / 20));
    else
        text.Format("%.1f", nHalfPoints * 0.5);
    return text;
}

int CPointSize::ParseTwips(const CString& strText)
{
    const char* p = strText;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == '\0')
        return kEmpty;
    char* pEnd = nullptr;
    double dPoints = strtod(p, &pEnd);
    if (pEnd == p)
        return kNotANumber;
    while (*pEnd == ' ' || *pEnd == '\t')
        ++pEnd;
    if (*pEnd != '\0')
        return kNotANumber;
    if (dPoints < 0)
        return 0;
    // Converting a double beyond the range of int is undefined, so larger sizes stop at its
    // maximum.
    if (dPoints * 20 > 2147483647.0)
        return 2147483647;
    return (int)(dPoints * 20);
}
