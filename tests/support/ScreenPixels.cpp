/*
 * Grabs a window area from the screen once, at construction, and answers questions about those
 * pixels: which columns have one colour, which colour is commonest, whether a text is there.
 * ShowsText draws the text through the same Capture that grabs the screen, then slides the result
 * over the stored pixels. It compares ink with background, not colour with colour, so the shown
 * text need not be black on white.
 */
#include "ScreenPixels.h"
#include <cstdlib>
#include <map>

namespace {

// A 32-bit top-down bitmap of cx x cy in a memory context, read back as COLORREFs.
std::vector<COLORREF> Capture(HDC hSource, int x, int y, int cx, int cy, COLORREF clrFill, HFONT hFont,
                              const std::string* pText)
{
    HDC hMem = ::CreateCompatibleDC(hSource);
    BITMAPINFO bmi = {};
    // The negative height puts the top row first, and 32-bit pixels need no row padding, so pixel
    // (x, y) is at index y * cx + x.
    bmi.bmiHeader = { sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32 };
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hSource, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    // With a text the bitmap is filled and drawn on, and x and y go unused; without one it is
    // copied from the source at x, y.
    if (pText) {
        RECT rc = { 0, 0, cx, cy };
        HBRUSH hBrush = ::CreateSolidBrush(clrFill);
        ::FillRect(hMem, &rc, hBrush);
        ::DeleteObject(hBrush);
        HGDIOBJ hOldFont = ::SelectObject(hMem, hFont);
        ::SetBkMode(hMem, TRANSPARENT);
        ::SetTextColor(hMem, RGB(0, 0, 0));
        ::DrawTextA(hMem, pText->c_str(), -1, &rc, DT_SINGLELINE | DT_NOPREFIX);
        ::SelectObject(hMem, hOldFont);
    } else {
        ::BitBlt(hMem, 0, 0, cx, cy, hSource, x, y, SRCCOPY);
    }
    ::GdiFlush();
    // GDI may batch its drawing, so the flush has to come before the bits are read directly. Each
    // pixel lies in memory as blue, green, red and an unused byte.
    std::vector<COLORREF> pixels((size_t)cx * cy);
    const BYTE* p = static_cast<const BYTE*>(pBits);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = RGB(p[i * 4 + 2], p[i * 4 + 1], p[i * 4]);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    return pixels;
}

bool Differs(COLORREF a, COLORREF b)
{
    // Against white, a grey of 200 differs by 3 * 55 = 165 and counts, while one of 230 differs by
    // 75 and does not, so faint edge smoothing is ignored.
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b)) > 120;
}

}  // namespace

ScreenPixels::ScreenPixels(HWND hWnd, const RECT& rc) : m_cx(rc.right - rc.left), m_cy(rc.bottom - rc.top)
{
    POINT pt = { rc.left, rc.top };
    ::ClientToScreen(hWnd, &pt);
    HDC hScreen = ::GetDC(nullptr);
    m_pixels = Capture(hScreen, pt.x, pt.y, m_cx, m_cy, 0, nullptr, nullptr);
    ::ReleaseDC(nullptr, hScreen);
}

std::vector<int> ScreenPixels::ColumnsOfColour(COLORREF clr, int y0, int y1) const
{
    std::vector<int> columns;
    for (int x = 0; x < m_cx; ++x) {
        bool bAll = true;
        // Both y0 and y1 are included, and the match is exact.
        for (int y = y0; y <= y1 && bAll; ++y)
            bAll = At(x, y) == clr;
        if (bAll)
            columns.push_back(x);
    }
    return columns;
}

COLORREF ScreenPixels::Background() const
{
    std::map<COLORREF, int> counts;
    for (COLORREF c : m_pixels)
        counts[c]++;
    COLORREF best = 0;
    int nBest = -1;
    // The map runs in order of colour value and only a larger count replaces the best, so a tie
    // goes to the lowest value.
    for (const auto& c : counts)
        if (c.second > nBest) {
            best = c.first;
            nBest = c.second;
        }
    return best;
}

bool ScreenPixels::ShowsText(const std::string& text, const LOGFONTA& font) const
{
    HFONT hFont = ::CreateFontIndirectA(&font);
    HDC hScreen = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hScreen, hFont);
    SIZE size = {};
    ::GetTextExtentPoint32A(hScreen, text.c_str(), (int)text.size(), &size);
    ::SelectObject(hScreen, hOld);
    const int cx = size.cx, cy = size.cy;
    std::vector<COLORREF> drawn;
    // A text larger than the area, or one without extent such as an empty string, leaves drawn
    // empty and counts as not shown.
    if (cx > 0 && cy > 0 && cx <= m_cx && cy <= m_cy)
        drawn = Capture(hScreen, 0, 0, cx, cy, RGB(255, 255, 255), hFont, &text);
    ::ReleaseDC(nullptr, hScreen);
    ::DeleteObject(hFont);
    if (drawn.empty())
        return false;
    std::vector<bool> ink(drawn.size());
    int nInk = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
        nInk += ink[i] = Differs(drawn[i], RGB(255, 255, 255));
    const COLORREF clrBack = Background();
    for (int y0 = 0; y0 + cy <= m_cy; ++y0)
        for (int x0 = 0; x0 + cx <= m_cx; ++x0) {
            int nWrong = 0;
            // One twentieth of the ink may be wrong: 200 ink pixels allow 10 mismatches, fewer
            // than 20 allow none. Missing and surplus ink both count, and a position is given up
            // after the row that exceeds the limit.
            for (int y = 0; y < cy && nWrong <= nInk / 20; ++y)
                for (int x = 0; x < cx; ++x)
                    nWrong += ink[(size_t)y * cx + x] != Differs(At(x0 + x, y0 + y), clrBack);
            if (nWrong <= nInk / 20)
                return true;
        }
    return false;
}

LOGFONTA DialogFont()
{
    LOGFONTA lf = {};
    HDC hScreen = ::GetDC(nullptr);
    // A negative height asks for the character height without internal leading: 8 points at 96 dpi
    // are 10.67 pixels, rounded to -11.
    lf.lfHeight = -::MulDiv(8, ::GetDeviceCaps(hScreen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, hScreen);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, "MS Shell Dlg", LF_FACESIZE);
    return lf;
}
