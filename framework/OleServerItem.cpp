/*
 * Presents a document, or a linked part of it, to a container as a COM object that can be drawn,
 * copied as a metafile, watched for changes, saved and deactivated. Calls about storage and
 * in-place editing first go through EmbeddingDocument, which yields the document only for its
 * embedded item, and are then passed on to it. Drawing and data calls need just a live document
 * and rest on OnGetExtent and OnDraw. The reference count ties the two lifetimes together: the
 * document holds one reference, and when the container drops its last one, a document made for
 * embedding closes.
 */
#include "framework/OleServerItem.h"
#include "framework/DC.h"
#include "framework/DocObjectServer.h"
#include "framework/OleDocIPFrameWnd.h"
#include "framework/OleServerDoc.h"
#include "framework/ReleaseInto.h"
#include "framework/Types.h"

#include <shlobj.h>

IMPLEMENT_DYNAMIC(COleServerItem, CCmdTarget)

namespace {

BOOL IsPictureFormat(const FORMATETC* pFormat)
{
    // tymed is a set of bits, so a caller may offer several media: TYMED_MFPICT | TYMED_HGLOBAL is
    // 32 | 1 = 33, and 33 & 32 is not zero, so it passes. The aspect has to be exactly
    // DVASPECT_CONTENT.
    return pFormat && pFormat->cfFormat == CF_METAFILEPICT && (pFormat->tymed & TYMED_MFPICT) &&
           pFormat->dwAspect == DVASPECT_CONTENT && pFormat->lindex == -1;
}

} // namespace

COleServerItem::COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete)
    : m_bAutoDelete(bAutoDelete), m_pDocument(pServerDoc)
{
}

COleServerItem::~COleServerItem()
{
    ReleaseContainerLinks();
}

BOOL COleServerItem::IsLinkedItem() const
{
    // An item whose document is gone also counts as linked, which makes EmbeddingDocument return
    // null for it.
    return !m_pDocument || !m_pDocument->IsEmbeddedItem(this);
}

BOOL COleServerItem::OnGetExtent(DVASPECT, CSize&)
{
    return FALSE;
}

COleServerDoc* COleServerItem::EmbeddingDocument() const
{
    return IsLinkedItem() ? nullptr : m_pDocument;
}

void COleServerItem::DropDocObjectServer()
{
    if (m_pDocObjectServer)
        m_pDocObjectServer->Disconnect();
    m_pDocObjectServer = nullptr;
}

// Runs when the document goes and again from the destructor, so a second pass must find nothing
// left to release.
void COleServerItem::ReleaseContainerLinks()
{
    DropDocObjectServer();
    ReleaseInto(m_pClientSite);
    ReleaseInto(m_pOleAdviseHolder);
    ReleaseInto(m_pDataAdviseHolder);
    ReleaseInto(m_pViewAdviseSink);
}

void COleServerItem::NotifyChanged(DVASPECT nDrawAspect)
{
    // Data sinks hear of a change in any aspect, while the view sink is filtered by the aspects it
    // asked for. Aspects are bits: a sink registered for content and icon (1 | 4 = 5) is told of a
    // content change (5 & 1 = 1) but not of a thumbnail change (5 & 2 = 0).
    if (m_pDataAdviseHolder)
        m_pDataAdviseHolder->SendOnDataChange(static_cast<IDataObject*>(this), 0, 0);
    if (m_pViewAdviseSink && (m_dwViewAspects & nDrawAspect))
        m_pViewAdviseSink->OnViewChange(nDrawAspect, -1);
}

// The order matters. The close notice needs the advise holder, so it is sent before the links are
// released. m_pDocument is cleared before Release because a count falling from 2 to 1 would
// otherwise look like the container letting go and call OnCloseDocument on a document that is
// already going. Release comes last, as it may delete the item.
void COleServerItem::OnDocumentGone()
{
    if (m_pOleAdviseHolder)
        m_pOleAdviseHolder->SendOnClose();
    ReleaseContainerLinks();
    m_pDocument = nullptr;
    Release();  // the document's reference
}

