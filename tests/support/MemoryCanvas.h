#pragma once
// A 32-bit bitmap selected into a memory DC: drawing tests read its pixels back.
#include <windows.h>

class MemoryCanvas
{
public:
    MemoryCanvas(int nWidth, int nHeight, COLORREF crFill = RGB(255, 255, 255));
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC Dc() const { return m_hDC; }
    COLORREF Pixel(int x, int y) const;
    void Fill(COLORREF crFill);
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // The number of pixels in the rectangle that differ from the colour.
    int CountOther(const RECT& rc, COLORREF cr) const;

private:
    int m_nWidth, m_nHeight;
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
};
