#include "framework/HtmlEditCtrl.h"
#include <cstring>
#include "framework/HtmlEngine.h"

IMPLEMENT_DYNAMIC(CHtmlEditCtrl, CWnd)

BEGIN_MESSAGE_MAP(CHtmlEditCtrl, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CHtmlEditCtrl::~CHtmlEditCtrl()
{
    ReleaseDocument();
}

void CHtmlEditCtrl::ReleaseDocument()
{
    if (m_pDocument)
        m_pDocument->Release();
    m_pDocument = nullptr;
}

BOOL CHtmlEditCtrl::Create(const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    const char* pszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_IBEAM), (HBRUSH)(COLOR_WINDOW + 1));
    if (!CWnd::CreateEx(0, pszClass, lpszWindowName ? lpszWindowName : "", dwStyle, rect, pParentWnd, nID))
        return FALSE;
    ReleaseDocument();
    m_pDocument = CHtmlEngine::CreateDocument();
    if (m_pDocument)
        return TRUE;
    DestroyWindow();
    return FALSE;
}

BOOL CHtmlEditCtrl::SetDesignMode(BOOL bDesignMode)
{
    return m_pDocument && m_pDocument->SetDesignMode(bDesignMode ? L"On" : L"Off");
}

BOOL CHtmlEditCtrl::SetDocumentHTML(const char* lpszHtml)
{
    if (!m_pDocument)
        return FALSE;
    const size_t n = lpszHtml ? std::strlen(lpszHtml) : 0;
    HGLOBAL hMemory = ::GlobalAlloc(GMEM_MOVEABLE, n + 1);
    if (!hMemory)
        return FALSE;
    void* p = ::GlobalLock(hMemory);
    if (n)
        std::memcpy(p, lpszHtml, n);
    ::GlobalUnlock(hMemory);
    IStream* pStream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(hMemory, TRUE, &pStream)))
    {
        ::GlobalFree(hMemory);
        return FALSE;
    }
    ULARGE_INTEGER size;
    size.QuadPart = n;
    pStream->SetSize(size);
    const BOOL bLoaded = m_pDocument->Load(pStream);
    pStream->Release();
    return bLoaded;
}

BOOL CHtmlEditCtrl::GetDocumentHTML(CString& strHtml) const
{
    strHtml.Empty();
    if (!m_pDocument)
        return FALSE;
    CHtmlNodeList* pList = m_pDocument->GetElementsByTagName(L"HTML");
    CHtmlNode* pHtml = pList ? pList->Item(0) : nullptr;
    if (pList)
        pList->Release();
    if (!pHtml)
        return FALSE;
    BSTR bstr = pHtml->GetOuterHTML();
    pHtml->Release();
    const int nWide = (int)::SysStringLen(bstr);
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

DWORD CHtmlEditCtrl::QueryStatus(UINT nCommand) const
{
    return m_pDocument ? m_pDocument->QueryStatus(nCommand) : 0;
}

HRESULT CHtmlEditCtrl::ExecCommand(UINT nCommand, DWORD nOption, VARIANT* pIn, VARIANT* pOut)
{
    return m_pDocument ? m_pDocument->Exec(nCommand, nOption, pIn, pOut) : E_FAIL;
}

void CHtmlEditCtrl::OnDestroy()
{
    ReleaseDocument();
    CWnd::OnDestroy();
}
