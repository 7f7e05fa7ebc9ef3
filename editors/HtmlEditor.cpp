/*
 * Runs an HTML editor that shows its page either in a hosted browser or on a surface of its own,
 * next to a rich edit child for the source text. A navigation ends in OnNavigateComplete2, which
 * attaches the new document, sets up the first one and starts a timer. OnReadyPoll then waits for
 * the body, announces readiness and runs any pending cleanup. SetEditMode carries the HTML between
 * page and source child. Where m_hEditorWnd is null, the window was not placed by CreateEditor but
 * is an ordinary view, and several methods branch on that.
 */
#include "editors/HtmlEditor.h"
#include <mshtmcid.h>
#include <docobj.h>
#include <richedit.h>
#include <string>
#include <vector>
#include "editors/HtmlCtrl.h"
#include "editors/HtmlDocument.h"
#include "editors/HtmlPreviewDialect.h"
#include "editors/HtmlPreviewWnd.h"
#include "editors/HtmlStreamReader.h"
#include "editors/MsieWnd.h"
#include "editors/UniRichEdit.h"
#include "framework/CmdUI.h"
#include "framework/Dialog.h"
#include "framework/HtmlEngine.h"
#include "framework/MshtmlDocument.h"

namespace
{
const char kSurfaceClass[] = "VelmoraHtmlEditorWindow";

int SystemMessageBox(HWND hOwner, const char* pszText, const char* pszCaption, UINT nType)
{
    return ::MessageBoxA(hOwner, pszText, pszCaption, nType);
}

// With bPost the code is queued and the call returns at once; without it the call waits until the
// window has handled the message.
void DeliverNotification(CWnd* pWnd, UINT nCode, BOOL bPost)
{
    if (bPost)
        ::PostMessageA(pWnd->GetSafeHwnd(), WM_IDLEUPDATECMDUI, nCode, 0);
    else
        ::SendMessageA(pWnd->GetSafeHwnd(), WM_IDLEUPDATECMDUI, nCode, 0);
}

// An extended key pressed and let go, as the keyboard gives it.
void PressExtendedKey(BYTE nVirtKey)
{
    ::keybd_event(nVirtKey, 0, KEYEVENTF_EXTENDEDKEY, 0);
    ::keybd_event(nVirtKey, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
}

// The size field must be filled in before GetVersionExA, which fails otherwise.
BOOL IsWindowsNT()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    return ::GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

// Looks at direct children only. The null test lets calls be nested, and keeps FindWindowExA from
// searching the top-level windows, as it does for a null parent.
HWND FindChildOfClass(HWND hParent, const char* pszClass)
{
    return hParent ? ::FindWindowExA(hParent, nullptr, pszClass, nullptr) : nullptr;
}

// Travels through EnumChildWindows as its LPARAM: the class name goes in, the window comes out.
struct CClassSearch
{
    const char* pszClass;
    HWND hFound;
};

BOOL CALLBACK MatchClass(HWND hWnd, LPARAM lParam)
{
    CClassSearch* pSearch = reinterpret_cast<CClassSearch*>(lParam);
    char szClass[64] = {};
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    // The comparison heeds letter case. TRUE asks for the next window; FALSE below ends the
    // search, so the first match stands.
    if (::lstrcmpA(szClass, pSearch->pszClass) != 0)
        return TRUE;
    pSearch->hFound = hWnd;
    return FALSE;
}

// EnumChildWindows also visits children of children, unlike FindChildOfClass. A null parent would
// make it run over all top-level windows, hence the test.
HWND FindDescendantOfClass(HWND hParent, const char* pszClass)
{
    CClassSearch search = {pszClass, nullptr};
    if (hParent)
        ::EnumChildWindows(hParent, MatchClass, (LPARAM)&search);
    return search.hFound;
}

// The elements of the tag, last first (the removals below keep the earlier ones in place).
std::vector<CHtmlEditor::cHtmlElement> ElementsLastFirst(CHtmlEditor::cHtmlDocument& doc, const char* pszTag)
{
    // The elements are copied out before the caller changes the page, and each handle keeps its
    // own reference to its node.
    std::vector<CHtmlEditor::cHtmlElement> elements;
    CHtmlRef<CHtmlNodeList> list;
    for (int i = doc.GetElementsByTagName(pszTag, list) - 1; i >= 0; --i)
        elements.push_back(CHtmlEditor::cMisc::CollectionItem(list.Get(), i));
    return elements;
}
}

IMPLEMENT_DYNCREATE(CHtmlEditor, CHtmlEditView)

HWND CHtmlEditor::s_hMessageOwner = nullptr;
// Message boxes, notifications and key presses go through these pointers, so other functions can
// be put in their place.
int (*CHtmlEditor::pfnMessageBox)(HWND, const char*, const char*, UINT) = SystemMessageBox;
void (*CHtmlEditor::pfnNotify)(CWnd*, UINT, BOOL) = DeliverNotification;
void (*CHtmlEditor::pfnPressKey)(BYTE) = PressExtendedKey;

// The document handle exists from here on but is invalid until a page is attached, so its IsValid
// is what counts.
CHtmlEditor::CHtmlEditor()
    : m_bUnicodeWindow(IsWindowsNT()), m_pDoc(new cHtmlDocument), m_pMsie(new CMsieWnd(this)),
      m_pSource(new CUniRichEdit)
{
}

// The font goes last: WM_SETFONT does not pass ownership, and the source control uses it until its
// window is gone.
CHtmlEditor::~CHtmlEditor()
{
    if (m_pSource->GetSafeHwnd())
        m_pSource->DestroyWindow();
    DestroyEditorWindow();
    if (m_hSourceFont)
        ::DeleteObject(m_hSourceFont);
}

// Takes down what CreateEditor put up, innermost window first: the page, the surface it lies on,
// then the view's window. Does nothing for a view not placed by CreateEditor, as m_hEditorWnd is
// null there.
void CHtmlEditor::DestroyEditorWindow()
{
    if (!m_hEditorWnd)
        return;
    if (m_pOwnPage && m_pOwnPage->GetSafeHwnd())
        m_pOwnPage->DestroyWindow();
    m_pOwnPage.reset();
    // The surface may already have gone together with its parent, so the handle is checked with
    // IsWindow first.
    if (m_hOwnSurface && ::IsWindow(m_hOwnSurface))
        ::DestroyWindow(m_hOwnSurface);
    m_hOwnSurface = nullptr;
    m_hEditorWnd = nullptr;
    if (GetSafeHwnd())
    {
        ::KillTimer(m_hWnd, timerReadyPoll);
        DestroyWindow();
    }
}

void CHtmlEditor::PostNcDestroy()
{
    // An editor placed by CreateEditor outlives its window: the window can be destroyed and
    // created again on the same object, so the base class's final step is left out for it.
    if (!m_pPlaceholder)
        CHtmlEditView::PostNcDestroy();
}

BOOL CHtmlEditor::CreateOwnSurface()
{
    // The class is registered once per process, on first use. A zero atom means that this failed,
    // and no surface is then created.
    static const ATOM atom = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursor(nullptr, IDC_IBEAM);
        // A system colour used as a class brush is given as its index plus one.
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = kSurfaceClass;
        return ::RegisterClassA(&wc);
    }();
    RECT rect;
    ::GetClientRect(m_hWnd, &rect);
    m_hOwnSurface = atom ? ::CreateWindowExA(0, kSurfaceClass, "", WS_CHILD | WS_VISIBLE, 0, 0, rect.right,
                                             rect.bottom, m_hWnd, nullptr, ::GetModuleHandleA(nullptr), nullptr)
                         : nullptr;
    return m_hOwnSurface != nullptr;
}

