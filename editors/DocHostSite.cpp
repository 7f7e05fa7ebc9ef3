#include "editors/DocHostSite.h"
#include <string>
#include "editors/HtmlCtrl.h"
#include "editors/Html_Host_Handlers.h"

BOOL CDocHostSite::s_bOfferAuthentication = FALSE;
CString CDocHostSite::s_strAuthUser;
CString CDocHostSite::s_strAuthPassword;


CDocHostSite::CDocHostSite(COleControlContainer* pContainer, CHtml_Host_Handlers* pHandlers)
    : COleControlSite(pContainer), m_pHandlers(pHandlers)
{
    m_xServiceProvider.m_pSite = m_xAuthenticate.m_pSite = m_xOleCommandTarget.m_pSite = this;
    m_xDocHostShowUI.m_pSite = m_xDocHostUIHandler.m_pSite = this;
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
    if (IsEqualIID(iid, IID_IDocHostShowUI))
        return &m_xDocHostShowUI;
    if (IsEqualIID(iid, IID_IDocHostUIHandler))
        return &m_xDocHostUIHandler;
    if (IsEqualIID(iid, IID_IAuthenticate))
        return &m_xAuthenticate;
    if (IsEqualIID(iid, IID_IOleCommandTarget))
        return &m_xOleCommandTarget;
    if (IsEqualIID(iid, IID_IServiceProvider))
        return &m_xServiceProvider;
    return COleControlSite::GetInterface(iid);
}

namespace
{
LPWSTR TaskMemWide(const CString& strText)
{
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
    if (s_bOfferAuthentication && IsEqualGUID(guidService, IID_IAuthenticate) && IsEqualIID(riid, IID_IAuthenticate))
        return Site()->ExternalQueryInterface(riid, ppv);
    return E_NOINTERFACE;
}

STDMETHODIMP CDocHostSite::XAuthenticate::Authenticate(HWND* phwnd, LPWSTR* pszUsername, LPWSTR* pszPassword)
{
    if (!phwnd || !pszUsername || !pszPassword)
        return E_INVALIDARG;
    *phwnd = nullptr;
    *pszUsername = TaskMemWide(s_strAuthUser);
    *pszPassword = TaskMemWide(s_strAuthPassword);
    return S_OK;
}

STDMETHODIMP CDocHostSite::XDocHostShowUI::ShowMessage(HWND hwnd, LPOLESTR pszText, LPOLESTR pszCaption,
                                                       DWORD dwType, LPOLESTR pszHelpFile, DWORD dwHelpContext,
                                                       LRESULT* plResult)
{
    CHtml_Host_Handlers* p = Site()->m_pHandlers;
    return p ? p->ShowMessage(hwnd, pszText, pszCaption, dwType, pszHelpFile, dwHelpContext, plResult) : E_NOTIMPL;
}

STDMETHODIMP CDocHostSite::XDocHostShowUI::ShowHelp(HWND hwnd, LPOLESTR pszHelpFile, UINT uCommand, DWORD dwData,
                                                    POINT ptMouse, IDispatch* pDispatchObjectHit)
{
    CHtml_Host_Handlers* p = Site()->m_pHandlers;
    return p ? p->ShowHelp(hwnd, pszHelpFile, uCommand, dwData, ptMouse, pDispatchObjectHit) : E_NOTIMPL;
}

STDMETHODIMP CDocHostSite::XDocHostUIHandler::ShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved,
                                                              IDispatch* pdispReserved)
{
    CHtml_Host_Handlers* p = Site()->m_pHandlers;
    CHtmlCtrl* pControl = p ? p->GetControl() : nullptr;
    // A site whose control is gone lets the browser show its own menu.
    return pControl ? pControl->OnShowContextMenu(dwID, ppt, pcmdtReserved, pdispReserved) : S_FALSE;
}

// Every other host question goes to the handler object; without one, the browser's own behaviour.
#define DOCHOST_FORWARD(call)                          \
    {                                                  \
        CHtml_Host_Handlers* p = Site()->m_pHandlers;  \
        return p ? p->call : E_NOTIMPL;                \
    }
STDMETHODIMP CDocHostSite::XDocHostUIHandler::GetHostInfo(DOCHOSTUIINFO* pInfo) DOCHOST_FORWARD(GetHostInfo(pInfo))
STDMETHODIMP CDocHostSite::XDocHostUIHandler::ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject,
                                                     IOleCommandTarget* pCommandTarget, IOleInPlaceFrame* pFrame,
                                                     IOleInPlaceUIWindow* pDoc)
    DOCHOST_FORWARD(ShowUI(dwID, pActiveObject, pCommandTarget, pFrame, pDoc))
STDMETHODIMP CDocHostSite::XDocHostUIHandler::HideUI() DOCHOST_FORWARD(HideUI())
STDMETHODIMP CDocHostSite::XDocHostUIHandler::UpdateUI() DOCHOST_FORWARD(UpdateUI())
STDMETHODIMP CDocHostSite::XDocHostUIHandler::EnableModeless(BOOL fEnable) DOCHOST_FORWARD(EnableModeless(fEnable))
STDMETHODIMP CDocHostSite::XDocHostUIHandler::OnDocWindowActivate(BOOL fActivate)
    DOCHOST_FORWARD(OnDocWindowActivate(fActivate))
STDMETHODIMP CDocHostSite::XDocHostUIHandler::OnFrameWindowActivate(BOOL fActivate)
    DOCHOST_FORWARD(OnFrameWindowActivate(fActivate))
STDMETHODIMP CDocHostSite::XDocHostUIHandler::ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow,
                                                           BOOL fRameWindow)
    DOCHOST_FORWARD(ResizeBorder(prcBorder, pUIWindow, fRameWindow))
STDMETHODIMP CDocHostSite::XDocHostUIHandler::TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup,
                                                                   DWORD nCmdID)
    DOCHOST_FORWARD(TranslateAccelerator(lpMsg, pguidCmdGroup, nCmdID))
STDMETHODIMP CDocHostSite::XDocHostUIHandler::GetOptionKeyPath(LPOLESTR* pchKey, DWORD dw)
    DOCHOST_FORWARD(GetOptionKeyPath(pchKey, dw))
STDMETHODIMP CDocHostSite::XDocHostUIHandler::GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget)
    DOCHOST_FORWARD(GetDropTarget(pDropTarget, ppDropTarget))
STDMETHODIMP CDocHostSite::XDocHostUIHandler::GetExternal(IDispatch** ppDispatch)
    DOCHOST_FORWARD(GetExternal(ppDispatch))
STDMETHODIMP CDocHostSite::XDocHostUIHandler::TranslateUrl(DWORD dwTranslate, LPWSTR pchURLIn, LPWSTR* ppchURLOut)
    DOCHOST_FORWARD(TranslateUrl(dwTranslate, pchURLIn, ppchURLOut))
STDMETHODIMP CDocHostSite::XDocHostUIHandler::FilterDataObject(IDataObject* pDO, IDataObject** ppDORet)
    DOCHOST_FORWARD(FilterDataObject(pDO, ppDORet))
#undef DOCHOST_FORWARD
