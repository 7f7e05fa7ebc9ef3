#pragma once
// C32BitImageProcessor: turns one block of 32-bit top-down pixels into another; the
// base copies. A colour key, when enabled, names pixels that processors leave alone.
#include <windows.h>
#include "framework/Types.h"

// One pixel of a top-down 32-bit DIB: blue, green, red and a byte set to 0.
struct RGBX
{
    BYTE btBlue = 0, btGreen = 0, btRed = 0, btUnused = 0;

    RGBX() = default;
    RGBX(BYTE red, BYTE green, BYTE blue) : btBlue(blue), btGreen(green), btRed(red) {}
    explicit RGBX(COLORREF color) : btBlue(GetBValue(color)), btGreen(GetGValue(color)), btRed(GetRValue(color)) {}
    // (blue + 6 x green + 3 x red) / 10 in all three colour bytes
    RGBX Gray() const
    {
        BYTE g = (BYTE)((btBlue + 6 * btGreen + 3 * btRed) / 10);
        return RGBX(g, g, g);
    }
    bool Equals(const RGBX& o) const { return btRed == o.btRed && btGreen == o.btGreen && btBlue == o.btBlue; }
};
static_assert(sizeof(RGBX) == 4, "a DIB pixel");

class C32BitImageProcessor
{
public:
    explicit C32BitImageProcessor(BOOL bWeightingEnabled = FALSE) : m_bWeightingEnabled(bWeightingEnabled) {}
    virtual ~C32BitImageProcessor() = default;

    virtual CSize CalcDestSize(CSize sizeSrc) { return sizeSrc; }
    virtual BOOL ProcessPixels(const RGBX* pSrcPixels, CSize sizeSrc, RGBX* pDestPixels, CSize sizeDest);

    void SetColorKey(BYTE red, BYTE green, BYTE blue);
    void SetColorKey(COLORREF color) { SetColorKey(GetRValue(color), GetGValue(color), GetBValue(color)); }
    BOOL IsKey(const RGBX& pixel) const { return m_bKeyEnabled && pixel.Equals(m_key); }

protected:
    RGBX m_key;
    BOOL m_bKeyEnabled = FALSE;
    BOOL m_bWeightingEnabled;
};
