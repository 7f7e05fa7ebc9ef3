/*
 * Sets up a rich edit for HTML source, fills it from the HTML view that was shown before, and
 * keeps it coloured while it is edited. OnInitialUpdate prepares limit, events and default format
 * first and loads the text last. During loading m_bLoading holds OnSourceChange back; later
 * changes mark the model as modified and recolour by line. PreTranslateMessage sees keys before
 * the control does and handles undo, tabs and the frame's shortcuts. HasContentToStore decides by
 * comparing texts whether there is anything to write back.
 */
#include "editors/SourceViewEx.h"
#include "editors/HTMLEdView.h"
#include "framework/CmdUI.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/ModelHooks.h"
#include "resources/resource.h"
#include "toolkit/BCMenu.h"

IMPLEMENT_DYNCREATE(CSourceViewEx, CNoteEditView)

namespace
{
const UINT kWordWrap = 33044;
}

// EN_CHANGE goes to the parent and is reflected back here; the control sends it only because
// OnInitialUpdate adds ENM_CHANGE to the event mask.
BEGIN_MESSAGE_MAP(CSourceViewEx, CNoteEditView)
    ON_CONTROL_REFLECT(EN_CHANGE, OnSourceChange)
    ON_COMMAND(kWordWrap, OnWordWrap)
    ON_UPDATE_COMMAND_UI(kWordWrap, OnUpdateWordWrap)
    ON_COMMAND(ID_EDIT_UNDO_CMD, OnUndoText)
    ON_COMMAND(ID_EDIT_REDO_CMD, OnRedoText)
    ON_WM_CONTEXTMENU()
    ON_COMMAND(57607, OnFilePrint)
    ON_COMMAND(57608, OnFilePrint)
    ON_COMMAND(57609, OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI_RANGE(57607, 57609, OnUpdatePrint)
END_MESSAGE_MAP()

void CSourceViewEx::OnInitialUpdate()
{
    CNoteEditView::OnInitialUpdate();
    // A rich edit's default limit is much lower and would stop typing in a long source.
    SendMessage(EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    SetEventMask(GetEventMask() | ENM_CHANGE);
    // Set before the text is loaded, so that uncoloured text starts out in this format.
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&m_colours.GetFormat(CHtmlRichEditCtrl::formatText));
    CNoteTreeHooks::pfnShowFormatBars(FALSE);
    if (g_pMainFrame)
        g_pMainFrame->RecalcLayout();
    TakeHtmlFromPreviousView();
}

void CSourceViewEx::TakeHtmlFromPreviousView()
{
    // Without a main frame the global pointer is used. If the view is not an HTML view or has no
    // window, nothing is taken over.
    CView* pPrevious = g_pMainFrame ? g_pMainFrame->GetPreviousView() : g_pPreviousView;
    auto* pHtml = dynamic_cast<CHTMLEdView*>(pPrevious);
    if (!pHtml || !pHtml->GetSafeHwnd())
        return;
    // Filling and colouring the control can raise EN_CHANGE; without this flag OnSourceChange
    // would mark the model as modified merely for showing the note.
    m_bLoading = TRUE;
    SetText(pHtml->GetDocumentHTML());
    m_pShownNote = pHtml->GetShownNote();
    m_pShownBody = pHtml->GetShownBody();
    // Carries over the HTML view's modified state, so edits made there still count here.
    SetModify(pHtml->GetSourceEdit().GetModify());
    if (m_colours.IsColouring())
        m_colours.ColourAllOf(m_hWnd);
    WidenIndent();
    // A locked or read-only note is shown, never changed.
    const BOOL bLocked = !m_pShownNote || m_pShownNote->GetValue("save") == "false";
    // bLocked is also true without a note, and it is tested first, so a null m_pShownNote is not
    // read. A read-only note keeps its window enabled and can still be selected and copied.
    SetReadOnly(bLocked || m_pShownNote->GetValue("readonly") == "true");
    EnableWindow(!bLocked);
    m_bLoading = FALSE;
}

// Moves the text 100 twips (5 points) to the right, from 0 to 100 for instance; an indent of 10400
// or more stays.
void CSourceViewEx::WidenIndent()
{
    PARAFORMAT2 pf = GetParaFormatSelection();
    if (pf.dxStartIndent < 10400)
        pf.dxStartIndent += 100;
    // The mask limits the change to the start indent, so other paragraph settings stay. The whole
    // text is selected to reach every paragraph, then the caret goes to the start.
    pf.dwMask = PFM_STARTINDENT;
    SetSel(0, -1);
    SetParaFormat(pf);
    SetSel(0, 0);
}

// Compares the texts themselves instead of asking the modified flag. Line breaks are brought to
// "\r" first, so "a\r\nb" and "a\nb" count as equal.
BOOL CSourceViewEx::HasContentToStore() const
{
    if (!m_pShownNote || !m_pShownBody || m_pShownNote->GetValue("readonly") == "true")
        return FALSE;
    CString strShown = ReadContent(), strBody = const_cast<CBaseContentNode*>(m_pShownBody)->GetText();
    strShown.Replace("\r\n", "\r");
    // "\r\n" has to go before "\n", or each such break would become two.
    strBody.Replace("\r\n", "\r");
    strBody.Replace("\n", "\r");
    return strShown != strBody;
}

void CSourceViewEx::OnSourceChange()
{
    if (m_bLoading)
        return;
    CModelHooks::SetModified();
    if (m_colours.IsColouring())
        m_colours.ColourLineOf(m_hWnd, -1);
}

// Shows wrapping as switched on and not changeable; the command's handler is empty.
void CSourceViewEx::OnUpdateWordWrap(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(TRUE);
    pCmdUI->Enable(FALSE);
}

void CSourceViewEx::OnUpdatePrint(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

// Static, with the state passed in, so it does not depend on this view's control. A menu that
// fails to load gives 0, the same as one closed without a choice.
UINT CSourceViewEx::TrackContextMenu(CWnd* pOwner, CPoint point, BOOL bCanUndo, BOOL bSelection, BOOL bText)
{
    BCMenu menu;
    if (!menu.LoadMenu(IDR_TEXT_VIEW_MENU))
        return 0;
    menu.LoadToolbar(119);
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return 0;
    const struct { UINT nID; BOOL bEnable; } items[] = {{57643, bCanUndo}, {57635, bSelection}, {57634, bSelection},
                                                        {57632, bSelection}, {57637, TRUE},      {57642, bText}};
    for (const auto& item : items)
        pPopup->EnableMenuItem(item.nID, MF_BYCOMMAND | (item.bEnable ? MF_ENABLED : MF_GRAYED));
    // TPM_RETURNCMD returns the chosen command instead of sending it, so the caller has to send
    // it, as OnContextMenu does.
    return (UINT)pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, pOwner);
}

void CSourceViewEx::OnContextMenu(CWnd*, CPoint point)
{
    const UINT nCommand = TrackContextMenu(this, ContextMenuPoint(point), (BOOL)SendMessage(EM_CANUNDO), !GetSelectedText().IsEmpty(),
                                           GetWindowTextLength() > 0);
    if (nCommand)
        SendMessage(WM_COMMAND, nCommand);
}

BOOL CSourceViewEx::ForwardCtrlKey(const MSG* pMsg, CView* pView)
{
    // The high bit of the key state means held down. Shift is not looked at, so Ctrl+Shift+S
    // matches as well.
    if (pMsg->message != WM_KEYDOWN || !(::GetKeyState(VK_CONTROL) & 0x8000))
        return FALSE;
    static const struct { UINT vk, nCommand; } keys[] = {{'F', 57636}, {'G', 33043}, {'H', 57641}, {'N', 57600},
                                                         {'O', 57601}, {'Q', 57665}, {'S', 57603}, {VK_F2, 32986}};
    if (pMsg->wParam == VK_TAB)
    {
        CNoteViews::GoBackToPreviousNote();
        return TRUE;
    }
    for (const auto& key : keys)
        if (pMsg->wParam == key.vk)
        {
            // Posted, so the command runs after this key message is done. The key counts as
            // handled even without a frame.
            if (CWnd* pMain = pView->GetParentFrame())
                pMain->PostMessage(WM_COMMAND, key.nCommand);
            return TRUE;
        }
    return FALSE;
}

BOOL CSourceViewEx::PreTranslateMessage(MSG* pMsg)
{
    // Returning TRUE keeps the message from being dispatched, which could otherwise bring a
    // WM_CONTEXTMENU and a second menu.
    if (pMsg->message == WM_RBUTTONUP && pMsg->hwnd == m_hWnd)
    {
        CPoint point;
        ::GetCursorPos(&point);
        OnContextMenu(this, point);
        return TRUE;
    }
    if (pMsg->message != WM_KEYDOWN)
        return CNoteEditView::PreTranslateMessage(pMsg);
    // Comes before the plain Tab branch below, so Ctrl+Tab changes the note and inserts nothing.
    if (ForwardCtrlKey(pMsg, this))
        return TRUE;
    if (::GetKeyState(VK_CONTROL) & 0x8000)
    {
        if (pMsg->wParam == 'Z' || pMsg->wParam == 'Y')
        {
            CHtmlRichEditCtrl::UndoTextChange(m_hWnd, pMsg->wParam == 'Y');
            return TRUE;
        }
        return CNoteEditView::PreTranslateMessage(pMsg);
    }
    if (pMsg->wParam == VK_TAB)
    {
        // An undoable insert at the caret: the text and its colours stay.
        if (!IsReadOnly())
        {
            long nStart = 0, nEnd = 0;
            GetSel(nStart, nEnd);
            // Collapses the selection to its end, so no selected text is replaced: with 3 to 7
            // selected the tab goes in at 7. In a read-only view the key is swallowed without
            // effect.
            SetSel(nEnd, nEnd);
            SendMessage(EM_REPLACESEL, TRUE, (LPARAM) "\t");
            if (m_colours.IsColouring())
                m_colours.ColourLineOf(m_hWnd, -1);
        }
        return TRUE;
    }
    return CNoteEditView::PreTranslateMessage(pMsg);
}
