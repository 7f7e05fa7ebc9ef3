/*
 * Stands in for the browser engine under an HTML editor: it notes calls in a list for tests to
 * read, passes lookups and selections to an inner own-DOM document, and answers commands from
 * values the test set. Load only stores a page's text and shows a blank; the first IsBusy with the
 * busy flag clear parses it. That same poll looks for a script or refresh address and, if one is
 * allowed, sets a timer whose callback navigates the host.
 */
#include "support/FakeEngineDocument.h"
#include <docobj.h>
#include <exdispid.h>
#include <mshtmdid.h>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include "editors/HtmlMisc.h"
#include "framework/HtmlEngine.h"

FakeEngineDocument::FakeEngineDocument() : m_pInner(CHtmlEngine::CreateOwnDocument())
{
}

FakeEngineDocument::~FakeEngineDocument()
{
    m_pInner->Release();
}

ULONG FakeEngineDocument::Release()
{
    const ULONG n = --m_nRefs;
    if (!n)
        delete this;
    return n;
}

// A zero nCommand matches any command: Count("Exec") counts every Exec, Count("Exec", 5) just
// those of command 5.
int FakeEngineDocument::Count(const char* pszWhat, UINT nCommand) const
{
    int n = 0;
    for (const Call& call : calls)
        n += call.what == pszWhat && (!nCommand || call.nCommand == nCommand);
    return n;
}

BOOL FakeEngineDocument::SetPageFont(LPCWSTR pszFace, int nPoints)
{
    calls.push_back({"SetPageFont", 0, 0, VT_BSTR, pszFace, (LONG)nPoints});
    return TRUE;
}

// Searches from the newest call back and gives null when there is none. The pointer leads into the
// calls vector, so the next recorded call may invalidate it.
const FakeEngineDocument::Call* FakeEngineDocument::Last(const char* pszWhat) const
{
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->what == pszWhat)
            return &*it;
    return nullptr;
}

namespace
{
IStream* StreamOf(const std::string& strText)
{
    IStream* pStream = nullptr;
    ::CreateStreamOnHGlobal(nullptr, TRUE, &pStream);
    pStream->Write(strText.data(), (ULONG)strText.size(), nullptr);
    const LARGE_INTEGER start = {};
    // Writing left the position at the end; without the rewind a reader would get no bytes.
    pStream->Seek(start, STREAM_SEEK_SET, nullptr);
    return pStream;
}

BOOL LoadText(CHtmlEngineDocument* pDocument, const std::string& strText)
{
    IStream* pStream = StreamOf(strText);
    const BOOL bLoaded = pDocument->Load(pStream);
    pStream->Release();
    return bLoaded;
}
}

BOOL FakeEngineDocument::Load(IStream* pStream)
{
    calls.push_back({"Load", 0, 0, VT_EMPTY, L"", 0});
    m_strLoading.clear();
    char buffer[4096];
    ULONG nRead = 0;
    // A successful read of zero bytes ends the loop: 5000 bytes can come as 4096, then 904, then
    // none.
    while (SUCCEEDED(pStream->Read(buffer, sizeof buffer, &nRead)) && nRead)
        m_strLoading.append(buffer, nRead);
    m_bLoading = TRUE;
    return LoadText(m_pInner, "");
}

BOOL FakeEngineDocument::IsBusy()
{
    calls.push_back({"IsBusy", 0, 0, VT_EMPTY, L"", 0});
    // Parsing happens inside the poll, once per Load: while busy is set the text waits, and
    // clearing m_bLoading keeps later polls from parsing it again.
    if (m_bLoading && !busy)
    {
        m_bLoading = FALSE;
        LoadText(m_pInner, m_strLoading);
        const std::string strTarget = SelfNavigationTarget(m_strLoading);
        if (!strTarget.empty())
        {
            // The page's script or refresh runs after the parse, as the engine's own timer does.
            AddRef();
            // With no window given, SetTimer makes up a new id, which is the key NavigateLater
            // finds the page by. The callback runs only when this thread dispatches messages.
            s_pending[::SetTimer(nullptr, 0, 10, NavigateLater)] = {this, host->GetSafeHwnd(), strTarget};
        }
    }
    return busy || picturesPending;
}

void FakeEngineDocument::Refresh()
{
    calls.push_back({"Refresh", 0, 0, VT_EMPTY, L"", 0});
    LoadText(m_pInner, "");
}

