#pragma once
// Counts the bytes the process holds through operator new (this test program
// replaces it), so a test can bound what a structure keeps for its input.
namespace AllocationCounter
{
long long LiveBytes();
// The most that was live since the last ResetPeak.
long long PeakBytes();
void ResetPeak();
}
