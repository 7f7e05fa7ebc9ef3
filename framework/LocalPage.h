#pragma once
// Pages on the local disk by address: "file:" URLs and drive or share paths.
#include <windows.h>
#include <string>

class CLocalPage
{
public:
    // The file path of a "file:" address (escapes decoded) or of a drive or share path;
    // empty for any other address.
    static std::wstring PathOf(const std::wstring& strUrl);
    // The file that an address written in the page at strBase names: a relative address is
    // taken from the base page's folder, a fragment or query is dropped. Empty when the
    // address names no local file (another scheme, an empty address, a base without a file).
    static std::wstring Resolve(const std::wstring& strBase, const std::wstring& strAddress);
    // Whether two paths name the same file, after making them full.
    static bool IsSameFile(const std::wstring& strPath1, const std::wstring& strPath2);
    // The file's bytes; FALSE with the system's error code, also for a device or a pipe.
    static BOOL Read(const std::wstring& strPath, std::string& bytes, DWORD& dwError);
};
