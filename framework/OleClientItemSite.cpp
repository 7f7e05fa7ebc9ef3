/*
 * Passes an embedded object's client-site calls on to the site it had before and answers its
 * in-place calls from the item. The item pointer is not counted and turns null on Detach, so the
 * methods that need it test it first, as others test the inner site. Without an item, activation
 * is refused, while deactivation still reports success and lets the object finish closing.
 */
#include "framework/OleClientItemSite.h"
#include "framework/OleClientItem.h"
#include "framework/Types.h"

COleClientItemSite::COleClientItemSite(COleClientItem* pItem, IOleClientSite* pInner) : m_pItem(pItem), m_pInner(pInner)
{
    // The inner site is counted because it must last as long as this object. The item is only
    // pointed to, and the count of this object starts at 1 for its creator.
    if (m_pInner)
        m_pInner->AddRef();
}

COleClientItemSite::~COleClientItemSite()
{
    if (m_pInner)
        m_pInner->Release();
}

STDMETHODIMP COleClientItemSite::QueryInterface(REFIID riid, void** ppv)
{
    *ppv = nullptr;
    // Both bases carry their own IUnknown, so the cast picks one; asking for IUnknown gives the
    // IOleClientSite pointer each time, as COM identity needs. Other interfaces come from the
    // inner site and are counted there, so that path returns before AddRef.
    if (riid == IID_IUnknown || riid == IID_IOleClientSite)
        *ppv = static_cast<IOleClientSite*>(this);
    else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
        *ppv = static_cast<IOleInPlaceSite*>(this);
    else
        return m_pInner ? m_pInner->QueryInterface(riid, ppv) : E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) COleClientItemSite::AddRef()
{
    return (ULONG)::InterlockedIncrement(&m_nRefs);
}

STDMETHODIMP_(ULONG) COleClientItemSite::Release()
{
    const LONG n = ::InterlockedDecrement(&m_nRefs);
    // The result is returned from the local n, since the members are gone after the delete.
    if (n == 0)
        delete this;
    return (ULONG)n;
}

STDMETHODIMP COleClientItemSite::SaveObject()
{
    return m_pInner ? m_pInner->SaveObject() : S_OK;
}

STDMETHODIMP COleClientItemSite::GetMoniker(DWORD dwAssign, DWORD dwWhich, IMoniker** ppmk)
{
    *ppmk = nullptr;
    return m_pInner ? m_pInner->GetMoniker(dwAssign, dwWhich, ppmk) : E_NOTIMPL;
}

STDMETHODIMP COleClientItemSite::GetContainer(IOleContainer** ppContainer)
{
    *ppContainer = nullptr;
    return m_pInner ? m_pInner->GetContainer(ppContainer) : E_NOINTERFACE;
}

STDMETHODIMP COleClientItemSite::ShowObject()
{
    return m_pInner ? m_pInner->ShowObject() : S_OK;
}

STDMETHODIMP COleClientItemSite::OnShowWindow(BOOL fShow)
{
    return m_pInner ? m_pInner->OnShowWindow(fShow) : S_OK;
}

STDMETHODIMP COleClientItemSite::GetWindow(HWND* phwnd)
{
    *phwnd = m_pItem ? m_pItem->GetContainerWindow() : nullptr;
    return *phwnd ? S_OK : E_FAIL;
}

STDMETHODIMP COleClientItemSite::CanInPlaceActivate()
{
    // S_FALSE is the in-place protocol's way to say no: the item must exist, have a container
    // window and agree.
    return m_pItem && m_pItem->GetContainerWindow() && m_pItem->CanActivate() ? S_OK : S_FALSE;
}

STDMETHODIMP COleClientItemSite::OnInPlaceActivate()
{
    if (!m_pItem)
        return E_UNEXPECTED;
    m_pItem->OnActivate();
    return S_OK;
}

STDMETHODIMP COleClientItemSite::OnUIActivate()
{
    if (!m_pItem)
        return E_UNEXPECTED;
    m_pItem->OnActivateUI();
    return S_OK;
}

STDMETHODIMP COleClientItemSite::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                                  LPRECT lprcPosRect, LPRECT lprcClipRect,
                                                  LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    *ppFrame = nullptr;
    *ppDoc = nullptr;
    return m_pItem ? m_pItem->GetWindowContext(ppFrame, lprcPosRect, lprcClipRect, lpFrameInfo) : E_UNEXPECTED;
}

STDMETHODIMP COleClientItemSite::OnUIDeactivate(BOOL fUndoable)
{
    if (m_pItem)
        m_pItem->OnDeactivateUI(fUndoable);
    return S_OK;
}

STDMETHODIMP COleClientItemSite::OnInPlaceDeactivate()
{
    if (m_pItem)
        m_pItem->OnDeactivate();
    return S_OK;
}

STDMETHODIMP COleClientItemSite::DeactivateAndUndo()
{
    if (m_pItem)
        m_pItem->Deactivate();
    return S_OK;
}

STDMETHODIMP COleClientItemSite::OnPosRectChange(LPCRECT lprcPosRect)
{
    return m_pItem && m_pItem->OnChangeItemPosition(CRect(*lprcPosRect)) ? S_OK : E_FAIL;
}
