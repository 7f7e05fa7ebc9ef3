/*
 * Picks between MSHTML and the own DOM and hands out documents of either behind one interface. The
 * probe runs on the first question and its answer is kept; CreateDocument follows it, while
 * BrowserDocument goes by the browser object it is given. Callers own the reference they receive.
 */
#include "framework/HtmlEngine.h"
#include <exdisp.h>
#include <mshtml.h>
#include "framework/DomDocument.h"
#include "framework/DomFrameBrowser.h"
#include "framework/MshtmlDocument.h"

namespace
{
BOOL ProbeMshtml()
{
    HRESULT hrInit = ::CoInitialize(nullptr);
    BOOL bWorks = FALSE;
    IHTMLDocument2* pDocument = nullptr;
    // Creating the object is not proof enough: the probe succeeds only if design mode can be set
    // too.
    if (SUCCEEDED(::CoCreateInstance(CLSID_HTMLDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IHTMLDocument2,
                                     reinterpret_cast<void**>(&pDocument))))
    {
        BSTR mode = ::SysAllocString(L"On");
        bWorks = SUCCEEDED(pDocument->put_designMode(mode));
        ::SysFreeString(mode);
        pDocument->Release();
    }
    // Only a successful CoInitialize is balanced, which includes S_FALSE for a thread already
    // initialised. It fails if the thread has another apartment model, and uninitialising then
    // would undo someone else's call.
    if (SUCCEEDED(hrInit))
        ::CoUninitialize();
    return bWorks;
}
}

BOOL CHtmlEngine::IsMshtmlAvailable()
{
    static const BOOL bAvailable = ProbeMshtml();
    return bAvailable;
}

CHtmlEngineDocument* CHtmlEngine::CreateDocument()
{
    // A failed creation falls through to the own DOM even when the probe succeeded.
    if (IsMshtmlAvailable())
        if (CHtmlEngineDocument* pDocument = CMshtmlDocument::Create())
            return pDocument;
    return CreateOwnDocument();
}

CHtmlEngineDocument* CHtmlEngine::CreateOwnDocument()
{
    return new CDomDocument;
}

CHtmlEngineDocument* CHtmlEngine::BrowserDocument(IUnknown* pBrowser)
{
    // Own-DOM frames are asked first, as they have no MSHTML document to wrap.
    if (CHtmlEngineDocument* pOwn = CDomFrameBrowser::DocumentOf(pBrowser))
        return pOwn;
    IWebBrowser2* pWebBrowser = nullptr;
    if (!pBrowser || FAILED(pBrowser->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&pWebBrowser))))
        return nullptr;
    IDispatch* pDocument = nullptr;
    // A failed call counts as no document, so the null checks below cover both cases.
    if (FAILED(pWebBrowser->get_Document(&pDocument)))
        pDocument = nullptr;
    pWebBrowser->Release();
    CHtmlEngineDocument* pPage = pDocument ? CMshtmlDocument::Wrap(pDocument) : nullptr;
    if (pDocument)
        pDocument->Release();
    return pPage;
}
