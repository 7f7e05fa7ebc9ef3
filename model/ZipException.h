#pragma once
#include "framework/Exception.h"
#include "framework/String.h"

// Error codes raised by the archive code besides zlib's own (Z_STREAM_END...).
enum
{
    ZIP_BADZIPFILE = -101,
    ZIP_BADCRC = -102,
    ZIP_NOCALLBACK = -103,
    ZIP_ABORTED = -104,
    ZIP_NONREMOVABLE = -105,
    ZIP_TOOMANYVOLUMES = -106,
    ZIP_TOOLONGFILENAME = -107
};

// Thrown by the ZIP classes: a cause and the archive's file name, no text.
class CZipException : public CException
{
    DECLARE_DYNAMIC(CZipException)
public:
    enum
    {
        generic = 1,
        streamEnd,
        needDict,
        errNo,
        streamError,
        dataError,
        memError,
        bufError,
        versionError,
        badZipFile,
        badCrc,
        noCallback,
        aborted,
        nonRemovable,
        tooManyVolumes,
        tooLongFileName
    };

    explicit CZipException(int iCause = generic, LPCTSTR lpszZipName = NULL);

    static int ZipErrToCause(int iZipError);

    int m_iCause;
    CString m_szFileName;
};

// Throws a CZipException with the cause for a zlib or archive error code.
void AfxThrowZipException(int iZipError, LPCTSTR lpszZipName = NULL);
