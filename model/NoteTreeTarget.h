// The tree control that shows a folder's notes, as the note model sees it.
// The note tree implements it over its colour-and-font tree control; the model
// fills it through FillTreeCtrl without knowing about windows.
#pragma once

#include "framework/String.h"
#include <commctrl.h>

class XMLelement;

// What a note's properties make of its item, read before the item is made:
// the setters called after the insert then set the same again.
struct CNoteItemLook
{
    // TVIS_EXPANDED, TVIS_BOLD, TVIS_CUT, TVIS_DROPHILITED and the check's state image
    UINT nState = 0;
    int nImage = 0;
    // -1: no colour of the note's own
    COLORREF clrText = static_cast<COLORREF>(-1);
    COLORREF clrBack = static_cast<COLORREF>(-1);
    BOOL bItalic = FALSE;
    BOOL bUnderline = FALSE;
    BOOL bStrikeout = FALSE;
};

class CNoteTreeTarget
{
public:
    virtual ~CNoteTreeTarget() = default;

    // A new last child of hParent (TVI_ROOT for the top) carrying the note as
    // its item data, not drop-highlighted; a target may insert it with its look.
    virtual HTREEITEM InsertNoteItem(const CString& strText, HTREEITEM hParent,
                                     XMLelement* pNote, const CNoteItemLook& look) = 0;
    // TRUE when InsertNoteItem gives the item its whole look: then only the
    // selection and the expansion follow, not the setters of the look.
    virtual BOOL InsertsWholeLook() const { return FALSE; }
    virtual void SelectItem(HTREEITEM hItem) = 0;
    virtual void SetCheck(HTREEITEM hItem, BOOL bChecked) = 0;
    virtual void SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) = 0;
    virtual void Expand(HTREEITEM hItem, BOOL bExpand) = 0;
    virtual void SetItemColor(HTREEITEM hItem, COLORREF clr) = 0;
    virtual void SetItemBkColor(HTREEITEM hItem, COLORREF clr) = 0;
    virtual void SetItemBold(HTREEITEM hItem, BOOL bSet) = 0;
    virtual void SetItemItalic(HTREEITEM hItem, BOOL bSet) = 0;
    virtual void SetItemUnderline(HTREEITEM hItem, BOOL bSet) = 0;
    virtual void SetItemStrikeout(HTREEITEM hItem, BOOL bSet) = 0;
    virtual void SetItemGrayed(HTREEITEM hItem, BOOL bSet) = 0;
    virtual void SetItemHighlighted(HTREEITEM hItem, BOOL bSet) = 0;
};

// Adds the note and its sub-notes below hParent. Hidden notes are left out
// unless bShowHidden; with bKeepChecks the check boxes are not touched.
void FillTreeCtrl(CNoteTreeTarget& tree, XMLelement* pNote, HTREEITEM hParent,
                  BYTE bKeepChecks, BYTE bShowHidden);
