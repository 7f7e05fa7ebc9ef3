#pragma once
// The site of the browser a CHtmlView hosts. On top of the control site's own
// interfaces it answers the document host's (IDocHostUIHandler, IDocHostShowUI):
// the context menu, the host information, accelerators, the option key, the page's
// state changes (UpdateUI) and its message boxes go to the view's virtuals; every call the view does not take,
// and every call once the view is gone, gets the site's own answer, which leaves
// the browser to its own behaviour unless a derived site answers otherwise.
#include <windows.h>
#include <docobj.h>
#include <mshtmhst.h>
#include "framework/OleControlSite.h"

class CHtmlView;

class CHtmlViewSite : public COleControlSite
{
public:
    explicit CHtmlViewSite(COleControlContainer* pContainer);

protected:
    IUnknown* GetInterface(REFIID iid) override;
    // The view that takes the host calls: the window holding the browser when it is a
    // CHtmlView; null once that window is gone.
    virtual CHtmlView* GetHostView() const;

    // The site's own answers (a context menu without a view is the browser's own).
    virtual HRESULT GetHostInfo(DOCHOSTUIINFO*) { return E_NOTIMPL; }
    virtual HRESULT ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                           IOleInPlaceUIWindow*)
    {
        return E_NOTIMPL;
    }
    virtual HRESULT HideUI() { return E_NOTIMPL; }
    virtual HRESULT UpdateUI() { return E_NOTIMPL; }
    virtual HRESULT EnableModeless(BOOL) { return E_NOTIMPL; }
    virtual HRESULT OnDocWindowActivate(BOOL) { return E_NOTIMPL; }
    virtual HRESULT OnFrameWindowActivate(BOOL) { return E_NOTIMPL; }
    virtual HRESULT ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return E_NOTIMPL; }
    virtual HRESULT TranslateAccelerator(LPMSG, const GUID*, DWORD) { return S_FALSE; }
    virtual HRESULT GetOptionKeyPath(LPOLESTR*, DWORD) { return E_NOTIMPL; }
    virtual HRESULT GetDropTarget(IDropTarget*, IDropTarget**) { return E_NOTIMPL; }
    virtual HRESULT GetExternal(IDispatch** ppDispatch);
    virtual HRESULT TranslateUrl(DWORD, LPWSTR, LPWSTR*) { return E_NOTIMPL; }
    virtual HRESULT FilterDataObject(IDataObject*, IDataObject** ppOut);
    virtual HRESULT ShowMessage(HWND, LPOLESTR, LPOLESTR, DWORD, LPOLESTR, DWORD, LRESULT*) { return S_FALSE; }
    virtual HRESULT ShowHelp(HWND, LPOLESTR, UINT, DWORD, POINT, IDispatch*) { return E_NOTIMPL; }

    class XDocHostShowUI : public IDocHostShowUI
    {
    public:
        CHtmlViewSite* Site() { return m_pSite; }
        CHtmlViewSite* m_pSite = nullptr;
        AFX_SITE_IUNKNOWN
        STDMETHOD(ShowMessage)(HWND hwnd, LPOLESTR pszText, LPOLESTR pszCaption, DWORD dwType, LPOLESTR pszHelpFile,
                               DWORD dwHelpContext, LRESULT* plResult) override;
        STDMETHOD(ShowHelp)(HWND hwnd, LPOLESTR pszHelpFile, UINT uCommand, DWORD dwData, POINT ptMouse,
                            IDispatch* pDispatchObjectHit) override;
    } m_xDocHostShowUI;

    class XDocHostUIHandler : public IDocHostUIHandler
    {
    public:
        CHtmlViewSite* Site() { return m_pSite; }
        CHtmlViewSite* m_pSite = nullptr;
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
};
