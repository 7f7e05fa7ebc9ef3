/*
 * Converts Windows paths to Linux ones through a function that Wine's kernel32 exports, and starts
 * programs without waiting for them to end.
 */
#include "UnixCommand.h"

#include <windows.h>

std::string UnixPath(const std::string& path)
{
    typedef char*(CDECL * UnixNameFn)(LPCWSTR);
    // Looked up at run time because Windows' own kernel32 lacks this export; UnixPath then returns
    // an empty string.
    static const UnixNameFn pfnUnixName = reinterpret_cast<UnixNameFn>(reinterpret_cast<INT_PTR>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    wchar_t szWide[MAX_PATH * 2] = {};
    if (!pfnUnixName || !::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, szWide, MAX_PATH * 2))
        return std::string();
    char* pszUnix = pfnUnixName(szWide);
    if (!pszUnix)
        return std::string();
    // Copied first, because the returned buffer is on the process heap and is freed next.
    std::string unix = pszUnix;
    ::HeapFree(::GetProcessHeap(), 0, pszUnix);
    return unix;
}

bool RunUnix(const std::string& program, const std::string& arguments)
{
    std::string command = "\"" + program + "\" " + arguments;
    STARTUPINFOA si = { sizeof si };
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return true;
}
