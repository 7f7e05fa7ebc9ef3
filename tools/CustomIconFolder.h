#pragma once
// The folder "Icons\" of custom note icons, named "00000.ico", "00001.ico" and so on: new files
// are numbered past the largest number and never overwrite one; a failed step changes nothing.
#include <windows.h>
#include "framework/String.h"
#include "framework/StringArray.h"

class CCustomIconFolder
{
public:
    // strFolder ends in a backslash.
    explicit CCustomIconFolder(const CString& strFolder) : m_strFolder(strFolder) {}

    // The number of a name of digits followed by ".ico", else -1.
    static int NumberOf(const CString& strFileName);
    // The full path of the next new icon file: one past the largest number, five digits at least.
    CString NextFilePath() const;
    // Each writes the icon whole before it takes a name; FALSE with a message naming the file.
    BOOL Add(HICON hIcon, CString& strError) const;
    BOOL Replace(const CString& strFile, HICON hIcon, CString& strError) const;
    BOOL Remove(const CString& strFile, CString& strError) const;
    // The two files trade names; a step that fails undoes the steps before it.
    BOOL SwapNames(const CString& strA, const CString& strB, CString& strError) const;

    // Moves a file; tests make it fail.
    static BOOL (*s_pfnMoveFile)(const char* pszFrom, const char* pszTo);

private:
    CString m_strFolder;
};
