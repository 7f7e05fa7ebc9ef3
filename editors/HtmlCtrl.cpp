/*
 * Shows a page in a window, in the browser control when one can be created and otherwise in an own
 * display window fed from a parsed document. A navigation of the own display reads the bytes,
 * loads them into that document, turns its body into the display's markup and reports completion
 * as a browser would. Links, form submits and element changes in the own document come back as
 * messages posted to the control, while addresses that are not local pages go to the same
 * before-navigate hook the browser uses. Most of the browser's host calls are answered by a
 * reference-counted handler object that is detached when the window goes.
 */
#include "editors/HtmlCtrl.h"
#include <mshtml.h>
#include <mshtmdid.h>
#include <exdisp.h>
#include <new>
#include <string>
#include "editors/DocHostOccManager.h"
#include "editors/FormSubmission.h"
#include "framework/OccManager.h"
#include "framework/OleControlSite.h"
#include "editors/HtmlPreviewDialect.h"
#include "editors/Html_Host_Handlers.h"
#include "framework/DomDocument.h"
#include "framework/LocalPage.h"
#include "framework/MshtmlDocument.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CHtmlCtrl, CHtmlView)

namespace
{
// What the own page asks of the control, posted to it.
const UINT kOwnPageRequest = WM_APP + 0x341;
// Sent as the wParam of kOwnPageRequest. Posting lets the document's callback return before the
// page is redrawn or replaced.
enum { requestRedraw, requestFollowLink };
}

BEGIN_MESSAGE_MAP(CHtmlCtrl, CHtmlView)
    ON_WM_DRAWITEM()
    ON_MESSAGE(WM_CONTEXTMENU, OnDefaultHandling)
    ON_MESSAGE(WM_MOUSEACTIVATE, OnDefaultHandling)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_MESSAGE(kOwnPageRequest, OnOwnPageRequest)
END_MESSAGE_MAP()

namespace
{
const UINT kBrowserId = 0xE900;

// The length -1 makes the count include the ending null: "ab" gives n = 3 and a string of 2. Empty
// text gives n = 1 and needs no second call; a failed conversion gives 0 and an empty string.
std::wstring Wide(const char* psz)
{
    const int n = ::MultiByteToWideChar(CP_ACP, 0, psz, -1, nullptr, 0);
    std::wstring s(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1)
        ::MultiByteToWideChar(CP_ACP, 0, psz, -1, &s[0], n);
    return s;
}

// Characters that the ANSI code page lacks come out as its default character. The result ends at
// the first null in the text, as it is built from a C string.
CString Narrow(const wchar_t* pszWide, int nWide)
{
    const int n = nWide > 0 ? ::WideCharToMultiByte(CP_ACP, 0, pszWide, nWide, nullptr, 0, nullptr, nullptr) : 0;
    std::string s(n, '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_ACP, 0, pszWide, nWide, &s[0], n, nullptr, nullptr);
    return CString(s.c_str());
}

CString Narrow(BSTR bstr)
{
    return bstr ? Narrow(bstr, (int)::SysStringLen(bstr)) : CString();
}

CString Narrow(const std::wstring& s)
{
    return Narrow(s.data(), (int)s.size());
}

// The body of the browser's document (a new reference), null when there is none.
IHTMLElement* BrowserBody(IDispatch* pDispatch)
{
    if (!pDispatch)
        return nullptr;
    IHTMLDocument2* pDocument = nullptr;
    IHTMLElement* pBody = nullptr;
    if (SUCCEEDED(pDispatch->QueryInterface(IID_IHTMLDocument2, (void**)&pDocument)) && pDocument)
    {
        if (FAILED(pDocument->get_body(&pBody)))
            pBody = nullptr;
        pDocument->Release();
    }
    // The caller's reference is used up here, which is why GetHtmlDocument() can be passed in
    // directly.
    pDispatch->Release();
    return pBody;
}

CString SystemMessage(DWORD dwError)
{
    char* pszMessage = nullptr;
    ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, dwError, 0, (LPSTR)&pszMessage, 0, nullptr);
    CString s = pszMessage ? pszMessage : "";
    if (pszMessage)
        ::LocalFree(pszMessage);
    // System messages end in a line break, which would otherwise land in the middle of the text
    // shown. A code without a message becomes, for example, "error 1234".
    s.TrimRight();
    if (s.IsEmpty())
        s.Format("error %lu", (unsigned long)dwError);
    return s;
}

// "res://module/name": an HTML resource (type 23) of the module.
BOOL ReadResourceBytes(const CString& strUrl, std::string& bytes, CString& strError)
{
    const CString s = strUrl.Mid(6);
    const int nSlash = s.ReverseFind('/');
    if (nSlash <= 0 || nSlash == s.GetLength() - 1)
    {
        strError = "the address names no resource";
        return FALSE;
    }
    const CString strModule = s.Left(nSlash), strName = s.Mid(nSlash + 1);
    HMODULE hModule = ::GetModuleHandleA(strModule);
    // A module already in the process is borrowed and must not be freed; only one loaded here is.
    // Loading it as a data file gives access to its resources without running its code.
    const bool bLoaded = !hModule;
    if (!hModule)
        hModule = ::LoadLibraryExA(strModule, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!hModule)
    {
        strError = SystemMessage(::GetLastError());
        return FALSE;
    }
    HRSRC hResource = ::FindResourceA(hModule, strName, MAKEINTRESOURCEA(23));
    HGLOBAL hData = hResource ? ::LoadResource(hModule, hResource) : nullptr;
    const void* pData = hData ? ::LockResource(hData) : nullptr;
    // The bytes are copied out because the resource memory goes away with the module when that is
    // freed below.
    if (pData)
        bytes.assign((const char*)pData, ::SizeofResource(hModule, hResource));
    else
        strError = "the module has no such page";
    if (bLoaded)
        ::FreeLibrary(hModule);
    return pData != nullptr;
}
}

