/*
 * A control that a container under test can host, and which records the calls it gets. While a
 * TestOleControlClass lives, COM creates controls through the class factory here. The container
 * then sets a client site, activates the control with DoVerb, may connect an event sink with
 * Advise, and ends with Close or InPlaceDeactivate. s_mode makes chosen calls fail, and s_pLast
 * and s_nLive let a test reach the newest control and count the living ones.
 */
#include "support/TestOleControl.h"
#include <mshtmdid.h>
#include <mshtmhst.h>

const CLSID CLSID_TestOleControl = {0x6e1b6a52, 0x35a7, 0x4c84, {0x9c, 0x3b, 0x2d, 0x0d, 0x55, 0xa1, 0xe3, 0x01}};
const IID DIID_TestOleControlEvents = {0x6e1b6a52, 0x35a7, 0x4c84, {0x9c, 0x3b, 0x2d, 0x0d, 0x55, 0xa1, 0xe3, 0x02}};

TestOleControl::Mode TestOleControl::s_mode = TestOleControl::works;
int TestOleControl::s_nLive = 0;
// Not a counted reference: the destructor clears it when the newest control dies, and it does not
// go back to an older one.
TestOleControl* TestOleControl::s_pLast = nullptr;

namespace
{
const wchar_t kWindowClass[] = L"VelmoraTestOleControl";

// A single static object, so the reference counts are fixed numbers and nothing ever deletes it.
// For the same reason QueryInterface hands out the pointer without an AddRef.
class ClassFactory : public IClassFactory
{
public:
    STDMETHOD(QueryInterface)(REFIID iid, void** ppv) override
    {
        *ppv = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory) ? this : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return 2; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(CreateInstance)(IUnknown* pOuter, REFIID iid, void** ppv) override
    {
        *ppv = nullptr;
        if (pOuter)
            return CLASS_E_NOAGGREGATION;
        auto* pControl = new TestOleControl;
        const HRESULT hr = pControl->QueryInterface(iid, ppv);
        // Drops the reference held since the creation. After a successful query the caller's
        // reference remains; after a refused one the control deletes itself here.
        pControl->Release();
        return hr;
    }
    STDMETHOD(LockServer)(BOOL) override { return S_OK; }
} g_factory;
}

TestOleControl::TestOleControl()
{
    s_nLive++;
    s_pLast = this;
}

TestOleControl::~TestOleControl()
{
    s_nLive--;
    if (s_pLast == this)
        s_pLast = nullptr;
}

// Each cast picks the base whose table of methods the caller expects, as the bases lie at
// different addresses. IUnknown is answered through IOleObject each time, so that two IUnknown
// pointers to one control compare equal, as COM demands.
STDMETHODIMP TestOleControl::QueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleObject))
        *ppv = static_cast<IOleObject*>(this);
    else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceObject))
        *ppv = static_cast<IOleInPlaceObject*>(this);
    else if (IsEqualIID(iid, IID_IOleInPlaceActiveObject))
        *ppv = static_cast<IOleInPlaceActiveObject*>(this);
    else if (IsEqualIID(iid, IID_IConnectionPointContainer))
        *ppv = static_cast<IConnectionPointContainer*>(this);
    else if (IsEqualIID(iid, IID_IConnectionPoint))
        *ppv = static_cast<IConnectionPoint*>(this);
    else if (IsEqualIID(iid, IID_IProvideClassInfo) || IsEqualIID(iid, IID_IProvideClassInfo2))
        *ppv = static_cast<IProvideClassInfo2*>(this);
    if (!*ppv)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) TestOleControl::Release()
{
    const ULONG n = --m_nRefs;
    if (n == 0)
        delete this;
    return n;
}

STDMETHODIMP TestOleControl::SetClientSite(IOleClientSite* pSite)
{
    calls.push_back(pSite ? "SetClientSite" : "SetClientSite(null)");
    // The call has been recorded by now, so a test sees that it was made even when the mode
    // refuses it.
    if (s_mode == answersNotImplemented)
        return E_NOTIMPL;
    // The new site is referenced before the old one is released, so setting the same site again
    // cannot drop its last reference.
    if (pSite)
        pSite->AddRef();
    if (m_pSite)
        m_pSite->Release();
    m_pSite = pSite;
    // The ambient properties are read at once, so the site must be able to answer them by the time
    // it is set.
    if (m_pSite)
        ReadAmbients();
    return S_OK;
}

