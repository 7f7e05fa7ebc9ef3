#pragma once
// CCellID: one cell of a grid by row and column; (-1, -1) is no cell.

class CCellID
{
public:
    int row;
    int col;

    explicit CCellID(int nRow = -1, int nCol = -1) : row(nRow), col(nCol) {}

    // The grid adds the upper bounds (CGridCtrl::IsValid).
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID& rhs) const { return row == rhs.row && col == rhs.col; }
    bool operator!=(const CCellID& rhs) const { return !(*this == rhs); }
};
