/*
 * Implements IUnknown once for classes with a single COM interface: other interfaces are refused,
 * and the last Release deletes the object.
 */
#pragma once
#include <windows.h>

// A COM object of one interface that goes with its last reference.
template <class I, const IID* pIid>
class SingleInterface : public I
{
public:
    virtual ~SingleInterface() = default;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = riid == IID_IUnknown || riid == *pIid ? static_cast<I*>(this) : nullptr;
        if (!*ppv)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRefs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG n = --m_nRefs;
        if (!n)
            delete this;
        return n;
    }

private:
    // Starts at one: the creator already holds a reference and must Release it.
    ULONG m_nRefs = 1;
};
