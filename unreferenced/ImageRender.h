#pragma once
// A drawing surface of GDI+: a 32-bit bitmap with alpha, a graphics context on it and
// the device context borrowed from that context. GDI+ must have been started.
#include <windows.h>

namespace Gdiplus
{
class Bitmap;
class Graphics;
}

class ImageRender
{
public:
    ImageRender() = default;
    ImageRender(int nWidth, int nHeight);
    virtual ~ImageRender();
    ImageRender(const ImageRender&) = delete;
    ImageRender& operator=(const ImageRender&) = delete;

    // FALSE when a bitmap or graphics context is there already (they stay).
    BOOL Create(int nWidth, int nHeight);
    // Null unless both the bitmap and its graphics context are there.
    HDC GetDC();
    void ReleaseDC();
    // Writes the bitmap with the encoder; FALSE when GDI+ reports a failure.
    BOOL Save(const WCHAR* pszFileName, const CLSID& encoder);
    void Destroy();

private:
    Gdiplus::Bitmap* m_pBitmap = nullptr;
    Gdiplus::Graphics* m_pGraphics = nullptr;
    HDC m_hDC = nullptr;
};

// The first installed GDI+ encoder whose MIME type is the text (case-sensitive).
BOOL GetEncoderClsid(const WCHAR* pszMimeType, CLSID* pClsid);
// Format 0 JPEG, 1 GIF, 2 TIFF, 3 BMP; FALSE for other numbers.
BOOL GetEncoderClsidOfFormat(int nFormat, CLSID* pClsid);
