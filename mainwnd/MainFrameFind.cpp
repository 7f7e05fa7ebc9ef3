// Find, Replace and Find Next in a plain-text note: the modeless find and replace dialogs
// over the shown editor. The rich-text view answers these commands itself.
#include "mainwnd/MainFrame.h"
#include "app/VelmoraApp.h"
#include "framework/CmdUI.h"
#include "resources/resource.h"
#include "unreferenced/ReplaceDlg.h"

namespace
{
// The open dialog turns to the editor; otherwise a new one opens over it.
template <class TDialog>
void OpenOver(CMainFrame* pFrame, TDialog*& pOpen, UINT nTemplate, CScintillaWnd* pEditor)
{
    if (!pOpen) {
        TDialog* pDlg = new TDialog(pFrame);
        pDlg->m_pEditor = pEditor;
        if (!pDlg->Create(nTemplate, pFrame)) {
            delete pDlg;
            return;
        }
        pOpen = pDlg;
        pDlg->InitControls();
    }
    pOpen->m_pEditor = pEditor;
    pOpen->ShowWindow(SW_SHOW);
    ::SetActiveWindow(pOpen->GetSafeHwnd());
}
}

void CMainFrame::OnEditFind()
{
    if (CScintillaWnd* pEditor = ActiveTextEditor())
        OpenOver(this, m_pFindDlg, IDD_SCINTILLA_FIND, pEditor);
}

void CMainFrame::OnEditReplace()
{
    if (CScintillaWnd* pEditor = ActiveTextEditor())
        OpenOver(this, m_pReplaceDlg, IDD_SCINTILLA_REPLACE, pEditor);
}

// The open dialog searches on; without one, the text searched last, and without
// any, the find dialog opens.
void CMainFrame::OnEditFindNext()
{
    CScintillaWnd* pEditor = ActiveTextEditor();
    if (!pEditor)
        return;
    CFindDlg* pOpen = m_pFindDlg ? m_pFindDlg : m_pReplaceDlg;
    if (pOpen) {
        pOpen->m_pEditor = pEditor;
        pOpen->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FIND_NEXT, BN_CLICKED), 0);
        return;
    }
    CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    if (!pApp || pApp->m_aFindStrings.GetSize() == 0) {
        OnEditFind();
        return;
    }
    if (!pEditor->SearchForward(pApp->m_aFindStrings[pApp->m_aFindStrings.GetSize() - 1]))
        ::MessageBeep(0);
}

void CMainFrame::OnUpdateTextFind(CCmdUI* pCmdUI)
{
    CScintillaWnd* pEditor = ActiveTextEditor();
    pCmdUI->Enable(pEditor && pEditor->IsWindowEnabled());
}

void CMainFrame::CloseFindDialogs(const CScintillaWnd* pEditor)
{
    for (CFindDlg* pDlg : { m_pFindDlg, static_cast<CFindDlg*>(m_pReplaceDlg) })
        if (pDlg && pDlg->m_pEditor == pEditor)
            pDlg->DestroyWindow();
}
