#pragma once
// CEnBitmap: a bitmap that runs pixel processors over itself (grey, lighten) and that
// can take its picture from an OLE picture object.
#include <vector>
#include "framework/Bitmap.h"
#include "toolkit/32BitImageProcessor.h"

struct IPicture;

class CEnBitmap : public CBitmap
{
public:
    explicit CEnBitmap(COLORREF crBkgnd = RGB(255, 255, 255)) : m_crBkgnd(crBkgnd) {}

    // Renders the picture into a new bitmap; FALSE when one is attached already.
    BOOL AttachPicture(IPicture* pPicture, COLORREF crBack = (COLORREF)-1);
    BOOL ProcessImage(C32BitImageProcessor* pProcessor);
    BOOL ProcessImage(const std::vector<C32BitImageProcessor*>& processors);
    // The disabled look: grey, then three lightness steps of 0.08.
    BOOL GrayAndLighten(COLORREF crKey);
    // The normal look: two lightness steps of 0.04.
    BOOL Lighten(COLORREF crKey);
    BOOL GrayImage();
    // width x height pixels read top-down; empty for a bitmap of no height or on failure
    std::vector<RGBX> GetDIBits32();
    static BOOL PrepareBitmapInfo(CBitmap* pBitmap, BITMAPINFO& info);
    static BOOL Fill(RGBX* pPixels, CSize size, COLORREF color);

private:
    COLORREF m_crBkgnd;
};
