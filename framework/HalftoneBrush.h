#pragma once
// The 50% grey pattern brush that trackers are drawn with (PATINVERT: drawing twice erases).
#include <windows.h>

inline HBRUSH AfxGetHalftoneBrush()
{
    static HBRUSH s_hBrush = nullptr;
    if (!s_hBrush) {
        WORD pattern[8];
        for (int i = 0; i < 8; ++i)
            pattern[i] = (WORD)(0x5555 << (i & 1));
        HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
        s_hBrush = ::CreatePatternBrush(hBitmap);
        ::DeleteObject(hBitmap);
    }
    return s_hBrush;
}
