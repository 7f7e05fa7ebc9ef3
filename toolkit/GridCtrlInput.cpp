// CGridCtrl: selection and focus, mouse and keyboard, in-place editing, sorting and sizing.
#include <algorithm>
#include <mbstring.h>
#include <stdlib.h>
#include <utility>
#include <vector>
#include "framework/ClientDC.h"
#include "toolkit/GridCtrl.h"

// Handles the grid's input: it tracks the focus cell and selected cells, runs mouse and keyboard
// handling, in-place editing, sorting and fitting of row and column sizes. m_MouseMode carries a
// gesture from button press through moves and timer ticks to release, where it returns to
// MOUSE_NOTHING. Selection goes through SetSelectedRange, which builds the new range between
// m_SelectionStartCell and the current cell and can merge the cells saved in
// m_PrevSelectedCellMap. Edits and clicks are announced with SendMessageToParent, and a negative
// answer vetoes an edit. Sorting reorders whole rows, so selection and focus, which are held by
// position, are dropped first.
static BOOL IsShiftPressed() { return ::GetKeyState(VK_SHIFT) < 0; }
static BOOL IsCtrlPressed() { return ::GetKeyState(VK_CONTROL) < 0; }

// ---- selection and focus ----

CCellID CGridCtrl::SetFocusCell(int nRow, int nCol)
{
    CCellID idPrev = m_idCurrentCell;
    if (nRow != -1 && nRow < m_nFixedRows)
        nRow = m_nFixedRows;
    if (nCol != -1 && nCol < m_nFixedCols)
        nCol = m_nFixedCols;
    CCellID cell(nRow, nCol);
    if (cell == m_idCurrentCell)
        return idPrev;
    // The flag must leave the old cell before m_idCurrentCell is overwritten, or two cells would
    // carry GVIS_FOCUSED. The old cell may no longer exist, for example after rows were removed,
    // hence the check.
    if (IsValid(idPrev))
        SetItemState(idPrev.row, idPrev.col, GetItemState(idPrev.row, idPrev.col) & ~GVIS_FOCUSED);
    m_idCurrentCell = cell;
    if (IsValid(cell))
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_FOCUSED);
    return idPrev;
}

// In virtual mode the map of selected cells is the only record consulted; otherwise the cell's own
// flag answers, and a missing cell counts as not selected.
BOOL CGridCtrl::IsCellSelected(int nRow, int nCol) const
{
    if (!m_bEnableSelection)
        return FALSE;
    if (m_bVirtualMode) {
        CCellID cell;
        return m_SelectedCellMap.Lookup(CellKey(nRow, nCol), cell);
    }
    CGridCellBase* pCell = GetCell(nRow, nCol);
    return pCell && pCell->IsSelected();
}

// Appends to the array without emptying it first. SetSelectedRange uses the result as a snapshot,
// because it removes keys from the map while it walks the cells.
void CGridCtrl::GetSelectedCells(CArray<CCellID, const CCellID&>& cells) const
{
    for (POSITION pos = m_SelectedCellMap.GetStartPosition(); pos;) {
        ULONGLONG key;
        CCellID cell;
        m_SelectedCellMap.GetNextAssoc(pos, key, cell);
        cells.Add(cell);
    }
}

CCellRange CGridCtrl::GetSelectedCellRange() const
{
    // Starts inverted, so that the first cell replaces all four bounds. Cells (2,5) and (4,1) give
    // rows 2 to 4 and columns 1 to 5, whether or not the cells between are selected. With nothing
    // selected the inverted range comes back, its maximum at -1, and callers have to test for
    // that.
    CCellRange Selection(GetRowCount(), GetColumnCount(), -1, -1);
    for (POSITION pos = m_SelectedCellMap.GetStartPosition(); pos;) {
        ULONGLONG key;
        CCellID cell;
        m_SelectedCellMap.GetNextAssoc(pos, key, cell);
        Selection.minRow = std::min<int>(Selection.minRow, cell.row);
        Selection.minCol = std::min<int>(Selection.minCol, cell.col);
        Selection.maxRow = std::max<int>(Selection.maxRow, cell.row);
        Selection.maxCol = std::max<int>(Selection.maxCol, cell.col);
    }
    return Selection;
}

// Finds the next cell after the given one that has at least one of the requested states, or
// returns (-1,-1). The start cell itself is not examined, so feeding each result back in walks
// through the matches. The direction flags are tested in a fixed order, and only the first that
// applies is used.
CCellID CGridCtrl::GetNextItem(CCellID& cell, int nFlags) const
{
    auto matches = [&](int row, int col) {
        UINT state = GetItemState(row, col);
        return ((nFlags & GVNI_FOCUSED) && (state & GVIS_FOCUSED)) ||
               ((nFlags & GVNI_SELECTED) && (state & GVIS_SELECTED)) ||
               ((nFlags & GVNI_DROPHILITED) && (state & GVIS_DROPHILITED)) ||
               ((nFlags & GVNI_READONLY) && (state & GVIS_READONLY)) ||
               ((nFlags & GVNI_FIXED) && (state & GVIS_FIXED)) ||
               ((nFlags & GVNI_MODIFIED) && (state & GVIS_MODIFIED));
    };
    // GVNI_ALL and GVNI_AREA are compared as whole masks, since a plain bit test would also accept
    // a value that shares just some of their bits.
    if ((nFlags & GVNI_ALL) == GVNI_ALL) {
        int row = cell.row <= 0 ? m_nFixedRows : cell.row;
        int col = cell.col + 1;
        if (col <= 0)
            col = m_nFixedCols;
        for (; row < GetRowCount(); row++) {
            for (; col < GetColumnCount(); col++)
                if (matches(row, col))
                    return CCellID(row, col);
            // Only the first row starts beside the given cell; later rows are read from the first
            // scrollable column. From (2,3) the search runs (2,4), (2,5) and so on, then continues
            // at the start of row 3.
            col = m_nFixedCols;
        }
    } else if ((nFlags & GVNI_AREA) == GVNI_AREA) {
        // Unlike the branch above, the starting column holds for every row, so the search stays in
        // the block to the right of and below the given cell. From (2,3) each row is read from
        // column 4.
        int startCol = cell.col + 1 <= 0 ? m_nFixedCols : cell.col + 1;
        for (int row = cell.row <= 0 ? m_nFixedRows : cell.row; row < GetRowCount(); row++)
            for (int col = startCol; col < GetColumnCount(); col++)
                if (matches(row, col))
                    return CCellID(row, col);
    } else if (nFlags & GVNI_ABOVE) {
        for (int row = cell.row - 1; row >= m_nFixedRows; row--)
            if (matches(row, cell.col))
                return CCellID(row, cell.col);
    } else if (nFlags & GVNI_TOLEFT) {
        for (int col = cell.col - 1; col >= m_nFixedCols; col--)
            if (matches(cell.row, col))
                return CCellID(cell.row, col);
    } else if (nFlags & GVNI_TORIGHT) {
        for (int col = cell.col + 1; col < GetColumnCount(); col++)
            if (matches(cell.row, col))
                return CCellID(cell.row, col);
    } else if (nFlags & GVNI_BELOW) {
        for (int row = cell.row + 1; row < GetRowCount(); row++)
            if (matches(row, cell.col))
                return CCellID(row, cell.col);
    }
    return CCellID(-1, -1);
}

