/*
 * Hosts one control from creation to teardown. CreateControl checks the state and calls
 * ActivateControl, during which the control calls back through the nested interfaces for its
 * window, rectangle and ambient properties. Those interfaces share the site's reference count and
 * state. Events travel from the sink through OnEvent to the container window, and DestroyControl
 * undoes whatever part of the setup was reached, so it also serves as the cleanup after a failed
 * creation.
 */
#include "framework/OleControlSite.h"
#include <olectl.h>
#include "framework/OleControlContainer.h"
#include "framework/Wnd.h"

namespace
{
// Pixels of the screen per logical inch, across and down.
SIZE ScreenPixelsPerInch()
{
    HDC hdc = ::GetDC(nullptr);
    const SIZE ppi = {::GetDeviceCaps(hdc, LOGPIXELSX), ::GetDeviceCaps(hdc, LOGPIXELSY)};
    ::ReleaseDC(nullptr, hdc);
    return ppi;
}

void SetBool(VARIANT* pvar, bool b)
{
    // VARIANT_TRUE is -1, not 1, so the bool can't be stored directly.
    pvar->vt = VT_BOOL;
    pvar->boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
}

void SetLong(VARIANT* pvar, LONG n)
{
    pvar->vt = VT_I4;
    pvar->lVal = n;
}
}

COleControlSite::COleControlSite(COleControlContainer* pContainer) : m_pCtrlCont(pContainer)
{
    // The nested objects reach the site, and its reference count, only through m_pSite, so this
    // must be set before any of them is handed out.
    m_xOleClientSite.m_pSite = m_xOleIPSite.m_pSite = m_xOleControlSite.m_pSite = this;
    m_xAmbientProps.m_pSite = m_xEventSink.m_pSite = this;
    if (m_pCtrlCont)
        m_pCtrlCont->AddRef();
}

COleControlSite::~COleControlSite()
{
    if (m_pCtrlCont)
        m_pCtrlCont->Release();
}

ULONG COleControlSite::ExternalRelease()
{
    const ULONG n = --m_dwRef;
    if (n == 0)
        delete this;
    return n;
}

HRESULT COleControlSite::ExternalQueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // GetInterface adds no reference, so it is added here. Each nested class has a single
    // interface chain, so its IUnknown pointer is also the pointer to the interface asked for.
    IUnknown* pUnknown = GetInterface(iid);
    if (!pUnknown)
        return E_NOINTERFACE;
    ExternalAddRef();
    *ppv = pUnknown;
    return S_OK;
}

IUnknown* COleControlSite::GetInterface(REFIID iid)
{
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
        return &m_xOleClientSite;
    if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite))
        return &m_xOleIPSite;
    if (IsEqualIID(iid, IID_IOleControlSite))
        return &m_xOleControlSite;
    // IDispatch means the ambient properties here. The event sink is a dispatch too, but it is
    // handed out only through Advise and answers its own QueryInterface.
    if (IsEqualIID(iid, IID_IDispatch))
        return &m_xAmbientProps;
    return nullptr;
}