// Records OnDraw into a metafile whose window is the item's extent, and wraps it in a
// METAFILEPICT. An extent of 5000 by 3000 HIMETRIC stands for 50 by 30 mm. No viewport is set, so
// whoever plays the picture chooses where and how large it appears. The caller owns both the
// returned block and the metafile inside it; null means that nothing was made.
HGLOBAL COleServerItem::GetMetafilePicture(DVASPECT nDrawAspect)
{
    CSize size;
    if (!OnGetExtent(nDrawAspect, size))
        return nullptr;
    HDC hMetaDC = ::CreateMetaFileA(nullptr);
    if (!hMetaDC)
        return nullptr;
    CDC dc;
    dc.Attach(hMetaDC);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(size.cx, size.cy);
    BOOL bDrawn = OnDraw(&dc, size);
    // The metafile is closed even when drawing failed, because closing ends the recording context
    // and gives the handle that has to be deleted.
    HMETAFILE hMetaFile = ::CloseMetaFile(dc.Detach());
    if (!bDrawn || !hMetaFile) {
        if (hMetaFile)
            ::DeleteMetaFile(hMetaFile);
        return nullptr;
    }
    HGLOBAL hPict = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, sizeof(METAFILEPICT));
    if (!hPict) {
        ::DeleteMetaFile(hMetaFile);
        return nullptr;
    }
    METAFILEPICT* pPict = static_cast<METAFILEPICT*>(::GlobalLock(hPict));
    pPict->mm = MM_ANISOTROPIC;
    pPict->xExt = size.cx;
    pPict->yExt = size.cy;
    pPict->hMF = hMetaFile;
    ::GlobalUnlock(hPict);
    return hPict;
}

// ---- IUnknown ----

STDMETHODIMP COleServerItem::QueryInterface(REFIID riid, void** ppv)
{
    // IUnknown always yields the IOleObject pointer, since COM clients compare IUnknown pointers
    // to tell whether two objects are the same. The storage and in-place interfaces are offered
    // only while the item stands for a live document. A request for IOleDocument is answered by
    // the DocObject server, so it returns without reaching the AddRef below.
    if (!ppv)
        return E_POINTER;
    const BOOL bEmbedded = EmbeddingDocument() != nullptr;
    if (riid == IID_IUnknown || riid == IID_IOleObject)
        *ppv = static_cast<IOleObject*>(this);
    else if (riid == IID_IDataObject)
        *ppv = static_cast<IDataObject*>(this);
    else if (riid == IID_IViewObject || riid == IID_IViewObject2)
        *ppv = static_cast<IViewObject2*>(this);
    else if (bEmbedded && (riid == IID_IPersist || riid == IID_IPersistStorage))
        *ppv = static_cast<IPersistStorage*>(this);
    else if (bEmbedded && (riid == IID_IOleWindow || riid == IID_IOleInPlaceObject))
        *ppv = static_cast<IOleInPlaceObject*>(this);
    else if (riid == IID_IOleDocument && m_pDocObjectServer)
        return m_pDocObjectServer->QueryInterface(riid, ppv);
    else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) COleServerItem::AddRef()
{
    return ++m_nRef;
}

STDMETHODIMP_(ULONG) COleServerItem::Release()
{
    // The count is copied to a local because the item may be deleted before the return. With one
    // reference held by the document and one by the container, the container's Release takes it
    // from 2 to 1, which is the closing case. An item without m_bAutoDelete stays in memory at
    // zero, for its owner to delete.
    ULONG n = --m_nRef;
    if (n == 0 && m_bAutoDelete) {
        delete this;
    } else if (n == 1 && EmbeddingDocument() && m_pDocument->IsEmbedded()) {
        // Only the document's own reference is left: the container is done with it, and
        // the document closes (and lets go of the item).
        m_pDocument->OnCloseDocument();
        // Closing the document may have deleted this item, so no member can be read from here on.
        return 0;
    }
    return n;
}

// ---- IOleObject ----

STDMETHODIMP COleServerItem::SetClientSite(IOleClientSite* pClientSite)
{
    ReleaseInto(m_pClientSite, pClientSite);
    // The DocObject server belongs to the previous site, so it is dropped even if the new site is
    // null or offers no IOleDocumentSite.
    DropDocObjectServer();
    COleServerDoc* pDoc = EmbeddingDocument();
    IOleDocumentSite* pDocSite = nullptr;
    if (pDoc && pClientSite && SUCCEEDED(pClientSite->QueryInterface(IID_IOleDocumentSite, (void**)&pDocSite))) {
        m_pDocObjectServer = pDoc->GetDocObjectServer(pDocSite);
        // The query's reference ends here; a server that keeps the document site needs one of its
        // own.
        pDocSite->Release();
    }
    return S_OK;
}

