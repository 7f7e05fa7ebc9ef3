#include "editors/VelmoraCntrItem.h"
#include "framework/OleServerDoc.h"

IMPLEMENT_SERIAL(CVelmoraCntrItem, CRichEditCntrItem, 1)

CVelmoraCntrItem::CVelmoraCntrItem(REOBJECT* preo, CRichEditDoc* pContainer) : CRichEditCntrItem(preo, pContainer) {}

void CVelmoraCntrItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam)
{
    CRichEditCntrItem::OnChange(nCode, dwParam);
    if (GetDocument())
        GetDocument()->UpdateAllViews(nullptr);
}

void CVelmoraCntrItem::OnDeactivateUI(BOOL bUndoable)
{
    CRichEditCntrItem::OnDeactivateUI(bUndoable);
    DWORD dwMisc = 0;
    if (m_lpObject && SUCCEEDED(m_lpObject->GetMiscStatus(GetDrawAspect(), &dwMisc)) && (dwMisc & OLEMISC_INSIDEOUT))
        DoVerb(OLEIVERB_HIDE);
}

BOOL CVelmoraCntrItem::CanActivate()
{
    const COleServerDoc* pServerDoc = DYNAMIC_DOWNCAST(COleServerDoc, GetDocument());
    if (pServerDoc && pServerDoc->IsInPlaceActive())
        return FALSE;
    return CRichEditCntrItem::CanActivate();
}
