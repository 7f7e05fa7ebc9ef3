/*
 * Gives access to a table cell's spans and position, and splits or merges cells while keeping the
 * rows equally wide. Split inserts through the row by grid column and then evens out the spans;
 * MergeRight joins the contents and spans of two neighbours and lets the table drop any column
 * left without a starting cell.
 */
#include "editors/HtmlTableCell.h"
#include "editors/HtmlTable.h"
#include "editors/HtmlTableRow.h"

int CHtmlEditor::cHtmlTableCell::GetColSpan() const
{
    return GetIntAttribute(L"colSpan", 1);
}

BOOL CHtmlEditor::cHtmlTableCell::SetColSpan(int nSpan)
{
    CString text;
    text.Format("%d", nSpan);
    return SetAttribute("colSpan", text);
}

int CHtmlEditor::cHtmlTableCell::GetRowSpan() const
{
    return GetIntAttribute(L"rowSpan", 1);
}

int CHtmlEditor::cHtmlTableCell::GetCellIndex() const
{
    return m_node->GetCellIndex();
}

CString CHtmlEditor::cHtmlTableCell::GetBgColor() const
{
    return GetAttribute("bgColor");
}

BOOL CHtmlEditor::cHtmlTableCell::SetBgColor(const char* pszColor)
{
    return SetAttribute("bgColor", pszColor);
}

long long CHtmlEditor::cHtmlTableCell::GetColumnIndex() const
{
    long long nColumn = 0;
    // Ends at the first element that is not a cell. Preceding spans of 2 and 1 give column 3.
    for (cHtmlTableCell cell(GetPrevElement().GetRef()); cell.IsValid(); cell = cHtmlTableCell(cell.GetPrevElement().GetRef()))
        nColumn += cell.GetColSpan();
    return nColumn;
}

int CHtmlEditor::cHtmlTableCell::GetRowIndex() const
{
    cHtmlTableRow row = GetRow();
    return row.IsValid() ? row.GetRowIndex() : -1;
}

BOOL CHtmlEditor::cHtmlTableCell::Split()
{
    cHtmlTableRow row = GetRow();
    cHtmlTable table = GetTable();
    if (!row.IsValid() || !table.IsValid())
        return FALSE;
    int nRow = row.GetRowIndex();
    long long nColumn = GetColumnIndex();
    int nSpan = GetColSpan();
    // The column just past this cell is where its right neighbour starts, or the end of the row,
    // so the row makes a new cell there instead of widening one.
    cHtmlTableCell added = row.InsertCellAtColumn(nColumn + nSpan);
    if (!added.IsValid())
        return FALSE;
    // A cell one column wide can't be divided, so the table grows by a column and the other rows
    // widen the cell covering it. In a 2 by 2 table, splitting the first cell gives row 0 three
    // cells and row 1 spans of 2 and 1.
    if (nSpan == 1)
    {
        for (int i = 0, n = table.GetRowCount(); i < n; ++i)
        {
            cHtmlTableCell covering = i == nRow ? cHtmlTableCell() : table.GetCellAt(i, nColumn, TRUE);
            if (covering.IsValid())
                covering.SetColSpan(covering.GetColSpan() + 1);
        }
    }
    else
    {
        // A wider cell shares out its own columns, so the row's width stays: 5 becomes 2 and 3.
        SetColSpan(nSpan / 2);
        added.SetColSpan(nSpan - nSpan / 2);
    }
    return TRUE;
}

BOOL CHtmlEditor::cHtmlTableCell::MergeRight()
{
    cHtmlTableCell right(GetNextElement().GetRef());
    if (!right.IsValid())
        return FALSE;
    CString left = StripAffix(ExtractInnerHTML(GetInnerHTML(), "DIV"), "&nbsp;", TRUE);
    CString rightText = StripAffix(ExtractInnerHTML(right.GetInnerHTML(), "DIV"), "&nbsp;", FALSE);
    SetInnerHTML("<DIV>" + left + "&nbsp;" + rightText + "</DIV>");
    // Taking over the neighbour's span keeps the row's width, and it must be read before that cell
    // is removed.
    SetColSpan(GetColSpan() + right.GetColSpan());
    right.RemoveWithContent();
    // In a one-row table of two cells the merged span is 2 with nothing starting in column 1, so
    // this brings it back to 1.
    cHtmlTable table = GetTable();
    if (table.IsValid())
        table.RemoveEmptyColumns();
    return TRUE;
}
