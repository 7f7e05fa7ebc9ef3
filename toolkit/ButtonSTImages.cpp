// CButtonST's bitmaps: loading, masks, grey and darker copies, and drawing.
#include <vector>
#include "toolkit/ButtonST.h"
#include "framework/WinApp.h"

namespace {
// Runs every pixel of a bitmap through fn (as 0x00RRGGBB) into a new bitmap of its size.
template <class Fn>
HBITMAP TransformBitmap(HBITMAP hBitmap, DWORD dwWidth, DWORD dwHeight, Fn fn)
{
    // The caller owns the returned bitmap. A null handle, a zero side or a failure to read or
    // create gives null.
    if (!hBitmap || dwWidth == 0 || dwHeight == 0)
        return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = (LONG)dwWidth;
    // A negative height makes the rows run top down; at 32 bits a pixel they need no padding, so
    // one plain array of width times height holds them.
    info.bmiHeader.biHeight = -(LONG)dwHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels((size_t)dwWidth * dwHeight);
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hNew = nullptr;
    if (::GetDIBits(hScreen, hBitmap, 0, dwHeight, pixels.data(), &info, DIB_RGB_COLORS)) {
        for (DWORD& px : pixels) {
            // A DIB pixel has red in its third byte, a COLORREF in its lowest, so red and blue
            // swap before fn and back after: 0x00FF8000 reaches fn as RGB(255, 128, 0).
            COLORREF cr = fn(RGB(GetBValue(px), GetGValue(px), GetRValue(px)));
            px = RGB(GetBValue(cr), GetGValue(cr), GetRValue(cr));
        }
        hNew = ::CreateCompatibleBitmap(hScreen, (int)dwWidth, (int)dwHeight);
        if (hNew)
            ::SetDIBits(hScreen, hNew, 0, dwHeight, pixels.data(), &info, DIB_RGB_COLORS);
    }
    ::ReleaseDC(nullptr, hScreen);
    return hNew;
}

COLORREF Gray(COLORREF cr)
{
    // The fraction is cut off: RGB(200, 100, 50) gives 59.8 + 58.7 + 5.7 = 124.2, so each channel
    // becomes 124.
    BYTE g = (BYTE)(0.299 * GetRValue(cr) + 0.587 * GetGValue(cr) + 0.114 * GetBValue(cr));
    return RGB(g, g, g);
}

// An icon whose colour bitmap went through fn; the mask stays.
template <class Fn>
HICON TransformIcon(HICON hIcon, Fn fn)
{
    ICONINFO info = {};
    if (!hIcon || !::GetIconInfo(hIcon, &info))
        return nullptr;
    HICON hNew = nullptr;
    // An icon's hotspot is its centre, so twice that is its size: 16 gives 32. Without a colour
    // bitmap no new icon is made.
    if (HBITMAP hColor = TransformBitmap(info.hbmColor, info.xHotspot * 2, info.yHotspot * 2, fn)) {
        ICONINFO copy = info;
        copy.hbmColor = hColor;
        hNew = ::CreateIconIndirect(&copy);
        ::DeleteObject(hColor);
    }
    // GetIconInfo hands out copies of both bitmaps, which have to be deleted even when no icon was
    // made.
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return hNew;
}

// A result of (-1, -1) marks a null or invalid handle; callers test for a negative cx.
CSize BitmapSize(HBITMAP hBitmap)
{
    BITMAP bm = {};
    if (!hBitmap || !::GetObjectA(hBitmap, sizeof(bm), &bm))
        return CSize(-1, -1);
    return CSize(bm.bmWidth, bm.bmHeight);
}
}

// dFactor is the share taken away: 0.25 turns 200 into 150, and 1.0 gives black. A factor of 0 or
// less, or above 1, leaves the colour unchanged.
COLORREF CButtonST::DarkenChannels(COLORREF crColor, double dFactor)
{
    if (dFactor <= 0.0 || dFactor > 1.0)
        return crColor;
    auto darken = [dFactor](BYTE c) { return (BYTE)(c - dFactor * c); };
    return RGB(darken(GetRValue(crColor)), darken(GetGValue(crColor)), darken(GetBValue(crColor)));
}

// Slot 1 is for the button at rest: not pressed and, unless it is a check box, without the mouse
// on it. Otherwise, or with no second image, slot 0 is drawn.
int CButtonST::ImageIndex(BOOL bHasSecond, BOOL bIsPressed) const
{
    return bHasSecond && !bIsPressed && (m_bIsCheckBox || !m_bMouseOnButton) ? 1 : 0;
}

