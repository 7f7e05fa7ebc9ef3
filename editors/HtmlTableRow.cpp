/*
 * Translates grid columns into the cells of one row. The three column methods walk the cells from
 * the left and add up their spans, so nStart is the column at which the current cell begins. The
 * table calls them for each row when it inserts or deletes a column, and Split uses them for a
 * single cell.
 */
#include "editors/HtmlTableRow.h"
#include "editors/HtmlTable.h"
#include "editors/HtmlTableCell.h"

CHtmlRef<CHtmlNodeList> CHtmlEditor::cHtmlTableRow::Cells() const
{
    return CHtmlRef<CHtmlNodeList>(m_node->GetCells());
}

int CHtmlEditor::cHtmlTableRow::GetRowIndex() const
{
    return m_node->GetRowIndex();
}

int CHtmlEditor::cHtmlTableRow::GetCellCount() const
{
    CHtmlRef<CHtmlNodeList> cells = Cells();
    return cells ? cells->GetLength() : 0;
}

CHtmlEditor::cHtmlTableCell CHtmlEditor::cHtmlTableRow::GetCell(int nIndex) const
{
    return cHtmlTableCell(CollectionItem(Cells().Get(), nIndex).GetRef());
}

CHtmlEditor::cHtmlTableCell CHtmlEditor::cHtmlTableRow::InsertCell(int nIndex)
{
    cHtmlTableCell cell(NodeRef(m_node->InsertCell(nIndex)));
    // A new cell gets a DIV holding a no-break space; MergeRight names the same DIV and &nbsp;
    // when it joins contents.
    if (cell.IsValid())
        cell.SetInnerHTML("<DIV>&nbsp;</DIV>");
    return cell;
}

BOOL CHtmlEditor::cHtmlTableRow::DeleteCell(int nIndex)
{
    return m_node->DeleteCell(nIndex);
}

// With spans 2 and 1, column 2 finds the second cell at its start. Column 1 lies inside the first,
// which is returned only with bCovering; otherwise the result is an invalid cell. With bCovering a
// column beyond the row gives its last cell.
CHtmlEditor::cHtmlTableCell CHtmlEditor::cHtmlTableRow::GetCellAtColumn(long long nColumn, BOOL bCovering) const
{
    CHtmlRef<CHtmlNodeList> cells = Cells();
    cHtmlTableCell remembered;
    long long nStart = 0;
    for (int i = 0, n = cells ? cells->GetLength() : 0; i < n; ++i)
    {
        cHtmlTableCell cell(CollectionItem(cells.Get(), i).GetRef());
        if (nColumn == nStart)
            return cell;
        remembered = cell;
        nStart += cell.GetColSpan();
        if (nColumn < nStart)
            break;
    }
    return bCovering ? remembered : cHtmlTableCell();
}

// With spans 2 and 1, column 2 puts a new cell before the second, column 1 widens the first to 3
// and returns that existing cell, and column 3 appends. Each way the row grows by one column.
CHtmlEditor::cHtmlTableCell CHtmlEditor::cHtmlTableRow::InsertCellAtColumn(long long nColumn)
{
    CHtmlRef<CHtmlNodeList> cells = Cells();
    long long nStart = 0;
    int n = cells ? cells->GetLength() : 0;
    for (int i = 0; i < n; ++i)
    {
        cHtmlTableCell cell(CollectionItem(cells.Get(), i).GetRef());
        int nSpan = cell.GetColSpan();
        if (nColumn == nStart)
            return InsertCell(i);
        if (nStart < nColumn && nColumn < nStart + nSpan)
        {
            cell.SetColSpan(nSpan + 1);
            return cell;
        }
        nStart += nSpan;
    }
    return InsertCell(n);
}

// A row left without cells goes; the table goes when none of its rows keeps a cell.
BOOL CHtmlEditor::cHtmlTableRow::DeleteCellAtColumn(long long nColumn)
{
    CHtmlRef<CHtmlNodeList> cells = Cells();
    long long nStart = 0;
    for (int i = 0, n = cells ? cells->GetLength() : 0; i < n; ++i)
    {
        cHtmlTableCell cell(CollectionItem(cells.Get(), i).GetRef());
        int nSpan = cell.GetColSpan();
        // Only a cell one column wide is removed; a wider one loses one from its span, so deleting
        // column 1 from spans 3 and 1 leaves 2 and 1.
        if (nSpan == 1 && nColumn == nStart)
        {
            BOOL bRemoved = cell.RemoveWithContent();
            if (bRemoved && GetCellCount() == 0)
            {
                // The table is fetched while the row is still in it, as it is needed after the row
                // has gone.
                cHtmlTable table = GetTable();
                RemoveWithContent();
                if (table.IsValid() && !table.HasCells())
                    table.RemoveWithContent();
            }
            return bRemoved;
        }
        if (nSpan > 1 && nStart <= nColumn && nColumn < nStart + nSpan)
            return cell.SetColSpan(nSpan - 1);
        nStart += nSpan;
    }
    // No cell covers the column; DeleteColumn reports this as FALSE for the whole table.
    return FALSE;
}
