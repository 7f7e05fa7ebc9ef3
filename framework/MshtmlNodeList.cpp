/*
 * Copies the nodes of an MSHTML element collection or control range into a vector once, so later
 * changes to the source do not alter the list. Each stored node carries one reference that the
 * destructor gives back. Items that cannot be fetched or wrapped are skipped, so positions can
 * shift: if item 1 of 3 fails, source item 2 becomes index 1 and the length is 2.
 */
#include "framework/MshtmlNodeList.h"
#include "framework/MshtmlNode.h"

CHtmlNodeList* CMshtmlNodeList::FromCollection(IDispatch* pCollection)
{
    IHTMLElementCollection* pElements = nullptr;
    if (!pCollection ||
        FAILED(pCollection->QueryInterface(IID_IHTMLElementCollection, reinterpret_cast<void**>(&pElements))))
        return nullptr;
    CMshtmlNodeList* pList = new CMshtmlNodeList;
    long nLength = 0;
    // A failed length query yields an empty list, not null.
    if (FAILED(pElements->get_length(&nLength)))
        nLength = 0;
    for (long i = 0; i < nLength; ++i)
    {
        VARIANT index;
        index.vt = VT_I4;
        index.lVal = i;
        IDispatch* pItem = nullptr;
        if (SUCCEEDED(pElements->item(index, index, &pItem)) && pItem)
        {
            if (CHtmlNode* pNode = CMshtmlNode::Wrap(pItem))
                pList->m_nodes.push_back(pNode);
            // Drops the reference that item() returned, whether or not a node was made from it.
            pItem->Release();
        }
    }
    pElements->Release();
    return pList;
}

CHtmlNodeList* CMshtmlNodeList::FromControlRange(IHTMLControlRange* pRange)
{
    if (!pRange)
        return nullptr;
    CMshtmlNodeList* pList = new CMshtmlNodeList;
    long nLength = 0;
    if (FAILED(pRange->get_length(&nLength)))
        nLength = 0;
    for (long i = 0; i < nLength; ++i)
    {
        IHTMLElement* pItem = nullptr;
        if (SUCCEEDED(pRange->item(i, &pItem)) && pItem)
        {
            if (CHtmlNode* pNode = CMshtmlNode::Wrap(pItem))
                pList->m_nodes.push_back(pNode);
            pItem->Release();
        }
    }
    return pList;
}

CMshtmlNodeList::~CMshtmlNodeList()
{
    for (CHtmlNode* p : m_nodes)
        p->Release();
}


// The caller gets its own reference and must release it; an index out of range gives null.
CHtmlNode* CMshtmlNodeList::Item(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetLength())
        return nullptr;
    m_nodes[nIndex]->AddRef();
    return m_nodes[nIndex];
}
