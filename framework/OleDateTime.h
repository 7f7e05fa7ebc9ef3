// COleDateTime: an OLE automation date (days since 1899-12-30, the fraction being the
// time of day; before that day the whole part is negative and the fraction still counts
// forward from midnight) with a status. Valid years are 100 to 9999.
#pragma once

#include "framework/OleDateTimeSpan.h"
#include "framework/String.h"

#include <ctime>
#include <oleauto.h>

// winbase.h makes GetCurrentTime a macro for GetTickCount.
#undef GetCurrentTime

class CArchive;

class COleDateTime
{
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    static COleDateTime GetCurrentTime();

    COleDateTime() : m_dt(0), m_status(valid) {}
    COleDateTime(DATE dtSrc);
    // time_t, SYSTEMTIME and FILETIME values are taken as local time (FILETIME converted from UTC).
    COleDateTime(__time64_t timeSrc);
    COleDateTime(const SYSTEMTIME& systimeSrc);
    COleDateTime(const FILETIME& filetimeSrc);
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }

    // 0 when the parts make a valid date, else 1 (the status becomes invalid).
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

    // The parts, rounded to the second; -1 when the date is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    int GetDayOfYear() const; // 1 = 1 January
    bool GetAsSystemTime(SYSTEMTIME& sysTime) const;

    // strftime directives (%Y %y %m %d %H %I %M %S %p %j %w %a %A %b %B %c %x %X %%, '#' drops
    // leading zeros) with the C locale's names and layouts.
    CString Format(const char* pFormat) const;
    // The user's short date and time; VAR_DATEVALUEONLY / VAR_TIMEVALUEONLY keep one part.
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    // Accepts "Y/m/d H:M:S", "Y-m-d H:M:S", either date alone and "H:M:S" or "H:M" alone.
    bool ParseDateTime(const char* lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    bool operator==(const COleDateTime& date) const;
    bool operator!=(const COleDateTime& date) const { return !(*this == date); }
    bool operator<(const COleDateTime& date) const;
    bool operator>(const COleDateTime& date) const { return date < *this; }
    bool operator<=(const COleDateTime& date) const { return !(date < *this); }
    bool operator>=(const COleDateTime& date) const { return !(*this < date); }

    COleDateTime operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTime operator-(const COleDateTimeSpan& dateSpan) const;
    COleDateTime& operator+=(const COleDateTimeSpan& dateSpan) { return *this = *this + dateSpan; }
    COleDateTime& operator-=(const COleDateTimeSpan& dateSpan) { return *this = *this - dateSpan; }
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    DATE m_dt;
    DateTimeStatus m_status;

private:
    struct Parts;
    bool GetParts(Parts& parts) const;
};

// A date-time is stored as an int32 status followed by the 8-byte date.
CArchive& operator<<(CArchive& ar, const COleDateTime& date);
CArchive& operator>>(CArchive& ar, COleDateTime& date);
