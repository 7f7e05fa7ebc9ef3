#pragma once
// When the unreferenced monthly update check would run.
#include "framework/OleDateTime.h"
#include "framework/String.h"

// More than 30 whole days (rounded) since the first run, on the 30th of the month, and not
// already checked today.
BOOL IsUpdateCheckDue(const COleDateTime& installed, const COleDateTime& now, const CString& strLastShowed,
                      const CString& strToday);
// Today in the locale's short date form ("%x").
CString TodayText();
