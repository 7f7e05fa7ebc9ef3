#include "editors/VelmoraSrvrItem.h"
#include "editors/VelmoraCntrItem.h"
#include "framework/DC.h"
#include "model/VelmoraDoc.h"

IMPLEMENT_DYNAMIC(CVelmoraSrvrItem, CDocObjectServerItem)

CVelmoraSrvrItem::CVelmoraSrvrItem(CVelmoraDoc* pContainerDoc) : CDocObjectServerItem(pContainerDoc, TRUE) {}

CVelmoraDoc* CVelmoraSrvrItem::GetDocument() const
{
    return static_cast<CVelmoraDoc*>(CDocObjectServerItem::GetDocument());
}

void CVelmoraSrvrItem::Serialize(CArchive& ar)
{
    if (!IsLinkedItem())
        GetDocument()->Serialize(ar);
}

BOOL CVelmoraSrvrItem::OnDraw(CDC* pDC, CSize&)
{
    if (!pDC->GetSafeHdc())
        return FALSE;
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(kExtent, kExtent);
    CVelmoraDoc* pDoc = GetDocument();
    if (!pDoc)
        return FALSE;
    POSITION pos = pDoc->GetStartPosition();
    COleClientItem* pItem = pos ? pDoc->GetNextClientItem(pos) : nullptr;
    if (pItem && pItem->IsKindOf(RUNTIME_CLASS(CVelmoraCntrItem))) {
        CRect rect(10, 10, 1010, 1010);
        pItem->Draw(pDC, &rect, pItem->GetDrawAspect());
    }
    return TRUE;
}

BOOL CVelmoraSrvrItem::OnGetExtent(DVASPECT nDrawAspect, CSize& rSize)
{
    if (nDrawAspect != DVASPECT_CONTENT)
        return CDocObjectServerItem::OnGetExtent(nDrawAspect, rSize);
    rSize = CSize(kExtent, kExtent);
    return TRUE;
}