HRESULT COleControlSite::CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCWSTR pszName, DWORD dwStyle,
                                       const RECT& rect, UINT nID)
{
    // A site hosts one control at a time, the CWnd must not have a window yet, and the container
    // must already have one to be the parent.
    if (m_pObject || !pWndCtrl || pWndCtrl->GetSafeHwnd() || !m_pCtrlCont || !m_pCtrlCont->GetWindow())
        return E_UNEXPECTED;
    m_strName = pszName ? pszName : L"";
    m_rect = rect;
    m_nID = nID;
    const HRESULT hr = ActivateControl(pWndCtrl, clsid);
    if (FAILED(hr))
    {
        // This also takes the site out of the container's list if it was added, which drops the
        // list's reference. The result is kept in hr, so nothing is read from the site afterwards.
        DestroyControl();
        return hr;
    }
    ::ShowWindow(m_hWnd, (dwStyle & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    return S_OK;
}

HRESULT COleControlSite::ActivateControl(CWnd* pWndCtrl, REFCLSID clsid)
{
    HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, (void**)&m_pObject);
    if (FAILED(hr) || !m_pObject)
    {
        m_pObject = nullptr;
        return FAILED(hr) ? hr : E_NOINTERFACE;
    }
    DWORD dwMisc = 0;
    if (FAILED(m_pObject->GetMiscStatus(DVASPECT_CONTENT, &dwMisc)))
        dwMisc = 0;
    // Controls with this flag want their site before they load or initialize, so that they can
    // read ambient properties in InitNew. The others get it after InitNew; either way it is set
    // exactly once.
    const bool bSiteFirst = (dwMisc & OLEMISC_SETCLIENTSITEFIRST) != 0;
    if (bSiteFirst && FAILED(hr = m_pObject->SetClientSite(&m_xOleClientSite)))
        return hr;
    IPersistStreamInit* pInit = nullptr;
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IPersistStreamInit, (void**)&pInit)) && pInit)
    {
        // A control that keeps no state of its own may not implement it.
        hr = pInit->InitNew();
        pInit->Release();
        if (FAILED(hr) && hr != E_NOTIMPL)
            return hr;
    }
    if (!bSiteFirst && FAILED(hr = m_pObject->SetClientSite(&m_xOleClientSite)))
        return hr;
    // The size is given and the events are connected before activation, so the control starts at
    // its proper extent and events it fires while activating are delivered.
    SetExtent();
    ConnectEvents();
    // During this call the control calls back into m_xOleIPSite; OnInPlaceActivate sets
    // m_bInPlaceActive, which is tested below because a successful verb alone doesn't prove
    // activation.
    hr = m_pObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &m_xOleClientSite, 0, m_pCtrlCont->GetWindow(),
                           &m_rect);
    if (FAILED(hr))
        return hr;
    if (FAILED(hr = m_pObject->QueryInterface(IID_IOleInPlaceObject, (void**)&m_pInPlaceObject)) || !m_pInPlaceObject)
    {
        m_pInPlaceObject = nullptr;
        return FAILED(hr) ? hr : E_NOINTERFACE;
    }
    // Only controls with a window of their own are hosted.
    if (!m_bInPlaceActive || FAILED(m_pInPlaceObject->GetWindow(&m_hWnd)) || !::IsWindow(m_hWnd))
    {
        m_hWnd = nullptr;
        return E_FAIL;
    }
    // This interface is optional: without it PreTranslateMessage simply takes no keys.
    if (FAILED(m_pObject->QueryInterface(IID_IOleInPlaceActiveObject, (void**)&m_pActiveObject)))
        m_pActiveObject = nullptr;
    ::SetWindowLongPtrW(m_hWnd, GWLP_ID, (LONG_PTR)m_nID);
    // m_pWndCtrl is set only once subclassing has worked. If it fails, DestroyControl finds
    // m_pWndCtrl null and destroys the bare m_hWnd instead.
    if (!pWndCtrl->SubclassWindow(m_hWnd))
        return E_FAIL;
    m_pWndCtrl = pWndCtrl;
    pWndCtrl->m_pCtrlSite = this;
    return S_OK;
}

void COleControlSite::DestroyControl()
{
    // RemoveSite may drop the last other reference, so this one keeps the site alive until the
    // end, where ExternalRelease may delete it.
    ExternalAddRef();
    // Events go first, so that the container window hears nothing from a control that is closing.
    DisconnectEvents();
    if (m_pInPlaceObject)
        m_pInPlaceObject->InPlaceDeactivate();
    if (m_pObject)
        m_pObject->Close(OLECLOSE_NOSAVE);
    // A window the control left behind goes while the control still lives.
    if (m_pWndCtrl)
    {
        // The link back to the site is cut before the window is destroyed, so the CWnd no longer
        // points to a site that is being taken down.
        m_pWndCtrl->m_pCtrlSite = nullptr;
        m_pWndCtrl->DestroyWindow();
        m_pWndCtrl = nullptr;
    }
    else if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    // Clearing the client site makes the control give back its references on this site; otherwise
    // the two would keep each other alive.
    if (m_pObject)
        m_pObject->SetClientSite(nullptr);
    if (m_pActiveObject)
        m_pActiveObject->Release();
    if (m_pInPlaceObject)
        m_pInPlaceObject->Release();
    if (m_pObject)
        m_pObject->Release();
    m_pActiveObject = nullptr;
    m_pInPlaceObject = nullptr;
    m_pObject = nullptr;
    m_bInPlaceActive = FALSE;
    // This comes last because it gives up the list's reference on the site. The container itself
    // stays valid, as the site holds a reference on it until its destructor.
    if (m_pCtrlCont)
        m_pCtrlCont->RemoveSite(this);
    ExternalRelease();
}