BOOL CHtmlEditor::CreateSourceChild(HWND hParent, const RECT& rect)
{
    // WS_VISIBLE is left out, so the source stays hidden until ShowEditor shows it in source mode.
    // ES_WANTRETURN makes Enter break the line even where a dialog would press its default button.
    const DWORD dwStyle = WS_CHILD | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                          ES_AUTOHSCROLL | ES_WANTRETURN | ES_DISABLENOSCROLL;
    if (m_pSource->GetSafeHwnd())
        m_pSource->DestroyWindow();
    if (!m_pSource->Create(WS_EX_CLIENTEDGE, dwStyle, rect, CWnd::FromHandle(hParent), idSourceChild))
        return FALSE;
    // Documents of any length pass through the source.
    m_pSource->SendMessage(EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    // Made once and kept for later source children; the destructor deletes it.
    if (!m_hSourceFont)
        m_hSourceFont = ::CreateFontA(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
    if (!m_hSourceFont)
        return FALSE;
    m_pSource->SendMessage(WM_SETFONT, (WPARAM)m_hSourceFont, FALSE);
    return TRUE;
}

// Can be called again on the same object: the flags are reset, and the source child and editor
// window of an earlier call are replaced.
BOOL CHtmlEditor::CreateEditor(CWnd* pPlaceholder, CWnd* pNotifyWnd, BOOL bBodyOnly, BOOL bThemeCompatible)
{
    m_pNotifyWnd = pNotifyWnd;
    m_pPlaceholder = pPlaceholder;
    m_bBodyOnly = bBodyOnly;
    m_bThemeCompatible = bThemeCompatible;
    m_bReady = m_bCleanupPending = m_bPageLoading = m_bInitialized = FALSE;
    if (!pPlaceholder || !pPlaceholder->GetSafeHwnd())
        return FALSE;

    // Both editor windows become children of the placeholder's root window, so the rectangle is
    // taken in screen coordinates and mapped to that window's client area below.
    RECT rect;
    ::GetWindowRect(pPlaceholder->m_hWnd, &rect);
    HWND hTop = ::GetAncestor(pPlaceholder->m_hWnd, GA_ROOT);
    // Shared by all editors: the latest CreateEditor call decides the owner of message boxes.
    s_hMessageOwner = hTop;
    ::ShowWindow(pPlaceholder->m_hWnd, SW_HIDE);
    ::MapWindowPoints(nullptr, hTop, reinterpret_cast<POINT*>(&rect), 2);

    if (!CreateSourceChild(hTop, rect))
        return FALSE;
    // Written before the view is created, since that is when the browser comes up.
    ApplyBrowserOptions();

    DestroyEditorWindow();
    // The view's own window, which hosts the browser where one comes up (a bounded wait).
    if (!CHtmlEditView::Create(nullptr, "DHtmlEditor", WS_CHILD | WS_VISIBLE, rect, CWnd::FromHandle(hTop),
                               idEditorWindow))
        return FALSE;
    // Still null while Create runs, so a page that completes inside Create is handled as in an
    // ordinary view, where FindEditingSurface searches at any depth.
    m_hEditorWnd = m_hWnd;
    // A browser that came up has its blank page already, set up when it completed.
    if (m_pBrowserApp)
        return TRUE;
    if (!CreateOwnSurface())
    {
        DestroyEditorWindow();
        return FALSE;
    }
    // With no browser this attaches the document before it returns; readiness is announced later,
    // from the timer.
    NavigateBrowser("about:blank", 0, nullptr, nullptr, nullptr);
    return TRUE;
}

// Lets pages show their own colours, fonts and images in place of the user's overrides. The values
// belong to the current user's browser settings and so outlast the process.
void CHtmlEditor::ApplyBrowserOptions()
{
    cMisc::WriteRegistryDword(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Styles", "Use My Stylesheet",
                              0);
    for (const char* pszName : {"Always Use My Colors", "Always Use My Font Face", "Always Use My Font Size"})
        cMisc::WriteRegistryDword(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Settings", pszName, 0);
    cMisc::WriteRegistryString(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main",
                               "Display Inline Images", "yes");
}

BOOL CHtmlEditor::NavigateBrowser(const char* pszUrl, DWORD dwFlags, const char* pszTarget, const char*,
                                  const char*)
{
    // With a browser, TRUE only means that the request was passed on; the document is attached
    // when its event arrives.
    if (m_pBrowserApp)
    {
        // The browser's events complete the navigation.
        Navigate2(pszUrl, dwFlags, pszTarget);
        return TRUE;
    }
    std::string bytes;
    CString strError;
    // Only local pages load here: any other address gives an empty page.
    CHtmlEditor::cStreamReader* pReader = cStreamReader::Create();
    // On failure the reader keeps no text and the load goes on, so there is still a document to
    // attach.
    if (CHtmlCtrl::ReadLocalPage(pszUrl ? pszUrl : "", bytes, strError))
        pReader->SetString(CString(bytes.data(), (int)bytes.size()));
    CHtmlEngineDocument* pDocument = CHtmlEngine::CreateDocument();
    const BOOL bLoaded = pDocument && pDocument->Load(pReader);
    pReader->Release();
    // Attached even when the load failed. Attach takes over the reference, so it is not released
    // here.
    if (pDocument)
        OnNavigateComplete2(pDocument);
    return bLoaded;
}

// An editor placed by CreateEditor has the server window at a fixed depth, three classes down. If
// no server window is found the own surface is used, which may be null.
HWND CHtmlEditor::FindEditingSurface() const
{
    // The view road hosts the browser in windows of its own: the server window is looked for at any depth.
    HWND hServer = !m_hEditorWnd ? FindDescendantOfClass(m_hWnd, "Internet Explorer_Server")
                                 : FindChildOfClass(FindChildOfClass(FindChildOfClass(m_hEditorWnd, "Shell Embedding"),
                                                                     "Shell DocObject View"),
                                                    "Internet Explorer_Server");
    return hServer ? hServer : m_hOwnSurface;
}

void CHtmlEditor::OnNavigateComplete2(CHtmlEngineDocument* pDocument)
{
    m_pDoc->Attach(pDocument, this);
    // Done for the first document after CreateEditor only; later navigations just attach and start
    // the timer.
    if (!m_bInitialized)
    {
        m_bInitialized = TRUE;
        // Design mode is set before the page is filled, the same order as in SetEditMode.
        m_pDoc->SetDesignMode(TRUE);
        NewDocument();
        VARIANT on;
        on.vt = VT_BOOL;
        // An Automation TRUE is -1, not 1. A VT_BOOL value owns nothing, so it needs no clearing.
        on.boolVal = VARIANT_TRUE;
        ExecCommand(IDM_KEEPSELECTION, &on, TRUE);
        ExecCommand(IDM_AUTOURLDETECT_MODE, &on, TRUE);
        HWND hSurface = FindEditingSurface();
        if (hSurface && !m_pMsie->GetSafeHwnd())
            m_pMsie->SubclassSurface(hSurface);
        // The page window is needed only where no browser draws the document.
        if (hSurface && hSurface == m_hOwnSurface && !m_pOwnPage)
        {
            // Disabled, so that the surface keeps the focus and the clicks.
            RECT rect;
            ::GetClientRect(m_hOwnSurface, &rect);
            m_pOwnPage.reset(new CHtmlPreviewWnd);
            if (!m_pOwnPage->Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, rect, CWnd::FromHandle(m_hOwnSurface), 1))
                m_pOwnPage.reset();
        }
    }
    // Using the same timer id again restarts the timer rather than adding one. The null test
    // matters because SetTimer without a window would ignore the id.
    if (PollWindow())
        ::SetTimer(PollWindow(), timerReadyPoll, 100, nullptr);
}

// The browser's event arrives here and is turned into the call above. If no document can be
// wrapped, the former one stays attached.
void CHtmlEditor::OnNavigateComplete2(const char*)
{
    IDispatch* pDispatch = GetHtmlDocument();
    CHtmlEngineDocument* pDocument = pDispatch ? CMshtmlDocument::Wrap(pDispatch) : nullptr;
    // The reference from GetHtmlDocument is given back whether or not the wrapping worked.
    if (pDispatch)
        pDispatch->Release();
    if (pDocument)
        OnNavigateComplete2(pDocument);
}

void CHtmlEditor::OnInitialUpdate()
{
    CHtmlEditView::OnInitialUpdate();
    // An editor placed by CreateEditor already has its source child; only an ordinary view makes
    // one here, filling its client area.
    if (m_hEditorWnd || m_pSource->GetSafeHwnd())
        return;
    RECT rect;
    ::GetClientRect(m_hWnd, &rect);
    CreateSourceChild(m_hWnd, rect);
}

HRESULT CHtmlEditor::OnUpdateUI()
{
    PostNotify(notifyModeChanged, TRUE);
    return S_OK;
}

LRESULT CHtmlEditor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the poll timer is taken here; other timers go on to the base class.
    if (message == WM_TIMER && wParam == timerReadyPoll)
    {
        OnReadyPoll();
        return 0;
    }
    const LRESULT result = CHtmlEditView::WindowProc(message, wParam, lParam);
    // On the view road the source child covers the view, as the browser does.
    if (message == WM_SIZE && !m_hEditorWnd && m_pSource->GetSafeHwnd())
        m_pSource->MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
    return result;
}

// Without a document this is FALSE, but OnReadyPoll still waits because there is no valid body.
BOOL CHtmlEditor::IsBrowserBusy()
{
    CHtmlEngineDocument* pDocument = m_pDoc->GetEngineDocument();
    return pDocument && pDocument->IsBusy();
}

void CHtmlEditor::OnReadyPoll()
{
    // The timer is left running, so the test is made again at its next tick.
    if (IsBrowserBusy() || !m_pDoc->GetBody(FALSE).IsValid())
        return;
    ::KillTimer(PollWindow(), timerReadyPoll);
    m_bPageLoading = FALSE;
    m_strPageLoading.Empty();
    // Happens once after each CreateEditor. Both codes are sent, so the window has handled them
    // before any cleanup changes the page.
    if (!m_bReady)
    {
        m_bReady = TRUE;
        PostNotify(notifyReady, FALSE);
        PostNotify(notifyCleaned, FALSE);
    }
    if (m_bCleanupPending)
    {
        // Cleared before the call, as Cleanup may show a message box, during which messages still
        // come in.
        m_bCleanupPending = FALSE;
        m_pDoc->Cleanup();
    }
    // After the cleanup, so that the page window draws the cleaned HTML.
    ShowOwnPage();
    OnPageParsed();
    PostNotify(notifyPolled, TRUE);
}

// Looks at the windows and the document, not at m_bReady, so it can be TRUE while the first page
// is still loading.
BOOL CHtmlEditor::IsEditorReady()
{
    return m_pMsie->GetSafeHwnd() && m_pDoc->IsValid() && m_pSource->GetSafeHwnd();
}

void CHtmlEditor::SetEditorPos(int x, int y, int cx, int cy, UINT nFlags)
{
    // Calls made before the first page is ready have no effect.
    if (!m_bReady)
        return;
    const UINT nAll = nFlags | SWP_NOZORDER | SWP_NOACTIVATE;
    for (HWND hWnd : {m_hEditorWnd, m_pSource->GetSafeHwnd(), m_pPlaceholder ? m_pPlaceholder->GetSafeHwnd() : nullptr})
        if (hWnd)
            ::SetWindowPos(hWnd, nullptr, x, y, cx, cy, nAll);
    // These lie inside the editor window, so they start at 0, 0 and take over only the size.
    for (HWND hWnd : {m_hOwnSurface, m_pOwnPage ? m_pOwnPage->GetSafeHwnd() : nullptr})
        if (hWnd)
            ::SetWindowPos(hWnd, nullptr, 0, 0, cx, cy, nAll);
    if (m_pBrowserApp)
    {
        m_pBrowserApp->put_Top(0);
        m_pBrowserApp->put_Left(0);
        m_pBrowserApp->put_Height(cy);
        m_pBrowserApp->put_Width(cx);
    }
}

// The page window shows a copy made from the HTML text, so this must be called again after the
// document changes. Without a page window it does nothing.
void CHtmlEditor::ShowOwnPage()
{
    if (m_pOwnPage && m_pOwnPage->GetSafeHwnd())
        m_pOwnPage->SetPage(HtmlTextPreviewDialect(m_pDoc->GetDocumentHTML()));
}

void CHtmlEditor::SetEditorPos(const RECT& rect, UINT nFlags)
{
    SetEditorPos(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nFlags);
}

void CHtmlEditor::ShowEditor(BOOL bVisible)
{
    // Remembered so that SetEditMode can swap the windows without showing a hidden editor. At most
    // one of source and page is shown.
    m_bVisible = bVisible;
    if (m_pSource->GetSafeHwnd())
        ::ShowWindow(m_pSource->m_hWnd, bVisible && m_bSourceMode ? SW_SHOW : SW_HIDE);
    HWND hPage = m_hEditorWnd ? m_hEditorWnd : m_wndBrowser.GetSafeHwnd();
    if (hPage)
        ::ShowWindow(hPage, bVisible && !m_bSourceMode ? SW_SHOW : SW_HIDE);
}

UINT CHtmlEditor::GetEditMode()
{
    if (m_bSourceMode)
        return IDM_VIEWSOURCE;
    return m_pDoc->IsDesignMode() ? IDM_EDITMODE : IDM_BROWSEMODE;
}

void CHtmlEditor::SetEditMode(BOOL bSource, BOOL bDesign)
{
    // A BOOL may hold any non-zero value, so both are brought to 0 or 1 before they are compared
    // with the current modes.
    bSource = bSource != FALSE;
    bDesign = bDesign != FALSE;
    m_pDoc->AbsolutizeImageSources();
    // Without a source child the editor works without source mode.
    if (bSource != m_bSourceMode && m_pSource->GetSafeHwnd())
    {
        m_bSourceMode = bSource;
        if (bSource)
        {
            // Cleaned before the HTML is read, so the source text holds only what the cleanup
            // kept.
            m_pDoc->Cleanup();
            CString strHtml = m_bBodyOnly ? m_pDoc->GetBody(TRUE).GetInnerHTML() : m_pDoc->GetDocumentHTML();
            // Each BR starts a new line in the source: a<BR>b is shown as a, then <BR>b below it.
            strHtml.Replace("<BR>", "\r\n<BR>");
            m_pSource->SetWindowText(strHtml);
        }
        else
        {
            CString strHtml;
            m_pSource->GetWindowText(strHtml);
            if (m_bBodyOnly)
            {
                // Here the source text is only the body's content, so it replaces that and leaves
                // the head alone.
                m_pDoc->GetBody(TRUE).SetInnerHTML(strHtml);
                m_pDoc->Cleanup();
            }
            else
                m_pDoc->SetHTML(strHtml);
        }
    }
    else if (!bSource && !m_bSourceMode && bDesign != m_pDoc->IsDesignMode())
    {
        // Read before the switch and written back after it, so the content survives even if
        // changing the mode reloads the page.
        const CString strHtml = m_pDoc->GetDocumentHTML();
        m_pDoc->SetDesignMode(bDesign);
        m_pDoc->SetHTML(strHtml);
    }
    ShowOwnPage();
    ShowEditor(m_bVisible);
    PostNotify(notifyModeChanged, TRUE);
}

// The three modes answer for themselves, latched meaning active. Other commands reach the document
// in design mode only; otherwise 0 reports them as unavailable.
DWORD CHtmlEditor::GetCommandStatus(UINT nCommand)
{
    const BOOL bDesign = m_pDoc->IsDesignMode();
    switch (nCommand)
    {
    case IDM_BROWSEMODE: return bDesign ? 0 : OLECMDF_LATCHED;
    case IDM_EDITMODE: return bDesign ? OLECMDF_LATCHED : 0;
    case IDM_VIEWSOURCE: return m_bSourceMode ? OLECMDF_LATCHED : 0;
    default: return bDesign ? m_pDoc->QueryStatus(nCommand) : 0;
    }
}

BOOL CHtmlEditor::ExecCommand(UINT nCommand, const VARIANT* pValue, BOOL bUserInterface)
{
    return m_pDoc->ExecCommand(nCommand, pValue, bUserInterface);
}

BOOL CHtmlEditor::QueryCommandValue(UINT nCommand, VARIANT* pValue)
{
    return m_pDoc->QueryCommandValue(nCommand, pValue);
}

BOOL CHtmlEditor::QueryCommandText(UINT nCommand, CString& strText)
{
    // Initialised first because VariantClear runs even when the query fails. On failure strText is
    // emptied, not left as it was.
    VARIANT value;
    ::VariantInit(&value);
    const BOOL bDone = QueryCommandValue(nCommand, &value);
    strText = bDone ? cMisc::VariantToString(value) : CString();
    ::VariantClear(&value);
    return bDone;
}

void CHtmlEditor::SaveAsFile()
{
    VARIANT path;
    path.vt = VT_BSTR;
    // The string belongs to path and must last through the command; VariantClear frees it
    // afterwards.
    path.bstrVal = ::SysAllocString(L"C:\\DhtmlEdit.htm");
    const BOOL bSaved = ExecCommand(IDM_SAVEAS, &path, TRUE);
    ::VariantClear(&path);
    if (!bSaved)
        ShowMessage("Error saving the file", "Error", MB_ICONSTOP);
}

// The body starts with an empty DIV, the block that OnEditorKeyUp and ReplaceParagraph also put in
// place of P.
void CHtmlEditor::NewDocument()
{
    CString strPage;
    strPage.Format("<HTML><HEAD><META http-equiv=MSThemeCompatible content=%s></HEAD><BODY><DIV></DIV></BODY></HTML>",
                   m_bThemeCompatible ? "yes" : "no");
    m_pDoc->SetHTML(strPage);
}

BOOL CHtmlEditor::NavigateUrl(const char* pszUrl, DWORD dwFlags, const char* pszTarget, const char* pszPostData,
                              const char* pszHeaders)
{
    // Refused in source mode, where a new page would leave the source text behind. Otherwise
    // design mode is switched off before the page is loaded.
    if (m_bSourceMode)
        return FALSE;
    SetEditMode(FALSE, FALSE);
    return NavigateBrowser(pszUrl, dwFlags, pszTarget, pszPostData, pszHeaders);
}

BOOL CHtmlEditor::NavigateResource(const char* pszName)
{
    CString strUrl;
    strUrl.Format("res://%s/%s", (const char*)GetModulePath(nullptr), pszName);
    return NavigateUrl(strUrl);
}

CString CHtmlEditor::GetModulePath(HMODULE hModule, DWORD nFirstSize)
{
    // At least one byte, since doubling zero would never make the buffer grow.
    std::vector<char> path(nFirstSize ? nFirstSize : 1);
    for (;;)
    {
        const DWORD n = ::GetModuleFileNameA(hModule, path.data(), (DWORD)path.size());
        if (n == 0)
            return CString();
        // A result equal to the buffer size means the path was cut. With 260 bytes and a path of
        // 300 characters, the first call returns 260, the buffer grows to 520 and the second
        // returns 300.
        if (n < path.size())
            return CString(path.data(), (int)n);
        path.resize(path.size() * 2);  // cut short: try a larger buffer
    }
}

// Returns the major version times ten plus the minor, so 6.0 gives 60, or 0 when the version
// cannot be read.
int CHtmlEditor::ReadFileVersion(const char* pszFile)
{
    DWORD dwHandle = 0;
    const DWORD nSize = ::GetFileVersionInfoSizeA(pszFile, &dwHandle);
    if (!nSize)
        return 0;
    std::vector<BYTE> block(nSize);
    // Will point into block, so it is read while block still exists.
    VS_FIXEDFILEINFO* pInfo = nullptr;
    UINT nInfo = 0;
    if (!::GetFileVersionInfoA(pszFile, 0, nSize, block.data()) ||
        !::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&pInfo), &nInfo) || !pInfo ||
        nInfo < sizeof(VS_FIXEDFILEINFO))
        return 0;
    return HIWORD(pInfo->dwFileVersionMS) * 10 + LOWORD(pInfo->dwFileVersionMS);
}

