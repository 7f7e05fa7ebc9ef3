/*
 * Opens a file in a loop that sleeps 10 milliseconds between tries while another program's hold
 * refuses it.
 */
#include "model/FileHeldAMoment.h"

HANDLE CFileHeldAMoment::Open(const char* pszPath, DWORD dwAccess, DWORD dwShare, DWORD dwDisposition, DWORD dwFlags)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        HANDLE hFile = ::CreateFileA(pszPath, dwAccess, dwShare, nullptr, dwDisposition, dwFlags, nullptr);
        const DWORD dwError = ::GetLastError();
        const BOOL bHeld = dwError == ERROR_SHARING_VIOLATION || dwError == ERROR_LOCK_VIOLATION;
        // The unsigned difference stays right even when the tick count wraps past 0 during the
        // wait.
        if (hFile != INVALID_HANDLE_VALUE || !bHeld || ::GetTickCount() - dwStart >= kWaitMs)
        {
            ::SetLastError(dwError);
            return hFile;
        }
        ::Sleep(10);
    }
}
