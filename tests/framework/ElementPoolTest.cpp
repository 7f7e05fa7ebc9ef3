/*
 * Checks a pool that hands out slots of one fixed size from larger chunks of memory. One test
 * writes patterns into slots and frees and reuses half of them, the other counts the committed
 * regions behind the slot addresses as slots are freed.
 */
#include "framework/ElementPool.h"
#include "support/CommittedRegions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace
{
const size_t kSlotBytes = 88;
}

TEST(ElementPool, SlotsAreDistinctAndKeepWhatIsWrittenUntilFreed)
{
    CElementPool pool(kSlotBytes);
    std::vector<void*> aSlots;
    for (int i = 0; i < 3000; ++i)
    {
        aSlots.push_back(pool.Allocate());
        // The pattern is the low byte of the index, so slot 300 is filled with 0x2C.
        std::memset(aSlots.back(), i & 0xFF, kSlotBytes);
    }
    // Every other slot freed and taken again: the survivors are untouched.
    for (size_t i = 0; i < aSlots.size(); i += 2)
        pool.Free(aSlots[i]);
    for (size_t i = 0; i < aSlots.size(); i += 2)
    {
        aSlots[i] = pool.Allocate();
        std::memset(aSlots[i], 0xEE, kSlotBytes);
    }
    // A slot handed out twice would collapse into one entry and make the set smaller than the
    // vector.
    std::set<void*> distinct(aSlots.begin(), aSlots.end());
    EXPECT_EQ(aSlots.size(), distinct.size());
    for (size_t i = 1; i < aSlots.size(); i += 2)
    {
        const BYTE* pBytes = static_cast<const BYTE*>(aSlots[i]);
        // The first and last bytes are the ones a write running over from a neighbouring slot
        // would hit.
        ASSERT_EQ(BYTE(i & 0xFF), pBytes[0]) << i;
        ASSERT_EQ(BYTE(i & 0xFF), pBytes[kSlotBytes - 1]) << i;
    }
    for (void* pSlot : aSlots)
        pool.Free(pSlot);
}

TEST(ElementPool, EmptiedChunksGoBackToTheSystemButOne)
{
    CElementPool pool(kSlotBytes);
    std::vector<void*> aSlots;
    for (int i = 0; i < 5000; ++i)
        aSlots.push_back(pool.Allocate());
    size_t nChunks = CommittedRegions(aSlots);
    // Needs at least five chunks to begin with, otherwise the drop to two below would prove
    // little. Freed pointers stay in aSlots because the later counts are taken from their
    // addresses.
    ASSERT_GE(nChunks, 5u);
    for (size_t i = 0; i + 1 < aSlots.size(); ++i)
        pool.Free(aSlots[i]);
    // The chunk of the last slot, and at most one empty one kept back.
    EXPECT_LE(CommittedRegions(aSlots), 2u);
    pool.Free(aSlots.back());
    EXPECT_LE(CommittedRegions(aSlots), 1u);
    // A kept chunk serves again.
    void* pSlot = pool.Allocate();
    std::memset(pSlot, 1, kSlotBytes);
    pool.Free(pSlot);
}
