// The main frame's menu commands: those handed on to the note tree of the left
// pane, the few with work of their own, and the bar and pane commands.
#include "mainwnd/MainFrame.h"
#include "app/ClipboardHelpers.h"
#include "app/VelmoraSettings.h"
#include "framework/CmdUI.h"
#include "framework/Exception.h"
#include "mainwnd/BottomDlg.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NotePropertyChange.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/ModelHooks.h"
#include "model/NoteStore.h"
#include "model/XMLTree.h"
#include "app/BasedApp.h"
#include <cstdlib>
#include "resources/RichTextIds.h"
#include "richtext/DlgSettingsStyles.h"
#include "richtext/HyperlinkDlg.h"
#include "richtext/KeyGeneratorDlg.h"
#include "richtext/RTFView.h"
#include "model/VelmoraDoc.h"
#include "toolkit/BCMenu.h"

namespace
{
// A command of the tree; each operation stores the shown note itself before it
// changes the folder, after its question or dialog.
struct CTreeCommand
{
    // The lookup stops at the first match, so a second row with the same id would never run.
    UINT nId;
    void (CCheckedTreeCtrl::*pfn)();
};

// A row here is enough to route a command: OnCmdMsg takes the CN_COMMAND of these ids before
// CBasedMainFrame is asked. Their CN_UPDATE_COMMAND_UI is not taken and goes on to the base class.
const CTreeCommand kTreeCommands[] = {
    { 32861, &CCheckedTreeCtrl::RenameNote },
    { 32824, &CCheckedTreeCtrl::EditDescription },
    { 32860, &CCheckedTreeCtrl::DeleteSelectedNote },
    { 32923, &CCheckedTreeCtrl::DeleteSubnotes },
    { 32843, &CCheckedTreeCtrl::AddSubnote },
    { 32844, &CCheckedTreeCtrl::AddNoteAfter },
    { 32845, &CCheckedTreeCtrl::AddNoteBefore },
    { 32922, &CCheckedTreeCtrl::AddNoteFromSelection },
    { 32919, &CCheckedTreeCtrl::SetNameToCurrentDate },
    { 32918, &CCheckedTreeCtrl::SetNameToCurrentDateTime },
    { 32920, &CCheckedTreeCtrl::SetNameToCurrentTime },
    { 32917, &CCheckedTreeCtrl::SetNameFromClipboard },
    { 32921, &CCheckedTreeCtrl::SetNameFromSelection },
    { 32893, &CCheckedTreeCtrl::ToggleReadOnly },
    { 32894, &CCheckedTreeCtrl::SetViewPassword },
    { 35003, &CCheckedTreeCtrl::ConvertNoteType },
    { 35006, &CCheckedTreeCtrl::OrganizeAttachments },
    { 32883, &CCheckedTreeCtrl::WriteSelectedNoteStatistics },
    { 32925, &CCheckedTreeCtrl::ExportNotesToText },
    { 33050, &CCheckedTreeCtrl::ExportNotesToXml },
    { 32852, &CCheckedTreeCtrl::MoveSelectedNoteUp },
    { 32853, &CCheckedTreeCtrl::MoveSelectedNoteDown },
    { 32854, &CCheckedTreeCtrl::MoveSelectedNoteLeft },
    { 32855, &CCheckedTreeCtrl::MoveSelectedNoteRight },
    { 32879, &CCheckedTreeCtrl::SortSubnotesByName },
    { 32880, &CCheckedTreeCtrl::SortSubnotesByCreationTime },
    { 32881, &CCheckedTreeCtrl::SortSubnotesByModificationTime },
    { 32876, &CCheckedTreeCtrl::SortAllByName },
    { 32877, &CCheckedTreeCtrl::SortAllByCreationTime },
    { 32878, &CCheckedTreeCtrl::SortAllByModificationTime },
    { 32863, &CCheckedTreeCtrl::CollapseAll },
    { 32862, &CCheckedTreeCtrl::CollapseSubnotes },
    { 32890, &CCheckedTreeCtrl::CollapseSingleLevel },
    { 32864, &CCheckedTreeCtrl::ExpandSubnotes },
    { 32865, &CCheckedTreeCtrl::ExpandAll },
    { 32892, &CCheckedTreeCtrl::ExpandSingleLevel },
    { 32867, &CCheckedTreeCtrl::CopySelectedNote },
    { 32868, &CCheckedTreeCtrl::CutSelectedNote },
    { 32819, &CCheckedTreeCtrl::PasteIntoSelectedNote },
    { 32924, &CCheckedTreeCtrl::AutoNumberNotes },
    { 32856, &CCheckedTreeCtrl::NavigateUp },
    { 32857, &CCheckedTreeCtrl::NavigateDown },
    { 32858, &CCheckedTreeCtrl::NavigateLeft },
    { 32859, &CCheckedTreeCtrl::NavigateRight },
    { 32927, &CCheckedTreeCtrl::NavigateToParent },
    { 32912, &CCheckedTreeCtrl::NavigateToRoot },
    { 32913, &CCheckedTreeCtrl::NavigateBack },
    { 32914, &CCheckedTreeCtrl::NavigateForward },
};

// The row is static, so the pointer stays valid; nullptr means the id is not a tree command and
// routing goes on.
const CTreeCommand* TreeCommandOf(UINT nId)
{
    for (const CTreeCommand& c : kTreeCommands)
        if (c.nId == nId)
            return &c;
    return nullptr;
}

// The appearance flags of a note: present (with the value) or absent.
struct CAppearanceCommand
{
    UINT nId;
    // Its presence on the note is what ticks the menu item; the value is not looked at there.
    const char* pszProperty;
    // Handed to ToggleNoteProperty with the name. Since the tick goes by presence, a note with
    // "checked" set to "false" has its item ticked.
    const char* pszValue;
};

const CAppearanceCommand kAppearanceCommands[] = {
    { 35076, "hide", "true" },      { 35115, "bold", "true" },       { 35119, "grayed", "true" },
    { 35121, "highlighted", "true" }, { 35226, "italic", "true" },   { 35228, "underlined", "true" },
    { 35229, "strikeout", "true" }, { 35060, "checked", "false" },
};

// OnCmdMsg asks this for updates as well as commands, unlike TreeCommandOf, because the tick of
// these items is worked out there too.
const CAppearanceCommand* AppearanceCommandOf(UINT nId)
{
    for (const CAppearanceCommand& c : kAppearanceCommands)
        if (c.nId == nId)
            return &c;
    return nullptr;
}

// Copy and Cut Subnotes: whatever the note clipboard's operation throws is dropped.
bool DropsExceptions(UINT nId)
{
    // The ids of the CopySelectedNote and CutSelectedNote rows. PasteIntoSelectedNote (32819) is
    // not among them, so what it throws goes on to the caller of OnCmdMsg.
    return nId == 32867 || nId == 32868;
}

void RunDroppingExceptions(CCheckedTreeCtrl* pTree, void (CCheckedTreeCtrl::*pfn)())
{
    try
    {
        (pTree->*pfn)();
    }
    catch (CException* e)
    {
        // An MFC exception caught by pointer belongs to the catcher and would leak without Delete.
        e->Delete();
    }
    catch (...)
    {
    }
}

}

