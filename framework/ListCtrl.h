/*
 * Wraps the LVM_ messages of a list view, with the one-line calls here and those that need a
 * structure in the .cpp. Rows, texts and selection live in the control, and subitem 0 is the
 * item's own label. Items are named by index, which changes when rows are inserted, deleted or
 * sorted; the value set by SetItemData stays with its row.
 */
#pragma once
// CListCtrl: a list-view control, mostly in report view.
#include <windows.h>
#include <commctrl.h>
#include "framework/List.h"
#include "framework/Wnd.h"

class CHeaderCtrl;
class CImageList;

class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return (BOOL)SendMessage(LVM_DELETECOLUMN, nCol); }
    int GetColumnWidth(int nCol) const { return (int)SendMessage(LVM_GETCOLUMNWIDTH, nCol); }
    // MAKELPARAM keeps only the low 16 bits of cx.
    BOOL SetColumnWidth(int nCol, int cx) { return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0)); }
    CHeaderCtrl* GetHeaderCtrl() const;

    // Returns the index the item really got, which in a sorting list can differ from iItem, or -1
    // on failure.
    int InsertItem(const LVITEMA* pItem) { return (int)SendMessage(LVM_INSERTITEMA, 0, (LPARAM)pItem); }
    // Gives the item image 0 of the list's image list.
    int InsertItem(int nItem, const char* lpszItem) { return InsertItem(nItem, lpszItem, 0); }
    int InsertItem(int nItem, const char* lpszItem, int nImage);
    // The rows below move up by one index, so several are best deleted from the last to the first.
    BOOL DeleteItem(int nItem) { return (BOOL)SendMessage(LVM_DELETEITEM, nItem); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS); }
    int GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT); }
    // The caller sets mask, iItem and iSubItem first, and for text also a buffer and its size.
    BOOL GetItem(LVITEMA* pItem) const { return (BOOL)SendMessage(LVM_GETITEMA, 0, (LPARAM)pItem); }
    BOOL SetItem(const LVITEMA* pItem) { return (BOOL)SendMessage(LVM_SETITEMA, 0, (LPARAM)pItem); }
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemText(int nItem, int nSubItem, const char* lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    UINT GetItemState(int nItem, UINT nMask) const { return (UINT)SendMessage(LVM_GETITEMSTATE, nItem, nMask); }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // The search starts after nItem, so -1 includes item 0; the result is -1 when nothing matches.
    int GetNextItem(int nItem, int nFlags) const { return (int)SendMessage(LVM_GETNEXTITEM, nItem, MAKELPARAM(nFlags, 0)); }
    UINT GetSelectedCount() const { return (UINT)SendMessage(LVM_GETSELECTEDCOUNT); }
    // Walks the selected items: GetNextSelectedItem returns one and moves pos on (null at the end).
    POSITION GetFirstSelectedItemPosition() const { return (POSITION)(INT_PTR)(1 + GetNextItem(-1, LVNI_SELECTED)); }
    int GetNextSelectedItem(POSITION& pos) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) { return (BOOL)SendMessage(LVM_ENSUREVISIBLE, nItem, bPartialOK); }
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    DWORD GetExtendedStyle() const { return (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE); }
    // The 0 is the message's mask and means that all extended styles are replaced. To add one,
    // combine it with GetExtendedStyle.
    DWORD SetExtendedStyle(DWORD dwNewStyle) { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle); }
    // nImageList: LVSIL_NORMAL, LVSIL_SMALL or LVSIL_STATE. Returns the list set before.
    CImageList* SetImageList(CImageList* pImageList, int nImageList);
    // pfnCompare receives the data values of two items, not their indexes, with dwData as its
    // third argument. Items need distinct data from SetItemData to be told apart.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) { return (BOOL)SendMessage(LVM_SORTITEMS, dwData, (LPARAM)pfnCompare); }
};
