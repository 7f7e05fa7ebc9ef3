// The benchmarks' clock: seconds from the performance counter, and the median
// of paired runs.
#pragma once

#include <windows.h>
#include <algorithm>
#include <vector>

inline double Seconds()
{
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The middle one of the values (the mean of the two middle ones for an even count).
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Rounds of a measured side and its reference, run alternately so that the
// machine's other work falls on both; returns the median of the per-round ratios.
template <class Measured, class Reference>
double MedianRatio(int nRounds, Measured measured, Reference reference)
{
    std::vector<double> ratios;
    for (int i = 0; i < nRounds; ++i)
    {
        double m = measured();
        double r = reference();
        ratios.push_back(r > 0 ? m / r : 0);
    }
    return Median(ratios);
}