// Tree commands are tried first, then the appearance flags, and what neither table claims goes to
// the base class. TRUE tells the caller that the command was answered, FALSE that nobody here took
// it.
BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (nCode == CN_COMMAND)
        if (const CTreeCommand* pCommand = TreeCommandOf(nID))
        {
            // With no tree shown the command counts as unhandled, and the base class is not asked
            // for it either.
            CCheckedTreeCtrl* pTree = CLeftDlg::ShownTree();
            if (!pTree)
                return FALSE;
            // A non-null pHandlerInfo only asks whether a handler exists, as MFC does to grey menu
            // items that have no update handler. Running the operation here would carry it out
            // while a menu merely opens.
            if (pHandlerInfo)
                return TRUE;
            if (nID == 35003 || nID == 35006)  // Convert and Attachments
                FocusPlainTextView();
            if (DropsExceptions(nID))
                RunDroppingExceptions(pTree, pCommand->pfn);
            else
                (pTree->*(pCommand->pfn))();
            // Also the answer when the user declined the operation's question or its exception was
            // dropped: the command was still taken.
            return TRUE;
        }
    if (const CAppearanceCommand* pCommand = AppearanceCommandOf(nID)) {
        XMLelement* pNote = CLeftDlg::ShownTree() ? CLeftDlg::ShownTree()->GetSelectedNote() : nullptr;
        if (nCode == CN_UPDATE_COMMAND_UI) {
            auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
            pCmdUI->Enable(pNote != nullptr);
            // A note that has the property gets the tick whatever its value; without a selected
            // note the item is greyed and unticked.
            pCmdUI->SetCheck(pNote && pNote->HasProperty(pCommand->pszProperty));
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            // The query and the real command share the return below, so a query gets the same
            // answer without the note being toggled.
            if (!pHandlerInfo && pNote)
                CLeftDlg::ShownTree()->ToggleNoteProperty(pCommand->pszProperty, pCommand->pszValue);
            return pNote != nullptr;
        }
    }
    return CBasedMainFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMainFrame::OnShowHiddenNotes()
{
    if (!CLeftDlg::ShownTree())
        return;
    // Text typed in the view is stored before the tree is refreshed from the folder.
    StoreActiveViewContent();
    CXMLTree* pFolder = CLeftDlg::ShownTree()->GetCurrentFolder();
    // The switch is kept in the folder, so other folders keep their own setting and the document
    // counts as modified.
    pFolder->m_bShowHidden = !pFolder->m_bShowHidden;
    CModelHooks::SetModified();
    g_pLeftDlg->RefreshCurrentFolder(TRUE);
}

