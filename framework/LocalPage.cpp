/*
 * Turns the addresses written in local web pages into disk paths and reads the files they name.
 * Resolve tries an address as a full path through PathOf first, and joins it to the folder of the
 * base page only when it has neither a path nor a scheme. An empty string means "no local file"
 * throughout. Nothing is kept between calls, and only Read opens a file.
 */
#include "framework/LocalPage.h"
#include <cwctype>
#include "framework/HexDigit.h"

namespace
{
// Escapes turned into characters of the ANSI code page, forward slashes into backslashes.
std::wstring DecodedPath(const std::wstring& s)
{
    // Escaped bytes collect here until an ordinary character or the end, since one character of
    // the code page may take two bytes. "a%20b/c" gives "a b\c".
    std::wstring path;
    std::string bytes;
    // The extra pass at i == size() converts bytes left by an escape at the very end.
    for (size_t i = 0; i <= s.size(); ++i)
    {
        // A "%" without two hex digits after it is copied as it stands, so "100%" stays "100%".
        if (i + 2 < s.size() && s[i] == L'%' && HexDigitValue(s[i + 1]) >= 0 && HexDigitValue(s[i + 2]) >= 0)
        {
            bytes += static_cast<char>(HexDigitValue(s[i + 1]) * 16 + HexDigitValue(s[i + 2]));
            i += 2;
            continue;
        }
        if (!bytes.empty())
        {
            const int n = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
            std::wstring decoded(n > 0 ? n : 0, L'\0');
            if (n > 0)
                ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &decoded[0], n);
            path += decoded;
            bytes.clear();
        }
        if (i < s.size())
            path += s[i] == L'/' ? L'\\' : s[i];
    }
    return path;
}

bool StartsWithNoCase(const std::wstring& s, const wchar_t* pszStart)
{
    const size_t n = wcslen(pszStart);
    return s.size() >= n && _wcsnicmp(s.c_str(), pszStart, n) == 0;
}

bool IsDriveRooted(const std::wstring& s)
{
    return s.size() > 2 && s[1] == L':' && (s[2] == L'\\' || s[2] == L'/');
}

// "http:", "about:", "javascript:": a scheme of two letters or more (one letter is a drive).
bool HasScheme(const std::wstring& s)
{
    const size_t nColon = s.find(L':');
    if (nColon == std::wstring::npos || nColon < 2)
        return false;
    for (size_t i = 0; i < nColon; ++i)
        if (!std::iswalnum(s[i]) && s[i] != L'+' && s[i] != L'-' && s[i] != L'.')
            return false;
    return true;
}
}

std::wstring CLocalPage::PathOf(const std::wstring& strUrl)
{
    if (StartsWithNoCase(strUrl, L"file:"))
    {
        std::wstring s = strUrl.substr(5);
        while (s.compare(0, 2, L"//") == 0)
            s.erase(0, 2);
        if (s.size() > 2 && s[0] == L'/' && s[2] == L':')
            s.erase(0, 1);
        return DecodedPath(s);
    }
    // Plain paths are returned unchanged, so a "%20" in them is part of the file name.
    return IsDriveRooted(strUrl) || strUrl.compare(0, 2, L"\\\\") == 0 ? strUrl : std::wstring();
}

std::wstring CLocalPage::Resolve(const std::wstring& strBase, const std::wstring& strAddress)
{
    // Cut before decoding, so an escaped "%23" still ends up as "#" in the file name.
    std::wstring address = strAddress.substr(0, strAddress.find_first_of(L"#?"));
    const size_t nFirst = address.find_first_not_of(L" \t\r\n");
    address = nFirst == std::wstring::npos ? std::wstring() : address.substr(nFirst);
    // For an empty string find_last_not_of gives npos, and npos + 1 wraps to 0, which erases
    // nothing.
    address.erase(address.find_last_not_of(L" \t\r\n") + 1);
    if (address.empty())
        return std::wstring();
    const std::wstring strPath = PathOf(address);
    if (!strPath.empty() || HasScheme(address))
        return strPath;
    const std::wstring strBasePath = PathOf(strBase);
    const size_t nSlash = strBasePath.find_last_of(L"\\/");
    if (nSlash == std::wstring::npos)
        return std::wstring();
    if (address[0] == L'/' || address[0] == L'\\')  // from the root of the base's drive
        return IsDriveRooted(strBasePath) ? strBasePath.substr(0, 2) + DecodedPath(address) : std::wstring();
    // Base "C:\docs\index.htm" with "img/a.gif" gives "C:\docs\img\a.gif". Any ".." stays in the
    // result.
    return strBasePath.substr(0, nSlash + 1) + DecodedPath(address);
}

bool CLocalPage::IsSameFile(const std::wstring& strPath1, const std::wstring& strPath2)
{
    // Works on names without touching the disk, so two links to one file count as different. If
    // the full form fails or does not fit, the path is compared as given.
    auto full = [](const std::wstring& s) {
        wchar_t szFull[MAX_PATH * 4];
        const DWORD n = ::GetFullPathNameW(s.c_str(), MAX_PATH * 4, szFull, nullptr);
        return n > 0 && n < MAX_PATH * 4 ? std::wstring(szFull, n) : s;
    };
    return ::lstrcmpiW(full(strPath1).c_str(), full(strPath2).c_str()) == 0;
}

BOOL CLocalPage::Read(const std::wstring& strPath, std::string& bytes, DWORD& dwError)
{
    dwError = 0;
    HANDLE h = ::CreateFileW(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
    {
        dwError = ::GetLastError();
        return FALSE;
    }
    if (::GetFileType(h) != FILE_TYPE_DISK)  // a device or a pipe could keep the read waiting
    {
        ::CloseHandle(h);
        dwError = ERROR_NOT_SUPPORTED;
        return FALSE;
    }
    char buffer[65536];
    DWORD nRead = 0;
    BOOL bOk = TRUE;
    // Data is appended, so what the caller already had in bytes stays. A successful read of 0
    // bytes is the end of the file.
    while ((bOk = ::ReadFile(h, buffer, sizeof buffer, &nRead, nullptr)) && nRead)
        bytes.append(buffer, nRead);
    // Taken before CloseHandle, which may change the last error.
    if (!bOk)
        dwError = ::GetLastError();
    ::CloseHandle(h);
    return bOk;
}
