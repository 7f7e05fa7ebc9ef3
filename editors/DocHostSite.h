#pragma once
// The site of a browser control. The context menu, host information, accelerators,
// option key, state changes and message boxes go to the control's virtuals while the control is
// there; every other document-host call, and those once the control is gone, to the
// handler object this site holds a reference on. It also answers command, service
// and authentication calls.
#include <windows.h>
#include <docobj.h>
#include <mshtmhst.h>
#include <servprov.h>
#include <urlmon.h>
#include "framework/HtmlViewSite.h"
#include "framework/String.h"

class CHtml_Host_Handlers;

class CDocHostSite : public CHtmlViewSite
{
public:
    CDocHostSite(COleControlContainer* pContainer, CHtml_Host_Handlers* pHandlers);

    CHtml_Host_Handlers* GetHandlers() const { return m_pHandlers; }

    // Module-wide: whether the browser is offered the authentication service, and its answers.
    static BOOL s_bOfferAuthentication;
    static CString s_strAuthUser;
    static CString s_strAuthPassword;

    class XServiceProvider : public IServiceProvider
    {
    public:
        CDocHostSite* Site() { return m_pSite; }
        CDocHostSite* m_pSite = nullptr;
        AFX_SITE_IUNKNOWN
        STDMETHOD(QueryService)(REFGUID guidService, REFIID riid, void** ppv) override;
    } m_xServiceProvider;

    class XAuthenticate : public IAuthenticate
    {
    public:
        CDocHostSite* Site() { return m_pSite; }
        CDocHostSite* m_pSite = nullptr;
        AFX_SITE_IUNKNOWN
        STDMETHOD(Authenticate)(HWND* phwnd, LPWSTR* pszUsername, LPWSTR* pszPassword) override;
    } m_xAuthenticate;

    class XOleCommandTarget : public IOleCommandTarget
    {
    public:
        CDocHostSite* Site() { return m_pSite; }
        CDocHostSite* m_pSite = nullptr;
        AFX_SITE_IUNKNOWN
        STDMETHOD(QueryStatus)(const GUID*, ULONG, OLECMD*, OLECMDTEXT*) override { return OLECMDERR_E_NOTSUPPORTED; }
        STDMETHOD(Exec)(const GUID*, DWORD, DWORD, VARIANT*, VARIANT*) override { return OLECMDERR_E_NOTSUPPORTED; }
    } m_xOleCommandTarget;


protected:
    ~CDocHostSite() override;
    IUnknown* GetInterface(REFIID iid) override;
    // The handler object's control, null once its window is gone.
    CHtmlView* GetHostView() const override;

    HRESULT GetHostInfo(DOCHOSTUIINFO* pInfo) override;
    HRESULT ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject, IOleCommandTarget* pCommandTarget,
                   IOleInPlaceFrame* pFrame, IOleInPlaceUIWindow* pDoc) override;
    HRESULT HideUI() override;
    HRESULT UpdateUI() override;
    HRESULT EnableModeless(BOOL fEnable) override;
    HRESULT OnDocWindowActivate(BOOL fActivate) override;
    HRESULT OnFrameWindowActivate(BOOL fActivate) override;
    HRESULT ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow, BOOL fRameWindow) override;
    HRESULT TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID) override;
    HRESULT GetOptionKeyPath(LPOLESTR* pchKey, DWORD dw) override;
    HRESULT GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget) override;
    HRESULT GetExternal(IDispatch** ppDispatch) override;
    HRESULT TranslateUrl(DWORD dwTranslate, LPWSTR pchURLIn, LPWSTR* ppchURLOut) override;
    HRESULT FilterDataObject(IDataObject* pDO, IDataObject** ppDORet) override;
    HRESULT ShowMessage(HWND hwnd, LPOLESTR pszText, LPOLESTR pszCaption, DWORD dwType, LPOLESTR pszHelpFile,
                        DWORD dwHelpContext, LRESULT* plResult) override;
    HRESULT ShowHelp(HWND hwnd, LPOLESTR pszHelpFile, UINT uCommand, DWORD dwData, POINT ptMouse,
                     IDispatch* pDispatchObjectHit) override;

private:
    CHtml_Host_Handlers* m_pHandlers;  // one reference
};
