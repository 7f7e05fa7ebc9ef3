#pragma once
// CImageDataObject: the least data object that hands a bitmap (or an enhanced metafile) to
// the system's creation of a static OLE object, which is then put into a rich edit at its
// selection.
#include <windows.h>
#include <ole2.h>
#include <richole.h>

class CImageDataObject : public IDataObject
{
public:
    // Inserts a picture of the bitmap at the selection; a failing OLE call throws COleException.
    static void InsertBitmap(IRichEditOle* pRichEditOle, HBITMAP hBitmap);
    // The same with a picture of the enhanced metafile, which the object then owns.
    static void InsertMetafile(IRichEditOle* pRichEditOle, HENHMETAFILE hMetafile);

    STDMETHOD(QueryInterface)(REFIID iid, void** ppvObject) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    STDMETHOD(GetData)(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
    STDMETHOD(GetDataHere)(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHOD(QueryGetData)(FORMATETC*) override { return E_NOTIMPL; }
    STDMETHOD(GetCanonicalFormatEtc)(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHOD(SetData)(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) override;
    STDMETHOD(EnumFormatEtc)(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHOD(DAdvise)(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHOD(DUnadvise)(DWORD) override { return E_NOTIMPL; }
    STDMETHOD(EnumDAdvise)(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    CImageDataObject() = default;
    // A static object of the medium (owned from then on) in the format, at the selection.
    static void Insert(IRichEditOle* pRichEditOle, FORMATETC format, STGMEDIUM stgm);
    virtual ~CImageDataObject();

    ULONG m_nRefCount = 0;
    BOOL m_bRelease = FALSE;
    STGMEDIUM m_stgmed = {};
    FORMATETC m_format = {};
};
