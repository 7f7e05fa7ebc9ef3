#pragma once
// What the grid dialog and the grid pane share: a grid (control 1012) set up as a sortable
// list of whole rows under one header row, column widths and sorting kept under the host's
// name, and a selected row that survives refills.
#include <vector>
#include "framework/StringArray.h"
#include "framework/UIntArray.h"
#include "toolkit/GridCtrl.h"

#define IDC_GRID 1012

class CBasedGridList
{
public:
    CBasedGridList() = default;
    virtual ~CBasedGridList() = default;

    // The derived class appends one row per record (row 0 is the header); the base only
    // updates the buttons.
    virtual void FillGrid() { UpdateButtons(); }
    virtual void UpdateButtons() {}
    // Refills the grid keeping its sort and selected row.
    virtual void Refresh();

    // The first selected row, -1 when none; with bWarn a missing selection is reported.
    int GetSelectedRow(BOOL bWarn = FALSE);
    // The item data of column 0 of the selected row, -1 when none.
    LPARAM GetSelectedItemData(BOOL bWarn = FALSE);
    // Selects, shows and focuses a data row; FALSE for the header row or a row out of range.
    BOOL SelectRow(int nRow);
    // Selects the first data row whose item data in the column equals the value, else row 1.
    void SelectRowByItemData(LPARAM value, int nCol = 0);

    CStringArray m_arColumnNames;   // one per column, also the settings key of its width
    CUIntArray m_arColumnWidths;    // as stored: -1 = an equal share of the grid's width
    CGridCtrl m_Grid;
    int m_nDefaultColumnWidth = 70;
    CString m_strItemName = "item";
    int m_nSelectedRow = -1;

protected:
    // The store of the layout keys: the settings file or the registry profile.
    virtual int GetLayoutInt(const char* pszKey, int nDefault) = 0;
    virtual void WriteLayoutInt(const char* pszKey, int nValue) = 0;
    // Tells the user that the action needs a selected row.
    virtual void ShowNoSelection() = 0;
    // Whether a refill that leaves only the header row still reselects.
    virtual BOOL ReselectsWithoutDataRows() const { return FALSE; }

    // One fixed header row, a column per name, whole-row single selection, header sort.
    void SetUpGrid();
    // Header texts and stored widths; with visibility flags, a hidden column gets width 0.
    void RestoreColumns(CUIntArray* pVisible);
    void StoreColumns(BOOL bVisibility);
    void StoreSort();
    // Reads the sort keys and sorts the rows by them.
    void RestoreSort();
    int EqualColumnShare();
    // A shown column without a stored width, and not sized by the user since, grows to show
    // its header and texts whole; a width stored or set by the user stays.
    void WidenColumnsToTheirTexts();
    void SelectRowCells(int nRow);

private:
    static const int kKeepsWidth = -1;
    std::vector<int> m_widenedTo;  // per column: the width the last widening left, or kKeepsWidth
};
