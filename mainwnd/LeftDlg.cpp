/*
 * Hosts the note tree in the left pane and connects it to the rest of the program. OnInitDialog
 * registers the tree, puts the pane's functions into the shared hooks and applies the settings;
 * OnDestroy puts the former hooks back. Those hooks reach the pane through g_pLeftDlg, so each
 * tests it first. Settings and document changes both end in RefreshCurrentFolder, which refills
 * the tree and restores its positions. The context menu and the tooltip work from the tree's items
 * as they stand.
 */
#include "mainwnd/LeftDlg.h"
#include "mainwnd/TabToolbarCtrl.h"
#include "app/VelmoraSettings.h"
#include "framework/Font.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"
#include "mainwnd/AutoCalendar.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "mainwnd/BottomDlg.h"
#include "model/DocumentHooks.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "resources/resource.h"

#include <memory>

CLeftDlg* g_pLeftDlg = nullptr;

IMPLEMENT_DYNAMIC(CLeftDlg, cdxCDynamicBarDlg)

BEGIN_MESSAGE_MAP(CLeftDlg, cdxCDynamicBarDlg)
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
    ON_NOTIFY(UDM_TOOLTIP_DISPLAY, 0, OnTooltipNotify)
END_MESSAGE_MAP()

namespace
{
// WM_SETFONT does not copy the font, so it has to live as long as the tree uses it.
std::unique_ptr<CFont> s_pTreeFont;  // replaced on every application of the settings
// The hooks found at OnInitDialog, kept for OnDestroy to put back.
void (*s_pfnPrevCalendars)() = nullptr;
void (*s_pfnPrevRedraw)() = nullptr;
void (*s_pfnPrevRefresh)() = nullptr;

// Works without a settings object too: the default is returned then.
int SettingInt(const char* pszKey, int nDefault)
{
    return g_pSettings ? g_pSettings->GetInt("Settings", pszKey, nDefault) : nDefault;
}

void UpdateCalendarsFromZero()
{
    if (g_pLeftDlg)
        g_pLeftDlg->UpdateAutoCalendarFolders(0);
}

// After a new document or a load: the old find results point into freed folders,
// and the tree shows the new folders with a note in the view.
void RefreshAfterDocument()
{
    if (g_pBottomDlg)
        g_pBottomDlg->ClearResults();
    if (g_pLeftDlg)
        g_pLeftDlg->ShowDocumentFolders();
    if (g_pTabToolbar)
        g_pTabToolbar->RefreshTabs();
}

void RedrawPane()
{
    // The hook may be called while the dialog object exists but its window does not.
    if (g_pLeftDlg && g_pLeftDlg->GetSafeHwnd())
        g_pLeftDlg->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}
}

CLeftDlg::CLeftDlg(CWnd* pParent) : cdxCDynamicBarDlg(IDD_LEFT_PANE, pParent)
{
    g_pLeftDlg = this;
}

CLeftDlg::~CLeftDlg()
{
    if (g_pLeftDlg == this)
        g_pLeftDlg = nullptr;
}

// Null until DoDataExchange has attached the tree to its control, and again once its window is
// gone.
CCheckedTreeCtrl* CLeftDlg::ShownTree()
{
    return g_pLeftDlg && g_pLeftDlg->m_tree.GetSafeHwnd() ? &g_pLeftDlg->m_tree : nullptr;
}

void CLeftDlg::DoDataExchange(CDataExchange* pDX)
{
    cdxCDynamicBarDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NOTE_TREE, m_tree);
}

BOOL CLeftDlg::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip has to see mouse messages before they are dispatched to the tree, which would
    // otherwise consume them.
    if (m_tooltip.GetSafeHwnd())
        m_tooltip.RelayEvent(pMsg);
    return cdxCDynamicBarDlg::PreTranslateMessage(pMsg);
}

BOOL CLeftDlg::OnInitDialog()
{
    cdxCDynamicBarDlg::OnInitDialog();
    BOOL bLines = !g_pSettings || g_pSettings->m_bEnableTreeLines;
    m_tree.ModifyStyle(bLines ? 0 : TVS_HASLINES, bLines ? TVS_HASLINES : 0);
    CNoteViews::ConnectTree(&m_tree);
    m_tree.m_dropTarget.Register(&m_tree);
    // The old pointers are saved before they are overwritten; in the other order OnDestroy would
    // restore this pane's own functions.
    s_pfnPrevCalendars = CNoteTreeHooks::pfnUpdateAutoCalendars;
    s_pfnPrevRedraw = CNoteTreeHooks::pfnRedrawLeftPane;
    CNoteTreeHooks::pfnUpdateAutoCalendars = UpdateCalendarsFromZero;
    CNoteTreeHooks::pfnRedrawLeftPane = RedrawPane;
    s_pfnPrevRefresh = CDocumentHooks::pfnRefreshFolders;
    CDocumentHooks::pfnRefreshFolders = RefreshAfterDocument;
    // Comes after the tree is connected. With no folders yet it still sets colours, images and
    // font, and the refill returns at once.
    ApplyTreeSettings();
    static const signed char kFill[4] = { 0, 0, 100, 100 };
    AddControl(m_tree.GetSafeHwnd(), kFill);

    if (m_tooltip.Create(this, TRUE))
    {
        // Makes the tooltip ask for its text through UDM_TOOLTIP_DISPLAY, so the tool itself is
        // added with an empty one.
        m_tooltip.SetNotify(TRUE);
        m_tooltip.AddTool(&m_tree, CString());
        m_tooltip.SetDelayTime(CPPToolTip::TTDT_INITIAL_, 900);
        m_tooltip.SetDefaultBehaviour(17);
    }
    return TRUE;
}

