/*
 * Hands out slots of one size from aligned chunks. Allocate serves from the first chunk on the
 * open list, and Free finds a slot's chunk from its address alone. A full chunk is on no list
 * until one of its slots is freed.
 */
#include "framework/ElementPool.h"

#include <new>

namespace
{
// VirtualAlloc hands out regions aligned to 64 KB, so a slot finds its chunk by its address.
const size_t kChunkBytes = 0x10000;
}

struct CElementPool::Chunk
{
    void* pFree;       // freed slots, each holding the next one
    UINT32 nUsed;      // slots handed out
    UINT32 nFresh;     // slots never handed out start here
    Chunk* pPrevOpen;
    Chunk* pNextOpen;
};

namespace
{
// Rounded up to a multiple of 16, so the first slot starts on a 16-byte boundary.
const size_t kHeaderBytes = (sizeof(CElementPool::Chunk) + 15) & ~size_t(15);
}

UINT32 CElementPool::SlotsPerChunk() const
{
    // For slots of 48 bytes and a header of 32: 65504 / 48 gives 1364, the rest stays unused.
    return static_cast<UINT32>((kChunkBytes - kHeaderBytes) / m_nSlotBytes);
}

CElementPool::Chunk* CElementPool::NewChunk()
{
    void* pMemory = ::VirtualAlloc(NULL, kChunkBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!pMemory)
        throw std::bad_alloc();
    Chunk* pChunk = static_cast<Chunk*>(pMemory);
    *pChunk = Chunk{nullptr, 0, 0, nullptr, nullptr};
    return pChunk;
}

void CElementPool::Unlink(Chunk* pChunk)
{
    if (pChunk->pPrevOpen)
        pChunk->pPrevOpen->pNextOpen = pChunk->pNextOpen;
    else
        m_pOpen = pChunk->pNextOpen;
    if (pChunk->pNextOpen)
        pChunk->pNextOpen->pPrevOpen = pChunk->pPrevOpen;
    pChunk->pPrevOpen = pChunk->pNextOpen = nullptr;
}

void CElementPool::LinkFirst(Chunk* pChunk)
{
    pChunk->pPrevOpen = nullptr;
    pChunk->pNextOpen = m_pOpen;
    if (m_pOpen)
        m_pOpen->pPrevOpen = pChunk;
    m_pOpen = pChunk;
}

void* CElementPool::Allocate()
{
    if (!m_pOpen)
    {
        Chunk* pChunk = m_pSpare ? m_pSpare : NewChunk();
        m_pSpare = nullptr;
        LinkFirst(pChunk);
    }
    Chunk* pChunk = m_pOpen;
    void* pSlot = pChunk->pFree;
    if (pSlot)
        pChunk->pFree = *static_cast<void**>(pSlot);
    else
        pSlot = reinterpret_cast<BYTE*>(pChunk) + kHeaderBytes + m_nSlotBytes * pChunk->nFresh++;
    // Full chunks leave the list, so the first one on it always has a slot to give.
    if (++pChunk->nUsed == SlotsPerChunk())
        Unlink(pChunk);
    return pSlot;
}

void CElementPool::Free(void* pSlot)
{
    if (!pSlot)
        return;
    // Clears the low 16 bits: 0x12345678 belongs to the chunk at 0x12340000. The slot must come
    // from this pool, its object already destroyed, as the link overwrites its first bytes.
    Chunk* pChunk = reinterpret_cast<Chunk*>(reinterpret_cast<UINT_PTR>(pSlot) & ~(kChunkBytes - 1));
    *static_cast<void**>(pSlot) = pChunk->pFree;
    pChunk->pFree = pSlot;
    // Compares the count before the decrement: a chunk that was full must be linked again before
    // Unlink below may take it out.
    if (pChunk->nUsed-- == SlotsPerChunk())
        LinkFirst(pChunk);
    if (pChunk->nUsed > 0)
        return;
    Unlink(pChunk);
    if (m_pSpare)
    {
        ::VirtualFree(pChunk, 0, MEM_RELEASE);
        return;
    }
    *pChunk = Chunk{nullptr, 0, 0, nullptr, nullptr};
    m_pSpare = pChunk;
}
