#include "unreferenced/HtmlToTextViaClipboard.h"
#include <mshtmcid.h>
#include "app/ClipboardHelpers.h"
#include "framework/WinApp.h"
#include "unreferenced/MyHtmlCtrl.h"

namespace
{
BOOL IsEnabled(const CMyHtmlCtrl& control, UINT nCommand)
{
    const DWORD dwStatus = control.QueryStatus(nCommand);
    return (dwStatus & OLECMDF_SUPPORTED) && (dwStatus & OLECMDF_ENABLED);
}
}

CString HtmlToTextViaClipboard(const CString& strHtml)
{
    CWnd* pMain = AfxGetMainWnd();
    if (!pMain)
        return CString();
    RECT rc;
    ::GetClientRect(pMain->GetSafeHwnd(), &rc);
    CMyHtmlCtrl control;
    if (!control.Create("", WS_CHILD | WS_VISIBLE, rc, pMain, 1125))
        return CString();
    control.SetDesignMode(TRUE);
    control.SetDocumentHTML(strHtml);
    const HWND hOwner = pMain->GetSafeHwnd();
    CString strSaved;
    GetClipboardText(strSaved, hOwner);
    // Only a copy that ran gives text: an empty document copies nothing.
    CString strText;
    if (IsEnabled(control, IDM_SELECTALL) && SUCCEEDED(control.ExecCommand(IDM_SELECTALL)) &&
        IsEnabled(control, IDM_COPY) && SUCCEEDED(control.ExecCommand(IDM_COPY)))
        GetClipboardText(strText, hOwner);
    if (!strSaved.IsEmpty())
        CopyTextToClipboard(strSaved, hOwner);
    else if (::OpenClipboard(hOwner))
    {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    control.DestroyWindow();
    return strText + "\n";
}
