#pragma once
// CTime: a moment as seconds since 1970 (UTC), made from local calendar parts.
#include <windows.h>
#include <ctime>

class CTime
{
public:
    CTime() = default;
    explicit CTime(__time64_t time) : m_time(time) {}
    // -1 when the local date cannot be told in seconds since 1970.
    explicit CTime(const SYSTEMTIME& st);
    __time64_t GetTime() const { return m_time; }

private:
    __time64_t m_time = 0;
};
