/*
 * Copies a block of 32-bit pixels unchanged and stores the colour key, which is enabled as it is
 * set.
 */
#include "toolkit/32BitImageProcessor.h"
#include <cstring>

BOOL C32BitImageProcessor::ProcessPixels(const RGBX* pSrcPixels, CSize sizeSrc, RGBX* pDestPixels, CSize)
{
    memcpy(pDestPixels, pSrcPixels, (size_t)sizeSrc.cx * sizeSrc.cy * sizeof(RGBX));
    return TRUE;
}

void C32BitImageProcessor::SetColorKey(BYTE red, BYTE green, BYTE blue)
{
    m_key = RGBX(red, green, blue);
    m_bKeyEnabled = TRUE;
}
