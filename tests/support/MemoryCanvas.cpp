/*
 * Draws into a DIB section whose memory the program can read directly, so pixels are checked
 * without a GetPixel call for each.
 */
#include "support/MemoryCanvas.h"

MemoryCanvas::MemoryCanvas(int nWidth, int nHeight, COLORREF crFill) : m_nWidth(nWidth), m_nHeight(nHeight)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = nWidth;
    // A negative height stores the top row first, so pixel (x, y) lies at y * width + x.
    bmi.bmiHeader.biHeight = -nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    m_hDC = ::CreateCompatibleDC(nullptr);
    m_hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    m_pBits = (DWORD*)pBits;
    m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    Fill(crFill);
}

MemoryCanvas::~MemoryCanvas()
{
    ::SelectObject(m_hDC, m_hOld);
    ::DeleteObject(m_hBitmap);
    ::DeleteDC(m_hDC);
}

void MemoryCanvas::Fill(COLORREF crFill)
{
    RECT rc = {0, 0, m_nWidth, m_nHeight};
    HBRUSH hBrush = ::CreateSolidBrush(crFill);
    ::FillRect(m_hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}

// GDI batches drawing calls, so they are flushed before the memory is read.
COLORREF MemoryCanvas::Pixel(int x, int y) const
{
    ::GdiFlush();
    // The bitmap holds 0x00RRGGBB but COLORREF is 0x00BBGGRR: 0x00FF8000 becomes RGB(255, 128, 0).
    const DWORD v = m_pBits[y * m_nWidth + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

int MemoryCanvas::CountOther(const RECT& rc, COLORREF cr) const
{
    // Right and bottom are exclusive, and the rectangle must lie within the canvas as nothing
    // clips it.
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            n += Pixel(x, y) != cr;
    return n;
}
