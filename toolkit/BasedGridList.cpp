/*
 * Runs a grid as a sortable list of records for any host that supplies the layout store and the
 * no-selection message. The host calls SetUpGrid, RestoreColumns, RestoreSort and Refresh in that
 * order, since each builds on the grid state left by the one before. Refresh then drives later
 * updates: it empties the list, lets FillGrid append rows, and puts sort, widths and selection
 * back. The layout store doubles as the place where the sort waits during a refill.
 */
#include "toolkit/BasedGridList.h"
#include <climits>
#include "framework/WaitCursor.h"

namespace {
// Tells a missing key from a stored width; -1 cannot serve, as it means an equal share.
const int kNotStored = INT_MIN;
const char kSortAscending[] = "SetSortAscending";
const char kSortColumn[] = "SetSortColumn";
const COLORREF kHeaderTextColour = RGB(0, 0, 0x80);
}  // namespace

void CBasedGridList::SetUpGrid()
{
    m_Grid.SetEditable(FALSE);
    m_Grid.SetListMode(TRUE);
    m_Grid.SetHeaderSort(TRUE);
    m_Grid.SetFixedColumnCount(0);
    m_Grid.SetColumnCount((int)m_arColumnNames.GetSize());
    m_Grid.SetFixedRowCount(1);
    m_Grid.SetSingleRowSelection(TRUE);
    m_Grid.SetSingleColSelection(TRUE);
    m_Grid.SetRowResize(TRUE);
    m_Grid.SetColumnResize(TRUE);
    m_Grid.SetFixedTextColor(kHeaderTextColour);
    m_Grid.SetRowCount(1);
    m_Grid.SetSortAscending(TRUE);
    m_Grid.SetSortColumn(0);
    m_Grid.SetCompareFunction(CGridCtrl::CellNumberThenTextCompare);
}

int CBasedGridList::EqualColumnShare()
{
    CRect rc;
    m_Grid.GetClientRect(rc);
    int nColumns = (int)m_arColumnNames.GetSize();
    // Leaves room for a vertical scroll bar and one pixel: a client width of 417 with a 17 pixel
    // bar and 3 columns gives (417 - 17 - 1) / 3 = 133. No columns gives 0 instead of a division
    // by zero.
    int nShare = nColumns ? (rc.Width() - ::GetSystemMetrics(SM_CYVSCROLL) - 1) / nColumns : 0;
    return nShare > 0 ? nShare : 0;
}

void CBasedGridList::RestoreColumns(CUIntArray* pVisible)
{
    const int nColumns = (int)m_arColumnNames.GetSize();
    m_arColumnWidths.SetSize(nColumns);
    if (pVisible)
        pVisible->SetSize(nColumns);
    const int nShare = EqualColumnShare();
    m_widenedTo.assign(nColumns, kKeepsWidth);
    for (int i = 0; i < nColumns; i++) {
        const CString& strName = m_arColumnNames[i];
        m_Grid.SetItemText(0, i, strName);
        m_Grid.SetItemData(0, i, i);
        m_Grid.SetItemFgColour(0, i, RGB(0, 0, 0));
        int nWidth = GetLayoutInt(strName, kNotStored);
        const BOOL bStored = nWidth != kNotStored;
        if (!bStored)
            nWidth = m_nDefaultColumnWidth;
        BOOL bVisible = pVisible ? GetLayoutInt(strName + "_Visible", 1) != 0 : TRUE;
        // Keeps the value as read, so -1 survives here as an unsigned number while the grid gets
        // the real pixels.
        m_arColumnWidths[i] = (UINT)nWidth;
        if (pVisible)
            (*pVisible)[i] = bVisible;
        if (nWidth < -1)
            nWidth = m_nDefaultColumnWidth;
        m_Grid.SetColumnWidth(i, !bVisible ? 0 : nWidth == -1 ? nShare : nWidth);
        // Only a column without a stored width is marked for widening. The width is read back from
        // the grid because WidenColumnsToTheirTexts compares against what the grid reports.
        if (!bStored)
            m_widenedTo[i] = m_Grid.GetColumnWidth(i);
    }
}

void CBasedGridList::StoreColumns(BOOL bVisibility)
{
    // Writes pixel widths for every column, so a default or an equal share becomes a fixed stored
    // width and the column no longer widens itself after the next RestoreColumns.
    for (int i = 0; i < m_arColumnNames.GetSize() && i < m_Grid.GetColumnCount(); i++) {
        int nWidth = m_Grid.GetColumnWidth(i);
        WriteLayoutInt(m_arColumnNames[i], nWidth);
        if (bVisibility)
            WriteLayoutInt(m_arColumnNames[i] + "_Visible", nWidth > 0 ? 1 : 0);
    }
}