STDMETHODIMP COleServerItem::GetClientSite(IOleClientSite** ppClientSite)
{
    if (!ppClientSite)
        return E_POINTER;
    *ppClientSite = m_pClientSite;
    if (m_pClientSite)
        m_pClientSite->AddRef();
    return S_OK;
}

STDMETHODIMP COleServerItem::SetHostNames(LPCOLESTR, LPCOLESTR)
{
    return m_pDocument ? S_OK : E_UNEXPECTED;
}

STDMETHODIMP COleServerItem::Close(DWORD dwSaveOption)
{
    COleServerDoc* pDoc = EmbeddingDocument();
    if (!pDoc)
        return S_OK;
    // A modified document is saved through the client site before anything is shut down, so a
    // refused or failed save leaves the object as it was. Without a site there is nobody to save
    // through, and the close goes ahead. Links returned success above, having nothing to close.
    if (dwSaveOption != OLECLOSE_NOSAVE && pDoc->IsModified() && m_pClientSite) {
        if (dwSaveOption == OLECLOSE_PROMPTSAVE)
            return OLE_E_PROMPTSAVECANCELLED;  // nothing here can ask the user
        // SaveObject makes the container call back into this item's Save and SaveCompleted.
        HRESULT hr = m_pClientSite->SaveObject();
        if (FAILED(hr))
            return hr;
    }
    InPlaceDeactivate();
    if (m_pOleAdviseHolder)
        m_pOleAdviseHolder->SendOnClose();
    return S_OK;
}

