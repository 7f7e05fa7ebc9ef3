/*
 * Moves an embedded document between its container's storage and memory, and looks after the item,
 * automation object and in-place frame that hang on it. The item passes the container's calls on
 * to it: a storage is begun or loaded, written on a save, and adopted once the save is complete.
 * Exceptions from loading and saving stop here and go back as HRESULTs. The modified flag is
 * cleared after an open or a completed save, not by the write itself.
 */
#include "framework/OleServerDoc.h"
#include "framework/OleDispatchImpl.h"
#include "framework/OleDocIPFrameWnd.h"
#include "framework/OleException.h"
#include "framework/OleServerItem.h"

IMPLEMENT_DYNAMIC(COleServerDoc, COleDocument)

namespace {

// The OLE code for a failed read or write of the embedding's storage.
HRESULT FailureCode(CException* e, HRESULT hrDefault)
{
    // A COleException that carries a success code is passed over, since returning that code would
    // report the failure as a success.
    if (e->IsKindOf(RUNTIME_CLASS(COleException)) && FAILED(static_cast<COleException*>(e)->m_sc))
        return static_cast<COleException*>(e)->m_sc;
    return hrDefault;
}

} // namespace

COleServerDoc::~COleServerDoc()
{
    // A container may still hold the item, so the item can outlive the document and has to be told
    // to forget it.
    if (m_pEmbeddedItem)
        m_pEmbeddedItem->OnDocumentGone();
    if (m_pDispatch)
        m_pDispatch->Disconnect();
}

void COleServerDoc::EnableAutomation()
{
    if (!m_pDispatch)
        m_pDispatch = new COleDispatchImpl(this);
}

IDispatch* COleServerDoc::GetIDispatch(BOOL bAddRef)
{
    if (m_pDispatch && bAddRef)
        m_pDispatch->AddRef();
    return m_pDispatch;
}

BOOL COleServerDoc::GetDispatchIID(IID*)
{
    return FALSE;
}

HRESULT COleServerDoc::GetTypeLib(LCID, ITypeLib** ppTypeLib)
{
    *ppTypeLib = nullptr;
    return TYPE_E_CANTLOADLIBRARY;
}

COleServerItem* COleServerDoc::GetEmbeddedItem()
{
    // A null from OnGetEmbeddedItem is not remembered, so the next call asks again.
    if (!m_pEmbeddedItem) {
        m_pEmbeddedItem = OnGetEmbeddedItem();
        if (m_pEmbeddedItem)
            m_pEmbeddedItem->AddRef();  // the document's reference
    }
    return m_pEmbeddedItem;
}

void COleServerDoc::UpdateAllItems(COleServerItem* pSender, LPARAM, CObject*, DVASPECT nDrawAspect)
{
    if (m_pEmbeddedItem && m_pEmbeddedItem != pSender)
        m_pEmbeddedItem->NotifyChanged(nDrawAspect);
}

void COleServerDoc::SetFactoryClassID(REFCLSID clsid)
{
    m_clsidFactory = clsid;
    m_bHasFactory = TRUE;
}

BOOL COleServerDoc::GetFactoryClassID(CLSID* pClassID) const
{
    *pClassID = m_bHasFactory ? m_clsidFactory : CLSID_NULL;
    return m_bHasFactory;
}

HRESULT COleServerDoc::OnNewEmbedding(LPSTORAGE lpStorage)
{
    if (!OnNewDocument())
        return E_FAIL;
    lpStorage->AddRef();
    SetRootStorage(lpStorage, "");
    return S_OK;
}

HRESULT COleServerDoc::OnOpenEmbedding(LPSTORAGE lpStorage)
{
    // The old contents and storage go before the load, and the new storage is adopted only after
    // it succeeds. A failed load may leave half-read contents, so they are deleted again.
    DropExtraStreams();
    SetRootStorage(nullptr, "");
    DeleteContents();
    HRESULT hr = S_OK;
    try {
        LoadFromStorage(lpStorage);
    } catch (CException* e) {
        hr = FailureCode(e, STG_E_READFAULT);
        e->Delete();
    } catch (...) {
        hr = STG_E_READFAULT;
    }
    if (FAILED(hr)) {
        DeleteContents();
        return hr;
    }
    lpStorage->AddRef();
    SetRootStorage(lpStorage, "");
    SetModifiedFlag(FALSE);
    return S_OK;
}

HRESULT COleServerDoc::OnSaveEmbedding(LPSTORAGE lpStorage)
{
    try {
        SaveToStorage(lpStorage);
    } catch (CException* e) {
        HRESULT hr = FailureCode(e, STG_E_WRITEFAULT);
        e->Delete();
        return hr;
    } catch (...) {
        return STG_E_WRITEFAULT;
    }
    return S_OK;
}

void COleServerDoc::OnEmbeddingSaved(LPSTORAGE lpStorage)
{
    // Null or the current storage changes nothing; another one gets its reference before it
    // replaces the root.
    if (lpStorage && lpStorage != m_lpRootStg) {
        lpStorage->AddRef();
        SetRootStorage(lpStorage, "");
    }
    SetModifiedFlag(FALSE);
}

CDocObjectServer* COleServerDoc::GetDocObjectServer(IOleDocumentSite*)
{
    return nullptr;
}

void COleServerDoc::OnDeactivateUI(BOOL)
{
    m_bUIActive = FALSE;
}

void COleServerDoc::OnDeactivate()
{
    // The flags go down before the window does, so code that runs during DestroyWindow finds the
    // document inactive.
    m_bUIActive = FALSE;
    m_bInPlaceActive = FALSE;
    if (m_pInPlaceFrame) {
        m_pInPlaceFrame->DestroyWindow();
        m_pInPlaceFrame = nullptr;
    }
}