void CBasedGridList::StoreSort()
{
    WriteLayoutInt(kSortAscending, m_Grid.GetSortAscending() ? 1 : 0);
    WriteLayoutInt(kSortColumn, m_Grid.GetSortColumn());
}

void CBasedGridList::RestoreSort()
{
    BOOL bAscending = GetLayoutInt(kSortAscending, 1) != 0;
    int nColumn = GetLayoutInt(kSortColumn, -1);
    // A column that no longer exists sorts nothing and shows no arrow.
    if (nColumn < -1 || nColumn >= m_Grid.GetColumnCount())
        nColumn = -1;
    m_Grid.SortItems(nColumn, bAscending);
}

void CBasedGridList::Refresh()
{
    CWaitCursor wait;
    // A sort chosen by a header click lives only in the grid; storing it lets RestoreSort apply it
    // to the new rows.
    StoreSort();
    int nRow = m_Grid.GetSelectedCellRange().minRow;  // the row count when nothing is selected
    m_Grid.SetRedraw(FALSE, FALSE);
    m_Grid.SetRowCount(1);
    FillGrid();
    WidenColumnsToTheirTexts();
    m_Grid.SetRedraw(TRUE, FALSE);
    m_Grid.ResetScrollBars();
    RestoreSort();
    const int nLastRow = m_Grid.GetRowCount() - 1;
    // The selection is kept by position, not by record: with row 5 selected and 3 data rows left,
    // row 3 is taken. The row count that stands for no selection is clamped the same way.
    if (nRow > nLastRow)
        nRow = nLastRow;
    if (nRow != -1 && (nLastRow >= 1 || ReselectsWithoutDataRows()))
        SelectRowCells(nRow);
    UpdateButtons();
}

void CBasedGridList::WidenColumnsToTheirTexts()
{
    for (int nCol = 0; nCol < m_Grid.GetColumnCount() && nCol < (int)m_widenedTo.size(); nCol++) {
        int& nWidenedTo = m_widenedTo[nCol];
        const int nWidth = m_Grid.GetColumnWidth(nCol);
        if (nWidenedTo == kKeepsWidth)
            continue;
        // A width that differs from the one left last time was set elsewhere: left at 120 and
        // dragged to 90, the column stays out of widening from now on.
        if (nWidth != nWidenedTo) {
            nWidenedTo = kKeepsWidth;  // the user sized it
            continue;
        }
        // Autosizing may also shrink, so the old width is put back: from 70, texts needing 45
        // leave 70 and texts needing 110 give 110. Hidden columns, at width 0, are not touched.
        if (nWidth > 0 && m_Grid.AutoSizeColumn(nCol, GVS_BOTH, FALSE) && m_Grid.GetColumnWidth(nCol) < nWidth)
            m_Grid.SetColumnWidth(nCol, nWidth);
        nWidenedTo = m_Grid.GetColumnWidth(nCol);
    }
}

// Does no range check; SelectRow and Refresh settle the row first.
void CBasedGridList::SelectRowCells(int nRow)
{
    m_nSelectedRow = nRow;
    m_Grid.EnsureVisible(nRow, 0);
    m_Grid.SetFocusCell(nRow, 0);
    m_Grid.SetSelectedRange(nRow, 0, nRow, m_Grid.GetColumnCount() - 1, TRUE, TRUE);
}

BOOL CBasedGridList::SelectRow(int nRow)
{
    if (nRow < 1 || nRow >= m_Grid.GetRowCount())
        return FALSE;
    SelectRowCells(nRow);
    UpdateButtons();
    return TRUE;
}

void CBasedGridList::SelectRowByItemData(LPARAM value, int nCol)
{
    if (m_Grid.GetRowCount() < 2)
        return;
    for (int row = 1; row < m_Grid.GetRowCount(); row++)
        if (m_Grid.GetItemData(row, nCol) == value) {
            SelectRow(row);
            return;
        }
    SelectRow(1);
}

int CBasedGridList::GetSelectedRow(BOOL bWarn)
{
    if (m_Grid.GetSelectedCount() > 0)
        return m_Grid.GetSelectedCellRange().minRow;
    if (bWarn)
        ShowNoSelection();
    return -1;
}

LPARAM CBasedGridList::GetSelectedItemData(BOOL bWarn)
{
    int nRow = GetSelectedRow(bWarn);
    // Because -1 stands for no selection, a record whose item data is -1 looks the same to the
    // caller.
    return nRow == -1 ? -1 : m_Grid.GetItemData(nRow, 0);
}
