#pragma once
// CGradient: a gradient of several colours, computed as bands of one colour each and
// painted along one of four directions.
#include <windows.h>
#include <vector>
#include "framework/Array.h"
#include "framework/DC.h"
#include "framework/Palette.h"

struct ColorBand
{
    COLORREF color;
    int length;
};
typedef std::vector<ColorBand> ColorBandList;

class CGradient
{
public:
    enum { kMaxPaletteBands = 236 };
    CGradient();
    virtual ~CGradient() = default;

    // Paints the part from..to (-1: the whole extent) of the rectangle's gradient.
    virtual void Draw(CDC* pDC, const CRect& rect, int nFrom = 0, int nTo = -1, int nShift = 0);
    virtual void CalcShiftedGradient(ColorBandList& bands, int nShift, int nLength, int nFrom, int nTo, int nMaxBands);
    virtual void CalcGradient(ColorBandList& bands, int nLength, int nFrom, int nTo, int nMaxBands);
    virtual void CalcSegment(ColorBandList& bands, COLORREF crA, COLORREF crB, int nLength, int nFrom, int nTo, int nMaxBands);

    // At least two colours, with equal shares.
    void SetColors(int nCount, const COLORREF* pColors);
    void AddColor(COLORREF cr);
    void SetShares(const double* pShares, int nCount);
    INT_PTR GetColorCount() const { return m_Colors.GetSize(); }
    double GetShare(INT_PTR nSegment) const { return m_Shares[nSegment]; }
    void SetDirection(int nDirection) { m_nDirection = nDirection; }
    int GetDirection() const { return m_nDirection; }
    void SetStretch(float fStretch) { m_fStretch = fStretch < 1.0f ? 1.0f : fStretch; }
    float GetStretch() const { return m_fStretch; }
    void GetFirstColors(COLORREF& crFirst, COLORREF& crSecond) const;
    // The palette of the gradient's colours (at most 236 entries), created when asked for.
    CPalette* GetPalette();
    // On palette devices, draw with the gradient's own palette.
    void SetUsePalette(BOOL bUse) { m_bUsePalette = bUse; }
    // A palette (version 0x300) of the first 236 colours of the DIB colour table selected into
    // a palette device's context; FALSE when the context holds no colour table.
    static BOOL CreatePaletteFromColorTable(CDC* pDC, CPalette& palette);

protected:
    CArray<COLORREF, COLORREF> m_Colors;
    CArray<double, double> m_Shares;   // per segment, in percent, total 100
    int m_nDirection = 0;              // 0 left to right, 1 right to left, 2 top down, 3 bottom up
    float m_fStretch = 1.0f;
    CPalette m_palette;
    BOOL m_bUsePalette = FALSE;
};
