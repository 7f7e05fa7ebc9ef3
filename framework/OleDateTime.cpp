/*
 * Converts between calendar fields, text and the OLE date number. Two linear scales do the work:
 * whole days since 1899-12-30 for the calendar arithmetic and whole seconds for the time of day.
 * Fields and parsed text pass through SetDateTime, which checks them and builds the number; the
 * getters and both Format overloads go back through GetParts, which rounds to the second and
 * refuses values out of range. Arithmetic and comparison first undo the negative encoding with
 * ToLinear, because raw OLE dates before day 0 do not run in time order.
 */
#include "framework/OleDateTime.h"
#include "framework/Archive.h"

#include <cctype>
#include <cmath>

struct COleDateTime::Parts {
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
};

namespace {

const LONGLONG kSecondsPerDay = 86400;

// Days from 1899-12-30 in the proleptic Gregorian calendar.
LONGLONG DaysFromCivil(LONGLONG y, int m, int d)
{
    // The year is counted from March, which puts the leap day at its end. January and February
    // therefore belong to the year before: 1970-01-01 is handled as day 306 of the year that began
    // in March 1969.
    y -= m <= 2;
    // An era is a 400-year cycle of 146097 days. The y - 399 makes the division round down for
    // negative years.
    const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    const LONGLONG yoe = y - era * 400;
    const LONGLONG doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const LONGLONG doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569; // 1970-01-01 is day 25569
}

// The inverse of DaysFromCivil. Day 25569 gives z = 719468, era 4, doe 135080, yoe 369 and doy
// 306; mp 10 is then January, so the year moves up by one and the result is 1970-01-01.
void CivilFromDays(LONGLONG days, int& y, int& m, int& d)
{
    const LONGLONG z = days - 25569 + 719468;
    const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    const LONGLONG doe = z - era * 146097;
    // Removes the leap days gathered so far within the era, so that dividing by 365 gives the
    // right year even on a leap year's last day.
    const LONGLONG yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const LONGLONG doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const LONGLONG mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool IsLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// The valid range is half open: from -657434 (0100-01-01) up to, but not including, 2958466
// (10000-01-01).
const LONGLONG kMinDay = DaysFromCivil(100, 1, 1);
const LONGLONG kEndDay = DaysFromCivil(10000, 1, 1);

// The OLE date as a point on a straight line of days (the negative encoding undone).
double ToLinear(DATE dt)
{
    // -1.25 means 06:00 on 1899-12-29; it becomes -1 + 0.25 = -0.75, which is six hours after -1
    // on the line.
    double whole = std::trunc(dt);
    return whole + std::fabs(dt - whole);
}

DATE FromLinear(double linear)
{
    // floor keeps the time of day positive: -0.75 gives day -1 and time 0.25, encoded as -1 - 0.25
    // = -1.25.
    double day = std::floor(linear);
    double time = linear - day;
    return day >= 0 ? day + time : day - time;
}

LONGLONG ToSeconds(DATE dt)
{
    // Rounds to the nearest second, since a fraction such as 1/86400 has no exact double and
    // truncating could lose a second.
    return std::llround(ToLinear(dt) * kSecondsPerDay);
}

DATE FromSeconds(LONGLONG seconds)
{
    // Rounds down for negative input, so secondOfDay stays within 0 to 86399. -64800 seconds gives
    // day -1 and second 21600, hence -1.25.
    LONGLONG day = seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
    LONGLONG secondOfDay = seconds - day * kSecondsPerDay;
    double time = static_cast<double>(secondOfDay) / kSecondsPerDay;
    return day >= 0 ? day + time : day - time;
}

bool InRange(DATE dt)
{
    double linear = ToLinear(dt);
    // The isfinite test rejects infinities and NaN, for which ToLinear gives no usable position.
    return std::isfinite(dt) && linear >= kMinDay && linear < kEndDay;
}

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                 "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                   "August", "September", "October", "November", "December"};

bool ReadNumber(const char*& p, int& value)
{
    if (!isdigit(static_cast<unsigned char>(*p)))
        return false;
    value = 0;
    for (int digits = 0; isdigit(static_cast<unsigned char>(*p)); ++digits, ++p) {
        // A sixth digit fails the read, which keeps the value at 99999 or less and so clear of int
        // overflow.
        if (digits == 5)
            return false;
        value = value * 10 + (*p - '0');
    }
    return true;
}

void SkipSpaces(const char*& p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
}

bool ReadDate(const char*& p, int& y, int& m, int& d)
{
    if (!ReadNumber(p, y) || (*p != '/' && *p != '-'))
        return false;
    // The second separator must equal the first, so "2024/05-01" is not a date.
    const char sep = *p++;
    if (!ReadNumber(p, m) || *p++ != sep)
        return false;
    return ReadNumber(p, d);
}

bool ReadTime(const char*& p, int& h, int& mi, int& s)
{
    s = 0;
    if (!ReadNumber(p, h) || *p++ != ':' || !ReadNumber(p, mi))
        return false;
    if (*p == ':') {
        ++p;
        return ReadNumber(p, s);
    }
    return true;
}

} // namespace

COleDateTime COleDateTime::GetCurrentTime()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return COleDateTime(st);
}

