#include "app/ImageHelpers.h"
#include "framework/ImageList.h"
#include "framework/WinApp.h"

void ReplacePixelBackground(BYTE* pBits, int nWidth, int nHeight, int nStride, COLORREF clrNew)
{
    if (!pBits || nWidth <= 0 || nHeight <= 0 || nStride < nWidth * 3)
        return;
    const BYTE key[3] = { pBits[0], pBits[1], pBits[2] };
    const BYTE now[3] = { GetBValue(clrNew), GetGValue(clrNew), GetRValue(clrNew) };
    for (int y = 0; y < nHeight; ++y) {
        BYTE* p = pBits + (size_t)y * (size_t)nStride;
        for (int x = 0; x < nWidth; ++x, p += 3)
            if (p[0] == key[0] && p[1] == key[1] && p[2] == key[2]) {
                p[0] = now[0];
                p[1] = now[1];
                p[2] = now[2];
            }
    }
}

BOOL ReplaceBitmapBackground(HBITMAP hBitmap, COLORREF, COLORREF clrNew)
{
    DIBSECTION ds = {};
    if (!hBitmap || ::GetObjectA(hBitmap, sizeof(ds), &ds) != (int)sizeof(ds) || ds.dsBm.bmBitsPixel != 24 ||
        !ds.dsBm.bmBits)
        return FALSE;
    ::GdiFlush();
    // The key is the first pixel in memory: the bottom-left one of a bottom-up section.
    ReplacePixelBackground((BYTE*)ds.dsBm.bmBits, ds.dsBm.bmWidth, ds.dsBm.bmHeight, ds.dsBm.bmWidthBytes, clrNew);
    return TRUE;
}

BOOL CreateImageListFromBitmap(UINT nBitmapId, CImageList& imageList, int cx, int cy, UINT nFlags, int nInitial,
                               COLORREF clrUnused, COLORREF clrBackground)
{
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapId), IMAGE_BITMAP, 0, 0,
                                            LR_CREATEDIBSECTION);
    if (!hBitmap)
        return FALSE;
    ReplaceBitmapBackground(hBitmap, clrUnused, clrBackground);
    BOOL bDone = imageList.Create(cx, cy, nFlags, nInitial, 0);
    if (bDone) {
        bDone = ImageList_Add(imageList.GetSafeHandle(), hBitmap, nullptr) >= 0;
        imageList.SetBkColor(clrBackground);
    }
    ::DeleteObject(hBitmap);
    return bDone;
}