// Pixels of crTrans pass through unchanged, or a mask made from the copy would not find them:
// magenta, RGB(255, 0, 255), would turn into grey 105.
HBITMAP CButtonST::CreateGrayBitmap(HBITMAP hBitmap, DWORD dwWidth, DWORD dwHeight, COLORREF crTrans)
{
    return TransformBitmap(hBitmap, dwWidth, dwHeight, [crTrans](COLORREF cr) { return cr == crTrans ? cr : Gray(cr); });
}

HBITMAP CButtonST::CreateDarkerBitmap(HBITMAP hBitmap, DWORD dwWidth, DWORD dwHeight, COLORREF crTrans)
{
    return TransformBitmap(hBitmap, dwWidth, dwHeight,
                           [crTrans](COLORREF cr) { return cr == crTrans ? cr : DarkenChannels(cr, 0.25); });
}

HICON CButtonST::CreateGrayIcon(HICON hIcon)
{
    return TransformIcon(hIcon, [](COLORREF cr) { return cr == RGB(0, 0, 0) ? cr : Gray(cr); });
}

HICON CButtonST::CreateDarkerIcon(HICON hIcon)
{
    return TransformIcon(hIcon, [](COLORREF cr) { return cr == RGB(0, 0, 0) ? cr : DarkenChannels(cr, 0.25); });
}

// Returns a mask the caller owns and also changes hSourceBitmap, whose transparent pixels end up
// black. DrawButtonBitmap relies on both: it ANDs the mask, then ORs the image. The source must
// not be selected into another device context.
HBITMAP CButtonST::CreateBitmapMask(HBITMAP hSourceBitmap, DWORD dwWidth, DWORD dwHeight, COLORREF crTransColor)
{
    HBITMAP hMask = ::CreateBitmap((int)dwWidth, (int)dwHeight, 1, 1, nullptr);
    if (!hMask)
        return nullptr;
    HDC hSrcDC = ::CreateCompatibleDC(nullptr), hDestDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOldSrc = ::SelectObject(hSrcDC, hSourceBitmap), hOldDest = ::SelectObject(hDestDC, hMask);
    // Pixels of the transparent colour become 1 in the mask...
    COLORREF crOldBk = ::SetBkColor(hSrcDC, crTransColor);
    ::BitBlt(hDestDC, 0, 0, (int)dwWidth, (int)dwHeight, hSrcDC, 0, 0, SRCCOPY);
    // ...and black in the source.
    COLORREF crOldText = ::SetTextColor(hSrcDC, RGB(255, 255, 255));
    ::SetBkColor(hSrcDC, RGB(0, 0, 0));
    ::BitBlt(hSrcDC, 0, 0, (int)dwWidth, (int)dwHeight, hDestDC, 0, 0, SRCAND);
    ::SetTextColor(hSrcDC, crOldText);
    ::SetBkColor(hSrcDC, crOldBk);
    ::SelectObject(hSrcDC, hOldSrc);
    ::SelectObject(hDestDC, hOldDest);
    ::DeleteDC(hSrcDC);
    ::DeleteDC(hDestDC);
    return hMask;
}

DWORD CButtonST::SetBitmaps(int nBitmapIn, COLORREF crTransColorIn, int nBitmapOut, COLORREF crTransColorOut)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    HBITMAP hIn = (HBITMAP)::LoadImageA(hInstance, MAKEINTRESOURCEA(nBitmapIn), IMAGE_BITMAP, 0, 0, 0);
    // Ids above zero are loaded. The two automatic constants travel on in the handle parameter as
    // markers for SetBitmapHandles, and any other value means no second image.
    HBITMAP hOut = nBitmapOut > 0 ? (HBITMAP)::LoadImageA(hInstance, MAKEINTRESOURCEA(nBitmapOut), IMAGE_BITMAP, 0, 0, 0)
                 : nBitmapOut == BTNST_AUTO_GRAY || nBitmapOut == BTNST_AUTO_DARKER ? (HBITMAP)(INT_PTR)nBitmapOut
                 : nullptr;
    return SetBitmapHandles(hIn, crTransColorIn, hOut, crTransColorOut);
}

