/*
 * Turns icon handles into .ico files and gets icons out of files. IconToIcoBytes reads the colour
 * and mask bitmaps, adds an alpha channel where the pixels have none and lays out directory,
 * header and pixel rows in one byte vector, which WriteIconFile puts on disk. ChooseIcon yields a
 * path and an index in the form that ExtractIconFromFile takes.
 */
#include "tools/IconFile.h"
#include <shellapi.h>
#include <cstring>
#include "app/BasedApp.h"
#include "app/MessageBoxes.h"
#include "app/PickerHelpers.h"
#include "app/Translator.h"

int (*g_pfnPickIconDialog)(CWnd*, char*, UINT, int&) = PickIconDialog;

namespace {

#pragma pack(push, 2)
// Written to the file as it lies in memory, so it must stay 16 bytes without gaps: four bytes, two
// words and two double words.
struct IconDirEntry
{
    BYTE bWidth, bHeight, bColorCount, bReserved;
    WORD wPlanes, wBitCount;
    DWORD dwBytesInRes, dwImageOffset;
};
#pragma pack(pop)

// The rows of a bitmap as a bottom-up DIB of nBits per pixel.
std::vector<BYTE> ReadRows(HDC hdc, HBITMAP hBitmap, int nWidth, int nHeight, int nBits)
{
    struct
    {
        BITMAPINFOHEADER header;
        // For 1-bit rows GetDIBits also writes a colour table of two entries, and a plain
        // BITMAPINFO has room for only one.
        RGBQUAD colors[2];
    } info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = nWidth;
    info.header.biHeight = nHeight;
    info.header.biPlanes = 1;
    info.header.biBitCount = (WORD)nBits;
    // DIB rows are padded to 4 bytes: 20 pixels of 1 bit give (20 + 31) / 32 = 1, so 4 bytes, and
    // 20 pixels of 32 bits give 80.
    int nStride = ((nWidth * nBits + 31) / 32) * 4;
    std::vector<BYTE> rows((size_t)nStride * nHeight);
    // Fewer rows than asked for count as a failure, which the caller sees as an empty vector.
    if (::GetDIBits(hdc, hBitmap, 0, nHeight, rows.data(), (BITMAPINFO*)&info, DIB_RGB_COLORS) != nHeight)
        rows.clear();
    return rows;
}

// The colour rows of an icon without a colour bitmap (black and white): drawn on black.
std::vector<BYTE> DrawnRows(HDC hdc, HICON hIcon, int nWidth, int nHeight)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    // The new section is zeroed, which is the black ground, and its positive height keeps the rows
    // bottom-up as in ReadRows.
    HBITMAP hDib = ::CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    std::vector<BYTE> rows;
    if (!hDib)
        return rows;
    HGDIOBJ hOld = ::SelectObject(hdc, hDib);
    ::DrawIconEx(hdc, 0, 0, hIcon, nWidth, nHeight, 0, nullptr, DI_IMAGE);
    ::GdiFlush();
    // The pixels are read straight from the section's memory, so the drawing must be flushed
    // before and the bitmap deleted only after.
    rows.assign((BYTE*)pBits, (BYTE*)pBits + (size_t)nWidth * 4 * nHeight);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hDib);
    return rows;
}

// A colour image without any alpha takes its transparency from the mask.
void AlphaFromMask(std::vector<BYTE>& colour, const std::vector<BYTE>& mask, int nWidth, int nHeight)
{
    // Alpha is each fourth byte from index 3 on. A single non-zero one shows that the image has
    // its own transparency, and it is left alone.
    for (size_t i = 3; i < colour.size(); i += 4)
        if (colour[i])
            return;
    int nMaskStride = ((nWidth + 31) / 32) * 4;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            // The leftmost pixel is the highest bit: x = 10 lies in byte 1 under 0x80 >> 2 = 0x20.
            // Both images are bottom-up, so y is the same row in each.
            bool bTransparent = mask[(size_t)y * nMaskStride + x / 8] & (0x80 >> (x % 8));
            colour[((size_t)y * nWidth + x) * 4 + 3] = bTransparent ? 0 : 255;
        }
}

}  // namespace

