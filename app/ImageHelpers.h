#pragma once
// Image lists from bitmap resources whose background colour is replaced.
#include <windows.h>
#include "framework/Types.h"

class CImageList;

// Gives every 3-byte pixel (blue, green, red) that equals the first one in memory the given colour.
// Rows are nStride bytes apart; the padding at their ends is left alone.
void ReplacePixelBackground(BYTE* pBits, int nWidth, int nHeight, int nStride, COLORREF clrNew);
// The same over a 24-bit DIB section; FALSE for any other bitmap. The second colour is unused.
BOOL ReplaceBitmapBackground(HBITMAP hBitmap, COLORREF clrUnused, COLORREF clrNew);
// Loads the bitmap resource as a section, replaces its background and fills the list with it.
BOOL CreateImageListFromBitmap(UINT nBitmapId, CImageList& imageList, int cx, int cy, UINT nFlags, int nInitial,
                               COLORREF clrUnused, COLORREF clrBackground);
