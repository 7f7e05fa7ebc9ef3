#include "framework/DomNodeStore.h"
#include <windows.h>
#include <mutex>
#include <new>

namespace
{
const size_t kGrain = 8;            // blocks come in multiples of this, a number counts these
const size_t kChunk = size_t(1) << 20;  // taken from the system at a time
#ifdef _WIN64
const size_t kReserved = size_t(1) << 35;  // 32 GB of addresses: 2^32 numbers of 8 bytes
char* g_pBase = nullptr;                   // set once, the addresses stay reserved
#endif

// All of it zero at the start, so it is ready before any constructor runs.
std::mutex g_lock;  // made before any constructor runs, as the state below

struct CState
{
    void* free[CDomNodeStore::kLargest / kGrain + 1];  // per size, a list through the freed blocks
    char* pNext;  // the unused rest of the newest chunk
    char* pEnd;
    size_t nInUse;
    size_t nCommitted;
#ifndef _WIN64
    void* pChunks;  // a list through the first bytes of each chunk
#endif
} g_state;

typedef std::lock_guard<std::mutex> CLock;

#ifdef _WIN64
void Grow()
{
    if (!g_pBase)
    {
        g_pBase = static_cast<char*>(::VirtualAlloc(nullptr, kReserved, MEM_RESERVE, PAGE_NOACCESS));
        if (!g_pBase)
            throw std::bad_alloc();
        g_state.pNext = g_state.pEnd = g_pBase;
    }
    if (g_state.nCommitted + kChunk > kReserved ||
        !::VirtualAlloc(g_state.pEnd, kChunk, MEM_COMMIT, PAGE_READWRITE))
        throw std::bad_alloc();
    if (g_state.pNext == g_pBase)
        g_state.pNext += kGrain;  // number 0 stands for null
    g_state.pEnd += kChunk;
    g_state.nCommitted += kChunk;
}

// Keeps the first chunk, so a lone node made and freed again costs no system call.
void GiveBack()
{
    if (g_state.nCommitted > kChunk)
        ::VirtualFree(g_pBase + kChunk, g_state.nCommitted - kChunk, MEM_DECOMMIT);
    g_state.nCommitted = kChunk;
    g_state.pNext = g_pBase + kGrain;
    g_state.pEnd = g_pBase + kChunk;
}
#else
void Grow()
{
    char* pChunk = static_cast<char*>(::VirtualAlloc(nullptr, kChunk, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!pChunk)
        throw std::bad_alloc();
    *reinterpret_cast<void**>(pChunk) = g_state.pChunks;
    g_state.pChunks = pChunk;
    g_state.pNext = pChunk + kGrain;
    g_state.pEnd = pChunk + kChunk;
    g_state.nCommitted += kChunk;
}

void GiveBack()
{
    while (void* pChunk = g_state.pChunks)
    {
        g_state.pChunks = *static_cast<void**>(pChunk);
        ::VirtualFree(pChunk, 0, MEM_RELEASE);
    }
    g_state.nCommitted = 0;
    g_state.pNext = g_state.pEnd = nullptr;
}
#endif
}

void* CDomNodeStore::Allocate(size_t nBytes)
{
    if (nBytes > kLargest)
        throw std::bad_alloc();
    const size_t nClass = nBytes ? (nBytes + kGrain - 1) / kGrain : 1;
    CLock lock(g_lock);
    void* p = g_state.free[nClass];
    if (p)
        g_state.free[nClass] = *static_cast<void**>(p);
    else
    {
        if (static_cast<size_t>(g_state.pEnd - g_state.pNext) < nClass * kGrain)
            Grow();
        p = g_state.pNext;
        g_state.pNext += nClass * kGrain;
    }
    ++g_state.nInUse;
    return p;
}

void CDomNodeStore::Free(void* p, size_t nBytes)
{
    if (!p)
        return;
    const size_t nClass = nBytes ? (nBytes + kGrain - 1) / kGrain : 1;
    CLock lock(g_lock);
    if (--g_state.nInUse == 0)
    {
        for (void*& pFree : g_state.free)
            pFree = nullptr;
        GiveBack();
        return;
    }
    *static_cast<void**>(p) = g_state.free[nClass];
    g_state.free[nClass] = p;
}

uint32_t CDomNodeStore::Number(const void* p)
{
#ifdef _WIN64
    return p ? static_cast<uint32_t>((static_cast<const char*>(p) - g_pBase) / kGrain) : 0;
#else
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
#endif
}

void* CDomNodeStore::Address(uint32_t nNumber)
{
#ifdef _WIN64
    return nNumber ? g_pBase + size_t(nNumber) * kGrain : nullptr;
#else
    return reinterpret_cast<void*>(static_cast<uintptr_t>(nNumber));
#endif
}

size_t CDomNodeStore::CommittedBytes()
{
    CLock lock(g_lock);
    return g_state.nCommitted;
}
