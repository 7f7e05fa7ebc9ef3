/*
 * Lets a menu paint its own items: each item's data points to a record holding text, flags,
 * command id and image choice, and measuring and drawing read that record together with the state
 * Windows passes in. An image comes either from a list tied to the one record or from a store
 * shared by the whole class, and one field of the record decides which. Look, icon size and shared
 * images are class-wide, while check-mark bitmaps, image background and emboss choice belong to a
 * single menu. Items are measured before they are drawn, and both steps derive their offsets from
 * the same look and icon size.
 */
#pragma once
// BCMenu: an owner-drawn menu. Every popup item carries a BCMenuData record (its item
// data) with the item's text and image; items are drawn in the classic or the XP look
// with the image of the toolbar button that has the same command.
#include <windows.h>
#include "framework/Array.h"
#include "framework/Bitmap.h"
#include "framework/DC.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/String.h"

class CWnd;

// Each channel moved towards white (or black) by a factor in (0, 1]; any other factor
// leaves the colour unchanged.
COLORREF BlendToWhite(COLORREF cr, double factor);
COLORREF BlendToBlack(COLORREF cr, double factor);

// 0 Windows 9x below 4, 2 Windows 95, 3 Windows 98, 4 Windows Me, 5 NT 4, 6 Windows 2000,
// 7 Windows XP, 1 any other NT-family version.
int GetWindowsVersionCode();
// The current theme of the user is "Windows Classic.theme" (read once).
BOOL IsClassicThemeActive();

// Copying is deleted because the record holds raw pointers to its text and its image list, which
// two copies would otherwise share. The item data of a menu item is the address of such a record,
// so a record must stay at its address for as long as an item refers to it.
class BCMenuData
{
public:
    BCMenuData() = default;
    ~BCMenuData();
    BCMenuData(const BCMenuData&) = delete;
    BCMenuData& operator=(const BCMenuData&) = delete;

    void SetNarrowText(const char* lpszText);  // converted with the ANSI code page
    void SetWideText(const wchar_t* lpszText);  // null clears
    CString GetNarrowText() const;
    // Hands out the record's own buffer, which is null while no text is set. The measuring and
    // drawing code replaces null with an empty string before using it.
    const wchar_t* GetWideText() const { return m_szMenuText; }

    // May hold tabs: drawing puts the part before the first tab on the left and the part after the
    // last tab, normally the shortcut, on the right.
    wchar_t* m_szMenuText = nullptr;
    // Read only when m_nImageSource is 0 or more and m_pOwnList is set.
    int m_nOwnListIndex = -1;  // image in m_pOwnList
    // Read only while m_nImageSource is negative. A record that names an own image never falls
    // back to this index, even if its own list is null.
    int m_nSharedIndex = -1;   // image in the shared store
    // Selects between the two indexes above: GetItemImage takes the shared store for a negative
    // value and the own list for 0 or more.
    int m_nImageSource = -1;   // -1 no own image, else the bitmap id (0: copied from a list)
    // Drawing takes only MF_SEPARATOR from here. Whether the item is checked, greyed or selected
    // comes from the itemState of each draw call.
    UINT nFlags = 0;
    UINT_PTR nID = 0;          // command id, a popup's submenu handle, 0 for a separator
    BOOL m_bSynced = FALSE;
    // With more than two images, the XP look treats image 0 as the normal picture and the ones
    // after it as its variants for other item states.
    CImageList* m_pOwnList = nullptr;
    void* pContext = nullptr;
};

class BCMenu : public CMenu
{
    DECLARE_DYNAMIC(BCMenu)
public:
    BCMenu();
    ~BCMenu() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    BOOL MenuChar(UINT nChar, UINT nFlags, LRESULT& result) override;
    void OnPopupInitialized() override;
    virtual BOOL LoadMenu(UINT nIDResource);
    virtual BOOL LoadMenuByName(const char* lpszResourceName);
    virtual BOOL DestroyMenu();
    // Builds the menu from a menu template in memory (the format of RT_MENU resources).
    BOOL LoadMenuIndirect(const void* lpMenuTemplate);

