// COleServerItem: the part of a server document that another program embeds or links.
// It draws itself and tells its size for the container that shows it. To the container it
// is one OLE object: its IOleObject, its data (IDataObject: a picture of the item as a
// metafile) and its view (IViewObject2: drawn straight into the container's context);
// the document's embedded item also stands for the document's storage (IPersistStorage)
// and its editing in place (IOleInPlaceObject), and, for a container that gives it a
// document site, answers IOleDocument through the document's DocObject server.
// The document holds one reference and drops it when it goes; a container that still
// holds the object then gets failures, never a call into the gone document.
#pragma once

#include <windows.h>
#include <ole2.h>
#include "framework/CmdTarget.h"

class CDC;
class CDocObjectServer;
class COleServerDoc;
class CSize;

class COleServerItem : public CCmdTarget,
                       public IOleObject,
                       public IDataObject,
                       public IViewObject2,
                       public IPersistStorage,
                       public IOleInPlaceObject
{
    DECLARE_DYNAMIC(COleServerItem)
public:
    COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete);
    ~COleServerItem() override;

    COleServerDoc* GetDocument() const { return m_pDocument; }
    // Not the document's embedded item: a link to a part of it.
    BOOL IsLinkedItem() const;

    // Draws the item into the context; rSize is the size the container asks for (HIMETRIC).
    virtual BOOL OnDraw(CDC* pDC, CSize& rSize) = 0;
    // The item's size in HIMETRIC for the aspect; FALSE when it has none to give.
    virtual BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize);
    // Tells the containers that the item's data and view changed.
    void NotifyChanged(DVASPECT nDrawAspect = DVASPECT_CONTENT);
    // The document lets go of the item (it goes, or drops its embedded item).
    void OnDocumentGone();

    // The item drawn as a metafile picture, its extents in HIMETRIC (TYMED_MFPICT).
    HGLOBAL GetMetafilePicture(DVASPECT nDrawAspect);

    BOOL m_bAutoDelete;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* pClientSite) override;
    STDMETHODIMP GetClientSite(IOleClientSite** ppClientSite) override;
    STDMETHODIMP SetHostNames(LPCOLESTR szContainerApp, LPCOLESTR szContainerObj) override;
    STDMETHODIMP Close(DWORD dwSaveOption) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override;
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject** ppDataObject) override;
    STDMETHODIMP DoVerb(LONG iVerb, LPMSG lpmsg, IOleClientSite* pActiveSite, LONG lindex, HWND hwndParent,
                        LPCRECT lprcPosRect) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return OLE_S_USEREG; }
    STDMETHODIMP Update() override;
    STDMETHODIMP IsUpToDate() override;
    STDMETHODIMP GetUserClassID(CLSID* pClsid) override;
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return OLE_S_USEREG; }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtent(DWORD dwDrawAspect, SIZEL* psizel) override;
    STDMETHODIMP Advise(IAdviseSink* pAdvSink, DWORD* pdwConnection) override;
    STDMETHODIMP Unadvise(DWORD dwConnection) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** ppenumAdvise) override;
    STDMETHODIMP GetMiscStatus(DWORD dwAspect, DWORD* pdwStatus) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IDataObject
    STDMETHODIMP GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* pFormat) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override;
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override;
    STDMETHODIMP DAdvise(FORMATETC* pFormat, DWORD advf, IAdviseSink* pAdvSink, DWORD* pdwConnection) override;
    STDMETHODIMP DUnadvise(DWORD dwConnection) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** ppenumAdvise) override;

    // IViewObject2
    STDMETHODIMP Draw(DWORD dwDrawAspect, LONG lindex, void* pvAspect, DVTARGETDEVICE* ptd, HDC hdcTargetDev,
                      HDC hdcDraw, LPCRECTL lprcBounds, LPCRECTL lprcWBounds,
                      BOOL(STDMETHODCALLTYPE* pfnContinue)(ULONG_PTR), ULONG_PTR dwContinue) override;
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** ppColorSet) override;
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD dwAspects, DWORD advf, IAdviseSink* pAdvSink) override;
    STDMETHODIMP GetAdvise(DWORD* pdwAspects, DWORD* padvf, IAdviseSink** ppAdvSink) override;
    STDMETHODIMP GetExtent(DWORD dwDrawAspect, LONG lindex, DVTARGETDEVICE* ptd, LPSIZEL lpsizel) override;

    // IPersistStorage (the embedded item: the document's storage)
    STDMETHODIMP GetClassID(CLSID* pClassID) override;
    STDMETHODIMP IsDirty() override;
    STDMETHODIMP InitNew(IStorage* pStg) override;
    STDMETHODIMP Load(IStorage* pStg) override;
    STDMETHODIMP Save(IStorage* pStgSave, BOOL fSameAsLoad) override;
    STDMETHODIMP SaveCompleted(IStorage* pStgNew) override;
    STDMETHODIMP HandsOffStorage() override;

    // IOleInPlaceObject (the embedded item: the document edited in place)
    STDMETHODIMP GetWindow(HWND* phwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(LPCRECT, LPCRECT) override { return OLE_E_NOT_INPLACEACTIVE; }
    STDMETHODIMP ReactivateAndUndo() override { return OLE_E_NOT_INPLACEACTIVE; }

private:
    // The document when this item stands for it (the embedded item of a document that is there).
    COleServerDoc* EmbeddingDocument() const;
    void ReleaseContainerLinks();
    void DropDocObjectServer();
    // The container's in-place site, a reference the caller releases; NULL when it has none.
    IOleInPlaceSite* GetInPlaceSite() const;

    COleServerDoc* m_pDocument;
    ULONG m_nRef = 0;
    IOleClientSite* m_pClientSite = nullptr;
    CDocObjectServer* m_pDocObjectServer = nullptr;
    IOleAdviseHolder* m_pOleAdviseHolder = nullptr;
    IDataAdviseHolder* m_pDataAdviseHolder = nullptr;
    IAdviseSink* m_pViewAdviseSink = nullptr;
    DWORD m_dwViewAspects = 0;
    DWORD m_dwViewAdvf = 0;
};
