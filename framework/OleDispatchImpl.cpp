/*
 * Serves type information to automation clients by way of the document: GetTypeInfo asks the owner
 * for its dispatch IID and its type library and looks the one up in the other, and
 * GetTypeInfoCount answers by trying exactly that. The methods that need the document test
 * m_pOwner, which Disconnect clears, so a client may keep calling after the document has gone.
 */
#include "framework/OleDispatchImpl.h"
#include "framework/OleServerDoc.h"

void COleDispatchImpl::Disconnect()
{
    // Cleared before Release, because that call deletes the object when no client holds a
    // reference.
    m_pOwner = nullptr;
    Release();
}

STDMETHODIMP COleDispatchImpl::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    IID iid = IID_NULL;
    if (riid == IID_IUnknown || riid == IID_IDispatch ||
        (m_pOwner && m_pOwner->GetDispatchIID(&iid) && riid == iid)) {
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COleDispatchImpl::Release()
{
    ULONG n = --m_nRef;
    if (n == 0)
        delete this;
    return n;
}

STDMETHODIMP COleDispatchImpl::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    ITypeInfo* pInfo = nullptr;
    *pctinfo = SUCCEEDED(GetTypeInfo(0, LOCALE_USER_DEFAULT, &pInfo)) ? 1 : 0;
    if (pInfo)
        pInfo->Release();
    return S_OK;
}

STDMETHODIMP COleDispatchImpl::GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo)
{
    if (!ppTInfo)
        return E_POINTER;
    *ppTInfo = nullptr;
    if (iTInfo != 0)
        return DISP_E_BADINDEX;
    IID iid = IID_NULL;
    if (!m_pOwner)
        return E_UNEXPECTED;
    if (!m_pOwner->GetDispatchIID(&iid))
        return TYPE_E_ELEMENTNOTFOUND;
    ITypeLib* pLib = nullptr;
    HRESULT hr = m_pOwner->GetTypeLib(lcid, &pLib);
    if (FAILED(hr))
        return hr;
    hr = pLib->GetTypeInfoOfGuid(iid, ppTInfo);
    pLib->Release();
    return hr;
}

STDMETHODIMP COleDispatchImpl::GetIDsOfNames(REFIID riid, LPOLESTR*, UINT cNames, LCID, DISPID* rgDispId)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (cNames && !rgDispId)
        return E_POINTER;
    for (UINT i = 0; i < cNames; ++i)
        rgDispId[i] = DISPID_UNKNOWN;
    // With rgDispId filled with DISPID_UNKNOWN, a request for two names gives two unknown ids and
    // DISP_E_UNKNOWNNAME; one for none succeeds.
    return cNames ? DISP_E_UNKNOWNNAME : S_OK;
}

STDMETHODIMP COleDispatchImpl::Invoke(DISPID, REFIID riid, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    return m_pOwner ? DISP_E_MEMBERNOTFOUND : E_UNEXPECTED;
}
