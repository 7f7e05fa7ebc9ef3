/*
 * Holds one reference on each listed node from construction to destruction; Item adds another,
 * which the caller has to release.
 */
#include "framework/DomNodeList.h"

CDomNodeList::CDomNodeList(const std::vector<CDomNode*>& nodes) : m_nodes(nodes)
{
    for (CDomNode* p : m_nodes)
        p->AddRef();
}

CDomNodeList::~CDomNodeList()
{
    for (CDomNode* p : m_nodes)
        p->Release();
}


CHtmlNode* CDomNodeList::Item(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetLength())
        return nullptr;
    m_nodes[nIndex]->AddRef();
    return m_nodes[nIndex];
}