// An out-of-range number is kept in m_dt and only the status marks it invalid.
COleDateTime::COleDateTime(DATE dtSrc) : m_dt(dtSrc), m_status(InRange(dtSrc) ? valid : invalid) {}

COleDateTime::COleDateTime(__time64_t timeSrc) : COleDateTime()
{
    struct tm local;
    if (_localtime64_s(&local, &timeSrc) != 0) {
        m_status = invalid;
        return;
    }
    SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec);
}

// The milliseconds and wDayOfWeek of the source are ignored; the weekday is worked out again from
// the date when asked for.
COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc) : COleDateTime()
{
    SetDateTime(systimeSrc.wYear, systimeSrc.wMonth, systimeSrc.wDay, systimeSrc.wHour, systimeSrc.wMinute,
                systimeSrc.wSecond);
}

COleDateTime::COleDateTime(const FILETIME& filetimeSrc) : COleDateTime()
{
    FILETIME local;
    SYSTEMTIME st;
    if (FileTimeToLocalFileTime(&filetimeSrc, &local) && FileTimeToSystemTime(&local, &st))
        *this = COleDateTime(st);
    else
        m_status = invalid;
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 ||
        nDay > DaysInMonth(nYear, nMonth) || nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 ||
        nSec < 0 || nSec > 59) {
        // A failed call does not keep the old value: the date falls back to day 0.
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    m_dt = FromSeconds(DaysFromCivil(nYear, nMonth, nDay) * kSecondsPerDay + nHour * 3600 + nMin * 60 + nSec);
    m_status = valid;
    return 0;
}

// Shared by the getters and the formatting code. The range is tested again because m_dt is public
// and is also read from archives, so a valid status alone does not prove a usable number.
bool COleDateTime::GetParts(Parts& parts) const
{
    if (m_status != valid || !InRange(m_dt))
        return false;
    const LONGLONG seconds = ToSeconds(m_dt);
    LONGLONG day = seconds / kSecondsPerDay;
    LONGLONG secondOfDay = seconds % kSecondsPerDay;
    // C++ division truncates toward zero. For -64800 seconds it gives day 0 and remainder -64800;
    // the step back makes that day -1 at second 21600, which is 06:00.
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --day;
    }
    CivilFromDays(day, parts.year, parts.month, parts.day);
    // Rounding can carry the last half second of 9999-12-31 into year 10000, past what InRange
    // saw.
    if (parts.year > 9999)
        return false;
    parts.hour = static_cast<int>(secondOfDay / 3600);
    parts.minute = static_cast<int>(secondOfDay / 60 % 60);
    parts.second = static_cast<int>(secondOfDay % 60);
    // The second % 7 turns a negative remainder positive: day 0 gives 6 + 1 = 7 for Saturday, day
    // -8 gives -2, then 5, then 6 for Friday.
    parts.dayOfWeek = static_cast<int>(((day + 6) % 7 + 7) % 7) + 1; // day 0 was a Saturday
    parts.dayOfYear = static_cast<int>(day - DaysFromCivil(parts.year, 1, 1)) + 1;
    return true;
}