// Asks the site's IDispatch for four ambient properties. One that fails or comes back in another
// type is skipped, and its member keeps the value it had.
void TestOleControl::ReadAmbients()
{
    IDispatch* pAmbients = nullptr;
    if (FAILED(m_pSite->QueryInterface(IID_IDispatch, (void**)&pAmbients)))
        return;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VARIANT value;
    const DISPID ids[] = {DISPID_AMBIENT_DISPLAYNAME, DISPID_AMBIENT_USERMODE, kTestAmbientDispid,
                          DISPID_AMBIENT_DLCONTROL};
    for (DISPID id : ids)
    {
        ::VariantInit(&value);
        if (FAILED(pAmbients->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr)))
            continue;
        if (id == DISPID_AMBIENT_DISPLAYNAME && value.vt == VT_BSTR)
            ambientName = value.bstrVal;
        else if (id == DISPID_AMBIENT_USERMODE && value.vt == VT_BOOL)
            ambientUserMode = value.boolVal != VARIANT_FALSE;
        else if (id == kTestAmbientDispid && value.vt == VT_I4)
            ambientOwn = value.lVal;
        else if (id == DISPID_AMBIENT_DLCONTROL && value.vt == VT_I4)
            ambientDownloadControl = value.lVal;
        ::VariantClear(&value);
    }
    pAmbients->Release();
}

STDMETHODIMP TestOleControl::GetClientSite(IOleClientSite** ppSite)
{
    *ppSite = m_pSite;
    if (m_pSite)
        m_pSite->AddRef();
    return Answer(S_OK);
}

STDMETHODIMP TestOleControl::Close(DWORD)
{
    calls.push_back("Close");
    if (s_mode == answersNotImplemented)
        return E_NOTIMPL;
    // Does nothing for a control that was not activated or has been deactivated already.
    InPlaceDeactivate();
    return S_OK;
}

STDMETHODIMP TestOleControl::DoVerb(LONG iVerb, LPMSG, IOleClientSite* pSite, LONG, HWND hwndParent,
                                    LPCRECT lprcPosRect)
{
    calls.push_back("DoVerb");
    // In any mode but works, every verb fails: with E_FAIL for failsActivation, else with
    // E_NOTIMPL.
    if (s_mode != works)
        return s_mode == failsActivation ? E_FAIL : E_NOTIMPL;
    if (iVerb == OLEIVERB_PRIMARY || iVerb == OLEIVERB_UIACTIVATE)
        return ActivateUI();
    if (iVerb == OLEIVERB_HIDE) {
        calls.push_back("Hide");
        if (hWnd)
            ::ShowWindow(hWnd, SW_HIDE);
        return S_OK;
    }
    // A set m_pInPlaceSite means the control is already in place, so a second in-place activation
    // is refused.
    if (iVerb != OLEIVERB_INPLACEACTIVATE || !pSite || m_pInPlaceSite)
        return E_UNEXPECTED;
    if (FAILED(pSite->QueryInterface(IID_IOleInPlaceSite, (void**)&m_pInPlaceSite)))
        return E_NOINTERFACE;
    // CanInPlaceActivate says no with S_FALSE, which is a success code, so only S_OK lets the
    // activation go on.
    if (m_pInPlaceSite->CanInPlaceActivate() != S_OK || FAILED(m_pInPlaceSite->OnInPlaceActivate()))
        return E_FAIL;
    IOleInPlaceUIWindow* pDoc = nullptr;
    RECT rcPos = {}, rcClip = {};
    OLEINPLACEFRAMEINFO info = {sizeof info};
    if (FAILED(m_pInPlaceSite->GetWindowContext(&m_pFrame, &pDoc, &rcPos, &rcClip, &info)))
        return E_FAIL;
    if (pDoc)
        pDoc->Release();
    if (m_pFrame)
        m_pFrame->GetWindow(&frameWindow);
    activatedRect = rcPos;
    HWND hParent = nullptr;
    m_pInPlaceSite->GetWindow(&hParent);
    // Registering the class again for a later control simply fails, and the class registered first
    // is used.
    WNDCLASSW wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kWindowClass;
    ::RegisterClassW(&wc);
    // The window is created hidden, without WS_VISIBLE; ActivateUI shows it. The last argument
    // hands the control to WindowProc.
    hWnd = ::CreateWindowExW(0, kWindowClass, L"", WS_CHILD, rcPos.left, rcPos.top, rcPos.right - rcPos.left,
                             rcPos.bottom - rcPos.top, hParent ? hParent : hwndParent, nullptr, wc.hInstance, this);
    // The window context's rectangle is the one used. A different one passed to DoVerb is only
    // noted in calls and does not fail the activation.
    if (lprcPosRect && !::EqualRect(lprcPosRect, &rcPos))
        calls.push_back("DoVerb rectangle differs from the window context");
    return hWnd ? S_OK : E_FAIL;
}

