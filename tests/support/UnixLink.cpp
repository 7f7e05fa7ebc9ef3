#include "UnixLink.h"
#include "StateWait.h"

#include <windows.h>

namespace
{
// The Linux path of a Windows path; empty outside Wine.
std::string UnixPath(const std::string& path)
{
    typedef char*(CDECL * UnixNameFn)(LPCWSTR);
    static const UnixNameFn pfnUnixName = reinterpret_cast<UnixNameFn>(reinterpret_cast<INT_PTR>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    wchar_t szWide[MAX_PATH * 2] = {};
    if (!pfnUnixName || !::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, szWide, MAX_PATH * 2))
        return std::string();
    char* pszUnix = pfnUnixName(szWide);
    if (!pszUnix)
        return std::string();
    std::string unix = pszUnix;
    ::HeapFree(::GetProcessHeap(), 0, pszUnix);
    return unix;
}

// Starts a Linux program with its arguments, each quoted.
bool Run(const std::string& program, const std::string& arguments)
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

bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
}

UnixLink::UnixLink(const std::string& target, const std::string& link) : m_link(link), m_made(false)
{
    const std::string unixTarget = UnixPath(target);
    m_unixLink = UnixPath(link);
    if (unixTarget.empty() || m_unixLink.empty() || Exists(link) ||
        !Run("Z:\\bin\\ln", "-s -n \"" + unixTarget + "\" \"" + m_unixLink + "\""))
    {
        m_unixLink.clear();
        return;
    }
    // Wine hands back the process of a Linux program at once: the link is waited for
    m_made = WaitFor([&] { return Exists(link); });
}

UnixLink::~UnixLink()
{
    if (m_unixLink.empty())
        return;
    Run("Z:\\bin\\rm", "-f \"" + m_unixLink + "\"");
    WaitFor([&] { return !Exists(m_link); });
}
