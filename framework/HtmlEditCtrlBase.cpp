/*
 * Carries out the editing calls on one held engine document and converts between ANSI text and
 * what the engine takes. AttachEngineDocument is the one place where the held reference changes;
 * the other calls fetch the pointer and fail, or report no status, when it is null.
 */
#include "framework/HtmlEditCtrlBase.h"
#include <cstring>

void CHtmlEditCtrlBase::AttachEngineDocument(CHtmlEngineDocument* pDocument)
{
    if (m_pEngineDocument)
        m_pEngineDocument->Release();
    m_pEngineDocument = pDocument;
}

BOOL CHtmlEditCtrlBase::SetDesignMode(BOOL bDesignMode)
{
    CHtmlEngineDocument* pDocument = GetEngineDocument();
    return pDocument && pDocument->SetDesignMode(bDesignMode ? L"On" : L"Off");
}

BOOL CHtmlEditCtrlBase::SetDocumentHTML(const char* lpszHtml)
{
    CHtmlEngineDocument* pDocument = GetEngineDocument();
    if (!pDocument)
        return FALSE;
    const size_t n = lpszHtml ? std::strlen(lpszHtml) : 0;
    // The extra byte keeps the request above zero for empty or null HTML.
    HGLOBAL hMemory = ::GlobalAlloc(GMEM_MOVEABLE, n + 1);
    if (!hMemory)
        return FALSE;
    void* p = ::GlobalLock(hMemory);
    if (n)
        std::memcpy(p, lpszHtml, n);
    ::GlobalUnlock(hMemory);
    IStream* pStream = nullptr;
    // TRUE hands the memory to the stream, whose last Release frees it; only when this call fails
    // must it be freed here.
    if (FAILED(::CreateStreamOnHGlobal(hMemory, TRUE, &pStream)))
    {
        ::GlobalFree(hMemory);
        return FALSE;
    }
    ULARGE_INTEGER size;
    size.QuadPart = n;
    // The stream otherwise takes its size from the memory block, which is larger than the text.
    // For "<p>" the block has at least 4 bytes, and this ends the stream after 3.
    pStream->SetSize(size);
    const BOOL bLoaded = pDocument->Load(pStream);
    pStream->Release();
    return bLoaded;
}

BOOL CHtmlEditCtrlBase::GetDocumentHTML(CString& strHtml) const
{
    // Emptied first, so a failed call leaves no old text in the caller's string.
    strHtml.Empty();
    CHtmlEngineDocument* pDocument = GetEngineDocument();
    if (!pDocument)
        return FALSE;
    // The outer HTML of the first HTML element stands for the whole document; without such an
    // element the call fails.
    CHtmlNodeList* pList = pDocument->GetElementsByTagName(L"HTML");
    CHtmlNode* pHtml = pList ? pList->Item(0) : nullptr;
    if (pList)
        pList->Release();
    if (!pHtml)
        return FALSE;
    BSTR bstr = pHtml->GetOuterHTML();
    pHtml->Release();
    const int nWide = (int)::SysStringLen(bstr);
    // An explicit length instead of -1 keeps the terminator out of the count, so n is exactly the
    // length given to ReleaseBuffer.
    const int n = ::WideCharToMultiByte(CP_ACP, 0, bstr, nWide, nullptr, 0, nullptr, nullptr);
    if (n > 0)
    {
        char* pBuffer = strHtml.GetBuffer(n);
        ::WideCharToMultiByte(CP_ACP, 0, bstr, nWide, pBuffer, n, nullptr, nullptr);
        strHtml.ReleaseBuffer(n);
    }
    ::SysFreeString(bstr);
    return TRUE;
}

DWORD CHtmlEditCtrlBase::QueryStatus(UINT nCommand) const
{
    CHtmlEngineDocument* pDocument = GetEngineDocument();
    return pDocument ? pDocument->QueryStatus(nCommand) : 0;
}

HRESULT CHtmlEditCtrlBase::ExecCommand(UINT nCommand, DWORD nOption, VARIANT* pIn, VARIANT* pOut)
{
    CHtmlEngineDocument* pDocument = GetEngineDocument();
    return pDocument ? pDocument->Exec(nCommand, nOption, pIn, pOut) : E_FAIL;
}
