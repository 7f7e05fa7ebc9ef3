/*
 * Runs the bar of folder tabs and the commands that add, delete, rename, order and choose folders.
 * The folders belong to the connected tree, which is looked up anew in each command; without one
 * the commands do nothing. The tabs are a copy that RefreshTabs rebuilds from the folder list.
 * Before a command moves the current index or changes the list, StoreEditor puts the shown note
 * and the scroll positions into the folder being left; afterwards Refresh refills the tree and the
 * tabs and marks the document modified.
 */
#include "mainwnd/TabToolbarCtrl.h"
#include "app/FileDialogHelpers.h"
#include "app/FolderHelpers.h"
#include "app/VelmoraSettings.h"
#include "framework/ClientDC.h"
#include "framework/DockBar.h"
#include "framework/FrameWnd.h"
#include "framework/PaintDC.h"
#include "mainwnd/AutoCalendar.h"
#include "mainwnd/BottomDlg.h"
#include "mainwnd/FolderCommands.h"
#include "mainwnd/MyCheckedTreeCtrl.h"
#include "mainwnd/NoteImages.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/KeptTexts.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"
#include "resources/resource.h"
#include "tools/NoteToolHooks.h"
#include "toolkit/SelFont.h"
#include "tooltip/PPToolTip.h"

CTabToolbarCtrl* g_pTabToolbar = nullptr;

IMPLEMENT_DYNAMIC(CTabToolbarCtrl, CDialogBar)

BEGIN_MESSAGE_MAP(CTabToolbarCtrl, CDialogBar)
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
    ON_WM_WINDOWPOSCHANGED()
    ON_NOTIFY(UDM_TOOLTIP_DISPLAY, 0, OnToolTipDisplay)
END_MESSAGE_MAP()

namespace
{
const int kStartWidth = 300, kStartHeight = 26;  // until the bar first floats
// TCS_FOCUSNEVER leaves the keyboard focus where it was when a tab is clicked.
const DWORD kTabStyle = WS_CHILD | WS_VISIBLE | TCS_FOCUSNEVER | TCS_FORCELABELLEFT | TCS_MULTISELECT;

BOOL BrowseForSharedFolder(CString& strDirectory)
{
    strDirectory.Empty();
    return BrowseForFolder(strDirectory, "Select a shared folder", nullptr, nullptr);
}

int SettingInt(const char* pszKey, int nDefault)
{
    return g_pSettings ? g_pSettings->GetInt("Settings", pszKey, nDefault) : nDefault;
}
}

// NewSharedFolder calls through this pointer, so another chooser can take the place of the dialog.
// It must return FALSE on Cancel.
BOOL (*CTabToolbarCtrl::s_pfnBrowseForFolder)(CString&) = BrowseForSharedFolder;

CTabToolbarCtrl::CTabToolbarCtrl()
    : m_pTooltip(new CPPToolTip), m_nFloatWidth(kStartWidth), m_nFloatHeight(kStartHeight),
      m_nDockedWidth(kStartWidth), m_nDockedHeight(kStartHeight), m_nTabLeft(kTabOffset), m_nDockBarId(0)
{
    g_pTabToolbar = this;
}

CTabToolbarCtrl::~CTabToolbarCtrl()
{
    // A bar made later may have taken the global over; it is then left alone.
    if (g_pTabToolbar == this)
        g_pTabToolbar = nullptr;
}

CCheckedTreeCtrl* CTabToolbarCtrl::Tree()
{
    return CNoteViews::GetConnectedTree();
}

// ---- creation and layout ----

BOOL CTabToolbarCtrl::CreateTabsBar(CFrameWnd* pFrame, UINT nID)
{
    if (!Create("Tabs Bar", pFrame, m_nFloatWidth, m_nFloatHeight, nID,
                WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM))
        return FALSE;
    m_dwStyle |= CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    // Comes before DockControlBar, since it sets the edges that the bar may dock at. Until then
    // DrawGripper draws nothing.
    EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    BOOL bBottom = g_pSettings && g_pSettings->m_bShowTabAsBottom;
    pFrame->DockControlBar(this, bBottom ? AFX_IDW_DOCKBAR_BOTTOM : AFX_IDW_DOCKBAR_TOP);

    // The bar works without tooltips when this fails. The tools are added with empty texts because
    // OnToolTipDisplay supplies the text each time, on the notification that SetNotify turns on.
    if (m_pTooltip->Create(this, TRUE)) {
        m_pTooltip->SetNotify(TRUE);
        m_pTooltip->AddTool(&m_wndTabCtrl, CString());
        m_pTooltip->AddTool(this, CString());
        m_pTooltip->SetDelayTime(CPPToolTip::TTDT_INITIAL_, 900);
        m_pTooltip->SetDefaultBehaviour(0x11);
    }
    // Leaves the bar without tabs if no tree is connected yet; a later RefreshTabs fills it.
    RefreshTabs();
    return TRUE;
}

