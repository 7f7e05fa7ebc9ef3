// Thrown when a file that an earlier save left behind (a "~save" or "~copy"
// file) cannot be removed: a save that went on would stumble over it.
#pragma once

#include "framework/Exception.h"
#include "framework/String.h"

class CStaleFileException : public CException
{
    DECLARE_DYNAMIC(CStaleFileException)
public:
    CStaleFileException(const char* lpszFileName, const char* lpszCause);

    // "<file> was left by an earlier save and cannot be removed: <cause>."
    BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    // Deletes such a file, clearing a read-only attribute first; a missing file is
    // no failure. Throws CStaleFileException* when it stays, or is a folder.
    static void Remove(const CString& strPath);

    CString m_strFileName;
    CString m_strCause;
};