void CMainFrame::OnDefaultNoteColors()
{
    // Filled in by SelectedNoteAfterYes, and therefore dereferenced only after the note has been
    // found non-null.
    CXMLTree* pFolder = nullptr;
    XMLelement* pNote = CLeftDlg::ShownTree() ? CLeftDlg::ShownTree()->SelectedNoteAfterYes("Reset tree colors of current note ?",
                                                              "OnNotesColorReset", &pFolder)
                               : nullptr;
    if (!pNote)
        return;
    BOOL bChanged = FALSE;
    CNotePropertyChange change(*pFolder);
    // The two colors and the flags of kAppearanceCommands except "hide" and "checked", which are
    // not looks and survive the reset.
    for (const char* pszProperty : { "color", "bk_color", "bold", "grayed", "highlighted", "italic", "underlined",
                                     "strikeout" })
        if (pNote->HasProperty(pszProperty)) {
            change.Remove(pNote, pszProperty);
            bChanged = TRUE;
        }
    // A note with none of these properties leaves the document unmodified, though the tree is
    // refreshed all the same.
    if (bChanged)
        CModelHooks::SetModified();
    g_pLeftDlg->RefreshCurrentFolder(TRUE);
    change.Report();
}

// The color the picker starts with is settled in three steps, each overriding the one before: the
// system color, the program's setting, then the color the note already has. The picked color is
// stored through the folder's note store.
void CMainFrame::PickNoteColor(const char* pszProperty, const char* pszSetting, int nSysColor)
{
    // The lambda below holds this by reference: it carries the starting color into the picker and
    // the chosen one out of it.
    COLORREF clr = ::GetSysColor(nSysColor);
    XMLelement* pNote = CLeftDlg::ShownTree() ? CLeftDlg::ShownTree()->SelectedNoteAcrossBox([&](XMLelement& note) {
        // The system color is passed as the default, so it stands when the setting is absent.
        if (g_pBasedApp)
            clr = (COLORREF)g_pBasedApp->GetSettingInt("Settings", pszSetting, (int)clr);
        // Colors are stored as decimal COLORREF numbers with red in the low byte: pure red is
        // "255", pure blue "16711680". The "%lu" below writes the same form.
        if (note.HasProperty(pszProperty))
            clr = (COLORREF)strtoul(note.GetValue(pszProperty), nullptr, 10);
        return CNoteTreeHooks::pfnPickColor(clr);
    })
                               : nullptr;
    // Nothing is stored when no tree is shown or no note comes back from the box.
    if (!pNote)
        return;
    CString strValue;
    strValue.Format("%lu", (unsigned long)clr);
    const CNoteStore::Answer set = CNoteStore(*CLeftDlg::ShownTree()->GetCurrentFolder()).SetProperty(pNote, pszProperty, strValue);
    // The store's answer is passed on whether it succeeded or not; only a success marks the
    // document modified.
    CNoteTreeHooks::Say(set);
    if (set)
        CModelHooks::SetModified();
    g_pLeftDlg->RefreshCurrentFolder(TRUE);
}