int CHtmlEditor::GetMshtmlVersion()
{
    static int s_nVersion = 0;
    // Zero means not known yet, so a failed read is tried again on the next call.
    if (!s_nVersion)
        s_nVersion = ReadFileVersion("MSHTML.DLL");
    return s_nVersion;
}

void CHtmlEditor::OnEditorKeyUp(UINT nVirtKey)
{
    // Enter may have made P elements; each is replaced by a DIV with the same content. If there
    // are none, no key is pressed and no FONT cleanup is asked for.
    if (nVirtKey == VK_RETURN)
    {
        const std::vector<cHtmlElement> paragraphs = ElementsLastFirst(*m_pDoc, "P");
        if (paragraphs.empty())
            return;
        for (cHtmlElement paragraph : paragraphs)
        {
            CString strInner = paragraph.GetInnerHTML();
            // A DIV with nothing in it would have no height, so it gets a non-breaking space.
            if (strInner.IsEmpty())
                strInner = "&nbsp;";
            // The DIV goes in front of the paragraph, not into it, so removing the paragraph with
            // its content leaves the DIV standing.
            paragraph.InsertHTML("<DIV>" + strInner + "</DIV>", TRUE, FALSE);
            paragraph.RemoveWithContent();
        }
        // The caret moves back into the new block; its key-up drops the empty FONTs.
        pfnPressKey(VK_LEFT);
        m_bFontCleanupPending = TRUE;
        return;
    }
    if (!m_bFontCleanupPending)
        return;
    // Runs once for each request. Going last to first, an inner FONT is removed before the one
    // around it is tested, so nested empty ones go together.
    m_bFontCleanupPending = FALSE;
    for (cHtmlElement font : ElementsLastFirst(*m_pDoc, "FONT"))
    {
        CString strInner = font.GetInnerHTML();
        // Only ordinary white space counts as empty; a FONT holding a non-breaking space stays.
        if (strInner.Trim(" \t\r\n").IsEmpty())
            font.RemoveWithContent();
    }
}

void CHtmlEditor::PostNotify(UINT nCode, BOOL bPost)
{
    if (m_pNotifyWnd)
        pfnNotify(m_pNotifyWnd, nCode, bPost);
}

// Starts the same timer as a navigation but also asks for a cleanup, which runs once the body is
// there and the engine is no longer busy.
void CHtmlEditor::StartReadyPoll()
{
    m_bCleanupPending = TRUE;
    if (PollWindow())
        ::SetTimer(PollWindow(), timerReadyPoll, 100, nullptr);
}

int CHtmlEditor::ShowMessage(const char* pszText, const char* pszCaption, UINT nType)
{
    // The stored owner may have been destroyed since CreateEditor, so it is checked first;
    // otherwise null is passed and AfxGetModalOwner determines the owner.
    return pfnMessageBox(AfxGetModalOwner(::IsWindow(s_hMessageOwner) ? s_hMessageOwner : nullptr), pszText, pszCaption,
                         nType);
}
