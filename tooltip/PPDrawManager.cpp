/*
 * Draws through GDI: colour arithmetic, gradient and texture fills, frames and lines, tiled and
 * blended copies, and bitmaps or icons with effects and shadows. Pixel effects copy an area or a
 * bitmap into a 32-bit DIB section, change the pixels in memory and blit the result back. A
 * picture is split by MakeEffectBitmap into a mask and a colour part, which are ANDed and ORed
 * onto the target; its shadow is laid down first, as factors that darken what is already there.
 * Textures are built in the shared m_dib, whose contents each new texture replaces. A bitmap can
 * be selected into one DC at a time, so the work DCs live in short scopes that end before the
 * bitmap is used again or deleted.
 */
#include "tooltip/PPDrawManager.h"
#include <cstdlib>
#include <new>

namespace {

// A 32-bit top-down DIB section: pixel (x, y) is pBits[y * width + x], blue in the first byte.
HBITMAP Create32(int nWidth, int nHeight, DWORD** ppBits)
{
    *ppBits = nullptr;
    // A null result also covers empty sizes, so callers that test the handle need no size check of
    // their own. The caller deletes the bitmap.
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = nWidth;
    // The negative height is what makes the rows run from the top down.
    bmi.bmiHeader.biHeight = -nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap && !pBits)
    {
        ::DeleteObject(hBitmap);
        return nullptr;
    }
    *ppBits = (DWORD*)pBits;
    return hBitmap;
}

