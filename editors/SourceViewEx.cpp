#include "editors/SourceViewEx.h"
#include "editors/HTMLEdView.h"
#include "framework/CmdUI.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/ModelHooks.h"

IMPLEMENT_DYNCREATE(CSourceViewEx, CNoteEditView)

namespace
{
const UINT kWordWrap = 33044;
}

BEGIN_MESSAGE_MAP(CSourceViewEx, CNoteEditView)
    ON_CONTROL_REFLECT(EN_CHANGE, OnSourceChange)
    ON_COMMAND(kWordWrap, OnWordWrap)
    ON_UPDATE_COMMAND_UI(kWordWrap, OnUpdateWordWrap)
    ON_COMMAND(ID_EDIT_UNDO_CMD, OnUndoText)
    ON_COMMAND(ID_EDIT_REDO_CMD, OnRedoText)
END_MESSAGE_MAP()

void CSourceViewEx::OnInitialUpdate()
{
    CNoteEditView::OnInitialUpdate();
    SendMessage(EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    SetEventMask(GetEventMask() | ENM_CHANGE);
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&m_colours.GetFormat(CHtmlRichEditCtrl::formatText));
    CNoteTreeHooks::pfnShowFormatBars(FALSE);
    if (g_pMainFrame)
        g_pMainFrame->RecalcLayout();
    TakeHtmlFromPreviousView();
}

void CSourceViewEx::TakeHtmlFromPreviousView()
{
    CView* pPrevious = g_pMainFrame ? g_pMainFrame->GetPreviousView() : g_pPreviousView;
    auto* pHtml = dynamic_cast<CHTMLEdView*>(pPrevious);
    if (!pHtml || !pHtml->GetSafeHwnd())
        return;
    m_bLoading = TRUE;
    SetText(pHtml->GetDocumentHTML());
    m_pShownNote = pHtml->GetShownNote();
    m_pShownBody = pHtml->GetShownBody();
    SetModify(pHtml->GetModify());
    if (m_colours.IsColouring())
        m_colours.ColourAllOf(m_hWnd);
    WidenIndent();
    // A locked or read-only note is shown, never changed.
    const BOOL bLocked = !m_pShownNote || m_pShownNote->GetValue("save") == "false";
    SetReadOnly(bLocked || m_pShownNote->GetValue("readonly") == "true");
    EnableWindow(!bLocked);
    m_bLoading = FALSE;
}

void CSourceViewEx::WidenIndent()
{
    PARAFORMAT2 pf = GetParaFormatSelection();
    if (pf.dxStartIndent < 10400)
        pf.dxStartIndent += 100;
    pf.dwMask = PFM_STARTINDENT;
    SetSel(0, -1);
    SetParaFormat(pf);
    SetSel(0, 0);
}

BOOL CSourceViewEx::HasContentToStore() const
{
    if (!m_pShownNote || !m_pShownBody || m_pShownNote->GetValue("readonly") == "true")
        return FALSE;
    CString strShown = ReadContent(), strBody = const_cast<CBaseContentNode*>(m_pShownBody)->GetText();
    strShown.Replace("\r\n", "\r");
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

void CSourceViewEx::OnUpdateWordWrap(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(TRUE);
    pCmdUI->Enable(FALSE);
}

BOOL CSourceViewEx::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CNoteEditView::PreTranslateMessage(pMsg);
    if (::GetKeyState(VK_CONTROL) & 0x8000)
    {
        static const struct { UINT vk, nCommand; } keys[] = {{'F', 57636}, {'G', 33043}, {'H', 57641},
                                                             {'N', 57600}, {'O', 57601}, {'Q', 57665},
                                                             {'S', 57603}, {VK_F2, 32986}};
        if (pMsg->wParam == VK_TAB)
        {
            CNoteViews::GoBackToPreviousNote();
            return TRUE;
        }
        if (pMsg->wParam == 'Z' || pMsg->wParam == 'Y')
        {
            CHtmlRichEditCtrl::UndoTextChange(m_hWnd, pMsg->wParam == 'Y');
            return TRUE;
        }
        for (const auto& key : keys)
            if (pMsg->wParam == key.vk)
            {
                if (CWnd* pMain = GetParentFrame())
                    pMain->PostMessage(WM_COMMAND, key.nCommand);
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
            SetSel(nEnd, nEnd);
            SendMessage(EM_REPLACESEL, TRUE, (LPARAM) "\t");
            if (m_colours.IsColouring())
                m_colours.ColourLineOf(m_hWnd, -1);
        }
        return TRUE;
    }
    return CNoteEditView::PreTranslateMessage(pMsg);
}
