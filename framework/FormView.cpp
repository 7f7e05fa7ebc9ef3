#include "framework/FormView.h"
#include "framework/Dialog.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
INT_PTR CALLBACK FormDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}
}  // namespace

BOOL CFormView::Create(const char*, const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, void* pContext)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(m_nIDTemplate), (LPCSTR)RT_DIALOG);
    HGLOBAL hGlobal = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    auto lpTemplate = hGlobal ? (LPCDLGTEMPLATE)::LockResource(hGlobal) : nullptr;
    if (!lpTemplate)
        return FALSE;
    m_pCreateContext = static_cast<CCreateContext*>(pContext);
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(AfxGetInstanceHandle(), lpTemplate, pParentWnd->GetSafeHwnd(),
                                             &FormDlgProc, 0);
    AfxUnhookWindowCreate();
    m_pCreateContext = nullptr;
    if (!hWnd) {
        if (m_hWnd)
            Detach();
        return FALSE;
    }
    CRect rcTemplate;
    GetClientRect(&rcTemplate);
    m_sizeTemplate = rcTemplate.Size();
    ::SetWindowLongPtrA(m_hWnd, GWLP_ID, (LONG_PTR)nID);
    if (lpszWindowName)
        SetWindowText(lpszWindowName);
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

int CFormView::OnCreate(LPCREATESTRUCT lpcs)
{
    // a dialog's creation parameters are not ours: the context came through Create
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (m_pCreateContext && m_pCreateContext->m_pCurrentDoc)
        m_pCreateContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CFormView::OnInitialUpdate()
{
    SetScrollSizes(MM_TEXT, m_sizeTemplate);
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

void CFormView::DoDataExchange(CDataExchange*)
{
}

BOOL CFormView::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (CScrollView::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // the frame's accelerators first: the dialog keys would take every key
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && pFrame->PreTranslateMessage(pMsg))
        return TRUE;
    // Tab and the arrow keys move between the form's controls
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
