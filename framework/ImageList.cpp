/*
 * Ties CImageList objects to HIMAGELIST handles through one handle map. The Create overloads all
 * end in Attach, which records the object as the permanent one for its handle, and destruction
 * goes back through Detach. Objects made by FromHandle only borrow their handle.
 */
#include "framework/ImageList.h"
#include "framework/Bitmap.h"
#include "framework/DC.h"
#include "framework/HandleMap.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

static CHandleMap<HIMAGELIST, CImageList>& ImageListMap()
{
    // Allocated on first use and never deleted, so the map still exists when static CImageList
    // objects are destroyed at exit.
    static auto* map = new CHandleMap<HIMAGELIST, CImageList>;
    return *map;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    return ImageListMap().FromHandle(hImageList, [](HIMAGELIST h) {
        CImageList* p = new CImageList;
        // Set directly and not through Attach, which would record the temporary as permanent.
        p->m_hImageList = h;
        return p;
    });
}

void CImageList::DeleteTempMap()
{
    // The destructor destroys whatever list the object holds, so the borrowed handle is cleared
    // first.
    ImageListMap().DeleteTemp([](CImageList* p) { p->m_hImageList = nullptr; });
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // Refusing null lets the Create overloads pass on a failed ImageList_ call as FALSE.
    if (!hImageList || m_hImageList)
        return FALSE;
    m_hImageList = hImageList;
    ImageListMap().SetPermanent(hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    if (h)
        ImageListMap().RemoveHandle(h, this);
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    // Detached first, so the map has no entry for a handle that is about to die. With nothing
    // attached h is null and the result is FALSE.
    HIMAGELIST h = Detach();
    return h && ImageList_Destroy(h);
}

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Attach(ImageList_LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask,
                                       IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::Create(CImageList* pImageList)
{
    return Attach(ImageList_Duplicate(pImageList->GetSafeHandle()));
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Add(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(), (HBITMAP)pbmMask->GetSafeHandle());
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(), crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Replace(m_hImageList, nImage, (HBITMAP)pbmImage->GetSafeHandle(),
                             (HBITMAP)pbmMask->GetSafeHandle());
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}
