/*
 * Makes a uniquely named folder under a writable root and checks that the same folder, seen
 * through a second root, refuses new files. The constructor settles Available(), and the
 * destructor deletes the folder through the writable side.
 */
#include "support/UnwritableShare.h"

#include <windows.h>
#include <algorithm>
#include <atomic>
#include "support/TempFolder.h"

namespace
{
std::string WindowsPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return "Z:" + path;
}
}

UnwritableShare::UnwritableShare()
{
    static std::atomic<int> s_nNext(0);
    const std::string strRoot = WindowsPath(VELMORA_BINARY_DIR "/unwritable-share");
    // tests running side by side in other Wine prefixes can have the same process id
    for (;;)
    {
        // The counter moves on with each try: if share-412-0 exists, share-412-1 is next. An error
        // other than an existing name ends the constructor with Available() false.
        const std::string strName = "share-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(s_nNext++);
        m_strWritable = strRoot + "-src\\" + strName + "\\";
        m_strReadOnly = strRoot + "\\" + strName + "\\";
        if (::CreateDirectoryA(m_strWritable.c_str(), nullptr))
            break;
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            return;
    }
    // the read-only side shows the folder, and takes no file
    const std::string strProbe = m_strReadOnly + "probe.txt";
    HANDLE hProbe = ::CreateFileA(strProbe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    // Both tests are needed: creating the probe also fails when the folder is not visible there at
    // all.
    m_bAvailable = ::GetFileAttributesA(m_strReadOnly.c_str()) != INVALID_FILE_ATTRIBUTES &&
                   hProbe == INVALID_HANDLE_VALUE;
    if (hProbe != INVALID_HANDLE_VALUE)
    {
        ::CloseHandle(hProbe);
        ::DeleteFileA(strProbe.c_str());
    }
}

UnwritableShare::~UnwritableShare()
{
    TempFolder::Remove(m_strWritable.substr(0, m_strWritable.size() - 1));
}
