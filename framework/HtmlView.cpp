/*
 * Hosts a WebBrowser control in a child window over a view's client area, and falls back to the
 * view's own display when no browser can run. Create makes the view's window, then
 * CreateBrowserControl makes the control and WaitForBrowserDocument pumps messages until a blank
 * page is loaded or time runs out. m_pBrowserApp is the state the rest turns on: Navigate2 and
 * GetHtmlDocument test it to choose their path, and ReleaseBrowser drops it. The event and
 * host-call handlers are defaults that leave the browser to act on its own.
 */
#include "framework/HtmlView.h"
#include <mshtml.h>
#include <new>
#include <string>
#include "framework/HtmlEngine.h"
#include "framework/HtmlViewSite.h"

IMPLEMENT_DYNAMIC(CHtmlView, CView)

BEGIN_MESSAGE_MAP(CHtmlView, CView)
    ON_WM_DESTROY()
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL (*CHtmlView::pfnBrowserEngineAvailable)() = CHtmlEngine::IsMshtmlAvailable;
// With 0 the wait gives up at its first check unless the document is already up.
DWORD CHtmlView::s_dwBrowserWaitMs = 5000;

namespace
{
std::wstring Wide(const char* psz)
{
    // The length -1 makes the count include the terminator, so the result holds one L'\0' more
    // than the text; callers pass it on through c_str().
    const int n = ::MultiByteToWideChar(CP_ACP, 0, psz, -1, nullptr, 0);
    std::wstring s(n > 0 ? n : 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, psz, -1, &s[0], n);
    return s;
}

// The browser's page is there: a document of the engine, loaded completely.
BOOL IsDocumentUp(IWebBrowser2* pBrowser)
{
    READYSTATE state = READYSTATE_UNINITIALIZED;
    IDispatch* pDispatch = nullptr;
    // The document is asked for only once loading is complete, so a poll during loading holds no
    // reference to give back.
    if (FAILED(pBrowser->get_ReadyState(&state)) || state != READYSTATE_COMPLETE ||
        FAILED(pBrowser->get_Document(&pDispatch)) || !pDispatch)
        return FALSE;
    IHTMLDocument2* pDocument = nullptr;
    const BOOL bUp = SUCCEEDED(pDispatch->QueryInterface(IID_IHTMLDocument2, (void**)&pDocument)) && pDocument;
    if (pDocument)
        pDocument->Release();
    pDispatch->Release();
    return bUp;
}
}

CHtmlView::~CHtmlView()
{
    // Does nothing when OnDestroy has already run, since ReleaseBrowser leaves the pointer null.
    ReleaseBrowser();
}

BOOL CHtmlView::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, void* pContext)
{
    m_pCreateContext = static_cast<CCreateContext*>(pContext);
    if (!CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;
    // The result is ignored on purpose: a view without a browser is still a created view, and
    // Navigate2 then uses NavigateOwnDisplay.
    CreateBrowserControl(lpszWindowName ? lpszWindowName : "");
    return TRUE;
}

BOOL CHtmlView::CreateBrowserControl(const char* lpszWindowName)
{
    // A second call while a browser is held returns FALSE and leaves that browser as it is.
    if (m_pBrowserApp || !pfnBrowserEngineAvailable())
        return FALSE;
    RECT rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    if (!m_wndBrowser.CreateControl(CLSID_WebBrowser, lpszWindowName, WS_CHILD | WS_VISIBLE, rcClient, this,
                                    idBrowser))
        return FALSE;
    IUnknown* pControl = m_wndBrowser.GetControlUnknown();
    // The reference from QueryInterface is the one m_pBrowserApp owns and ReleaseBrowser gives
    // back.
    if (FAILED(pControl->QueryInterface(IID_IWebBrowser2, (void**)&m_pBrowserApp)))
        m_pBrowserApp = nullptr;
    if (m_pBrowserApp && WaitForBrowserDocument())
        return TRUE;
    // The view's reference goes before the control's window is destroyed, the same order as in
    // OnDestroy.
    ReleaseBrowser();
    m_wndBrowser.DestroyWindow();
    return FALSE;
}

BOOL CHtmlView::WaitForBrowserDocument()
{
    // The first page is a blank one; the wait is bounded, whatever the browser does.
    IWebBrowser2* pBrowser = m_pBrowserApp;
    // Messages dispatched below can destroy the view's window, and OnDestroy then releases
    // m_pBrowserApp; this extra reference keeps the browser valid for the polling.
    pBrowser->AddRef();
    VARIANT url, empty;
    url.vt = VT_BSTR;
    url.bstrVal = ::SysAllocString(L"about:blank");
    empty.vt = VT_EMPTY;
    BOOL bUp = SUCCEEDED(pBrowser->Navigate2(&url, &empty, &empty, &empty, &empty));
    ::VariantClear(&url);
    const DWORD dwStart = ::GetTickCount();
    while (bUp && !IsDocumentUp(pBrowser))
    {
        // Unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFFF0 and a
        // present count of 0x10 give 32 ms.
        const DWORD dwElapsed = ::GetTickCount() - dwStart;
        // The missing window handle ends the wait when a dispatched message has destroyed the
        // control.
        if (dwElapsed >= s_dwBrowserWaitMs || !m_wndBrowser.GetSafeHwnd())
        {
            bUp = FALSE;
            break;
        }
        // Keys and clicks stay queued until the view is made: none of them reaches a window
        // (another note, a command) that would act on the half-made view.
        MSG msg;
        // The wait below uses the matching wake mask without input, so a queued key or click does
        // not end it early. With 5000 ms allowed and 4980 gone it waits 20 ms, not 50.
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE | PM_QS_PAINT))
        {
            // The state is asked again at least every 50 ms: it may change without a message.
            const DWORD dwLeft = s_dwBrowserWaitMs - dwElapsed;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, dwLeft < 50 ? dwLeft : 50,
                                        QS_POSTMESSAGE | QS_TIMER | QS_HOTKEY | QS_SENDMESSAGE | QS_PAINT);
            continue;
        }
        if (msg.message == WM_QUIT)
        {
            // The loop that asked to end sees the request again.
            ::PostQuitMessage((int)msg.wParam);
            bUp = FALSE;
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    pBrowser->Release();
    return bUp;
}

