#pragma once
// A tree control that remembers each item's text and background colour and its
// italic, underline and strike-out flags; bold, grayed and highlighted are the
// control's own item states. It keeps the styles without painting them: the note
// tree builds on it until the toolkit's owner-drawn CTreeCtrlEx takes its place.
#include "framework/Map.h"
#include "framework/TreeCtrl.h"

class CItemStyleTreeCtrl : public CTreeCtrl
{
    DECLARE_DYNAMIC(CItemStyleTreeCtrl)
public:
    void SetItemColor(HTREEITEM hItem, COLORREF clr) { Style(hItem).clrText = clr; }
    void SetItemBkColor(HTREEITEM hItem, COLORREF clr) { Style(hItem).clrBack = clr; }
    void SetItemItalic(HTREEITEM hItem, BOOL bSet) { Style(hItem).bItalic = (BYTE)bSet; }
    void SetItemStrikeout(HTREEITEM hItem, BOOL bSet) { Style(hItem).bStrikeout = (BYTE)bSet; }
    void SetItemUnderline(HTREEITEM hItem, BOOL bSet) { Style(hItem).bUnderline = (BYTE)bSet; }
    void SetItemBold(HTREEITEM hItem, BOOL bSet) { SetItemState(hItem, bSet ? TVIS_BOLD : 0, TVIS_BOLD); }
    void SetItemGrayed(HTREEITEM hItem, BOOL bSet) { SetItemState(hItem, bSet ? TVIS_CUT : 0, TVIS_CUT); }
    void SetItemHighlighted(HTREEITEM hItem, BOOL bSet)
    { SetItemState(hItem, bSet ? TVIS_DROPHILITED : 0, TVIS_DROPHILITED); }

    // -1 (colours) or 0 (flags) for an item without a style of its own.
    COLORREF GetItemColor(HTREEITEM hItem) const { return Find(hItem).clrText; }
    COLORREF GetItemBkColor(HTREEITEM hItem) const { return Find(hItem).clrBack; }
    BOOL GetItemItalic(HTREEITEM hItem) const { return Find(hItem).bItalic; }
    BOOL GetItemStrikeout(HTREEITEM hItem) const { return Find(hItem).bStrikeout; }
    BOOL GetItemUnderline(HTREEITEM hItem) const { return Find(hItem).bUnderline; }
    BOOL GetItemBold(HTREEITEM hItem) const { return GetItemState(hItem, TVIS_BOLD) & TVIS_BOLD; }
    BOOL GetItemGrayed(HTREEITEM hItem) const { return GetItemState(hItem, TVIS_CUT) & TVIS_CUT; }
    BOOL GetItemHighlighted(HTREEITEM hItem) const
    { return GetItemState(hItem, TVIS_DROPHILITED) & TVIS_DROPHILITED; }

    // Forgets every item's style; called before the items are rebuilt.
    void RemoveAllItemStyles() { m_mapStyles.RemoveAll(); }

private:
    struct ItemStyle
    {
        COLORREF clrText = (COLORREF)-1;
        COLORREF clrBack = (COLORREF)-1;
        BYTE bItalic = 0;
        BYTE bStrikeout = 0;
        BYTE bUnderline = 0;
    };
    ItemStyle& Style(HTREEITEM hItem) { return m_mapStyles[hItem]; }
    ItemStyle Find(HTREEITEM hItem) const
    {
        ItemStyle style;
        m_mapStyles.Lookup(hItem, style);
        return style;
    }

    CMap<HTREEITEM, HTREEITEM, ItemStyle, const ItemStyle&> m_mapStyles;
};
