/*
 * Thin wrappers that each send one LB_ message. The control holds the items, their data and the
 * selection, so the object has no copy to keep in step, and the window must exist before the
 * calls. Indexes start at 0, and failures come back as the control's LB_ERR (-1), not as
 * exceptions. Owner drawing goes the other way: OnChildNotify receives the messages and calls the
 * virtuals.
 */
#pragma once
// CListBox: a list box control.
#include "framework/Wnd.h"

class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    { return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID); }
    // Returns the index the item got; with LBS_SORT that is its sorted place, not the end.
    int AddString(const char* lpszItem) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)lpszItem); }
    // Index -1 appends, and the list is not sorted even with LBS_SORT.
    int InsertString(int nIndex, const char* lpszItem) { return (int)SendMessage(LB_INSERTSTRING, nIndex, (LPARAM)lpszItem); }
    // Later items move down by one, so a loop that deletes several should run from the last to the
    // first.
    int DeleteString(UINT nIndex) { return (int)SendMessage(LB_DELETESTRING, nIndex); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return (int)SendMessage(LB_GETCOUNT); }
    int GetCurSel() const { return (int)SendMessage(LB_GETCURSEL); }
    // -1 clears the selection; the control then returns LB_ERR although nothing failed.
    int SetCurSel(int nSelect) { return (int)SendMessage(LB_SETCURSEL, nSelect); }
    int GetTextLen(int nIndex) const { return (int)SendMessage(LB_GETTEXTLEN, nIndex); }
    void GetText(int nIndex, CString& rString) const;
    // A stored value of -1 looks the same as LB_ERR.
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(LB_GETITEMDATA, nIndex); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return (int)SendMessage(LB_SETITEMDATA, nIndex, (LPARAM)dwItemData); }
    void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
    // Uses the same slot as SetItemData, so one overwrites the other. The control does not free
    // the pointer.
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
    // Matches the start of an item, ignoring case, and wraps round at the end; a start of -1
    // searches the whole list.
    int FindString(int nStartAfter, const char* lpszItem) const { return (int)SendMessage(LB_FINDSTRING, nStartAfter, (LPARAM)lpszItem); }
    int FindStringExact(int nStartAfter, const char* lpszItem) const { return (int)SendMessage(LB_FINDSTRINGEXACT, nStartAfter, (LPARAM)lpszItem); }
    int SelectString(int nStartAfter, const char* lpszItem) { return (int)SendMessage(LB_SELECTSTRING, nStartAfter, (LPARAM)lpszItem); }
    // Multiple-selection lists.
    int GetSel(int nIndex) const { return (int)SendMessage(LB_GETSEL, nIndex); }
    // This message takes the flag first and the index second; index -1 means all the items.
    int SetSel(int nIndex, BOOL bSelect = TRUE) { return (int)SendMessage(LB_SETSEL, bSelect, nIndex); }
    int GetSelCount() const { return (int)SendMessage(LB_GETSELCOUNT); }
    // Returns how many indexes were written, at most nMaxItems.
    int GetSelItems(int nMaxItems, LPINT rgIndex) const { return (int)SendMessage(LB_GETSELITEMS, nMaxItems, (LPARAM)rgIndex); }
    int GetTopIndex() const { return (int)SendMessage(LB_GETTOPINDEX); }
    int SetTopIndex(int nIndex) { return (int)SendMessage(LB_SETTOPINDEX, nIndex); }
    int GetItemHeight(int nIndex) const { return (int)SendMessage(LB_GETITEMHEIGHT, nIndex); }
    int SetItemHeight(int nIndex, UINT cyItemHeight) { return (int)SendMessage(LB_SETITEMHEIGHT, nIndex, cyItemHeight); }
    int GetItemRect(int nIndex, LPRECT lpRect) const { return (int)SendMessage(LB_GETITEMRECT, nIndex, (LPARAM)lpRect); }
    // The nearest item; bOutside is TRUE when the point lies outside the items.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
    // In pixels. The control does not work out the width from its strings, so without this it does
    // not scroll sideways.
    void SetHorizontalExtent(int cxExtent) { SendMessage(LB_SETHORIZONTALEXTENT, cxExtent); }

    // LBS_OWNERDRAWxxx: called for the list's WM_DRAWITEM and WM_MEASUREITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