    // Texts, by position (MF_BYPOSITION: the record index) or by command.
    BOOL SetMenuText(UINT nID, const char* lpszText, UINT nFlags);
    BOOL GetMenuText(UINT nID, CString& strText, UINT nFlags);

    // Appending and inserting; bitmap ids name toolbar resources (-1 none).
    BOOL AppendOwnerDrawnW(const wchar_t* lpszText, UINT nFlags, UINT_PTR nID, int nBitmapID);
    BOOL AppendOwnerDrawnA(const char* lpszText, UINT nFlags, UINT_PTR nID, int nBitmapID);
    // Same work as AppendOwnerDrawnW with the flags and id first, the argument order of
    // CMenu::AppendMenu. Without a bitmap id the default of -1 asks for no toolbar image.
    BOOL AppendItemW(UINT nFlags, UINT_PTR nID, const wchar_t* lpszText, int nBitmapID = -1) { return AppendOwnerDrawnW(lpszText, nFlags, nID, nBitmapID); }
    BOOL AppendItemA(UINT nFlags, UINT_PTR nID, const char* lpszText, int nBitmapID = -1) { return AppendOwnerDrawnA(lpszText, nFlags, nID, nBitmapID); }
    BOOL AppendOwnerDrawnListW(const wchar_t* lpszText, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex);
    BOOL AppendOwnerDrawnListA(const char* lpszText, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex);
    // Argument-order wrapper again, here for an image taken from a list by index instead of a
    // toolbar resource.
    BOOL AppendItemListW(UINT nFlags, UINT_PTR nID, const wchar_t* lpszText, CImageList* pList, int nIndex) { return AppendOwnerDrawnListW(lpszText, nFlags, nID, pList, nIndex); }
    BOOL AppendItemListA(UINT nFlags, UINT_PTR nID, const char* lpszText, CImageList* pList, int nIndex) { return AppendOwnerDrawnListA(lpszText, nFlags, nID, pList, nIndex); }
    BOOL AppendItemBitmapW(UINT nFlags, UINT_PTR nID, const wchar_t* lpszText, CBitmap* pBitmap);
    BOOL AppendItemBitmapA(UINT nFlags, UINT_PTR nID, const char* lpszText, CBitmap* pBitmap);
    BCMenu* AppendPopupW(const wchar_t* lpszText);
    BCMenu* AppendPopupA(const char* lpszText);
    BOOL InsertOwnerDrawnW(UINT nPosition, const wchar_t* lpszText, UINT nFlags, UINT_PTR nID, int nBitmapID);
    BOOL InsertOwnerDrawnA(UINT nPosition, const char* lpszText, UINT nFlags, UINT_PTR nID, int nBitmapID);
    // The inserting counterpart of AppendItemW: the position stays in front and only the text
    // moves behind the flags and id.
    BOOL InsertItemW(UINT nPosition, UINT nFlags, UINT_PTR nID, const wchar_t* lpszText, int nBitmapID = -1) { return InsertOwnerDrawnW(nPosition, lpszText, nFlags, nID, nBitmapID); }
    BOOL InsertItemA(UINT nPosition, UINT nFlags, UINT_PTR nID, const char* lpszText, int nBitmapID = -1) { return InsertOwnerDrawnA(nPosition, lpszText, nFlags, nID, nBitmapID); }
    BOOL InsertOwnerDrawnListW(UINT nPosition, const wchar_t* lpszText, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex);
    BOOL InsertOwnerDrawnListA(UINT nPosition, const char* lpszText, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex);
    BOOL InsertItemListW(UINT nPosition, UINT nFlags, UINT_PTR nID, const wchar_t* lpszText, CImageList* pList, int nIndex) { return InsertOwnerDrawnListW(nPosition, lpszText, nFlags, nID, pList, nIndex); }
    BOOL InsertItemListA(UINT nPosition, UINT nFlags, UINT_PTR nID, const char* lpszText, CImageList* pList, int nIndex) { return InsertOwnerDrawnListA(nPosition, lpszText, nFlags, nID, pList, nIndex); }
    BOOL InsertItemBitmapW(UINT nPosition, UINT nFlags, UINT_PTR nID, const wchar_t* lpszText, CBitmap* pBitmap);
    BOOL InsertItemBitmapA(UINT nPosition, UINT nFlags, UINT_PTR nID, const char* lpszText, CBitmap* pBitmap);