// Central routine for changing the selection; returns the number of selected cells. With
// bSelectCells set, the old selection is dropped, the saved cells are brought back and the range
// is added. Without it, the range is only taken out of the selection and other cells stay as they
// are. Passing -1 for all bounds clears everything.
int CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint,
                                BOOL bSelectCells)
{
    if (!m_bEnableSelection)
        return 0;
    CDC* pDC = bForceRepaint && ::IsWindow(m_hWnd) ? GetDC() : nullptr;
    CCellRange VisCellRange;
    if (::IsWindow(m_hWnd))
        VisCellRange = GetVisibleNonFixedCellRange();
    // Cells scrolled out of view are not painted. With a device context the cell is drawn at once,
    // otherwise it is only invalidated and waits for the next paint message.
    auto redraw = [&](int row, int col) {
        if (!VisCellRange.InRange(row, col))
            return;
        if (pDC)
            RedrawCell(row, col, pDC);
        else
            InvalidateCellRect(row, col);
    };

    // Bounds inside the fixed area are moved to the first scrollable row or column. Negative
    // bounds are deliberately left alone: they mean that no range is given, and the clamping would
    // otherwise turn a request to clear into a selection of the first cell.
    if (nMinRow >= 0 && nMinRow < m_nFixedRows)
        nMinRow = m_nFixedRows;
    if (nMaxRow >= 0 && nMaxRow < m_nFixedRows)
        nMaxRow = m_nFixedRows;
    if (nMinCol >= 0 && nMinCol < m_nFixedCols)
        nMinCol = m_nFixedCols;
    if (nMaxCol >= 0 && nMaxCol < m_nFixedCols)
        nMaxCol = m_nFixedCols;
    CCellRange newRange(nMinRow, nMinCol, nMaxRow, nMaxCol);
    const BOOL bAllBounds = nMinRow >= 0 && nMinCol >= 0 && nMaxRow >= 0 && nMaxCol >= 0;

    if (bSelectCells) {
        CArray<CCellID, const CCellID&> previous;
        GetSelectedCells(previous);
        for (INT_PTR i = 0; i < previous.GetSize(); i++) {
            const CCellID& cell = previous[i];
            if (IsValid(cell)) {
                SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~GVIS_SELECTED);
                // Cells that also lie in the new range are not redrawn here, because the last loop
                // selects and redraws them. This avoids painting them unselected for a moment.
                if (!newRange.InRange(cell))
                    redraw(cell.row, cell.col);
            }
            // The key is removed even if the cell is no longer valid, so positions outside a grid
            // that has shrunk do not linger in the map.
            m_SelectedCellMap.RemoveKey(CellKey(cell.row, cell.col));
        }
        // Brings back the cells saved at a Ctrl click, so that a drag adds its changing rectangle
        // to the earlier selection. This happens on each call, as the loop above has just cleared
        // them. A clearing call has negative bounds and skips it.
        if (!GetSingleRowSelection() && bAllBounds) {
            for (POSITION pos = m_PrevSelectedCellMap.GetStartPosition(); pos;) {
                ULONGLONG key;
                CCellID cell;
                m_PrevSelectedCellMap.GetNextAssoc(pos, key, cell);
                if (!IsValid(cell))
                    continue;
                SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_SELECTED);
                redraw(cell.row, cell.col);
            }
        }
    }
    // A range that reaches past the last row or column is ignored as a whole, not cut down to fit.
    // By this point the old selection may already be gone.
    if (bAllBounds && nMaxRow < m_nRows && nMaxCol < m_nCols && nMaxCol >= nMinCol) {
        for (int row = nMinRow; row <= nMaxRow; row++)
            for (int col = nMinCol; col <= nMaxCol; col++) {
                BOOL bSelected = IsCellSelected(row, col);
                if (bSelected == bSelectCells)
                    continue;
                UINT state = GetItemState(row, col);
                SetItemState(row, col, bSelectCells ? state | GVIS_SELECTED : state & ~GVIS_SELECTED);
                redraw(row, col);
            }
    }
    if (pDC)
        ReleaseDC(pDC);
    return GetSelectedCount();
}

void CGridCtrl::SelectAllCells()
{
    if (!m_bEnableSelection)
        return;
    // The clearing call has to come first: it empties the map, and InitHashTable may only resize
    // the table of a map without entries. Sizing the table for the whole grid beforehand keeps
    // lookups short once it fills.
    SetSelectedRange(-1, -1, -1, -1);
    UINT nCells = (UINT)(GetRowCount() * GetColumnCount());
    if (nCells > 0)
        m_SelectedCellMap.InitHashTable(nCells);
    for (int row = 1; row < GetRowCount(); row++)
        for (int col = 0; col < GetColumnCount(); col++)
            SetItemState(row, col, GetItemState(row, col) | GVIS_SELECTED);
    Refresh();
}

void CGridCtrl::SelectAll()
{
    SelectAllCells();
}

// The saved cells are emptied as well as the selection; otherwise the next range selected would
// bring them back through SetSelectedRange.
void CGridCtrl::ResetSelectedRange()
{
    m_PrevSelectedCellMap.RemoveAll();
    SetSelectedRange(-1, -1, -1, -1);
    SetFocusCell(-1, -1);
}

void CGridCtrl::ClearSelection()
{
    ResetSelectedRange();
}

void CGridCtrl::SelectColumns(CCellID currentCell, BOOL bForceRedraw, BOOL bSelectCells)
{
    if (currentCell.col < m_nFixedCols)
        return;
    if (!IsValid(currentCell))
        return;
    // With single column selection only the current column is taken; otherwise the range spans
    // from the anchor to the current column in either direction. Anchor 5 and current column 2
    // give columns 2 to 5.
    if (GetSingleColSelection())
        SetSelectedRange(GetFixedRowCount(), currentCell.col, GetRowCount() - 1, currentCell.col, bForceRedraw,
                         bSelectCells);
    else
        SetSelectedRange(GetFixedRowCount(), std::min<int>(m_SelectionStartCell.col, currentCell.col), GetRowCount() - 1,
                         std::max<int>(m_SelectionStartCell.col, currentCell.col), bForceRedraw, bSelectCells);
}

// Selects the scrollable part of whole rows between the anchor row and the current one, or only
// the current row in single row mode. The minimum and maximum let the user drag upwards as well as
// down. Passing bSelectCells as FALSE removes those rows from the selection instead.
void CGridCtrl::SelectRows(CCellID currentCell, BOOL bForceRedraw, BOOL bSelectCells)
{
    if (!m_bEnableSelection || !IsValid(currentCell) || currentCell.row < m_nFixedRows)
        return;
    if (GetSingleRowSelection())
        SetSelectedRange(currentCell.row, GetFixedColumnCount(), currentCell.row, GetColumnCount() - 1,
                         bForceRedraw, bSelectCells);
    else
        SetSelectedRange(std::min<int>(m_SelectionStartCell.row, currentCell.row), GetFixedColumnCount(),
                         std::max<int>(m_SelectionStartCell.row, currentCell.row), GetColumnCount() - 1, bForceRedraw,
                         bSelectCells);
}

void CGridCtrl::SelectCells(CCellID currentCell, BOOL bForceRedraw, BOOL bSelectCells)
{
    if (!m_bEnableSelection || !IsValid(currentCell) || currentCell.row < m_nFixedRows ||
        currentCell.col < m_nFixedCols)
        return;
    SetSelectedRange(std::min<int>(m_SelectionStartCell.row, currentCell.row), std::min<int>(m_SelectionStartCell.col, currentCell.col),
                     std::max<int>(m_SelectionStartCell.row, currentCell.row), std::max<int>(m_SelectionStartCell.col, currentCell.col),
                     bForceRedraw, bSelectCells);
}

// Extends the selection to the given cell in the way the current mouse mode prescribes. The press
// handler and header clicks set the mode first; moves and timer ticks then call this again with
// new cells. In any other mode it does nothing.
void CGridCtrl::OnSelecting(const CCellID& currentCell)
{
    if (!m_bEnableSelection)
        return;
    switch (m_MouseMode) {
    case MOUSE_SELECT_ALL:
        SelectAllCells();
        break;
    case MOUSE_SELECT_COL:
        SelectColumns(currentCell, TRUE, TRUE);
        break;
    case MOUSE_SELECT_ROW:
        SelectRows(currentCell, TRUE, TRUE);
        break;
    case MOUSE_SELECT_CELLS:
        SelectCells(currentCell, TRUE, TRUE);
        break;
    default:
        break;
    }
}

// ---- editing ----

BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const
{
    if (!IsEditable())
        return FALSE;
    CGridCellBase* pCell = GetCell(nRow, nCol);
    // A position without a cell object counts as editable. OnEditCell therefore tests for the
    // missing cell separately before it opens an editor.
    return !pCell || !pCell->IsReadOnly();
}

// Starts in-place editing. Keyboard callers pass (-1,-1) as there is no click position, and nChar
// is the typed character or VK_LBUTTON when nothing was typed.
void CGridCtrl::OnEditCell(int nRow, int nCol, CPoint point, UINT nChar)
{
    m_TitleTip.Hide();
    if (!IsValid(nRow, nCol) || !IsCellEditable(nRow, nCol))
        return;
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (!pCell)
        return;
    // Scrolling comes before the rectangle is read, since it changes where the cell lies on
    // screen; the editor would otherwise open at the old place.
    EnsureVisible(nRow, nCol);
    CRect rect;
    if (!IsCellVisible(nRow, nCol) || !GetCellRect(nRow, nCol, rect))
        return;
    // The parent is asked before the editor appears, and a negative answer cancels the edit.
    if (SendMessageToParent(nRow, nCol, LVN_BEGINLABELEDIT) >= 0)
        pCell->Edit(nRow, nCol, rect, point, IDC_INPLACE_CONTROL, nChar);
}

// Only the cell with the focus is asked to finish its edit, so callers must do this before they
// move the focus, as OnLButtonDown and OnRButtonUp do.
void CGridCtrl::EndEditing()
{
    if (!IsValid(m_idCurrentCell))
        return;
    if (CGridCellBase* pCell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col))
        pCell->EndEdit();
}

BOOL CGridCtrl::ValidateEdit(int nRow, int nCol, const char* str)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    return !pCell || pCell->ValidateEdit(str);
}

// Takes over the text when an edit finishes. The new text is stored before the check, so a parent
// that reads the cell while handling LVN_ENDLABELEDIT finds it there. If the validation or the
// parent refuses, the text kept from before is written back. In virtual mode the cell is not
// written before the question is put.
void CGridCtrl::OnEndEditCell(int nRow, int nCol, CString str)
{
    CString strCurrentText = GetItemText(nRow, nCol);
    if (!m_bVirtualMode) {
        if (CGridCellBase* pCell = GetCell(nRow, nCol))
            pCell->SetText(str);
        SetModified(TRUE, nRow, nCol);
    }
    if (ValidateEdit(nRow, nCol, str) && SendMessageToParent(nRow, nCol, LVN_ENDLABELEDIT) >= 0) {
        SetModified(TRUE, nRow, nCol);
        RedrawCell(nRow, nCol);
    } else {
        SetItemText(nRow, nCol, strCurrentText);
    }
    if (CGridCellBase* pCell = GetCell(nRow, nCol))
        pCell->OnEndEdit();
}

