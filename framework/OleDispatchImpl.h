#pragma once
// COleDispatchImpl: the IDispatch of a document with automation enabled. Its type
// information comes from the document's type library; it dispatches no member of its own,
// so no name is known and no call is carried out. The document holds one reference and
// disconnects it when it goes; the object lives on while clients hold theirs.
#include <ole2.h>

class COleServerDoc;

class COleDispatchImpl final : public IDispatch
{
public:
    explicit COleDispatchImpl(COleServerDoc* pOwner) : m_pOwner(pOwner) {}

    // The owner goes: its reference is given back and later calls fail.
    void Disconnect();

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRef; }
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

private:
    ~COleDispatchImpl() = default;

    COleServerDoc* m_pOwner;
    ULONG m_nRef = 1;
};
