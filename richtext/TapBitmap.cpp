/*
 * Reads an image file into memory and has OLE make a picture of it. Load reads the bytes and
 * passes them to LoadFromBuffer, which copies them into a stream for OleLoadPicture; both drop the
 * previous picture first, so a failed load leaves none.
 */
#include "richtext/TapBitmap.h"

#include <cstring>
#include <vector>

CTapBitmap::~CTapBitmap()
{
    Release();
}

void CTapBitmap::Release()
{
    if (m_pPicture)
        m_pPicture->Release();
    m_pPicture = nullptr;
}

BOOL CTapBitmap::Load(const char* pszPath)
{
    Release();
    HANDLE hFile = ::CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    LARGE_INTEGER size = {};
    // An empty file is refused, and so is one of 1 GB or more, which keeps the size within the
    // DWORD and LONG casts further on.
    BOOL bRead = ::GetFileSizeEx(hFile, &size) && size.QuadPart > 0 && size.QuadPart < 0x40000000;
    std::vector<BYTE> bytes;
    if (bRead)
    {
        bytes.resize((size_t)size.QuadPart);
        DWORD nRead = 0;
        bRead = ::ReadFile(hFile, bytes.data(), (DWORD)bytes.size(), &nRead, nullptr) && nRead == bytes.size();
    }
    ::CloseHandle(hFile);
    return bRead && LoadFromBuffer(bytes.data(), (DWORD)bytes.size());
}

BOOL CTapBitmap::LoadFromBuffer(const BYTE* pBytes, DWORD nSize)
{
    Release();
    // a bitmap file shorter than its header says is cut short: refused, not shown in part
    BITMAPFILEHEADER header = {};
    if (nSize >= 2 && pBytes[0] == 'B' && pBytes[1] == 'M')
    {
        if (nSize < sizeof(header))
            return FALSE;
        memcpy(&header, pBytes, sizeof(header));
        // The pixel data must also begin inside the buffer.
        if (header.bfSize > nSize || header.bfOffBits >= nSize)
            return FALSE;
    }
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (!hGlobal)
        return FALSE;
    memcpy(::GlobalLock(hGlobal), pBytes, nSize);
    ::GlobalUnlock(hGlobal);
    IStream* pStream = nullptr;
    // TRUE hands the memory to the stream, which frees it on its last release; if no stream comes
    // about, it is still ours to free.
    if (FAILED(::CreateStreamOnHGlobal(hGlobal, TRUE, &pStream)))
    {
        ::GlobalFree(hGlobal);
        return FALSE;
    }
    const HRESULT hr = ::OleLoadPicture(pStream, (LONG)nSize, FALSE, IID_IPicture, (void**)&m_pPicture);
    m_nSize = nSize;
    pStream->Release();
    // Success codes other than S_OK count as failure too, so a picture that came with one is
    // released.
    if (hr != S_OK)
        Release();
    return hr == S_OK && m_pPicture;
}