void CGridCtrl::OnEndInPlaceEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pDispInfo = reinterpret_cast<GV_DISPINFO*>(pNMHDR);
    GV_ITEM* pItem = &pDispInfo->item;
    *pResult = 0;
    // The window may already be gone when the notification arrives, and nothing below could work
    // without it.
    if (!::IsWindow(GetSafeHwnd()))
        return;
    OnEndEditCell(pItem->row, pItem->col, pItem->strText);
    // lParam carries the key that ended the edit. A navigation key is replayed to move the focus,
    // then the editor opens on the cell that now has it. If the key cannot move the focus, as with
    // Tab on the last cell, the same cell is opened again.
    switch (pItem->lParam) {
    case VK_TAB:
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT:
    case VK_NEXT:
    case VK_PRIOR:
    case VK_HOME:
    case VK_END:
        OnKeyDown((UINT)pItem->lParam, 0, 0);
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), VK_LBUTTON);
        break;
    default:
        break;
    }
}

// Changes a cell from code with the same questions to the parent as an edit by the user. Returns
// TRUE if the text was accepted or was already the same, and FALSE if the cell is locked or the
// change was refused, in which case the old text is restored.
BOOL CGridCtrl::SetTextWithNotify(int nRow, int nCol, const char* str)
{
    if (!IsCellEditable(nRow, nCol) || SendMessageToParent(nRow, nCol, LVN_BEGINLABELEDIT) < 0)
        return FALSE;
    CString strCurrentText = GetItemText(nRow, nCol);
    if (strCurrentText == str)
        return TRUE;
    SetItemText(nRow, nCol, str);
    if (ValidateEdit(nRow, nCol, str) && SendMessageToParent(nRow, nCol, LVN_ENDLABELEDIT) >= 0) {
        SetModified(TRUE, nRow, nCol);
        RedrawCell(nRow, nCol);
        return TRUE;
    }
    SetItemText(nRow, nCol, strCurrentText);
    return FALSE;
}

BOOL CGridCtrl::ClearRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
{
    for (int row = nMinRow; row <= nMaxRow; row++) {
        // Hidden rows and columns have size zero and keep their contents, so clearing never
        // touches data the user cannot see. The result is TRUE even if single cells refused the
        // change.
        if (GetRowHeight(row) == 0)
            continue;
        for (int col = nMinCol; col <= nMaxCol; col++)
            if (GetColumnWidth(col) != 0)
                SetTextWithNotify(row, col, "");
    }
    Refresh();
    return TRUE;
}

void CGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Typing opens the editor with the typed character. Ctrl combinations also produce character
    // messages and are kept out, as are Escape and, if the grid handles Tab itself, the Tab
    // character. A mouse gesture in progress blocks it too.
    if (!IsCtrlPressed() && m_MouseMode == MOUSE_NOTHING && nChar != VK_ESCAPE &&
        !(m_bHandleTabKey && nChar == VK_TAB))
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), nChar);
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

// Opens the editor with a character composed by an input method. The message is answered here and
// not passed to the base class, whose default handling would turn it into WM_CHAR messages and
// reach OnChar a second time.
LRESULT CGridCtrl::OnImeChar(WPARAM wCharCode, LPARAM /*lParam*/)
{
    if (!IsCtrlPressed() && m_MouseMode == MOUSE_NOTHING && wCharCode != VK_ESCAPE)
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), (UINT)wCharCode);
    return 0;
}

// ---- sorting ----

void CGridCtrl::SetSortColumn(int nCol)
{
    // Both the header cell that loses the sort column and the one that gains it are repainted. A
    // negative column means that none is sorted.
    if (m_nSortColumn >= 0)
        InvalidateCellRect(0, m_nSortColumn);
    m_nSortColumn = nCol;
    if (nCol >= 0)
        InvalidateCellRect(0, nCol);
}

BOOL CGridCtrl::SortByText(int nCol, BOOL bAscending, LPARAM data)
{
    return SortTextItems(nCol, bAscending, data);
}

BOOL CGridCtrl::SortTextItems(int nCol, BOOL bAscending, LPARAM data)
{
    SetSortColumn(nCol);
    SetSortAscending(bAscending);
    // Selection and focus are stored as row and column numbers while the rows are about to move.
    // Kept across the sort, they would refer to whatever rows end up at those positions.
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    return SortItems(CellTextCompare, nCol, bAscending, data, GetFixedRowCount(), -1);
}

// Sorts with the comparison function set on the grid, or by text if there is none. A virtual grid
// without one only records the column and direction and reports success, since the grid holds no
// row data to reorder.
BOOL CGridCtrl::SortItems(int nCol, BOOL bAscending, LPARAM data)
{
    SetSortColumn(nCol);
    SetSortAscending(bAscending);
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    if (!m_pfnCompare) {
        if (m_bVirtualMode)
            return TRUE;
        return SortItems(CellTextCompare, nCol, bAscending, data, GetFixedRowCount(), -1);
    }
    return SortItems(m_pfnCompare, nCol, bAscending, data, GetFixedRowCount(), -1);
}

namespace {
// One row during a sort: its cell in the sort column, its cells and its height, kept
// side by side so that the comparisons read one array.
struct SortEntry
{
    LPARAM pKeyCell;
    // Null in virtual mode, where nothing is written back after the sort.
    void* pRow;
    UINT nHeight;
};

// Recursive quicksort over the slice from low to high, both ends included. With keys 3, 1, 2
// ascending, the middle key is 1: positions 0 and 1 are swapped to give 1, 3, 2, and the recursion
// on the last two yields 1, 2, 3. Rows with equal keys may change their relative order.
void QuickSortRows(SortEntry* rows, PFNLVCOMPARE pfnCompare, BOOL bAscending, LPARAM data, int low, int high)
{
    int lo = low, hi = high;
    // The key is copied rather than its index, because the row in the middle may itself be swapped
    // away during the pass.
    LPARAM pMidCell = rows[(lo + hi) / 2].pKeyCell;
    while (lo <= hi) {
        if (bAscending) {
            // The scans stop at the ends of the slice as well as at the middle key, so a
            // comparison function that answers inconsistently cannot drive the index out of the
            // array.
            while (lo < high && pfnCompare(rows[lo].pKeyCell, pMidCell, data) < 0)
                ++lo;
            while (hi > low && pfnCompare(rows[hi].pKeyCell, pMidCell, data) > 0)
                --hi;
        } else {
            while (lo < high && pfnCompare(rows[lo].pKeyCell, pMidCell, data) > 0)
                ++lo;
            while (hi > low && pfnCompare(rows[hi].pKeyCell, pMidCell, data) < 0)
                --hi;
        }
        if (lo <= hi) {
            // Equal rows need no exchange, but both indexes still advance below, which guarantees
            // that the loop ends when many keys are the same.
            if (pfnCompare(rows[lo].pKeyCell, rows[hi].pKeyCell, data) != 0)
                std::swap(rows[lo], rows[hi]);
            ++lo;
            --hi;
        }
    }
    if (low < hi)
        QuickSortRows(rows, pfnCompare, bAscending, data, low, hi);
    if (lo < high)
        QuickSortRows(rows, pfnCompare, bAscending, data, lo, high);
}
}

// Sorts the rows from low to high, where a high of -1 stands for the last row. Returns FALSE for a
// bad column or range and also when there are fewer than two rows to order.
BOOL CGridCtrl::SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM data, int low, int high)
{
    if (nCol < 0 || nCol >= GetColumnCount())
        return FALSE;
    if (high == -1)
        high = GetRowCount() - 1;
    if (high <= low || low < 0 || high >= GetRowCount())
        return FALSE;
    // Rows move with their cells and heights; the cells themselves stay where they are.
    std::vector<SortEntry> rows(high - low + 1);
    // Row pointers and heights are gathered first and stored back only after sorting, so the
    // grid's own arrays do not change while comparison functions run. Index 0 of the buffer
    // corresponds to row low.
    for (int row = low; row <= high; row++)
        rows[row - low] = {(LPARAM)GetCell(row, nCol), m_bVirtualMode ? nullptr : m_RowData[row], m_arRowHeights[row]};
    QuickSortRows(rows.data(), pfnCompare, bAscending, data, 0, high - low);
    // The height travels with its row, so a hidden or enlarged row keeps its size at the new
    // position.
    if (!m_bVirtualMode)
        for (int row = low; row <= high; row++) {
            m_RowData[row] = static_cast<GRID_ROW*>(rows[row - low].pRow);
            m_arRowHeights[row] = rows[row - low].nHeight;
        }
    return TRUE;
}

int CALLBACK CGridCtrl::CellTextCompare(LPARAM lParam1, LPARAM lParam2, LPARAM /*lParamSort*/)
{
    auto* pCell1 = (CGridCellBase*)lParam1;
    auto* pCell2 = (CGridCellBase*)lParam2;
    if (!pCell1 || !pCell2)
        return 0;
    // Compares as multibyte strings, with upper and lower case distinct. Numbers sort as text
    // here, so "10" comes before "9"; the two comparisons below treat them by value.
    return _mbscmp((const unsigned char*)pCell1->GetText(), (const unsigned char*)pCell2->GetText());
}

