/*
 * Holds the four inclusive bounds of a cell block and does the arithmetic on them. The bounds are
 * stored unchecked, so a range can be empty or have a minimum above its maximum. IsValid is the
 * test for that, to be made after Intersect and before Count.
 */
#pragma once
// CCellRange: an inclusive block of cells; (-1, -1, -1, -1) is the empty range.
#include "toolkit/CellID.h"

class CCellRange
{
public:
    int minRow;
    int minCol;
    int maxRow;
    int maxCol;

    explicit CCellRange(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1)
        : minRow(nMinRow), minCol(nMinCol), maxRow(nMaxRow), maxCol(nMaxCol) {}

    void Set(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1)
    {
        minRow = nMinRow;
        minCol = nMinCol;
        maxRow = nMaxRow;
        maxCol = nMaxCol;
    }
    bool IsValid() const
    {
        return minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0 && minRow <= maxRow && minCol <= maxCol;
    }
    bool InRange(int row, int col) const
    {
        return row >= minRow && row <= maxRow && col >= minCol && col <= maxCol;
    }
    bool InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
    CCellID GetTopLeft() const { return CCellID(minRow, minCol); }
    // Needs a valid range. Both ends belong to it, hence the + 1: rows 2..4 by columns 1..2 give 3
    // * 2 = 6.
    int Count() const { return (maxRow - minRow + 1) * (maxCol - minCol + 1); }
    CCellRange Intersect(const CCellRange& rhs) const
    {
        // Without an overlap the bounds cross instead of becoming -1: rows 0..2 with rows 5..7
        // give 5..2, which IsValid rejects.
        return CCellRange(minRow > rhs.minRow ? minRow : rhs.minRow, minCol > rhs.minCol ? minCol : rhs.minCol,
                          maxRow < rhs.maxRow ? maxRow : rhs.maxRow, maxCol < rhs.maxCol ? maxCol : rhs.maxCol);
    }
    bool operator==(const CCellRange& rhs) const
    {
        return minRow == rhs.minRow && minCol == rhs.minCol && maxRow == rhs.maxRow && maxCol == rhs.maxCol;
    }
    bool operator!=(const CCellRange& rhs) const { return !(*this == rhs); }
};