// OnDefaultNoteColors removes "color" and "bk_color" by these same names, so a renamed property
// has to change in both places.
void CMainFrame::OnNoteTextColor() { PickNoteColor("color", "treeTextColor", COLOR_WINDOWTEXT); }
void CMainFrame::OnNoteBackColor() { PickNoteColor("bk_color", "treeBckColor", COLOR_WINDOW); }

void CMainFrame::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (IsInView(pWnd))
        return;  // the views show menus of their own
    // The frame owns the menu: its rows are updated for the current view as it opens.
    HMENU hView = ::GetSubMenu(::GetMenu(m_hWnd), 1);
    // The popup is part of the frame's own main menu, taken by its position counted from zero, so
    // it must not be destroyed here and moving the menus changes which one opens.
    if (hView && pWnd)
        ::TrackPopupMenu(hView, TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
}

void CMainFrame::OnCopyNoteName()
{
    if (XMLelement* pNote = CLeftDlg::ShownTree() ? CLeftDlg::ShownTree()->GetSelectedNote() : nullptr)
        CopyTextToClipboard(pNote->GetValue("name"), m_hWnd);
}

void CMainFrame::OnFocusToTree()
{
    if (CLeftDlg::ShownTree())
        CLeftDlg::ShownTree()->SetFocus();
}

void CMainFrame::OnKeyGenerator()
{
    CKeyGeneratorDlg::Open(this);
}

void CMainFrame::OnFocusToEditor()
{
    // The tree takes the focus when no note view does, so the keys still have somewhere to go.
    if (!CNoteViews::FocusNoteView())
        OnFocusToTree();
}

void CMainFrame::OnViewWeb()
{
    // SwitchHtmlView uses the shown tree without a check of its own, so it is tested here. A view
    // already in this mode is left alone.
    if (!CLeftDlg::ShownTree() || (g_pSettings && g_pSettings->m_iCurrentView == CNoteViews::kHtmlMode))
        return;
    SwitchHtmlView(CNoteViews::kHtmlMode);
    m_wndStatusBar.SetPaneText(1, "WEB VIEW");
}

void CMainFrame::OnViewSource()
{
    if (!CLeftDlg::ShownTree() || (g_pSettings && g_pSettings->m_iCurrentView == CNoteViews::kSourceMode))
        return;
    SwitchHtmlView(CNoteViews::kSourceMode);
    m_wndStatusBar.SetPaneText(1, "SRC VIEW");
}

