/*
 * Tells whether a text is visible on the screen by drawing it off-screen in black on white and
 * sliding its ink over a copy of the screen's pixels. ScreenShowsText measures the text, has
 * Capture make both pictures, takes the screen area's most frequent colour as the background and
 * compares ink with foreground at one offset after another. Both pictures are plain arrays of
 * colours by then, so the search itself needs no device context.
 */
#include "support/ScreenText.h"
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace
{
// A 32-bit copy of part of a device context, row by row from the top.
struct Pixels
{
    int cx = 0, cy = 0;
    std::vector<DWORD> bits;
    // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is masked off before colours
    // are compared or counted.
    DWORD At(int x, int y) const { return bits[y * cx + x] & 0xFFFFFF; }
};

// The text drawn black on white when hFont is given, else the screen's pixels at (x, y).
Pixels Capture(int x, int y, int cx, int cy, HFONT hFont = nullptr, const std::string& text = std::string())
{
    Pixels p;
    p.cx = cx;
    p.cy = cy;
    p.bits.resize((size_t)cx * cy);
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = cx;
    // A negative height makes the bitmap top-down, so row 0 in memory is the top row, as At
    // expects.
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* pvBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hMem, &bi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    HGDIOBJ hOldBitmap = ::SelectObject(hMem, hBitmap);
    if (hFont) {
        HGDIOBJ hOldFont = ::SelectObject(hMem, hFont);
        RECT rc = { 0, 0, cx, cy };
        ::SetBkColor(hMem, RGB(255, 255, 255));
        ::SetTextColor(hMem, RGB(0, 0, 0));
        ::ExtTextOutA(hMem, 0, 0, ETO_OPAQUE, &rc, text.c_str(), (UINT)text.size(), nullptr);
        ::SelectObject(hMem, hOldFont);
    } else {
        ::BitBlt(hMem, 0, 0, cx, cy, hScreen, x, y, SRCCOPY);
    }
    ::GdiFlush();
    // At 32 bits a pixel the rows have no padding, so the whole picture copies as one block.
    // GdiFlush has to come first, because GDI may still hold batched drawing.
    memcpy(p.bits.data(), pvBits, p.bits.size() * sizeof(DWORD));
    ::SelectObject(hMem, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    return p;
}

// Sum of the differences of the three channels: 0 for equal colours, 765 between black and white.
int Distance(DWORD a, DWORD b)
{
    return abs((int)(a & 0xFF) - (int)(b & 0xFF)) + abs((int)((a >> 8) & 0xFF) - (int)((b >> 8) & 0xFF)) +
           abs((int)((a >> 16) & 0xFF) - (int)((b >> 16) & 0xFF));
}

// On a tie the lowest colour value wins, since the map runs in ascending order and only a higher
// count replaces the choice.
DWORD MostCommonColour(const Pixels& p)
{
    std::map<DWORD, int> counts;
    for (int y = 0; y < p.cy; ++y)
        for (int x = 0; x < p.cx; ++x)
            ++counts[p.At(x, y)];
    DWORD clr = 0;
    int nMost = -1;
    for (const auto& c : counts)
        if (c.second > nMost) {
            nMost = c.second;
            clr = c.first;
        }
    return clr;
}
}

bool ScreenShowsText(HWND hWnd, const RECT& rcClient, const std::string& text, HFONT hFont)
{
    if (text.empty())
        return false;
    HDC hScreen = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hScreen, hFont);
    SIZE size = {};
    ::GetTextExtentPoint32A(hScreen, text.c_str(), (int)text.size(), &size);
    ::SelectObject(hScreen, hOld);
    ::ReleaseDC(nullptr, hScreen);
    const Pixels drawn = Capture(0, 0, size.cx, size.cy, hFont, text);
    // the ink's box within the drawn text
    int nLeft = size.cx, nTop = size.cy, nRight = -1, nBottom = -1;
    // Over 300 from white counts as ink, which drops the pale edges of smoothed glyphs: grey 155
    // gives 3 * 100 = 300 and is left out, grey 154 gives 303 and is in.
    for (int y = 0; y < drawn.cy; ++y)
        for (int x = 0; x < drawn.cx; ++x)
            if (Distance(drawn.At(x, y), 0xFFFFFF) > 300) {
                nLeft = x < nLeft ? x : nLeft;
                nRight = x > nRight ? x : nRight;
                nTop = y < nTop ? y : nTop;
                nBottom = y > nBottom ? y : nBottom;
            }
    // Nothing dark was drawn, as with a text of spaces, so there is no shape to look for.
    if (nRight < 0)
        return false;
    const int cxInk = nRight - nLeft + 1, cyInk = nBottom - nTop + 1;

    POINT origin = { rcClient.left, rcClient.top };
    ::ClientToScreen(hWnd, &origin);
    const Pixels screen = Capture(origin.x, origin.y, rcClient.right - rcClient.left, rcClient.bottom - rcClient.top);
    const DWORD clrBack = MostCommonColour(screen);
    // the whole text, its edges at the box's edges, and no more than a few pixels astray
    for (int oy = 0; oy + cyInk <= screen.cy; ++oy)
        for (int ox = 0; ox + cxInk <= screen.cx; ++ox) {
            // The mismatches allowed grow with the ink seen: 85 ink pixels allow 85 / 10 + 2 = 10.
            // The row loop checks the same bound, so a place that is already wrong in its first
            // rows is given up early.
            int nInk = 0, nAstray = 0;
            for (int y = 0; y < cyInk && nAstray <= nInk / 10 + 2; ++y)
                for (int x = 0; x < cxInk; ++x) {
                    const bool bDrawn = Distance(drawn.At(nLeft + x, nTop + y), 0xFFFFFF) > 300;
                    // The limit is lower than for the drawn text, so weaker contrast still counts:
                    // grey 200 on white is 165 away and is taken as ink.
                    const bool bShown = Distance(screen.At(ox + x, oy + y), clrBack) > 150;
                    nInk += bDrawn;
                    nAstray += bDrawn != bShown;
                }
            if (nAstray <= nInk / 10 + 2)
                return true;
        }
    return false;
}

// The member pointer picks the font, for example &NONCLIENTMETRICSA::lfMenuFont. cbSize must be
// set before the call, because the system knows the structure by its size.
HFONT CreateMetricsFont(LOGFONTA NONCLIENTMETRICSA::*pFont)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return ::CreateFontIndirectA(&(metrics.*pFont));
}