// Takes over the user interface: merged menu, active object and focus. A control that is not in
// place yet goes through the in-place step here first, with its window visible from the start.
HRESULT TestOleControl::ActivateUI()
{
    if (!m_pSite)
        return E_UNEXPECTED;
    if (!m_pInPlaceSite) {
        if (FAILED(m_pSite->QueryInterface(IID_IOleInPlaceSite, (void**)&m_pInPlaceSite)))
            return E_NOINTERFACE;
        IOleInPlaceUIWindow* pDoc = nullptr;
        RECT rcPos = {}, rcClip = {};
        OLEINPLACEFRAMEINFO info = {sizeof info};
        HWND hParent = nullptr;
        // Unlike in DoVerb a frame is required, because the menus below are merged through it.
        if (m_pInPlaceSite->CanInPlaceActivate() != S_OK ||
            FAILED(m_pInPlaceSite->GetWindowContext(&m_pFrame, &pDoc, &rcPos, &rcClip, &info)) || !m_pFrame ||
            FAILED(m_pInPlaceSite->GetWindow(&hParent))) {
            calls.push_back("refused: no window context");
            if (m_pFrame)
                m_pFrame->Release();
            // Both pointers are reset, so that a later attempt starts afresh and InPlaceDeactivate
            // does not take the control for active.
            m_pFrame = nullptr;
            m_pInPlaceSite->Release();
            m_pInPlaceSite = nullptr;
            return E_FAIL;
        }
        if (pDoc)
            pDoc->Release();
        m_pFrame->GetWindow(&frameWindow);
        activatedRect = rcPos;
        m_pInPlaceSite->OnInPlaceActivate();
        WNDCLASSW wc = {};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = kWindowClass;
        ::RegisterClassW(&wc);
        hWnd = ::CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE, rcPos.left, rcPos.top,
                                 rcPos.right - rcPos.left, rcPos.bottom - rcPos.top, hParent, nullptr, wc.hInstance,
                                 this);
    }
    // The shared menu doubles as the mark of being UI active, so a repeated activation ends here
    // and UIDeactivate knows whether there is anything to undo.
    if (hSharedMenu)
        return S_OK;
    ::ShowWindow(hWnd, SW_SHOW);
    m_pInPlaceSite->OnUIActivate();
    hSharedMenu = ::CreateMenu();
    OLEMENUGROUPWIDTHS widths = {};
    m_pFrame->InsertMenus(hSharedMenu, &widths);
    // InsertMenus has put in the container's menus and their group widths. The control's popup
    // goes right behind the first group: if that has 2 menus, it lands at position 2.
    HMENU hOwn = ::CreatePopupMenu();
    ::AppendMenuW(hOwn, MF_STRING, 1, L"&Spin");
    ::InsertMenuW(hSharedMenu, widths.width[0], MF_BYPOSITION | MF_POPUP, (UINT_PTR)hOwn, L"&Tester");
    // The second group belongs to the control and has one popup. The descriptor made from these
    // widths lets OLE tell which menu messages go to the control's window and which to the frame.
    widths.width[1] = 1;
    m_hOleMenu = ::OleCreateMenuDescriptor(hSharedMenu, &widths);
    m_pFrame->SetActiveObject(this, L"Tester");
    m_pFrame->SetMenu(hSharedMenu, m_hOleMenu, hWnd);
    ::SetFocus(hWnd);
    calls.push_back("UIActivate");
    return S_OK;
}