BOOL COleControlSite::MoveWindow(const RECT& rect)
{
    // The rectangle is remembered even when there is no control, although the call then returns
    // FALSE.
    m_rect = rect;
    if (!m_pObject)
        return FALSE;
    SetExtent();
    // Position and clip are the same rectangle, so the control may draw over its whole area.
    return m_pInPlaceObject && SUCCEEDED(m_pInPlaceObject->SetObjectRects(&m_rect, &m_rect));
}

BOOL COleControlSite::PreTranslateMessage(MSG* pMsg)
{
    if (!m_pActiveObject || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // The key may lead to the control being destroyed, which clears m_pActiveObject. The local
    // pointer with its own reference stays usable, and no member is read after the call.
    IOleInPlaceActiveObject* pActive = m_pActiveObject;
    pActive->AddRef();
    const HRESULT hr = pActive->TranslateAccelerator(pMsg);
    pActive->Release();
    // Only S_OK means the key was used; S_FALSE is a success code too, so SUCCEEDED would swallow
    // keys the control declined.
    return hr == S_OK;
}

void COleControlSite::SetExtent()
{
    const SIZE ppi = ScreenPixelsPerInch();
    // Extents are in HIMETRIC, 2540 units to the inch. At 96 pixels per inch, a width of 192
    // pixels gives 192 * 2540 / 96 = 5080; MulDiv rounds to the nearest unit, so 100 pixels give
    // 2646.
    SIZEL size = {::MulDiv(m_rect.right - m_rect.left, 2540, ppi.cx), ::MulDiv(m_rect.bottom - m_rect.top, 2540, ppi.cy)};
    m_pObject->SetExtent(DVASPECT_CONTENT, &size);
}

void COleControlSite::ConnectEvents()
{
    // Every failure in here is quiet: a control without class information, a default dispatch
    // source or a matching connection point is still hosted, just without events.
    IProvideClassInfo2* pInfo = nullptr;
    if (FAILED(m_pObject->QueryInterface(IID_IProvideClassInfo2, (void**)&pInfo)) || !pInfo)
        return;
    IID iid = IID_NULL;
    const HRESULT hr = pInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &iid);
    pInfo->Release();
    IConnectionPointContainer* pPoints = nullptr;
    if (FAILED(hr) || FAILED(m_pObject->QueryInterface(IID_IConnectionPointContainer, (void**)&pPoints)) || !pPoints)
        return;
    if (FAILED(pPoints->FindConnectionPoint(iid, &m_pEventPoint)))
        m_pEventPoint = nullptr;
    pPoints->Release();
    if (!m_pEventPoint)
        return;
    // Set before Advise, because a connection point usually asks the sink for the event interface
    // during that call and XEventSink::QueryInterface compares against this id.
    m_iidEvents = iid;
    if (FAILED(m_pEventPoint->Advise(&m_xEventSink, &m_dwEventCookie)))
        DisconnectEvents();
}

void COleControlSite::DisconnectEvents()
{
    if (!m_pEventPoint)
        return;
    // The cookie is 0 when Advise failed; then there is only the connection point to release.
    if (m_dwEventCookie)
        m_pEventPoint->Unadvise(m_dwEventCookie);
    m_pEventPoint->Release();
    m_pEventPoint = nullptr;
    m_dwEventCookie = 0;
}

