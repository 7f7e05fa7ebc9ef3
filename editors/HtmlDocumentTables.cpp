// Table editing at the caret of cHtmlDocument.
#include "editors/HtmlDocument.h"
#include "editors/HtmlTable.h"
#include "editors/HtmlTableRow.h"

// Tells the user itself why there is no cell, so callers just return FALSE on an invalid result.
CHtmlEditor::cHtmlTableCell CHtmlEditor::cHtmlDocument::GetCurrentCell()
{
    cHtmlElement e = GetSelectedElement(TRUE);
    CString tag = e.IsValid() ? e.GetTagName() : CString();
    // A selection whose common element is a row or something larger covers more than one cell's
    // inside.
    if (tag == "TR" || tag == "TBODY" || tag == "TABLE")
    {
        ShowMessage("A selection spanning over multiple cells is not allowed.", "Error", MB_OK | MB_ICONSTOP);
        return cHtmlTableCell();
    }
    cHtmlTableCell cell(e.IsValid() ? e.FindAncestor("TD").GetRef() : NodeRef());
    if (!cell.IsValid())
        ShowMessage("Please set the cursor into a table cell!", "Error", MB_OK | MB_ICONSTOP);
    return cell;
}

BOOL CHtmlEditor::cHtmlDocument::InsertColumnAtCursor(BOOL bAfter)
{
    cHtmlTableCell cell = GetCurrentCell();
    cHtmlTable table = cell.IsValid() ? cell.GetTable() : cHtmlTable();
    if (!table.IsValid())
        return FALSE;
    // The span is added to get past the whole cell: at column 2 with a span of 3, the new column
    // goes in at 2 before it or at 5 after it.
    return table.InsertColumn(cell.GetColumnIndex() + (bAfter ? cell.GetColSpan() : 0));
}

BOOL CHtmlEditor::cHtmlDocument::InsertRowAtCursor(BOOL bBelow)
{
    cHtmlTableCell cell = GetCurrentCell();
    cHtmlTable table = cell.IsValid() ? cell.GetTable() : cHtmlTable();
    if (!table.IsValid())
        return FALSE;
    // From row 4, above inserts at 4 and below at 5.
    return table.InsertRow(cell.GetRowIndex() + (bBelow ? 1 : 0), -1).IsValid();
}
