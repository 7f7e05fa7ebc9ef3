/*
 * Turns HTML into plain text by loading it into a temporary design-mode control and running its
 * select-all and copy commands. The order matters: the user's text is read before the clipboard is
 * emptied, and goes back only after the copied text has been fetched.
 */
#include "unreferenced/HtmlToTextViaClipboard.h"
#include <mshtmcid.h>
#include "app/ClipboardHelpers.h"
#include "framework/WinApp.h"
#include "unreferenced/MyHtmlCtrl.h"

namespace
{
BOOL IsEnabled(const CMyHtmlCtrl& control, UINT nCommand)
{
    // Both bits are needed, since a command can be known to the control and still be disabled at
    // the moment.
    const DWORD dwStatus = control.QueryStatus(nCommand);
    return (dwStatus & OLECMDF_SUPPORTED) && (dwStatus & OLECMDF_ENABLED);
}

void ClearClipboard(HWND hOwner)
{
    if (::OpenClipboard(hOwner))
    {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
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
    // Emptied first, so that only what the copy puts there is taken for the document's text.
    ClearClipboard(hOwner);
    // Selecting comes first because the copy takes only what is selected.
    if (IsEnabled(control, IDM_SELECTALL))
        control.ExecCommand(IDM_SELECTALL);
    if (IsEnabled(control, IDM_COPY))
        control.ExecCommand(IDM_COPY);
    CString strText;
    GetClipboardText(strText, hOwner);
    if (!strSaved.IsEmpty())
        CopyTextToClipboard(strSaved, hOwner);
    else
        ClearClipboard(hOwner);
    control.DestroyWindow();
    return strText + "\n";
}
