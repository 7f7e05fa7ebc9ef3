/*
 * Keeps a GDI+ bitmap that callers draw on through a borrowed device context and then write to a
 * file; two free functions find the encoder for that. The order is Create, GetDC, drawing,
 * ReleaseDC, Save, as GDI+ refuses other work on a graphics object while its device context is
 * lent out.
 */
#include "unreferenced/ImageRender.h"
#include <algorithm>
using std::max;
using std::min;
#include <objidl.h>
#include <gdiplus.h>
#include <vector>

ImageRender::ImageRender(int nWidth, int nHeight)
{
    Create(nWidth, nHeight);
}

ImageRender::~ImageRender()
{
    Destroy();
}

BOOL ImageRender::Create(int nWidth, int nHeight)
{
    if (m_pBitmap || m_pGraphics)
        return FALSE;
    m_pBitmap = new Gdiplus::Bitmap(nWidth, nHeight, PixelFormat32bppARGB);
    m_pGraphics = new Gdiplus::Graphics(m_pBitmap);
    return TRUE;
}

HDC ImageRender::GetDC()
{
    if (!m_pBitmap || !m_pGraphics)
        return nullptr;
    m_hDC = m_pGraphics->GetHDC();
    return m_hDC;
}

void ImageRender::ReleaseDC()
{
    if (m_hDC && m_pBitmap && m_pGraphics)
    {
        m_pGraphics->ReleaseHDC(m_hDC);
        // Cleared so that a further call, such as the one from Destroy, does nothing.
        m_hDC = nullptr;
    }
}

BOOL ImageRender::Save(const WCHAR* pszFileName, const CLSID& encoder)
{
    return m_pBitmap && m_pBitmap->Save(pszFileName, &encoder, nullptr) == Gdiplus::Ok;
}

void ImageRender::Destroy()
{
    ReleaseDC();
    delete m_pBitmap;
    m_pBitmap = nullptr;
    delete m_pGraphics;
    m_pGraphics = nullptr;
}

BOOL GetEncoderClsid(const WCHAR* pszMimeType, CLSID* pClsid)
{
    UINT nEncoders = 0, nBytes = 0;
    if (Gdiplus::GetImageEncodersSize(&nEncoders, &nBytes) != Gdiplus::Ok || nBytes == 0)
        return FALSE;
    // Sized in bytes, not entries, because GDI+ puts the strings the entries point to in the same
    // block.
    std::vector<BYTE> buffer(nBytes);
    Gdiplus::ImageCodecInfo* pEncoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(nEncoders, nBytes, pEncoders) != Gdiplus::Ok)
        return FALSE;
    for (UINT i = 0; i < nEncoders; ++i)
        if (pszMimeType && pEncoders[i].MimeType && wcscmp(pEncoders[i].MimeType, pszMimeType) == 0)
        {
            *pClsid = pEncoders[i].Clsid;
            return TRUE;
        }
    return FALSE;
}

BOOL GetEncoderClsidOfFormat(int nFormat, CLSID* pClsid)
{
    static const WCHAR* const kTypes[] = {L"image/jpeg", L"image/gif", L"image/tiff", L"image/bmp"};
    // The range test precedes the indexing; format 2, for example, looks up "image/tiff".
    return nFormat >= 0 && nFormat < 4 && GetEncoderClsid(kTypes[nFormat], pClsid);
}