namespace
{
std::string Lower(std::string s)
{
    // tolower needs a value in unsigned char range, hence the parameter type. The length stays the
    // same, so a position found in the lowered copy fits the original page too.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return s;
}

// The quoted or bare address after position n of the page (up to a quote, blank or ">").
std::string AddressAfter(const std::string& strPage, size_t n)
{
    // For location='next.htm' with n at the first quote, that quote is skipped and the address
    // ends before the second, giving next.htm.
    while (n < strPage.size() && strchr(" =:'\"", strPage[n]))
        n++;
    const size_t nEnd = strPage.find_first_of("'\" >;", n);
    return strPage.substr(n, nEnd == std::string::npos ? std::string::npos : nEnd - n);
}
}

std::map<UINT_PTR, FakeEngineDocument::PendingNavigation> FakeEngineDocument::s_pending;

std::string FakeEngineDocument::SelfNavigationTarget(const std::string& strPage)
{
    if (!host)
        return std::string();
    VARIANT control;
    ::VariantInit(&control);
    // A host that gives no answer, or one that is not VT_I4, forbids nothing.
    const LONG nControl = host->OnAmbientProperty(nullptr, DISPID_AMBIENT_DLCONTROL, &control) && control.vt == VT_I4
                              ? control.lVal
                              : 0;
    const LONG nForbidden = ignoresDownloadControl ? 0 : nControl;
    const std::string strLower = Lower(strPage);
    const size_t nScript = strLower.find("<script");
    const size_t nLocation = nScript == std::string::npos ? std::string::npos : strLower.find("location", nScript);
    size_t nRefresh = strLower.find("http-equiv=refresh");
    if (nRefresh == std::string::npos)
        nRefresh = strLower.find("http-equiv=\"refresh\"");
    const size_t nUrl = nRefresh == std::string::npos ? std::string::npos : strLower.find("url=", nRefresh);
    std::string strTarget;
    // A script's address wins over a refresh. With only scripts forbidden, a page that has both
    // follows its refresh and no "Blocked" is recorded; that is noted when an address was
    // announced but none may run.
    if (nLocation != std::string::npos && !(nForbidden & DLCTL_NO_SCRIPTS))
        strTarget = AddressAfter(strPage, strLower.find_first_of("'\"", nLocation));
    else if (nUrl != std::string::npos && !(nForbidden & DLCTL_NO_CLIENTPULL))
        strTarget = AddressAfter(strPage, nUrl + 4);
    else if (nLocation != std::string::npos || nUrl != std::string::npos)
        calls.push_back({"Blocked", 0, 0, VT_EMPTY, L"", 0});
    return strTarget;
}

// A timer keeps firing until killed, so it is stopped first. Its id is all that links the call to
// a page, through s_pending.
void CALLBACK FakeEngineDocument::NavigateLater(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    ::KillTimer(nullptr, nTimer);
    const auto it = s_pending.find(nTimer);
    if (it == s_pending.end())
        return;
    const PendingNavigation pending = it->second;
    s_pending.erase(it);
    pending.pPage->selfNavigations.push_back(pending.strTarget);
    // Not after its host is gone.
    if (auto* pHost = dynamic_cast<CHtmlEditor*>(CWnd::FromHandlePermanent(pending.hHost)))
        Navigate(*pHost, pending.strTarget.c_str(), "<HTML><BODY><DIV>Elsewhere</DIV></BODY></HTML>");
    // Gives back the reference IsBusy took; it comes last because it may delete the page.
    pending.pPage->Release();
}

BOOL FakeEngineDocument::SetDesignMode(LPCWSTR pszMode)
{
    calls.push_back({"SetDesignMode", 0, 0, VT_EMPTY, pszMode, 0});
    return !refusesDesignMode && m_pInner->SetDesignMode(pszMode);
}

CHtmlNodeList* FakeEngineDocument::GetElementsByTagName(LPCWSTR pszTag)
{
    return noBody && _wcsicmp(pszTag, L"BODY") == 0 ? m_pInner->GetElementsByTagName(L"NO-SUCH-TAG")
                                                     : m_pInner->GetElementsByTagName(pszTag);
}

DWORD FakeEngineDocument::QueryStatus(UINT nCommand)
{
    calls.push_back({"QueryStatus", nCommand, 0, VT_EMPTY, L"", 0});
    const auto it = commandStatus.find(nCommand);
    return it != commandStatus.end() ? it->second : status;
}

