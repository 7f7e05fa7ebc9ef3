/*
 * Gives the tree its two image lists, inserts items that carry their note as item data, flips the
 * selected item's check box and makes a right click move the selection. The tree uses image lists
 * held as members, so they live as long as the control object. InitImageLists needs the control's
 * window to exist, since it attaches them to it.
 */
#include "toolkit/XMLTreeCtrl.h"
#include "app/ImageHelpers.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CXMLTreeCtrl, CTreeCtrlEx)

BEGIN_MESSAGE_MAP(CXMLTreeCtrl, CTreeCtrlEx)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRClick)
END_MESSAGE_MAP()

void CXMLTreeCtrl::InitImageLists()
{
    COLORREF clrWindow = ::GetSysColor(COLOR_WINDOW);
    CreateImageListFromBitmap(IDB_NOTE_ICONS, m_imageList, 16, 16, ILC_COLOR24, 25, (COLORREF)-1, clrWindow);
    CreateImageListFromBitmap(IDB_TREE_CHECKBOXES, m_stateImageList, 16, 16, ILC_COLOR24, 3, (COLORREF)-1, clrWindow);
    SetImageList(&m_imageList, TVSIL_NORMAL);
    SetImageList(&m_stateImageList, TVSIL_STATE);
}

void CXMLTreeCtrl::ToggleCheck()
{
    HTREEITEM hItem = GetSelectedItem();
    if (!hItem)
        return;
    UINT nState = GetItemState(hItem, TVIS_STATEIMAGEMASK);
    // The state image index sits in bits 12 to 15: 0x1000 (index 1) becomes 0x2000 (index 2), and
    // 0x2000 or 0 becomes 0x1000.
    SetItemState(hItem, (nState & 0x1000) ? INDEXTOSTATEIMAGEMASK(2) : INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
}

HTREEITEM CXMLTreeCtrl::InsertNoteItem(const CString& strText, HTREEITEM hParent, XMLelement* pNote,
                                       const CNoteItemLook&)
{
    return InsertItem(TVIF_TEXT | TVIF_PARAM, strText, 0, 0, 0, 0, (LPARAM)pNote, hParent, TVI_LAST);
}

void CXMLTreeCtrl::OnRClick(NMHDR*, LRESULT* pResult)
{
    POINT pt = {};
    ::GetCursorPos(&pt);
    // HitTest works in client coordinates, while GetCursorPos returns screen ones.
    ScreenToClient(&pt);
    HTREEITEM hItem = HitTest(CPoint(pt));
    if (hItem)
        Select(hItem, TVGN_CARET);
    SetFocus();
    *pResult = 0;
}