// Compares by the leading whole number, so "12 pcs" counts as 12 and text without a leading number
// as 0. The values are compared rather than subtracted, as a difference could overflow. A missing
// cell compares equal to anything.
int CALLBACK CGridCtrl::CellNumericCompare(LPARAM lParam1, LPARAM lParam2, LPARAM /*lParamSort*/)
{
    auto* pCell1 = (CGridCellBase*)lParam1;
    auto* pCell2 = (CGridCellBase*)lParam2;
    if (!pCell1 || !pCell2)
        return 0;
    long n1 = atol(pCell1->GetText()), n2 = atol(pCell2->GetText());
    return n1 < n2 ? -1 : n1 == n2 ? 0 : 1;
}

// Orders by leading decimal number and falls back to the text for equal values. "1.5" and "1.50"
// are the same number, so the text puts "1.5" first; entries without a number all count as 0 and
// are ordered among themselves by text.
int CALLBACK CGridCtrl::CellNumberThenTextCompare(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    auto* pCell1 = (CGridCellBase*)lParam1;
    auto* pCell2 = (CGridCellBase*)lParam2;
    if (!pCell1 || !pCell2)
        return 0;
    double d1 = atof(pCell1->GetText()), d2 = atof(pCell2->GetText());
    if (d1 < d2)
        return -1;
    if (d1 > d2)
        return 1;
    return CellTextCompare(lParam1, lParam2, lParamSort);
}

// ---- header clicks ----

void CGridCtrl::OnFixedRowClick(CCellID& cell)
{
    if (!IsValid(cell))
        return;
    if (GetHeaderSort()) {
        HCURSOR hOld = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        // The direction has to be worked out before SortItems records the new column and
        // direction. A column that was not the sort column is sorted descending, and each further
        // click on it reverses the order.
        BOOL bAscending = cell.col == GetSortColumn() && !GetSortAscending();
        SortItems(cell.col, bAscending);
        // The sort has cleared selection and focus, so the view returns to the top and row 1
        // receives both.
        SendMessage(WM_VSCROLL, SB_TOP, 0);
        SetFocusCell(1, cell.col);
        SetSelectedRange(1, 0, 1, GetColumnCount() - 1, TRUE);
        Invalidate();
        ::SetCursor(hOld);
    }
    if (GetFixedRowSelection()) {
        // A click in the corner, where fixed rows and fixed columns meet, selects everything;
        // elsewhere in the header it selects the column.
        m_MouseMode = cell.col < GetFixedColumnCount() ? MOUSE_SELECT_ALL : MOUSE_SELECT_COL;
        OnSelecting(cell);
    }
}

void CGridCtrl::OnFixedColumnClick(CCellID& cell)
{
    if (!IsValid(cell))
        return;
    if (GetFixedColumnSelection()) {
        m_MouseMode = cell.row < GetFixedRowCount() ? MOUSE_SELECT_ALL : MOUSE_SELECT_ROW;
        OnSelecting(cell);
    }
}

// ---- sizing ----

BOOL CGridCtrl::AutoSizeColumn(int nCol, UINT nAutoSizeStyle, BOOL bResetScroll)
{
    if (nCol < 0 || nCol >= m_nCols || GetColumnWidth(nCol) <= 0)
        return FALSE;
    CDC* pDC = GetDC();
    if (!pDC)
        return FALSE;
    if (nAutoSizeStyle == GVS_DEFAULT)
        nAutoSizeStyle = GetAutoSizeStyle();
    // With two fixed rows and ten rows in all, the header style measures rows 0 to 1, the data
    // style rows 2 to 9, and both together rows 0 to 9.
    int nStartRow = (nAutoSizeStyle & GVS_HEADER) ? 0 : GetFixedRowCount();
    int nEndRow = (nAutoSizeStyle & GVS_DATA) ? GetRowCount() - 1 : GetFixedRowCount() - 1;
    // A virtual grid is told which cells are about to be read, so the parent can fetch them
    // together; the empty range after the loop ends the hint.
    if (m_bVirtualMode)
        SendCacheHintToParent(CCellRange(nStartRow, nCol, nEndRow, nCol));
    CSize size;
    int nWidth = 0;
    for (int nRow = nStartRow; nRow <= nEndRow; nRow++) {
        if (CGridCellBase* pCell = GetCell(nRow, nCol))
            size = pCell->GetCellExtent(pDC);
        if (size.cx > nWidth)
            nWidth = size.cx;
    }
    if (m_bVirtualMode)
        SendCacheHintToParent(CCellRange());
    m_arColWidths[nCol] = nWidth;
    ReleaseDC(pDC);
    if (bResetScroll)
        ResetScrollBars();
    return TRUE;
}

BOOL CGridCtrl::AutoSizeRow(int nRow, BOOL bResetScroll)
{
    if (nRow < 0 || nRow >= m_nRows || GetRowHeight(nRow) <= 0)
        return FALSE;
    CDC* pDC = GetDC();
    if (!pDC)
        return FALSE;
    int nHeight = 0;
    CSize size;
    for (int nCol = 0; nCol < GetColumnCount(); nCol++) {
        if (CGridCellBase* pCell = GetCell(nRow, nCol))
            size = pCell->GetCellExtent(pDC);
        if (size.cy > nHeight)
            nHeight = size.cy;
    }
    m_arRowHeights[nRow] = nHeight;
    ReleaseDC(pDC);
    if (bResetScroll)
        ResetScrollBars();
    return TRUE;
}

void CGridCtrl::AutoSizeColumns(UINT nAutoSizeStyle)
{
    for (int nCol = 0; nCol < GetColumnCount(); nCol++)
        if (GetColumnWidth(nCol) > 0)
            AutoSizeColumn(nCol, nAutoSizeStyle, FALSE);
    ResetScrollBars();
}

// Fits rows and columns in one pass over the cells, where separate calls would measure each cell
// twice. Hidden rows and columns are left out and stay hidden.
void CGridCtrl::AutoSize(UINT nAutoSizeStyle)
{
    CDC* pDC = GetDC();
    if (!pDC)
        return;
    if (nAutoSizeStyle == GVS_DEFAULT)
        nAutoSizeStyle = GetAutoSizeStyle();
    int nStartRow = (nAutoSizeStyle & GVS_HEADER) ? 0 : GetFixedRowCount();
    int nEndRow = (nAutoSizeStyle & GVS_DATA) ? GetRowCount() - 1 : GetFixedRowCount() - 1;
    // Visible rows start from 1 and not 0, because the loop below recognises hidden rows by a
    // height of 0 and would skip them all. A column may start from 0, as its visibility has been
    // tested just before.
    for (int nRow = nStartRow; nRow <= nEndRow; nRow++)
        if (GetRowHeight(nRow) > 0)
            m_arRowHeights[nRow] = 1;
    for (int nCol = 0; nCol < GetColumnCount(); nCol++) {
        if (GetColumnWidth(nCol) <= 0)
            continue;
        m_arColWidths[nCol] = 0;
        for (int nRow = nStartRow; nRow <= nEndRow; nRow++) {
            if (GetRowHeight(nRow) <= 0)
                continue;
            if (CGridCellBase* pCell = GetCell(nRow, nCol)) {
                CSize size = pCell->GetCellExtent(pDC);
                if (size.cx > (int)m_arColWidths[nCol])
                    m_arColWidths[nCol] = size.cx;
                if (size.cy > (int)m_arRowHeights[nRow])
                    m_arRowHeights[nRow] = size.cy;
            }
        }
    }
    ReleaseDC(pDC);
    ResetScrollBars();
    Refresh();
}

// Shares the difference between client width and total column width among the visible columns,
// widening or narrowing them. With 11 pixels to spare and four visible columns, each gets 11 / 4 =
// 2 and the remaining 3 go one each to the first three, which uses up all 11.
void CGridCtrl::ExpandColumnsToFit(BOOL bExpandFixed)
{
    if (bExpandFixed ? GetColumnCount() <= 0 : GetColumnCount() <= GetFixedColumnCount())
        return;
    // The horizontal scroll bar is switched off before the client area is measured, and
    // ResetScrollBars decides about it again at the end.
    EnableScrollBars(SB_HORZ, FALSE);
    const int nFirstColumn = bExpandFixed ? 0 : GetFixedColumnCount();
    int nNumColumnsAffected = 0;
    for (int col = nFirstColumn; col < GetColumnCount(); col++)
        if (GetColumnWidth(col) > 0)
            nNumColumnsAffected++;
    if (nNumColumnsAffected <= 0)
        return;
    CRect rect;
    GetClientRect(rect);
    long virtualWidth = GetVirtualWidth();
    int nDifference = rect.Width() - (int)virtualWidth;
    int nColumnAdjustment = nDifference / nNumColumnsAffected;
    for (int col = nFirstColumn; col < GetColumnCount(); col++)
        if (GetColumnWidth(col) > 0)
            m_arColWidths[col] += nColumnAdjustment;
    if (nDifference > 0) {
        int leftOver = nDifference % nNumColumnsAffected;
        for (int nCount = 0, col = nFirstColumn; col < GetColumnCount() && nCount < leftOver; col++, nCount++)
            if (GetColumnWidth(col) > 0)
                m_arColWidths[col] += 1;
    } else {
        // Division rounds toward zero, so a shortage of 7 over three columns takes 2 from each and
        // leaves 1. The sign is turned to obtain a positive count for the loop.
        int leftOver = (-nDifference) % nNumColumnsAffected;
        for (int nCount = 0, col = nFirstColumn; col < GetColumnCount() && nCount < leftOver; col++, nCount++)
            if (GetColumnWidth(col) > 0)
                m_arColWidths[col] -= 1;
    }
    Refresh();
    ResetScrollBars();
}

