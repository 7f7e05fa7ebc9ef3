#pragma once
// Counts the bytes the process holds through operator new (this test program
// replaces it), so a test can bound what a structure keeps for its input, and fails
// an allocation on request.
namespace AllocationCounter
{
long long LiveBytes();
// The most that was live since the last ResetPeak.
long long PeakBytes();
void ResetPeak();
// While it lives, every request for at least nBytes fails as when memory runs out.
class FailLargeAllocations
{
public:
    explicit FailLargeAllocations(long long nBytes);
    ~FailLargeAllocations();
    FailLargeAllocations(const FailLargeAllocations&) = delete;
    FailLargeAllocations& operator=(const FailLargeAllocations&) = delete;
};
// The next allocation of this thread fails as when memory runs out.
void FailNextAllocation();
}
