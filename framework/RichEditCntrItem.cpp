/*
 * Builds the item for an embedded object from the control's record; without a record nothing is
 * attached.
 */
#include "framework/RichEditCntrItem.h"
#include "framework/RichEditDoc.h"

IMPLEMENT_SERIAL(CRichEditCntrItem, COleClientItem, 1)

CRichEditCntrItem::CRichEditCntrItem(REOBJECT* preo, CRichEditDoc* pContainer) : COleClientItem(pContainer)
{
    if (preo)
        Attach(preo->poleobj, preo->pstg, preo->polesite, static_cast<DVASPECT>(preo->dvaspect));
}
