/*
 * Keeps a span as one number of days and derives the separate parts by rounding it to whole
 * seconds first, so that days, hours, minutes and seconds agree with each other.
 */
#include "framework/OleDateTimeSpan.h"

#include <cmath>

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    // Parts may exceed their usual range or be negative: 0 days and 36 hours gives 1.5.
    m_span = lDays + (nHours + (nMins + nSecs / 60.0) / 60.0) / 24.0;
    m_status = valid;
}

LONGLONG COleDateTimeSpan::TotalRoundedSeconds() const
{
    return std::llround(m_span * 86400.0);
}

LONG COleDateTimeSpan::GetDays() const
{
    return static_cast<LONG>(TotalRoundedSeconds() / 86400);
}

LONG COleDateTimeSpan::GetHours() const
{
    // 1.5 days is 129600 seconds, so 36 % 24 gives 12 hours; -1.5 gives -12, as both operators
    // truncate toward zero.
    return static_cast<LONG>(TotalRoundedSeconds() / 3600 % 24);
}

LONG COleDateTimeSpan::GetMinutes() const
{
    return static_cast<LONG>(TotalRoundedSeconds() / 60 % 60);
}

LONG COleDateTimeSpan::GetSeconds() const
{
    return static_cast<LONG>(TotalRoundedSeconds() % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result(m_span + other.m_span);
    // The left operand's status wins when neither is valid.
    if (m_status != valid || other.m_status != valid)
        result.m_status = m_status != valid ? m_status : other.m_status;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    return *this + -other;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result(-m_span);
    result.m_status = m_status;
    return result;
}
