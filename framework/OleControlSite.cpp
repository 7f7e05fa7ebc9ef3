#include "framework/OleControlSite.h"

ULONG COleControlSite::ExternalRelease()
{
    const ULONG n = --m_dwRef;
    if (n == 0)
        delete this;
    return n;
}

HRESULT COleControlSite::ExternalQueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    IUnknown* pUnknown = GetInterface(iid);
    if (!pUnknown)
        return E_NOINTERFACE;
    ExternalAddRef();
    *ppv = pUnknown;
    return S_OK;
}

HRESULT COleControlSite::CreateControl(REFCLSID, LPCWSTR, DWORD, const RECT&, UINT, IUnknown** ppControl)
{
    if (ppControl)
        *ppControl = nullptr;
    return E_NOTIMPL;
}

IUnknown* COleControlSite::GetInterface(REFIID)
{
    return nullptr;
}
