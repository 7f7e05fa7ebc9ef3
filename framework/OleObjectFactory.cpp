/*
 * Keeps a process-wide linked list of class factories and serves OLE's requests to create
 * documents through them. A factory links itself in when constructed, RegisterAll announces the
 * whole list to OLE, and CreateInstance then builds a document and hands out an interface of its
 * embedded item. The destructor revokes the registration and unlinks the factory.
 */
#include "framework/OleObjectFactory.h"
#include "framework/OleAppLock.h"
#include "framework/OleServerDoc.h"
#include "framework/OleServerItem.h"

COleObjectFactory* COleObjectFactory::s_pFirstFactory = nullptr;

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CRuntimeClass* pDocClass)
    : m_clsid(clsid), m_pDocClass(pDocClass), m_pNextFactory(s_pFirstFactory)
{
    s_pFirstFactory = this;
}

COleObjectFactory::~COleObjectFactory()
{
    Revoke();
    for (COleObjectFactory** pp = &s_pFirstFactory; *pp; pp = &(*pp)->m_pNextFactory)
        if (*pp == this) {
            *pp = m_pNextFactory;
            break;
        }
}

BOOL COleObjectFactory::RegisterAll()
{
    BOOL bAll = TRUE;
    // Register is called before bAll is tested, so one failure does not keep the later factories
    // from being registered.
    for (COleObjectFactory* p = s_pFirstFactory; p; p = p->m_pNextFactory)
        bAll = p->Register() && bAll;
    return bAll;
}

STDMETHODIMP COleObjectFactory::LockServer(BOOL bLock)
{
    if (bLock)
        AfxOleLockApp();
    else
        AfxOleUnlockApp();
    return S_OK;
}

BOOL COleObjectFactory::Register()
{
    if (m_dwRegister)
        return TRUE;
    return SUCCEEDED(::CoRegisterClassObject(m_clsid, this, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &m_dwRegister));
}

void COleObjectFactory::Revoke()
{
    if (m_dwRegister)
        ::CoRevokeClassObject(m_dwRegister);
    m_dwRegister = 0;
}

STDMETHODIMP COleObjectFactory::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP COleObjectFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (pUnkOuter)
        return CLASS_E_NOAGGREGATION;
    CObject* pObject = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    // A null class or a failed creation leaves pObject null, and deleting null does nothing. The
    // kind check makes the cast below valid.
    if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(COleServerDoc))) {
        delete pObject;
        return E_UNEXPECTED;
    }
    COleServerDoc* pDoc = static_cast<COleServerDoc*>(pObject);
    pDoc->SetFactoryClassID(m_clsid);
    pDoc->SetEmbedded();
    COleServerItem* pItem = pDoc->GetEmbeddedItem();
    // On success the container holds the reference; on failure nobody holds the document, so it is
    // deleted here.
    HRESULT hr = pItem ? static_cast<IOleObject*>(pItem)->QueryInterface(riid, ppv) : E_OUTOFMEMORY;
    if (FAILED(hr))
        delete pDoc;
    return hr;
}
