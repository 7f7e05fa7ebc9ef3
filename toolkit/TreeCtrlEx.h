#pragma once
// A tree control whose items each carry their own text and background colours, font
// and italic, underline and strike-out flags, beside the bold, grayed and highlighted states.
#include "framework/Map.h"
#include "framework/TreeCtrl.h"

class CDC;

// One item's style; a colour of -1 means the default, an empty face name no own font.
struct Color_Font
{
    COLORREF clrText = (COLORREF)-1;
    COLORREF clrBack = (COLORREF)-1;
    LOGFONTA lfFont = {};
    BYTE bItalic = 0;
    BYTE bStrikeout = 0;
    BYTE bUnderline = 0;
};

class CTreeCtrlEx : public CTreeCtrl
{
    DECLARE_DYNAMIC(CTreeCtrlEx)
public:
    // The background of items without their own: TRUE and the current folder's own colour,
    // or FALSE when the folder uses the default. The note tree's owner installs it.
    typedef BOOL (*FolderBackgroundHook)(COLORREF& clrFolder);
    static FolderBackgroundHook s_pfnFolderBackground;

    CTreeCtrlEx();
    ~CTreeCtrlEx() override;

    void SetItemColor(HTREEITEM hItem, COLORREF clr) { Record(hItem).clrText = clr; }
    void SetItemBkColor(HTREEITEM hItem, COLORREF clr) { Record(hItem).clrBack = clr; }
    void SetItemItalic(HTREEITEM hItem, BOOL bItalic) { Record(hItem).bItalic = (BYTE)bItalic; }
    void SetItemStrikeout(HTREEITEM hItem, BOOL bStrikeout) { Record(hItem).bStrikeout = (BYTE)bStrikeout; }
    void SetItemUnderline(HTREEITEM hItem, BOOL bUnderline) { Record(hItem).bUnderline = (BYTE)bUnderline; }
    void SetItemFont(HTREEITEM hItem, const LOGFONTA& lf) { Record(hItem).lfFont = lf; }
    // The colours and flags of a new item in one go.
    void SetItemStyle(HTREEITEM hItem, COLORREF clrText, COLORREF clrBack, BOOL bItalic, BOOL bUnderline,
                      BOOL bStrikeout);
    COLORREF GetItemColor(HTREEITEM hItem) const;
    COLORREF GetItemBkColor(HTREEITEM hItem) const;
    BOOL GetItemItalic(HTREEITEM hItem) const;
    BOOL GetItemStrikeout(HTREEITEM hItem) const;
    BOOL GetItemUnderline(HTREEITEM hItem) const;
    BOOL GetItemFont(HTREEITEM hItem, LOGFONTA* pFont) const;

    void SetItemBold(HTREEITEM hItem, BOOL bBold) { SetItemState(hItem, bBold ? TVIS_BOLD : 0, TVIS_BOLD); }
    void SetItemGrayed(HTREEITEM hItem, BOOL bGrayed) { SetItemState(hItem, bGrayed ? TVIS_CUT : 0, TVIS_CUT); }
    void SetItemHighlighted(HTREEITEM hItem, BOOL bOn) { SetItemState(hItem, bOn ? TVIS_DROPHILITED : 0, TVIS_DROPHILITED); }
    UINT GetItemBold(HTREEITEM hItem) const { return GetItemState(hItem, TVIS_BOLD); }
    UINT GetItemGrayed(HTREEITEM hItem) const { return GetItemState(hItem, TVIS_CUT); }
    UINT GetItemHighlighted(HTREEITEM hItem) const { return GetItemState(hItem, TVIS_DROPHILITED); }

    // Forgets every item's style (before the items are filled anew).
    void RemoveAllItemStyles() { m_mapColorFont.RemoveAll(); }
    // Draws the control and, over it, every visible item's text in its style, through one
    // off-screen bitmap, into the clip box of pDC.
    void DrawTree(CDC* pDC);

protected:
    Color_Font& Record(HTREEITEM hItem);
    void DrawItemText(CDC* pDC, HTREEITEM hItem);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    CMap<HTREEITEM, HTREEITEM, Color_Font, const Color_Font&> m_mapColorFont;

    // "Settings"/"treeFont", shared by every tree while one exists.
    static LOGFONTA* s_pTreeFont;
    static int s_nInstances;
};
