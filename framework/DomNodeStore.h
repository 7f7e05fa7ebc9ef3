#pragma once
// Memory for the own DOM's nodes and short texts: blocks of a few sizes taken
// from large chunks, with no header each, and numbered by 32 bits so that a
// node links to its neighbours with half a pointer. A freed block is kept for
// the next of its size; all chunks go back once no block is in use.
#include <cstddef>
#include <cstdint>

class CDomNodeStore
{
public:
    static const size_t kLargest = 1024;  // bytes in the largest block

    // A block of at least nBytes (at most kLargest); throws std::bad_alloc when memory runs out.
    static void* Allocate(size_t nBytes);
    static void Free(void* p, size_t nBytes);
    // The number of a block, 0 for null; and back.
    static uint32_t Number(const void* p);
    static void* Address(uint32_t nNumber);
    // The bytes taken from the system for blocks.
    static size_t CommittedBytes();
};
