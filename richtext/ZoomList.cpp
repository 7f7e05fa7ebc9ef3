/*
 * Translates between the zoom texts of the list, their percentages and the ratios given to the
 * editor. Two tables hold everything: the texts in display order and the percentages with a ratio
 * other than p/100. RatioOf and TextFromRatio read the second table in opposite directions, so
 * both follow a change to it.
 */
#include "richtext/ZoomList.h"
#include <cstdlib>

namespace
{
// The order is part of the interface: indexes refer to it, and kDefaultIndex must go on pointing
// at "100%".
const char* const kTexts[CZoomList::kCount] = {
    "1000%", "750%", "500%", "490%", "480%", "470%", "460%", "450%", "440%", "430%", "420%", "410%",
    "400%", "390%", "380%", "370%", "360%", "350%", "340%", "330%", "320%", "310%", "300%", "290%",
    "280%", "270%", "260%", "250%", "240%", "230%", "220%", "210%", "200%", "190%", "180%", "170%",
    "160%", "150%", "140%", "130%", "125%", "120%", "110%", "100%", "95%", "90%", "85%", "80%",
    "75%", "70%", "60%", "50%", "40%", "30%", "25%", "20%", "15%", "10%",
};

// Percentages the editor is given as a reduced ratio; the others go as p/100.
struct CReduced
{
    int nPercent, nNumerator, nDenominator;
};
// Not all are in lowest terms, such as 8/10 and 22/20. TextFromRatio compares both numbers
// exactly, so a ratio must come back as it was given.
const CReduced kReduced[] = {
    { 10, 1, 10 }, { 25, 1, 4 }, { 50, 1, 2 }, { 70, 7, 10 }, { 75, 3, 4 }, { 80, 8, 10 },
    { 85, 17, 20 }, { 90, 9, 10 }, { 95, 19, 20 }, { 100, 1, 1 }, { 110, 22, 20 }, { 125, 25, 20 },
    { 150, 3, 2 }, { 200, 2, 1 }, { 250, 5, 2 }, { 300, 3, 1 }, { 400, 4, 1 }, { 500, 5, 1 },
    { 750, 15, 2 }, { 1000, 10, 1 },
};
}

const char* CZoomList::Text(int nIndex)
{
    return nIndex >= 0 && nIndex < kCount ? kTexts[nIndex] : "";
}

BOOL CZoomList::RatioOf(int nPercent, int& nNumerator, int& nDenominator)
{
    CString text;
    text.Format("%d", nPercent);
    // IndexFromText answers an unlisted number with the default index, so the text found there is
    // compared again: 33 leads to "100%", which is not "33%", and is refused.
    if (text + "%" != kTexts[IndexFromText(text)])
        return FALSE;
    nNumerator = nPercent;
    nDenominator = 100;
    for (const CReduced& r : kReduced)
        if (r.nPercent == nPercent) {
            nNumerator = r.nNumerator;
            nDenominator = r.nDenominator;
        }
    return TRUE;
}

CString CZoomList::TextFromRatio(int nNumerator, int nDenominator)
{
    CString text;
    // Percentages without an entry in the table were given as p/100, so the numerator is the
    // answer: 130/100 gives "130".
    if (nDenominator == 100) {
        text.Format("%d", nNumerator);
        return text;
    }
    // 17/20 is found here as "85". What matches no entry falls through to the numerator tests.
    for (const CReduced& r : kReduced)
        if (r.nNumerator == nNumerator && r.nDenominator == nDenominator) {
            text.Format("%d", r.nPercent);
            return text;
        }
    if (nNumerator == 10)
        return "10";
    if (nNumerator == 25)
        return "25";
    return "100";
}

int CZoomList::IndexFromText(const CString& strPercent)
{
    for (int i = 0; i < kCount; ++i)
        if (strPercent + "%" == kTexts[i])
            return i;
    return kDefaultIndex;
}

int CZoomList::LeadingNumber(const CString& strText)
{
    // atoi stops at the first character that is no digit, so a "%" does no harm.
    return atoi(strText);
}