// Gives all spare width to the last visible column and leaves the others alone. It does not shrink
// anything, and it does nothing when column 0 is the only visible one.
void CGridCtrl::ExpandLastColumn()
{
    if (GetColumnCount() <= 0)
        return;
    int nLastColumn = GetColumnCount() - 1;
    while (nLastColumn > 0 && GetColumnWidth(nLastColumn) <= 0)
        nLastColumn--;
    if (nLastColumn <= 0)
        return;
    EnableScrollBars(SB_HORZ, FALSE);
    CRect rect;
    GetClientRect(rect);
    int nDifference = rect.Width() - (int)GetVirtualWidth();
    if (nDifference > 0) {
        m_arColWidths[nLastColumn] += nDifference;
        Refresh();
    }
    ResetScrollBars();
}

void CGridCtrl::ExpandRowsToFit(BOOL bExpandFixed)
{
    if (bExpandFixed ? GetRowCount() <= 0 : GetRowCount() <= GetFixedRowCount())
        return;
    EnableScrollBars(SB_VERT, FALSE);
    const int nFirstRow = bExpandFixed ? 0 : GetFixedRowCount();
    int nNumRowsAffected = 0;
    for (int row = nFirstRow; row < GetRowCount(); row++)
        if (GetRowHeight(row) > 0)
            nNumRowsAffected++;
    if (nNumRowsAffected <= 0)
        return;
    CRect rect;
    GetClientRect(rect);
    int nDifference = rect.Height() - (int)GetVirtualHeight();
    int nRowAdjustment = nDifference / nNumRowsAffected;
    for (int row = nFirstRow; row < GetRowCount(); row++)
        if (GetRowHeight(row) > 0)
            m_arRowHeights[row] += nRowAdjustment;
    // The remainder is taken from the absolute difference and its sign applied per row, so one
    // loop serves both growing and shrinking.
    int leftOver = (nDifference > 0 ? nDifference : -nDifference) % nNumRowsAffected;
    for (int nCount = 0, row = nFirstRow; row < GetRowCount() && nCount < leftOver; row++, nCount++)
        if (GetRowHeight(row) > 0)
            m_arRowHeights[row] += nDifference > 0 ? 1 : -1;
    Refresh();
    ResetScrollBars();
}

void CGridCtrl::ExpandToFit(BOOL bExpandFixed)
{
    ExpandColumnsToFit(bExpandFixed);
    ExpandRowsToFit(bExpandFixed);
    // Fitting the rows can change the client width, for instance when a vertical scroll bar goes
    // away. The second column pass measures again and shares out that change.
    ExpandColumnsToFit(bExpandFixed);
    Refresh();
}

// Tells whether the point is close enough to a horizontal cell border to start resizing a row.
// This works only within the fixed columns. Both the upper and the lower edge of a cell count, but
// row 0 has no row above it, so its upper edge is excluded.
BOOL CGridCtrl::MouseOverRowResizeArea(CPoint& point)
{
    if (point.x >= GetFixedColumnWidth())
        return FALSE;
    CCellID idCurrentCell = GetCellFromPt(point);
    CPoint start;
    if (!GetCellOrigin(idCurrentCell, &start))
        return FALSE;
    int endy = start.y + GetRowHeight(idCurrentCell.row);
    return (point.y - start.y < m_nResizeCaptureRange && idCurrentCell.row != 0) ||
           endy - point.y < m_nResizeCaptureRange;
}

BOOL CGridCtrl::MouseOverColumnResizeArea(CPoint& point)
{
    if (point.y >= GetFixedRowHeight())
        return FALSE;
    CCellID idCurrentCell = GetCellFromPt(point);
    CPoint start;
    if (!GetCellOrigin(idCurrentCell, &start))
        return FALSE;
    int endx = start.x + GetColumnWidth(idCurrentCell.col);
    return (point.x - start.x < m_nResizeCaptureRange && idCurrentCell.col != 0) ||
           endx - point.x < m_nResizeCaptureRange;
}

// ---- mouse ----

int CGridCtrl::DividerModeAt(CPoint point)
{
    if (m_bAllowColumnResize && MouseOverColumnResizeArea(point))
        return MOUSE_OVER_COL_DIVIDE;
    if (m_bAllowRowResize && MouseOverRowResizeArea(point))
        return MOUSE_OVER_ROW_DIVIDE;
    return MOUSE_NOTHING;
}

LPCTSTR CGridCtrl::DividerCursor(int nMode)
{
    return nMode == MOUSE_OVER_COL_DIVIDE ? IDC_SIZEWE : nMode == MOUSE_OVER_ROW_DIVIDE ? IDC_SIZENS : IDC_ARROW;
}

BOOL CGridCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    switch (m_MouseMode) {
    case MOUSE_OVER_COL_DIVIDE:
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        break;
    case MOUSE_OVER_ROW_DIVIDE:
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
        break;
    case MOUSE_DRAGGING:
        break;
    default:
        // Virtual grids skip the per-cell cursor and show the arrow, which spares a cell lookup on
        // every cursor message.
        if (!m_bVirtualMode) {
            DWORD pos = ::GetMessagePos();
            // The coordinates are signed 16-bit values and can be negative on a monitor to the
            // left of or above the primary one; without the casts they would turn into large
            // positive numbers.
            CPoint pt((short)LOWORD(pos), (short)HIWORD(pos));
            ScreenToClient(&pt);
            CCellID cell = GetCellFromPt(pt);
            if (IsValid(cell))
                if (CGridCellBase* pCell = GetCell(cell.row, cell.col))
                    return pCell->OnSetCursor();
        }
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    }
    return TRUE;
}

// Inverts the pixels, so drawing the same rectangle a second time restores what was there. Every
// line drawn while sizing must therefore be drawn again at exactly the same place, which
// m_LastMousePoint remembers.
void CGridCtrl::DrawTrackerLine(const CRect& rect)
{
    CDC* pDC = GetDC();
    if (!pDC)
        return;
    pDC->InvertRect(rect);
    ReleaseDC(pDC);
}

void CGridCtrl::ShowTitleTipFor(const CCellID& cell)
{
    if (!m_bTitleTips || !IsValid(cell))
        return;
    CGridCellBase* pCell = GetCell(cell.row, cell.col);
    // No tip is shown for an empty cell, while the right button is held, or over a cell being
    // edited, where it would cover the editor.
    if (!pCell || !*pCell->GetText() || m_bRMouseButtonDown || pCell->IsEditing())
        return;
    CRect TextRect, CellRect;
    // GetTipTextRect receives TextRect to adjust and may decline the tip. The cell rectangle is
    // fetched afresh into its own variable because the tip needs both.
    if (!GetCellRect(cell.row, cell.col, TextRect) || !pCell->GetTipTextRect(TextRect) ||
        !GetCellRect(cell.row, cell.col, CellRect))
        return;
    m_TitleTip.SetParentWnd(this);
    m_TitleTip.Show(TextRect, pCell->GetTipText(), 0, CellRect, pCell->GetFont(), GetTitleTipTextClr(),
                    GetTitleTipBackClr());
}

void CGridCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect rect;
    GetClientRect(rect);
    // Moves outside the client area are dropped before m_LastMousePoint changes, so during sizing
    // it still names the place where the tracker line was last drawn.
    if (!rect.PtInRect(point) && m_MouseMode != MOUSE_DRAGGING)
        return;

    // Without a press on a valid cell the mouse only hovers: the mode follows the divider under
    // the pointer, and cells get their hover call and title tip. This also ends any other mode
    // that was left standing after the button went up.
    if (!m_bLMouseButtonDown || !IsValid(m_LeftClickDownCell)) {
        const int nDivider = DividerModeAt(point);
        if (m_MouseMode != nDivider) {
            ::SetCursor(::LoadCursor(nullptr, DividerCursor(nDivider)));
            m_MouseMode = nDivider;
        }
        // A virtual grid without title tips has nothing to show while hovering, so its cells are
        // not fetched.
        if (m_MouseMode == MOUSE_NOTHING && !(m_bVirtualMode && !m_bTitleTips)) {
            CCellID idCurrentCell = GetCellFromPt(point);
            if (IsValid(idCurrentCell)) {
                if (CGridCellBase* pCell = GetCell(idCurrentCell.row, idCurrentCell.col))
                    pCell->OnMouseOver();
                ShowTitleTipFor(idCurrentCell);
            }
        }
        m_LastMousePoint = point;
        return;
    }

    switch (m_MouseMode) {
    case MOUSE_SELECT_COL:
    case MOUSE_SELECT_ROW:
    case MOUSE_SELECT_CELLS: {
        CCellID idCurrentCell = GetCellFromPt(point);
        if (!IsValid(idCurrentCell))
            return;
        // The selection is rebuilt only when the pointer has left the focus cell, which avoids
        // work for each pixel moved within one cell.
        if (idCurrentCell != GetFocusCell()) {
            OnSelecting(idCurrentCell);
            // When selecting cells, the focus does not follow into the fixed area. In column and
            // row selection it may, since SetFocusCell then pushes it to the first scrollable row
            // or column.
            if ((idCurrentCell.row >= GetFixedRowCount() && idCurrentCell.col >= GetFixedColumnCount()) ||
                m_MouseMode == MOUSE_SELECT_COL || m_MouseMode == MOUSE_SELECT_ROW)
                SetFocusCell(idCurrentCell);
        }
        break;
    }
    // The first inversion erases the line at the last position and the second draws it at the new
    // one.
    case MOUSE_SIZING_COL: {
        CRect oldInvertedRect(m_LastMousePoint.x, rect.top, m_LastMousePoint.x + 2, rect.bottom);
        DrawTrackerLine(oldInvertedRect);
        DrawTrackerLine(CRect(point.x, rect.top, point.x + 2, rect.bottom));
        break;
    }
    case MOUSE_SIZING_ROW: {
        CRect oldInvertedRect(rect.left, m_LastMousePoint.y, rect.right, m_LastMousePoint.y + 2);
        DrawTrackerLine(oldInvertedRect);
        DrawTrackerLine(CRect(rect.left, point.y, rect.right, point.y + 2));
        break;
    }
    case MOUSE_PREPARE_EDIT:
    case MOUSE_PREPARE_DRAG:
        m_MouseMode = MOUSE_PREPARE_DRAG;
        OnBeginDrag();
        break;
    default:
        break;
    }
    (void)nFlags;
    m_LastMousePoint = point;
}

