/*
 * Moves the file pointer by a 64-bit distance passed as two halves.
 */
#include "model/BigFile.h"

ULONGLONG CBigFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONG high = LONG(lOff >> 32);
    DWORD low = ::SetFilePointer(m_hFile, LONG(lOff & 0xFFFFFFFF), &high, DWORD(nFrom));
    // 0xFFFFFFFF is also the low half of real positions such as 0x1FFFFFFFF, so the last error
    // decides.
    if (low == INVALID_SET_FILE_POINTER)
    {
        DWORD error = ::GetLastError();
        if (error != NO_ERROR)
            ThrowOsError(LONG(error), GetFilePath());
    }
    return (ULONGLONG(DWORD(high)) << 32) | low;
}

void CBigFile::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    AfxThrowFileException(CFileException::OsErrorToException(lOsError), lOsError, lpszFileName);
}
