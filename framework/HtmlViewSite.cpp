/*
 * Connects the browser's document-host calls to the view that holds it. GetInterface hands out two
 * member objects, m_xDocHostUIHandler and m_xDocHostShowUI, and the browser calls their methods.
 * Each method goes back through Site() to the owning site, which either finds the view with
 * GetHostView and calls its virtual, or gives its own virtual answer. The view is looked up anew
 * on each call, so calls that come after the window has gone still get an answer.
 */
#include "framework/HtmlViewSite.h"
#include "framework/HtmlView.h"
#include "framework/OleControlContainer.h"

CHtmlViewSite::CHtmlViewSite(COleControlContainer* pContainer) : COleControlSite(pContainer)
{
    // Both members need their way back before any interface is handed out, since their methods use
    // Site() without testing it.
    m_xDocHostShowUI.m_pSite = m_xDocHostUIHandler.m_pSite = this;
}

IUnknown* CHtmlViewSite::GetInterface(REFIID iid)
{
    // The pointers lead into this object, so they are valid only as long as the site is. Other
    // interfaces, IUnknown among them, come from the base class.
    if (IsEqualIID(iid, IID_IDocHostShowUI))
        return &m_xDocHostShowUI;
    if (IsEqualIID(iid, IID_IDocHostUIHandler))
        return &m_xDocHostUIHandler;
    return COleControlSite::GetInterface(iid);
}

CHtmlView* CHtmlViewSite::GetHostView() const
{
    CWnd* pWnd = m_pCtrlCont ? m_pCtrlCont->m_pWnd : nullptr;
    // The class test is what makes the cast valid: a container window of another class gives null,
    // and the site then answers for itself.
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CHtmlView)) ? static_cast<CHtmlView*>(pWnd) : nullptr;
}

HRESULT CHtmlViewSite::GetExternal(IDispatch** ppDispatch)
{
    // The out pointer is cleared even though the call fails, so the caller never reads an unset
    // value. Script in the page gets no host object through window.external.
    if (ppDispatch)
        *ppDispatch = nullptr;
    return E_NOTIMPL;
}

HRESULT CHtmlViewSite::FilterDataObject(IDataObject*, IDataObject** ppOut)
{
    // Null together with E_NOTIMPL leaves the browser using its original data object.
    if (ppOut)
        *ppOut = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::ShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved,
                                                                IDispatch* pdispReserved)
{
    CHtmlView* pView = Site()->GetHostView();
    // Written out in full because the site has no ShowContextMenu virtual to fall back on; S_FALSE
    // lets the browser show its menu.
    return pView ? pView->OnShowContextMenu(dwID, ppt, pcmdtReserved, pdispReserved) : S_FALSE;
}

// A call the view takes while it is there, else the site's own answer.
#define HOST_VIEW_OR_SITE(viewCall, siteCall)           \
    {                                                   \
        CHtmlView* pView = Site()->GetHostView();       \
        return pView ? pView->viewCall : Site()->siteCall; \
    }
// While a view is found its result goes to the browser as it is: even E_NOTIMPL or S_FALSE from
// the view does not lead on to the site's virtual. A derived site's override of these methods is
// therefore reached only when GetHostView returns null.
STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::GetHostInfo(DOCHOSTUIINFO* pInfo)
    HOST_VIEW_OR_SITE(OnGetHostInfo(pInfo), GetHostInfo(pInfo))
STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup,
                                                                     DWORD nCmdID)
    HOST_VIEW_OR_SITE(OnTranslateAccelerator(lpMsg, pguidCmdGroup, nCmdID),
                      TranslateAccelerator(lpMsg, pguidCmdGroup, nCmdID))
STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::GetOptionKeyPath(LPOLESTR* pchKey, DWORD dw)
    HOST_VIEW_OR_SITE(OnGetOptionKeyPath(pchKey, dw), GetOptionKeyPath(pchKey, dw))
STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::UpdateUI()
    HOST_VIEW_OR_SITE(OnUpdateUI(), UpdateUI())
STDMETHODIMP CHtmlViewSite::XDocHostShowUI::ShowMessage(HWND hwnd, LPOLESTR pszText, LPOLESTR pszCaption,
                                                         DWORD dwType, LPOLESTR pszHelpFile, DWORD dwHelpContext,
                                                         LRESULT* plResult)
    HOST_VIEW_OR_SITE(OnShowMessage(hwnd, pszText, pszCaption, dwType, pszHelpFile, dwHelpContext, plResult),
                      ShowMessage(hwnd, pszText, pszCaption, dwType, pszHelpFile, dwHelpContext, plResult))
#undef HOST_VIEW_OR_SITE

STDMETHODIMP CHtmlViewSite::XDocHostShowUI::ShowHelp(HWND hwnd, LPOLESTR pszHelpFile, UINT uCommand, DWORD dwData,
                                                      POINT ptMouse, IDispatch* pDispatchObjectHit)
{
    // Unlike ShowMessage, help requests are not offered to the view; changing the answer takes a
    // derived site.
    return Site()->ShowHelp(hwnd, pszHelpFile, uCommand, dwData, ptMouse, pDispatchObjectHit);
}

STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject,
                                                      IOleCommandTarget* pCommandTarget, IOleInPlaceFrame* pFrame,
                                                      IOleInPlaceUIWindow* pDoc)
{
    // This call and the ones below also bypass the view and end in the site's virtuals, mostly
    // E_NOTIMPL, by which the browser keeps its own interface.
    return Site()->ShowUI(dwID, pActiveObject, pCommandTarget, pFrame, pDoc);
}

STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::HideUI()
{
    return Site()->HideUI();
}

STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::EnableModeless(BOOL fEnable)
{
    return Site()->EnableModeless(fEnable);
}

STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::OnDocWindowActivate(BOOL fActivate)
{
    return Site()->OnDocWindowActivate(fActivate);
}

STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::OnFrameWindowActivate(BOOL fActivate)
{
    return Site()->OnFrameWindowActivate(fActivate);
}

STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow,
                                                            BOOL fRameWindow)
{
    return Site()->ResizeBorder(prcBorder, pUIWindow, fRameWindow);
}

STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget)
{
    // The default answer leaves ppDropTarget unwritten and the browser keeps its own drop target;
    // an override that returns S_OK must fill it with a reference the browser can release.
    return Site()->GetDropTarget(pDropTarget, ppDropTarget);
}

STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::GetExternal(IDispatch** ppDispatch)
{
    return Site()->GetExternal(ppDispatch);
}

STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::TranslateUrl(DWORD dwTranslate, LPWSTR pchURLIn, LPWSTR* ppchURLOut)
{
    // By default the address is used unchanged. An override that supplies another one must
    // allocate it with CoTaskMemAlloc, because the browser frees it.
    return Site()->TranslateUrl(dwTranslate, pchURLIn, ppchURLOut);
}

STDMETHODIMP CHtmlViewSite::XDocHostUIHandler::FilterDataObject(IDataObject* pDO, IDataObject** ppDORet)
{
    return Site()->FilterDataObject(pDO, ppDORet);
}
