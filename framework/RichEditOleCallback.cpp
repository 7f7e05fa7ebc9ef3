/*
 * Answers the questions a rich edit control asks of its host about embedded objects. Storage is
 * made here, while insertions, deletions, pasted data and context menus are passed to the view.
 * The control may hold its reference longer than the view lives, so after Detach each of these
 * calls falls back to an answer that needs no view. The object deletes itself when the last
 * reference is released.
 */
#include "framework/RichEditOleCallback.h"
#include "framework/OleInPlaceFrame.h"
#include "framework/RichEditView.h"

STDMETHODIMP CRichEditOleCallback::QueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IUnknown || riid == IID_IRichEditOleCallback) {
        *ppv = static_cast<IRichEditOleCallback*>(this);
        // The caller owns the reference it gets and must release it.
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CRichEditOleCallback::AddRef()
{
    return (ULONG)::InterlockedIncrement(&m_nRefs);
}

STDMETHODIMP_(ULONG) CRichEditOleCallback::Release()
{
    // The count is taken from the decrement itself: the member may no longer be read once the
    // object is deleted.
    LONG n = ::InterlockedDecrement(&m_nRefs);
    if (n == 0)
        delete this;
    return (ULONG)n;
}

// Each embedded object lives in a compound file in memory.
STDMETHODIMP CRichEditOleCallback::GetNewStorage(LPSTORAGE* ppStorage)
{
    *ppStorage = nullptr;
    ILockBytes* pBytes = nullptr;
    // TRUE ties the memory block to the byte array, so it is freed with the last reference to the
    // array.
    HRESULT hr = ::CreateILockBytesOnHGlobal(nullptr, TRUE, &pBytes);
    if (FAILED(hr))
        return hr;
    hr = ::StgCreateDocfileOnILockBytes(pBytes, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, ppStorage);
    // The storage holds its own reference to the bytes, so this one goes whether or not the
    // storage was made; on failure it frees the memory.
    pBytes->Release();
    return hr;
}

// An object the control activates in place works in the view's frame; the view has no
// document window of its own.
STDMETHODIMP CRichEditOleCallback::GetInPlaceContext(LPOLEINPLACEFRAME* ppFrame, LPOLEINPLACEUIWINDOW* ppDoc,
                                                     LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    *ppDoc = nullptr;
    *ppFrame = nullptr;
    // E_FAIL without a view, as there is no frame to activate in.
    return m_pView ? COleInPlaceFrame::GetContext(m_pView->GetSafeHwnd(), ppFrame, lpFrameInfo) : E_FAIL;
}

// The frame keeps its bars while an object is active; its menu is the one the object sets.
STDMETHODIMP CRichEditOleCallback::ShowContainerUI(BOOL)
{
    return S_OK;
}

STDMETHODIMP CRichEditOleCallback::QueryInsertObject(LPCLSID, LPSTORAGE, LONG)
{
    // The view hears of the object before it is in the text; S_OK lets the insertion go on.
    if (m_pView)
        m_pView->OnObjectInserting();
    return S_OK;
}

STDMETHODIMP CRichEditOleCallback::DeleteObject(LPOLEOBJECT pObject)
{
    // The view drops the client item that belonged to the object.
    if (m_pView)
        m_pView->OnObjectDeleted(pObject);
    return S_OK;
}

STDMETHODIMP CRichEditOleCallback::QueryAcceptData(LPDATAOBJECT pData, CLIPFORMAT* pFormat, DWORD dwReco,
                                                   BOOL bReally, HGLOBAL hMetaPict)
{
    // Without a view, S_OK leaves the decision to the control's own handling.
    return m_pView ? m_pView->QueryAcceptData(pData, pFormat, dwReco, bReally, hMetaPict) : S_OK;
}

STDMETHODIMP CRichEditOleCallback::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

STDMETHODIMP CRichEditOleCallback::GetClipboardData(CHARRANGE*, DWORD, LPDATAOBJECT*)
{
    // E_NOTIMPL makes the control build its own clipboard data object.
    return E_NOTIMPL;
}

STDMETHODIMP CRichEditOleCallback::GetDragDropEffect(BOOL, DWORD, LPDWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CRichEditOleCallback::GetContextMenu(WORD seltype, LPOLEOBJECT pObject, CHARRANGE* pRange, HMENU* phMenu)
{
    *phMenu = m_pView ? m_pView->GetContextMenu(seltype, pObject, pRange) : nullptr;
    return S_OK;
}