void CLeftDlg::OnDestroy()
{
    // If another tree has been connected since, the hooks are left alone, as restoring them would
    // cut that one off.
    if (CNoteViews::GetConnectedTree() == &m_tree)
    {
        CNoteTreeHooks::pfnUpdateAutoCalendars = s_pfnPrevCalendars;
        CNoteTreeHooks::pfnRedrawLeftPane = s_pfnPrevRedraw;
        CDocumentHooks::pfnRefreshFolders = s_pfnPrevRefresh;
        CNoteViews::DisconnectTree(&m_tree);
    }
    cdxCDynamicBarDlg::OnDestroy();
}

void CLeftDlg::RefreshCurrentFolder(BOOL bRemember)
{
    if (m_tree.GetFolders().m_arFolders.GetSize() == 0)
        return;  // no document yet
    // The order matters: the positions can only be applied to items that FillTree has already
    // made.
    m_tree.FillTree(bRemember);
    m_tree.ScrollToStoredPositions();
    m_tree.RestoreNotePosition(m_tree.GetCurrentFolder()->m_pCurrentNote);
}

// Showing a document is no change to it: the document stays as unmodified as it was.
void CLeftDlg::ShowDocumentFolders()
{
    if (m_tree.GetFolders().m_arFolders.GetSize() == 0)
        return;
    // Read before the refill and the selection, either of which may mark the document. Only a flag
    // that was clear is cleared again, so real unsaved changes stay marked.
    BOOL bModified = g_pDoc && g_pDoc->IsModified();
    RefreshCurrentFolder(FALSE);
    // a document just shown has no folder of before for Ctrl+Tab
    if (g_pSettings)
        g_pSettings->m_iPrevFolder = m_tree.GetCurrentFolderIndex();
    // a folder without a selected note opens on its first note, as the tree's focus would choose it
    HTREEITEM hFirst = m_tree.GetRootItem();
    if (!m_tree.GetSelectedItem() && hFirst)
        m_tree.SelectItem(hFirst);
    if (g_pDoc && !bModified)
        g_pDoc->SetModifiedFlag(FALSE);
}

// Applies colours, lines, images and font to the tree, then refills it. It can run again whenever
// the settings change.
void CLeftDlg::ApplyTreeSettings()
{
    m_tree.StoreActiveView();  // the refill below reloads the shown note
    CFolderList& folders = m_tree.GetFolders();
    // The index is checked because the list may be empty or have no current folder.
    const CXMLTree* pFolder = folders.m_iCurFolder >= 0 && folders.m_iCurFolder < folders.m_arFolders.GetSize()
                                  ? folders.m_arFolders[folders.m_iCurFolder] : nullptr;
    // A folder's own colour wins only when its default flag is off; otherwise the treeBckColor
    // setting counts, and the system window colour when that is not set.
    COLORREF clrBack = !pFolder || pFolder->m_bDefaultBkColor ? (COLORREF)SettingInt("treeBckColor", (int)::GetSysColor(COLOR_WINDOW))
                                                  : pFolder->m_clrBackground;
    m_tree.SendMessage(TVM_SETBKCOLOR, 0, (LPARAM)clrBack);

    m_tree.SetImageList(nullptr, TVSIL_STATE);
    m_tree.SetImageList(nullptr, TVSIL_NORMAL);
    BOOL bLines = !g_pSettings || g_pSettings->m_bEnableTreeLines;
    m_tree.ModifyStyle(bLines ? 0 : TVS_HASLINES, bLines ? TVS_HASLINES : 0);
    m_tree.SetupImageLists();
    if (g_pTabToolbar)
        g_pTabToolbar->BuildTabImages();

    BYTE* pFont = nullptr;
    UINT nBytes = 0;
    if (g_pSettings && g_pSettings->GetBinary("Settings", "treeFont", &pFont, &nBytes))
    {
        // A stored value shorter than a LOGFONTA is ignored and the present font stays; a longer
        // one is accepted and its tail is not used.
        if (nBytes >= sizeof(LOGFONTA))
        {
            std::unique_ptr<CFont> pNew(new CFont);
            if (pNew->CreateFontIndirect(reinterpret_cast<const LOGFONTA*>(pFont)))
            {
                // The tree gets the new font before the move frees the old one, so it never draws
                // with a deleted handle.
                m_tree.SendMessage(WM_SETFONT, (WPARAM)pNew->GetSafeHandle(), TRUE);
                s_pTreeFont = std::move(pNew);
            }
        }
        delete[] pFont;
    }
    m_tree.SendMessage(TVM_SETTEXTCOLOR, 0, (LPARAM)SettingInt("treeTextColor", (int)::GetSysColor(COLOR_WINDOWTEXT)));
    RefreshCurrentFolder(TRUE);
}

