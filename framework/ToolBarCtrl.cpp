/*
 * Creates the toolbar window and handles the calls that need a resource module or an image list.
 * Create must succeed first, because the other methods here send messages to that window. The
 * image list setters hand back the list the control held before.
 */
#include "framework/ToolBarCtrl.h"
#include "framework/CommonControls.h"
#include "framework/ImageList.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxInitCommonControls(ICC_BAR_CLASSES);
    if (!CWnd::Create(TOOLBARCLASSNAMEA, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The control must know the size of TBBUTTON before bitmaps or buttons are added, so this
    // comes right after creation.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

int CToolBarCtrl::AddBitmap(int nNumButtons, UINT nBitmapID)
{
    // With a module given, nBitmapID is read as a resource id; with a null one it would be a
    // bitmap handle.
    TBADDBITMAP bitmap = { AfxGetResourceHandle(), nBitmapID };
    return (int)SendMessage(TB_ADDBITMAP, nNumButtons, (LPARAM)&bitmap);
}

CImageList* CToolBarCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TB_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CToolBarCtrl::GetImageList() const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TB_GETIMAGELIST));
}

CImageList* CToolBarCtrl::SetHotImageList(CImageList* pImageList)
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TB_SETHOTIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* pImageList)
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TB_SETDISABLEDIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}
