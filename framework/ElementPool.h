// Storage for many objects of one size without a heap block each: slots are cut
// from 64 KB chunks, and a chunk goes back to the system once its last slot is
// freed (one empty chunk is kept for the next allocation). Not thread-safe: a
// pool serves one thread, or is locked by its owner.
#pragma once

#include <windows.h>

class CElementPool
{
public:
    // nSlotBytes: the size of each object, at most a few KB.
    explicit constexpr CElementPool(size_t nSlotBytes)
        : m_nSlotBytes(RoundUp(nSlotBytes)), m_pOpen(nullptr), m_pSpare(nullptr)
    {
    }

    void* Allocate();
    void Free(void* pSlot);

    struct Chunk;

private:
    static constexpr size_t RoundUp(size_t nBytes) { return (nBytes + sizeof(void*) - 1) & ~(sizeof(void*) - 1); }
    Chunk* NewChunk();
    void Unlink(Chunk* pChunk);
    void LinkFirst(Chunk* pChunk);
    UINT32 SlotsPerChunk() const;

    size_t m_nSlotBytes;
    Chunk* m_pOpen;   // the chunks with a free slot
    Chunk* m_pSpare;  // an empty chunk kept back
};