BOOL COleControlSite::GetAmbientProperty(DISPID dispid, VARIANT* pvar)
{
    switch (dispid)
    {
    case DISPID_AMBIENT_USERMODE:
    case DISPID_AMBIENT_SUPPORTSMNEMONICS:
    case DISPID_AMBIENT_AUTOCLIP:
        SetBool(pvar, true);
        return TRUE;
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_MESSAGEREFLECT:
    case DISPID_AMBIENT_DISPLAYASDEFAULT:
        SetBool(pvar, false);
        return TRUE;
    case DISPID_AMBIENT_DISPLAYNAME:
        pvar->vt = VT_BSTR;
        // The string is a fresh copy that belongs to whoever clears the variant.
        pvar->bstrVal = ::SysAllocString(m_strName.c_str());
        return TRUE;
    case DISPID_AMBIENT_LOCALEID:
        SetLong(pvar, (LONG)::GetThreadLocale());
        return TRUE;
    case DISPID_AMBIENT_BACKCOLOR:
        SetLong(pvar, (LONG)::GetSysColor(COLOR_WINDOW));
        return TRUE;
    case DISPID_AMBIENT_FORECOLOR:
        SetLong(pvar, (LONG)::GetSysColor(COLOR_WINDOWTEXT));
        return TRUE;
    default:
        return FALSE;
    }
}

void COleControlSite::OnEvent(DISPID dispid, DISPPARAMS* pParams)
{
    CWnd* pWnd = m_pCtrlCont ? m_pCtrlCont->m_pWnd : nullptr;
    // Events are dropped once the container has forgotten its window or the control is gone. The
    // control id tells the window which control fired.
    if (pWnd && m_pObject)
        pWnd->OnControlEvent(m_nID, dispid, pParams);
}

