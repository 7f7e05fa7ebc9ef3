/*
 * Wraps a document as an IWebBrowser2, so that code which expects the browser object of a frame
 * can be given one backed by the own DOM. Create makes the object and DocumentOf leads back from
 * any COM pointer to the document, by asking for a private interface that other browser objects do
 * not know. The wrapper holds one reference on its document from constructor to destructor, so the
 * document outlives it. Address and ready state are answered here, and the macro list at the end
 * fills the remaining interface slots with refusals.
 */
#include "framework/DomFrameBrowser.h"
#include <new>
#include "framework/DomDocument.h"

namespace
{
// Asked of a browser object to tell whether it is one of these; it answers with itself.
const IID kIidDomFrameBrowser = {0x6b1f3c52, 0x2d4e, 0x4a7b, {0x9e, 0x31, 0x5c, 0x0d, 0x8a, 0x72, 0x44, 0xe9}};
}

IWebBrowser2* CDomFrameBrowser::Create(CDomDocument* pDocument)
{
    // Null comes back both for a null document and when memory runs out. Otherwise the count
    // already stands at one and that reference is the caller's, so no AddRef follows.
    return pDocument ? new (std::nothrow) CDomFrameBrowser(pDocument) : nullptr;
}

CDomFrameBrowser::CDomFrameBrowser(CDomDocument* pDocument) : m_pDocument(pDocument)
{
    // Paired with the Release in the destructor; the pointer is never null here, as Create refuses
    // a null document.
    m_pDocument->AddRef();
}

CDomFrameBrowser::~CDomFrameBrowser()
{
    m_pDocument->Release();
}

CHtmlEngineDocument* CDomFrameBrowser::DocumentOf(IUnknown* pBrowser)
{
    CDomFrameBrowser* pOwn = nullptr;
    // A foreign browser fails this query and gives null. On success pOwn carries a reference of
    // its own, which has to be given back below.
    if (!pBrowser || FAILED(pBrowser->QueryInterface(kIidDomFrameBrowser, reinterpret_cast<void**>(&pOwn))) || !pOwn)
        return nullptr;
    CHtmlEngineDocument* pDocument = pOwn->m_pDocument;
    // The document is referenced before the browser is released: if that release were the last
    // one, the destructor would drop the document's reference too and the pointer could be left
    // dangling.
    pDocument->AddRef();
    pOwn->Release();
    return pDocument;
}

STDMETHODIMP CDomFrameBrowser::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // The whole inheritance chain up to IUnknown shares one pointer, so a query for IUnknown
    // yields the same address each time, as COM identity demands.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IWebBrowser) ||
        IsEqualIID(riid, IID_IWebBrowserApp) || IsEqualIID(riid, IID_IWebBrowser2))
        *ppv = static_cast<IWebBrowser2*>(this);
    else if (IsEqualIID(riid, kIidDomFrameBrowser))
        *ppv = this;
    else
        return E_NOINTERFACE;
    // Reached only when an interface matched; the refusal above returns with *ppv null and the
    // count unchanged.
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CDomFrameBrowser::AddRef()
{
    return ++m_nRefs;
}

STDMETHODIMP_(ULONG) CDomFrameBrowser::Release()
{
    // The new count is kept in a local, because the member is gone once the object has deleted
    // itself.
    const ULONG n = --m_nRefs;
    if (n == 0)
        delete this;
    return n;
}

STDMETHODIMP CDomFrameBrowser::get_LocationURL(BSTR* pUrl)
{
    if (!pUrl)
        return E_POINTER;
    *pUrl = m_pDocument->GetUrl();
    // The answer is S_OK whatever GetUrl returned, so a caller has to be ready for a null string.
    return S_OK;
}

STDMETHODIMP CDomFrameBrowser::get_ReadyState(READYSTATE* pState)
{
    if (!pState)
        return E_POINTER;
    *pState = READYSTATE_COMPLETE;  // the own DOM loads a frame at once
    return S_OK;
}

// Each use defines one method with unnamed parameters. Out parameters stay untouched, so callers
// must look at the result before reading them. To support a method, take its line out of the list
// and write the body, or it is defined twice.
#define NOT_HERE(name, parameters) \
    STDMETHODIMP CDomFrameBrowser::name parameters { return E_NOTIMPL; }
