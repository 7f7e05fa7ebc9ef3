/*
 * Keeps a bitmap as one heap block laid out as a BMP file is after its file header: info header,
 * palette, pixel rows. Create sets the sizes and allocates the block; the other methods work on
 * that block and do nothing or give empty results while there is none. Draw copies the pixels into
 * a GDI section, which it makes on first use and keeps, with a memory DC, until Free.
 */
#include "tooltip/CeXDib.h"
#include <cstdlib>
#include <cstring>

// WriteBMP writes these structures byte for byte, so padding in one of them would shift all that
// follows.
static_assert(sizeof(BITMAPINFOHEADER) == 40, "the header is 40 bytes in the file");
static_assert(sizeof(RGBQUAD) == 4, "palette entries are 4 bytes in the file");
static_assert(sizeof(BITMAPFILEHEADER) == 14, "the file header is 14 bytes");

// m_bi has no initialiser of its own, so Free zeroes it here; the handles are already null.
CCeXDib::CCeXDib()
{
    Free();
}

CCeXDib::~CCeXDib()
{
    Free();
}

// Create runs this first and again after a failed allocation, so the size getters fall back to 0
// together with the pointers.
void CCeXDib::Free()
{
    if (m_hMemDC)
        ::DeleteDC(m_hMemDC);
    if (m_hSection)
        ::DeleteObject(m_hSection);
    std::free(m_pBlock);
    m_hMemDC = nullptr;
    m_hSection = nullptr;
    m_pSectionBits = nullptr;
    m_pBlock = nullptr;
    std::memset(&m_bi, 0, sizeof(m_bi));
    m_dwLineWidth = 0;
    m_wColors = 0;
}

BYTE* CCeXDib::Create(DWORD dwWidth, DWORD dwHeight, WORD wBitCount)
{
    Free();
    // With sides up to 32767 and up to 32 bits per pixel the image size still fits a DWORD: 131068
    // * 32767 = 4294705156.
    if (dwWidth > 0x7FFF || dwHeight > 0x7FFF)
        return nullptr;
    // Rows are padded to whole 4-byte units: 10 pixels at 8 bits are 80 bits, (80 + 31) / 32 = 3
    // units, so 12 bytes.
    m_dwLineWidth = ((dwWidth * wBitCount + 31) / 32) * 4;
    m_wColors = wBitCount == 1 ? 2 : wBitCount == 4 ? 16 : wBitCount == 8 ? 256 : 0;
    m_bi.biSize = sizeof(BITMAPINFOHEADER);
    m_bi.biWidth = (LONG)dwWidth;
    m_bi.biHeight = (LONG)dwHeight;
    m_bi.biPlanes = 1;
    m_bi.biBitCount = wBitCount;
    m_bi.biCompression = BI_RGB;
    m_bi.biSizeImage = m_dwLineWidth * dwHeight;
    m_pBlock = (BYTE*)std::malloc(GetSize());
    if (!m_pBlock)
    {
        Free();
        return nullptr;
    }
    std::memcpy(m_pBlock, &m_bi, sizeof(m_bi));
    return m_pBlock;
}

DWORD CCeXDib::GetSize() const
{
    return m_bi.biSize + GetPaletteSize() + m_bi.biSizeImage;
}

void CCeXDib::Clone(const CCeXDib* pSrc)
{
    if (!pSrc || !pSrc->m_pBlock)
    {
        Free();
        return;
    }
    // Equal width, height and depth give an equal GetSize, so one copy moves header, palette and
    // pixels.
    if (Create(pSrc->GetWidth(), pSrc->GetHeight(), pSrc->GetBitCount()))
        std::memcpy(m_pBlock, pSrc->m_pBlock, GetSize());
}

BYTE* CCeXDib::GetBits() const
{
    return m_pBlock ? m_pBlock + m_bi.biSize + GetPaletteSize() : nullptr;
}

