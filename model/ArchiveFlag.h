#pragma once
// A yes/no byte of a document's records: written as 0 or 1, and any byte other than 0 read as 1.
#include "framework/Archive.h"

inline BYTE ReadFlag(CArchive& ar)
{
    BYTE b = 0;
    ar >> b;
    return b ? 1 : 0;
}

inline void WriteFlag(CArchive& ar, BYTE b)
{
    ar << static_cast<BYTE>(b ? 1 : 0);
}