STDMETHODIMP COleServerItem::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    // COM callers expect a null out pointer when a call fails.
    if (ppmk)
        *ppmk = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleServerItem::GetClipboardData(DWORD, IDataObject** ppDataObject)
{
    if (ppDataObject)
        *ppDataObject = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleServerItem::DoVerb(LONG iVerb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT)
{
    if (!m_pDocument)
        return OLE_E_NOTRUNNING;
    switch (iVerb) {
    case OLEIVERB_HIDE:
    case OLEIVERB_DISCARDUNDOSTATE:
        return S_OK;
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_OPEN:
    case OLEIVERB_UIACTIVATE:
    case OLEIVERB_INPLACEACTIVATE:
        // The document has no window of its own to show in or beside the container.
        return OLEOBJ_S_CANNOT_DOVERB_NOW;
    // Zero is OLEIVERB_PRIMARY, so only other numbers get here. A positive verb such as 3 gets
    // OLEOBJ_S_INVALIDVERB, which is a success code; an unhandled negative one such as
    // OLEIVERB_PROPERTIES (-7) gets E_NOTIMPL.
    default:
        return iVerb > 0 ? OLEOBJ_S_INVALIDVERB : E_NOTIMPL;
    }
}

STDMETHODIMP COleServerItem::Update()
{
    return m_pDocument ? S_OK : OLE_E_NOTRUNNING;
}

STDMETHODIMP COleServerItem::IsUpToDate()
{
    return m_pDocument ? S_OK : OLE_E_NOTRUNNING;
}

STDMETHODIMP COleServerItem::GetUserClassID(CLSID* pClsid)
{
    if (!pClsid)
        return E_POINTER;
    *pClsid = CLSID_NULL;
    // Without a registered factory the call fails and the id stays CLSID_NULL.
    return m_pDocument && m_pDocument->GetFactoryClassID(pClsid) ? S_OK : E_FAIL;
}

STDMETHODIMP COleServerItem::GetExtent(DWORD dwDrawAspect, SIZEL* psizel)
{
    return GetExtent(dwDrawAspect, -1, nullptr, psizel);
}

STDMETHODIMP COleServerItem::Advise(IAdviseSink* pAdvSink, DWORD* pdwConnection)
{
    if (!m_pDocument)
        return OLE_E_NOTRUNNING;
    // The holder is made for the first sink; until then Unadvise reports no connection and
    // EnumAdvise succeeds with a null enumerator.
    if (!m_pOleAdviseHolder) {
        HRESULT hr = ::CreateOleAdviseHolder(&m_pOleAdviseHolder);
        if (FAILED(hr))
            return hr;
    }
    return m_pOleAdviseHolder->Advise(pAdvSink, pdwConnection);
}

STDMETHODIMP COleServerItem::Unadvise(DWORD dwConnection)
{
    return m_pOleAdviseHolder ? m_pOleAdviseHolder->Unadvise(dwConnection) : OLE_E_NOCONNECTION;
}

STDMETHODIMP COleServerItem::EnumAdvise(IEnumSTATDATA** ppenumAdvise)
{
    if (!ppenumAdvise)
        return E_POINTER;
    *ppenumAdvise = nullptr;
    return m_pOleAdviseHolder ? m_pOleAdviseHolder->EnumAdvise(ppenumAdvise) : S_OK;
}

STDMETHODIMP COleServerItem::GetMiscStatus(DWORD, DWORD* pdwStatus)
{
    if (!pdwStatus)
        return E_POINTER;
    *pdwStatus = 0;
    return S_OK;
}

// ---- IDataObject ----

STDMETHODIMP COleServerItem::GetData(FORMATETC* pFormat, STGMEDIUM* pMedium)
{
    if (!pMedium)
        return E_POINTER;
    // The medium is emptied before any check can fail, so the caller can pass it to
    // ReleaseStgMedium whatever the result.
    pMedium->tymed = TYMED_NULL;
    pMedium->hGlobal = nullptr;
    pMedium->pUnkForRelease = nullptr;
    if (!m_pDocument)
        return OLE_E_NOTRUNNING;
    if (!IsPictureFormat(pFormat))
        return DV_E_FORMATETC;
    HGLOBAL hPict = GetMetafilePicture(static_cast<DVASPECT>(pFormat->dwAspect));
    if (!hPict)
        return E_FAIL;
    // With pUnkForRelease null, the receiver owns the picture and frees it with ReleaseStgMedium.
    pMedium->tymed = TYMED_MFPICT;
    pMedium->hMetaFilePict = hPict;
    return S_OK;
}

STDMETHODIMP COleServerItem::QueryGetData(FORMATETC* pFormat)
{
    // Judges the format alone, so it can say yes where GetData still fails, for instance once the
    // document is gone.
    return IsPictureFormat(pFormat) ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP COleServerItem::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut)
{
    // A null target device tells the caller that the data is the same for every device.
    if (pOut)
        pOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP COleServerItem::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum)
{
    if (!ppEnum)
        return E_POINTER;
    *ppEnum = nullptr;
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    // This entry has to agree with IsPictureFormat, or containers would be offered a format that
    // GetData refuses.
    FORMATETC picture = { CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT };
    return ::SHCreateStdEnumFmtEtc(1, &picture, ppEnum);
}

STDMETHODIMP COleServerItem::DAdvise(FORMATETC* pFormat, DWORD advf, IAdviseSink* pAdvSink, DWORD* pdwConnection)
{
    if (!m_pDocument)
        return OLE_E_NOTRUNNING;
    if (!m_pDataAdviseHolder) {
        HRESULT hr = ::CreateDataAdviseHolder(&m_pDataAdviseHolder);
        if (FAILED(hr))
            return hr;
    }
    // The holder gets this item's IDataObject so that it can fetch the data to send along with a
    // notice.
    return m_pDataAdviseHolder->Advise(static_cast<IDataObject*>(this), pFormat, advf, pAdvSink, pdwConnection);
}

STDMETHODIMP COleServerItem::DUnadvise(DWORD dwConnection)
{
    return m_pDataAdviseHolder ? m_pDataAdviseHolder->Unadvise(dwConnection) : OLE_E_NOCONNECTION;
}

STDMETHODIMP COleServerItem::EnumDAdvise(IEnumSTATDATA** ppenumAdvise)
{
    if (!ppenumAdvise)
        return E_POINTER;
    *ppenumAdvise = nullptr;
    return m_pDataAdviseHolder ? m_pDataAdviseHolder->EnumAdvise(ppenumAdvise) : S_OK;
}

// ---- IViewObject2 ----

STDMETHODIMP COleServerItem::Draw(DWORD dwDrawAspect, LONG lindex, void*, DVTARGETDEVICE*, HDC, HDC hdcDraw,
                                  LPCRECTL lprcBounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR)
{
    if (!m_pDocument)
        return OLE_E_NOTRUNNING;
    if (!hdcDraw || !lprcBounds)
        return E_INVALIDARG;
    if (lindex != -1)
        return DV_E_LINDEX;
    CSize size;
    if (!OnGetExtent(static_cast<DVASPECT>(dwDrawAspect), size))
        return DV_E_DVASPECT;
    // The item's extent fills the bounds, as its picture would when played there.
    POINT corners[2] = { { lprcBounds->left, lprcBounds->top }, { lprcBounds->right, lprcBounds->bottom } };
    ::LPtoDP(hdcDraw, corners, 2);
    CDC dc;
    dc.Attach(hdcDraw);
    // The corners were turned into device units under the caller's mapping, which the next lines
    // replace. With plain pixel mapping, bounds from (10,20) to (210,120) give a viewport at
    // (10,20) of 200 by 100; an extent of 5000 by 2500 then maps 25 units to a pixel both ways.
    const int nSaved = dc.SaveDC();
    // The mode is set first because Windows ignores extents set under a fixed mode such as
    // MM_TEXT.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(size.cx, size.cy);
    dc.SetViewportOrg(corners[0]);
    dc.SetViewportExt(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    BOOL bDrawn = OnDraw(&dc, size);
    // The context is the container's: it gets its own mapping back and is detached before dc goes
    // out of scope.
    dc.RestoreDC(nSaved);
    dc.Detach();
    return bDrawn ? S_OK : E_FAIL;
}

STDMETHODIMP COleServerItem::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** ppColorSet)
{
    if (ppColorSet)
        *ppColorSet = nullptr;
    return S_FALSE;
}

STDMETHODIMP COleServerItem::SetAdvise(DWORD dwAspects, DWORD advf, IAdviseSink* pAdvSink)
{
    if (!m_pDocument)
        return OLE_E_NOTRUNNING;
    // There is one view sink at a time, and a new one takes the place of the old. The aspects
    // stored next are the mask NotifyChanged tests.
    ReleaseInto(m_pViewAdviseSink, pAdvSink);
    m_dwViewAspects = dwAspects;
    m_dwViewAdvf = advf;
    return S_OK;
}

STDMETHODIMP COleServerItem::GetAdvise(DWORD* pdwAspects, DWORD* padvf, IAdviseSink** ppAdvSink)
{
    // Each out pointer is optional; a sink that is handed out carries a reference for the caller.
    if (pdwAspects)
        *pdwAspects = m_dwViewAspects;
    if (padvf)
        *padvf = m_dwViewAdvf;
    if (ppAdvSink) {
        *ppAdvSink = m_pViewAdviseSink;
        if (m_pViewAdviseSink)
            m_pViewAdviseSink->AddRef();
    }
    return S_OK;
}

STDMETHODIMP COleServerItem::GetExtent(DWORD dwDrawAspect, LONG lindex, DVTARGETDEVICE*, LPSIZEL lpsizel)
{
    if (!lpsizel)
        return E_POINTER;
    if (!m_pDocument)
        return OLE_E_NOTRUNNING;
    if (lindex != -1)
        return DV_E_LINDEX;
    CSize size;
    // An aspect without a size is reported as blank here, whereas Draw answers DV_E_DVASPECT for
    // it.
    if (!OnGetExtent(static_cast<DVASPECT>(dwDrawAspect), size))
        return OLE_E_BLANK;
    lpsizel->cx = size.cx;
    lpsizel->cy = size.cy;
    return S_OK;
}

// ---- IPersistStorage ----

STDMETHODIMP COleServerItem::GetClassID(CLSID* pClassID)
{
    return GetUserClassID(pClassID);
}

STDMETHODIMP COleServerItem::IsDirty()
{
    COleServerDoc* pDoc = EmbeddingDocument();
    if (!pDoc)
        return OLE_E_NOTRUNNING;
    // S_FALSE is also a success code, so callers must compare with S_OK rather than use SUCCEEDED.
    return pDoc->IsModified() ? S_OK : S_FALSE;
}

STDMETHODIMP COleServerItem::InitNew(IStorage* pStg)
{
    COleServerDoc* pDoc = EmbeddingDocument();
    if (!pDoc)
        return OLE_E_NOTRUNNING;
    return pStg ? pDoc->OnNewEmbedding(pStg) : E_POINTER;
}

STDMETHODIMP COleServerItem::Load(IStorage* pStg)
{
    COleServerDoc* pDoc = EmbeddingDocument();
    if (!pDoc)
        return OLE_E_NOTRUNNING;
    return pStg ? pDoc->OnOpenEmbedding(pStg) : E_POINTER;
}

STDMETHODIMP COleServerItem::Save(IStorage* pStgSave, BOOL)
{
    COleServerDoc* pDoc = EmbeddingDocument();
    if (!pDoc)
        return OLE_E_NOTRUNNING;
    // Writing does not clear the modified flag; that waits for SaveCompleted, when the container
    // confirms the save.
    return pStgSave ? pDoc->OnSaveEmbedding(pStgSave) : E_POINTER;
}

STDMETHODIMP COleServerItem::SaveCompleted(IStorage* pStgNew)
{
    COleServerDoc* pDoc = EmbeddingDocument();
    if (!pDoc)
        return OLE_E_NOTRUNNING;
    // The document takes up its storage and is marked unmodified before the sinks hear of the
    // save. A null pStgNew keeps the storage it has.
    pDoc->OnEmbeddingSaved(pStgNew);
    if (m_pOleAdviseHolder)
        m_pOleAdviseHolder->SendOnSave();
    return S_OK;
}

STDMETHODIMP COleServerItem::HandsOffStorage()
{
    COleServerDoc* pDoc = EmbeddingDocument();
    if (!pDoc)
        return OLE_E_NOTRUNNING;
    // The document is left without a root storage until SaveCompleted brings one.
    pDoc->OnHandsOffStorage();
    return S_OK;
}

// ---- IOleInPlaceObject ----

IOleInPlaceSite* COleServerItem::GetInPlaceSite() const
{
    IOleInPlaceSite* pSite = nullptr;
    if (m_pClientSite && FAILED(m_pClientSite->QueryInterface(IID_IOleInPlaceSite, (void**)&pSite)))
        pSite = nullptr;
    return pSite;
}

STDMETHODIMP COleServerItem::GetWindow(HWND* phwnd)
{
    if (!phwnd)
        return E_POINTER;
    *phwnd = nullptr;
    COleServerDoc* pDoc = EmbeddingDocument();
    if (!pDoc || !pDoc->IsInPlaceActive() || !pDoc->GetInPlaceFrame())
        return OLE_E_NOT_INPLACEACTIVE;
    *phwnd = pDoc->GetInPlaceFrame()->GetSafeHwnd();
    return S_OK;
}

STDMETHODIMP COleServerItem::UIDeactivate()
{
    COleServerDoc* pDoc = EmbeddingDocument();
    if (!pDoc)
        return OLE_E_NOTRUNNING;
    if (!pDoc->IsUIActive())
        return S_OK;
    // The document drops its user interface before the site is told, so a container that calls
    // back from OnUIDeactivate does not find it still showing.
    pDoc->OnDeactivateUI(FALSE);
    if (IOleInPlaceSite* pSite = GetInPlaceSite()) {
        pSite->OnUIDeactivate(FALSE);
        pSite->Release();
    }
    return S_OK;
}

STDMETHODIMP COleServerItem::InPlaceDeactivate()
{
    COleServerDoc* pDoc = EmbeddingDocument();
    if (!pDoc)
        return OLE_E_NOTRUNNING;
    if (!pDoc->IsInPlaceActive())
        return S_OK;
    // The user interface goes first, then the frame, and the site hears last, when nothing of the
    // document is left in its window. If the interface was not active, UIDeactivate returns at
    // once and sends no notice.
    UIDeactivate();
    pDoc->OnDeactivate();
    if (IOleInPlaceSite* pSite = GetInPlaceSite()) {
        pSite->OnInPlaceDeactivate();
        pSite->Release();
    }
    return S_OK;
}
