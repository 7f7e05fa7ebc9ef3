#pragma once
// The fifteen fixed date formats of the calendar dialog, with their check boxes and
// settings keys, applied through the C library's strftime.
#include <windows.h>
#include "framework/String.h"

struct CCalendarFormat
{
    int nBox;
    const char* pszKey;
    const char* pszFormat;
};

class CCalendarFormats
{
public:
    enum { kCount = 15 };
    static const CCalendarFormat kFormats[kCount];

    // The date formatted as strftime does in the library's default locale; empty on failure.
    static CString Format(const SYSTEMTIME& date, const char* pszFormat);
};
