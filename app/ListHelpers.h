#pragma once
// Selecting rows of list views and grids, mirroring dialog controls on a menu, sorting strings.
#include "framework/Types.h"

class CListCtrl;
class CGridCtrl;
class CMenu;
class CWnd;
class CStringArray;

// Selects and focuses item nIndex clamped to the list; 0 for an empty list, else the result
// of making the item visible.
int SelectListItem(int nIndex, CListCtrl& list);
// Selects the whole row nRow clamped to the non-fixed rows and focuses its first cell;
// returns the row, or the fixed-row count for a grid without other rows.
int SelectGridRow(int nRow, CGridCtrl& grid);
// Checks and greys each menu item as the dialog control of the same id is checked or disabled.
void UpdateMenuFromDialog(CMenu& menu, CWnd& dialog);
// Ascending, case-sensitive.
void SortStringArray(CStringArray& array);
