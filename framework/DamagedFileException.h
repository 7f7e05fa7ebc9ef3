// Thrown for a file whose content breaks its own format: names the file and
// what is wrong with it ("<file> is damaged: <cause>").
#pragma once

#include "framework/Exception.h"
#include "framework/String.h"

class CDamagedFileException : public CException
{
    DECLARE_DYNAMIC(CDamagedFileException)
public:
    CDamagedFileException(const char* lpszFileName, const char* lpszCause);

    BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    CString m_strFileName;
    CString m_strCause;
};

[[noreturn]] void AfxThrowDamagedFileException(const char* lpszFileName, const char* lpszCause);
