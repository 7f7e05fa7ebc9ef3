#pragma once
// The site of one OLE control inside a container window. It creates the control by
// class id, gives it its client site, activates it in place over a rectangle of the
// container, answers its container calls (client site, in-place site, control site,
// ambient properties), hands its events to the container window, moves it, gives it
// its keys and takes it down in order. Reference counted; derived sites answer
// further interfaces through GetInterface.
#include <windows.h>
#include <ole2.h>
#include <ocidl.h>
#include <string>

class COleControlContainer;
class CWnd;

// IUnknown of an interface nested in a site: it counts on the site.
#define AFX_SITE_IUNKNOWN                                                                                      \
    STDMETHOD(QueryInterface)(REFIID iid, void** ppv) override { return Site()->ExternalQueryInterface(iid, ppv); } \
    STDMETHOD_(ULONG, AddRef)() override { return Site()->ExternalAddRef(); }                                  \
    STDMETHOD_(ULONG, Release)() override { return Site()->ExternalRelease(); }

class COleControlSite
{
public:
    // Holds a reference on the container (none for null).
    explicit COleControlSite(COleControlContainer* pContainer);
    COleControlSite(const COleControlSite&) = delete;
    COleControlSite& operator=(const COleControlSite&) = delete;

    ULONG ExternalAddRef() { return ++m_dwRef; }
    ULONG ExternalRelease();
    // What GetInterface answers, with a reference.
    HRESULT ExternalQueryInterface(REFIID iid, void** ppv);

    // Creates the control, activates it in place in the rectangle (the container's client
    // coordinates) and attaches pWndCtrl to its window, which gets the id and the style's
    // visibility. On failure everything made is taken down again.
    virtual HRESULT CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCWSTR pszName, DWORD dwStyle,
                                  const RECT& rect, UINT nID);
    // Disconnects the events, deactivates and closes the control, lets go of it and
    // leaves the container. Nothing when there is no control.
    void DestroyControl();
    // The control's new place: its extent and its object rectangles.
    BOOL MoveWindow(const RECT& rect);
    // Keyboard messages go to the control's active object first; TRUE when it took one.
    BOOL PreTranslateMessage(MSG* pMsg);

    IUnknown* GetControlUnknown() const { return m_pObject; }
    HWND GetControlWindow() const { return m_hWnd; }
    UINT GetCtrlID() const { return m_nID; }
    const RECT& GetRect() const { return m_rect; }
    BOOL IsInPlaceActive() const { return m_bInPlaceActive; }

    COleControlContainer* m_pCtrlCont;

