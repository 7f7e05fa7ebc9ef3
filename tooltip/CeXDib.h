#pragma once
// CCeXDib: a small device-independent bitmap in one memory block: header, palette
// (1, 4 and 8 bits per pixel) and the pixel rows from the bottom row up.
#include <windows.h>

class CCeXDib
{
public:
    CCeXDib();
    virtual ~CCeXDib();
    CCeXDib(const CCeXDib&) = delete;
    CCeXDib& operator=(const CCeXDib&) = delete;

    // Frees the old contents; palette and pixels are left uninitialised. Null on failure.
    BYTE* Create(DWORD dwWidth, DWORD dwHeight, WORD wBitCount);
    void Free();
    void Clone(const CCeXDib* pSrc);
    void Draw(HDC hDC, int x, int y);

    BYTE* GetBits() const;
    DWORD GetLineWidth() const { return m_dwLineWidth; }
    WORD GetBitCount() const { return m_bi.biBitCount; }
    WORD GetNumColors() const { return m_wColors; }
    DWORD GetPaletteSize() const { return m_wColors * sizeof(RGBQUAD); }
    DWORD GetSize() const;
    DWORD GetWidth() const { return (DWORD)m_bi.biWidth; }
    DWORD GetHeight() const { return (DWORD)m_bi.biHeight; }
    const BYTE* GetBlock() const { return m_pBlock; }

    void SetPaletteIndex(BYTE byIndex, BYTE byRed, BYTE byGreen, BYTE byBlue);
    RGBQUAD GetPaletteIndex(BYTE byIndex) const;
    void BlendPalette(COLORREF crColor, DWORD dwPercent);
    void SetGrayPalette();
    void Clear(BYTE byValue = 0);
    // y counts from the top row of the picture.
    void SetPixelIndex(DWORD x, DWORD y, BYTE byIndex);
    BOOL WriteBMP(const char* lpszFileName) const;

    static RGBQUAD RGBtoRGBQUAD(COLORREF cr);

private:
    RGBQUAD* Palette() const { return m_pBlock ? (RGBQUAD*)(m_pBlock + sizeof(BITMAPINFOHEADER)) : nullptr; }

    BYTE* m_pBlock = nullptr;
    BITMAPINFOHEADER m_bi;
    DWORD m_dwLineWidth = 0;
    WORD m_wColors = 0;
    HBITMAP m_hSection = nullptr;
    BYTE* m_pSectionBits = nullptr;
    HDC m_hMemDC = nullptr;
};
