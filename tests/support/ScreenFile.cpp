/*
 * Copies a screen rectangle into a memory bitmap, reads it back as 24-bit rows and writes these
 * behind the two .bmp headers.
 */
#include "ScreenFile.h"
#include <cstdio>
#include <vector>

bool SaveScreen(const RECT& rc, const std::string& strPath)
{
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, cx, cy, hScreen, rc.left, rc.top, SRCCOPY);
    ::SelectObject(hMem, hOld);
    // GetDIBits wants the bitmap selected into no context, hence the swap back above. The positive
    // height asks for rows from the bottom up.
    BITMAPINFOHEADER info = { sizeof(info), cx, cy, 1, 24, BI_RGB };
    // Rows are rounded up to four bytes: 5 pixels take 15 bytes and get 16.
    const size_t nStride = ((size_t)cx * 3 + 3) & ~(size_t)3;
    std::vector<BYTE> bits(nStride * cy);
    const bool bRead = ::GetDIBits(hMem, hBitmap, 0, cy, bits.data(), (BITMAPINFO*)&info, DIB_RGB_COLORS) == cy;
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    if (!bRead)
        return false;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + (DWORD)bits.size();
    FILE* f = fopen(strPath.c_str(), "wb");
    if (!f)
        return false;
    const bool bWritten = fwrite(&file, sizeof(file), 1, f) == 1 && fwrite(&info, sizeof(info), 1, f) == 1 &&
                          fwrite(bits.data(), bits.size(), 1, f) == 1;
    // fclose stands first so that the file is closed even after a failed write, and a failed flush
    // counts too.
    return fclose(f) == 0 && bWritten;
}

bool SaveScreen(const std::string& strPath)
{
    const RECT rc = { 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) };
    return SaveScreen(rc, strPath);
}
