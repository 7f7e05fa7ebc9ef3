#pragma once
// CImageHigh: raises (or, with a negative amount, lowers) the lightness of every pixel
// but the key, clamped to 0-1.
#include "toolkit/32BitImageProcessor.h"

class CImageHigh : public C32BitImageProcessor
{
public:
    explicit CImageHigh(float fAmount) : m_fAmount(fAmount) {}
    BOOL ProcessPixels(const RGBX* pSrcPixels, CSize sizeSrc, RGBX* pDestPixels, CSize sizeDest) override;

private:
    float m_fAmount;
};
