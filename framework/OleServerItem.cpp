#include "framework/OleServerItem.h"
#include "framework/OleServerDoc.h"

IMPLEMENT_DYNAMIC(COleServerItem, CCmdTarget)

COleServerItem::COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete)
    : m_bAutoDelete(bAutoDelete), m_pDocument(pServerDoc)
{
}

BOOL COleServerItem::IsLinkedItem() const
{
    return !m_pDocument || !m_pDocument->IsEmbeddedItem(this);
}

BOOL COleServerItem::OnGetExtent(DVASPECT, CSize&)
{
    return FALSE;
}
