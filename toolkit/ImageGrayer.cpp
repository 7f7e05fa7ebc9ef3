/*
 * Writes one output pixel per source pixel at the same index, so the destination needs room for
 * the whole source size.
 */
#include "toolkit/ImageGrayer.h"

BOOL CImageGrayer::ProcessPixels(const RGBX* pSrcPixels, CSize sizeSrc, RGBX* pDestPixels, CSize)
{
    size_t n = (size_t)sizeSrc.cx * sizeSrc.cy;
    for (size_t i = 0; i < n; ++i)
        pDestPixels[i] = IsKey(pSrcPixels[i]) ? pSrcPixels[i] : pSrcPixels[i].Gray();
    return TRUE;
}
