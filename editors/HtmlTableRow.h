#pragma once
// CHtmlEditor::cHtmlTableRow: a TR, and its cells on the column grid.
#include "editors/HtmlElement.h"

class CHtmlEditor::cHtmlTableRow : public CHtmlEditor::cHtmlElement
{
public:
    cHtmlTableRow() = default;
    explicit cHtmlTableRow(const NodeRef& node) : cHtmlElement(node) {}

    BOOL IsValid() const override { return HasTag(L"TR"); }

    int GetRowIndex() const;
    int GetCellCount() const;
    cHtmlTableCell GetCell(int nIndex) const;
    cHtmlTableCell InsertCell(int nIndex);
    BOOL DeleteCell(int nIndex);
    // The cell starting at the column; with bCovering the one whose span covers it.
    cHtmlTableCell GetCellAtColumn(long long nColumn, BOOL bCovering) const;
    cHtmlTableCell InsertCellAtColumn(long long nColumn);
    BOOL DeleteCellAtColumn(long long nColumn);
    // The cells as one list, for walks over the row.
    CHtmlRef<CHtmlNodeList> Cells() const;
};