// Decides which gesture a press begins. The tests run from special to general: editing the focus
// cell, taking a selected cell out with Ctrl, preparing a drag, sizing at a divider, and finally
// selecting. The early returns for editing and for Ctrl leave before the mouse is captured.
void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    m_LeftClickDownPoint = point;
    m_bLMouseButtonDown = TRUE;
    m_LeftClickDownCell = GetCellFromPt(point);
    if (!IsValid(m_LeftClickDownCell))
        return;
    // With Shift the anchor of the previous selection stays, so the range is stretched to the
    // clicked cell; without an anchor the focus cell serves. This is read before the focus moves
    // further down.
    if (nFlags & MK_SHIFT) {
        if (!IsValid(m_SelectionStartCell))
            m_SelectionStartCell = m_idCurrentCell;
    } else {
        m_SelectionStartCell = m_LeftClickDownCell;
    }
    EndEditing();
    CGridCellBase* pCell = GetCell(m_LeftClickDownCell.row, m_LeftClickDownCell.col);
    if (pCell)
        pCell->OnClickDown(GetPointClicked(m_LeftClickDownCell.row, m_LeftClickDownCell.col, point));

    CRect TextRect;
    BOOL bInTextArea = pCell && GetCellRect(m_LeftClickDownCell, TextRect) && pCell->GetTextRect(TextRect) &&
                       TextRect.PtInRect(point);
    // A press on the text of the cell that already has the focus only prepares the edit.
    // OnLButtonUp opens the editor, so a press followed by a move can still become a drag.
    if (m_LeftClickDownCell == m_idCurrentCell && !(nFlags & MK_CONTROL) && bInTextArea &&
        IsCellEditable(m_LeftClickDownCell)) {
        m_MouseMode = MOUSE_PREPARE_EDIT;
        return;
    }
    if (IsCellSelected(m_LeftClickDownCell)) {
        // Ctrl on a selected cell removes it from the selection, or the whole row in list mode.
        // Without Shift the anchor is the clicked cell itself, so nothing else is affected.
        if (nFlags & MK_CONTROL) {
            SetFocusCell(m_LeftClickDownCell);
            if (GetListMode())
                SelectRows(m_LeftClickDownCell, TRUE, FALSE);
            else
                SelectCells(m_LeftClickDownCell, TRUE, FALSE);
            return;
        }
        if (m_bAllowDragAndDrop)
            m_MouseMode = MOUSE_PREPARE_DRAG;
    } else if (m_MouseMode != MOUSE_OVER_COL_DIVIDE && m_MouseMode != MOUSE_OVER_ROW_DIVIDE &&
               m_LeftClickDownCell.row >= GetFixedRowCount()) {
        SetFocusCell(m_LeftClickDownCell.row, m_LeftClickDownCell.col);
    }

    // The capture ensures that the release arrives here even when the button goes up outside the
    // window, so the timer, the cursor clipping and the mode are ended properly.
    SetCapture();
    if (m_MouseMode == MOUSE_NOTHING) {
        m_MouseMode = DividerModeAt(point);
        if (m_MouseMode != MOUSE_NOTHING)
            ::SetCursor(::LoadCursor(nullptr, DividerCursor(m_MouseMode)));
    }

    CRect rect;
    GetClientRect(rect);
    if (m_MouseMode == MOUSE_OVER_COL_DIVIDE) {
        m_MouseMode = MOUSE_SIZING_COL;
        CPoint start;
        if (!GetCellOrigin(m_LeftClickDownCell, &start))
            return;
        // A press just right of a border belongs to the column on its left. With a capture range
        // of 3 and a column starting at 100, a press at 102 sizes the previous column. Hidden
        // columns in between are skipped unless they may be dragged open again.
        if (point.x - start.x < m_nResizeCaptureRange && m_LeftClickDownCell.col > 0) {
            m_LeftClickDownCell.col--;
            if (!m_bHiddenColUnhide)
                while (m_LeftClickDownCell.col > 0 && GetColumnWidth(m_LeftClickDownCell.col) == 0)
                    m_LeftClickDownCell.col--;
            if (!GetCellOrigin(m_LeftClickDownCell, &start))
                return;
        }
        // a last column narrower than the capture range is taken at the cells' right end, else it could never widen again
        const int nLastCol = GetColumnCount() - 1;
        const int nLastWidth = GetColumnWidth(nLastCol);
        CPoint lastStart;
        if (nLastWidth < m_nResizeCaptureRange && (nLastWidth > 0 || m_bHiddenColUnhide) &&
            GetCellOrigin(m_LeftClickDownCell.row, nLastCol, &lastStart) &&
            abs(point.x - (lastStart.x + nLastWidth)) < m_nResizeCaptureRange) {
            m_LeftClickDownCell.col = nLastCol;
            start = lastStart;
        }
        DrawTrackerLine(CRect(point.x, rect.top, point.x + 2, rect.bottom));
        // Keeps the pointer to the right of the column's left edge while sizing. ClipCursor works
        // in screen coordinates, hence the conversion, and OnLButtonUp lifts the limit.
        CRect clip(start.x + 1, rect.top, point.x + rect.Width() - GetFixedColumnWidth(), rect.bottom);
        ClientToScreen(clip);
        ::ClipCursor(clip);
    } else if (m_MouseMode == MOUSE_OVER_ROW_DIVIDE) {
        m_MouseMode = MOUSE_SIZING_ROW;
        CPoint start;
        if (!GetCellOrigin(m_LeftClickDownCell, &start))
            return;
        if (point.y - start.y < m_nResizeCaptureRange && m_LeftClickDownCell.row > 0) {
            m_LeftClickDownCell.row--;
            if (!m_bHiddenRowUnhide)
                while (m_LeftClickDownCell.row > 0 && GetRowHeight(m_LeftClickDownCell.row) == 0)
                    m_LeftClickDownCell.row--;
            if (!GetCellOrigin(m_LeftClickDownCell, &start))
                return;
        }
        DrawTrackerLine(CRect(rect.left, point.y, rect.right, point.y + 2));
        CRect clip(rect.left, start.y + 1, rect.right, point.y + rect.Height() - GetFixedRowHeight());
        ClientToScreen(clip);
        ::ClipCursor(clip);
    } else if (m_MouseMode != MOUSE_PREPARE_DRAG) {
        SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, LVN_ITEMCHANGING);
        if (m_LeftClickDownCell.row >= GetFixedRowCount()) {
            // With Ctrl the present selection is saved so that SetSelectedRange can merge it while
            // the new range is dragged out. Without Ctrl the emptied map means that the new range
            // replaces the old selection.
            m_PrevSelectedCellMap.RemoveAll();
            if (nFlags & MK_CONTROL)
                for (POSITION pos = m_SelectedCellMap.GetStartPosition(); pos;) {
                    ULONGLONG key;
                    CCellID cell;
                    m_SelectedCellMap.GetNextAssoc(pos, key, cell);
                    m_PrevSelectedCellMap.SetAt(key, cell);
                }
        }
        if (m_LeftClickDownCell.row < GetFixedRowCount()) {
            OnFixedRowClick(m_LeftClickDownCell);
        } else if (m_LeftClickDownCell.col < GetFixedColumnCount()) {
            SelectRows(m_LeftClickDownCell, TRUE);
        } else {
            m_MouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
            OnSelecting(m_LeftClickDownCell);
            // The timer keeps selecting and scrolling while the pointer rests outside the grid,
            // where no move messages would change the selection.
            m_nTimerID = SetTimer(GRID_SELECTION_TIMER, m_nTimerInterval);
        }
    }
    m_LastMousePoint = point;
}