int COleDateTime::GetYear() const { Parts p; return GetParts(p) ? p.year : -1; }
int COleDateTime::GetMonth() const { Parts p; return GetParts(p) ? p.month : -1; }
int COleDateTime::GetDay() const { Parts p; return GetParts(p) ? p.day : -1; }
int COleDateTime::GetHour() const { Parts p; return GetParts(p) ? p.hour : -1; }
int COleDateTime::GetMinute() const { Parts p; return GetParts(p) ? p.minute : -1; }
int COleDateTime::GetSecond() const { Parts p; return GetParts(p) ? p.second : -1; }
int COleDateTime::GetDayOfWeek() const { Parts p; return GetParts(p) ? p.dayOfWeek : -1; }
int COleDateTime::GetDayOfYear() const { Parts p; return GetParts(p) ? p.dayOfYear : -1; }

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const
{
    Parts p;
    if (!GetParts(p))
        return false;
    sysTime.wYear = static_cast<WORD>(p.year);
    sysTime.wMonth = static_cast<WORD>(p.month);
    sysTime.wDay = static_cast<WORD>(p.day);
    // SYSTEMTIME counts Sunday as 0, whereas Parts counts it as 1.
    sysTime.wDayOfWeek = static_cast<WORD>(p.dayOfWeek - 1);
    sysTime.wHour = static_cast<WORD>(p.hour);
    sysTime.wMinute = static_cast<WORD>(p.minute);
    sysTime.wSecond = static_cast<WORD>(p.second);
    sysTime.wMilliseconds = 0;
    return true;
}

// A null date formats as empty text, while other unusable dates give a fixed message. An unknown
// directive is copied through with its percent sign.
CString COleDateTime::Format(const char* pFormat) const
{
    if (m_status == null)
        return CString();
    Parts p;
    if (!GetParts(p))
        return CString("Invalid DateTime");
    CString result;
    for (const char* f = pFormat ? pFormat : ""; *f; ++f) {
        // A percent sign at the very end has no directive after it and is copied as is.
        if (*f != '%' || !f[1]) {
            result += *f;
            continue;
        }
        ++f;
        // The '#' counts as a flag only when a directive follows, so a format ending in "%#"
        // prints those two characters.
        const bool bNoZeros = *f == '#' && f[1];
        if (bNoZeros)
            ++f;
        auto number = [&](int value, int width) {
            CString text;
            // "%d" reads just the first argument, so the value takes the width's place there.
            // Month 3 prints as "03" for %m and "3" for %#m.
            text.Format(bNoZeros ? "%d" : "%0*d", bNoZeros ? value : width, value);
            result += text;
        };
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        switch (*f) {
        case 'Y': number(p.year, 4); break;
        case 'y': number(p.year % 100, 2); break;
        case 'm': number(p.month, 2); break;
        case 'd': number(p.day, 2); break;
        case 'H': number(p.hour, 2); break;
        case 'I': number(hour12, 2); break;
        case 'M': number(p.minute, 2); break;
        case 'S': number(p.second, 2); break;
        case 'j': number(p.dayOfYear, 3); break;
        case 'w': number(p.dayOfWeek - 1, 1); break;
        case 'p': result += p.hour < 12 ? "AM" : "PM"; break;
        case 'a': result += CString(kDayNames[p.dayOfWeek - 1]).Left(3); break;
        case 'A': result += kDayNames[p.dayOfWeek - 1]; break;
        case 'b': result += CString(kMonthNames[p.month - 1]).Left(3); break;
        case 'B': result += kMonthNames[p.month - 1]; break;
        // The compound directives call Format again with a fixed layout, so a '#' before them has
        // no effect on the zeros inside.
        case 'x': result += Format("%m/%d/%y"); break;
        case 'X': result += Format("%H:%M:%S"); break;
        case 'c': result += Format("%m/%d/%y %H:%M:%S"); break;
        case '%': result += '%'; break;
        default: result += '%'; result += *f; break;
        }
    }
    return result;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status == null)
        return CString();
    SYSTEMTIME st;
    if (!GetAsSystemTime(st))
        return CString("Invalid DateTime");
    const bool bMidnight = st.wHour == 0 && st.wMinute == 0 && st.wSecond == 0;
    const bool bDayZero = st.wYear == 1899 && st.wMonth == 12 && st.wDay == 30;
    // Day 0 stands for "no date", so the date is left out unless VAR_DATEVALUEONLY asks for it.
    const bool bDate = !(dwFlags & VAR_TIMEVALUEONLY) && (!bDayZero || (dwFlags & VAR_DATEVALUEONLY));
    // Midnight is left out beside a date but shown when there is none, so the value 0 prints as a
    // time and not as empty text.
    const bool bTime = !(dwFlags & VAR_DATEVALUEONLY) && (!bMidnight || !bDate);
    CString result;
    if (bDate) {
        char buffer[128];
        if (GetDateFormatA(lcid, DATE_SHORTDATE, &st, nullptr, buffer, sizeof buffer) > 0)
            result = buffer;
        else
            result = Format("%m/%d/%Y"); // before 1601 the system cannot format it
    }
    if (bTime) {
        char buffer[128];
        if (!result.IsEmpty())
            result += ' ';
        if (GetTimeFormatA(lcid, 0, &st, nullptr, buffer, sizeof buffer) > 0)
            result += buffer;
        else
            result += Format("%H:%M:%S");
    }
    return result;
}

