/*
 * Small helpers that act on controls passed in by the caller and keep no state. The two selection
 * functions clamp the requested row before using it, so a row number left over from a longer list
 * still selects something.
 */
#include "app/ListHelpers.h"
#include "framework/ListCtrl.h"
#include "framework/Menu.h"
#include "framework/StringArray.h"
#include "toolkit/GridCtrl.h"

int SelectListItem(int nIndex, CListCtrl& list)
{
    int nCount = list.GetItemCount();
    if (nCount <= 0)
        return 0;
    // With 5 items, 9 becomes 4 and -1 becomes 0.
    nIndex = nIndex < 0 ? 0 : (nIndex >= nCount ? nCount - 1 : nIndex);
    list.SetFocus();
    list.EnsureVisible(nIndex, FALSE);
    list.SetItemState(nIndex, LVIS_SELECTED | LVIS_FOCUSED, (UINT)-1);
    // The selection mark is where a later Shift selection starts, and setting the item state does
    // not move it.
    list.SendMessage(LVM_SETSELECTIONMARK, 0, nIndex);
    return list.EnsureVisible(nIndex, FALSE);
}

int SelectGridRow(int nRow, CGridCtrl& grid)
{
    int nFixed = grid.GetFixedRowCount();
    int nRows = grid.GetRowCount();
    if (nRows <= nFixed)
        return nFixed;
    // With 1 fixed row and 4 rows in all, 0 becomes 1 and 9 becomes 3.
    nRow = nRow < nFixed ? nFixed : (nRow >= nRows ? nRows - 1 : nRow);
    grid.EnsureVisible(nRow, 0);
    grid.SetFocusCell(nRow, 0);
    grid.SetSelectedRange(nRow, 0, nRow, grid.GetColumnCount() - 1, TRUE);
    return nRow;
}

void UpdateMenuFromDialog(CMenu& menu, CWnd& dialog)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        UINT nId = menu.GetMenuItemID(i);
        // Separators have id 0 and submenus report -1; neither can match a control.
        if (nId == 0 || nId == (UINT)-1)
            continue;
        HWND hControl = ::GetDlgItem(dialog.GetSafeHwnd(), (int)nId);
        if (!hControl)
            continue;
        bool bChecked = ::SendMessageA(hControl, BM_GETCHECK, 0, 0) == BST_CHECKED;
        menu.CheckMenuItem(nId, MF_BYCOMMAND | (bChecked ? MF_CHECKED : MF_UNCHECKED));
        menu.EnableMenuItem(nId, MF_BYCOMMAND | (::IsWindowEnabled(hControl) ? MF_ENABLED : MF_GRAYED));
    }
}

void SortStringArray(CStringArray& array)
{
    int n = (int)array.GetSize();
    // After each outer pass position i holds the smallest of the remaining strings. Arrays of 0 or
    // 1 strings skip the loop.
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j)
            if (array[j].Compare(array[i]) < 0) {
                CString t = array[i];
                array[i] = array[j];
                array[j] = t;
            }
}