void CCeXDib::Draw(HDC hDC, int x, int y)
{
    if (!m_pBlock || !hDC)
        return;
    if (!m_hSection)
    {
        void* pBits = nullptr;
        // The section takes its colours from the block's palette, and the positive height makes it
        // bottom-up too, so the rows can be copied as they stand.
        m_hSection = ::CreateDIBSection(hDC, (BITMAPINFO*)m_pBlock, DIB_RGB_COLORS, &pBits, nullptr, 0);
        if (m_hSection && !pBits)
        {
            ::DeleteObject(m_hSection);
            m_hSection = nullptr;
        }
        if (!m_hSection)
            return;
        m_pSectionBits = (BYTE*)pBits;
    }
    else
    {
        // The palette may have changed since the section was made.
        HDC hTmp = ::CreateCompatibleDC(hDC);
        HGDIOBJ hOld = ::SelectObject(hTmp, m_hSection);
        if (m_wColors)
            ::SetDIBColorTable(hTmp, 0, m_wColors, Palette());
        ::SelectObject(hTmp, hOld);
        ::DeleteDC(hTmp);
    }
    std::memcpy(m_pSectionBits, GetBits(), m_bi.biSizeImage);
    if (!m_hMemDC)
        m_hMemDC = ::CreateCompatibleDC(hDC);
    if (!m_hMemDC)
        return;
    HGDIOBJ hOld = ::SelectObject(m_hMemDC, m_hSection);
    ::BitBlt(hDC, x, y, m_bi.biWidth, m_bi.biHeight, m_hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(m_hMemDC, hOld);
}

void CCeXDib::SetPaletteIndex(BYTE byIndex, BYTE byRed, BYTE byGreen, BYTE byBlue)
{
    if (!m_pBlock || byIndex >= m_wColors)
        return;
    RGBQUAD& q = Palette()[byIndex];
    q.rgbBlue = byBlue;
    q.rgbGreen = byGreen;
    q.rgbRed = byRed;
    q.rgbReserved = 0;
}

RGBQUAD CCeXDib::GetPaletteIndex(BYTE byIndex) const
{
    RGBQUAD q = {};
    if (m_pBlock && byIndex < m_wColors)
        q = Palette()[byIndex];
    return q;
}

// Moves each entry towards the colour by the percentage: 25 percent of 200 over an old 100 gives
// (5000 + 7500) / 100 = 125.
void CCeXDib::BlendPalette(COLORREF crColor, DWORD dwPercent)
{
    if (!m_pBlock || !m_wColors)
        return;
    if (dwPercent > 100)
        dwPercent = 100;
    const DWORD r = GetRValue(crColor), g = GetGValue(crColor), b = GetBValue(crColor);
    RGBQUAD* pal = Palette();
    for (WORD i = 0; i < m_wColors; i++)
    {
        pal[i].rgbBlue = (BYTE)((b * dwPercent + pal[i].rgbBlue * (100 - dwPercent)) / 100);
        pal[i].rgbGreen = (BYTE)((g * dwPercent + pal[i].rgbGreen * (100 - dwPercent)) / 100);
        pal[i].rgbRed = (BYTE)((r * dwPercent + pal[i].rgbRed * (100 - dwPercent)) / 100);
    }
}

void CCeXDib::SetGrayPalette()
{
    if (!m_pBlock || !m_wColors)
        return;
    for (WORD i = 0; i < m_wColors; i++)
        SetPaletteIndex((BYTE)i, (BYTE)i, (BYTE)i, (BYTE)i);
    SetPaletteIndex(0, 0, 0, 0);
    // With 2 colours the loop leaves entry 1 at grey 1; this makes it white. With 256 colours it
    // changes nothing.
    SetPaletteIndex((BYTE)(m_wColors - 1), 255, 255, 255);
}

void CCeXDib::Clear(BYTE byValue)
{
    if (m_pBlock)
        std::memset(GetBits(), byValue, m_bi.biSizeImage);
}

void CCeXDib::SetPixelIndex(DWORD x, DWORD y, BYTE byIndex)
{
    if (!m_pBlock || !m_wColors || m_bi.biBitCount != 8)
        return;
    // The casts turn a negative int passed as a DWORD back into a negative number, so it is
    // refused.
    if ((LONG)x < 0 || (LONG)y < 0 || (LONG)x >= m_bi.biWidth || (LONG)y >= m_bi.biHeight)
        return;
    GetBits()[(m_bi.biHeight - y - 1) * m_dwLineWidth + x] = byIndex;
}

BOOL CCeXDib::WriteBMP(const char* lpszFileName) const
{
    if (!lpszFileName || !*lpszFileName || !m_pBlock)
        return FALSE;
    HANDLE hFile = ::CreateFileA(lpszFileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    BITMAPFILEHEADER hdr = {};
    hdr.bfType = 0x4D42;
    // For 8 bits per pixel the pixels start at 14 + 40 + 1024 = 1078.
    hdr.bfOffBits = sizeof(BITMAPFILEHEADER) + m_bi.biSize + GetPaletteSize();
    hdr.bfSize = hdr.bfOffBits + m_bi.biSizeImage;
    DWORD dwWritten = 0, dwBlock = 0;
    BOOL bOk = ::WriteFile(hFile, &hdr, sizeof(hdr), &dwWritten, nullptr) && dwWritten == sizeof(hdr);
    bOk = bOk && ::WriteFile(hFile, m_pBlock, GetSize(), &dwBlock, nullptr) && dwBlock == GetSize();
    ::CloseHandle(hFile);
    return bOk;
}

RGBQUAD CCeXDib::RGBtoRGBQUAD(COLORREF cr)
{
    RGBQUAD q;
    q.rgbBlue = GetBValue(cr);
    q.rgbGreen = GetGValue(cr);
    q.rgbRed = GetRValue(cr);
    q.rgbReserved = 0;
    return q;
}