    // Modifying every item of a command.
    BOOL ModifyOwnerDrawnW(const wchar_t* lpszText, UINT_PTR nID, int nBitmapID);
    BOOL ModifyOwnerDrawnA(const char* lpszText, UINT_PTR nID, int nBitmapID);
    BOOL ModifyOwnerDrawnListW(const wchar_t* lpszText, UINT_PTR nID, CImageList* pList, int nIndex);
    BOOL ModifyOwnerDrawnListA(const char* lpszText, UINT_PTR nID, CImageList* pList, int nIndex);
    BOOL ModifyOwnerDrawnBitmapW(const wchar_t* lpszText, UINT_PTR nID, CBitmap* pBitmap);
    BOOL ModifyOwnerDrawnBitmapA(const char* lpszText, UINT_PTR nID, CBitmap* pBitmap);
    BOOL ModifyOwnerDrawnSwatchW(const wchar_t* lpszText, UINT_PTR nID, COLORREF crFill, COLORREF crBorder, int nHatchStyle, const CSize* pSwatchSize);
    BOOL ModifyOwnerDrawnSwatchA(const char* lpszText, UINT_PTR nID, COLORREF crFill, COLORREF crBorder, int nHatchStyle, const CSize* pSwatchSize);
    BOOL ModifyOwnerDrawnByTextW(const wchar_t* lpszNewText, const wchar_t* lpszOldText, int nBitmapID);
    BOOL ModifyOwnerDrawnByTextA(const char* lpszNewText, const char* lpszOldText, int nBitmapID);

    // Finding.
    BCMenu* GetSubmenuByTextW(const wchar_t* lpszText);
    BCMenu* GetSubmenuByTextA(const char* lpszText);
    int GetPositionByTextW(const wchar_t* lpszText);
    int GetPositionByTextA(const char* lpszText);
    static CMenu* FindSubmenuByText(CMenu* pMenu, const char* lpszText);
    BCMenuData* FindRecord(UINT_PTR nID);
    BCMenu* FindCommand(UINT_PTR nID, int& nPosition);
    BCMenuData* FindRecordByText(const wchar_t* lpszText);

    // Removing and deleting.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    int RemoveByTextW(const wchar_t* lpszText, int nExtraKind = 0);
    int RemoveByTextA(const char* lpszText, int nExtraKind = 0);
    int DeleteByTextW(const wchar_t* lpszText, int nExtraKind = 0);
    int DeleteByTextA(const char* lpszText, int nExtraKind = 0);

