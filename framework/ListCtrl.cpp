/*
 * Builds the structures that the list-view messages take and unpacks their answers. The mask bits
 * tell the control which fields count, so each method sets just the bits for the fields it fills.
 * The selection walk stores an item index in a POSITION, which is therefore no CList node.
 */
#include "framework/ListCtrl.h"
#include "framework/CommonControls.h"
#include "framework/HeaderCtrl.h"
#include "framework/ImageList.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Registers the list-view window class, without which the creation below would fail.
    AfxInitCommonControls(ICC_LISTVIEW_CLASSES);
    return CWnd::Create(WC_LISTVIEWA, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = (char*)lpszColumnHeading;
    column.fmt = nFormat;
    // -1 means not given: the field is left out of the mask and the control uses its default.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return (int)SendMessage(LVM_INSERTCOLUMNA, nCol, (LPARAM)&column);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    return (CHeaderCtrl*)CWnd::FromHandle((HWND)SendMessage(LVM_GETHEADER));
}

int CListCtrl::InsertItem(int nItem, const char* lpszItem, int nImage)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = (char*)lpszItem;
    item.iImage = nImage;
    return InsertItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // LVM_GETITEMTEXT gives the length copied: grow the buffer until the text fits
    CString text;
    for (int size = 256;; size *= 2) {
        LVITEMA item = {};
        item.iSubItem = nSubItem;
        item.pszText = text.GetBuffer(size);
        item.cchTextMax = size;
        int n = (int)SendMessage(LVM_GETITEMTEXTA, nItem, (LPARAM)&item);
        text.ReleaseBuffer(n);
        // A result of size - 1 may be cut off, so it is fetched again. With 300 characters the
        // first round copies 255 and repeats; the second, with size 512, gets 300 and returns.
        if (n < size - 1)
            return text;
    }
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const char* lpszText)
{
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.pszText = (char*)lpszText;
    return (BOOL)SendMessage(LVM_SETITEMTEXTA, nItem, (LPARAM)&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // 0 stands for both a failed lookup and a stored 0.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item = {};
    item.state = nState;
    // Only the bits in nMask change. No item mask is needed, and nItem -1 applies the state to all
    // items.
    item.stateMask = nMask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, nItem, (LPARAM)&item);
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // pos is the index plus 1, so that item 0 differs from null. With items 0 and 4 selected the
    // walk starts at 1, returns 0 and sets 5, then returns 4 and sets 1 + -1 = 0, the end.
    int nItem = (int)(INT_PTR)pos - 1;
    pos = (POSITION)(INT_PTR)(1 + GetNextItem(nItem, LVNI_SELECTED));
    return nItem;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    lpRect->left = (LONG)nCode;  // the message takes the part wanted in the rectangle
    return (BOOL)SendMessage(LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info = {};
    info.pt = pt;
    // -1 when no item is at the point, which is in client coordinates; the flags then tell where
    // it lies.
    int n = (int)SendMessage(LVM_HITTEST, 0, (LPARAM)&info);
    if (pFlags)
        *pFlags = info.flags;
    return n;
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageList)
{
    // The old list may come back as a temporary object, so the pointer is not to be kept.
    return CImageList::FromHandle((HIMAGELIST)SendMessage(LVM_SETIMAGELIST, nImageList, (LPARAM)pImageList->GetSafeHandle()));
}
