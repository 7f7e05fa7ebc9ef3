// Thrown for input larger than the program holds: names the file, the size and
// the limit ("<file> is too large: <n> MB of text, more than the <limit> MB a note holds").
#pragma once

#include "framework/Exception.h"
#include "framework/String.h"

class CTooLargeException : public CException
{
    DECLARE_DYNAMIC(CTooLargeException)
public:
    CTooLargeException(const char* lpszFileName, ULONGLONG nBytes, ULONGLONG nLimit);

    BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    // The message, for a road that tells it without throwing.
    static CString Describe(const char* lpszFileName, ULONGLONG nBytes, ULONGLONG nLimit);

    CString m_strFileName;
    ULONGLONG m_nBytes;
    ULONGLONG m_nLimit;
};

[[noreturn]] void AfxThrowTooLargeException(const char* lpszFileName, ULONGLONG nBytes, ULONGLONG nLimit);
