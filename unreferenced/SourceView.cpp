/*
 * Shows the HTML of a note as plain text in an edit control and writes changes back. On activation
 * the text is fetched from the HTML view that was active before, and that view's note and body are
 * remembered. SaveToNode stores the text only while the folder's current note and body are still
 * those two, so activation must come before saving. Keys and the right button are caught in
 * PreTranslateMessage before the control sees them.
 */
#include "unreferenced/SourceView.h"
#include "editors/HTMLEdView.h"
#include "editors/SourceViewEx.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteViews.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"
#include "resources/resource.h"

IMPLEMENT_DYNCREATE(CSourceView, CEditView)

BEGIN_MESSAGE_MAP(CSourceView, CEditView)
    ON_WM_CREATE()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

int CSourceView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CEditView::OnCreate(lpcs) == -1)
        return -1;
    HDC hDC = ::GetDC(nullptr);
    // Ten points in pixels: at 96 dpi 10 * 96 / 72 rounds to 13. The minus sign asks for character
    // height rather than cell height.
    const int nHeight = -::MulDiv(10, ::GetDeviceCaps(hDC, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, hDC);
    HFONT hFont = ::CreateFontA(nHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, OUT_TT_PRECIS, 0, 0, 0,
                                "COURIER");
    // Falls back to a stock fixed-width font, so m_font has a handle to give to the control.
    m_font.Attach(hFont ? hFont : (HFONT)::GetStockObject(ANSI_FIXED_FONT));
    SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), TRUE);
    return 0;
}

void CSourceView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // When the application window is activated again, the framework can pass this view as both old
    // and new; fetching then would overwrite text typed here.
    if (bActivate && pActivateView == this && pDeactiveView != this)
        TakeHtmlFromPreviousView();
    CEditView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CSourceView::TakeHtmlFromPreviousView()
{
    // The cast gives null when the previous view is of another kind, and the text shown so far
    // then stays.
    auto* pHtml = dynamic_cast<CHTMLEdView*>(g_pMainFrame ? g_pMainFrame->GetPreviousView() : g_pPreviousView);
    if (!pHtml || !pHtml->GetSafeHwnd())
        return;
    // The edit control breaks lines at "\r\n": a lone "\r" becomes one, a "\r\n" stays.
    const CString strHtml = pHtml->GetDocumentHTML();
    CString strText;
    for (int i = 0; i < strHtml.GetLength(); ++i)
    {
        strText += strHtml[i];
        // "a\rb" becomes "a\r\nb". The end test comes first, so the next character is read only if
        // there is one.
        if (strHtml[i] == '\r' && (i + 1 == strHtml.GetLength() || strHtml[i + 1] != '\n'))
            strText += '\n';
    }
    SetWindowText(strText);
    m_pShownNote = pHtml->GetShownNote();
    m_pShownBody = pHtml->GetShownBody();
    // A missing note counts as locked, which also keeps the next line from using a null pointer.
    const BOOL bLocked = !m_pShownNote || m_pShownNote->GetValue("save") == "false";
    SendMessage(EM_SETREADONLY, bLocked || m_pShownNote->GetValue("readonly") == "true");
}

void CSourceView::SaveToNode(CXMLTree* pFolder)
{
    // Without this match the text of one note could be written into another that has become
    // current since.
    if (!pFolder || !pFolder->m_pCurrentNote || pFolder->m_pCurrentNote != m_pShownNote ||
        !pFolder->m_pCurrentBody || pFolder->m_pCurrentBody != m_pShownBody)
        return;
    XMLelement* pNote = pFolder->m_pCurrentNote;
    if (pNote->GetValue("save") == "false" || pNote->GetValue("readonly") == "true")
        return;
    CString strText;
    GetWindowText(strText);
    // Unchanged text returns here, so merely looking at the source neither marks the model as
    // modified nor changes the note's time.
    if (strText == pFolder->m_pCurrentBody->GetText())
        return;
    CModelHooks::SetModified();
    pFolder->m_pCurrentBody->SetText(strText);
    pNote->SetValue("Modificate time", CNoteEditView::NowText());
}

BOOL CSourceView::PreTranslateMessage(MSG* pMsg)
{
    // Returning TRUE keeps the message from the edit control, so its built-in menu does not appear
    // beside this one. GetCursorPos gives screen coordinates.
    if (pMsg->message == WM_RBUTTONUP && pMsg->hwnd == m_hWnd)
    {
        CPoint point;
        ::GetCursorPos(&point);
        OnContextMenu(this, point);
        return TRUE;
    }
    if (pMsg->message != WM_KEYDOWN || pMsg->hwnd != m_hWnd)
        return CEditView::PreTranslateMessage(pMsg);
    if (CSourceViewEx::ForwardCtrlKey(pMsg, this))
        return TRUE;
    // Ctrl+Tab is left to the base class. A plain Tab is swallowed even in a read-only text.
    if (pMsg->wParam == VK_TAB && !(::GetKeyState(VK_CONTROL) & 0x8000))
    {
        // An undoable insert at the caret: the rest of the text and the undo history stay.
        if (!(GetStyle() & ES_READONLY))
        {
            DWORD nStart = 0, nEnd = 0;
            SendMessage(EM_GETSEL, (WPARAM)&nStart, (LPARAM)&nEnd);
            // Collapses the selection to its end, so the tab is inserted after selected text
            // instead of replacing it.
            SendMessage(EM_SETSEL, nEnd, nEnd);
            SendMessage(EM_REPLACESEL, TRUE, (LPARAM) "\t");
            SendMessage(EM_SCROLLCARET);
        }
        return TRUE;
    }
    return CEditView::PreTranslateMessage(pMsg);
}

void CSourceView::OnContextMenu(CWnd*, CPoint point)
{
    const UINT nCommand = CSourceViewEx::TrackContextMenu(this, point, (BOOL)SendMessage(EM_CANUNDO),
                                                          !GetSelectedText().IsEmpty(), GetWindowTextLength() > 0);
    static const struct { UINT nID, nMessage; } edits[] = {
        {57643, EM_UNDO}, {57635, WM_CUT}, {57634, WM_COPY}, {57632, WM_CLEAR}, {57637, WM_PASTE}};
    for (const auto& edit : edits)
        if (edit.nID == nCommand)
            SendMessage(edit.nMessage);
    // Kept out of the table because EM_SETSEL needs parameters: 0 and -1 select the whole text.
    if (nCommand == 57642)
        SendMessage(EM_SETSEL, 0, -1);
}
