// CHtmlView: the browser's DWebBrowserEvents2 handed to the virtual handlers.
#include <exdispid.h>
#include <string>
#include "framework/HtmlView.h"

namespace
{
// Argument i counted from the first (the event's arguments come last to first).
const VARIANT* Arg(const DISPPARAMS* pParams, UINT i)
{
    if (!pParams || i >= pParams->cArgs)
        return nullptr;
    // With 7 arguments, i = 0 reads rgvarg[6] and i = 6 reads rgvarg[0].
    const VARIANT* p = &pParams->rgvarg[pParams->cArgs - 1 - i];
    // Arguments may arrive as references to another VARIANT; these are followed to the value, so
    // callers test only the final type.
    while (p && p->vt == (VT_BYREF | VT_VARIANT))
        p = p->pvarVal;
    return p;
}

CString TextArg(const DISPPARAMS* pParams, UINT i)
{
    const VARIANT* p = Arg(pParams, i);
    // Takes a string by value or by reference; a missing argument or another type gives an empty
    // text.
    BSTR bstr = !p ? nullptr : p->vt == VT_BSTR ? p->bstrVal : p->vt == (VT_BYREF | VT_BSTR) ? *p->pbstrVal : nullptr;
    if (!bstr)
        return CString();
    // The length is passed explicitly, so n counts no terminator and an empty string gives 0.
    const int nWide = (int)::SysStringLen(bstr);
    const int n = ::WideCharToMultiByte(CP_ACP, 0, bstr, nWide, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? n : 0, '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_ACP, 0, bstr, nWide, &s[0], n, nullptr, nullptr);
    return CString(s.c_str());
}

LONG NumberArg(const DISPPARAMS* pParams, UINT i)
{
    VARIANT number;
    ::VariantInit(&number);
    const VARIANT* p = Arg(pParams, i);
    // Converts into a separate VARIANT, leaving the event's argument unchanged; the string "5"
    // gives 5, and what cannot be converted gives 0. A VT_I4 result owns no memory, so it needs no
    // clearing.
    if (!p || FAILED(::VariantChangeType(&number, const_cast<VARIANT*>(p), 0, VT_I4)))
        return 0;
    return number.lVal;
}

// Posted data: a byte array, else nothing.
void BytesArg(const DISPPARAMS* pParams, UINT i, CByteArray& bytes)
{
    const VARIANT* p = Arg(pParams, i);
    // Any other type leaves bytes as the caller passed it, which is empty in OnControlEvent.
    if (!p || p->vt != (VT_ARRAY | VT_UI1) || !p->parray)
        return;
    void* pData = nullptr;
    // Takes the size of one dimension, as posted data is a flat run of bytes.
    const ULONG n = p->parray->rgsabound[0].cElements;
    if (FAILED(::SafeArrayAccessData(p->parray, &pData)))
        return;
    bytes.SetSize((INT_PTR)n);
    for (ULONG k = 0; k < n; k++)
        bytes[(INT_PTR)k] = static_cast<const BYTE*>(pData)[k];
    ::SafeArrayUnaccessData(p->parray);
}

// The event's cancel flag, taken from and given back to the browser.
class CancelArg
{
public:
    CancelArg(const DISPPARAMS* pParams, UINT i)
    {
        const VARIANT* p = Arg(pParams, i);
        // Without a usable flag the handler still gets a valid pointer, to m_bCancel, and its
        // answer goes nowhere.
        m_pFlag = p && p->vt == (VT_BYREF | VT_BOOL) ? p->pboolVal : nullptr;
        m_bCancel = m_pFlag && *m_pFlag != VARIANT_FALSE;
    }
    ~CancelArg()
    {
        // Written when the object leaves scope, after the handler has returned. A handler's TRUE
        // (1) becomes VARIANT_TRUE (-1), the form the browser expects.
        if (m_pFlag)
            *m_pFlag = m_bCancel ? VARIANT_TRUE : VARIANT_FALSE;
    }
    // Lets a call pass &cancel directly where a BOOL* is wanted.
    BOOL* operator&() { return &m_bCancel; }

private:
    VARIANT_BOOL* m_pFlag;
    BOOL m_bCancel;
};
}

BOOL CHtmlView::IsOwnBrowser(IDispatch* pBrowser) const
{
    if (!pBrowser)
        return TRUE;
    IUnknown* pNamed = nullptr;
    IUnknown* pOwn = nullptr;
    // COM promises one fixed pointer per object only for IUnknown, so both sides are asked for it
    // before comparing; other interface pointers of the same browser may differ.
    pBrowser->QueryInterface(IID_IUnknown, (void**)&pNamed);
    if (m_pBrowserApp)
        m_pBrowserApp->QueryInterface(IID_IUnknown, (void**)&pOwn);
    // If the view holds no browser, or the named object gives no IUnknown, the answer is FALSE.
    const BOOL bOwn = pNamed && pNamed == pOwn;
    for (IUnknown* p : {pNamed, pOwn})
        if (p)
            p->Release();
    return bOwn;
}

// Unpacks each event's arguments by position and calls the matching virtual. The texts are
// temporaries that last only for the call, so a handler must copy what it keeps.
void CHtmlView::OnControlEvent(UINT nCtrlID, DISPID dispid, DISPPARAMS* pParams)
{
    if (nCtrlID != idBrowser)
        return;
    switch (dispid)
    {
    case DISPID_BEFORENAVIGATE2:
    {
        CByteArray posted;
        BytesArg(pParams, 4, posted);
        CancelArg cancel(pParams, 6);
        const VARIANT* pBrowser = Arg(pParams, 0);
        // Set before the handler and cleared after it, because IsFrameNavigation has meaning only
        // during that call.
        m_bFrameNavigation = !IsOwnBrowser(pBrowser && pBrowser->vt == VT_DISPATCH ? pBrowser->pdispVal : nullptr);
        OnBeforeNavigate2(TextArg(pParams, 1), (DWORD)NumberArg(pParams, 2), TextArg(pParams, 3), posted,
                          TextArg(pParams, 5), &cancel);
        m_bFrameNavigation = FALSE;
        break;
    }
    case DISPID_NAVIGATECOMPLETE2:
        // Argument 0, the browser concerned, is not examined here or for DocumentComplete, so
        // frames reach the same handlers as the page.
        OnNavigateComplete2(TextArg(pParams, 1));
        break;
    case DISPID_DOCUMENTCOMPLETE:
        OnDocumentComplete(TextArg(pParams, 1));
        break;
    case DISPID_NAVIGATEERROR:
    {
        CancelArg cancel(pParams, 4);
        OnNavigateError(TextArg(pParams, 1), TextArg(pParams, 2), (DWORD)NumberArg(pParams, 3), &cancel);
        break;
    }
    case DISPID_TITLECHANGE:
        OnTitleChange(TextArg(pParams, 0));
        break;
    case DISPID_STATUSTEXTCHANGE:
        OnStatusTextChange(TextArg(pParams, 0));
        break;
    case DISPID_DOWNLOADCOMPLETE:
        OnDownloadComplete();
        break;
    case DISPID_NEWWINDOW2:
    {
        const VARIANT* pWindow = Arg(pParams, 0);
        CancelArg cancel(pParams, 1);
        // The handler may store another browser's dispatch through this pointer, so it is called
        // only when the argument really is such a reference.
        if (pWindow && pWindow->vt == (VT_BYREF | VT_DISPATCH))
            OnNewWindow2(pWindow->ppdispVal, &cancel);
        break;
    }
    case DISPID_NEWWINDOW3:
    {
        const VARIANT* pWindow = Arg(pParams, 0);
        CancelArg cancel(pParams, 1);
        if (pWindow && pWindow->vt == (VT_BYREF | VT_DISPATCH))
            OnNewWindow3(pWindow->ppdispVal, &cancel, (DWORD)NumberArg(pParams, 2), TextArg(pParams, 3),
                         TextArg(pParams, 4));
        break;
    }
    default:
        break;
    }
}
