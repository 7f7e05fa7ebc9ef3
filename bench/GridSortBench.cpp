// Fills grids of 10,000 and 100,000 rows with random texts and sorts them on one
// column with the text compare; the time per row should grow with log(rows) only.
#include "bench/BenchClock.h"
#include "toolkit/GridCtrl.h"

#include <cmath>
#include <cstdio>

namespace
{
const int kColumns = 4;
const int kRuns = 5;

unsigned NextRandom(unsigned& seed)
{
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFFFF;
}

// Seconds to fill a grid of nRows data rows and sort it ascending and descending; the best of kRuns.
double FillAndSort(int nRows)
{
    double best = 1e30;
    for (int run = 0; run < kRuns; run++) {
        unsigned seed = 12345u + run;
        double start = Seconds();
        CGridCtrl grid(nRows + 1, kColumns, 1, 0);
        for (int row = 1; row <= nRows; row++)
            for (int col = 0; col < kColumns; col++) {
                char text[32];
                std::snprintf(text, sizeof(text), "item %08u", NextRandom(seed));
                grid.SetItemText(row, col, text);
            }
        grid.SortItems(1, TRUE);
        grid.SortItems(2, FALSE);
        double elapsed = Seconds() - start;
        if (elapsed < best)
            best = elapsed;
        if (grid.GetItemText(1, 2) < grid.GetItemText(nRows, 2))
            std::printf("descending sort is out of order\n");
    }
    return best;
}
}

int main()
{
    const int kSmall = 10000, kLarge = 100000;
    double tSmall = FillAndSort(kSmall);
    double tLarge = FillAndSort(kLarge);
    double perRowSmall = tSmall / kSmall, perRowLarge = tLarge / kLarge;
    std::printf("fill and sort %d rows: %.3f s (%.2f us per row)\n", kSmall, tSmall, perRowSmall * 1e6);
    std::printf("fill and sort %d rows: %.3f s (%.2f us per row)\n", kLarge, tLarge, perRowLarge * 1e6);
    double ratio = (perRowLarge / perRowSmall) / (std::log(double(kLarge)) / std::log(double(kSmall)));
    std::printf("grid-sort ratio %.2f\n", ratio);
    return 0;
}
