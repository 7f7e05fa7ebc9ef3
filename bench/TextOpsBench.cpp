// Runs the selection's line operations, white-space removal and address extraction over
// 10,000 and 100,000 lines; the time per line should stay the same (the sort's share
// growing with log(lines) only).
#include "bench/BenchClock.h"
#include "richtext/TextOperations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
const int kRuns = 3;

// The seed is fixed and unsigned arithmetic wraps, so a given line count yields the same text on
// each call. Lines start and end with blanks, hold a tab and finish with "\r", which gives
// trimming and tabifying something to change.
CString MakeText(int nLines)
{
    std::string text;
    unsigned seed = 12345u;
    char line[96];
    for (int i = 0; i < nLines; i++) {
        seed = seed * 1103515245u + 12345u;
        // The mask limits the last number to 16777215, eight digits at most, so %08u keeps that
        // field at one width for the sort.
        std::snprintf(line, sizeof(line), "  proxy 10.%u.%u.%u:%u and\t  text %08u \r", (seed >> 8) & 255,
                      (seed >> 16) & 255, i & 255, 1000 + i % 9000, (seed >> 4) & 0xFFFFFF);
        text += line;
    }
    return CString(text);
}

// The huge start values let the first run's times replace them through std::min.
struct Times { double sort = 1e30, others = 1e30; };

// The best of kRuns for the sort and for the other operations.
Times Run(int nLines)
{
    const CString strText = MakeText(nLines);
    Times best;
    // Summing the lengths and testing the sum after the loop uses each result, so the timed calls
    // cannot be dropped as dead code.
    size_t total = 0;
    for (int run = 0; run < kRuns; run++) {
        double start = Seconds();
        total += ChangeLines(strText, LineOperation::Sort).GetLength();
        double sorted = Seconds();
        total += ChangeLines(strText, LineOperation::TrimBoth).GetLength();
        total += ChangeLines(strText, LineOperation::Tabify).GetLength();
        total += JoinLines(strText).GetLength();
        total += DeleteHorizontalWhiteSpace(strText).GetLength();
        total += ExtractAddresses(strText).GetLength();
        double end = Seconds();
        best.sort = std::min(best.sort, sorted - start);
        best.others = std::min(best.others, end - sorted);
    }
    if (total == 0)
        std::printf("no output\n");
    return best;
}
}

int main()
{
    const int kSmall = 10000, kLarge = 100000;
    const Times small = Run(kSmall), large = Run(kLarge);
    // Here log(100000) / log(10000) = 5 / 4 = 1.25. Dividing the large sort time by it removes the
    // growth expected of n log n, so a ratio near 1.00 means the time per line stayed level.
    const double logFactor = std::log(double(kLarge)) / std::log(double(kSmall));
    const double perLineSmall = (small.sort + small.others) / kSmall;
    const double perLineLarge = (large.sort / logFactor + large.others) / kLarge;
    std::printf("%d lines: sort %.3f s, others %.3f s\n", kSmall, small.sort, small.others);
    std::printf("%d lines: sort %.3f s, others %.3f s\n", kLarge, large.sort, large.others);
    std::printf("text-ops ratio %.2f\n", perLineLarge / perLineSmall);
    return 0;
}
