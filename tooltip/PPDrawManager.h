#pragma once
// CPPDrawManager: colour arithmetic, background fills by effect id (gradients and
// generated textures), frames and lines, tiling, blending, and bitmaps and icons drawn
// with image effects and a hard or soft shadow.
#include <windows.h>
#include "tooltip/CeXDib.h"

class CPPDrawManager
{
public:
    // Background effect ids.
    enum
    {
        EFFECT_TRANSPARENT = -1, EFFECT_SOLID = 0, EFFECT_HGRADIENT, EFFECT_VGRADIENT,
        EFFECT_HCGRADIENT, EFFECT_VCGRADIENT, EFFECT_3HGRADIENT, EFFECT_3VGRADIENT,
        EFFECT_NOISE, EFFECT_DIAGSHADE, EFFECT_HSHADE, EFFECT_VSHADE, EFFECT_HBUMP,
        EFFECT_VBUMP, EFFECT_SOFTBUMP, EFFECT_HARDBUMP, EFFECT_METAL
    };
    // Image effect flags.
    enum
    {
        IMAGE_EFFECT_GRAYEN = 0x0001, IMAGE_EFFECT_DARKEN = 0x0002, IMAGE_EFFECT_LIGHTEN = 0x0004,
        IMAGE_EFFECT_MONOCHROME = 0x0008, IMAGE_EFFECT_SHADOW = 0x0100,
        IMAGE_EFFECT_SOFT_SHADOW = 0x0200, IMAGE_EFFECT_INVERT = 0x8000
    };
    // Pen styles of frames and lines.
    enum { PEN_NULL = 0, PEN_SOLID, PEN_DASH, PEN_DOT, PEN_DASHDOT, PEN_DASHDOTDOT, PEN_DOUBLE };

    CPPDrawManager() = default;
    virtual ~CPPDrawManager() = default;
    CPPDrawManager(const CPPDrawManager&) = delete;
    CPPDrawManager& operator=(const CPPDrawManager&) = delete;

    static COLORREF GrayColor(COLORREF crColor);
    static COLORREF InvertColor(COLORREF crColor);
    static COLORREF DarkenColor(COLORREF crColor, double dFactor);
    static COLORREF LightenColor(COLORREF crColor, double dFactor);
    static COLORREF MixColors(COLORREF crFirst, double dFirst, COLORREF crSecond, double dSecond);

    static SIZE GetIconSize(HICON hIcon);
    static SIZE GetBitmapSize(HBITMAP hBitmap);

    void FillEffect(HDC hDC, int nEffect, LPCRECT lpRect, COLORREF crFirst, COLORREF crSecond,
                    COLORREF crThird, BYTE nGranularity = 5, int nBlendPercent = 0);
    void GradientFill(HDC hDC, int left, int top, int right, int bottom, COLORREF crStart,
                      COLORREF crEnd, BOOL bHorizontal);
    void DrawFrame(HDC hDC, LPCRECT lpRect, COLORREF crTopLeft, COLORREF crBottomRight,
                   int nPenStyle, int nWidth);
    void DrawFrame(HDC hDC, int left, int top, int right, int bottom, COLORREF crTopLeft,
                   COLORREF crBottomRight, int nPenStyle, int nWidth);
    void DrawLine(HDC hDC, int x1, int y1, int x2, int y2, COLORREF crColor, int nPenStyle, int nWidth);
    void TileBlt(HDC hDestDC, int x, int y, int nWidth, int nHeight, HDC hSrcDC, int xSrc, int ySrc,
                 int nTileWidth, int nTileHeight);
    void BlendBlt(HDC hDestDC, int x, int y, int nWidth, int nHeight, HDC hSrcDC, int xSrc, int ySrc,
                  int nPercent);
    // A new 32-bit bitmap the caller deletes, or null.
    HBITMAP MakeEffectBitmap(HBITMAP hBitmap, int nWidth, int nHeight, DWORD dwEffect,
                             BOOL bUseKey, COLORREF crKey, COLORREF crMono);
    void DrawShadow(HDC hDC, int x, int y, int nWidth, int nHeight, HBITMAP hMask, BOOL bSoft,
                    int nBlurWidth, int nBlurHeight);
    void DrawBitmap(HDC hDC, int x, int y, int nWidth, int nHeight, HBITMAP hBitmap, BOOL bUseKey,
                    COLORREF crKey, DWORD dwEffect, BOOL bShadow, int dxShadow, int dyShadow,
                    int nBlurWidth, int nBlurHeight, COLORREF crShadow);
    void DrawIcon(HDC hDC, int x, int y, int nWidth, int nHeight, HICON hIcon, DWORD dwEffect,
                  BOOL bShadow, int dxShadow, int dyShadow, int nBlurWidth, int nBlurHeight,
                  COLORREF crShadow);
    // A new icon of that size, or null.
    static HICON StretchIcon(HICON hIcon, int nWidth, int nHeight);

    // Darkens an area pixel by pixel: one factor per pixel, row by row.
    void DarkenByFactors(HDC hDC, int x, int y, int nWidth, int nHeight, const double* pFactors);
    // The factors of a shadow mask: soft as DrawShadow blurs it, hard the first byte / 255.
    // The caller frees the array with delete[]; null on failure.
    double* MaskToFactors(HBITMAP hMask, int nWidth, int nHeight, BOOL bSoft, int nBlurWidth,
                          int nBlurHeight);

private:
    void BuildTexture(int nEffect, int w, int h, COLORREF crFirst, COLORREF crSecond,
                      COLORREF crThird, BYTE nGranularity, int nBlendPercent);
    static double* ShadowFactors(const DWORD* pMask, int nWidth, int nHeight, BOOL bSoft,
                                 int nBlurWidth, int nBlurHeight);

    CCeXDib m_dib;
};