BOOL CTabToolbarCtrl::Create(const char* lpszTitle, CWnd* pParent, int nWidth, int nHeight, UINT nID,
                             DWORD dwStyle)
{
    DWORD dwWindowStyle = SplitStyle(dwStyle);
    // Both sizes start equal, so CalcDynamicLayout uses the floating one until OnSize has stored a
    // greater docked width.
    m_nFloatWidth = m_nDockedWidth = nWidth;
    m_nFloatHeight = m_nDockedHeight = nHeight;
    const char* pszClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    // WS_CLIPCHILDREN keeps the fill in OnPaint from painting over the tab control.
    dwWindowStyle |= WS_CLIPCHILDREN | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NORESIZE;
    return CreateEx(0, pszClass, lpszTitle, dwWindowStyle, CRect(0, 0, 0, 0), pParent, nID);
}

int CTabToolbarCtrl::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CDialogBar::OnCreate(lpcs) == -1)
        return -1;
    // -1 from WM_CREATE makes the creation of the whole bar fail, so CreateTabsBar returns FALSE.
    if (!m_wndTabCtrl.Create(kTabStyle, CRect(0, 0, 0, 0), this, kTabCtrlId))
        return -1;
    m_wndTabCtrl.SendMessage(TCM_SETEXTENDEDSTYLE, 0, TCS_EX_FLATSEPARATORS);
    m_wndTabCtrl.m_bDrawImages = 1;
    BuildTabImages();
    return 0;
}

void CTabToolbarCtrl::BuildTabImages()
{
    if (!m_wndTabCtrl.GetSafeHwnd())
        return;
    // The control lets go of the list before the list is deleted, so it does not draw from a
    // destroyed one. A tab control does not own its image list: m_imgTabs has to stay alive while
    // it is set.
    m_wndTabCtrl.SetImageList(nullptr);
    m_imgTabs.DeleteImageList();
    if (g_pSettings && g_pSettings->m_bEnableTabIcons) {
        CNoteImages::BuildIconList(m_imgTabs, ::GetSysColor(COLOR_BTNFACE));
        m_wndTabCtrl.SetImageList(&m_imgTabs);
    }
    m_wndTabCtrl.Invalidate();
}

BOOL CTabToolbarCtrl::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees the message before the base class, which may consume it. The window is
    // tested because its creation may have failed or not happened yet.
    if (m_pTooltip->GetSafeHwnd())
        m_pTooltip->RelayEvent(pMsg);
    return CDialogBar::PreTranslateMessage(pMsg);
}

void CTabToolbarCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    dc.FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
}

void CTabToolbarCtrl::DrawGripper(CDC* pDC)
{
    // A floating bar, or one that may not dock, has no gripper.
    if ((m_dwStyle & CBRS_FLOATING) || !m_dwDockStyle)
        return;
    const int kLine = 3;
    CRect rect;
    GetWindowRect(&rect);
    // From screen to window coordinates: the window's own corner becomes (0, 0).
    rect.OffsetRect(-rect.left, -rect.top);
    rect.DeflateRect(4, 4);
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT), clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    // A horizontal bar has its gripper at the left end, a vertical one along the top.
    const BOOL bAlongLeft = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    // The second line starts where the first ends: after the deflation by 4 a horizontal bar has
    // them at x 4 to 7 and 7 to 10.
    for (int nLine = 0; nLine < (m_bOneGripperLine ? 1 : 2); ++nLine) {
        int nOffset = nLine * kLine;
        if (bAlongLeft)
            pDC->Draw3dRect(CRect(rect.left + nOffset, rect.top, rect.left + nOffset + kLine, rect.bottom), clrHilite,
                            clrShadow);
        else
            pDC->Draw3dRect(CRect(rect.left, rect.top + nOffset, rect.right, rect.top + nOffset + kLine), clrHilite,
                            clrShadow);
    }
}

