/*
 * Keeps the sites of a window's controls, the active object and the in-place frame, with one
 * reference count shared by container and frame. Sites hold references on the container and its
 * list holds references on them; DestroyAllControls breaks that ring by closing each control. It
 * then clears m_pWnd, after which the frame keeps no new active object.
 */
#include "framework/OleControlContainer.h"
#include <algorithm>
#include "framework/OleControlSite.h"
#include "framework/Wnd.h"

COleControlContainer::~COleControlContainer()
{
    SetActiveObject(nullptr);
}

ULONG COleControlContainer::Release()
{
    const ULONG n = --m_dwRef;
    if (n == 0)
        delete this;
    return n;
}

HWND COleControlContainer::GetWindow() const
{
    return m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
}

HWND COleControlContainer::GetFrameWindow() const
{
    HWND hWnd = GetWindow();
    return hWnd ? ::GetAncestor(hWnd, GA_ROOT) : nullptr;
}

void COleControlContainer::RemoveSite(COleControlSite* pSite)
{
    // A site that is not in the list is left alone, so removing it again releases nothing.
    auto it = std::find(m_sites.begin(), m_sites.end(), pSite);
    if (it == m_sites.end())
        return;
    m_sites.erase(it);
    pSite->ExternalRelease();
}

void COleControlContainer::DestroyAllControls()
{
    // A site that is deleted releases the container, so this extra reference keeps the members
    // valid until the final Release.
    AddRef();
    // Each control leaves the list as it closes; a copy keeps the walk steady.
    const std::vector<COleControlSite*> sites = m_sites;
    for (COleControlSite* pSite : sites)
        pSite->DestroyControl();
    SetActiveObject(nullptr);
    m_pWnd = nullptr;
    Release();
}

void COleControlContainer::SetActiveObject(IOleInPlaceActiveObject* pActiveObject)
{
    // The new reference is taken before the old one is dropped, so setting the same object again
    // can't destroy it.
    if (pActiveObject)
        pActiveObject->AddRef();
    if (m_pActiveObject)
        m_pActiveObject->Release();
    m_pActiveObject = pActiveObject;
}

STDMETHODIMP COleControlContainer::XOleIPFrame::QueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // These four interfaces form one inheritance chain, so a single IOleInPlaceFrame pointer
    // serves them all.
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IOleWindow) &&
        !IsEqualIID(iid, IID_IOleInPlaceUIWindow) && !IsEqualIID(iid, IID_IOleInPlaceFrame))
        return E_NOINTERFACE;
    AddRef();
    *ppv = static_cast<IOleInPlaceFrame*>(this);
    return S_OK;
}

STDMETHODIMP COleControlContainer::XOleIPFrame::GetWindow(HWND* phwnd)
{
    if (!phwnd)
        return E_POINTER;
    *phwnd = m_pContainer->GetFrameWindow();
    return *phwnd ? S_OK : E_FAIL;
}

STDMETHODIMP COleControlContainer::XOleIPFrame::SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR)
{
    m_pContainer->SetActiveObject(m_pContainer->m_pWnd ? pActiveObject : nullptr);
    return S_OK;
}

STDMETHODIMP COleControlContainer::XOleIPFrame::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS pWidths)
{
    // The frame merges no menus: every group stays empty.
    if (pWidths)
        for (LONG& n : pWidths->width)
            n = 0;
    return S_OK;
}
