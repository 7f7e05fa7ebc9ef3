/*
 * Creates the tab control window and holds the wrappers that build an item or turn image list
 * handles into objects.
 */
#include "framework/TabCtrl.h"
#include "framework/CommonControls.h"
#include "framework/ImageList.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxInitCommonControls(ICC_TAB_CLASSES);
    return CWnd::Create(WC_TABCONTROLA, nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, const char* lpszItem, int nImage, LPARAM lParam)
{
    // nMask decides which fields the control reads; the 0 passed for an image or lParam is ignored
    // unless its TCIF_ flag is set.
    TCITEMA item = {};
    item.mask = nMask;
    item.pszText = (char*)lpszItem;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(nItem, &item);
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TCM_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TCM_GETIMAGELIST));
}
