#include "framework/RichEditDoc.h"
#include "framework/RichEditCntrItem.h"

IMPLEMENT_DYNAMIC(CRichEditDoc, COleServerDoc)

CRichEditCntrItem* CRichEditDoc::LookupItem(LPOLEOBJECT lpObject) const
{
    for (POSITION pos = GetStartPosition(); pos;) {
        COleClientItem* pItem = GetNextClientItem(pos);
        if (lpObject && pItem->GetOleObject() == lpObject && pItem->IsKindOf(RUNTIME_CLASS(CRichEditCntrItem)))
            return static_cast<CRichEditCntrItem*>(pItem);
    }
    return nullptr;
}