void CTabToolbarCtrl::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    // The message may come before OnCreate has made the tab control.
    if (!m_wndTabCtrl.GetSafeHwnd())
        return;
    CRect rc;
    GetClientRect(&rc);
    int cxFrame = ::GetSystemMetrics(SM_CXFRAME);
    // The control is taller than the bar, which clips it to the side with the tabs. With tabs at
    // the bottom it spans y -25 to 25, so its lower edge shows; with tabs at the top it spans 5 to
    // 55, so its upper edge does.
    if (m_wndTabCtrl.GetStyle() & TCS_BOTTOM)
        ::SetWindowPos(m_wndTabCtrl.GetSafeHwnd(), HWND_TOP, rc.left + m_nTabLeft + cxFrame, rc.top - 25,
                       rc.right - 5 * cxFrame - m_nTabLeft - rc.left, 50, SWP_SHOWWINDOW);
    else
        ::SetWindowPos(m_wndTabCtrl.GetSafeHwnd(), HWND_TOP, cxFrame + m_nTabLeft, 5,
                       rc.right - 5 * cxFrame - rc.left, 50, SWP_SHOWWINDOW);
    // Client sizes, which CalcDynamicLayout turns into window sizes.
    m_nDockedWidth = rc.Width();
    m_nDockedHeight = rc.Height();
}

void CTabToolbarCtrl::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CRect rc;
    GetClientRect(&rc);
    // The bar can change its edge without changing its size, and then WM_SIZE need not come; the
    // tabs still have to be placed for the new side, so the layout is run by hand.
    OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
    CDialogBar::OnWindowPosChanged(lpwndpos);
}

// Faces the tabs towards the edge the bar is docked at.
LRESULT CTabToolbarCtrl::OnWindowPosChanging(WPARAM, LPARAM lParam)
{
    // Makes Windows work out the frame again even when the size stays the same, because the
    // borders depend on the edge.
    reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_FRAMECHANGED;
    UINT nParent = (UINT)::GetDlgCtrlID(::GetParent(m_hWnd));
    // The parent's control id tells which dock bar holds this one. The last id is kept so that the
    // style changes only when the parent does.
    if (nParent != m_nDockBarId && m_wndTabCtrl.GetSafeHwnd()) {
        m_nDockBarId = nParent;
        // The ids between the top and the bottom bar, those of the left and right edges, change
        // nothing. A floating dock bar has an id above the bottom one and gets its tabs at the
        // top.
        if (nParent == AFX_IDW_DOCKBAR_BOTTOM)
            m_wndTabCtrl.ModifyStyle(0, TCS_BOTTOM);
        else if (nParent == AFX_IDW_DOCKBAR_TOP || nParent < AFX_IDW_DOCKBAR_TOP || nParent > AFX_IDW_DOCKBAR_BOTTOM)
            m_wndTabCtrl.ModifyStyle(TCS_BOTTOM, 0);
    }
    return Default();
}

CSize CTabToolbarCtrl::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // 32767 stands for as long as the dock bar allows; the other side keeps the floating size.
    if (bStretch)
        return bHorz ? CSize(32767, m_nFloatHeight) : CSize(m_nFloatWidth, 32767);
    CRect rcFrame;
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->GetWindowRect(&rcFrame);
    TEXTMETRICA tm = {};
    {
        // The block puts the old font back before the device context is released, since the locals
        // are destroyed in reverse order.
        CClientDC dc(this);
        CSelFont font(&dc, (HFONT)SendMessage(WM_GETFONT));
        dc.GetTextMetrics(&tm);
    }
    // An empty rectangle deflated by the borders gets a negative height, so subtracting it adds
    // them. For instance, with a text height of 16, a leading of 3, a border of 1 and bar borders
    // of 2 in all, the height is 16 + 3 + 5 + 2 = 26.
    CRect rcBorders(0, 0, 0, 0);
    CalcInsideRect(rcBorders, bHorz);
    return CSize(rcFrame.Width(),
                 tm.tmHeight + tm.tmInternalLeading + 5 * ::GetSystemMetrics(SM_CYBORDER) - rcBorders.Height());
}

CSize CTabToolbarCtrl::CalcDynamicLayout(int, DWORD dwMode)
{
    // Docked horizontally, the bar takes the fixed layout; the rest below sets the size in the
    // other cases.
    if (dwMode & LM_HORZDOCK)
        return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
    // A floating width of 300 gives way to a docked one of 800, for example.
    if (m_nFloatWidth < m_nDockedWidth) {
        // the docked size is the client's: the window around it takes the borders too, so that a
        // floating bar keeps its height from one layout to the next
        CRect rcBorders(0, 0, 0, 0);
        CalcInsideRect(rcBorders, TRUE);
        return CSize(m_nDockedWidth - rcBorders.Width(), m_nDockedHeight - rcBorders.Height());
    }
    return CSize(m_nFloatWidth, m_nFloatHeight);
}

