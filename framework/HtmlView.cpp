#include "framework/HtmlView.h"
#include <string>

IMPLEMENT_DYNAMIC(CHtmlView, CView)

BEGIN_MESSAGE_MAP(CHtmlView, CView)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CHtmlView::~CHtmlView()
{
    ReleaseBrowser();
}

void CHtmlView::ReleaseBrowser()
{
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
        BOOL bCancel = FALSE;
        OnBeforeNavigate2(pszUrl, dwFlags, lpszTargetFrame, posted, nullptr, &bCancel);
        if (!bCancel)
            NavigateOwnDisplay(pszUrl);
        return;
    }
    const int n = ::MultiByteToWideChar(CP_ACP, 0, pszUrl, -1, nullptr, 0);
    std::wstring strWide(n, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, pszUrl, -1, &strWide[0], n);
    VARIANT url;
    url.vt = VT_BSTR;
    url.bstrVal = ::SysAllocString(strWide.c_str());
    VARIANT flags;
    flags.vt = VT_I4;
    flags.lVal = (LONG)dwFlags;
    VARIANT empty;
    empty.vt = VT_EMPTY;
    m_pBrowserApp->Navigate2(&url, &flags, &empty, &empty, &empty);
    ::VariantClear(&url);
}

IDispatch* CHtmlView::GetHtmlDocument() const
{
    IDispatch* pDocument = nullptr;
    if (m_pBrowserApp && FAILED(m_pBrowserApp->get_Document(&pDocument)))
        pDocument = nullptr;
    return pDocument;
}

void CHtmlView::OnBeforeNavigate2(const char*, DWORD, const char*, CByteArray&, const char*, BOOL*)
{
}

void CHtmlView::OnNavigateError(const char*, const char*, DWORD, BOOL*)
{
}

void CHtmlView::OnDocumentComplete(const char*)
{
}

HRESULT CHtmlView::OnShowContextMenu(DWORD, LPPOINT, IUnknown*, IDispatch*)
{
    return S_FALSE;
}

BOOL CHtmlView::OnAmbientProperty(COleControlSite*, DISPID, VARIANT*)
{
    return FALSE;
}

BOOL CHtmlView::CreateControlSite(COleControlContainer*, COleControlSite**, UINT, REFCLSID)
{
    return FALSE;
}

void CHtmlView::NavigateOwnDisplay(const char*)
{
}

void CHtmlView::OnDestroy()
{
    ReleaseBrowser();
    if (m_wndBrowser.GetSafeHwnd())
        m_wndBrowser.DestroyWindow();
    CWnd::OnDestroy();
}