// The keys the page or its source had go to the view that replaces it, not nowhere with its window.
void CMainFrame::SwitchHtmlView(int nMode)
{
    // The old window's handle and focus are read before SwitchView, which may do away with that
    // window. Afterwards pOld is not touched; only the handle's value is compared.
    CView* pOld = GetActiveView();
    const HWND hOld = pOld ? pOld->GetSafeHwnd() : nullptr;
    const BOOL bOldHadKeys = AfxHasFocusWithin(hOld);
    CLeftDlg::ShownTree()->SwitchView(nMode);
    CView* pNew = GetActiveView();
    // The focus moves only if it was in the old view and the window really changed. If it was in
    // the tree, say, it stays there.
    if (bOldHadKeys && pNew && pNew->GetSafeHwnd() != hOld)
        pNew->SetFocus();
}

// ---- bars and panes ----

namespace
{
struct CBarCommand
{
    UINT nId;
    UINT nBar;    // the toolbar's window id; 0 for a pane
    // Passed to ShowControlBar, where TRUE puts off the change of layout until the program is
    // idle.
    BOOL bDelay;
    // Enabled only in view mode 2 and while the note is not locked.
    BOOL bRichTextOnly;
};

// Rows with bar 0 are the panes. OnBarCommand and OnUpdateBarCommand both pick those out by
// command id, so a further pane needs a case in each.
const CBarCommand kBarCommands[] = {
    { 32799, 0, FALSE, FALSE },     { 35361, 0, FALSE, FALSE },     { 35297, 105, TRUE, FALSE },
    { 35296, 287, TRUE, FALSE },    { 35261, 293, FALSE, FALSE },   { 35320, 535, FALSE, FALSE },
    { 35325, 241, FALSE, FALSE },   { 35341, 303, FALSE, FALSE },   { 35344, 265, FALSE, FALSE },
    { 35354, 307, FALSE, FALSE },   { 35028, 59392, TRUE, TRUE },   { 32796, 99, FALSE, FALSE },
    { 35009, 35009, FALSE, TRUE },
};

const CBarCommand* BarCommandOf(UINT nId)
{
    for (const CBarCommand& c : kBarCommands)
        if (c.nId == nId)
            return &c;
    return nullptr;
}
}

namespace
{
// The bar's own visibility, whether or not the frame is shown yet.
BOOL IsShown(CControlBar* pBar)
{
    // The style bit is read because IsWindowVisible also wants every parent visible and would call
    // a bar hidden while its frame is.
    return pBar && pBar->GetSafeHwnd() && (pBar->GetStyle() & WS_VISIBLE);
}
}

void CMainFrame::ToggleBar(CControlBar* pBar, BOOL bDelay)
{
    if (pBar && pBar->GetSafeHwnd())
        ShowControlBar(pBar, !IsShown(pBar), bDelay);
}

void CMainFrame::OnBarCommand(UINT nID)
{
    const CBarCommand* pCommand = BarCommandOf(nID);
    if (!pCommand)
        return;
    // The panes are taken from their members before GetToolBar is reached, so it is never asked
    // for window id 0.
    CControlBar* pBar = nID == 32799 ? static_cast<CControlBar*>(m_wndLeftDlg)
                        : nID == 35361 ? static_cast<CControlBar*>(m_wndBottomDlg)
                                       : GetToolBar(pCommand->nBar);
    ToggleBar(pBar, pCommand->bDelay);
}

void CMainFrame::OnUpdateBarCommand(CCmdUI* pCmdUI)
{
    const CBarCommand* pCommand = BarCommandOf(pCmdUI->m_nID);
    if (!pCommand)
        return;
    // The same choice as in OnBarCommand; if the two differed, the tick would describe another bar
    // than the one toggled.
    CControlBar* pBar = pCmdUI->m_nID == 32799 ? static_cast<CControlBar*>(m_wndLeftDlg)
                        : pCmdUI->m_nID == 35361 ? static_cast<CControlBar*>(m_wndBottomDlg)
                                                 : GetToolBar(pCommand->nBar);
    CCommandState state = GetCommandState();
    BOOL bEnable = pBar && pBar->GetSafeHwnd();
    // Mode 2 is the one the ruler needs too; command 32796 instead wants mode 1 or 5. The other
    // bars need nothing but an existing window.
    if (pCommand->bRichTextOnly)
        bEnable = bEnable && state.nViewMode == 2 && !state.bNoteLocked;
    else if (pCommand->nId == 32796)
        bEnable = bEnable && (state.nViewMode == 1 || state.nViewMode == 5) && !state.bNoteLocked;
    pCmdUI->Enable(bEnable);
    // Independent of the enabling above: a visible bar keeps its tick while its item is greyed.
    pCmdUI->SetCheck(IsShown(pBar));
}

