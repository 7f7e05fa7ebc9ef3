#pragma once
// An in-process OLE control of the tests' own: registered for the process under its
// class id while a TestOleControlClass lives. It activates in place as a window of its
// own, reads ambient properties when it gets its site, takes a browser's reload keys (F5
// with any modifier, Ctrl+R, Browser Refresh) through its active object (after its site's
// document host, where it has one, as a browser does), fires
// event 1 to its one connection and records what its container did.
// Its primary verb edits it in place as a document server does: through its client site
// (refused without a window context), with a menu "&Tester" merged into the frame's, until
// it is deactivated, when it writes back what it holds (writeBack); being inside-out, its
// hide verb hides its window.
#include <windows.h>
#include <ocidl.h>
#include <functional>
#include <olectl.h>
#include <string>
#include <vector>

// {6E1B6A52-35A7-4C84-9C3B-2D0D55A1E301}
extern const CLSID CLSID_TestOleControl;
// {6E1B6A52-35A7-4C84-9C3B-2D0D55A1E302}: the outgoing dispatch interface.
extern const IID DIID_TestOleControlEvents;
// The ambient property the tests' containers answer (a number of their own).
const DISPID kTestAmbientDispid = 777;

class TestOleControl : public IOleObject,
                       public IOleInPlaceObject,
                       public IOleInPlaceActiveObject,
                       public IConnectionPointContainer,
                       public IConnectionPoint,
                       public IProvideClassInfo2
{
public:
    enum Mode { works, failsActivation, answersNotImplemented };
    static Mode s_mode;
    static int s_nLive;                  // objects not yet freed
    static TestOleControl* s_pLast;      // the last one made (no reference)

    // What the control saw.
    std::vector<std::string> calls;      // container-facing calls, in order
    std::wstring ambientName;            // DISPID_AMBIENT_DISPLAYNAME
    BOOL ambientUserMode = FALSE;
    LONG ambientDownloadControl = -1;    // DISPID_AMBIENT_DLCONTROL, -1 when unanswered
    LONG ambientOwn = 0;                 // kTestAmbientDispid, 0 when unanswered
    HWND frameWindow = nullptr;          // from the frame GetWindowContext gave
    RECT activatedRect = {};
    std::vector<WPARAM> translatedKeys;  // reload keys its TranslateAccelerator took
    std::function<void()> onReload;      // what it does with a reload key it takes (a browser reloads)
    std::function<void()> writeBack;     // run as its in-place editing ends, before it is deactivated
    std::vector<WPARAM> windowKeys;      // WM_KEYDOWN keys that reached its window
    std::vector<UINT> paletteMessages;   // WM_PALETTECHANGED and WM_QUERYNEWPALETTE its window got
    BOOL realisesPalette = FALSE;        // its window answers WM_QUERYNEWPALETTE with TRUE
    HWND hWnd = nullptr;
    HMENU hSharedMenu = nullptr;         // the merged menu while its user interface is up

    // Fires event 1 with the number to the connected sink; FALSE without one.
    BOOL Fire(LONG nValue);
    BOOL HasSite() const { return m_pSite != nullptr; }

    // IUnknown
    STDMETHOD(QueryInterface)(REFIID iid, void** ppv) override;
    STDMETHOD_(ULONG, AddRef)() override { return ++m_nRefs; }
    STDMETHOD_(ULONG, Release)() override;
    // IOleObject
    STDMETHOD(SetClientSite)(IOleClientSite* pSite) override;
    STDMETHOD(GetClientSite)(IOleClientSite** ppSite) override;
    STDMETHOD(SetHostNames)(LPCOLESTR, LPCOLESTR) override { return Answer(S_OK); }
    STDMETHOD(Close)(DWORD) override;
    STDMETHOD(SetMoniker)(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHOD(GetMoniker)(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHOD(InitFromData)(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(GetClipboardData)(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHOD(DoVerb)(LONG iVerb, LPMSG, IOleClientSite*, LONG, HWND hwndParent, LPCRECT lprcPosRect) override;
    STDMETHOD(EnumVerbs)(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHOD(Update)() override { return Answer(S_OK); }
    STDMETHOD(IsUpToDate)() override { return Answer(S_OK); }
    STDMETHOD(GetUserClassID)(CLSID* pClsid) override;
    STDMETHOD(GetUserType)(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    STDMETHOD(SetExtent)(DWORD, SIZEL*) override { return Answer(S_OK); }
    STDMETHOD(GetExtent)(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHOD(Advise)(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHOD(EnumAdvise)(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHOD(GetMiscStatus)(DWORD, DWORD* pdwStatus) override;
    STDMETHOD(SetColorScheme)(LOGPALETTE*) override { return E_NOTIMPL; }
    // IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject
    STDMETHOD(GetWindow)(HWND* phwnd) override;
    STDMETHOD(ContextSensitiveHelp)(BOOL) override { return E_NOTIMPL; }
    STDMETHOD(InPlaceDeactivate)() override;
    STDMETHOD(UIDeactivate)() override;
    STDMETHOD(SetObjectRects)(LPCRECT lprcPosRect, LPCRECT) override;
    STDMETHOD(ReactivateAndUndo)() override { return E_NOTIMPL; }
    STDMETHOD(TranslateAccelerator)(LPMSG lpmsg) override;
    STDMETHOD(OnFrameWindowActivate)(BOOL) override { return S_OK; }
    STDMETHOD(OnDocWindowActivate)(BOOL) override { return S_OK; }
    STDMETHOD(ResizeBorder)(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHOD(EnableModeless)(BOOL) override { return S_OK; }
    // IConnectionPointContainer, IConnectionPoint
    STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHOD(FindConnectionPoint)(REFIID riid, IConnectionPoint** ppCP) override;
    STDMETHOD(GetConnectionInterface)(IID* pIID) override;
    STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** ppCPC) override;
    STDMETHOD(Advise)(IUnknown* pUnkSink, DWORD* pdwCookie) override;
    STDMETHOD(Unadvise)(DWORD dwCookie) override;  // of the connection point and of IOleObject
    STDMETHOD(EnumConnections)(IEnumConnections**) override { return E_NOTIMPL; }
    // IProvideClassInfo2
    STDMETHOD(GetClassInfo)(ITypeInfo** ppTI) override;
    STDMETHOD(GetGUID)(DWORD dwGuidKind, GUID* pGUID) override;

    TestOleControl();

private:
    virtual ~TestOleControl();
    HRESULT Answer(HRESULT hr) const { return s_mode == answersNotImplemented ? E_NOTIMPL : hr; }
    void ReadAmbients();
    HRESULT ActivateUI();
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    ULONG m_nRefs = 1;
    IOleClientSite* m_pSite = nullptr;
    IOleInPlaceSite* m_pInPlaceSite = nullptr;
    IOleInPlaceFrame* m_pFrame = nullptr;
    IDispatch* m_pSink = nullptr;
    HOLEMENU m_hOleMenu = nullptr;
};

// Registers the control's class object for the process while it lives.
class TestOleControlClass
{
public:
    TestOleControlClass();
    ~TestOleControlClass();
    BOOL IsRegistered() const { return m_dwCookie != 0; }

private:
    DWORD m_dwCookie = 0;
};
