#pragma once
// CDialogTabCtrl: a tab control whose pages are modeless child dialogs, shown one at a
// time in the area below the tabs.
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

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnSize(UINT nType, int cx, int cy);

protected:
    CImageList m_imageList;
    CPtrArray m_pages;  // owned
    int m_nCurrent = 0;

    void ShowOnly(int nIndex);
    DECLARE_MESSAGE_MAP()
};
