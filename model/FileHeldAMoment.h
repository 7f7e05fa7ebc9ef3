// Opening a file that another program holds a moment. A reader, a backup or a virus scanner
// that has a file open without sharing it refuses every other open for as long as it holds it;
// the open is tried again for a while before it fails, so that a write, a delete or a read of a
// shared note's file is not lost to a hold of a few milliseconds.
#pragma once

#include <windows.h>

class CFileHeldAMoment
{
public:
    // How long a refused open is tried again.
    static const DWORD kWaitMs = 1000;

    // CreateFileA without security attributes or template; a sharing or lock violation is tried
    // again until kWaitMs have passed. The last error is CreateFileA's.
    static HANDLE Open(const char* pszPath, DWORD dwAccess, DWORD dwShare, DWORD dwDisposition, DWORD dwFlags);
};
