/*
 * Turns zlib and archive error codes into the causes carried by CZipException, and throws that
 * exception with the archive's name.
 */
#include "model/ZipException.h"
#include <zlib.h>

IMPLEMENT_DYNAMIC(CZipException, CException)

CZipException::CZipException(int iCause, LPCTSTR lpszZipName)
    : m_iCause(iCause), m_szFileName(lpszZipName ? lpszZipName : "")
{
}

int CZipException::ZipErrToCause(int iZipError)
{
    switch (iZipError)
    {
    case Z_STREAM_END: return streamEnd;
    case Z_NEED_DICT: return needDict;
    case Z_ERRNO: return errNo;
    case Z_STREAM_ERROR: return streamError;
    case Z_DATA_ERROR: return dataError;
    case Z_MEM_ERROR: return memError;
    case Z_BUF_ERROR: return bufError;
    case Z_VERSION_ERROR: return versionError;
    case ZIP_BADZIPFILE: return badZipFile;
    case ZIP_BADCRC: return badCrc;
    case ZIP_NOCALLBACK: return noCallback;
    case ZIP_ABORTED: return aborted;
    case ZIP_NONREMOVABLE: return nonRemovable;
    case ZIP_TOOMANYVOLUMES: return tooManyVolumes;
    case ZIP_TOOLONGFILENAME: return tooLongFileName;
    // Codes without a case of their own end here, including 0, which CZipStorage::Open passes for
    // an unknown mode.
    default: return generic;
    }
}

void AfxThrowZipException(int iZipError, LPCTSTR lpszZipName)
{
    // Thrown as a pointer, so whoever catches it without rethrowing must call Delete.
    throw new CZipException(CZipException::ZipErrToCause(iZipError), lpszZipName);
}
