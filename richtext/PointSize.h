// Font sizes as the format bar shows and reads them: point texts over twips.
#pragma once

#include "framework/String.h"

class CPointSize
{
public:
    enum { kEmpty = -1, kNotANumber = -2 };

    // 240 -> "12", 230 -> "11.5"; a negative size gives "".
    static CString TwipsToPointText(int nTwips);
    // Twips of a typed size: kEmpty for blanks only, kNotANumber for anything but a
    // number between blanks, 0 for a negative number, else points times 20 truncated.
    static int ParseTwips(const CString& strText);
    // A size the bar may apply: 1 to 1638 points.
    static BOOL IsValidTwips(int nTwips) { return nTwips >= 20 && nTwips <= 32760; }
};