std::vector<BYTE> IconToIcoBytes(HICON hIcon)
{
    std::vector<BYTE> file;
    ICONINFO ii = {};
    if (!hIcon || !::GetIconInfo(hIcon, &ii))
        return file;
    BITMAP bmMask = {};
    ::GetObjectA(ii.hbmMask, sizeof(bmMask), &bmMask);
    int nWidth = bmMask.bmWidth;
    // A black-and-white icon keeps two images one above the other in its mask bitmap: at 32 x 32
    // the mask is 64 high.
    int nHeight = ii.hbmColor ? bmMask.bmHeight : bmMask.bmHeight / 2;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    std::vector<BYTE> colour = ii.hbmColor ? ReadRows(hdc, ii.hbmColor, nWidth, nHeight, 32)
                                           : DrawnRows(hdc, hIcon, nWidth, nHeight);
    // the AND mask is the top half of a black-and-white icon's mask, the bottom rows of a DIB
    std::vector<BYTE> mask = ReadRows(hdc, ii.hbmMask, nWidth, bmMask.bmHeight, 1);
    ::DeleteDC(hdc);
    // GetIconInfo creates these bitmaps for the caller, so they are deleted before the size check
    // can return.
    if (ii.hbmColor)
        ::DeleteObject(ii.hbmColor);
    ::DeleteObject(ii.hbmMask);
    if (nWidth <= 0 || nHeight <= 0 || nWidth > 256 || nHeight > 256 || colour.empty() || mask.empty())
        return file;
    int nMaskStride = ((nWidth + 31) / 32) * 4;
    // A 32 x 32 black-and-white icon has 64 mask rows of 4 bytes; dropping the first 128 bytes,
    // the lower image, leaves the 128 of the AND mask.
    if (!ii.hbmColor)
        mask.erase(mask.begin(), mask.begin() + (size_t)nMaskStride * nHeight);
    mask.resize((size_t)nMaskStride * nHeight);
    AlphaFromMask(colour, mask, nWidth, nHeight);

    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = nWidth;
    header.biHeight = nHeight * 2;  // colour and mask
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biSizeImage = (DWORD)(colour.size() + mask.size());
    const WORD dir[3] = { 0, 1, 1 };
    IconDirEntry entry = {};
    // A byte cannot hold 256, and the icon format writes that size as 0.
    entry.bWidth = (BYTE)(nWidth == 256 ? 0 : nWidth);
    entry.bHeight = (BYTE)(nHeight == 256 ? 0 : nHeight);
    entry.wPlanes = 1;
    entry.wBitCount = 32;
    // For 32 x 32 this is 40 + 4096 + 128 = 4264 bytes, and they start at 6 + 16 = 22.
    entry.dwBytesInRes = (DWORD)(sizeof(header) + header.biSizeImage);
    entry.dwImageOffset = sizeof(dir) + sizeof(entry);
    auto append = [&file](const void* p, size_t n) { file.insert(file.end(), (const BYTE*)p, (const BYTE*)p + n); };
    append(dir, sizeof(dir));
    append(&entry, sizeof(entry));
    append(&header, sizeof(header));
    append(colour.data(), colour.size());
    append(mask.data(), mask.size());
    return file;
}

BOOL WriteIconFile(HICON hIcon, const CString& strPath, BOOL bReplace)
{
    std::vector<BYTE> bytes = IconToIcoBytes(hIcon);
    if (bytes.empty())
        return FALSE;
    // The same folder means the same volume, which the move below needs because it is not allowed
    // to copy.
    CString strTemp = strPath + ".new";
    HANDLE hFile = ::CreateFileA(strTemp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD dwWritten = 0;
    BOOL bWritten = ::WriteFile(hFile, bytes.data(), (DWORD)bytes.size(), &dwWritten, nullptr) &&
                    dwWritten == bytes.size();
    // CloseHandle stands first so that it also runs after a failed write; an open file could be
    // neither moved nor deleted.
    bWritten = ::CloseHandle(hFile) && bWritten;
    if (!bWritten || !::MoveFileExA(strTemp, strPath, bReplace ? MOVEFILE_REPLACE_EXISTING : 0)) {
        ::DeleteFileA(strTemp);
        return FALSE;
    }
    return TRUE;
}

// The caller owns the returned icon and has to destroy it.
HICON ExtractIconFromFile(const CString& strFile, int nIndex)
{
    HICON hIcon = ::ExtractIconA(::GetModuleHandleA(nullptr), strFile, (UINT)nIndex);
    // 1 says the file is no executable or icon file
    return hIcon == (HICON)1 ? nullptr : hIcon;
}

// On FALSE strFile is untouched, but nIndex has already been overwritten with the stored index or
// 0.
BOOL ChooseIcon(CWnd* pOwner, const char* pszSection, CString& strFile, int& nIndex)
{
    char szFile[MAX_PATH] = {};
    nIndex = 0;
    if (g_pBasedApp) {
        lstrcpynA(szFile, g_pBasedApp->GetSettingString(pszSection, "m_pszCurrentFile", ""), MAX_PATH);
        nIndex = g_pBasedApp->GetSettingInt(pszSection, "m_dwCurrentIndex", 0);
    }
    // above 0 a confirmed choice, 0 a cancel, below 0 a chooser that did not open
    const int nResult = g_pfnPickIconDialog(pOwner, szFile, MAX_PATH, nIndex);
    if (nResult <= 0) {
        if (nResult < 0)
            ShowInformation(TranslateText("The icon chooser could not be opened."), pOwner);
        return FALSE;
    }
    if (g_pBasedApp) {
        g_pBasedApp->WriteSettingString(pszSection, "m_pszCurrentFile", szFile);
        g_pBasedApp->WriteSettingInt(pszSection, "m_dwCurrentIndex", nIndex);
    }
    strFile = szFile;
    return TRUE;
}