void CHtmlView::ReleaseBrowser()
{
    // Clearing the pointer makes repeated calls harmless; failed creation, OnDestroy and the
    // destructor all come here.
    if (m_pBrowserApp)
        m_pBrowserApp->Release();
    m_pBrowserApp = nullptr;
}

void CHtmlView::Navigate2(const char* lpszUrl, DWORD dwFlags, const char* lpszTargetFrame)
{
    const char* pszUrl = lpszUrl ? lpszUrl : "";
    if (!m_pBrowserApp)
    {
        // No browser fires the event here: the view asks itself, as the browser would.
        CByteArray posted;
        // Starts as FALSE, so an override that leaves the flag alone lets the address through to
        // NavigateOwnDisplay.
        BOOL bCancel = FALSE;
        // On this path the headers are null and the target frame may be null too, so an override
        // must accept both.
        OnBeforeNavigate2(pszUrl, dwFlags, lpszTargetFrame, posted, nullptr, &bCancel);
        if (!bCancel)
            NavigateOwnDisplay(pszUrl);
        return;
    }
    VARIANT url, flags, target, empty;
    url.vt = VT_BSTR;
    url.bstrVal = ::SysAllocString(Wide(pszUrl).c_str());
    flags.vt = VT_I4;
    flags.lVal = (LONG)dwFlags;
    // An absent target stays VT_EMPTY, which VariantClear accepts, so both clears below are right
    // with or without a frame name.
    empty.vt = target.vt = VT_EMPTY;
    if (lpszTargetFrame)
    {
        target.vt = VT_BSTR;
        target.bstrVal = ::SysAllocString(Wide(lpszTargetFrame).c_str());
    }
    m_pBrowserApp->Navigate2(&url, &flags, &target, &empty, &empty);
    ::VariantClear(&url);
    ::VariantClear(&target);
}

IDispatch* CHtmlView::GetHtmlDocument() const
{
    IDispatch* pDocument = nullptr;
    // A failed call is turned into null whatever it left in the pointer, so a caller need only
    // test for null and release what it gets.
    if (m_pBrowserApp && FAILED(m_pBrowserApp->get_Document(&pDocument)))
        pDocument = nullptr;
    return pDocument;
}

// Leaves the cancel flag as it came, so navigation goes ahead unless an override sets it.
void CHtmlView::OnBeforeNavigate2(const char*, DWORD, const char*, CByteArray&, const char*, BOOL*)
{
}

void CHtmlView::OnNavigateComplete2(const char*)
{
}

void CHtmlView::OnDocumentComplete(const char*)
{
}

void CHtmlView::OnNavigateError(const char*, const char*, DWORD, BOOL*)
{
}

void CHtmlView::OnTitleChange(const char*)
{
}

void CHtmlView::OnStatusTextChange(const char*)
{
}

void CHtmlView::OnDownloadComplete()
{
}

// With the dispatch pointer and the flag untouched, the browser opens the new window itself.
void CHtmlView::OnNewWindow2(LPDISPATCH*, BOOL*)
{
}

void CHtmlView::OnNewWindow3(LPDISPATCH*, BOOL*, DWORD, const char*, const char*)
{
}

HRESULT CHtmlView::OnShowContextMenu(DWORD, LPPOINT, IUnknown*, IDispatch*)
{
    return S_FALSE;
}

HRESULT CHtmlView::OnGetHostInfo(DOCHOSTUIINFO*)
{
    return E_NOTIMPL;
}

HRESULT CHtmlView::OnTranslateAccelerator(LPMSG, const GUID*, DWORD)
{
    return S_FALSE;
}

HRESULT CHtmlView::OnGetOptionKeyPath(LPOLESTR*, DWORD)
{
    return E_NOTIMPL;
}

HRESULT CHtmlView::OnUpdateUI()
{
    return E_NOTIMPL;
}

HRESULT CHtmlView::OnShowMessage(HWND, LPOLESTR, LPOLESTR, DWORD, LPOLESTR, DWORD, LRESULT*)
{
    return S_FALSE;
}

BOOL CHtmlView::CreateControlSite(COleControlContainer* pContainer, COleControlSite** ppSite, UINT nID,
                                  REFCLSID clsid)
{
    // Only the browser's own id gets the site that passes on the host calls; other controls in the
    // view get the base class's site.
    if (nID != idBrowser)
        return CView::CreateControlSite(pContainer, ppSite, nID, clsid);
    *ppSite = new (std::nothrow) CHtmlViewSite(pContainer);
    return *ppSite != nullptr;
}

void CHtmlView::NavigateOwnDisplay(const char*)
{
}

void CHtmlView::OnSize(UINT, int cx, int cy)
{
    // The handle is tested because sizes also arrive before the control is made, or when there is
    // none.
    if (m_wndBrowser.GetSafeHwnd())
        m_wndBrowser.MoveWindow(0, 0, cx, cy);
}

void CHtmlView::OnDestroy()
{
    // Released while the control's window still exists; from here on Navigate2 and GetHtmlDocument
    // see no browser.
    ReleaseBrowser();
    if (m_wndBrowser.GetSafeHwnd())
        m_wndBrowser.DestroyWindow();
    CWnd::OnDestroy();
}
