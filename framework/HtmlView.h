#pragma once
// CHtmlView: a view that hosts the WebBrowser control. Create makes the view's window
// and, where the browser's document comes up, the browser over the client area; its
// events (DWebBrowserEvents2) reach the virtual handlers. Where no browser runs,
// Navigate2 still asks OnBeforeNavigate2 and then hands the address to NavigateOwnDisplay.
#include <exdisp.h>
#include <mshtmhst.h>
#include "framework/ByteArray.h"
#include "framework/View.h"

class COleControlContainer;
class COleControlSite;

class CHtmlView : public CView
{
    DECLARE_DYNAMIC(CHtmlView)
public:
    enum { idBrowser = 0xE900 };

    ~CHtmlView() override;

    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, void* pContext = nullptr) override;

    void Navigate2(const char* lpszUrl, DWORD dwFlags = 0, const char* lpszTargetFrame = nullptr);
    // The browser's document (a new reference), null without a browser or page.
    IDispatch* GetHtmlDocument() const;
    IWebBrowser2* GetBrowser() const { return m_pBrowserApp; }
    CWnd& GetBrowserWnd() { return m_wndBrowser; }

    virtual void OnBeforeNavigate2(const char* lpszUrl, DWORD nFlags, const char* lpszTargetFrame,
                                   CByteArray& baPostedData, const char* lpszHeaders, BOOL* pbCancel);
    virtual void OnNavigateComplete2(const char* lpszUrl);
    virtual void OnDocumentComplete(const char* lpszUrl);
    virtual void OnNavigateError(const char* lpszUrl, const char* lpszFrame, DWORD dwError, BOOL* pbCancel);
    virtual void OnTitleChange(const char* lpszText);
    virtual void OnStatusTextChange(const char* lpszText);
    virtual void OnDownloadComplete();
    virtual void OnNewWindow2(LPDISPATCH* ppDisp, BOOL* pbCancel);
    // The same request with the address the new window would open (lpszUrl) and the page's.
    virtual void OnNewWindow3(LPDISPATCH* ppDisp, BOOL* pbCancel, DWORD dwFlags, const char* lpszUrlContext,
                              const char* lpszUrl);
    // The browser's host calls, through the site of its browser. The context menu of the
    // kind dwId (CONTEXT_MENU_*) at the screen point ppt over the element pdispReserved:
    // S_OK when the view showed its own (or none), S_FALSE lets the browser show its own.
    virtual HRESULT OnShowContextMenu(DWORD dwId, LPPOINT ppt, IUnknown* pcmdtReserved, IDispatch* pdispReserved);
    // The host's flags and double-click action for the page; E_NOTIMPL keeps the browser's.
    virtual HRESULT OnGetHostInfo(DOCHOSTUIINFO* pInfo);
    // A key the browser offers first: S_OK when the view took it, S_FALSE lets it go on.
    virtual HRESULT OnTranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID);
    // The registry key (memory from CoTaskMemAlloc) the browser reads its options from.
    virtual HRESULT OnGetOptionKeyPath(LPOLESTR* pchKey, DWORD dwReserved);
    // A page's message box: S_OK with the button pressed in *plResult when the view
    // showed it, S_FALSE lets the browser show its own.
    virtual HRESULT OnShowMessage(HWND hwnd, LPOLESTR pszText, LPOLESTR pszCaption, DWORD dwType,
                                  LPOLESTR pszHelpFile, DWORD dwHelpContext, LRESULT* plResult);
    // The page's state changed (a key, a command, the selection); E_NOTIMPL leaves it to the browser.
    virtual HRESULT OnUpdateUI();
    // The browser's site takes the host calls to the virtuals above.
    BOOL CreateControlSite(COleControlContainer* pContainer, COleControlSite** ppSite, UINT nID,
                           REFCLSID clsid) override;
    // The browser's events.
    void OnControlEvent(UINT nCtrlID, DISPID dispid, DISPPARAMS* pParams) override;

    // Whether a browser's document can come up at all (MSHTML makes one); a seam for tests.
    static BOOL (*pfnBrowserEngineAvailable)();
    // How long creation waits for the browser's first document before doing without it.
    static DWORD s_dwBrowserWaitMs;

protected:
    // Hosts the browser over the client area and waits (bounded) for its first document, input
    // to every window held back meanwhile; FALSE, with no browser left, where it cannot be
    // hosted or its document does not come up.
    BOOL CreateBrowserControl(const char* lpszWindowName);
    // Shows the address where no browser runs; the view's own display, if it has one.
    virtual void NavigateOwnDisplay(const char* lpszUrl);
    void ReleaseBrowser();
    // While OnBeforeNavigate2 runs: the navigation is a frame's inside the page (the event names
    // a browser other than the view's own), not the page's.
    BOOL IsFrameNavigation() const { return m_bFrameNavigation; }
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);

    IWebBrowser2* m_pBrowserApp = nullptr;
    CWnd m_wndBrowser;
    CCreateContext* m_pCreateContext = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    BOOL WaitForBrowserDocument();
    // The browser an event names is the view's own; one that names none is the page's.
    BOOL IsOwnBrowser(IDispatch* pBrowser) const;

    BOOL m_bFrameNavigation = FALSE;
};
