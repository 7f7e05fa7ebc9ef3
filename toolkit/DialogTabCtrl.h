#pragma once
// CDialogTabCtrl: a tab control whose pages are modeless child dialogs, shown one at a
// time in the area below the tabs. The pages may be children of the control or, as the
// pages of a box are, its siblings: then the box's Tab walk runs through the shown page.
#include "framework/Dialog.h"
#include "framework/ImageList.h"
#include "framework/PtrArray.h"
#include "framework/TabCtrl.h"

class CDialogTabCtrl : public CTabCtrl
{
public:
    CDialogTabCtrl() = default;
    ~CDialogTabCtrl() override;

    // Inserts a tab at the position; the page goes to the end of the page list.
    void AddPage(int nPosition, const char* lpszCaption, int nImage, CDialog* pPage);
    // Inserts a tab and its page at the same position.
    void InsertPage(int nPosition, const char* lpszCaption, int nImage, CDialog* pPage);
    void InitPages();
    // The tabs' images: 16 x 16 from the bitmap, its background colour shown as the button face.
    BOOL LoadImageList(UINT nBitmapID);
    void ArrangePages();
    void SelectPage(int nIndex);
    int GetCurrentPage() const { return m_nCurrent; }
    CDialog* GetPage(int nIndex) const;
    int GetPageCount() const { return (int)m_pages.GetSize(); }
    // The box's page keys, from any of its controls: Ctrl+Tab and Ctrl+PgDn show the next
    // page, Ctrl+Shift+Tab and Ctrl+PgUp the previous one, round the ends; Tab and Shift+Tab
    // from a multi-line edit of a page walk on through the box. TRUE when used.
    BOOL TranslatePageKey(const MSG* pMsg);

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnSize(UINT nType, int cx, int cy);
    // The selection moved, by a click or by the arrow keys on the tabs: its page shows.
    void OnSelChange(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    CImageList m_imageList;
    static BOOL IsMultiLineEdit(HWND hWnd);
    CPtrArray m_pages;  // owned
    int m_nCurrent = 0;

    // A new page: a control parent, so that a box's dialog keys walk into it.
    void TakePage(CDialog* pPage);
    // Places the page at a rectangle of the control's client area.
    void PlacePage(CDialog* pPage, int x, int y, int cx, int cy, HWND hInsertAfter, UINT nFlags);
    void ShowOnly(int nIndex);
    // Hides the current page and shows the one at the index, the focus left where it is.
    void ShowPage(int nIndex);
    DECLARE_MESSAGE_MAP()
};
