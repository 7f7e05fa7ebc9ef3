// How much of the memory some objects lay in is still held: the number of the 64 KB
// regions holding the given places that are committed. A slot pool's chunk is one region.
#pragma once

#include <windows.h>

#include <set>
#include <vector>

template <class T>
size_t CommittedRegions(const std::vector<T*>& aPlaces)
{
    std::set<UINT_PTR> regions;
    for (const T* pPlace : aPlaces)
        regions.insert(reinterpret_cast<UINT_PTR>(pPlace) & ~UINT_PTR(0xFFFF));
    size_t nCommitted = 0;
    for (UINT_PTR nRegion : regions)
    {
        MEMORY_BASIC_INFORMATION info = {};
        ::VirtualQuery(reinterpret_cast<void*>(nRegion), &info, sizeof info);
        nCommitted += info.State == MEM_COMMIT ? 1 : 0;
    }
    return nCommitted;
}
