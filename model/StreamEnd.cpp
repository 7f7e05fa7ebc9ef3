/*
 * Compares the bytes an archive has left with the fill that is allowed, and throws when there are
 * more.
 */
#include "model/StreamEnd.h"
#include "framework/Archive.h"
#include "framework/DamagedFileException.h"

#include <string>

void CheckStreamEnd(CArchive& ar, const char* pszStream, ULONGLONG nFill)
{
    ULONGLONG nLeft = ar.GetBytesLeft();
    // An unknown remainder cannot be judged and passes. With a fill of 8, 5 bytes left pass, while
    // 20 are reported as 12 too many.
    if (nLeft == CArchive::kUnknownLeft || nLeft <= nFill)
        return;
    std::string cause = std::string("its \"") + pszStream + "\" stream goes on for " + std::to_string(nLeft - nFill) +
                        " bytes after its last record: part of it is lost or overwritten";
    AfxThrowDamagedFileException("", cause.c_str());
}