// Tries a date with an optional time, then a time alone. The locale is not used. Text left over
// after the parts makes the result invalid.
bool COleDateTime::ParseDateTime(const char* lpszDate, DWORD dwFlags, LCID)
{
    int y = 1899, m = 12, d = 30, h = 0, mi = 0, s = 0;
    const char* p = lpszDate ? lpszDate : "";
    SkipSpaces(p);
    const char* start = p;
    bool bOk = false;
    if (ReadDate(p, y, m, d)) {
        SkipSpaces(p);
        bOk = !*p || ReadTime(p, h, mi, s);
    } else {
        p = start;
        // ReadDate may have stored a number before it failed: "12:30" leaves 12 in y. The day 0
        // defaults are put back so that a lone time lands on 1899-12-30.
        y = 1899, m = 12, d = 30;
        bOk = ReadTime(p, h, mi, s);
    }
    SkipSpaces(p);
    if (!bOk || *p) {
        m_dt = 0;
        m_status = invalid;
        return false;
    }
    if (dwFlags & VAR_DATEVALUEONLY)
        h = mi = s = 0;
    if (dwFlags & VAR_TIMEVALUEONLY)
        y = 1899, m = 12, d = 30;
    return SetDateTime(y, m, d, h, mi, s) == 0;
}

bool COleDateTime::operator==(const COleDateTime& date) const
{
    // Compared on the line, -0.25 and 0.25 are equal, as both mean 06:00 on day 0.
    return m_status == date.m_status && ToLinear(m_dt) == ToLinear(date.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& date) const
{
    // Looks at the dates only; the status has no part in the order.
    return ToLinear(m_dt) < ToLinear(date.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& dateSpan) const
{
    COleDateTime result;
    if (m_status != valid || dateSpan.GetStatus() != COleDateTimeSpan::valid) {
        // Null wins over invalid when the operands carry both.
        result.m_status = m_status == null || dateSpan.GetStatus() == COleDateTimeSpan::null ? null : invalid;
        return result;
    }
    // Adding half a day to -1.25 goes -0.75, then -0.25, then -1.75, which is 18:00 the same day;
    // adding to the raw number would give -0.75, a time on day 0. The constructor marks a sum
    // outside the range invalid.
    return COleDateTime(FromLinear(ToLinear(m_dt) + dateSpan.m_span));
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& dateSpan) const
{
    return *this + -dateSpan;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    COleDateTimeSpan span(ToLinear(m_dt) - ToLinear(date.m_dt));
    // The difference is still stored in the span; only its status shows that an operand was not
    // valid.
    if (m_status != valid || date.m_status != valid)
        span.SetStatus(m_status == null || date.m_status == null ? COleDateTimeSpan::null
                                                                  : COleDateTimeSpan::invalid);
    return span;
}

CArchive& operator<<(CArchive& ar, const COleDateTime& date)
{
    return ar << static_cast<LONG>(date.m_status) << date.m_dt;
}

CArchive& operator>>(CArchive& ar, COleDateTime& date)
{
    LONG lStatus;
    ar >> lStatus >> date.m_dt;
    // A stored status outside the enum's values becomes invalid instead of being cast to an
    // undefined state.
    date.m_status = lStatus >= COleDateTime::error && lStatus <= COleDateTime::null
                        ? static_cast<COleDateTime::DateTimeStatus>(lStatus)
                        : COleDateTime::invalid;
    return ar;
}
