#pragma once
// The note picker of the dialogs that choose a note: a styled tree control with the note
// icons and check-box images, filled with a folder's notes, that selects the item under
// a right click.
#include "framework/ImageList.h"
#include "model/NoteTreeTarget.h"
#include "toolkit/TreeCtrlEx.h"

class CXMLTreeCtrl : public CTreeCtrlEx, public CNoteTreeTarget
{
    DECLARE_DYNAMIC(CXMLTreeCtrl)
public:
    // The note icons of bitmap 152 and the check boxes of bitmap 151.
    void InitImageLists();
    // The selected item's check box flips: state image 1 becomes 2, any other 1.
    void ToggleCheck();

    HTREEITEM InsertNoteItem(const CString& strText, HTREEITEM hParent, XMLelement* pNote,
                             const CNoteItemLook& look) override;
    void SelectItem(HTREEITEM hItem) override { CTreeCtrlEx::SelectItem(hItem); }
    void SetCheck(HTREEITEM hItem, BOOL bChecked) override { CTreeCtrlEx::SetCheck(hItem, bChecked); }
    void SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) override
    { CTreeCtrlEx::SetItemImage(hItem, nImage, nSelectedImage); }
    void Expand(HTREEITEM hItem, BOOL bExpand) override { CTreeCtrlEx::Expand(hItem, bExpand ? TVE_EXPAND : TVE_COLLAPSE); }
    void SetItemColor(HTREEITEM hItem, COLORREF clr) override { CTreeCtrlEx::SetItemColor(hItem, clr); }
    void SetItemBkColor(HTREEITEM hItem, COLORREF clr) override { CTreeCtrlEx::SetItemBkColor(hItem, clr); }
    void SetItemBold(HTREEITEM hItem, BOOL bSet) override { CTreeCtrlEx::SetItemBold(hItem, bSet); }
    void SetItemItalic(HTREEITEM hItem, BOOL bSet) override { CTreeCtrlEx::SetItemItalic(hItem, bSet); }
    void SetItemUnderline(HTREEITEM hItem, BOOL bSet) override { CTreeCtrlEx::SetItemUnderline(hItem, bSet); }
    void SetItemStrikeout(HTREEITEM hItem, BOOL bSet) override { CTreeCtrlEx::SetItemStrikeout(hItem, bSet); }
    void SetItemGrayed(HTREEITEM hItem, BOOL bSet) override { CTreeCtrlEx::SetItemGrayed(hItem, bSet); }
    void SetItemHighlighted(HTREEITEM hItem, BOOL bSet) override { CTreeCtrlEx::SetItemHighlighted(hItem, bSet); }

protected:
    void OnRClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CImageList m_imageList;
    CImageList m_stateImageList;
};