    // Images.
    BOOL LoadToolbar(UINT nToolbarID);
    BOOL LoadToolbars(const UINT* pToolbarIDs, int nCount);
    BOOL AddFromToolBar(CWnd* pToolBar, int nBitmapID);
    int AddToSharedImages(CImageList* pSource, int nIndex, UINT_PTR nID);
    static int FindSharedImage(UINT_PTR nID);
    // Tells the XP look whether the entries at nIndex + 1 to nIndex + 3 are variants of the image
    // at nIndex. Without them it draws the plain image and computes the disabled form on the spot.
    static BOOL HasDerivedImages(int nIndex);
    BOOL AddBitmapResourceToList(CImageList* pList, int nBitmapID);
    static BOOL CopyImageToList(CImageList* pSource, int nIndex, CImageList* pDest);
    static BOOL GetToolbarButtonImage(UINT_PTR nID, UINT nToolbarID, int& nImage);
    // The drawing code passes in an empty CBitmap that it owns and then reads the image from that
    // bitmap's origin, at the current icon size.
    static void GetImageBitmap(CDC* pDC, CImageList* pList, int nIndex, CBitmap& bitmap);
    static void LightenBitmap(CBitmap& bitmap);
    static void ShadowBitmap(CBitmap& bitmap);
    // Changes the bitmap in place, so pass a temporary copy of an image and not one that is needed
    // again in colour.
    static void GreyBitmap(CBitmap& bitmap, COLORREF crBackground);
    static void ReplaceSilverWithFace(CBitmap& bitmap);
    void MakeColourSwatch(CDC* pDC, CBitmap& bitmap, int nSwatchWidth, int nSwatchHeight, int nIconWidth, int nIconHeight,
                          COLORREF crFill, COLORREF crBorder, int nHatchStyle);
    static CImageList* GetSharedImages();
    static INT_PTR GetSharedImageCount();
    static UINT_PTR GetSharedImageId(INT_PTR nIndex);
    // Decides in the classic look whether a disabled image is greyed in its own shades or reduced
    // to a two-colour emboss.
    static BOOL IsHighColor();

    BOOL SetCheckmarkBitmaps(int nUnselectedID, int nSelectedID);
    // The separate flag records that a colour was chosen, since no COLORREF value is free to mean
    // "unset"; even the default silver could be a deliberate choice.
    void SetImageBackground(COLORREF cr) { m_crImageBackground = cr; m_bImageBackgroundSet = TRUE; }
    // Drops only the flag. The last colour stays in m_crImageBackground but no longer counts as
    // set.
    void ClearImageBackground() { m_bImageBackgroundSet = FALSE; }
    // Sends disabled images through DrawEmbossedDib. In the classic look this takes priority over
    // greying; in the XP look it applies only to images without a ready-made disabled variant.
    void EnableDibEmboss() { m_bDibEmboss = TRUE; }
    void DisableDibEmboss() { m_bDibEmboss = FALSE; }

    // Class-wide look and sizes.
    static void SetIconSize(int nWidth, int nHeight);
    static CSize GetIconSize();
    static void SetDrawMode(int nMode);
    static int GetActiveDrawMode();
    // Mode 1 is the XP look and any other mode the classic one. DrawItem still uses the classic
    // look on a palette device, whatever this returns.
    static BOOL IsXPLookActive() { return GetActiveDrawMode() == 1; }
    static BOOL IsXPThemedSystem();
    static BOOL HasNewShell();
    // Matches the drawing: the classic look paints the highlight bar under a greyed item too,
    // while the XP look ignores the selection of a greyed item when it fills the background.
    static BOOL GetDisabledSelectable() { return !IsXPLookActive(); }

    // Helpers the host windows forward their menu messages to.
    static BOOL IsTrackedMenu(CMenu* pMenu);
    static BOOL IsTrackedMenuHandle(HMENU hMenu);
    static void UpdateMenuBeforePopup(CMenu* pMenu);
    static LRESULT FindMnemonic(UINT nChar, UINT nFlags, CMenu* pMenu);
    // Where a window's context menu opens: the message's point, or for one asked for from the
    // keyboard (-1, -1) the top-left corner of the focused window inside it (else its own).
    static CPoint ContextMenuPoint(CWnd* pWnd, CPoint point);

    void SynchronizeItems();
    INT_PTR GetRecordCount() const { return m_MenuList.GetSize(); }
    // The index must lie between 0 and GetRecordCount() - 1. The menu keeps ownership, so the
    // caller must not delete the record.
    BCMenuData* GetRecord(INT_PTR nIndex) const { return m_MenuList.GetAt(nIndex); }

