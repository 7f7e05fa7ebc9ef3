/*
 * Runs pixel processors over a bitmap through 32-bit top-down buffers, and renders OLE pictures
 * into new bitmaps. ProcessImage reads the pixels with GetDIBits32, passes them from processor to
 * processor between two buffers, and swaps the attached bitmap only once the result has been
 * written to a new one; a processor that fails leaves the old image attached. The grey and lighten
 * methods only choose the chain.
 */
#include "toolkit/EnBitmap.h"
#include <olectl.h>
#include <algorithm>
#include <cstring>
#include "toolkit/ImageGrayer.h"
#include "toolkit/ImageHigh.h"

BOOL CEnBitmap::PrepareBitmapInfo(CBitmap* pBitmap, BITMAPINFO& info)
{
    BITMAP bm = {};
    if (!pBitmap || !pBitmap->GetSafeHandle() || !pBitmap->GetBitmap(&bm))
        return FALSE;
    memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = -bm.bmHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return TRUE;
}

std::vector<RGBX> CEnBitmap::GetDIBits32()
{
    BITMAPINFO info;
    // The prepared height is negative for top-down rows, hence the sign change below.
    if (!PrepareBitmapInfo(this, info) || info.bmiHeader.biHeight == 0)
        return {};
    int width = info.bmiHeader.biWidth, height = -info.bmiHeader.biHeight;
    std::vector<RGBX> pixels((size_t)width * height);
    HDC hdc = ::GetDC(nullptr);
    int lines = ::GetDIBits(hdc, (HBITMAP)GetSafeHandle(), 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hdc);
    // A partial read counts as a failure, which callers see as an empty vector.
    if (lines != height)
        return {};
    return pixels;
}

BOOL CEnBitmap::Fill(RGBX* pPixels, CSize size, COLORREF color)
{
    if (!pPixels)
        return FALSE;
    size_t n = (size_t)size.cx * size.cy;
    RGBX value(color);  // black clears every byte
    // White and -1, which stands for no colour, both set all four bytes to 0xFF.
    if (color == RGB(255, 255, 255) || color == (COLORREF)-1) {
        value = RGBX(255, 255, 255);
        value.btUnused = 0xFF;
    }
    std::fill(pPixels, pPixels + n, value);
    return TRUE;
}

BOOL CEnBitmap::ProcessImage(C32BitImageProcessor* pProcessor)
{
    return ProcessImage(std::vector<C32BitImageProcessor*>{ pProcessor });
}

BOOL CEnBitmap::ProcessImage(const std::vector<C32BitImageProcessor*>& processors)
{
    if (!GetSafeHandle())
        return FALSE;
    // An empty chain leaves the bitmap untouched and counts as success.
    if (processors.empty())
        return TRUE;
    BITMAP bm = {};
    GetBitmap(&bm);
    CSize sizeSrc(bm.bmWidth, bm.bmHeight), sizeMax = sizeSrc;
    for (C32BitImageProcessor* p : processors) {
        CSize s = p->CalcDestSize(sizeSrc);
        sizeMax.cx = std::max(sizeMax.cx, s.cx);
        sizeMax.cy = std::max(sizeMax.cy, s.cy);
    }
    std::vector<RGBX> src = GetDIBits32();
    if (src.empty())
        return FALSE;
    std::vector<RGBX> dest((size_t)sizeMax.cx * sizeMax.cy);
    Fill(dest.data(), sizeMax, m_crBkgnd);
    CSize sizeDest = sizeSrc;
    for (size_t i = 0; i < processors.size(); ++i) {
        // From the second pass on, the last result becomes the source, and its size the source
        // size.
        if (i > 0) {
            src.swap(dest);
            sizeSrc = sizeDest;
            if (dest.size() < (size_t)sizeMax.cx * sizeMax.cy)
                dest.resize((size_t)sizeMax.cx * sizeMax.cy);
            // The swapped-in buffer still holds older pixels; refilling it gives background
            // wherever a processor writes nothing.
            Fill(dest.data(), sizeMax, m_crBkgnd);
        }
        sizeDest = processors[i]->CalcDestSize(sizeSrc);
        if (!processors[i]->ProcessPixels(src.data(), sizeSrc, dest.data(), sizeDest))
            return FALSE;
    }
    HDC hdc = ::GetDC(nullptr);
    // The result takes the screen's colour format, whatever format the original bitmap had.
    HBITMAP hNew = ::CreateCompatibleBitmap(hdc, sizeDest.cx, sizeDest.cy);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = sizeDest.cx;
    info.bmiHeader.biHeight = -sizeDest.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    BOOL ok = hNew && ::SetDIBits(hdc, hNew, 0, sizeDest.cy, dest.data(), &info, DIB_RGB_COLORS) == sizeDest.cy;
    ::ReleaseDC(nullptr, hdc);
    if (!ok) {
        if (hNew)
            ::DeleteObject(hNew);
        return FALSE;
    }
    // The old bitmap is given up only now that the new one is complete, and the object must be
    // empty before it can take another handle.
    DeleteObject();
    return Attach(hNew);
}

BOOL CEnBitmap::GrayAndLighten(COLORREF crKey)
{
    CImageGrayer gray;
    CImageHigh high(0.08f);
    gray.SetColorKey(crKey);
    high.SetColorKey(crKey);
    // Each pass works on the output of the one before, so the same lightening object can be listed
    // three times.
    return ProcessImage({ &gray, &high, &high, &high });
}

BOOL CEnBitmap::Lighten(COLORREF crKey)
{
    CImageHigh high(0.04f);
    high.SetColorKey(crKey);
    return ProcessImage({ &high, &high });
}

BOOL CEnBitmap::GrayImage()
{
    CImageGrayer gray;
    return ProcessImage(&gray);
}

BOOL CEnBitmap::AttachPicture(IPicture* pPicture, COLORREF crBack)
{
    // A bitmap already attached is never replaced here; the caller must delete it first.
    if (GetSafeHandle() || !pPicture)
        return FALSE;
    HDC hdcDesktop = ::GetDC(nullptr);
    HDC hdcMem = ::CreateCompatibleDC(hdcDesktop);
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    pPicture->get_Width(&hmWidth);
    pPicture->get_Height(&hmHeight);
    // OLE sizes are in hundredths of a millimetre, 2540 to the inch: at 96 dots per inch a width
    // of 5080 gives 192 pixels.
    int width = ::MulDiv(hmWidth, ::GetDeviceCaps(hdcDesktop, LOGPIXELSX), 2540);
    int height = ::MulDiv(hmHeight, ::GetDeviceCaps(hdcDesktop, LOGPIXELSY), 2540);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcDesktop, width, height);
    BOOL ok = FALSE;
    if (hbm) {
        HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
        // Filled before rendering, so that this colour shows through the transparent parts of the
        // picture.
        if (crBack != (COLORREF)-1) {
            RECT r = { 0, 0, width, height };
            HBRUSH hbr = ::CreateSolidBrush(crBack);
            ::FillRect(hdcMem, &r, hbr);
            ::DeleteObject(hbr);
        }
        // OLE's vertical axis points up, so the source starts at hmHeight and runs by -hmHeight;
        // with a positive height the picture would come out upside down.
        ok = SUCCEEDED(pPicture->Render(hdcMem, 0, 0, width, height, 0, hmHeight, hmWidth, -hmHeight, nullptr));
        ::SelectObject(hdcMem, hOld);
        if (ok)
            ok = Attach(hbm);
        else
            ::DeleteObject(hbm);
    }
    ::DeleteDC(hdcMem);
    ::ReleaseDC(nullptr, hdcDesktop);
    return ok;
}
