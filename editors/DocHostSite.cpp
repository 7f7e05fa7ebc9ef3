/*
 * Connects a hosted browser control to a handler object. The browser reaches the site through
 * GetInterface, which hands out three embedded interface objects and leaves other ids to the base
 * class. Document-host calls forwarded here go to the handler, whose reference is held from
 * constructor to destructor. Credentials take a separate path: QueryService hands out the
 * authentication interface while the module-wide flag is set, and Authenticate then answers from
 * the module-wide strings.
 */
#include "editors/DocHostSite.h"
#include <string>
#include "editors/HtmlCtrl.h"
#include "editors/Html_Host_Handlers.h"

// Shared by all sites and read at each service request, so a change also reaches sites that
// already exist.
BOOL CDocHostSite::s_bOfferAuthentication = FALSE;
CString CDocHostSite::s_strAuthUser;
CString CDocHostSite::s_strAuthPassword;

CDocHostSite::CDocHostSite(COleControlContainer* pContainer, CHtml_Host_Handlers* pHandlers)
    : CHtmlViewSite(pContainer), m_pHandlers(pHandlers)
{
    // The embedded objects find their site through these back pointers, so they must be set before
    // any interface is handed out.
    m_xServiceProvider.m_pSite = m_xAuthenticate.m_pSite = m_xOleCommandTarget.m_pSite = this;
    if (m_pHandlers)
        m_pHandlers->AddRef();
}

CDocHostSite::~CDocHostSite()
{
    if (m_pHandlers)
        m_pHandlers->Release();
}

IUnknown* CDocHostSite::GetInterface(REFIID iid)
{
    // The site's own interfaces are tested first, so for these three ids the base class is not
    // asked.
    if (IsEqualIID(iid, IID_IAuthenticate))
        return &m_xAuthenticate;
    if (IsEqualIID(iid, IID_IOleCommandTarget))
        return &m_xOleCommandTarget;
    if (IsEqualIID(iid, IID_IServiceProvider))
        return &m_xServiceProvider;
    return CHtmlViewSite::GetInterface(iid);
}

namespace
{
// Converts ANSI text to a wide string in COM task memory, which the receiver frees with
// CoTaskMemFree. The result is null when the allocation fails.
LPWSTR TaskMemWide(const CString& strText)
{
    // A length of -1 makes the count include the terminating zero: "abc" gives n = 4, hence 8
    // bytes.
    const int n = ::MultiByteToWideChar(CP_ACP, 0, strText, -1, nullptr, 0);
    auto* p = static_cast<LPWSTR>(::CoTaskMemAlloc(n * sizeof(wchar_t)));
    if (p)
        ::MultiByteToWideChar(CP_ACP, 0, strText, -1, p, n);
    return p;
}
}

STDMETHODIMP CDocHostSite::XServiceProvider::QueryService(REFGUID guidService, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // Both the service and the interface must be IID_IAuthenticate. Other requests, and those made
    // while the flag is off, get E_NOINTERFACE with *ppv already null.
    if (s_bOfferAuthentication && IsEqualGUID(guidService, IID_IAuthenticate) && IsEqualIID(riid, IID_IAuthenticate))
        return Site()->ExternalQueryInterface(riid, ppv);
    return E_NOINTERFACE;
}

// Both strings are fresh allocations that pass to the caller, and the null window handle names no
// parent for a dialog.
STDMETHODIMP CDocHostSite::XAuthenticate::Authenticate(HWND* phwnd, LPWSTR* pszUsername, LPWSTR* pszPassword)
{
    if (!phwnd || !pszUsername || !pszPassword)
        return E_INVALIDARG;
    *phwnd = nullptr;
    *pszUsername = TaskMemWide(s_strAuthUser);
    *pszPassword = TaskMemWide(s_strAuthPassword);
    return S_OK;
}

CHtmlView* CDocHostSite::GetHostView() const
{
    // The control is asked for on each call rather than stored, so the answer follows the
    // handler's current state.
    return m_pHandlers ? m_pHandlers->GetControl() : nullptr;
}

// The handler object's answer; without one, the browser's own behaviour.
#define DOCHOST_FORWARD(call)                            \
    {                                                    \
        return m_pHandlers ? m_pHandlers->call : E_NOTIMPL; \
    }
// In the definitions below the macro supplies the whole body, braces included; the handler's
// HRESULT is returned unchanged, and E_NOTIMPL stands in when there is no handler.
HRESULT CDocHostSite::GetHostInfo(DOCHOSTUIINFO* pInfo) DOCHOST_FORWARD(GetHostInfo(pInfo))
HRESULT CDocHostSite::ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject, IOleCommandTarget* pCommandTarget,
                             IOleInPlaceFrame* pFrame, IOleInPlaceUIWindow* pDoc)
    DOCHOST_FORWARD(ShowUI(dwID, pActiveObject, pCommandTarget, pFrame, pDoc))
HRESULT CDocHostSite::HideUI() DOCHOST_FORWARD(HideUI())
HRESULT CDocHostSite::UpdateUI() DOCHOST_FORWARD(UpdateUI())
HRESULT CDocHostSite::EnableModeless(BOOL fEnable) DOCHOST_FORWARD(EnableModeless(fEnable))
HRESULT CDocHostSite::OnDocWindowActivate(BOOL fActivate) DOCHOST_FORWARD(OnDocWindowActivate(fActivate))
HRESULT CDocHostSite::OnFrameWindowActivate(BOOL fActivate) DOCHOST_FORWARD(OnFrameWindowActivate(fActivate))
HRESULT CDocHostSite::ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow, BOOL fRameWindow)
    DOCHOST_FORWARD(ResizeBorder(prcBorder, pUIWindow, fRameWindow))
HRESULT CDocHostSite::TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID)
    DOCHOST_FORWARD(TranslateAccelerator(lpMsg, pguidCmdGroup, nCmdID))
HRESULT CDocHostSite::GetOptionKeyPath(LPOLESTR* pchKey, DWORD dw) DOCHOST_FORWARD(GetOptionKeyPath(pchKey, dw))
HRESULT CDocHostSite::GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget)
    DOCHOST_FORWARD(GetDropTarget(pDropTarget, ppDropTarget))
HRESULT CDocHostSite::GetExternal(IDispatch** ppDispatch) DOCHOST_FORWARD(GetExternal(ppDispatch))
HRESULT CDocHostSite::TranslateUrl(DWORD dwTranslate, LPWSTR pchURLIn, LPWSTR* ppchURLOut)
    DOCHOST_FORWARD(TranslateUrl(dwTranslate, pchURLIn, ppchURLOut))
HRESULT CDocHostSite::FilterDataObject(IDataObject* pDO, IDataObject** ppDORet)
    DOCHOST_FORWARD(FilterDataObject(pDO, ppDORet))
HRESULT CDocHostSite::ShowMessage(HWND hwnd, LPOLESTR pszText, LPOLESTR pszCaption, DWORD dwType,
                                  LPOLESTR pszHelpFile, DWORD dwHelpContext, LRESULT* plResult)
    DOCHOST_FORWARD(ShowMessage(hwnd, pszText, pszCaption, dwType, pszHelpFile, dwHelpContext, plResult))
HRESULT CDocHostSite::ShowHelp(HWND hwnd, LPOLESTR pszHelpFile, UINT uCommand, DWORD dwData, POINT ptMouse,
                               IDispatch* pDispatchObjectHit)
    DOCHOST_FORWARD(ShowHelp(hwnd, pszHelpFile, uCommand, dwData, ptMouse, pDispatchObjectHit))
#undef DOCHOST_FORWARD
