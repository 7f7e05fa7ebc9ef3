// The format bar's zoom list: its 58 percentages and the ratios the editor is given.
#pragma once

#include "framework/String.h"

class CZoomList
{
public:
    enum { kCount = 58, kDefaultIndex = 43 };  // 43 is "100%"

    // "1000%" first, "10%" last.
    static const char* Text(int nIndex);
    // The ratio of a percentage of the list; FALSE for any other number.
    static BOOL RatioOf(int nPercent, int& nNumerator, int& nDenominator);
    // The percentage text (without "%") of a ratio the editor reports; "100" for one it never gets.
    static CString TextFromRatio(int nNumerator, int nDenominator);
    // The index of a percentage text without "%"; the default index when it is not listed.
    static int IndexFromText(const CString& strPercent);
    // The leading decimal number of a combo text such as "125%"; 0 when there is none.
    static int LeadingNumber(const CString& strText);
};