// A memory DC with one object selected for its lifetime.
class CWorkDC
{
public:
    CWorkDC(HDC hLike, HGDIOBJ hObject) : m_hDC(::CreateCompatibleDC(hLike))
    {
        // The object selected before is kept because the destructor must put it back: a bitmap
        // still selected into a DC cannot be deleted.
        if (m_hDC && hObject)
            m_hOld = ::SelectObject(m_hDC, hObject);
    }
    ~CWorkDC()
    {
        if (m_hDC)
        {
            if (m_hOld)
                ::SelectObject(m_hDC, m_hOld);
            ::DeleteDC(m_hDC);
        }
    }
    CWorkDC(const CWorkDC&) = delete;
    CWorkDC& operator=(const CWorkDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld = nullptr;
};

// A 32-bit copy of an area of a DC.
HBITMAP CopyArea(HDC hDC, int x, int y, int nWidth, int nHeight, DWORD** ppBits)
{
    // The caller owns the copy and reads its pixels through *ppBits. GDI may queue the blit, so it
    // is flushed before the function returns; otherwise the memory could still hold old pixels.
    HBITMAP hBitmap = Create32(nWidth, nHeight, ppBits);
    if (!hBitmap)
        return nullptr;
    CWorkDC work(hDC, hBitmap);
    if (!(HDC)work || !::BitBlt(work, 0, 0, nWidth, nHeight, hDC, x, y, SRCCOPY))
    {
        ::DeleteObject(hBitmap);
        return nullptr;
    }
    ::GdiFlush();
    return hBitmap;
}

void PutArea(HDC hDC, int x, int y, int nWidth, int nHeight, HBITMAP hBitmap)
{
    CWorkDC work(hDC, hBitmap);
    if ((HDC)work)
        ::BitBlt(hDC, x, y, nWidth, nHeight, work, 0, 0, SRCCOPY);
}

// COLORREF (red first) to the 32-bit pixel layout (blue first) and back: the same swap.
DWORD SwapRB(DWORD v)
{
    // Red as a COLORREF, 0x0000FF, becomes 0xFF0000, and a second swap turns it back. The top byte
    // is dropped.
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// Cuts the fraction off instead of rounding: 127.9 gives 127.
BYTE ClampByte(double v)
{
    return (BYTE)(v > 255.0 ? 255 : v < 0.0 ? 0 : (int)v);
}

// PEN_DOUBLE and unknown values come out solid; the callers draw the second line of a double pen
// themselves. GDI honours the dashed styles only for pens one pixel wide.
int PenStyleOf(int nPenStyle)
{
    switch (nPenStyle)
    {
    case CPPDrawManager::PEN_DASH: return PS_DASH;
    case CPPDrawManager::PEN_DOT: return PS_DOT;
    case CPPDrawManager::PEN_DASHDOT: return PS_DASHDOT;
    case CPPDrawManager::PEN_DASHDOTDOT: return PS_DASHDOTDOT;
    default: return PS_SOLID;
    }
}

// Bends a straight ramp into one that is flat in the middle and steep at the ends: 127 gives 125,
// 64 gives 16, 20 gives 0. The sign is kept.
int Cube(int v)
{
    return v * v * v / 16384;
}

}  // namespace

// The weighted sum is cut to a whole number: pure red gives 0.299 * 255 = 76.2, so 76 in each
// channel.
COLORREF CPPDrawManager::GrayColor(COLORREF crColor)
{
    const int g = (int)(0.299 * GetRValue(crColor) + 0.587 * GetGValue(crColor) + 0.114 * GetBValue(crColor));
    const BYTE b = (BYTE)g;
    return RGB(b, b, b);
}

COLORREF CPPDrawManager::InvertColor(COLORREF crColor)
{
    return RGB(255 - GetRValue(crColor), 255 - GetGValue(crColor), 255 - GetBValue(crColor));
}

// The factor is the share of brightness kept: 0.75 turns 200 into 150, and 0 gives black. A factor
// of 1 or one out of range returns the colour unchanged, which DarkenByFactors relies on for
// pixels without shadow.
COLORREF CPPDrawManager::DarkenColor(COLORREF crColor, double dFactor)
{
    if (dFactor < 0.0 || dFactor >= 1.0)
        return crColor & 0xFFFFFF;
    return RGB((BYTE)(GetRValue(crColor) * dFactor), (BYTE)(GetGValue(crColor) * dFactor),
               (BYTE)(GetBValue(crColor) * dFactor));
}

// Scales each channel up by the factor, so black stays black: 0.25 turns 200 into 250, while 220
// would reach 275 and is held at 255. Factors outside 0 to 1, and 0 itself, change nothing.
COLORREF CPPDrawManager::LightenColor(COLORREF crColor, double dFactor)
{
    if (dFactor <= 0.0 || dFactor > 1.0)
        return crColor & 0xFFFFFF;
    return RGB(ClampByte(GetRValue(crColor) * (1.0 + dFactor)), ClampByte(GetGValue(crColor) * (1.0 + dFactor)),
               ClampByte(GetBValue(crColor) * (1.0 + dFactor)));
}

// The weights need not add up to 1; sums outside a byte are clamped. Each channel is treated
// alike, so BlendBlt can pass raw pixels with blue first and get the same order back.
COLORREF CPPDrawManager::MixColors(COLORREF crFirst, double dFirst, COLORREF crSecond, double dSecond)
{
    return RGB(ClampByte(GetRValue(crFirst) * dFirst + GetRValue(crSecond) * dSecond),
               ClampByte(GetGValue(crFirst) * dFirst + GetGValue(crSecond) * dSecond),
               ClampByte(GetBValue(crFirst) * dFirst + GetBValue(crSecond) * dSecond));
}

SIZE CPPDrawManager::GetIconSize(HICON hIcon)
{
    SIZE sz = {0, 0};
    ICONINFO ii;
    if (!hIcon || !::GetIconInfo(hIcon, &ii))
        return sz;
    // For an icon the hotspot is reported at its centre, so twice the hotspot is the size: 16
    // gives 32.
    sz.cx = (LONG)ii.xHotspot * 2;
    sz.cy = (LONG)ii.yHotspot * 2;
    // GetIconInfo hands out new bitmaps that belong to the caller; left alone, they would leak on
    // each call.
    if (ii.hbmColor)
        ::DeleteObject(ii.hbmColor);
    if (ii.hbmMask)
        ::DeleteObject(ii.hbmMask);
    return sz;
}

SIZE CPPDrawManager::GetBitmapSize(HBITMAP hBitmap)
{
    SIZE sz = {0, 0};
    BITMAP bm;
    if (hBitmap && ::GetObjectA(hBitmap, sizeof(bm), &bm))
    {
        sz.cx = bm.bmWidth;
        sz.cy = bm.bmHeight;
    }
    return sz;
}

// Paints 64 solid bands, each a step further from the start colour to the end colour. Works across
// for bHorizontal and down otherwise; an empty or reversed range paints nothing.
void CPPDrawManager::GradientFill(HDC hDC, int left, int top, int right, int bottom, COLORREF crStart,
                                  COLORREF crEnd, BOOL bHorizontal)
{
    const int nStart = bHorizontal ? left : top;
    const int nLength = bHorizontal ? right - left : bottom - top;
    for (int k = 0; k < 64; k++)
    {
        // Both edges come from the same formula, so bands meet without gaps and the last ends at
        // the full length. For length 100, band 0 covers 0 to 1 and band 1 covers 1 to 3.
        const int from = nStart + (int)(((long long)nLength * k) >> 6);
        const int to = nStart + (int)(((long long)nLength * (k + 1)) >> 6);
        // Ranges shorter than 64 pixels leave some bands empty.
        if (to <= from)
            continue;
        // The last band has k = 63, so it stops just short of the end colour: from 0 to 255 it
        // reaches 63 * 255 / 64 = 251.
        const COLORREF cr = RGB(((64 - k) * GetRValue(crStart) + k * GetRValue(crEnd)) >> 6,
                                ((64 - k) * GetGValue(crStart) + k * GetGValue(crEnd)) >> 6,
                                ((64 - k) * GetBValue(crStart) + k * GetBValue(crEnd)) >> 6);
        RECT rc = bHorizontal ? RECT{from, top, to, bottom} : RECT{left, from, right, to};
        HBRUSH hBrush = ::CreateSolidBrush(cr);
        ::FillRect(hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
    }
}

// The plain and centred gradients use the first and third colours only; the three-colour gradients
// and the textures use all of them. Granularity and blend percentage matter to the textures alone.
void CPPDrawManager::FillEffect(HDC hDC, int nEffect, LPCRECT lpRect, COLORREF crFirst, COLORREF crSecond,
                                COLORREF crThird, BYTE nGranularity, int nBlendPercent)
{
    const RECT& r = *lpRect;
    // Both halves of a centred gradient share this middle, so an odd size leaves no seam: a width
    // of 101 splits into 50 and 51.
    const int midX = r.left + (r.right - r.left) / 2;
    const int midY = r.top + (r.bottom - r.top) / 2;
    switch (nEffect)
    {
    case EFFECT_HGRADIENT:
        GradientFill(hDC, r.left, r.top, r.right, r.bottom, crFirst, crThird, TRUE);
        break;
    case EFFECT_VGRADIENT:
        GradientFill(hDC, r.left, r.top, r.right, r.bottom, crFirst, crThird, FALSE);
        break;
    // The first colour lies at both edges and the third in the middle.
    case EFFECT_HCGRADIENT:
        GradientFill(hDC, r.left, r.top, midX, r.bottom, crFirst, crThird, TRUE);
        GradientFill(hDC, midX, r.top, r.right, r.bottom, crThird, crFirst, TRUE);
        break;
    case EFFECT_VCGRADIENT:
        GradientFill(hDC, r.left, r.top, r.right, midY, crFirst, crThird, FALSE);
        GradientFill(hDC, r.left, midY, r.right, r.bottom, crThird, crFirst, FALSE);
        break;
    case EFFECT_3HGRADIENT:
        GradientFill(hDC, r.left, r.top, midX, r.bottom, crFirst, crSecond, TRUE);
        GradientFill(hDC, midX, r.top, r.right, r.bottom, crSecond, crThird, TRUE);
        break;
    case EFFECT_3VGRADIENT:
        GradientFill(hDC, r.left, r.top, r.right, midY, crFirst, crSecond, FALSE);
        GradientFill(hDC, r.left, midY, r.right, r.bottom, crSecond, crThird, FALSE);
        break;
    case EFFECT_NOISE: case EFFECT_DIAGSHADE: case EFFECT_HSHADE: case EFFECT_VSHADE:
    case EFFECT_HBUMP: case EFFECT_VBUMP: case EFFECT_SOFTBUMP: case EFFECT_HARDBUMP: case EFFECT_METAL:
        // BuildTexture divides by the width and the height, so neither may be 0.
        if (r.right - r.left < 1 || r.bottom - r.top < 1)
            return;
        BuildTexture(nEffect, r.right - r.left, r.bottom - r.top, crFirst, crSecond, crThird, nGranularity,
                     nBlendPercent);
        // When BuildTexture could not allocate its bitmap, m_dib is empty and this draws nothing.
        m_dib.Draw(hDC, r.left, r.top);
        break;
    default:
    {
        HBRUSH hBrush = ::CreateSolidBrush(crFirst);
        ::FillRect(hDC, lpRect, hBrush);
        ::DeleteObject(hBrush);
        break;
    }
    }
}

// Fills m_dib with an 8-bit picture whose pixel values are positions on a colour ramp: 0 is the
// third colour, the middle about the second and 255 the first. The effects below therefore only
// compute brightness, and the palette turns it into colour.
void CPPDrawManager::BuildTexture(int nEffect, int w, int h, COLORREF crFirst, COLORREF crSecond,
                                  COLORREF crThird, BYTE nGranularity, int nBlendPercent)
{
    if (!m_dib.Create((DWORD)w, (DWORD)h, 8))
        return;
    for (int i = 0; i <= 128; i++)
        m_dib.SetPaletteIndex((BYTE)i,
                              (BYTE)(((128 - i) * GetRValue(crThird) + i * GetRValue(crSecond)) / 128),
                              (BYTE)(((128 - i) * GetGValue(crThird) + i * GetGValue(crSecond)) / 128),
                              (BYTE)(((128 - i) * GetBValue(crThird) + i * GetBValue(crSecond)) / 128));
    // This half starts at entry 128 again, replacing the pure second colour there with one a 128th
    // of the way to the first, and ends at 255 with the first colour itself.
    for (int i = 1; i <= 128; i++)
        m_dib.SetPaletteIndex((BYTE)(127 + i),
                              (BYTE)((i * GetRValue(crFirst) + (128 - i) * GetRValue(crSecond)) / 128),
                              (BYTE)((i * GetGValue(crFirst) + (128 - i) * GetGValue(crSecond)) / 128),
                              (BYTE)((i * GetBValue(crFirst) + (128 - i) * GetBValue(crSecond)) / 128));
    // Pulls the whole ramp towards the first colour, so 100 percent leaves a single colour.
    // BlendPalette caps the upper end; a negative value must be stopped here, as it would turn
    // into a huge DWORD.
    m_dib.BlendPalette(crFirst, (DWORD)(nBlendPercent < 0 ? 0 : nBlendPercent));

    const int G = nGranularity;
    const int M = G ? 2 * G : 1;
    // The shades span R so that the noise added to them still fits a byte: with G = 10 they reach
    // 235, and noise of up to 20 brings them to 255.
    const int R = 255 - 2 * G;
    // Counts on rand returning at most 32767. With G = 10, M is 20 and the divisor 1638, so the
    // result runs from 0 to 20; effects that subtract G centre it on zero.
    auto noise = [M]() { return std::rand() / (32767 / M); };
    BYTE* bits = m_dib.GetBits();
    const int line = (int)m_dib.GetLineWidth();
    // Pixel of column x in row `row` counted from the bottom.
    auto px = [&](int x, int row) -> BYTE& { return bits[row * line + x]; };

    switch (nEffect)
    {
    case EFFECT_NOISE:
        // With G = 10 the values lie between 118 and 138, around the second colour.
        for (int row = 0; row < h; row++)
            for (int x = 0; x < w; x++)
                px(x, row) = (BYTE)(128 + noise() - G);
        break;
    case EFFECT_DIAGSHADE:
        // Half of the range comes from the row and half from the column, so the top left corner is
        // nearest the first colour and the bottom right nearest the third.
        for (int row = 0; row < h; row++)
            for (int x = 0; x < w; x++)
                px(x, row) = (BYTE)((R / 2) * row / h + ((R / 2) * (w - x)) / w + noise());
        break;
    case EFFECT_HSHADE:
        // Row 0 is the bottom one, so the shade runs from the third colour there up to the first
        // at the top.
        for (int row = 0; row < h; row++)
            for (int x = 0; x < w; x++)
                px(x, row) = (BYTE)(R * row / h + noise());
        break;
    case EFFECT_VSHADE:
        for (int row = 0; row < h; row++)
            for (int x = 0; x < w; x++)
                px(x, row) = (BYTE)(R * (w - x) / w + noise());
        break;
    case EFFECT_HBUMP:
        for (int row = 0; row < h; row++)
        {
            // Runs from -127 in the bottom row to at most 127 in the top one. With G = 10 the
            // shade before noise goes from 13 to 243, with a broad flat middle near 128.
            const int v = row * 255 / h - 127;
            for (int x = 0; x < w; x++)
                px(x, row) = (BYTE)(Cube(v) * (128 - G) / 128 + 128 + noise() - G);
        }
        break;
    case EFFECT_VBUMP:
        for (int row = 0; row < h; row++)
            for (int x = 0; x < w; x++)
            {
                const int v = (w - x) * 255 / w - 127;
                px(x, row) = (BYTE)(Cube(v) * (128 - G) / 128 + 128 + noise() - G);
            }
        break;
    case EFFECT_SOFTBUMP:
        for (int row = 0; row < h; row++)
        {
            const int a = row * 255 / h - 127;
            for (int x = 0; x < w; x++)
            {
                const int b = (w - x) * 255 / w - 127;
                int t = (Cube(a) + Cube(b)) * (128 - G) / 128 + 128;
                // Two curves are added here, so their sum can leave the byte range near the
                // corners. Holding it between G and 255 - G leaves room for the noise on either
                // side.
                t = t < G ? G : t > 255 - G ? 255 - G : t;
                px(x, row) = (BYTE)(t + noise() - G);
            }
        }
        break;
    case EFFECT_HARDBUMP:
    {
        // The upright profile is that of EFFECT_HBUMP but weaker: with G = 10 the largest swing is
        // 125 * 54 * 2 / 128 = 105 instead of 115.
        for (int row = 0; row < h; row++)
        {
            const int v = row * 255 / h - 127;
            for (int x = 0; x < w; x++)
                px(x, row) = (BYTE)(Cube(v) * (64 - G) * 2 / 128 + 128 + noise() - G);
        }
        // The bevel at the left and right ends is a sixth of the width, at most 16 pixels.
        const int e = w / 6 < 16 ? w / 6 : 16;
        // A width below 6 gives no bevel and would mean dividing by 0 below; so would a height of
        // 1, where h * h / 4 is 0.
        if (e < 1 || h < 2)
            break;
        for (int row = 0; row < h; row++)
        {
            const int r = row - h / 2;
            // J grows with the square of the distance from the middle row and narrows the bevel,
            // which rounds it. For w = 60 and h = 20, e is 10: the middle row has J = 0 and bevels
            // columns 0 to 9, while row 19 has J = 8 and bevels columns 0 and 1.
            const int J = (r * e) * r / (h * h / 4);
            const int N = J + w / 2 - e;
            for (int x = 0; x < w; x++)
            {
                // The right end falls off towards the dark end of the ramp.
                if (N < x - w / 2)
                    px(x, row) = (BYTE)(G + (w - x) * 128 / e);
                // The left end is brightest at column 0 and falls off inwards.
                if (J + x - e < 0)
                    px(x, row) = (BYTE)((255 - G) - 128 * x / e);
                px(x, row) = (BYTE)(px(x, row) + noise() - G);
            }
        }
        break;
    }
    case EFFECT_METAL:
    {
        // Create leaves the pixels uninitialised, and the last loop adds to what is there, so they
        // must start at 0.
        m_dib.Clear(0);
        const int nShort = w < h ? w : h;
        for (int k = 0; k < 200; k++)
        {
            const int F = std::rand() / (32767 / h ? 32767 / h : 1);
            const int X = std::rand() / (32767 / w ? 32767 / w : 1);
            const int L = std::rand() / (32767 / nShort ? 32767 / nShort : 1);
            // Stroke brightness runs from 0 to 40, as 32767 / 819 is 40.
            const BYTE I = (BYTE)(std::rand() / 819);
            for (int j = 0; j < L / 2; j++)
            {
                // SetPixelIndex counts rows from the top, so this part of the stroke runs down and
                // to the left.
                if (X - j > 0 && F + j < h)
                    m_dib.SetPixelIndex((DWORD)(X - j), (DWORD)(F + j), I);
                if (X + j < w && F - j > 0)
                    m_dib.SetPixelIndex((DWORD)(w - X + j), (DWORD)(F - j), I);
            }
        }
        // Reserves the 40 levels of the strokes before splitting the rest between the two slopes:
        // with G = 10, S is 97 and the highest sum is 40 + 97 + 97 + 20 = 254.
        const int S = (R - 40) / 2;
        for (int row = 0; row < h; row++)
            for (int x = 0; x < w; x++)
                px(x, row) = (BYTE)(px(x, row) + S * row / h + (S * (w - x)) / w + noise());
        break;
    }
    }
}

void CPPDrawManager::DrawFrame(HDC hDC, LPCRECT lpRect, COLORREF crTopLeft, COLORREF crBottomRight,
                               int nPenStyle, int nWidth)
{
    DrawFrame(hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, crTopLeft, crBottomRight,
              nPenStyle, nWidth);
}

// Draws the left and top edges in one colour and the right and bottom edges in the other, as one
// path: the current position survives the change of pen, so the second colour goes on from the top
// right corner.
void CPPDrawManager::DrawFrame(HDC hDC, int left, int top, int right, int bottom, COLORREF crTopLeft,
                               COLORREF crBottomRight, int nPenStyle, int nWidth)
{
    if (nPenStyle == PEN_NULL || nWidth <= 0)
        return;
    // The pen is centred on its path, so the path moves inwards: a pen 3 wide on a left edge at 10
    // runs along 11 and covers 10 to 12.
    const int half = nWidth / 2;
    HPEN hPenTL = ::CreatePen(PenStyleOf(nPenStyle), nWidth, crTopLeft);
    // Equal colours share one pen, which is why the deletion below first compares the handles.
    HPEN hPenBR = crTopLeft == crBottomRight ? hPenTL : ::CreatePen(PenStyleOf(nPenStyle), nWidth, crBottomRight);
    HGDIOBJ hOld = ::SelectObject(hDC, hPenTL);
    ::MoveToEx(hDC, left + half, bottom - half, nullptr);
    ::LineTo(hDC, left + half, top + half);
    ::LineTo(hDC, right - half, top + half);
    ::SelectObject(hDC, hPenBR);
    ::LineTo(hDC, right - half, bottom - half);
    ::LineTo(hDC, left + half, bottom - half);
    ::SelectObject(hDC, hOld);
    if (hPenBR != hPenTL)
        ::DeleteObject(hPenBR);
    ::DeleteObject(hPenTL);
    if (nPenStyle == PEN_DOUBLE)
    {
        // Twice the width leaves a gap as wide as the line itself. The inner frame is asked for as
        // PEN_SOLID, so the call does not go deeper.
        const int d = 2 * nWidth;
        DrawFrame(hDC, left + d, top + d, right - d, bottom - d, crTopLeft, crBottomRight, PEN_SOLID, nWidth);
    }
}

void CPPDrawManager::DrawLine(HDC hDC, int x1, int y1, int x2, int y2, COLORREF crColor, int nPenStyle,
                              int nWidth)
{
    if (nPenStyle == PEN_NULL || nWidth <= 0)
        return;
    HPEN hPen = ::CreatePen(PenStyleOf(nPenStyle), nWidth, crColor);
    HGDIOBJ hOld = ::SelectObject(hDC, hPen);
    ::MoveToEx(hDC, x1, y1, nullptr);
    ::LineTo(hDC, x2, y2);
    if (nPenStyle == PEN_DOUBLE)
    {
        const int d = 2 * nWidth;
        // The second line of a double pen lies to the right of an upright line, below a level one,
        // and is moved both ways for a slanted one.
        const int dx = x1 == x2 ? d : y1 == y2 ? 0 : d;
        const int dy = y1 == y2 ? d : x1 == x2 ? 0 : d;
        ::MoveToEx(hDC, x1 + dx, y1 + dy, nullptr);
        ::LineTo(hDC, x2 + dx, y2 + dy);
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hPen);
}

void CPPDrawManager::TileBlt(HDC hDestDC, int x, int y, int nWidth, int nHeight, HDC hSrcDC, int xSrc,
                             int ySrc, int nTileWidth, int nTileHeight)
{
    // A tile size of 0 would keep the loops below from ever advancing.
    if (nTileWidth <= 0 || nTileHeight <= 0)
        return;
    for (int dx = 0; dx < nWidth; dx += nTileWidth)
    {
        // The last column is cut to what is left: a width of 100 with tiles of 30 ends with a
        // strip of 10.
        const int cx = nWidth - dx < nTileWidth ? nWidth - dx : nTileWidth;
        for (int dy = 0; dy < nHeight; dy += nTileHeight)
        {
            const int cy = nHeight - dy < nTileHeight ? nHeight - dy : nTileHeight;
            ::BitBlt(hDestDC, x + dx, y + dy, cx, cy, hSrcDC, xSrc, ySrc, SRCCOPY);
        }
    }
}

// nPercent is the share of the source: at 25, a source value of 200 over 100 gives 50 + 75 = 125.
// From 100 up it is a plain copy, and values below 0 count as 0.
void CPPDrawManager::BlendBlt(HDC hDestDC, int x, int y, int nWidth, int nHeight, HDC hSrcDC, int xSrc,
                              int ySrc, int nPercent)
{
    if (nPercent >= 100)
    {
        ::BitBlt(hDestDC, x, y, nWidth, nHeight, hSrcDC, xSrc, ySrc, SRCCOPY);
        return;
    }
    DWORD *pSrc = nullptr, *pDest = nullptr;
    HBITMAP hSrc = CopyArea(hSrcDC, xSrc, ySrc, nWidth, nHeight, &pSrc);
    // The target is read as well, since the blend needs its old pixels. If either copy fails, the
    // target stays as it was.
    HBITMAP hDest = hSrc ? CopyArea(hDestDC, x, y, nWidth, nHeight, &pDest) : nullptr;
    if (hSrc && hDest)
    {
        const double f = nPercent < 0 ? 0.0 : nPercent / 100.0;
        for (long long i = 0, n = (long long)nWidth * nHeight; i < n; i++)
            pDest[i] = MixColors(pSrc[i], f, pDest[i], 1.0 - f);
        PutArea(hDestDC, x, y, nWidth, nHeight, hDest);
    }
    if (hSrc)
        ::DeleteObject(hSrc);
    if (hDest)
        ::DeleteObject(hDest);
}

// Returns a new 32-bit bitmap, owned by the caller, with the effects applied pixel by pixel. The
// source is copied from its top left corner without scaling, so callers bring it to size first,
// and it must not be selected into another DC.
HBITMAP CPPDrawManager::MakeEffectBitmap(HBITMAP hBitmap, int nWidth, int nHeight, DWORD dwEffect,
                                         BOOL bUseKey, COLORREF crKey, COLORREF crMono)
{
    if (!hBitmap)
        return nullptr;
    DWORD* pBits = nullptr;
    HBITMAP hResult = Create32(nWidth, nHeight, &pBits);
    if (!hResult)
        return nullptr;
    {
        CWorkDC src(nullptr, hBitmap), dest(nullptr, hResult);
        if (!(HDC)src || !(HDC)dest || !::BitBlt(dest, 0, 0, nWidth, nHeight, src, 0, 0, SRCCOPY))
        {
            ::DeleteObject(hResult);
            return nullptr;
        }
    }
    ::GdiFlush();
    // Colours arrive as COLORREF with red first, while pixels hold blue first, so both are swapped
    // once here rather than each pixel in the loop.
    const DWORD key = SwapRB(crKey & 0xFFFFFF);
    const DWORD mono = SwapRB(crMono & 0xFFFFFF);
    for (long long i = 0, n = (long long)nWidth * nHeight; i < n; i++)
    {
        // The fourth byte of a pixel carries no colour and would upset the comparison with the
        // key.
        DWORD v = pBits[i] & 0xFFFFFF;
        if (bUseKey && v == key)
            v = 0;
        else
        {
            if (dwEffect & IMAGE_EFFECT_GRAYEN)
                v = GrayColor(v);
            if (dwEffect & IMAGE_EFFECT_DARKEN)
                v = DarkenColor(v, 0.75);
            if (dwEffect & IMAGE_EFFECT_LIGHTEN)
                v = LightenColor(v, 0.25);
            // Coming last, this replaces whatever the effects above have made of the pixel.
            if (dwEffect & IMAGE_EFFECT_MONOCHROME)
                v = mono;
        }
        // Inversion covers key pixels too. With MONOCHROME and a white crMono this yields a mask
        // that is white where the key was and black elsewhere.
        if (dwEffect & IMAGE_EFFECT_INVERT)
            v = InvertColor(v);
        pBits[i] = v;
    }
    return hResult;
}

// Turns a mask into one factor per pixel, from 0 for black to 1 for white, where 1 means no
// shadow. Only the lowest byte of each pixel is read. The caller releases the array with delete[];
// null means out of memory.
double* CPPDrawManager::ShadowFactors(const DWORD* pMask, int nWidth, int nHeight, BOOL bSoft,
                                      int nBlurWidth, int nBlurHeight)
{
    const long long n = (long long)nWidth * nHeight;
    double* pFactors = new (std::nothrow) double[n];
    if (!pFactors)
        return nullptr;
    if (!bSoft || (nBlurWidth <= 1 && nBlurHeight <= 1))
    {
        for (long long i = 0; i < n; i++)
            pFactors[i] = (pMask[i] & 0xFF) / 255.0;
        return pFactors;
    }
    // Window means with running sums: first along the rows, then along the columns, over the
    // mask padded with 255 by blur - 1 on each axis.
    const int bw = nBlurWidth < 1 ? 1 : nBlurWidth, bh = nBlurHeight < 1 ? 1 : nBlurHeight;
    // The row pass covers these extra rows as well, because the column pass needs bh - 1 rows
    // beyond the picture.
    const int ph = nHeight + bh - 1;
    int* pRows = new (std::nothrow) int[(long long)nWidth * ph];
    if (!pRows)
    {
        delete[] pFactors;
        return nullptr;
    }
    // Places outside the mask count as white, so the shadow fades out at the border. With a window
    // 3 wide and 1 high, a row of three black pixels sums to 255, 0, 255 and gives factors of 1/3,
    // 0 and 1/3.
    auto padded = [&](int px, int py) -> int {
        const int x = px - bw / 2, y = py - bh / 2;
        return x < 0 || y < 0 || x >= nWidth || y >= nHeight ? 255 : (int)(pMask[y * nWidth + x] & 0xFF);
    };
    for (int py = 0; py < ph; py++)
    {
        int sum = 0;
        // The window starts one pixel short; the loop below adds the entering pixel, stores the
        // sum and then drops the leaving one, so the cost per pixel does not grow with the blur.
        for (int px = 0; px < bw - 1; px++)
            sum += padded(px, py);
        for (int x = 0; x < nWidth; x++)
        {
            sum += padded(x + bw - 1, py);
            pRows[(long long)py * nWidth + x] = sum;
            sum -= padded(x, py);
        }
    }
    // The sum of a window that is white throughout, so that such a window gives exactly 1.
    const double area = (double)bw * bh * 255.0;
    for (int x = 0; x < nWidth; x++)
    {
        long long sum = 0;
        for (int py = 0; py < bh - 1; py++)
            sum += pRows[(long long)py * nWidth + x];
        for (int y = 0; y < nHeight; y++)
        {
            sum += pRows[(long long)(y + bh - 1) * nWidth + x];
            pFactors[(long long)y * nWidth + x] = sum / area;
            sum -= pRows[(long long)y * nWidth + x];
        }
    }
    delete[] pRows;
    return pFactors;
}

double* CPPDrawManager::MaskToFactors(HBITMAP hMask, int nWidth, int nHeight, BOOL bSoft, int nBlurWidth,
                                      int nBlurHeight)
{
    DWORD* pBits = nullptr;
    // With no effects this is a plain conversion to 32 bits, whatever format the mask has, so that
    // ShadowFactors can read it.
    HBITMAP hCopy = MakeEffectBitmap(hMask, nWidth, nHeight, 0, FALSE, 0, 0);
    if (!hCopy)
        return nullptr;
    DIBSECTION ds;
    double* pFactors = nullptr;
    // For a DIB section GetObject also reports the address of the pixels, which MakeEffectBitmap
    // does not hand out.
    if (::GetObjectA(hCopy, sizeof(ds), &ds) && (pBits = (DWORD*)ds.dsBm.bmBits) != nullptr)
        pFactors = ShadowFactors(pBits, nWidth, nHeight, bSoft, nBlurWidth, nBlurHeight);
    ::DeleteObject(hCopy);
    return pFactors;
}

// Scales each pixel of the area by its factor. pFactors must hold nWidth * nHeight values; null,
// as after a failed allocation, leaves the area untouched.
void CPPDrawManager::DarkenByFactors(HDC hDC, int x, int y, int nWidth, int nHeight, const double* pFactors)
{
    DWORD* pDest = nullptr;
    HBITMAP hDest = pFactors ? CopyArea(hDC, x, y, nWidth, nHeight, &pDest) : nullptr;
    if (!hDest)
        return;
    for (long long i = 0, n = (long long)nWidth * nHeight; i < n; i++)
        pDest[i] = DarkenColor(pDest[i], pFactors[i]);
    PutArea(hDC, x, y, nWidth, nHeight, hDest);
    ::DeleteObject(hDest);
}

// Darkens the area by the mask: white leaves a pixel alone, and darker values take more light
// away. A hard shadow uses the mask as it is, while a soft one is shrunk first and then blurred.
void CPPDrawManager::DrawShadow(HDC hDC, int x, int y, int nWidth, int nHeight, HBITMAP hMask, BOOL bSoft,
                                int nBlurWidth, int nBlurHeight)
{
    if (!hMask || nWidth <= 0 || nHeight <= 0)
        return;
    DWORD* pMask = nullptr;
    HBITMAP hMaskCopy = Create32(nWidth, nHeight, &pMask);
    if (!hMaskCopy)
        return;
    {
        CWorkDC src(hDC, hMask), dest(hDC, hMaskCopy);
        if (bSoft)
        {
            // An odd window has a middle pixel, so the blur spreads evenly to both sides: 4
            // becomes 5.
            nBlurWidth += (nBlurWidth % 2 == 0);
            nBlurHeight += (nBlurHeight % 2 == 0);
            // The mask is shrunk by the blur size and set inside a white margin, so the blurred
            // edge has room to fade within the area. For a width of 100 and a blur of 5, it takes
            // 95 columns from column 2 on.
            RECT all = {0, 0, nWidth, nHeight};
            ::FillRect(dest, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
            const SIZE sz = GetBitmapSize(hMask);
            ::SetStretchBltMode(dest, COLORONCOLOR);
            ::StretchBlt(dest, nBlurWidth >> 1, nBlurHeight >> 1, nWidth - nBlurWidth, nHeight - nBlurHeight,
                         src, 0, 0, sz.cx, sz.cy, SRCCOPY);
        }
        else
            ::BitBlt(dest, 0, 0, nWidth, nHeight, src, 0, 0, SRCCOPY);
    }
    ::GdiFlush();
    // A null result needs no check: DarkenByFactors ignores it, and so does delete[].
    double* pFactors = ShadowFactors(pMask, nWidth, nHeight, bSoft, nBlurWidth, nBlurHeight);
    DarkenByFactors(hDC, x, y, nWidth, nHeight, pFactors);
    delete[] pFactors;
    ::DeleteObject(hMaskCopy);
}

// Scales the bitmap to the given size and draws it with its effects; with bUseKey, pixels of
// colour crKey let the background through.
void CPPDrawManager::DrawBitmap(HDC hDC, int x, int y, int nWidth, int nHeight, HBITMAP hBitmap, BOOL bUseKey,
                                COLORREF crKey, DWORD dwEffect, BOOL bShadow, int dxShadow, int dyShadow,
                                int nBlurWidth, int nBlurHeight, COLORREF crShadow)
{
    if (!hBitmap || nWidth <= 0 || nHeight <= 0)
        return;
    DWORD* pWork = nullptr;
    HBITMAP hWork = Create32(nWidth, nHeight, &pWork);
    if (!hWork)
        return;
    {
        // This scope frees hWork for the MakeEffectBitmap calls below, which select it again.
        // COLORONCOLOR drops pixels instead of blending them, so key pixels keep their exact
        // colour and can still be matched.
        CWorkDC src(hDC, hBitmap), dest(hDC, hWork);
        const SIZE sz = GetBitmapSize(hBitmap);
        ::SetStretchBltMode(dest, COLORONCOLOR);
        ::StretchBlt(dest, 0, 0, nWidth, nHeight, src, 0, 0, sz.cx, sz.cy, SRCCOPY);
    }
    // White at key pixels and black elsewhere. Without a key it is black throughout, and the
    // picture replaces the whole area.
    HBITMAP hMask = MakeEffectBitmap(hWork, nWidth, nHeight, IMAGE_EFFECT_MONOCHROME | IMAGE_EFFECT_INVERT,
                                     bUseKey, crKey, RGB(255, 255, 255));
    HBITMAP hPicture = MakeEffectBitmap(hWork, nWidth, nHeight, dwEffect, bUseKey, crKey, RGB(255, 255, 255));
    if (hMask && hPicture)
    {
        int xDraw = x, yDraw = y;
        if (bShadow)
        {
            if (dwEffect & (IMAGE_EFFECT_SHADOW | IMAGE_EFFECT_SOFT_SHADOW))
            {
                // Picture pixels end up as crShadow and key pixels as white, because the inverted
                // colour passed in is inverted once more. A shadow of RGB(128, 128, 128) thus
                // gives a factor of 128 / 255, about half the light.
                HBITMAP hShadow = MakeEffectBitmap(hWork, nWidth, nHeight,
                                                   IMAGE_EFFECT_MONOCHROME | IMAGE_EFFECT_INVERT, bUseKey, crKey,
                                                   InvertColor(crShadow));
                DrawShadow(hDC, x + dxShadow, y + dyShadow, nWidth, nHeight, hShadow,
                           (dwEffect & IMAGE_EFFECT_SOFT_SHADOW) != 0, nBlurWidth, nBlurHeight);
                if (hShadow)
                    ::DeleteObject(hShadow);
            }
            else
            {
                // With bShadow but neither shadow effect, no shadow is drawn; the picture itself
                // moves by the offset.
                xDraw += dxShadow;
                yDraw += dyShadow;
            }
        }
        // The AND blackens the picture's shape and keeps the rest; the OR then fills in the
        // colours, while the black key pixels of the picture change nothing. This order matters,
        // as an OR onto the old background would mix the two.
        CWorkDC mask(hDC, hMask), picture(hDC, hPicture);
        ::BitBlt(hDC, xDraw, yDraw, nWidth, nHeight, mask, 0, 0, SRCAND);
        ::BitBlt(hDC, xDraw, yDraw, nWidth, nHeight, picture, 0, 0, SRCPAINT);
    }
    if (hMask)
        ::DeleteObject(hMask);
    if (hPicture)
        ::DeleteObject(hPicture);
    ::DeleteObject(hWork);
}

void CPPDrawManager::DrawIcon(HDC hDC, int x, int y, int nWidth, int nHeight, HICON hIcon, DWORD dwEffect,
                              BOOL bShadow, int dxShadow, int dyShadow, int nBlurWidth, int nBlurHeight,
                              COLORREF crShadow)
{
    if (!hIcon || nWidth <= 0 || nHeight <= 0)
        return;
    const SIZE sz = GetIconSize(hIcon);
    // Brings the icon to the wanted size first, since MakeEffectBitmap does not scale. Either way
    // hCopy is a new icon and is destroyed at the end.
    HICON hCopy = sz.cx == nWidth && sz.cy == nHeight ? ::CopyIcon(hIcon) : StretchIcon(hIcon, nWidth, nHeight);
    ICONINFO ii;
    if (!hCopy || !::GetIconInfo(hCopy, &ii))
    {
        if (hCopy)
            ::DestroyIcon(hCopy);
        return;
    }
    if (!ii.hbmColor)
    {
        // A monochrome icon holds its picture under its mask; the platform draws it.
        ::DrawIconEx(hDC, x, y, hCopy, nWidth, nHeight, 0, nullptr, DI_NORMAL);
    }
    else if (HBITMAP hPicture = MakeEffectBitmap(ii.hbmColor, nWidth, nHeight, dwEffect, TRUE, RGB(0, 0, 0),
                                                 RGB(255, 255, 255)))
    {
        int xDraw = x, yDraw = y;
        if (bShadow)
        {
            if (dwEffect & (IMAGE_EFFECT_SHADOW | IMAGE_EFFECT_SOFT_SHADOW))
            {
                // In an icon mask white means transparent, so white is the key here: it stays
                // white and casts no shadow, while the black shape becomes crShadow.
                HBITMAP hShadow = MakeEffectBitmap(ii.hbmMask, nWidth, nHeight,
                                                   IMAGE_EFFECT_MONOCHROME | IMAGE_EFFECT_INVERT, TRUE,
                                                   RGB(255, 255, 255), InvertColor(crShadow));
                DrawShadow(hDC, x + dxShadow, y + dyShadow, nWidth, nHeight, hShadow,
                           (dwEffect & IMAGE_EFFECT_SOFT_SHADOW) != 0, nBlurWidth, nBlurHeight);
                if (hShadow)
                    ::DeleteObject(hShadow);
            }
            else
            {
                xDraw += dxShadow;
                yDraw += dyShadow;
            }
        }
        // When a monochrome mask is copied to a colour DC, GDI paints its 0 bits in the text
        // colour and its 1 bits in the background colour. Black and white are what the AND needs;
        // the caller's colours are put back afterwards.
        const COLORREF crOldText = ::SetTextColor(hDC, RGB(0, 0, 0));
        const COLORREF crOldBk = ::SetBkColor(hDC, RGB(255, 255, 255));
        {
            CWorkDC mask(hDC, ii.hbmMask), picture(hDC, hPicture);
            ::BitBlt(hDC, xDraw, yDraw, nWidth, nHeight, mask, 0, 0, SRCAND);
            ::BitBlt(hDC, xDraw, yDraw, nWidth, nHeight, picture, 0, 0, SRCPAINT);
        }
        ::SetTextColor(hDC, crOldText);
        ::SetBkColor(hDC, crOldBk);
        ::DeleteObject(hPicture);
    }
    if (ii.hbmColor)
        ::DeleteObject(ii.hbmColor);
    if (ii.hbmMask)
        ::DeleteObject(ii.hbmMask);
    ::DestroyIcon(hCopy);
}

// Returns a new icon of the given size, which the caller destroys, or null on failure and for an
// icon without a colour bitmap.
HICON CPPDrawManager::StretchIcon(HICON hIcon, int nWidth, int nHeight)
{
    ICONINFO ii;
    if (!hIcon || nWidth <= 0 || nHeight <= 0 || !::GetIconInfo(hIcon, &ii))
        return nullptr;
    HICON hResult = nullptr;
    BITMAP bm;
    if (ii.hbmColor && ::GetObjectA(ii.hbmColor, sizeof(bm), &bm))
    {
        HBITMAP hColor = ::CreateBitmap(nWidth, nHeight, bm.bmPlanes, bm.bmBitsPixel, nullptr);
        HBITMAP hMask = ::CreateBitmap(nWidth, nHeight, bm.bmPlanes, bm.bmBitsPixel, nullptr);
        if (hColor && hMask)
        {
            // As in GetIconSize, the centred hotspot gives the source size.
            const int cxSrc = (int)ii.xHotspot * 2, cySrc = (int)ii.yHotspot * 2;
            {
                CWorkDC srcColor(nullptr, ii.hbmColor), destColor(nullptr, hColor);
                ::SetStretchBltMode(destColor, COLORONCOLOR);
                ::StretchBlt(destColor, 0, 0, nWidth, nHeight, srcColor, 0, 0, cxSrc, cySrc, SRCCOPY);
            }
            {
                CWorkDC srcMask(nullptr, ii.hbmMask), destMask(nullptr, hMask);
                ::SetStretchBltMode(destMask, COLORONCOLOR);
                ::StretchBlt(destMask, 0, 0, nWidth, nHeight, srcMask, 0, 0, cxSrc, cySrc, SRCCOPY);
            }
            // TRUE marks an icon, and the hotspot is set to the middle again so that GetIconSize
            // works on the result: 48 gives 24, and twice that is 48.
            ICONINFO ni = {TRUE, (DWORD)(nWidth / 2), (DWORD)(nHeight / 2), hMask, hColor};
            hResult = ::CreateIconIndirect(&ni);
        }
        // CreateIconIndirect copies both bitmaps into the icon, so these are released on success
        // as well as on failure.
        if (hColor)
            ::DeleteObject(hColor);
        if (hMask)
            ::DeleteObject(hMask);
    }
    if (ii.hbmColor)
        ::DeleteObject(ii.hbmColor);
    if (ii.hbmMask)
        ::DeleteObject(ii.hbmMask);
    return hResult;
}