// The old images go first, so a failure leaves the button without images rather than with the old
// ones. A null hBitmapIn just clears them and counts as success.
DWORD CButtonST::SetBitmapHandles(HBITMAP hBitmapIn, COLORREF crTransColorIn, HBITMAP hBitmapOut, COLORREF crTransColorOut)
{
    FreeImages();
    if (!hBitmapIn) {
        if (m_hWnd)
            Invalidate();
        return BTNST_OK;
    }
    CSize in = BitmapSize(hBitmapIn);
    if (in.cx < 0) {
        FreeImages();
        return BTNST_INVALIDRESOURCE;
    }
    // The copy has to be made before the loop: CreateBitmapMask blackens the transparent pixels of
    // hBitmapIn, and a later copy would have no crTransColorIn left to mask.
    if (hBitmapOut == (HBITMAP)(INT_PTR)BTNST_AUTO_GRAY || hBitmapOut == (HBITMAP)(INT_PTR)BTNST_AUTO_DARKER) {
        hBitmapOut = hBitmapOut == (HBITMAP)(INT_PTR)BTNST_AUTO_GRAY
            ? CreateGrayBitmap(hBitmapIn, (DWORD)in.cx, (DWORD)in.cy, crTransColorIn)
            : CreateDarkerBitmap(hBitmapIn, (DWORD)in.cx, (DWORD)in.cy, crTransColorIn);
        crTransColorOut = crTransColorIn;
    }
    HBITMAP handles[2] = {hBitmapIn, hBitmapOut};
    COLORREF colours[2] = {crTransColorIn, crTransColorOut};
    for (int i = 0; i < 2; ++i) {
        if (!handles[i])
            continue;
        CSize size = BitmapSize(handles[i]);
        Bitmap& bitmap = m_csBitmaps[i];
        // Stored before the checks, so the slot already holds the handle when a failure below
        // calls FreeImages.
        bitmap.hBitmap = handles[i];
        if (size.cx < 0) {
            FreeImages();
            return BTNST_INVALIDRESOURCE;
        }
        bitmap.dwWidth = (DWORD)size.cx;
        bitmap.dwHeight = (DWORD)size.cy;
        bitmap.crTransparent = colours[i];
        bitmap.hMask = CreateBitmapMask(handles[i], bitmap.dwWidth, bitmap.dwHeight, colours[i]);
        if (!bitmap.hMask) {
            FreeImages();
            return BTNST_FAILEDMASK;
        }
    }
    if (m_hWnd)
        Invalidate();
    return BTNST_OK;
}

void CButtonST::DrawButtonBitmap(CDC* pDC, BOOL bHasTitle, CRect* rpItem, CRect* rpCaption, BOOL bIsPressed, BOOL bIsDisabled)
{
    const Bitmap& bitmap = m_csBitmaps[ImageIndex(m_csBitmaps[1].hBitmap != nullptr, bIsPressed)];
    CRect image;
    PrepareImageRect(bHasTitle, rpItem, rpCaption, bIsPressed, bitmap.dwWidth, bitmap.dwHeight, &image);
    int cx = (int)bitmap.dwWidth, cy = (int)bitmap.dwHeight;
    HDC hSrcDC = ::CreateCompatibleDC(pDC->m_hDC);
    HGDIOBJ hOldSrc = ::SelectObject(hSrcDC, bitmap.hMask);
    if (bIsDisabled) {
        // The image through its mask over white, then drawn embossed.
        HBITMAP hComposite = ::CreateCompatibleBitmap(pDC->m_hDC, cx, cy);
        HDC hCompDC = ::CreateCompatibleDC(pDC->m_hDC);
        // A new memory context has black text on white, which turns the mask into black image
        // pixels on white. hComposite must be deselected again before DrawStateA can use it.
        HGDIOBJ hOldComp = ::SelectObject(hCompDC, hComposite);
        ::PatBlt(hCompDC, 0, 0, cx, cy, WHITENESS);
        ::BitBlt(hCompDC, 0, 0, cx, cy, hSrcDC, 0, 0, SRCAND);
        ::SelectObject(hSrcDC, bitmap.hBitmap);
        ::BitBlt(hCompDC, 0, 0, cx, cy, hSrcDC, 0, 0, SRCPAINT);
        ::SelectObject(hCompDC, hOldComp);
        ::DeleteDC(hCompDC);
        ::DrawStateA(pDC->m_hDC, nullptr, nullptr, (LPARAM)hComposite, 0, image.left, image.top, cx, cy,
                     DST_BITMAP | DSS_DISABLED);
        ::DeleteObject(hComposite);
    } else {
        // Mask bits of 0 take the text colour, so black clears the image's pixels for the OR that
        // follows. Bits of 1 take pDC's background colour, which has to be white to keep the
        // surroundings.
        COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
        ::BitBlt(pDC->m_hDC, image.left, image.top, cx, cy, hSrcDC, 0, 0, SRCAND);
        ::SelectObject(hSrcDC, bitmap.hBitmap);
        ::BitBlt(pDC->m_hDC, image.left, image.top, cx, cy, hSrcDC, 0, 0, SRCPAINT);
        pDC->SetTextColor(crOldText);
    }
    ::SelectObject(hSrcDC, hOldSrc);
    ::DeleteDC(hSrcDC);
}
