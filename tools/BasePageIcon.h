#pragma once
// One page of the icon picker: a list of note icons (indexes into g_imgNoteIcons) and the
// buttons its resource holds: the recent icons, the favourites, a category, all icons, or
// the custom icon files of "Icons\".
#include "framework/Array.h"
#include "framework/ListCtrl.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

typedef CArray<UINT, UINT> CIconIndexArray;

class CBasePageIcon : public CBaseDlg
{
    DECLARE_DYNAMIC(CBasePageIcon)
public:
    CBasePageIcon(int nChosenIcon, int nFirstIcon, int nLastIcon, UINT nIDTemplate, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The chosen icon becomes the selected item's icon, -1 without one.
    void OnOK() override;

    void OnAddToFavorites();
    void OnRemove();
    void OnMoveUp();
    void OnMoveDown();
    void OnAddIcon();
    void OnAlterIcon();
    // The list again from g_aFavoriteIcons.
    void FillFavorites();
    // After a change of "Icons\": the icon list rebuilt, every page given it, this list refilled.
    void Reload();

    // The icon of each item, in list order.
    void GetShownIcons(CIconIndexArray& aIcons) const;
    // Selects the item at nItem (clamped to the list) as the user's click would.
    void SelectItem(int nItem);

    CListCtrl m_list;
    CButtonST m_btnRemove, m_btnUp, m_btnDown, m_btnAdd, m_btnAlter, m_btnAddToFavorites;
    CIconIndexArray m_aRecentIcons;
    int m_nChosenIcon;
    int m_nFirstIcon, m_nLastIcon;  // -1: open end
    BOOL m_bRecentPage = FALSE, m_bFavoritesPage = FALSE, m_bCustomPage = FALSE;

protected:
    void FillList();
    void ShowIcons(const CIconIndexArray& aIcons);
    // The selected item, or -1 after telling the user to select one.
    int SelectedItemOrWarn();
    void MoveSelected(int nBy);
    // The shell's icon chooser on the remembered file; the new icon, or null (after a message
    // when the file holds no icon there).
    HICON PickIcon();
    void FinishChange(int nItem);
    void OnSize(UINT nType, int cx, int cy);
    void OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()
};

// The favourites of the open picker.
extern CIconIndexArray g_aFavoriteIcons;
extern CBasePageIcon* g_pFavoritesIconPage;