CHtmlCtrl::CHtmlCtrl()
{
    CWinApp* pApp = AfxGetApp();
    m_strUserAgent = pApp ? pApp->GetProfileString("Settings", "UserAgent", DefaultUserAgent())
                          : CString(DefaultUserAgent());
}

CHtmlCtrl::~CHtmlCtrl()
{
    // Still set only when OnDestroy has not already let the handlers go. Detaching comes first,
    // since browser sites may keep the object alive after this release.
    if (m_pHandlers)
    {
        m_pHandlers->DetachControl();
        m_pHandlers->Release();
    }
    // The document's callbacks capture this control, so they are cleared before the reference is
    // given up.
    if (m_pOwnDocument)
    {
        // Someone else may still hold the page.
        m_pOwnDocument->m_onElementChanged = nullptr;
        m_pOwnDocument->m_onFollowLink = nullptr;
        m_pOwnDocument->m_onSubmit = nullptr;
        m_pOwnDocument->Release();
    }
    // Another control's Create may have put its own manager in place since, and that one has to
    // stay.
    if (AfxGetOccManager() == m_pOccManager)
        AfxEnableControlContainer(nullptr);
    delete m_pOccManager;
}

const char* CHtmlCtrl::DefaultUserAgent()
{
    return "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.0; Maxthon; Maxthon; SLCC1; .NET CLR 2.0.50727; Media "
           "Center PC 5.0; .NET CLR 3.0.04506; .NET CLR 1.1.4322; .NET CLR 3.5.21022)";
}

