#pragma once
// CDocObjectServer: what a server document offers a container that shows whole documents
// (a DocObject container, which gives the object a document site): the object's
// IOleDocument. The document has no window to show inside the container, so it offers
// no view: CreateView fails and the container keeps the object embedded as a picture.
// The embedded item holds one reference; calls after the document went fail.
#include <windows.h>
#include <ole2.h>
#include <docobj.h>

class COleServerDoc;

class CDocObjectServer final : public IOleDocument
{
public:
    // Takes a reference to the site; the document's embedded item answers for the object.
    CDocObjectServer(COleServerDoc* pDocument, IOleDocumentSite* pDocSite);

    IOleDocumentSite* GetDocSite() const { return m_pDocSite; }
    // The document goes: the site is let go and the item's reference given back.
    void Disconnect();

    // IUnknown: the object's own (its embedded item's), while the document is there.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRef; }
    STDMETHODIMP_(ULONG) Release() override;

    // IOleDocument
    STDMETHODIMP CreateView(IOleInPlaceSite* pIPSite, IStream* pstm, DWORD dwReserved,
                            IOleDocumentView** ppView) override;
    STDMETHODIMP GetDocMiscStatus(DWORD* pdwStatus) override;
    STDMETHODIMP EnumViews(IEnumOleDocumentViews** ppEnum, IOleDocumentView** ppView) override;

private:
    ~CDocObjectServer();

    COleServerDoc* m_pDocument;
    IOleDocumentSite* m_pDocSite;
    ULONG m_nRef = 1;
};
