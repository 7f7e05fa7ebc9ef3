#include "framework/OleServerDoc.h"
#include "framework/OleServerItem.h"

IMPLEMENT_DYNAMIC(COleServerDoc, COleDocument)

COleServerDoc::~COleServerDoc()
{
    if (m_pEmbeddedItem && m_pEmbeddedItem->m_bAutoDelete)
        delete m_pEmbeddedItem;
}

COleServerItem* COleServerDoc::GetEmbeddedItem()
{
    if (!m_pEmbeddedItem)
        m_pEmbeddedItem = OnGetEmbeddedItem();
    return m_pEmbeddedItem;
}

void COleServerDoc::SetFactoryClassID(REFCLSID clsid)
{
    m_clsidFactory = clsid;
    m_bHasFactory = TRUE;
}

BOOL COleServerDoc::GetFactoryClassID(CLSID* pClassID) const
{
    *pClassID = m_bHasFactory ? m_clsidFactory : CLSID_NULL;
    return m_bHasFactory;
}