void CLeftDlg::UpdateAutoCalendarFolders(int nIndex)
{
    // The structure's own values serve as defaults, so an icon missing from the settings keeps its
    // built-in number.
    CCalendarIcons icons;
    icons.nRoot = SettingInt("iRootIcon", icons.nRoot);
    icons.nYear = SettingInt("iYearIcon", icons.nYear);
    icons.nMonth = SettingInt("iMonthIcon", icons.nMonth);
    icons.nDay = SettingInt("iDayIcon", icons.nDay);
    CAutoCalendar(CCalendarDay::Today(), icons).UpdateFolders(m_tree.GetFolders(), nIndex);
}

void CLeftDlg::OnContextMenu(CWnd*, CPoint point)
{
    HTREEITEM hCaret = m_tree.GetSelectedItem();
    CPoint ptTree = point;
    m_tree.ScreenToClient(&ptTree);
    HTREEITEM hHit = m_tree.HitTest(ptTree);
    // A click beside the selected item, or the keyboard's point of -1, -1, hits no caret item. The
    // menu then opens at the top left of the caret item's text, since its commands act on the
    // selected note and not on the one under the mouse.
    if (!hHit || hHit != hCaret)
    {
        if (!hCaret)
            return;
        CRect rcText;
        m_tree.GetItemRect(hCaret, &rcText, TRUE);
        m_tree.ClientToScreen(&rcText);
        point = rcText.TopLeft();
    }
    // Borrows the fifth popup of the main menu, counted from 0, so the main window owns it and
    // receives the chosen command.
    CWnd* pMain = AfxGetMainWnd();
    HMENU hNotes = pMain ? ::GetSubMenu(::GetMenu(pMain->GetSafeHwnd()), 4) : nullptr;
    if (!hNotes)
        return;
    for (int i = 0; i < ::GetMenuItemCount(hNotes); ++i)
    {
        UINT nId = ::GetMenuItemID(hNotes, i);
        // Separators report 0 and submenus -1; neither has a command to update.
        if (nId == 0 || nId == (UINT)-1)
            continue;
        // Where a control of this dialog has the same ID as the command, the item copies its
        // enabled state. Items without such a control keep the state they had.
        if (HWND hControl = ::GetDlgItem(m_hWnd, (int)nId))
            ::EnableMenuItem(hNotes, nId, MF_BYCOMMAND | (::IsWindowEnabled(hControl) ? MF_ENABLED : MF_GRAYED));
    }
    ::TrackPopupMenu(hNotes, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, pMain->GetSafeHwnd(), nullptr);
}

void CLeftDlg::OnTooltipNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* pNotify = reinterpret_cast<NM_PPTOOLTIP_DISPLAY*>(pNMHDR);
    // Emptied first, so that each early return below shows no text.
    pNotify->ti->sTooltip.Empty();
    if (!g_pSettings || !g_pSettings->m_bShowTreeHinths || !pNotify->hwndTool
        || ::GetDlgCtrlID(pNotify->hwndTool) != IDC_NOTE_TREE || !pNotify->pt)
        return;
    CRect rcTree;
    m_tree.GetWindowRect(&rcTree);
    // The point arrives in screen coordinates, while HitTest wants them relative to the tree: 250
    // on the screen with the tree's left edge at 200 becomes 50.
    CPoint pt(pNotify->pt->x - rcTree.left, pNotify->pt->y - rcTree.top);
    HTREEITEM hItem = m_tree.HitTest(pt);
    // Each item's data is the address of its note, so no search by name is needed.
    XMLelement* pNote = hItem ? reinterpret_cast<XMLelement*>(m_tree.GetItemData(hItem)) : nullptr;
    if (!pNote)
        return;
    CString strText = pNote->GetValue("description");
    // A missing description and an empty one are treated alike: the tip shows the note's name
    // under a "No description" line.
    if (strText.IsEmpty() || strText == NOT_FOUND_VALUE)
        strText = "No description:<br>" + CString(pNote->GetValue("name"));
    pNotify->ti->sTooltip = strText;
}