STDMETHODIMP TestOleControl::UIDeactivate()
{
    if (!hSharedMenu)
        return Answer(S_OK);
    calls.push_back("UIDeactivate");
    // The frame first lets go of the menu, then takes its own popups out. DestroyMenu would
    // otherwise destroy them along with the shared menu.
    m_pFrame->SetMenu(nullptr, nullptr, nullptr);
    m_pFrame->RemoveMenus(hSharedMenu);
    ::DestroyMenu(hSharedMenu);
    hSharedMenu = nullptr;
    ::OleDestroyMenuDescriptor(m_hOleMenu);
    m_hOleMenu = nullptr;
    m_pFrame->SetActiveObject(nullptr, nullptr);
    m_pInPlaceSite->OnUIDeactivate(FALSE);
    return S_OK;
}

STDMETHODIMP TestOleControl::GetUserClassID(CLSID* pClsid)
{
    *pClsid = CLSID_TestOleControl;
    return Answer(S_OK);
}

STDMETHODIMP TestOleControl::GetMiscStatus(DWORD, DWORD* pdwStatus)
{
    *pdwStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT;
    return Answer(S_OK);
}

STDMETHODIMP TestOleControl::GetWindow(HWND* phwnd)
{
    *phwnd = hWnd;
    return hWnd ? S_OK : E_FAIL;
}

STDMETHODIMP TestOleControl::InPlaceDeactivate()
{
    if (!m_pInPlaceSite)
        return S_OK;
    // The user interface goes first, while frame and site are still held. writeBack then runs
    // before the window is destroyed, so it can still use window and site.
    UIDeactivate();
    if (writeBack)
        writeBack();
    calls.push_back("InPlaceDeactivate");
    if (hWnd)
        ::DestroyWindow(hWnd);
    hWnd = nullptr;
    if (m_pFrame)
        m_pFrame->Release();
    m_pFrame = nullptr;
    IOleInPlaceSite* pSite = m_pInPlaceSite;
    // Cleared before the site is told, so a call that comes back from OnInPlaceDeactivate finds
    // the control inactive and returns at once. The local pointer keeps the reference until then.
    m_pInPlaceSite = nullptr;
    pSite->OnInPlaceDeactivate();
    pSite->Release();
    return S_OK;
}

// Only the position is applied; the clipping rectangle is ignored.
STDMETHODIMP TestOleControl::SetObjectRects(LPCRECT lprcPosRect, LPCRECT)
{
    calls.push_back("SetObjectRects");
    if (!hWnd)
        return E_UNEXPECTED;
    ::MoveWindow(hWnd, lprcPosRect->left, lprcPosRect->top, lprcPosRect->right - lprcPosRect->left,
                 lprcPosRect->bottom - lprcPosRect->top, TRUE);
    return S_OK;
}

STDMETHODIMP TestOleControl::TranslateAccelerator(LPMSG lpmsg)
{
    // The host gets the key first when its site offers IDocHostUIHandler, and S_OK from it means
    // the key is used up. Only otherwise does the control's own reload handling see it.
    IDocHostUIHandler* pHost = nullptr;
    if (m_pSite && SUCCEEDED(m_pSite->QueryInterface(IID_IDocHostUIHandler, (void**)&pHost)) && pHost) {
        const HRESULT hr = pHost->TranslateAccelerator(lpmsg, nullptr, 0);
        pHost->Release();
        if (hr == S_OK)
            return S_OK;
    }
    const bool bDown = lpmsg->message == WM_KEYDOWN || lpmsg->message == WM_SYSKEYDOWN;
    // Reload is F5, the browser refresh key or Ctrl+R; a negative GetKeyState means that the key
    // is down.
    const bool bReload = lpmsg->wParam == VK_F5 || lpmsg->wParam == VK_BROWSER_REFRESH ||
                         (lpmsg->wParam == 'R' && ::GetKeyState(VK_CONTROL) < 0);
    // S_FALSE leaves the message to the caller, as for all key releases.
    if (!bDown || !bReload)
        return S_FALSE;
    translatedKeys.push_back(lpmsg->wParam);
    if (onReload)
        onReload();
    return S_OK;
}

