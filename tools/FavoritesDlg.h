#pragma once
// File > Favorites: the user's favourite documents in a grid with size and dates; Open
// chooses one, Add File and Remove change the list (the frame writes it after the dialog).
#include "framework/StringArray.h"
#include "toolkit/BasedGridDlg.h"
#include "toolkit/ButtonST.h"

class CFavoritesDlg : public CBasedGridDlg
{
    DECLARE_DYNAMIC(CFavoritesDlg)
public:
    // The list is the application's favourites unless one is given.
    explicit CFavoritesDlg(CWnd* pParent = nullptr, CStringArray* pFavorites = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void FillGrid() override;
    void UpdateButtons() override;
    void OnOK() override;
    void OnAddFile();
    void OnRemove();

    // Rows 1.. for the non-empty paths, item data the path's index; the six columns of both dialogs.
    static void FillFileRows(CGridCtrl& grid, const CStringArray& aPaths);
    static void SetFileColumns(CStringArray& aColumns);

    CStringArray& m_aFavorites;
    CString m_strChosenPath;
    CButtonST m_btnOpen, m_btnClose, m_btnAdd, m_btnRemove;

    // The file to add; tests put their own chooser in its place.
    static BOOL (*s_pfnChooseFile)(CString& strPath);

protected:
    DECLARE_MESSAGE_MAP()
};
