/*
 * Answers the browser's host queries with fixed defaults: look of the control, settings key and
 * message boxes, and E_NOTIMPL for what it doesn't provide. Its lifetime is a reference count that
 * starts at 1 for the creator.
 */
#include "editors/Html_Host_Handlers.h"
#include <cwchar>
#include "framework/Dialog.h"

int(WINAPI* CHtml_Host_Handlers::pfnMessageBoxW)(HWND, LPCWSTR, LPCWSTR, UINT) = ::MessageBoxW;

ULONG CHtml_Host_Handlers::Release()
{
    // The count is kept in a local because the member is gone after delete this.
    const ULONG n = --m_nRefs;
    if (n == 0)
        delete this;
    return n;
}

HRESULT CHtml_Host_Handlers::FilterDataObject(IDataObject*, IDataObject** ppOut)
{
    if (ppOut)
        *ppOut = nullptr;
    return E_NOTIMPL;
}

HRESULT CHtml_Host_Handlers::GetExternal(IDispatch** ppDispatch)
{
    if (ppDispatch)
        *ppDispatch = nullptr;
    return E_NOTIMPL;
}

HRESULT CHtml_Host_Handlers::GetHostInfo(DOCHOSTUIINFO* pInfo)
{
    pInfo->dwFlags = DOCHOSTUIFLAG_THEME;
    if (!m_bScrollBars)
        pInfo->dwFlags |= DOCHOSTUIFLAG_SCROLL_NO;
    if (!m_b3DBorder)
        pInfo->dwFlags |= DOCHOSTUIFLAG_NO3DBORDER;
    pInfo->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}

HRESULT CHtml_Host_Handlers::GetOptionKeyPath(LPOLESTR* ppKey, DWORD)
{
    if (!ppKey)
        return E_INVALIDARG;
    // COM strings handed out are freed by the receiver, hence CoTaskMemAlloc. sizeof gives bytes
    // with the terminator, while wmemcpy below counts characters.
    static const wchar_t szKey[] = L"Software\\CHtmlDialog";
    *ppKey = static_cast<LPOLESTR>(::CoTaskMemAlloc(sizeof szKey));
    if (!*ppKey)
        return E_OUTOFMEMORY;
    std::wmemcpy(*ppKey, szKey, sizeof szKey / sizeof szKey[0]);
    return S_OK;
}

HRESULT CHtml_Host_Handlers::ShowMessage(HWND hWnd, LPOLESTR pszText, LPOLESTR, DWORD dwType, LPOLESTR, DWORD,
                                         LRESULT* plResult)
{
    // The page's own caption and help arguments are ignored. S_OK tells the browser that the
    // message was shown, so it doesn't show its own box.
    const int nResult = pfnMessageBoxW(AfxGetModalOwner(hWnd), pszText ? pszText : L"", L"Caption", dwType);
    if (plResult)
        *plResult = nResult;
    return S_OK;
}
