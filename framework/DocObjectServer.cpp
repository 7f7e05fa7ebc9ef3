/*
 * Answers a container's IOleDocument calls for a server document, offering no views. Requests for
 * other interfaces go to the document's embedded item. Disconnect cuts the link to the document,
 * after which the object may live on through the container's references.
 */
#include "framework/DocObjectServer.h"
#include "framework/OleServerDoc.h"
#include "framework/OleServerItem.h"

CDocObjectServer::CDocObjectServer(COleServerDoc* pDocument, IOleDocumentSite* pDocSite)
    : m_pDocument(pDocument), m_pDocSite(pDocSite)
{
    if (m_pDocSite)
        m_pDocSite->AddRef();
}

CDocObjectServer::~CDocObjectServer()
{
    if (m_pDocSite)
        m_pDocSite->Release();
}

void CDocObjectServer::Disconnect()
{
    m_pDocument = nullptr;
    if (m_pDocSite)
        m_pDocSite->Release();
    m_pDocSite = nullptr;
    // Must come last, since it can delete this object; the site is already null, so the destructor
    // does not release it twice.
    Release();
}

STDMETHODIMP CDocObjectServer::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IOleDocument) {
        *ppv = static_cast<IOleDocument*>(this);
        AddRef();
        return S_OK;
    }
    // IUnknown is also answered by the item, so the container sees one object identity. Once
    // disconnected, only IOleDocument is still found.
    COleServerItem* pItem = m_pDocument ? m_pDocument->GetEmbeddedItem() : nullptr;
    return pItem ? static_cast<IOleObject*>(pItem)->QueryInterface(riid, ppv) : E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CDocObjectServer::Release()
{
    ULONG n = --m_nRef;
    if (n == 0)
        delete this;
    return n;
}

STDMETHODIMP CDocObjectServer::CreateView(IOleInPlaceSite*, IStream*, DWORD, IOleDocumentView** ppView)
{
    if (!ppView)
        return E_POINTER;
    *ppView = nullptr;
    // E_NOTIMPL says views are not supported; E_UNEXPECTED says the document is gone.
    return m_pDocument ? E_NOTIMPL : E_UNEXPECTED;
}

STDMETHODIMP CDocObjectServer::GetDocMiscStatus(DWORD* pdwStatus)
{
    if (!pdwStatus)
        return E_POINTER;
    *pdwStatus = DOCMISC_CANTOPENEDIT | DOCMISC_NOFILESUPPORT;
    return m_pDocument ? S_OK : E_UNEXPECTED;
}

STDMETHODIMP CDocObjectServer::EnumViews(IEnumOleDocumentViews** ppEnum, IOleDocumentView** ppView)
{
    if (!ppEnum || !ppView)
        return E_POINTER;
    *ppEnum = nullptr;
    *ppView = nullptr;
    return m_pDocument ? E_NOTIMPL : E_UNEXPECTED;
}
