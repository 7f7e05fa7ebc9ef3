/*
 * Converts text between two code pages by way of UTF-16, with the lengths passed explicitly.
 */
#include "model/Utf8Text.h"
#include <windows.h>
#include <vector>

namespace
{
CString Convert(UINT nFrom, UINT nTo, const char* pszText, int nLength)
{
    if (nLength <= 0)
        return CString();
    // Each conversion runs twice, first to measure and then to fill. In code page 1252 "é" is one
    // byte, becomes one UTF-16 unit and then two UTF-8 bytes.
    const int nWide = ::MultiByteToWideChar(nFrom, 0, pszText, nLength, nullptr, 0);
    std::vector<wchar_t> wide(nWide > 0 ? nWide : 1);
    ::MultiByteToWideChar(nFrom, 0, pszText, nLength, wide.data(), nWide);
    const int nBytes = ::WideCharToMultiByte(nTo, 0, wide.data(), nWide, nullptr, 0, nullptr, nullptr);
    CString strResult;
    if (nBytes > 0) {
        ::WideCharToMultiByte(nTo, 0, wide.data(), nWide, strResult.GetBuffer(nBytes), nBytes, nullptr, nullptr);
        // The length is given because the conversion writes no terminating zero when the source
        // length is explicit.
        strResult.ReleaseBuffer(nBytes);
    }
    return strResult;
}
}

CString Utf8Text::FromAnsi(const CString& strAnsi)
{
    return Convert(CP_ACP, CP_UTF8, strAnsi, strAnsi.GetLength());
}

CString Utf8Text::ToAnsi(const char* pszUtf8, int nLength)
{
    return Convert(CP_UTF8, CP_ACP, pszUtf8, nLength);
}