// The control is its own connection point, as it has just one outgoing interface, so the pointer
// handed out counts as a reference to the control.
STDMETHODIMP TestOleControl::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP)
{
    *ppCP = nullptr;
    if (!IsEqualIID(riid, DIID_TestOleControlEvents))
        return CONNECT_E_NOCONNECTION;
    *ppCP = this;
    AddRef();
    return S_OK;
}

STDMETHODIMP TestOleControl::GetConnectionInterface(IID* pIID)
{
    *pIID = DIID_TestOleControlEvents;
    return S_OK;
}

STDMETHODIMP TestOleControl::GetConnectionPointContainer(IConnectionPointContainer** ppCPC)
{
    *ppCPC = this;
    AddRef();
    return S_OK;
}

STDMETHODIMP TestOleControl::Advise(IUnknown* pUnkSink, DWORD* pdwCookie)
{
    *pdwCookie = 0;
    // There is room for one sink, so the cookie is always 1. The reference gained by the query
    // below is held until Unadvise.
    if (m_pSink)
        return CONNECT_E_ADVISELIMIT;
    // The sink must answer the outgoing interface itself.
    if (FAILED(pUnkSink->QueryInterface(DIID_TestOleControlEvents, (void**)&m_pSink)))
        return CONNECT_E_CANNOTCONNECT;
    calls.push_back("Advise");
    *pdwCookie = 1;
    return S_OK;
}

STDMETHODIMP TestOleControl::Unadvise(DWORD dwCookie)
{
    if (dwCookie != 1 || !m_pSink)
        return CONNECT_E_NOCONNECTION;
    calls.push_back("Unadvise");
    m_pSink->Release();
    m_pSink = nullptr;
    return S_OK;
}

STDMETHODIMP TestOleControl::GetClassInfo(ITypeInfo** ppTI)
{
    *ppTI = nullptr;
    return E_NOTIMPL;
}

// Names the event interface directly, which a container needs here because GetClassInfo offers no
// type information.
STDMETHODIMP TestOleControl::GetGUID(DWORD dwGuidKind, GUID* pGUID)
{
    if (dwGuidKind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return E_INVALIDARG;
    *pGUID = DIID_TestOleControlEvents;
    return S_OK;
}

// Calls the sink's method with dispatch id 1 and one long argument. FALSE means that no sink is
// connected or that its Invoke failed.
BOOL TestOleControl::Fire(LONG nValue)
{
    if (!m_pSink)
        return FALSE;
    VARIANT arg;
    arg.vt = VT_I4;
    arg.lVal = nValue;
    DISPPARAMS params = {&arg, nullptr, 1, 0};
    return SUCCEEDED(m_pSink->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr));
}

LRESULT CALLBACK TestOleControl::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The control's pointer arrives with WM_NCCREATE. Messages before it, and any after
    // WM_NCDESTROY, find null, hence the checks of pControl below.
    if (message == WM_NCCREATE)
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, (LONG_PTR)((CREATESTRUCTW*)lParam)->lpCreateParams);
    auto* pControl = (TestOleControl*)::GetWindowLongPtrW(hWnd, GWLP_USERDATA);
    if (message == WM_KEYDOWN && pControl)
        pControl->windowKeys.push_back(wParam);
    if ((message == WM_PALETTECHANGED || message == WM_QUERYNEWPALETTE) && pControl) {
        pControl->paletteMessages.push_back(message);
        // Only WM_QUERYNEWPALETTE is answered here, with the value the test chose;
        // WM_PALETTECHANGED is recorded and goes on to the default handling.
        if (message == WM_QUERYNEWPALETTE)
            return pControl->realisesPalette;
    }
    if (message == WM_NCDESTROY)
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);

    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// COM must be initialised on this thread before. A cookie of 0 marks a failed registration, which
// the destructor then does not revoke.
TestOleControlClass::TestOleControlClass()
{
    if (FAILED(::CoRegisterClassObject(CLSID_TestOleControl, &g_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                       &m_dwCookie)))
        m_dwCookie = 0;
}

TestOleControlClass::~TestOleControlClass()
{
    if (m_dwCookie)
        ::CoRevokeClassObject(m_dwCookie);
}
