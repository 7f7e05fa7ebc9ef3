/*
 * Makes the view's own window an edit control by changing its class and styles before creation,
 * then answers for the selection by asking that control.
 */
#include "framework/EditView.h"

IMPLEMENT_DYNAMIC(CEditView, CView)

BOOL CEditView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass = "EDIT";
    cs.style |= WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE | ES_NOHIDESEL;
    return CView::PreCreateWindow(cs);
}

CString CEditView::GetSelectedText() const
{
    DWORD nStart = 0, nEnd = 0;
    SendMessage(EM_GETSEL, (WPARAM)&nStart, (LPARAM)&nEnd);
    CString strText;
    GetWindowText(strText);
    return nEnd > nStart ? strText.Mid((int)nStart, (int)(nEnd - nStart)) : CString();
}
