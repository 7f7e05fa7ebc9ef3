#include "mainwnd/MyCheckedTreeCtrl.h"
#include "app/VelmoraSettings.h"
#include "editors/SourceViewEx.h"
#include "editors/TextView.h"
#include "framework/CmdUI.h"
#include "framework/FrameWnd.h"
#include "framework/WinApp.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"
#include "richtext/RTFView.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CMyCheckedTreeCtrl, CCheckedTreeCtrl)

CMyCheckedTreeCtrl::CMyCheckedTreeCtrl() : m_pViewFrame(nullptr)
{
}

CFrameWnd* CMyCheckedTreeCtrl::GetViewFrame() const
{
    if (m_pViewFrame)
        return m_pViewFrame;
    CWnd* pMain = AfxGetMainWnd();
    return pMain && pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pMain) : nullptr;
}

void CMyCheckedTreeCtrl::SwitchView(int nMode)
{
    // a view is not made anew over an edit that its note refused
    if (g_pSettings && nMode == g_pSettings->m_iCurrentView &&
        (!g_pSettings->m_bForceViewSwitch || CNoteViews::ViewHoldsRefusedEdit()))
        return;
    CFrameWnd* pFrame = GetViewFrame();
    if (!pFrame || !pFrame->GetActiveDocument())
        return;
    CRuntimeClass* pClass = CNoteViews::ClassOfMode(nMode);
    if (!pClass)
        return;
    CView* pOld = pFrame->GetActiveView();
    if (pOld)
        ::SetWindowLongPtrA(pOld->GetSafeHwnd(), GWLP_ID, nMode);  // frees the pane id for the new view
    if (nMode != CNoteViews::kSourceMode)
        CNoteTreeHooks::pfnShowViewBars(nMode);
    CCreateContext context;
    context.m_pNewViewClass = pClass;
    context.m_pCurrentDoc = pFrame->GetActiveDocument();
    auto* pNew = static_cast<CView*>(pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    if (!pNew)
    {
        if (pOld)
            ::SetWindowLongPtrA(pOld->GetSafeHwnd(), GWLP_ID, AFX_IDW_PANE_FIRST);
        return;
    }
    g_pActiveView = pNew;
    g_pPreviousView = pOld;
    pNew->ShowWindow(SW_SHOW);
    pNew->OnInitialUpdate();
    pFrame->SetActiveView(pNew, TRUE);
    pFrame->RecalcLayout(TRUE);
    if (pOld)
        pOld->DestroyWindow();
    g_pPreviousView = nullptr;
    if (g_pSettings)
        g_pSettings->m_iCurrentView = nMode;
}

// The bars are updated at once, not at the next idle time, which a modal dialog holds back; the
// frame itself keeps its idle work (its delayed layout, floating bars brought to the front).
void CMyCheckedTreeCtrl::OnNoteShown()
{
    CFrameWnd* pFrame = GetViewFrame();
    if (pFrame && pFrame->IsWindowVisible())
        pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
}

void CMyCheckedTreeCtrl::OnSelChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // A refill's own selection is no step of the user's: the folder left before it stays the
    // one Ctrl+Tab goes back to (the refill forgets the items of before it itself).
    if (m_bFilling)
        return;
    g_hPrevTreeItem = g_hCurTreeItem;
    if (g_pSettings)
        g_pSettings->m_iPrevFolder = GetCurrentFolderIndex();
    g_hCurTreeItem = GetSelectedItem();

    CXMLTree* pFolder = GetCurrentFolder();
    CNoteViews::AppendToBackList(pFolder);
    if (g_pActiveView && pFolder->m_pCurrentBody && pFolder->m_pCurrentNote)
    {
        int nKind = pFolder->m_pCurrentBody->m_nKind;
        BOOL bSourceView = g_pActiveView->IsKindOf(RUNTIME_CLASS(CSourceViewEx));
        BOOL bTextView = g_pActiveView->IsKindOf(RUNTIME_CLASS(CTextView));
        if (bSourceView || bTextView || nKind == 1 || nKind == 2)
            CNoteViews::StoreViewNote(pFolder);
        SaveNotePosition(pFolder->m_pCurrentNote);
    }

    XMLelement* pNote = GetSelectedNote();
    if (pNote)
        SwitchView(CNoteViews::ViewModeOfType(atoi(pNote->GetValue("type"))));
    pFolder->SelectNote(pNote);
    RestoreNotePosition(pFolder->m_pCurrentNote);

    if (CFrameWnd* pFrame = GetViewFrame())
        pFrame->RecalcLayout(TRUE);
    OnNoteShown();
    CNoteTreeHooks::pfnRedrawLeftPane();
    CModelHooks::SetModified();
    if (g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)))
        CNoteTreeHooks::pfnApplyZoom();
    if (m_bKeyboardNav)
        SetFocus();
}

void CMyCheckedTreeCtrl::SaveNotePosition(XMLelement* pNote)
{
    if (pNote)
        CNoteViews::WritePosition(pNote);
}

void CMyCheckedTreeCtrl::RestoreNotePosition(XMLelement* pNote)
{
    if (pNote)
        CNoteViews::RestorePosition(pNote);
}

// The default type when it is set and a view shows it; else the user's choice, the box
// opening on the default type when a view shows it and on rich text otherwise.
BOOL CMyCheckedTreeCtrl::ChooseNoteType(int& nType) const
{
    const int nDefault = g_pSettings ? g_pSettings->iDefType : CNoteViews::kRtfMode;
    const BOOL bShown = CNoteViews::ViewModeOfType(nDefault) != CNoteViews::kEmptyMode;
    nType = bShown ? nDefault : CNoteViews::kRtfMode;
    if (g_pSettings && g_pSettings->bSetDef && bShown)
        return TRUE;
    return CNoteTreeHooks::pfnAskNoteType(nType);
}

void CMyCheckedTreeCtrl::AddNote(Place place)
{
    // an edit the shown note cannot take is refused before the type is asked
    int nType = 2;
    if (!CNoteViews::MayLeaveNote() || !ChooseNoteType(nType))
        return;
    int nIcon = g_pSettings ? g_pSettings->iDefIcon : 0;
    XMLelement* pSelected = GetSelectedNote();
    BOOL bPlaceOk = place == CNoteStore::kUnder ? (pSelected || GetCount() == 0) : pSelected != nullptr;
    if (!bPlaceOk || !CNoteStore(*GetCurrentFolder()).HoldsNotesOnDisk())
    {
        AddNoteAs(place, nType, nIcon, FALSE, CString());
        return;
    }
    if (AddSharedNote(place, {place == CNoteStore::kUnder ? m_strNewItemText : CString("New Note"), nType, nIcon, CString()}))
        BeginRename(GetSelectedItem());
}

void CMyCheckedTreeCtrl::AddSubnote()
{
    AddNote(CNoteStore::kUnder);
}

void CMyCheckedTreeCtrl::AddNoteAfter()
{
    AddNote(CNoteStore::kAfter);
}

void CMyCheckedTreeCtrl::AddNoteBefore()
{
    AddNote(CNoteStore::kBefore);
}

void CMyCheckedTreeCtrl::AddNoteFromSelection()
{
    int nType = 2;
    if (CNoteViews::MayLeaveNote() && ChooseNoteType(nType))
        AddNoteFromSelectionAs(nType, g_pSettings ? g_pSettings->iDefIcon : 0);
}
