/*
 * Replaces the global operator new and delete so that live and peak bytes can be read and
 * allocations made to fail. The replaced forms of new end in Take and those of delete in Give,
 * which keep the shared atomic counters in step.
 */
#include "support/AllocationCounter.h"

#include <malloc.h>
#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long long> s_nLive(0);
std::atomic<long long> s_nPeak(0);
std::atomic<long long> s_nFailFrom(0);  // 0: no request fails on purpose
thread_local bool t_bFailNext = false;

void* Take(size_t nBytes)
{
    const long long nFailFrom = s_nFailFrom;
    // Either kind of failure uses up the thread's flag, so it stops one request at most.
    if ((nFailFrom > 0 && static_cast<long long>(nBytes) >= nFailFrom) || t_bFailNext)
    {
        t_bFailNext = false;
        throw std::bad_alloc();
    }
    // A request for zero bytes must still yield a pointer that is not null.
    void* p = malloc(nBytes ? nBytes : 1);
    if (!p)
        throw std::bad_alloc();
    // Counts the block size the heap reports, which may exceed nBytes; Give subtracts the same
    // measure, so the two balance.
    long long nLive = s_nLive += static_cast<long long>(_msize(p));
    // A failed exchange reloads nPeak, so the loop ends once another thread has stored a peak at
    // least as high.
    for (long long nPeak = s_nPeak; nLive > nPeak && !s_nPeak.compare_exchange_weak(nPeak, nLive);)
    {
    }
    return p;
}

void Give(void* p)
{
    if (!p)
        return;
    s_nLive -= static_cast<long long>(_msize(p));
    free(p);
}
}

long long AllocationCounter::LiveBytes() { return s_nLive; }
long long AllocationCounter::PeakBytes() { return s_nPeak; }
void AllocationCounter::ResetPeak() { s_nPeak = s_nLive.load(); }
AllocationCounter::FailLargeAllocations::FailLargeAllocations(long long nBytes) { s_nFailFrom = nBytes; }
AllocationCounter::FailLargeAllocations::~FailLargeAllocations() { s_nFailFrom = 0; }
void AllocationCounter::FailNextAllocation() { t_bFailNext = true; }

void* operator new(size_t nBytes) { return Take(nBytes); }
void* operator new[](size_t nBytes) { return Take(nBytes); }
void* operator new(size_t nBytes, const std::nothrow_t&) noexcept
{
    try
    {
        return Take(nBytes);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](size_t nBytes, const std::nothrow_t& tag) noexcept { return operator new(nBytes, tag); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, size_t) noexcept { Give(p); }
void operator delete[](void* p, size_t) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Give(p); }
