/*
 * Turns a SYSTEMTIME into a C library tm, lets mktime complete it and has strftime render it with
 * the caller's pattern.
 */
#include "richtext/CalendarFormats.h"
#include <ctime>

const CCalendarFormat CCalendarFormats::kFormats[kCount] = {
    { 1248, "m_bLong", "%A, %B %d, %Y" },   { 1249, "m_bLong2", "%d %B %Y year" },
    { 1250, "m_bLong3", "%d %B %Y (%A)" },  { 1251, "m_bLong4", "%d %B, %Y" },
    { 1252, "m_bLong5", "%d %B %Y" },       { 1467, "m_bLong6", "%d-%m-%y" },
    { 1468, "m_bLong7", "%d.%m.%y" },       { 1469, "m_bLong8", "%d/%m/%y" },
    { 1470, "m_bLong9", "%Y-%m-%d" },       { 1471, "m_bLong10", "%Y.%m.%d " },
    { 1472, "m_bLong11", "%m.%d.%y" },      { 1473, "m_bLong12", "%B, %d" },
    { 1474, "m_bLong13", "%B %d, %Y year" }, { 1475, "m_bLong14", "%B %d %Y (%A)" },
    { 1476, "m_bLong15", "%x" },
};

CString CCalendarFormats::Format(const SYSTEMTIME& date, const char* pszFormat)
{
    struct tm t = {};
    // tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    t.tm_year = date.wYear - 1900;
    t.tm_mon = date.wMonth - 1;
    t.tm_mday = date.wDay;
    // Noon, with daylight saving left to the library, keeps an hour's shift from changing the day.
    t.tm_hour = 12;
    t.tm_isdst = -1;
    // mktime also works out the weekday, which %A needs.
    if (mktime(&t) == (time_t)-1)
        return CString();
    char szText[128] = {};
    return strftime(szText, sizeof szText, pszFormat, &t) ? CString(szText) : CString();
}