STDMETHODIMP COleControlSite::XOleClientSite::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    if (ppmk)
        *ppmk = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XOleClientSite::GetContainer(IOleContainer** ppContainer)
{
    if (ppContainer)
        *ppContainer = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP COleControlSite::XOleIPSite::GetWindow(HWND* phwnd)
{
    if (!phwnd)
        return E_POINTER;
    *phwnd = Site()->m_pCtrlCont ? Site()->m_pCtrlCont->GetWindow() : nullptr;
    return *phwnd ? S_OK : E_FAIL;
}

STDMETHODIMP COleControlSite::XOleIPSite::CanInPlaceActivate()
{
    // m_pObject is set before the control is activated, so this agrees during ActivateControl and
    // refuses after teardown.
    return Site()->m_pObject && Site()->m_pCtrlCont && Site()->m_pCtrlCont->GetWindow() ? S_OK : S_FALSE;
}

STDMETHODIMP COleControlSite::XOleIPSite::OnInPlaceActivate()
{
    Site()->m_bInPlaceActive = TRUE;
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleIPSite::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                                           LPRECT lprcPosRect, LPRECT lprcClipRect,
                                                           LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    if (!ppFrame || !ppDoc || !lprcPosRect || !lprcClipRect)
        return E_POINTER;
    *ppFrame = nullptr;
    *ppDoc = nullptr;
    // The frame goes out with a reference the control must release. ppDoc stays null, which by the
    // in-place protocol means that the document window and the frame window are the same.
    COleControlContainer* pContainer = Site()->m_pCtrlCont;
    if (!pContainer || !pContainer->GetWindow())
        return E_FAIL;
    *ppFrame = pContainer->GetFrame();
    (*ppFrame)->AddRef();
    *lprcPosRect = *lprcClipRect = Site()->m_rect;
    if (lpFrameInfo)
    {
        lpFrameInfo->fMDIApp = FALSE;
        lpFrameInfo->hwndFrame = pContainer->GetFrameWindow();
        lpFrameInfo->haccel = nullptr;
        lpFrameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleIPSite::OnInPlaceDeactivate()
{
    Site()->m_bInPlaceActive = FALSE;
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleIPSite::DeactivateAndUndo()
{
    if (Site()->m_pInPlaceObject)
        Site()->m_pInPlaceObject->InPlaceDeactivate();
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleIPSite::OnPosRectChange(LPCRECT lprcPosRect)
{
    if (!lprcPosRect)
        return E_POINTER;
    // A control that moves itself takes the same path as a move by the container: MoveWindow
    // stores the rectangle, sets the extent and confirms it with SetObjectRects.
    return Site()->m_pInPlaceObject ? (Site()->MoveWindow(*lprcPosRect) ? S_OK : E_FAIL) : E_UNEXPECTED;
}

STDMETHODIMP COleControlSite::XOleControlSite::GetExtendedControl(IDispatch** ppDisp)
{
    if (ppDisp)
        *ppDisp = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XOleControlSite::TransformCoords(POINTL* pPtlHimetric, POINTF* pPtfContainer,
                                                               DWORD dwFlags)
{
    if (!pPtlHimetric || !pPtfContainer)
        return E_POINTER;
    const SIZE ppi = ScreenPixelsPerInch();
    // The direction flag decides which argument is read and which is written. At 96 pixels per
    // inch, 5080 HIMETRIC become 192 pixels and 192 pixels become 5080 again. Positions and sizes
    // scale alike, with no offset added.
    if (dwFlags & XFORMCOORDS_HIMETRICTOCONTAINER)
    {
        pPtfContainer->x = (float)::MulDiv(pPtlHimetric->x, ppi.cx, 2540);
        pPtfContainer->y = (float)::MulDiv(pPtlHimetric->y, ppi.cy, 2540);
        return S_OK;
    }
    if (dwFlags & XFORMCOORDS_CONTAINERTOHIMETRIC)
    {
        pPtlHimetric->x = ::MulDiv((int)pPtfContainer->x, 2540, ppi.cx);
        pPtlHimetric->y = ::MulDiv((int)pPtfContainer->y, 2540, ppi.cy);
        return S_OK;
    }
    return E_INVALIDARG;
}

STDMETHODIMP COleControlSite::XAmbientProps::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP COleControlSite::XAmbientProps::Invoke(DISPID dispid, REFIID, LCID, WORD wFlags, DISPPARAMS*,
                                                    VARIANT* pvarResult, EXCEPINFO*, UINT*)
{
    // Ambient properties are read-only, so a property put ends here as an unknown member.
    if (!(wFlags & DISPATCH_PROPERTYGET) || !pvarResult)
        return DISP_E_MEMBERNOTFOUND;
    ::VariantInit(pvarResult);
    COleControlSite* pSite = Site();
    CWnd* pWnd = pSite->m_pCtrlCont ? pSite->m_pCtrlCont->m_pWnd : nullptr;
    // The container window is asked first and can override any value; the site's own answer is the
    // fallback. A property that neither knows gives DISP_E_MEMBERNOTFOUND, which lets the control
    // use its default.
    if (pWnd && pWnd->OnAmbientProperty(pSite, dispid, pvarResult))
        return S_OK;
    return pSite->GetAmbientProperty(dispid, pvarResult) ? S_OK : DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP COleControlSite::XEventSink::QueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // The sink answers for itself rather than through the site: IUnknown, IDispatch and the
    // connected event interface all lead to this dispatch. While no event interface is known the
    // id is IID_NULL, which must not count as a match.
    const IID& events = Site()->m_iidEvents;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch) &&
        (IsEqualIID(events, IID_NULL) || !IsEqualIID(iid, events)))
        return E_NOINTERFACE;
    AddRef();
    *ppv = static_cast<IDispatch*>(this);
    return S_OK;
}

STDMETHODIMP COleControlSite::XEventSink::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP COleControlSite::XEventSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* pParams, VARIANT*,
                                                 EXCEPINFO*, UINT*)
{
    // Interface, locale and flags are ignored; the dispatch id and parameters go on, and the
    // control gets S_OK even if OnEvent dropped the event.
    Site()->OnEvent(dispid, pParams);
    return S_OK;
}