NOT_HERE(GetTypeInfoCount, (UINT*))
NOT_HERE(GetTypeInfo, (UINT, LCID, ITypeInfo**))
NOT_HERE(GetIDsOfNames, (REFIID, LPOLESTR*, UINT, LCID, DISPID*))
NOT_HERE(Invoke, (DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*))
NOT_HERE(GoBack, ())
NOT_HERE(GoForward, ())
NOT_HERE(GoHome, ())
NOT_HERE(GoSearch, ())
NOT_HERE(Navigate, (BSTR, VARIANT*, VARIANT*, VARIANT*, VARIANT*))
NOT_HERE(Refresh, ())
NOT_HERE(Refresh2, (VARIANT*))
NOT_HERE(Stop, ())
NOT_HERE(get_Application, (IDispatch**))
NOT_HERE(get_Parent, (IDispatch**))
NOT_HERE(get_Container, (IDispatch**))
NOT_HERE(get_Document, (IDispatch**))
NOT_HERE(get_TopLevelContainer, (VARIANT_BOOL*))
NOT_HERE(get_Type, (BSTR*))
NOT_HERE(get_Left, (LONG*))
NOT_HERE(put_Left, (LONG))
NOT_HERE(get_Top, (LONG*))
NOT_HERE(put_Top, (LONG))
NOT_HERE(get_Width, (LONG*))
NOT_HERE(put_Width, (LONG))
NOT_HERE(get_Height, (LONG*))
NOT_HERE(put_Height, (LONG))
NOT_HERE(get_LocationName, (BSTR*))
NOT_HERE(get_Busy, (VARIANT_BOOL*))
NOT_HERE(Quit, ())
NOT_HERE(ClientToWindow, (int*, int*))
NOT_HERE(PutProperty, (BSTR, VARIANT))
NOT_HERE(GetProperty, (BSTR, VARIANT*))
NOT_HERE(get_Name, (BSTR*))
NOT_HERE(get_HWND, (SHANDLE_PTR*))
NOT_HERE(get_FullName, (BSTR*))
NOT_HERE(get_Path, (BSTR*))
NOT_HERE(get_Visible, (VARIANT_BOOL*))
NOT_HERE(put_Visible, (VARIANT_BOOL))
NOT_HERE(get_StatusBar, (VARIANT_BOOL*))
NOT_HERE(put_StatusBar, (VARIANT_BOOL))
NOT_HERE(get_StatusText, (BSTR*))
NOT_HERE(put_StatusText, (BSTR))
NOT_HERE(get_ToolBar, (int*))
NOT_HERE(put_ToolBar, (int))
NOT_HERE(get_MenuBar, (VARIANT_BOOL*))
NOT_HERE(put_MenuBar, (VARIANT_BOOL))
NOT_HERE(get_FullScreen, (VARIANT_BOOL*))
NOT_HERE(put_FullScreen, (VARIANT_BOOL))
NOT_HERE(Navigate2, (VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*))
NOT_HERE(QueryStatusWB, (OLECMDID, OLECMDF*))
NOT_HERE(ExecWB, (OLECMDID, OLECMDEXECOPT, VARIANT*, VARIANT*))
NOT_HERE(ShowBrowserBar, (VARIANT*, VARIANT*, VARIANT*))
NOT_HERE(get_Offline, (VARIANT_BOOL*))
NOT_HERE(put_Offline, (VARIANT_BOOL))
NOT_HERE(get_Silent, (VARIANT_BOOL*))
NOT_HERE(put_Silent, (VARIANT_BOOL))
NOT_HERE(get_RegisterAsBrowser, (VARIANT_BOOL*))
NOT_HERE(put_RegisterAsBrowser, (VARIANT_BOOL))
NOT_HERE(get_RegisterAsDropTarget, (VARIANT_BOOL*))
NOT_HERE(put_RegisterAsDropTarget, (VARIANT_BOOL))
NOT_HERE(get_TheaterMode, (VARIANT_BOOL*))
NOT_HERE(put_TheaterMode, (VARIANT_BOOL))
NOT_HERE(get_AddressBar, (VARIANT_BOOL*))
NOT_HERE(put_AddressBar, (VARIANT_BOOL))
NOT_HERE(get_Resizable, (VARIANT_BOOL*))
NOT_HERE(put_Resizable, (VARIANT_BOOL))
#undef NOT_HERE
