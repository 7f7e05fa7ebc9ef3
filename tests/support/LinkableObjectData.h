/*
 * Serves format queries from one array of two registered OLE formats, through QueryGetData or the
 * enumerator, while GetData and GetDataHere refuse whatever is asked.
 */
#pragma once
// A clipboard object that offers itself to be embedded and its source to be linked. Only
// the formats are there: whatever reads the data itself finds none.
#include <windows.h>
#include <shlobj.h>
#include "support/SingleInterface.h"

class LinkableObjectData : public SingleInterface<IDataObject, &IID_IDataObject>
{
public:
    LinkableObjectData()
        : m_formats{ { (CLIPFORMAT)::RegisterClipboardFormatA("Embedded Object"), nullptr, DVASPECT_CONTENT, -1,
                       TYMED_ISTORAGE },
                     { (CLIPFORMAT)::RegisterClipboardFormatA("Link Source"), nullptr, DVASPECT_CONTENT, -1,
                       TYMED_ISTREAM } }
    {
    }
    STDMETHODIMP GetData(FORMATETC*, STGMEDIUM* pMedium) override
    {
        // Zeroing leaves the medium as TYMED_NULL, so a caller that releases it despite the error
        // has nothing to free.
        memset(pMedium, 0, sizeof *pMedium);
        return DV_E_FORMATETC;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    STDMETHODIMP QueryGetData(FORMATETC* pFormat) override
    {
        // The clipboard format picks the entry, then one shared medium bit is enough: "Link
        // Source" asked with TYMED_ISTREAM | TYMED_HGLOBAL gives S_OK, with TYMED_HGLOBAL alone
        // DV_E_TYMED.
        for (const FORMATETC& format : m_formats)
            if (pFormat->cfFormat == format.cfFormat)
                return (pFormat->tymed & format.tymed) ? S_OK : DV_E_TYMED;
        return DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override
    {
        // COM wants the target device cleared even when the call fails.
        pOut->ptd = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override
    {
        // The count must stay equal to the size of m_formats; the enumerator works on its own copy
        // of the entries.
        return dwDirection == DATADIR_GET ? ::SHCreateStdEnumFmtEtc(2, m_formats, ppEnum) : E_NOTIMPL;
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    FORMATETC m_formats[2];
};