protected:
    virtual ~COleControlSite();
    // The site's own interfaces (IID_IUnknown included); null when it answers none for the id.
    virtual IUnknown* GetInterface(REFIID iid);
    // The ambient properties of every site, asked when the container window gives none.
    virtual BOOL GetAmbientProperty(DISPID dispid, VARIANT* pvar);
    // An event the control fired: to the container window.
    virtual void OnEvent(DISPID dispid, DISPPARAMS* pParams);

    class XOleClientSite : public IOleClientSite
    {
    public:
        COleControlSite* Site() { return m_pSite; }
        COleControlSite* m_pSite = nullptr;
        AFX_SITE_IUNKNOWN
        STDMETHOD(SaveObject)() override { return E_NOTIMPL; }
        STDMETHOD(GetMoniker)(DWORD, DWORD, IMoniker** ppmk) override;
        STDMETHOD(GetContainer)(IOleContainer** ppContainer) override;
        STDMETHOD(ShowObject)() override { return S_OK; }
        STDMETHOD(OnShowWindow)(BOOL) override { return S_OK; }
        STDMETHOD(RequestNewObjectLayout)() override { return E_NOTIMPL; }
    } m_xOleClientSite;

    class XOleIPSite : public IOleInPlaceSite
    {
    public:
        COleControlSite* Site() { return m_pSite; }
        COleControlSite* m_pSite = nullptr;
        AFX_SITE_IUNKNOWN
        STDMETHOD(GetWindow)(HWND* phwnd) override;
        STDMETHOD(ContextSensitiveHelp)(BOOL) override { return E_NOTIMPL; }
        STDMETHOD(CanInPlaceActivate)() override;
        STDMETHOD(OnInPlaceActivate)() override;
        STDMETHOD(OnUIActivate)() override { return S_OK; }
        STDMETHOD(GetWindowContext)(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                    LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo) override;
        STDMETHOD(Scroll)(SIZE) override { return S_FALSE; }
        STDMETHOD(OnUIDeactivate)(BOOL) override { return S_OK; }
        STDMETHOD(OnInPlaceDeactivate)() override;
        STDMETHOD(DiscardUndoState)() override { return S_OK; }
        STDMETHOD(DeactivateAndUndo)() override;
        STDMETHOD(OnPosRectChange)(LPCRECT lprcPosRect) override;
    } m_xOleIPSite;

    class XOleControlSite : public IOleControlSite
    {
    public:
        COleControlSite* Site() { return m_pSite; }
        COleControlSite* m_pSite = nullptr;
        AFX_SITE_IUNKNOWN
        STDMETHOD(OnControlInfoChanged)() override { return S_OK; }
        STDMETHOD(LockInPlaceActive)(BOOL) override { return S_OK; }
        STDMETHOD(GetExtendedControl)(IDispatch** ppDisp) override;
        STDMETHOD(TransformCoords)(POINTL* pPtlHimetric, POINTF* pPtfContainer, DWORD dwFlags) override;
        STDMETHOD(TranslateAccelerator)(MSG*, DWORD) override { return S_FALSE; }
        STDMETHOD(OnFocus)(BOOL) override { return S_OK; }
        STDMETHOD(ShowPropertyFrame)() override { return E_NOTIMPL; }
    } m_xOleControlSite;

    // The ambient properties, read as properties of this dispatch.
    class XAmbientProps : public IDispatch
    {
    public:
        COleControlSite* Site() { return m_pSite; }
        COleControlSite* m_pSite = nullptr;
        AFX_SITE_IUNKNOWN
        STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
        STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
        STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
        STDMETHOD(Invoke)(DISPID dispid, REFIID, LCID, WORD wFlags, DISPPARAMS*, VARIANT* pvarResult, EXCEPINFO*,
                          UINT*) override;
    } m_xAmbientProps;

    // The sink connected to the control's default outgoing interface.
    class XEventSink : public IDispatch
    {
    public:
        COleControlSite* Site() { return m_pSite; }
        COleControlSite* m_pSite = nullptr;
        STDMETHOD(QueryInterface)(REFIID iid, void** ppv) override;
        STDMETHOD_(ULONG, AddRef)() override { return Site()->ExternalAddRef(); }
        STDMETHOD_(ULONG, Release)() override { return Site()->ExternalRelease(); }
        STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
        STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
        STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
        STDMETHOD(Invoke)(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* pParams, VARIANT*, EXCEPINFO*,
                          UINT*) override;
    } m_xEventSink;

private:
    HRESULT ActivateControl(CWnd* pWndCtrl, REFCLSID clsid);
    void ConnectEvents();
    void DisconnectEvents();
    void SetExtent();

    ULONG m_dwRef = 1;
    IOleObject* m_pObject = nullptr;  // the control, one reference each
    IOleInPlaceObject* m_pInPlaceObject = nullptr;
    IOleInPlaceActiveObject* m_pActiveObject = nullptr;
    IConnectionPoint* m_pEventPoint = nullptr;
    DWORD m_dwEventCookie = 0;
    IID m_iidEvents = IID_NULL;
    CWnd* m_pWndCtrl = nullptr;  // attached to the control's window
    HWND m_hWnd = nullptr;
    UINT m_nID = 0;
    RECT m_rect = {};
    std::wstring m_strName;
    BOOL m_bInPlaceActive = FALSE;
};
