#include "editors/VelmoraSrvrItem.h"
#include "model/VelmoraDoc.h"

IMPLEMENT_DYNAMIC(CVelmoraSrvrItem, COleServerItem)

CVelmoraSrvrItem::CVelmoraSrvrItem(CVelmoraDoc* pContainerDoc) : COleServerItem(pContainerDoc, TRUE) {}

CVelmoraDoc* CVelmoraSrvrItem::GetDocument() const
{
    return static_cast<CVelmoraDoc*>(COleServerItem::GetDocument());
}
