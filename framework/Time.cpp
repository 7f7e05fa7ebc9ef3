/*
 * Turns local calendar parts into a UTC time, leaving daylight saving to the C runtime.
 */
#include "framework/Time.h"

CTime::CTime(const SYSTEMTIME& st)
{
    struct tm parts = {};
    parts.tm_year = st.wYear - 1900;
    parts.tm_mon = st.wMonth - 1;
    parts.tm_mday = st.wDay;
    parts.tm_hour = st.wHour;
    parts.tm_min = st.wMinute;
    parts.tm_sec = st.wSecond;
    parts.tm_isdst = -1;
    m_time = _mktime64(&parts);
}
