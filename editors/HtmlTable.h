/*
 * Wraps a TABLE element and offers its attributes, rows and column grid to the editor. The methods
 * work directly on the wrapped node, so IsValid has to hold before they are called. Column numbers
 * are 64 bits wide, being sums of the spans in a row, while row numbers are plain collection
 * indexes.
 */
#pragma once
// CHtmlEditor::cHtmlTable: a TABLE, its properties and its column grid.
#include <vector>
#include "editors/HtmlElement.h"

class CHtmlEditor::cHtmlTable : public CHtmlEditor::cHtmlElement
{
public:
    cHtmlTable() = default;
    explicit cHtmlTable(const NodeRef& node) : cHtmlElement(node) {}

    BOOL IsValid() const override { return HasTag(L"TABLE"); }

    int GetRowCount() const;
    cHtmlTableRow GetRow(int nIndex) const;
    long long GetColumnCount() const;
    cHtmlTableCell GetCellAt(int nRow, long long nColumn, BOOL bCovering) const;
    int GetRules() const;
    BOOL SetRules(int nRules);
    CString GetBorder() const;
    BOOL SetBorder(const char* pszValue);
    CString GetBorderColor() const;
    BOOL SetBorderColor(const char* pszValue);
    CString GetBgColor() const;
    BOOL SetBgColor(const char* pszValue);
    CString GetCellSpacing() const;
    BOOL SetCellSpacing(const char* pszValue);
    CString GetCellPadding() const;
    BOOL SetCellPadding(const char* pszValue);

    cHtmlTableRow InsertRow(int nIndex, long long nCells);
    BOOL DeleteRow(int nIndex);
    BOOL InsertColumn(long long nColumn);
    BOOL DeleteColumn(long long nColumn);
    // rows x columns, 0 but the span at each cell's start column.
    BOOL AnalyzeGrid(int& nRows, int& nColumns, std::vector<int>& grid) const;
    // Changes nothing when AnalyzeGrid refuses the table, for example because its rows differ in
    // width.
    void RemoveEmptyColumns();
    // Some row holds a cell.
    BOOL HasCells() const;

    // The most entries AnalyzeGrid will allocate, rows times columns: 16,777,216 ints.
    enum { kMaxGridCells = 16 * 1024 * 1024 };

private:
    CHtmlRef<CHtmlNodeList> Rows() const;
};
