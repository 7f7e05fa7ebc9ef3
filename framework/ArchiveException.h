// Thrown by CArchive: a cause and the name of the archive's file.
#pragma once

#include "framework/Exception.h"
#include "framework/String.h"

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    // GetErrorMessage uses these values as indexes into its texts, so a new cause needs a text at
    // the same position.
    enum {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema
    };

    explicit CArchiveException(int cause = none, const char* lpszArchiveName = nullptr);

    BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    int m_cause;
    // When this is empty, GetErrorMessage says "the archive" in its place.
    CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, const char* lpszArchiveName = nullptr);
