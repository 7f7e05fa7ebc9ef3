/*
 * Shifts lightness through CHlsColor and converts back to RGB. Each pixel is copied first, so a
 * skipped one keeps its source value.
 */
#include "toolkit/ImageHigh.h"
#include <algorithm>
#include "toolkit/HlsColor.h"

BOOL CImageHigh::ProcessPixels(const RGBX* pSrcPixels, CSize sizeSrc, RGBX* pDestPixels, CSize)
{
    size_t n = (size_t)sizeSrc.cx * sizeSrc.cy;
    for (size_t i = 0; i < n; ++i) {
        const RGBX& src = pSrcPixels[i];
        pDestPixels[i] = src;
        if (IsKey(src))
            continue;
        CHlsColor hls(src.btRed, src.btGreen, src.btBlue);
        float lightness = hls.GetLightness();
        // White cannot be raised nor black lowered, so both skip the conversion. Lightness 0.9
        // with an amount of 0.2 stops at 1.
        if (m_fAmount > 0 && lightness < 1)
            hls.SetLightness(std::min(1.0f, lightness + m_fAmount));
        else if (m_fAmount < 0 && lightness > 0)
            hls.SetLightness(std::max(0.0f, lightness + m_fAmount));
        else
            continue;
        pDestPixels[i] = RGBX(hls.GetRed(), hls.GetGreen(), hls.GetBlue());
    }
    return TRUE;
}