void CMainFrame::OnDockTree(UINT nID)
{
    static const UINT kDockBars[] = { AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                      AFX_IDW_DOCKBAR_RIGHT };
    // The id is turned into an index with no range check, so the message map may send only 35364
    // to 35367 here, in the order of the table. For example, 35366 gives index 2, the left side.
    if (m_wndLeftDlg && m_wndLeftDlg->GetSafeHwnd())
        DockControlBar(m_wndLeftDlg, kDockBars[nID - 35364]);
}

void CMainFrame::OnViewRuler()
{
    if (!m_wndRulerBar.GetSafeHwnd())
        return;
    // The state after the toggle is saved, worked out beforehand: a shown ruler writes 0. The
    // toggle is delayed, so reading the style after it could still give the old state.
    if (g_pSettings)
        g_pSettings->WriteInt("CMainFrame", "m_wndRulerBar", IsShown(&m_wndRulerBar) ? 0 : 1);
    ToggleBar(&m_wndRulerBar, TRUE);
}

void CMainFrame::OnUpdateViewRuler(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_wndRulerBar.GetSafeHwnd() && GetCommandState().nViewMode == 2);
    pCmdUI->SetCheck(IsShown(&m_wndRulerBar));
}

void CMainFrame::OnCustomizeBar(UINT nID)
{
    // window ids of the bars of commands 35379 to 35389, in command order
    static const UINT kBars[] = { 105, 287, 293, 35009, 59392, 99, 535, 241, 303, 265, 307 };
    // Here too the message map must keep the id in range. Command 35382 gives index 3, the bar
    // with window id 35009; a bar that was not created is passed over.
    if (CToolBarEx* pBar = GetToolBar(kBars[nID - 35379]))
        pBar->Customize();
}

// ---- rich-text dialogs ----

void CMainFrame::OnInsertHyperlink()
{
    CHyperlinkDlg dlg(this);
    // The result is not used, so whatever the dialog changes it has to do itself before closing.
    dlg.DoModal();
}

void CMainFrame::OnStyleManager()
{
    CDlgSettingsStyles dlg(this);
    dlg.DoModal();
}

void CMainFrame::OnStyleBarDropDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMTOOLBARA* pBar = reinterpret_cast<const NMTOOLBARA*>(pNMHDR);
    *pResult = TBDDRET_DEFAULT;
    // The result is already set, so leaving here still answers the toolbar. The view check also
    // matters for the menu below, which is owned by the active view.
    if (pBar->iItem != 35027 || !g_pActiveView || !g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)))
        return;
    CRect rect;
    // TB_GETRECT takes the button's command id, not its index, and answers in the bar's client
    // coordinates, while the menu needs screen ones.
    m_wndStyleBar.SendMessage(TB_GETRECT, pBar->iItem, (LPARAM)&rect);
    m_wndStyleBar.ClientToScreen(&rect);
    BCMenu menu;
    if (!menu.LoadMenu(IDR_STYLE_MENU))
        return;
    menu.LoadToolbar(213);
    // The active view is the owner and so receives the chosen command; the menu drops from the
    // button's lower left corner.
    if (CMenu* pPopup = menu.GetSubMenu(0))
        pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, rect.left, rect.bottom, g_pActiveView);
    menu.DestroyMenu();
}