// Finishes the gesture that OnLButtonDown began and resets the mode. Capture, cursor clipping and
// timer are released first, before the parent is notified, so a handler that opens a dialog does
// not run with the mouse still held.
void CGridCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    m_bLMouseButtonDown = FALSE;
    ::ClipCursor(nullptr);
    if (::GetCapture() == GetSafeHwnd()) {
        ::ReleaseCapture();
        if (m_nTimerID) {
            KillTimer(m_nTimerID);
            m_nTimerID = 0;
        }
    }
    CPoint pointClickedRel = GetPointClicked(m_idCurrentCell.row, m_idCurrentCell.col, point);
    CRect rect;
    GetClientRect(rect);

    if (m_MouseMode == MOUSE_PREPARE_EDIT) {
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, pointClickedRel, VK_LBUTTON);
    } else if (m_MouseMode == MOUSE_PREPARE_DRAG) {
        if (CGridCellBase* pCell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col))
            pCell->OnClick(pointClickedRel);
        SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, NM_CLICK);
        SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, LVN_ITEMCHANGING);
        // The click selects the clicked row alone, with its cell as the focus.
        SetSelectedRange(-1, -1, -1, -1);
        Invalidate();
        if (IsValid(m_LeftClickDownCell)) {
            SetFocusCell(m_LeftClickDownCell);
            for (int col = 0; col < GetColumnCount(); col++)
                SetItemState(m_LeftClickDownCell.row, col,
                             GetItemState(m_LeftClickDownCell.row, col) | GVIS_SELECTED);
        }
        SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, LVN_ITEMCHANGED);
    } else if (m_MouseMode == MOUSE_SIZING_COL) {
        DrawTrackerLine(CRect(m_LastMousePoint.x, rect.top, m_LastMousePoint.x + 2, rect.bottom));
        // A click on the divider without a move must not change the size, so the release point has
        // to differ from the press.
        if (m_LeftClickDownPoint != point && (point.x != 0 || point.y != 0)) {
            CPoint start;
            if (GetCellOrigin(m_LeftClickDownCell, &start)) {
                // With the column starting at 100, a release at 180 gives a width of 80. A release
                // at 95 would give -5 and is raised to 0, which hides the column, or to 1 if
                // hiding is not allowed.
                int nColumnWidth = std::max<int>((int)(point.x - start.x), m_bAllowColHide ? 0 : 1);
                SetColumnWidth(m_LeftClickDownCell.col, nColumnWidth);
                ResetScrollBars();
                Invalidate();
            }
        }
    } else if (m_MouseMode == MOUSE_SIZING_ROW) {
        DrawTrackerLine(CRect(rect.left, m_LastMousePoint.y, rect.right, m_LastMousePoint.y + 2));
        if (m_LeftClickDownPoint != point && (point.x != 0 || point.y != 0)) {
            CPoint start;
            if (GetCellOrigin(m_LeftClickDownCell, &start)) {
                int nRowHeight = std::max<int>((int)(point.y - start.y), m_bAllowRowHide ? 0 : 1);
                SetRowHeight(m_LeftClickDownCell.row, nRowHeight);
                ResetScrollBars();
                Invalidate();
            }
        }
    } else {
        SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, LVN_ITEMCHANGED);
        if (CGridCellBase* pCell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col))
            pCell->OnClick(pointClickedRel);
        SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, NM_CLICK);
    }
    m_MouseMode = MOUSE_NOTHING;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (!IsValid(m_LeftClickDownCell))
        return;
    CWnd* pOwner = GetOwner();
    if (!pOwner)
        pOwner = GetParent();
    // The owner gets a command with this control's identifier and notification code 0. It is
    // posted, not sent, so it is handled after this method has returned.
    if (pOwner && ::IsWindow(pOwner->m_hWnd))
        pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), (LPARAM)GetSafeHwnd());
}

// A double click on a divider fits the row or column to its contents; on a cell's text it opens
// the editor, and the cell and the parent are told about the double click.
void CGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CCellID cell = GetCellFromPt(point);
    if (!IsValid(cell)) {
        CWnd::OnLButtonDblClk(nFlags, point);
        return;
    }
    // the first click's button-up ends the mode a move over a divider set: the point says it again
    if (m_MouseMode == MOUSE_NOTHING)
        m_MouseMode = DividerModeAt(point);
    if (m_MouseMode == MOUSE_OVER_COL_DIVIDE) {
        CPoint start;
        if (GetCellOrigin(0, cell.col, &start)) {
            // Near the left edge the column before is meant, and hidden columns are passed over to
            // reach the visible one that the border belongs to. If the index falls to -1 there is
            // none and nothing is fitted.
            if (point.x - start.x < m_nResizeCaptureRange)
                cell.col--;
            while (cell.col >= 0 && GetColumnWidth(cell.col) <= 0)
                cell.col--;
            if (cell.col >= 0) {
                AutoSizeColumn(cell.col, GetAutoSizeStyle(), TRUE);
                Invalidate();
            }
        }
    } else if (m_MouseMode == MOUSE_OVER_ROW_DIVIDE) {
        CPoint start;
        if (GetCellOrigin(cell.row, 0, &start)) {
            if (point.y - start.y < m_nResizeCaptureRange)
                cell.row--;
            while (cell.row >= 0 && GetRowHeight(cell.row) <= 0)
                cell.row--;
            if (cell.row >= 0) {
                AutoSizeRow(cell.row, TRUE);
                Invalidate();
            }
        }
    } else if (m_MouseMode == MOUSE_NOTHING) {
        CPoint pointClickedRel = GetPointClicked(cell.row, cell.col, point);
        CGridCellBase* pCell = GetCell(cell.row, cell.col);
        CRect TextRect;
        BOOL bInTextArea = pCell && GetCellRect(cell, TextRect) && pCell->GetTextRect(TextRect) &&
                           TextRect.PtInRect(point);
        if (cell.row >= m_nFixedRows && IsValid(m_LeftClickDownCell) && cell.col >= m_nFixedCols) {
            if (bInTextArea)
                OnEditCell(cell.row, cell.col, pointClickedRel, VK_LBUTTON);
        } else if (m_bListMode) {
            if (bInTextArea)
                OnEditCell(cell.row, cell.col, pointClickedRel, VK_LBUTTON);
        }
        if (IsValid(cell)) {
            if (CGridCellBase* pClicked = GetCell(cell.row, cell.col))
                pClicked->OnDblClick(pointClickedRel);
            SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
        }
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CGridCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnRButtonDown(nFlags, point);
    m_bRMouseButtonDown = TRUE;
}

void CGridCtrl::OnRButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnRButtonUp(nFlags, point);
    m_bRMouseButtonDown = FALSE;
    // The edit must end before the focus moves, since EndEditing looks only at the focus cell.
    EndEditing();
    CCellID FocusCell = GetCellFromPt(point);
    if (!IsValid(FocusCell)) {
        SendMessageToParent(-1, -1, NM_RCLICK);
        return;
    }
    // Taking the focus away first makes the next call go through even if the same cell had it;
    // SetFocusCell returns early when the cell does not change.
    SetFocusCell(-1, -1);
    SetFocusCell(std::max<int>(FocusCell.row, m_nFixedRows), std::max<int>(FocusCell.col, m_nFixedCols));
    // Selects the whole row. For a click in a fixed row the bounds are clamped, so the first
    // scrollable row is selected, while the parent still receives the cell that was really
    // clicked.
    SetSelectedRange(FocusCell.row, 0, FocusCell.row, GetColumnCount() - 1, TRUE);
    if (CGridCellBase* pCell = GetCell(FocusCell.row, FocusCell.col))
        pCell->OnRClick(GetPointClicked(FocusCell.row, FocusCell.col, point));
    SendMessageToParent(FocusCell.row, FocusCell.col, NM_RCLICK);
}

// Scrolls and extends the selection while the button is held with the pointer outside the
// scrollable area. An arrow key is sent to move the focus and the view; the mouse mode is a
// selection mode then, so OnKeyDown leaves the selection alone. OnSelecting afterwards extends it
// to the cell at the nearest edge.
void CGridCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != GRID_SELECTION_TIMER) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    CPoint pt;
    if (!::GetCursorPos(&pt))
        return;
    ScreenToClient(&pt);
    CRect rect;
    GetClientRect(rect);
    const int nFixedRowHeight = GetFixedRowHeight();
    const int nFixedColWidth = GetFixedColumnWidth();
    CPoint origPt = pt;
    // The coordinate along the edge is clamped into the window so that a cell is still found when
    // the pointer is beyond a corner. The second half does the same for y, starting again from the
    // original point.
    pt.x = std::max<int>((int)rect.left, std::min<int>((int)pt.x, (int)rect.right - 1));
    if (origPt.y > rect.bottom) {
        SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        OnSelecting(GetCellFromPt(CPoint(pt.x, rect.bottom - 1)));
    } else if (origPt.y < nFixedRowHeight) {
        SendMessage(WM_KEYDOWN, VK_UP, 0);
        // One pixel beyond the fixed rows lies in the first scrollable row in view, which is where
        // the selection should grow to.
        OnSelecting(GetCellFromPt(CPoint(pt.x, nFixedRowHeight + 1)));
    }
    pt = origPt;
    pt.y = std::max<int>((int)rect.top, std::min<int>((int)pt.y, (int)rect.bottom - 1));
    if (origPt.x > rect.right) {
        SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
        OnSelecting(GetCellFromPt(CPoint(rect.right - 1, pt.y)));
    } else if (origPt.x < nFixedColWidth) {
        SendMessage(WM_KEYDOWN, VK_LEFT, 0);
        OnSelecting(GetCellFromPt(CPoint(nFixedColWidth + 1, pt.y)));
    }
}

