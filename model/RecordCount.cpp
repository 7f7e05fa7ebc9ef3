/*
 * Multiplies in 64 bits, after refusing negative counts, so a large count cannot overflow past the
 * check.
 */
#include "model/RecordCount.h"
#include "framework/Archive.h"

void CheckRecordCount(CArchive& ar, int nCount, int nMinRecordBytes)
{
    if (nCount < 0 ||
        static_cast<ULONGLONG>(nCount) * static_cast<ULONGLONG>(nMinRecordBytes) > ar.GetBytesLeft())
        AfxThrowArchiveException(CArchiveException::badIndex);
}