// ---- tabs ----

void CTabToolbarCtrl::RefreshTabs()
{
    CCheckedTreeCtrl* pTree = Tree();
    // Called before the bar or the tree exists, this does nothing.
    if (!m_wndTabCtrl.GetSafeHwnd() || !pTree)
        return;
    if (!m_wndTabCtrl.IsWindowVisible())
        m_wndTabCtrl.ShowWindow(SW_SHOW);
    // Rebuilt whole, so that a tab's index is its folder's index; OnToolTipDisplay and
    // GoBackToPreviousNote count on that.
    m_wndTabCtrl.DeleteAllItems();
    CFolderList& folders = pTree->GetFolders();
    for (int i = 0; i < folders.m_arFolders.GetSize(); ++i)
        m_wndTabCtrl.InsertItem(i, folders.m_arFolders[i]->m_strName, folders.m_arFolders[i]->m_nIcon);
    // Set after the inserts, since the tab has to exist to be selected.
    m_wndTabCtrl.SetCurSel(folders.m_iCurFolder);
    m_wndTabCtrl.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CTabToolbarCtrl::OnToolTipDisplay(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* pDisplay = reinterpret_cast<NM_PPTOOLTIP_DISPLAY*>(pNMHDR);
    CCheckedTreeCtrl* pTree = Tree();
    // These returns leave the tooltip's text as it came.
    if (!g_pSettings || !g_pSettings->m_bShowTipsOnFolder || !pDisplay->hwndTool || !pTree)
        return;
    DWORD dwPos = ::GetMessagePos();
    TCHITTESTINFO hit = {};
    // The cast to short keeps the sign: on a monitor left of the main one x can be -10, which
    // LOWORD alone would give as 65526.
    hit.pt.x = (short)LOWORD(dwPos);
    hit.pt.y = (short)HIWORD(dwPos);
    ::ScreenToClient(m_wndTabCtrl.GetSafeHwnd(), &hit.pt);
    int nTab = m_wndTabCtrl.HitTest(&hit);
    CString strTip;
    CFolderList& folders = pTree->GetFolders();
    // Beside the tabs HitTest gives -1 and the text stays empty.
    if (nTab >= 0 && nTab < folders.m_arFolders.GetSize()) {
        strTip = folders.m_arFolders[nTab]->m_strDescription;
        if (strTip.IsEmpty())
            strTip = "No description";
    }
    pDisplay->ti->sTooltip = strTip;
    ::GetCursorPos(pDisplay->pt);
}

// ---- the shared steps of the commands ----

void CTabToolbarCtrl::RefreshCurrentFolder(BOOL bRemember)
{
    CCheckedTreeCtrl* pTree = Tree();
    if (!pTree)
        return;
    // The order matters: the items must exist before the stored scroll positions can be applied,
    // and the note's own position follows last.
    pTree->FillTree(bRemember);
    pTree->ScrollToStoredPositions();
    // RestoreNotePosition is called through the derived tree class, so another kind of tree skips
    // this step.
    if (pTree->IsKindOf(RUNTIME_CLASS(CMyCheckedTreeCtrl)))
        static_cast<CMyCheckedTreeCtrl*>(pTree)->RestoreNotePosition(pTree->GetCurrentFolder()->m_pCurrentNote);
}

// The scroll positions go into the folder being left, before the current index moves.
void CTabToolbarCtrl::StoreEditor()
{
    CCheckedTreeCtrl::StoreActiveView();
    CCheckedTreeCtrl* pTree = Tree();
    // The active view is stored even without a tree window; the scroll positions need one.
    if (pTree && pTree->GetSafeHwnd()) {
        CXMLTree* pFolder = pTree->GetCurrentFolder();
        pFolder->m_nHScrollPos = pTree->GetScrollPos(SB_HORZ);
        pFolder->m_nVScrollPos = pTree->GetScrollPos(SB_VERT);
    }
}

// The folders moved, came or went: Ctrl+Tab has no folder of before to go back to.
void CTabToolbarCtrl::Refresh()
{
    RefreshCurrentFolder(FALSE);
    RefreshTabs();
    // With both indexes equal GoBackToPreviousNote stays in the folder and goes to the item
    // selected before.
    if (g_pSettings && Tree())
        g_pSettings->m_iPrevFolder = Tree()->GetCurrentFolderIndex();
    CModelHooks::SetModified();
}

// ---- folder commands ----

void CTabToolbarCtrl::NewFolder()
{
    CCheckedTreeCtrl* pTree = Tree();
    if (!pTree)
        return;
    StoreEditor();
    CFolderCommands::AddFolder(pTree->GetFolders());
    Refresh();
}

void CTabToolbarCtrl::NewSharedFolder()
{
    CCheckedTreeCtrl* pTree = Tree();
    if (!pTree)
        return;
    StoreEditor();
    CString strDirectory;
    if (!s_pfnBrowseForFolder(strDirectory) || strDirectory.IsEmpty())
        return;
    // "C:\Notes" becomes "C:\Notes\", while "C:\" stays as it is.
    if (strDirectory.Right(1) != "\\")
        strDirectory += "\\";
    // Asked before the folder is added, because afterwards the answer could no longer tell a new
    // share from one that was there. It picks the message below.
    BOOL bNewDirectory = !CNoteStore::HoldsShare(strDirectory);
    CString strError;
    // On failure the tree and the tabs are left as they are.
    if (!CFolderCommands::AddSharedFolder(pTree->GetFolders(), strDirectory, strError)) {
        CNoteTreeHooks::pfnShowWarning(strError, "Error");
        return;
    }
    if (bNewDirectory)
        CNoteTreeHooks::pfnShowInformation("Shared Velmora folder was created.\n\n Warning !!!\n\n This is "
                                           "experimental upgrade.\nUse carefulle");
    else
        CNoteTreeHooks::pfnShowInformation("The shared Velmora folder in " + strDirectory + " was opened.");
    Refresh();
}

void CTabToolbarCtrl::NewAutoCalendarFolder()
{
    CCheckedTreeCtrl* pTree = Tree();
    if (!pTree)
        return;
    StoreEditor();
    // The numbers passed below are the defaults for when the settings do not exist or lack the
    // key.
    CCalendarIcons icons;
    icons.nRoot = SettingInt("iRootIcon", 402);
    icons.nYear = SettingInt("iYearIcon", 145);
    icons.nMonth = SettingInt("iMonthIcon", 181);
    icons.nDay = SettingInt("iDayIcon", 0);
    CFolderCommands::AddAutoCalendarFolder(pTree->GetFolders(), SettingInt("iCountAutoCal", 1),
                                           CCalendarDay::Today(), icons);
    Refresh();
}

// The last folder is never deleted, whatever enabled the command.
void CTabToolbarCtrl::DeleteFolder()
{
    CCheckedTreeCtrl* pTree = Tree();
    if (!pTree || pTree->GetFolders().m_arFolders.GetSize() <= 1)
        return;
    // Stored before the questions, so that the check for kept texts below also covers what the
    // view still held.
    StoreEditor();
    if (CNoteTreeHooks::pfnAskOnce("Are you sure ?", "DelPage", "Question") != IDYES)
        return;
    // a text its file has not taken goes with the folder only when the user says so
    if (!KeptTexts::MayBeDropped(*pTree->GetCurrentFolder()))
        return;
    // The bottom pane drops the folder while the pointer is still good, before the folder is
    // deleted.
    if (g_pBottomDlg)
        g_pBottomDlg->ForgetFolder(pTree->GetCurrentFolder());
    if (CFolderCommands::DeleteCurrentFolder(pTree->GetFolders()))
        Refresh();
}

void CTabToolbarCtrl::RenameFolder()
{
    CCheckedTreeCtrl* pTree = Tree();
    if (!pTree)
        return;
    StoreEditor();
    CString strName;
    // The name goes to the folder that comes back from the call, not to one fetched before the
    // dialog was open. NULL skips the renaming.
    CXMLTree* pFolder = pTree->CurrentFolderAcrossBox([&](CXMLTree& folder) {
        strName = folder.m_strName;
        return CNoteTreeHooks::pfnAskText(strName, "Enter a new name", IDD_INPUT_STRING, nullptr);
    });
    if (pFolder) {
        pFolder->m_strName = strName;
        RefreshCurrentFolder(TRUE);
    }
    RefreshTabs();
    CModelHooks::SetModified();
}

void CTabToolbarCtrl::SetFolderIcon()
{
    CCheckedTreeCtrl* pTree = Tree();
    if (!pTree)
        return;
    int nIcon = 0;
    // As in RenameFolder, the icon goes to the folder returned after the picker closes; NULL ends
    // the command with nothing changed. The tree is not refilled here, just the tabs.
    CXMLTree* pFolder = pTree->CurrentFolderAcrossBox([&](CXMLTree& folder) {
        nIcon = folder.m_nIcon;
        return CNoteToolHooks::pfnPickIcon(nIcon, nullptr);
    });
    if (!pFolder)
        return;
    pFolder->m_nIcon = nIcon;
    RefreshTabs();
    CModelHooks::SetModified();
}

// Makes no range check itself: MoveFolderLeft passes -1 from the first folder, and MoveFolderRight
// passes the folder count from the last. The index is handed on to CFolderCommands as it is.
void CTabToolbarCtrl::MoveCurrentFolderTo(int nIndex)
{
    CCheckedTreeCtrl* pTree = Tree();
    if (!pTree)
        return;
    StoreEditor();
    CFolderCommands::MoveCurrentFolder(pTree->GetFolders(), nIndex);
    Refresh();
}

void CTabToolbarCtrl::MakeFolderFirst()
{
    MoveCurrentFolderTo(0);
}

void CTabToolbarCtrl::MoveFolderLeft()
{
    if (Tree())
        MoveCurrentFolderTo(Tree()->GetCurrentFolderIndex() - 1);
}

void CTabToolbarCtrl::MoveFolderRight()
{
    if (Tree())
        MoveCurrentFolderTo(Tree()->GetCurrentFolderIndex() + 1);
}

void CTabToolbarCtrl::MakeFolderLast()
{
    if (Tree())
        MoveCurrentFolderTo((int)Tree()->GetFolders().m_arFolders.GetSize() - 1);
}

void CTabToolbarCtrl::SortFolders(BOOL bAscending)
{
    CCheckedTreeCtrl* pTree = Tree();
    if (!pTree)
        return;
    // Asked before anything is stored, so that No leaves everything as it was.
    if (CNoteTreeHooks::pfnAskOnce("Are you sure ?", "PageSort", "Question") != IDYES)
        return;
    StoreEditor();
    CFolderCommands::SortFolders(pTree->GetFolders(), bAscending);
    Refresh();
}

// The folder stays selected even when the note is not found. The returned note belongs to that
// folder.
XMLelement* CTabToolbarCtrl::OpenNoteByPath(const CString& strFolder, const CString& strPath)
{
    if (!SelectFolderByName(strFolder)) {
        CNoteTreeHooks::pfnShowInformation("Folder with name '" + strFolder + "' not found.");
        return nullptr;
    }
    // A path without a note means the folder alone: NULL, but no message.
    if (strPath.IsEmpty())
        return nullptr;
    CStringArray aNames;
    // Splits the path at the slashes. In "Work/Plans" the slash is at 4, so "Work" is added, the
    // search goes on from 5, and with no further slash the rest, "Plans", is the last name.
    for (int nStart = 0;;) {
        int nSlash = strPath.Find('/', nStart);
        aNames.Add(nSlash < 0 ? strPath.Mid(nStart) : strPath.Mid(nStart, nSlash - nStart));
        if (nSlash < 0)
            break;
        nStart = nSlash + 1;
    }
    // Needs no test for a tree, since SelectFolderByName has just succeeded with one. It must come
    // after that call, which changes the current folder.
    CXMLTree* pFolder = Tree()->GetCurrentFolder();
    // The top-level notes are tried in order and the first match wins.
    for (int i = 0; i < pFolder->GetElements().GetSize(); ++i)
        if (XMLelement* pNote = CXMLTree::FindNoteByPath(pFolder->GetElements()[i], aNames, 0))
            return pNote;
    CNoteTreeHooks::pfnShowInformation("Note with name '" + strPath + "' not found.");
    return nullptr;
}

BOOL CTabToolbarCtrl::SelectFolderByName(const CString& strName)
{
    CCheckedTreeCtrl* pTree = Tree();
    // A missing tree counts as a folder that was not found.
    int nFolder = pTree ? CFolderCommands::FindFolder(pTree->GetFolders(), strName) : -1;
    if (nFolder < 0)
        return FALSE;
    SelectFolder(nFolder);
    return TRUE;
}

void CTabToolbarCtrl::SelectFolder(int nFolder)
{
    CCheckedTreeCtrl* pTree = Tree();
    if (!pTree || nFolder < 0 || nFolder >= pTree->GetFolders().m_arFolders.GetSize())
        return;
    // Must come before the index changes, because StoreEditor writes into whichever folder is
    // current.
    StoreEditor();
    pTree->SetCurrentFolderIndex(nFolder);
    Refresh();
}
