#pragma once
// COleDataSource: data offered to the clipboard (or a drag) as an IDataObject.
// It starts with one reference held by its creator: SetClipboard hands that reference
// to the clipboard; a source never handed over is deleted by its creator.
#include <ole2.h>
#include <vector>
#include "framework/CmdTarget.h"

class COleDataSource : public CCmdTarget, public IDataObject
{
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource() = default;
    ~COleDataSource() override;

    // Takes ownership of the global memory block.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal);
    // Puts this source on the OLE clipboard; the clipboard owns it afterwards.
    void SetClipboard();
    // Renders the clipboard's data so that it outlives this process's source.
    static void FlushClipboard();
    // The source on the clipboard when it is one of ours, else null.
    static COleDataSource* GetClipboardOwner();
    // Runs a drag of this data modally until the mouse button is let go (a drop) or Esc
    // is pressed (cancelled); the effect the drop target gave, DROPEFFECT_NONE when none.
    DWORD DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);

    // IUnknown and IDataObject.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRef; }
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* pFormat) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override;
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override;
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Entry
    {
        CLIPFORMAT cfFormat;
        HGLOBAL hGlobal;
    };
    std::vector<Entry> m_entries;
    ULONG m_nRef = 1;
    const Entry* Find(const FORMATETC* pFormat) const;
};
