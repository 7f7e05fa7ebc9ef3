/*
 * Reads and edits a table through the engine's row and cell lists, addressing cells by grid
 * column, which is the sum of the spans to their left, and not by their index in the row. Column
 * inserts and deletes go row by row to cHtmlTableRow, which decides whether a cell is added,
 * removed or only changes its span. AnalyzeGrid lays the rows out as a matrix of spans, and
 * RemoveEmptyColumns uses it after a row delete or a cell merge to drop columns in which no cell
 * starts. The matrix is built anew for each use, so it holds only until the next edit.
 */
#include "editors/HtmlTable.h"
#include "editors/HtmlTableCell.h"
#include "editors/HtmlTableRow.h"

namespace
{
// The position of a name is the number that GetRules returns and SetRules takes, so the order is
// part of the interface. The bounds 4 and 3 in those two methods must follow the length of this
// array.
const char* const kRules[] = {"all", "rows", "cols", "none"};
const char kGridMessage[] = "All rows must contain the same amount of columns!";
const char kRowSpanMessage[] = "Cells which span over multiple rows are NOT supported !";
}

CHtmlRef<CHtmlNodeList> CHtmlEditor::cHtmlTable::Rows() const
{
    return CHtmlRef<CHtmlNodeList>(m_node->GetRows());
}

int CHtmlEditor::cHtmlTable::GetRowCount() const
{
    CHtmlRef<CHtmlNodeList> rows = Rows();
    return rows ? rows->GetLength() : 0;
}

CHtmlEditor::cHtmlTableRow CHtmlEditor::cHtmlTable::GetRow(int nIndex) const
{
    return cHtmlTableRow(CollectionItem(Rows().Get(), nIndex).GetRef());
}

long long CHtmlEditor::cHtmlTable::GetColumnCount() const
{
    // The width is measured on row 0 alone: spans of 2, 1 and 1 give 4. The validity test comes
    // before Cells(), which goes through the row's node, so a table without rows counts as 0
    // columns wide.
    cHtmlTableRow first = GetRow(0);
    CHtmlRef<CHtmlNodeList> cells = first.IsValid() ? first.Cells() : CHtmlRef<CHtmlNodeList>();
    long long nColumns = 0;
    for (int i = 0, n = cells ? cells->GetLength() : 0; i < n; ++i)
        nColumns += cHtmlTableCell(CollectionItem(cells.Get(), i).GetRef()).GetColSpan();
    return nColumns;
}

CHtmlEditor::cHtmlTableCell CHtmlEditor::cHtmlTable::GetCellAt(int nRow, long long nColumn, BOOL bCovering) const
{
    cHtmlTableRow row = GetRow(nRow);
    return row.IsValid() ? row.GetCellAtColumn(nColumn, bCovering) : cHtmlTableCell();
}

int CHtmlEditor::cHtmlTable::GetRules() const
{
    // A value that matches none of the names gives 0, so a caller can't tell it from "all".
    CString rules = GetAttribute("rules");
    for (int i = 0; i < 4; ++i)
        if (rules.CompareNoCase(kRules[i]) == 0)
            return i;
    return 0;
}

BOOL CHtmlEditor::cHtmlTable::SetRules(int nRules)
{
    // The range test stands first so that kRules is never indexed with a number outside it.
    return nRules >= 0 && nRules <= 3 && SetAttribute("rules", kRules[nRules]);
}

CString CHtmlEditor::cHtmlTable::GetBorder() const { return GetTextAttribute("border", "0"); }
BOOL CHtmlEditor::cHtmlTable::SetBorder(const char* pszValue) { return SetAttribute("border", pszValue); }

CString CHtmlEditor::cHtmlTable::GetBorderColor() const
{
    CString color = GetAttribute("borderColor");
    return color.MakeUpper();
}

BOOL CHtmlEditor::cHtmlTable::SetBorderColor(const char* pszValue) { return SetAttribute("borderColor", pszValue); }
CString CHtmlEditor::cHtmlTable::GetBgColor() const { return GetAttribute("bgColor"); }
BOOL CHtmlEditor::cHtmlTable::SetBgColor(const char* pszValue) { return SetAttribute("bgColor", pszValue); }
CString CHtmlEditor::cHtmlTable::GetCellSpacing() const { return GetTextAttribute("cellSpacing", "2"); }
BOOL CHtmlEditor::cHtmlTable::SetCellSpacing(const char* pszValue) { return SetAttribute("cellSpacing", pszValue); }
CString CHtmlEditor::cHtmlTable::GetCellPadding() const { return GetTextAttribute("cellPadding", "1"); }
BOOL CHtmlEditor::cHtmlTable::SetCellPadding(const char* pszValue) { return SetAttribute("cellPadding", pszValue); }

CHtmlEditor::cHtmlTableRow CHtmlEditor::cHtmlTable::InsertRow(int nIndex, long long nCells)
{
    // A negative count asks for a row as wide as the table. It is worked out before the insert,
    // because a new empty row at index 0 would itself be the row that GetColumnCount measures,
    // giving 0.
    if (nCells < 0)
        nCells = GetColumnCount();
    cHtmlTableRow row(NodeRef(m_node->InsertRow(nIndex)));
    for (long long i = 0; row.IsValid() && i < nCells; ++i)
        row.InsertCell(0);
    return row;
}

