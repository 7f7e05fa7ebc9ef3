/*
 * Clears a leftover file out of the way of a save, and turns each reason it cannot go into an
 * exception that names the file and the system's cause.
 */
#include "model/StaleFileException.h"

#include <windows.h>

IMPLEMENT_DYNAMIC(CStaleFileException, CException)

namespace
{
[[noreturn]] void ThrowLastError(const CString& strPath)
{
    // Read first, before a later call can change it.
    DWORD dwError = ::GetLastError();
    char szText[256] = {};
    CString strCause;
    // System messages end in a period and a line break; both are trimmed because GetErrorMessage
    // puts its own period after the cause.
    if (::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, dwError, 0, szText,
                         sizeof szText, nullptr))
        strCause = CString(szText).TrimRight(". \r\n");
    else
        strCause.Format("system error %lu", dwError);
    throw new CStaleFileException(strPath, strCause);
}

bool IsMissing(DWORD dwError)
{
    return dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND;
}
}

CStaleFileException::CStaleFileException(const char* lpszFileName, const char* lpszCause)
    : m_strFileName(lpszFileName), m_strCause(lpszCause)
{
}

BOOL CStaleFileException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    CString text;
    text.Format("%s was left by an earlier save and cannot be removed: %s.", (const char*)m_strFileName,
                (const char*)m_strCause);
    return CopyMessage(text, lpszError, nMaxError, pnHelpContext);
}

void CStaleFileException::Remove(const CString& strPath)
{
    DWORD dwAttributes = ::GetFileAttributesA(strPath);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES) {
        if (IsMissing(::GetLastError()))
            return;
        ThrowLastError(strPath);
    }
    if (dwAttributes & FILE_ATTRIBUTE_DIRECTORY)
        throw new CStaleFileException(strPath, "it is a folder");
    // A file whose only attribute is read-only leaves 0 here, so FILE_ATTRIBUTE_NORMAL is set
    // instead; read-only plus archive, 0x21, simply becomes 0x20.
    DWORD dwWritable = dwAttributes & ~DWORD(FILE_ATTRIBUTE_READONLY);
    if ((dwAttributes & FILE_ATTRIBUTE_READONLY) &&
        !::SetFileAttributesA(strPath, dwWritable ? dwWritable : FILE_ATTRIBUTE_NORMAL))
        ThrowLastError(strPath);
    // A file that vanished since its attributes were read is gone as wanted, so that is no failure
    // either.
    if (!::DeleteFileA(strPath) && !IsMissing(::GetLastError()))
        ThrowLastError(strPath);
}
