#pragma once
// CTapBitmap: an image file (BMP, JPEG, GIF, ...) loaded into an OLE picture.
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

class CTapBitmap
{
public:
    CTapBitmap() = default;
    virtual ~CTapBitmap();
    CTapBitmap(const CTapBitmap&) = delete;
    CTapBitmap& operator=(const CTapBitmap&) = delete;

    // FALSE when the file cannot be read or holds no picture.
    BOOL Load(const char* pszPath);
    BOOL LoadFromBuffer(const BYTE* pBytes, DWORD nSize);
    IPicture* GetPicture() const { return m_pPicture; }
    DWORD GetSize() const { return m_nSize; }

private:
    void Release();

    IPicture* m_pPicture = nullptr;
    DWORD m_nSize = 0;
};