    // The two looks and their pieces.
    void DrawItemClassic(LPDRAWITEMSTRUCT lpDIS);
    void DrawItemXP(LPDRAWITEMSTRUCT lpDIS);
    void DrawClassicCheck(CDC* pDC, const CRect& rcCell, BOOL bSelected, BOOL bRadio);
    void DrawXPCheck(CDC* pDC, const CRect& rcCell, BOOL bRadio, COLORREF crHighlight, BOOL bSelected);
    static void DrawRadioDot(CDC* pDC, int x, int y, COLORREF cr);
    static void DrawCheckGlyph(CDC* pDC, int x, int y, COLORREF cr, BOOL bNarrow);
    static void DrawEmbossedMask(CDC* pDC, int x, int y, int nWidth, int nHeight, CBitmap& bitmap, int xSrc, int ySrc, COLORREF crBackground);
    static void DrawGreyed(CDC* pDC, int x, int y, int nWidth, int nHeight, CBitmap& bitmap, COLORREF crBackground);
    static void DrawEmbossedDib(HDC hDC, int x, int y, int nWidth, int nHeight, CBitmap& bitmap, int xSrc, int ySrc, COLORREF crBackground);

protected:
    CArray<BCMenuData*, BCMenuData*> m_MenuList;   // item records, owned
    CArray<HMENU, HMENU> m_SubMenus;                // popups appended or inserted here
    COLORREF m_crImageBackground = RGB(192, 192, 192);
    // FALSE means that m_crImageBackground holds just its default or a colour that was cleared
    // again.
    BOOL m_bImageBackgroundSet = FALSE;
    BOOL m_bDibEmboss = FALSE;
    // Image 0 is drawn for an unselected checked item and image 1 for a selected one, so the order
    // of the two images matters.
    CImageList* m_pCheckmarks = nullptr;
    BOOL m_bCheckmarksShared = FALSE;
    // Drawing only tests whether this is above 0; the id itself does not index m_pCheckmarks. It
    // counts for selected items alone.
    int m_nSelectedCheckID = -1;
    // A value above 0 turns on the check-mark bitmap for checked items in either selection state,
    // provided the item has no image of its own.
    int m_nUnselectedCheckID = -1;
    BOOL m_bIconImages = FALSE;
    BOOL m_bTopLevelLoaded = FALSE;

    BCMenu* NewSubmenu();
    BCMenuData* NewRecord(const wchar_t* lpszText, UINT nFlags, UINT_PTR nID);
    void AttachSharedImage(BCMenuData* pData, UINT_PTR nID, int nBitmapID);
    BOOL InsertRecordByPosition(UINT nPosition, const wchar_t* lpszText, UINT nFlags, UINT_PTR nID, int nBitmapID, CImageList* pList, int nIndex, BOOL bListForm);
    BOOL ModifyCommand(const wchar_t* lpszText, UINT_PTR nID, int nBitmapID, CImageList* pList, int nIndex, BOOL bListForm);
    BCMenu* FindNextCommand(UINT_PTR nID, int& nPosition, CArray<HMENU, HMENU>& visitedMenus, CArray<int, int>& visitedPositions);
    BOOL RemoveOrDelete(UINT nPosition, UINT nFlags, BOOL bDelete);
    int RemoveOrDeleteByText(const wchar_t* lpszText, int nExtraKind, BOOL bDelete);
    void AlignShortcuts();
    int GetTopLevelStart();
    void RefreshTopLevelTexts();
    BCMenuData* NewOwnerDrawnItem(int nPosition, UINT nFlags, UINT_PTR nID, const CString& strText);
    BOOL ReloadOwnList(BCMenuData* pData, int nBitmapID, int nImage);
    // Returns FALSE and leaves both output arguments untouched when the record has no usable
    // image, so callers initialise them first. The list returned is borrowed.
    BOOL GetItemImage(BCMenuData* pData, CImageList*& pList, int& nIndex) const;
    static void ForgetTracked(HMENU hMenu);
};