// ---- keyboard ----

CCellID CGridCtrl::NextCellForKey(UINT nChar, BOOL& bChangeLine)
{
    CCellID next = m_idCurrentCell;
    bChangeLine = FALSE;
    const BOOL bShift = IsShiftPressed();
    switch (nChar) {
    case VK_DOWN: {
        int row = next.row + 1;
        while (row < GetRowCount() && GetRowHeight(row) <= 0)
            row++;
        if (row < GetRowCount())
            next.row = row;
        break;
    }
    case VK_UP: {
        int row = next.row - 1;
        while (row >= m_nFixedRows && GetRowHeight(row) <= 0)
            row--;
        if (row >= m_nFixedRows)
            next.row = row;
        break;
    }
    case VK_RIGHT:
    case VK_TAB:
        if (nChar == VK_RIGHT || !bShift) {
            int col = next.col + 1;
            while (col < GetColumnCount() && GetColumnWidth(col) <= 0)
                col++;
            if (col < GetColumnCount()) {
                next.col = col;
            } else if (nChar == VK_TAB) {
                // Tab past the last visible column goes to the first visible column of the next
                // visible row. On the last row it finds none and the focus stays.
                int row = next.row + 1;
                while (row < GetRowCount() && GetRowHeight(row) <= 0)
                    row++;
                if (row < GetRowCount()) {
                    int firstCol = m_nFixedCols;
                    while (firstCol < GetColumnCount() && GetColumnWidth(firstCol) <= 0)
                        firstCol++;
                    next = CCellID(row, firstCol);
                    bChangeLine = TRUE;
                }
            }
            break;
        }
        // Only Shift+Tab gets here; it moves like the left arrow but may also wrap to the end of
        // the row above.
        [[fallthrough]];
    case VK_LEFT: {
        int col = next.col - 1;
        while (col >= m_nFixedCols && GetColumnWidth(col) <= 0)
            col--;
        if (col >= m_nFixedCols) {
            next.col = col;
        } else if (nChar == VK_TAB) {
            int row = next.row - 1;
            while (row >= m_nFixedRows && GetRowHeight(row) <= 0)
                row--;
            if (row >= m_nFixedRows) {
                int lastCol = GetColumnCount() - 1;
                while (lastCol >= m_nFixedCols && GetColumnWidth(lastCol) <= 0)
                    lastCol--;
                next = CCellID(row, lastCol);
                bChangeLine = TRUE;
            }
        }
        break;
    }
    case VK_NEXT: {
        CCellID oldTopLeft = GetTopleftNonFixedCell();
        SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        CCellID newTopLeft = GetTopleftNonFixedCell();
        // The view is scrolled first and the focus moves by as many rows as the view did. If the
        // top row goes from 1 to 11, a focus in row 5 moves to row 15, at most to the last row. No
        // movement means the end is already in view, so the focus goes to the last row.
        int increment = newTopLeft.row - oldTopLeft.row;
        if (increment) {
            next.row += increment;
            if (next.row > GetRowCount() - 1)
                next.row = GetRowCount() - 1;
        } else {
            next.row = GetRowCount() - 1;
        }
        break;
    }
    case VK_PRIOR: {
        CCellID oldTopLeft = GetTopleftNonFixedCell();
        SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
        CCellID newTopLeft = GetTopleftNonFixedCell();
        int increment = newTopLeft.row - oldTopLeft.row;
        if (increment) {
            next.row += increment;
            if (next.row < m_nFixedRows)
                next.row = m_nFixedRows;
        } else {
            next.row = m_nFixedRows;
        }
        break;
    }
    case VK_HOME: {
        SendMessage(WM_HSCROLL, SB_LEFT, 0);
        int col = m_nFixedCols;
        // The search stops at the last column even if that is hidden, so the result remains a
        // valid index as long as there are scrollable columns.
        while (col < GetColumnCount() - 1 && GetColumnWidth(col) <= 0)
            col++;
        next.col = col;
        if (IsCtrlPressed()) {
            SendMessage(WM_VSCROLL, SB_TOP, 0);
            int row = m_nFixedRows;
            while (row < GetRowCount() - 1 && GetRowHeight(row) <= 0)
                row++;
            next.row = row;
        }
        break;
    }
    case VK_END: {
        SendMessage(WM_HSCROLL, SB_RIGHT, 0);
        int col = GetColumnCount() - 1;
        while (col > m_nFixedCols && GetColumnWidth(col) <= 0)
            col--;
        next.col = col;
        if (IsCtrlPressed()) {
            SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
            int row = GetRowCount() - 1;
            while (row > m_nFixedRows && GetRowHeight(row) <= 0)
                row--;
            next.row = row;
        }
        break;
    }
    default:
        break;
    }
    return next;
}

// The range test relies on the selection modes from MOUSE_SELECT_ALL to MOUSE_SELECT_CELLS lying
// next to each other in their enumeration. While the left button is down a selection may really be
// under way, so the mode is kept.
void CGridCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // a selection mode left from before (or the first one) would make the keys move an unseen focus cell
    if (!m_bLMouseButtonDown && m_MouseMode >= MOUSE_SELECT_ALL && m_MouseMode <= MOUSE_SELECT_CELLS)
        m_MouseMode = MOUSE_NOTHING;
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Without a focus cell there is nothing to move from or edit, so even the clipboard shortcuts
    // are left to the base class.
    if (!IsValid(m_idCurrentCell)) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (IsCtrlPressed()) {
        switch (nChar) {
        case 'A':
            OnEditSelectAll();
            return;
        case 'X':
            OnEditCut();
            return;
        case VK_INSERT:
        case 'C':
            OnEditCopy();
            return;
        case 'V':
            OnEditPaste();
            return;
        default:
            break;
        }
    }
    if (nChar == VK_INSERT && IsShiftPressed()) {
        OnEditPaste();
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    switch (nChar) {
    // Delete is consumed without any effect on the cells.
    case VK_DELETE:
        return;
    case VK_F2:
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), VK_LBUTTON);
        return;
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT:
    case VK_TAB:
    case VK_NEXT:
    case VK_PRIOR:
    case VK_HOME:
    case VK_END:
        break;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }

    BOOL bChangeLine = FALSE;
    CCellID next = NextCellForKey(nChar, bChangeLine);
    // Covers the edges of the grid: no selection change is announced when the focus cannot move.
    if (next == m_idCurrentCell)
        return;
    // Only real key presses arrive with this mode. Keys sent by OnTimer during a mouse selection
    // skip the block, so they neither reset the anchor nor reduce the selection to one row.
    if (m_MouseMode == MOUSE_NOTHING) {
        m_PrevSelectedCellMap.RemoveAll();
        m_MouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
        // Without Shift the anchor moves along, and SelectRows then selects just the new row; with
        // Shift it stays and the rows between are selected. For Tab, Shift means the direction, so
        // it never extends the selection.
        if (!IsShiftPressed() || nChar == VK_TAB)
            m_SelectionStartCell = next;
        SendMessageToParent(next.row, next.col, LVN_ITEMCHANGING);
        SelectRows(next, TRUE, TRUE);
        SendMessageToParent(next.row, next.col, LVN_ITEMCHANGED);
        m_MouseMode = MOUSE_NOTHING;
    }
    SetFocusCell(next);

    BOOL bHorz = nChar == VK_LEFT || nChar == VK_RIGHT || nChar == VK_TAB || nChar == VK_HOME || nChar == VK_END;
    BOOL bVert = nChar == VK_UP || nChar == VK_DOWN || nChar == VK_NEXT || nChar == VK_PRIOR || bChangeLine;
    // One scroll step in the direction of the key is tried first, or a jump to the row's start or
    // end when Tab wrapped. EnsureVisible then covers whatever the step did not reach.
    if (!IsCellVisible(next)) {
        if (nChar == VK_TAB && bChangeLine) {
            if (IsShiftPressed()) {
                SendMessage(WM_VSCROLL, SB_LINEUP, 0);
                SendMessage(WM_HSCROLL, SB_RIGHT, 0);
            } else {
                SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
                SendMessage(WM_HSCROLL, SB_LEFT, 0);
            }
        } else {
            switch (nChar) {
            case VK_RIGHT:
                SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
                break;
            case VK_LEFT:
                SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
                break;
            case VK_TAB:
                SendMessage(WM_HSCROLL, IsShiftPressed() ? SB_LINELEFT : SB_LINERIGHT, 0);
                break;
            case VK_DOWN:
                SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
                break;
            case VK_UP:
                SendMessage(WM_VSCROLL, SB_LINEUP, 0);
                break;
            default:
                break;
            }
        }
        EnsureVisible(next);
        Invalidate();
    }
    EnsureVisible(next);
    // Both scroll handlers are told that the movement is over, each only if the key moved in its
    // direction. A Tab that wrapped counts for both.
    if (bHorz)
        SendMessage(WM_HSCROLL, SB_ENDSCROLL, 0);
    if (bVert)
        SendMessage(WM_VSCROLL, SB_ENDSCROLL, 0);
}