BOOL CHtmlCtrl::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, CCreateContext* pContext, BOOL bScrollBars, BOOL b3DBorder)
{
    // The manager and its handlers must be in place before CreatePlain, because creating the
    // browser asks CreateControlSite for a site. The scroll bar and border choices count only when
    // a new handler object is made.
    if (!m_pOccManager)
    {
        m_pOccManager = new (std::nothrow) CDocHostOccManager;
        if (!m_pOccManager)
            return FALSE;
    }
    // The handler object lives from a Create to the window's end; a later Create makes a new one.
    if (!m_pHandlers)
    {
        m_pHandlers = new (std::nothrow) CHtml_Host_Handlers(this, bScrollBars, b3DBorder);
        if (!m_pHandlers)
            return FALSE;
        m_pOccManager->SetHandlers(m_pHandlers);
    }
    AfxEnableControlContainer(m_pOccManager);
    return CreatePlain(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CHtmlCtrl::CreatePlain(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                            CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    m_pCreateContext = pContext;
    if (!CWnd::Create(lpszClassName, lpszWindowName ? lpszWindowName : "", dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;
    // Failure to create the browser is not an error: the own display takes over, and its window
    // handle is what the other methods test. Only when that fails too is the window destroyed
    // again.
    if (CreateBrowserControl(lpszWindowName ? lpszWindowName : ""))
        return TRUE;
    RECT rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    if (!m_wndOwnDisplay.Create(WS_CHILD | WS_VISIBLE, rcClient, this, kBrowserId))
    {
        DestroyWindow();
        return FALSE;
    }
    m_wndOwnDisplay.m_onLink = [this](const CString& strUrl) { FollowLink(strUrl); };
    return TRUE;
}

void CHtmlCtrl::FocusPage()
{
    HWND hPage = m_wndOwnDisplay.GetSafeHwnd() ? m_wndOwnDisplay.GetSafeHwnd() : m_hWnd;
    // Focus goes to the innermost window, following the first child at each level, since the page
    // may sit several windows deep. Without children the starting window itself takes it.
    while (hPage && ::GetWindow(hPage, GW_CHILD))
        hPage = ::GetWindow(hPage, GW_CHILD);
    if (hPage)
        ::SetFocus(hPage);
}

BOOL CHtmlCtrl::CreateControlSite(COleControlContainer* pContainer, COleControlSite** ppSite, UINT, REFCLSID)
{
    // Without handlers of its own (the plain creation) the browser gets a plain site.
    *ppSite = m_pOccManager ? m_pOccManager->CreateSite(pContainer) : COccManager().CreateSite(pContainer);
    return *ppSite != nullptr;
}

void CHtmlCtrl::OnAppLink(const char*)
{
}

// Ignores case and looks at one character after the colon: "app:2" and "APP:2x" both give 2, while
// "app:7" and "app:" give addressAppNoCommand. OnBeforeNavigate2 recognizes commands by >= 0, so
// the two named answers must stay negative.
int CHtmlCtrl::ClassifyAddress(const char* lpszUrl)
{
    if (!lpszUrl || _strnicmp(lpszUrl, "app:", 4) != 0)
        return addressNotApp;
    const char c = lpszUrl[4];
    return c >= '0' && c <= '3' ? c - '0' : addressAppNoCommand;
}

void CHtmlCtrl::OnBeforeNavigate2(const char* lpszUrl, DWORD, const char*, CByteArray&, const char*, BOOL* pbCancel)
{
    const int nCommand = ClassifyAddress(lpszUrl);
    if (nCommand == addressNotApp)
        return;
    // Stored before OnAppLink runs, so the whole address is there for it; the call itself passes
    // just the digit. An "app:" address is cancelled even when it holds no command.
    m_strLastAppLink = lpszUrl;
    if (nCommand >= 0)
    {
        const char szCommand[2] = {(char)('0' + nCommand), 0};
        OnAppLink(szCommand);
    }
    *pbCancel = TRUE;
}

// S_FALSE lets the browser show its own menu, S_OK suppresses it. With the default menu off, a
// kind with bit 4 set, such as 5, shows the menu only when there is an address; kind 1 shows it
// regardless.
HRESULT CHtmlCtrl::ContextMenuAnswer(BOOL bDefaultMenu, DWORD dwKind, const CString& strHref)
{
    if (bDefaultMenu)
        return S_FALSE;
    if (dwKind & 4)
        return strHref.IsEmpty() ? S_OK : S_FALSE;
    return S_FALSE;
}

HRESULT CHtmlCtrl::OnShowContextMenu(DWORD dwId, LPPOINT, IUnknown*, IDispatch* pdispReserved)
{
    // The element is asked for its address only when the answer depends on it.
    const bool bAsksHref = !m_bDefaultContextMenu && (dwId & 4);
    return ContextMenuAnswer(m_bDefaultContextMenu, dwId, bAsksHref ? GetAnchorHref(pdispReserved) : CString());
}

// The handler object answers while there is one; after CreatePlain alone, or once OnDestroy has
// dropped it, the base class does. The four methods that follow work the same way.
HRESULT CHtmlCtrl::OnGetHostInfo(DOCHOSTUIINFO* pInfo)
{
    return m_pHandlers ? m_pHandlers->GetHostInfo(pInfo) : CHtmlView::OnGetHostInfo(pInfo);
}

HRESULT CHtmlCtrl::OnTranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID)
{
    return m_pHandlers ? m_pHandlers->TranslateAccelerator(lpMsg, pguidCmdGroup, nCmdID)
                       : CHtmlView::OnTranslateAccelerator(lpMsg, pguidCmdGroup, nCmdID);
}

HRESULT CHtmlCtrl::OnGetOptionKeyPath(LPOLESTR* pchKey, DWORD dwReserved)
{
    return m_pHandlers ? m_pHandlers->GetOptionKeyPath(pchKey, dwReserved)
                       : CHtmlView::OnGetOptionKeyPath(pchKey, dwReserved);
}

HRESULT CHtmlCtrl::OnUpdateUI()
{
    return m_pHandlers ? m_pHandlers->UpdateUI() : CHtmlView::OnUpdateUI();
}

HRESULT CHtmlCtrl::OnShowMessage(HWND hwnd, LPOLESTR pszText, LPOLESTR pszCaption, DWORD dwType,
                                 LPOLESTR pszHelpFile, DWORD dwHelpContext, LRESULT* plResult)
{
    return m_pHandlers
               ? m_pHandlers->ShowMessage(hwnd, pszText, pszCaption, dwType, pszHelpFile, dwHelpContext, plResult)
               : CHtmlView::OnShowMessage(hwnd, pszText, pszCaption, dwType, pszHelpFile, dwHelpContext, plResult);
}

CString CHtmlCtrl::GetAnchorHref(IDispatch* pElement)
{
    IHTMLAnchorElement* pAnchor = nullptr;
    // Only the element itself is asked, not its parents: anything that is not an anchor yields an
    // empty address.
    if (!pElement || FAILED(pElement->QueryInterface(IID_IHTMLAnchorElement, (void**)&pAnchor)) || !pAnchor)
        return CString();
    BSTR bstr = nullptr;
    CString strHref;
    if (SUCCEEDED(pAnchor->get_href(&bstr)))
        strHref = Narrow(bstr);
    ::SysFreeString(bstr);
    pAnchor->Release();
    return strHref;
}

BOOL CHtmlCtrl::AmbientAnswer(DISPID dispid, const CString& strUserAgent, VARIANT* pvar, BOOL bRunScripts)
{
    if (dispid == DISPID_AMBIENT_DLCONTROL)
    {
        pvar->vt = VT_I4;
        // Images load, dialogs are silenced and no ActiveX control is downloaded in either case.
        // Without bRunScripts, scripts, Java and controls already installed are kept from running
        // as well.
        pvar->lVal = DLCTL_SILENT | DLCTL_PRAGMA_NO_CACHE | DLCTL_NO_DLACTIVEXCTLS | DLCTL_DLIMAGES |
                     (bRunScripts ? 0 : DLCTL_NO_SCRIPTS | DLCTL_NO_JAVA | DLCTL_NO_RUNACTIVEXCTLS);
        return TRUE;
    }
    if (dispid == DISPID_AMBIENT_USERAGENT)
    {
        pvar->vt = VT_BSTR;
        pvar->bstrVal = ::SysAllocString(Wide(strUserAgent).c_str());
        return TRUE;
    }
    // pvar is left untouched here, and OnAmbientProperty passes the question on to the base class.
    return FALSE;
}

BOOL CHtmlCtrl::OnAmbientProperty(COleControlSite* pSite, DISPID dispid, VARIANT* pvar)
{
    return AmbientAnswer(dispid, m_strUserAgent, pvar, m_bRunScripts) || CHtmlView::OnAmbientProperty(pSite, dispid, pvar);
}

void CHtmlCtrl::OnNavigateError(const char* lpszUrl, const char* lpszFrame, DWORD dwError, BOOL* pbCancel)
{
    *pbCancel = TRUE;
    // The cancel keeps the browser from going to its own error page. It is set before this call,
    // so the base class has the last word on it.
    CHtmlView::OnNavigateError(lpszUrl, lpszFrame, dwError, pbCancel);
}

// FALSE has two meanings: with strError set, the page could not be read; with strError left empty,
// the address is not a local one. strError is not cleared here, so the caller must pass it in
// empty.
BOOL CHtmlCtrl::ReadLocalPage(const CString& strUrl, std::string& bytes, CString& strError)
{
    bytes.clear();
    if (strUrl.CompareNoCase("about:blank") == 0)
        return TRUE;
    if (strUrl.Left(6).CompareNoCase("res://") == 0)
        return ReadResourceBytes(strUrl, bytes, strError);
    const std::wstring strPath = CLocalPage::PathOf(Wide(strUrl));
    if (strPath.empty())
        return FALSE;
    DWORD dwError = 0;
    if (CLocalPage::Read(strPath, bytes, dwError))
        return TRUE;
    strError = SystemMessage(dwError);
    return FALSE;
}

void CHtmlCtrl::NavigateOwnDisplay(const char* lpszUrl)
{
    m_strPendingLink.Empty();  // the newest navigation wins over a click still waiting
    const CString strUrl = lpszUrl;
    std::string bytes;
    CString strError;
    const BOOL bPage = ReadLocalPage(strUrl, bytes, strError);
    // One document serves all navigations, so its callbacks are hooked up once.
    if (!m_pOwnDocument)
    {
        m_pOwnDocument = new CDomDocument;
        WatchOwnDocument();
    }
    // Done even when the page could not be read, so the previous page does not live on behind the
    // message.
    m_pOwnDocument->SetUrl(Wide(strUrl));
    m_pOwnDocument->LoadText(bytes.data(), bytes.size());
    if (bPage)
        ShowOwnPage();
    else
    {
        // Only local pages are drawn here: other addresses, and pages that cannot be read, show why.
        CString strText = strError.IsEmpty() ? strUrl : "Cannot open the page " + strUrl + ": " + strError;
        strText.Replace("<", "<<");
        m_wndOwnDisplay.SetPage(strText);
    }
    // Called after a failure too, and before this method returns, so code waiting for the page to
    // complete is not left hanging.
    OnDocumentComplete(lpszUrl);
}

// The caller receives a reference to release, hence the AddRef on the own document. On the browser
// path the dispatch pointer is released right after wrapping, so the wrapper must hold its own.
// Null when there is no page yet.
CHtmlEngineDocument* CHtmlCtrl::GetPageDocument() const
{
    if (m_pBrowserApp)
    {
        IDispatch* pDocument = GetHtmlDocument();
        CHtmlEngineDocument* pPage = pDocument ? CMshtmlDocument::Wrap(pDocument) : nullptr;
        if (pDocument)
            pDocument->Release();
        return pPage;
    }
    if (m_pOwnDocument)
        m_pOwnDocument->AddRef();
    return m_pOwnDocument;
}

CDomNode* CHtmlCtrl::OwnBody() const
{
    if (!m_pOwnDocument)
        return nullptr;
    for (CDomNode* p = m_pOwnDocument->First(); p; p = p->NextInOrder(m_pOwnDocument, false))
        if (p->Is(L"BODY"))
            return p;
    return nullptr;
}

void CHtmlCtrl::ShowOwnPage()
{
    // Cleared first, so a change from now on posts a new redraw. One still in the queue finds the
    // flag down and does nothing.
    m_bRedrawPosted = FALSE;
    m_wndOwnDisplay.SetPage(HtmlPreviewDialect(OwnBody()));
}

void CHtmlCtrl::WatchOwnDocument()
{
    // A burst of changes costs one redraw: the first posts the request and raises the flag, the
    // others see it raised.
    m_pOwnDocument->m_onElementChanged = [this]() {
        if (!m_bRedrawPosted)
            PostOwnPageRequest(requestRedraw);
        m_bRedrawPosted = TRUE;
    };
    m_pOwnDocument->m_onFollowLink = [this](const std::wstring& strHref) {
        // Only one address waits. A second click or submit before the request is handled replaces
        // the first, and the request left over finds the address empty.
        m_strPendingLink = Narrow(strHref);
        PostOwnPageRequest(requestFollowLink);
    };
    // A submitted form goes where its action leads, with its fields as they are now.
    m_pOwnDocument->m_onSubmit = [this](CDomNode* pForm, CDomNode* pSubmitter) {
        BSTR bstrPage = m_pOwnDocument->GetUrl();
        // Built at once, not when the request is handled, so later edits to the fields do not get
        // into the address.
        m_strPendingLink = Narrow(CFormSubmission::Address(pForm, bstrPage ? bstrPage : L"", pSubmitter));
        ::SysFreeString(bstrPage);
        PostOwnPageRequest(requestFollowLink);
    };
}

void CHtmlCtrl::PostOwnPageRequest(WPARAM nRequest)
{
    if (m_hWnd)
        ::PostMessageA(m_hWnd, kOwnPageRequest, nRequest, 0);
}

LRESULT CHtmlCtrl::OnOwnPageRequest(WPARAM wParam, LPARAM)
{
    if (wParam == requestRedraw && m_bRedrawPosted)
        ShowOwnPage();
    else if (wParam == requestFollowLink && !m_strPendingLink.IsEmpty())
    {
        // A copy, because FollowLink takes a reference and a navigation empties the member:
        // passing the member itself would blank the address while it is in use.
        const CString strHref = m_strPendingLink;
        m_strPendingLink.Empty();
        FollowLink(strHref);
    }
    return 0;
}

void CHtmlCtrl::FollowLink(const CString& strHref)
{
    // A place within the same page needs no navigation and would only reload it.
    if (strHref.IsEmpty() || strHref[0] == '#')
        return;
    CString strUrl = strHref;
    // Relative addresses are resolved against the page's own. "app:" addresses are kept as written
    // for the host, as is any address that resolves to no local path.
    if (ClassifyAddress(strHref) == addressNotApp && m_pOwnDocument)
    {
        BSTR bstrBase = m_pOwnDocument->GetUrl();
        const std::wstring strPath = CLocalPage::Resolve(bstrBase ? bstrBase : L"", Wide(strHref));
        ::SysFreeString(bstrBase);
        if (!strPath.empty())
            strUrl = Narrow(strPath);
    }
    if (NamesLocalPage(strUrl))
    {
        Navigate2(strUrl);
        return;
    }
    // An address this display cannot show ("app:", "javascript:", "mailto:", the web): the host
    // is asked as a browser asks it, and the page stays as it is, with its form values.
    CByteArray posted;
    // The answer is not looked at: the page stays whether or not the host cancels.
    BOOL bCancel = FALSE;
    OnBeforeNavigate2(strUrl, 0, nullptr, posted, nullptr, &bCancel);
}

// Accepts the same three kinds of address that ReadLocalPage reads, and the two must be kept in
// step: an address accepted only here would replace the page with a bare line of text.
BOOL CHtmlCtrl::NamesLocalPage(const CString& strUrl)
{
    return strUrl.CompareNoCase("about:blank") == 0 || strUrl.Left(6).CompareNoCase("res://") == 0 ||
           !CLocalPage::PathOf(Wide(strUrl)).empty();
}

CString CHtmlCtrl::GetBodyHtml() const
{
    // The own document comes first; without a body there, the browser is asked. With neither, the
    // result is empty.
    if (CDomNode* pBody = OwnBody())
    {
        BSTR bstr = pBody->GetInnerHTML();
        const CString s = Narrow(bstr);
        ::SysFreeString(bstr);
        return s;
    }
    IHTMLElement* pBody = BrowserBody(GetHtmlDocument());
    if (!pBody)
        return CString();
    BSTR bstr = nullptr;
    CString s;
    if (SUCCEEDED(pBody->get_innerHTML(&bstr)))
        s = Narrow(bstr);
    ::SysFreeString(bstr);
    pBody->Release();
    return s;
}

void CHtmlCtrl::SetBodyHtml(const CString& strHtml)
{
    const std::wstring strWide = Wide(strHtml);
    if (CDomNode* pBody = OwnBody())
    {
        pBody->SetInnerHTML(strWide.c_str());
        // Redraws right away. A redraw posted because of the same change then has nothing left to
        // do.
        ShowOwnPage();
        return;
    }
    IHTMLElement* pBody = BrowserBody(GetHtmlDocument());
    if (!pBody)
        return;
    BSTR bstr = ::SysAllocString(strWide.c_str());
    pBody->put_innerHTML(bstr);
    ::SysFreeString(bstr);
    pBody->Release();
}

void CHtmlCtrl::OnSize(UINT nType, int cx, int cy)
{
    if (m_wndOwnDisplay.GetSafeHwnd())
        m_wndOwnDisplay.MoveWindow(0, 0, cx, cy);
    CHtmlView::OnSize(nType, cx, cy);
}

LRESULT CHtmlCtrl::OnDefaultHandling(WPARAM wParam, LPARAM lParam)
{
    // The handler is given only the parameters, so the message number comes from the current
    // message. Going to DefWindowProc bypasses what the base classes would do with these messages.
    const MSG* pMsg = GetCurrentMessage();
    return DefWindowProc(pMsg->message, wParam, lParam);
}

void CHtmlCtrl::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Calls CWnd directly, passing over CHtmlView's handling.
    CWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CHtmlCtrl::OnDestroy()
{
    for (CCmdTarget*& pSink : m_arrEventSinks)
    {
        delete pSink;
        pSink = nullptr;
    }
    // Swapping with an empty vector also gives back its storage, which clear() need not do.
    std::vector<CCmdTarget*>().swap(m_arrEventSinks);
    if (m_pHandlers)
    {
        // Sites that outlive the window keep the object, without the control.
        m_pHandlers->DetachControl();
        m_pHandlers->Release();
        // Keeps the destructor from releasing it a second time and lets a later Create make a new
        // one.
        m_pHandlers = nullptr;
    }
    if (m_wndOwnDisplay.GetSafeHwnd())
        m_wndOwnDisplay.DestroyWindow();
    CHtmlView::OnDestroy();
}
