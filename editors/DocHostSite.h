#pragma once
// The site of a browser control: on top of the control site's own interfaces it answers
// the document host's with the handler object it holds a reference on, and hands
// context menus to the control.
#include <windows.h>
#include <docobj.h>
#include <mshtmhst.h>
#include <servprov.h>
#include <urlmon.h>
#include "framework/OleControlSite.h"
#include "framework/String.h"

class CHtml_Host_Handlers;

class CDocHostSite : public COleControlSite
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

    class XDocHostShowUI : public IDocHostShowUI
    {
    public:
        CDocHostSite* Site() { return m_pSite; }
        CDocHostSite* m_pSite = nullptr;
        AFX_SITE_IUNKNOWN
        STDMETHOD(ShowMessage)(HWND hwnd, LPOLESTR pszText, LPOLESTR pszCaption, DWORD dwType, LPOLESTR pszHelpFile,
                               DWORD dwHelpContext, LRESULT* plResult) override;
        STDMETHOD(ShowHelp)(HWND hwnd, LPOLESTR pszHelpFile, UINT uCommand, DWORD dwData, POINT ptMouse,
                            IDispatch* pDispatchObjectHit) override;
    } m_xDocHostShowUI;

    class XDocHostUIHandler : public IDocHostUIHandler
    {
    public:
        CDocHostSite* Site() { return m_pSite; }
        CDocHostSite* m_pSite = nullptr;
        AFX_SITE_IUNKNOWN
        STDMETHOD(ShowContextMenu)(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved, IDispatch* pdispReserved) override;
        STDMETHOD(GetHostInfo)(DOCHOSTUIINFO* pInfo) override;
        STDMETHOD(ShowUI)(DWORD dwID, IOleInPlaceActiveObject* pActiveObject, IOleCommandTarget* pCommandTarget,
                          IOleInPlaceFrame* pFrame, IOleInPlaceUIWindow* pDoc) override;
        STDMETHOD(HideUI)() override;
        STDMETHOD(UpdateUI)() override;
        STDMETHOD(EnableModeless)(BOOL fEnable) override;
        STDMETHOD(OnDocWindowActivate)(BOOL fActivate) override;
        STDMETHOD(OnFrameWindowActivate)(BOOL fActivate) override;
        STDMETHOD(ResizeBorder)(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow, BOOL fRameWindow) override;
        STDMETHOD(TranslateAccelerator)(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID) override;
        STDMETHOD(GetOptionKeyPath)(LPOLESTR* pchKey, DWORD dw) override;
        STDMETHOD(GetDropTarget)(IDropTarget* pDropTarget, IDropTarget** ppDropTarget) override;
        STDMETHOD(GetExternal)(IDispatch** ppDispatch) override;
        STDMETHOD(TranslateUrl)(DWORD dwTranslate, LPWSTR pchURLIn, LPWSTR* ppchURLOut) override;
        STDMETHOD(FilterDataObject)(IDataObject* pDO, IDataObject** ppDORet) override;
    } m_xDocHostUIHandler;
#undef AFX_SITE_IUNKNOWN

protected:
    ~CDocHostSite() override;
    IUnknown* GetInterface(REFIID iid) override;

private:
    CHtml_Host_Handlers* m_pHandlers;  // one reference
};
