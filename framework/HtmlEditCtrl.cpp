/*
 * Pairs a plain window with an engine document. Create makes the window first and the document
 * second, and succeeds only with both; destroying the window releases the document.
 */
#include "framework/HtmlEditCtrl.h"
#include "framework/HtmlEngine.h"

IMPLEMENT_DYNAMIC(CHtmlEditCtrl, CWnd)

BEGIN_MESSAGE_MAP(CHtmlEditCtrl, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CHtmlEditCtrl::Create(const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    const char* pszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_IBEAM), (HBRUSH)(COLOR_WINDOW + 1));
    if (!CWnd::CreateEx(0, pszClass, lpszWindowName ? lpszWindowName : "", dwStyle, rect, pParentWnd, nID))
        return FALSE;
    AttachEngineDocument(CHtmlEngine::CreateDocument());
    if (GetEngineDocument())
        return TRUE;
    // No window is left behind without a document for the editing calls to work on.
    DestroyWindow();
    return FALSE;
}

void CHtmlEditCtrl::OnDestroy()
{
    AttachEngineDocument(nullptr);
    CWnd::OnDestroy();
}
