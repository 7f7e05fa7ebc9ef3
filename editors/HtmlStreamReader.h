#pragma once
// CHtmlEditor::cStreamReader: a read-only stream over a copy of some bytes,
// through which text is loaded as a document. Reference-counted: the engine
// may keep it while it parses.
#include <objidl.h>
#include <vector>
#include "editors/HtmlMisc.h"

class CHtmlEditor::cStreamReader : public IStream, public CHtmlEditor::cMisc
{
public:
    // One reference for the caller.
    static cStreamReader* Create() { return new cStreamReader; }
    void SetString(const CString& strText);

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP Read(void* pv, ULONG cb, ULONG* pcbRead) override;
    STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP Commit(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }

private:
    cStreamReader() = default;
    virtual ~cStreamReader() = default;
    LONG m_nRefs = 1;
    std::vector<char> m_bytes;
    size_t m_nPosition = 0;
};
