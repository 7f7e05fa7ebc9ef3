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
// The next allocation of this thread fails as when memory runs out.
void FailNextAllocation();
}