BOOL CHtmlEditor::cHtmlTable::DeleteRow(int nIndex)
{
    if (!m_node->DeleteRow(nIndex))
        return FALSE;
    // Losing a row can leave a column that no cell starts in: with rows of spans 1, 1 and of span
    // 2, deleting the first leaves column 1 merely covered, and the span shrinks to 1. When the
    // last row goes, the table element goes too, so callers must not count on it afterwards.
    if (GetRowCount() > 0)
        RemoveEmptyColumns();
    else
        RemoveWithContent();
    return TRUE;
}

BOOL CHtmlEditor::cHtmlTable::InsertColumn(long long nColumn)
{
    CHtmlRef<CHtmlNodeList> rows = Rows();
    // A row that fails doesn't stop the walk. FALSE means at least one row was not changed, while
    // the others keep their change.
    BOOL bAll = TRUE;
    for (int i = 0, n = rows ? rows->GetLength() : 0; i < n; ++i)
        if (!cHtmlTableRow(CollectionItem(rows.Get(), i).GetRef()).InsertCellAtColumn(nColumn).IsValid())
            bAll = FALSE;
    return bAll;
}

BOOL CHtmlEditor::cHtmlTable::DeleteColumn(long long nColumn)
{
    CHtmlRef<CHtmlNodeList> rows = Rows();
    BOOL bAll = TRUE;
    for (int i = 0, n = rows ? rows->GetLength() : 0; i < n; ++i)
        if (!cHtmlTableRow(CollectionItem(rows.Get(), i).GetRef()).DeleteCellAtColumn(nColumn))
            bAll = FALSE;
    return bAll;
}

BOOL CHtmlEditor::cHtmlTable::HasCells() const
{
    CHtmlRef<CHtmlNodeList> rows = Rows();
    for (int i = 0, n = rows ? rows->GetLength() : 0; i < n; ++i)
        if (cHtmlTableRow(CollectionItem(rows.Get(), i).GetRef()).GetCellCount() > 0)
            return TRUE;
    return FALSE;
}

// Fills the matrix row after row, so cell (r, c) is at r * columns + c. Rows of spans 2, 1 and of
// 1, 1, 1 give 2 0 1 1 1 1. On FALSE the grid is empty and nRows and nColumns are left as they
// were; an empty or too large table fails without a message.
BOOL CHtmlEditor::cHtmlTable::AnalyzeGrid(int& nRows, int& nColumns, std::vector<int>& grid) const
{
    grid.clear();
    CHtmlRef<CHtmlNodeList> rows = Rows();
    // The counts are 64 bits wide so that their product isn't cut to 32 bits before it is compared
    // with kMaxGridCells.
    long long nRowCount = rows ? rows->GetLength() : 0;
    long long nColumnCount = GetColumnCount();
    if (nRowCount == 0 || nColumnCount == 0 || nRowCount * nColumnCount > kMaxGridCells)
        return FALSE;
    grid.assign(static_cast<size_t>(nRowCount * nColumnCount), 0);
    for (long long r = 0; r < nRowCount; ++r)
    {
        cHtmlTableRow row(CollectionItem(rows.Get(), static_cast<int>(r)).GetRef());
        CHtmlRef<CHtmlNodeList> cells = row.Cells();
        long long nWidth = 0;
        bool bMismatch = false;
        for (int i = 0, n = cells ? cells->GetLength() : 0; i < n; ++i)
        {
            cHtmlTableCell cell(CollectionItem(cells.Get(), i).GetRef());
            if (cell.GetRowSpan() > 1)
            {
                ShowMessage(kRowSpanMessage, "Error", MB_OK | MB_ICONSTOP);
                grid.clear();
                return FALSE;
            }
            // Tested before the write: a cell starting at or beyond the table's width would land
            // in the next row's part of the matrix, or past its end.
            if (nWidth >= nColumnCount)
            {
                bMismatch = true;
                break;
            }
            int nSpan = cell.GetColSpan();
            grid[static_cast<size_t>(r * nColumnCount + nWidth)] = nSpan;
            nWidth += nSpan;
        }
        // Catches rows that are too short and a last cell that reaches too far: at width 3, spans
        // of 2 and 2 end at 4.
        if (bMismatch || nWidth != nColumnCount)
        {
            ShowMessage(kGridMessage, "Error", MB_OK | MB_ICONSTOP);
            grid.clear();
            return FALSE;
        }
    }
    nRows = static_cast<int>(nRowCount);
    nColumns = static_cast<int>(nColumnCount);
    return TRUE;
}

void CHtmlEditor::cHtmlTable::RemoveEmptyColumns()
{
    int nRows = 0, nColumns = 0;
    std::vector<int> grid;
    if (!AnalyzeGrid(nRows, nColumns, grid))
        return;
    // Runs from right to left because the matrix isn't refreshed: deleting column c shifts only
    // the columns to its right, which are already done.
    for (int c = nColumns - 1; c >= 0; --c)
    {
        bool bStarts = false;
        for (int r = 0; r < nRows && !bStarts; ++r)
            bStarts = grid[static_cast<size_t>(r) * nColumns + c] != 0;
        if (!bStarts)
            DeleteColumn(c);
    }
}