HRESULT FakeEngineDocument::Exec(UINT nCommand, DWORD nOption, VARIANT* pIn, VARIANT*)
{
    // Nothing is carried out on the inner document. Other input types leave only their type; a
    // true VT_BOOL is kept as -1, the value of VARIANT_TRUE.
    Call call = {"Exec", nCommand, nOption, pIn ? pIn->vt : (VARTYPE)VT_EMPTY, L"", 0};
    if (pIn && pIn->vt == VT_BSTR && pIn->bstrVal)
        call.inText = pIn->bstrVal;
    else if (pIn && pIn->vt == VT_I4)
        call.inNumber = pIn->lVal;
    else if (pIn && pIn->vt == VT_BOOL)
        call.inNumber = pIn->boolVal;
    calls.push_back(call);
    for (UINT nToggle : toggles)
        if (nToggle == nCommand && execResult >= 0)
        {
            // The first flip starts from status, then the command has an entry of its own. With
            // status 3, one Exec gives 7 and the next 3 again, as OLECMDF_LATCHED is 4.
            const auto it = commandStatus.find(nCommand);
            commandStatus[nCommand] = (it != commandStatus.end() ? it->second : status) ^ OLECMDF_LATCHED;
        }
    return execResult;
}

BOOL FakeEngineDocument::Navigate(CHtmlEditor& editor, const char* pszUrl, const std::string& strTarget,
                                  IDispatch* pFrame, FakeEngineDocument** ppPage)
{
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT args[7];  // last to first: cancel, headers, posted data, target frame, flags, URL, browser
    for (VARIANT& arg : args)
        ::VariantInit(&arg);
    // The frame's pointer is lent without an added reference, so only the URL string is cleared
    // after the event.
    args[6].vt = VT_DISPATCH;
    args[6].pdispVal = pFrame;
    args[5].vt = VT_BSTR;
    args[5].bstrVal = ::SysAllocString(CHtmlEditor::cMisc::Wide(pszUrl).c_str());
    args[4].vt = VT_I4;
    args[0].vt = VT_BYREF | VT_BOOL;
    args[0].pboolVal = &cancel;
    DISPPARAMS params = {args, nullptr, 7, 0};
    editor.OnControlEvent(CHtmlView::idBrowser, DISPID_BEFORENAVIGATE2, &params);
    ::VariantClear(&args[5]);
    if (cancel != VARIANT_FALSE)
        return FALSE;
    if (pFrame)
        return TRUE;  // the frame's page changes, not the editor's
    FakeEngineDocument* pPage = Create();
    // Only stored so far: the new page looks blank until its IsBusy is polled.
    LoadText(pPage, strTarget);
    if (ppPage)
        *ppPage = pPage;
    editor.OnNavigateComplete2(pPage);
    return TRUE;
}

BOOL FakeEngineDocument::OpenNewWindow(CHtmlEditor& editor, const char* pszUrl)
{
    IDispatch* pWindow = nullptr;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT args[5];  // last to first: URL, the page's URL, flags, cancel, the new window
    for (VARIANT& arg : args)
        ::VariantInit(&arg);
    args[4].vt = VT_BYREF | VT_DISPATCH;
    args[4].ppdispVal = &pWindow;
    args[3].vt = VT_BYREF | VT_BOOL;
    args[3].pboolVal = &cancel;
    args[2].vt = VT_I4;
    args[2].lVal = 0x6;  // NWMF_USERINITED | NWMF_FIRST
    args[1].vt = VT_BSTR;
    args[1].bstrVal = ::SysAllocString(L"about:blank");
    args[0].vt = VT_BSTR;
    args[0].bstrVal = ::SysAllocString(CHtmlEditor::cMisc::Wide(pszUrl).c_str());
    DISPPARAMS params = {args, nullptr, 5, 0};
    editor.OnControlEvent(CHtmlView::idBrowser, DISPID_NEWWINDOW3, &params);
    ::VariantClear(&args[1]);
    ::VariantClear(&args[0]);
    if (cancel != VARIANT_FALSE)
        return FALSE;
    // NewWindow2 takes the same two entries, args[3] and args[4], and so shares the cancel flag.
    DISPPARAMS params2 = {&args[3], nullptr, 2, 0};  // cancel, the new window
    editor.OnControlEvent(CHtmlView::idBrowser, DISPID_NEWWINDOW2, &params2);
    return cancel == VARIANT_FALSE;
}
