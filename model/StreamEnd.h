// A stream read to its last record must end there: bytes left behind that record mean
// that records were cut off or overwritten, and the stream would be read in part.
#pragma once

#include <windows.h>

class CArchive;

// Throws CDamagedFileException (no file name yet) when more than nFill bytes of the
// archive's file are left unread; nFill covers a cipher's fill behind the records.
void CheckStreamEnd(CArchive& ar, const char* pszStream, ULONGLONG nFill = 0);
