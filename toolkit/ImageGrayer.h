#pragma once
// CImageGrayer: every pixel but the key becomes its grey value.
#include "toolkit/32BitImageProcessor.h"

class CImageGrayer : public C32BitImageProcessor
{
public:
    BOOL ProcessPixels(const RGBX* pSrcPixels, CSize sizeSrc, RGBX* pDestPixels, CSize sizeDest) override;
};
