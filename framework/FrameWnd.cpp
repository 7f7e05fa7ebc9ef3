/*
 * Implements the application's frame window: creating it with its menu and view, laying out its
 * children, routing commands, and tearing it down. LoadFrame goes through Create to OnCreate,
 * which makes the view and runs the first layout; InitialUpdateFrame then picks the active view,
 * shows the window and sets its caption. Commands go through OnCmdMsg, and menu rows are updated
 * just before they show. Several jobs are only flagged (m_bDelayedLayout, m_bFloatingBarsBehind)
 * and done in OnIdleUpdateCmdUI. The object lives on the heap and deletes itself in PostNcDestroy.
 */
#include "framework/FrameWnd.h"
#include <dde.h>
#include <commctrl.h>
#include <shellapi.h>
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/Menu.h"
#include "framework/MiniDockFrameWnd.h"
#include "framework/OleInPlaceFrame.h"
#include "framework/StatusBar.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_ENABLE()
    ON_WM_INITMENUPOPUP()
    ON_WM_DROPFILES()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_DDE_INITIATE, OnDDEInitiate)
    ON_MESSAGE(WM_DDE_EXECUTE, OnDDEExecute)
    ON_MESSAGE(WM_DDE_TERMINATE, OnDDETerminate)
    // a tool's id is its command, or its window with TTF_IDISHWND: any value
    ON_NOTIFY_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFF, OnToolTipText)
    ON_NOTIFY_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, OnToolTipText)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
    // View > Status Bar: the command of the status bar's own id
    ON_COMMAND_EX(AFX_IDW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(AFX_IDW_STATUS_BAR, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The icon is looked up by m_nIDHelp, so that field has to be set before the window is
    // created. A class named by the caller keeps its own icon and background.
    if (!cs.lpszClass) {
        HICON hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDHelp));
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                           (HBRUSH)(COLOR_WINDOW + 1), hIcon);
    }
    // Keep the style before the bit below is removed: OnUpdateFrameTitle tests FWS_ADDTOTITLE in
    // this copy, as the window itself never carries it.
    m_dwCreateStyle = cs.style;
    cs.style &= ~FWS_ADDTOTITLE;
    return TRUE;
}

BOOL CFrameWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, const char* lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    // For a child window the menu argument of window creation means a child id, so no menu is
    // loaded then.
    if (lpszMenuName && !(dwStyle & WS_CHILD))
        hMenu = ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName);
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    m_pCreateContext = pContext;
    BOOL ok = CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                       rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                       hMenu, pContext);
    m_pCreateContext = nullptr;
    if (!ok && hMenu)
        ::DestroyMenu(hMenu);
    return ok;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // Must come before Create, because PreCreateWindow loads the icon with this id.
    m_nIDHelp = nIDResource;
    CString docStrings;
    docStrings.LoadString(nIDResource);
    // The title is the part of the string before the first line break: "Editor\nText" gives
    // "Editor", and a string without a break is taken whole.
    int nl = docStrings.Find('\n');
    CString title = nl < 0 ? docStrings : docStrings.Left(nl);
    if (!Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCEA(nIDResource), 0, pContext))
        return FALSE;
    m_hMenuDefault = ::GetMenu(m_hWnd);
    m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    // With a context the message is not sent here; InitialUpdateFrame sends the same one once the
    // document side is ready to call it.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The context given to Create arrives as the creation parameter. Returning -1 from here makes
    // Windows abandon the window, so a view that can't be created fails the whole frame.
    if (!OnCreateClient(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams)))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    // The view is made from its runtime class, so the frame needs no knowledge of the concrete
    // type. The caller must have checked m_pNewViewClass, as OnCreateClient does.
    CWnd* pView = static_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (!pView)
        return nullptr;
    // An empty rectangle is enough: with the default id the view is the pane that
    // AfxRepositionBars stretches over the free area in the next layout.
    CRect r(0, 0, 0, 0);
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, this, nID, pContext))
        return nullptr;  // the view deleted itself
    // The view draws its own sunken edge, so the frame gives up its one to avoid a double border.
    // SWP_FRAMECHANGED makes Windows recompute the non-client area.
    if (pView->GetExStyle() & WS_EX_CLIENTEDGE)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // No view is active while the old one is being told, so code run from its handler doesn't
    // still find it through GetActiveView. The new view is set before it is notified and can rely
    // on being the active one.
    m_pViewActive = nullptr;
    if (pViewOld && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving or showing a bar can send sizes back to the frame and ask for a layout again; the
    // nested call is dropped.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // Cleared before the work starts, so a delayed request made during this layout survives until
    // the next idle pass.
    m_bDelayedLayout = FALSE;
    // Pending shows and hides are settled first, because the bars' visibility decides how much
    // room is left for the view.
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;)
        static_cast<CControlBar*>(m_listControlBars.GetNext(pos))->ApplyDelayedShow();
    AfxRepositionBars(this, AFX_IDW_PANE_FIRST);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnEnable(BOOL bEnable)
{
    CWnd::OnEnable(bEnable);
    // Floating bars sit in top-level frames of their own, which Windows doesn't disable along with
    // this window.
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (CMiniDockFrameWnd* pMini = pBar->IsFloating() ? CMiniDockFrameWnd::FromDockBar(pBar->m_pDockBar) : nullptr)
            pMini->EnableWindow(bEnable);
    }
    if (bEnable)
        m_bFloatingBarsBehind = TRUE;  // the frame, active again once the box is gone, comes above them
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means "show as needed": a hidden frame is shown normally and a minimized one restored. A
    // frame already visible keeps -1 and is neither moved nor raised.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        BringWindowToTop();
        m_bFloatingBarsBehind = TRUE;  // brought forward once the frame has settled
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    if (!m_pViewActive) {
        CWnd* pPane = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
        // Activated without notice, as the view is told below once the frame is on the screen. A
        // pane of another kind, or none, leaves the frame without an active view.
        if (pPane && pPane->IsKindOf(RUNTIME_CLASS(CView)))
            SetActiveView(static_cast<CView*>(pPane), FALSE);
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    if (bMakeVisible) {
        CWinApp* pApp = AfxGetApp();
        int nCmdShow = -1;
        // The application's start-up show command is used up by the first frame. It becomes -1
        // afterwards.
        if (pApp && !pApp->m_pMainWnd) {
            pApp->m_pMainWnd = this;  // the first frame is the main window
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (m_pViewActive)
            m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
    }
    (void)pDoc;
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(m_dwCreateStyle & FWS_ADDTOTITLE))
        return;
    // With m_strTitle "Editor" and a document titled "Report" the caption becomes "Report -
    // Editor"; without a document, or with an untitled one, it is "Editor".
    CDocument* pDoc = GetActiveDocument();
    CString title = m_strTitle;
    if (bAddToTitle && pDoc && !pDoc->GetTitle().IsEmpty())
        title = pDoc->GetTitle() + " - " + m_strTitle;
    CString current;
    // This runs in each idle pass, so the caption is set only when it differs, which saves
    // needless repainting.
    GetWindowText(current);
    if (current != title)
        SetWindowText(title);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The in-place frame gets the message before this frame's accelerators, which could otherwise
    // take a key meant for it.
    if (COleInPlaceFrame::PreTranslateFor(this, pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg) != 0;
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // the active view (and its document) first, then the frame, then the application
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose()
{
    CDocument* pDoc = GetActiveDocument();
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        // A refusal here stops the close before any document has been closed.
        if (!pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);  // destroys this frame with the document's views
        if (!::IsWindow(m_hWnd))
            return;
    } else if (pDoc && !pDoc->CanCloseFrame(this)) {
        return;
    }
    if (pDoc)
        pDoc->PreCloseFrame(this);
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    CWinApp* pApp = AfxGetApp();
    // Ending the main window ends the message loop; other frames close without that. The pointer
    // is cleared so that the application doesn't keep a frame about to be deleted.
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    COleInPlaceFrame::FrameGone(this);
    // Windows destroys the menu attached to a window along with it. If another menu stands in for
    // the default one at this moment, the default one would leak unless destroyed here.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::DestroyMenu(m_hMenuDefault);
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    // Called after the window's last message. The frame must therefore be allocated with new, and
    // nothing may use it after this.
    delete this;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized window has an empty client area; a layout then would squeeze the bars and the
    // view to nothing.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::KeepFocus()
{
    HWND hFocus = ::GetFocus();
    // A focus outside the frame's children, or no focus at all, leaves the earlier remembered
    // window in place.
    if (hFocus && ::IsChild(m_hWnd, hFocus))
        m_hWndFocusKept = hFocus;
}

BOOL CFrameWnd::GiveBackFocus()
{
    HWND hKept = m_hWndFocusKept;
    // The kept handle may have gone stale since: its window can have been destroyed, moved to
    // another parent, hidden or disabled.
    if (!hKept || !::IsWindow(hKept) || !::IsChild(m_hWnd, hKept) || !::IsWindowVisible(hKept) ||
        !::IsWindowEnabled(hKept))
        return FALSE;
    ::SetFocus(hKept);
    // The focus change may be refused or passed on by a handler, so the outcome is checked; FALSE
    // lets OnActivate fall back to the default handling.
    return ::GetFocus() == hKept;
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    // When the focus is given back, the base handling is skipped: it would set the focus to the
    // frame itself, and OnSetFocus would then send it to the view.
    if (nState == WA_INACTIVE)
        KeepFocus();
    else if (!bMinimized && GiveBackFocus())
        return;
    CWnd::OnActivate(nState, pWndOther, bMinimized);
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pViewActive && m_pViewActive->GetSafeHwnd())
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

// Walks the rows depth first and stops at the first enabled one. Rows after it are not updated
// here; that happens in OnInitMenuPopup when the sub-menu itself opens.
BOOL CFrameWnd::AnyRowEnabled(HMENU hMenu)
{
    CCmdUI state;
    state.m_hMenu = hMenu;
    state.m_nIndexMax = (UINT)::GetMenuItemCount(hMenu);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = ::GetMenuItemID(hMenu, (int)state.m_nIndex);
        // GetMenuItemID returns 0 for a separator and -1 for a row that opens a sub-menu.
        if (state.m_nID == 0)
            continue;
        if (state.m_nID == (UINT)-1) {
            HMENU hSub = ::GetSubMenu(hMenu, (int)state.m_nIndex);
            if (hSub && AnyRowEnabled(hSub))
                return TRUE;
            continue;
        }
        // Ids from 0xF000 up are the range of Windows' own system commands, and m_bAutoMenuEnable
        // is not applied to them.
        state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        if (!(::GetMenuState(hMenu, state.m_nIndex, MF_BYPOSITION) & (MF_DISABLED | MF_GRAYED)))
            return TRUE;
    }
    return FALSE;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || !pPopupMenu)
        return;
    CCmdUI state;
    state.m_hMenu = pPopupMenu->m_hMenu;
    state.m_nIndexMax = (UINT)pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopupMenu->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0)
            continue;  // a separator
        if (state.m_nID == (UINT)-1) {
            // a sub-menu opens when any of its rows can run; the object-verb popup (its first
            // row the first verb) is updated as a whole through that row
            HMENU hSub = ::GetSubMenu(state.m_hMenu, (int)state.m_nIndex);
            if (hSub && ::GetMenuItemID(hSub, 0) == ID_OLE_VERB_FIRST) {
                state.m_nID = ID_OLE_VERB_FIRST;
                state.m_hSubMenu = hSub;
                state.DoUpdate(this, FALSE);
                // The same state object serves the following rows, so the sub-menu must not stay
                // set.
                state.m_hSubMenu = nullptr;
            } else if (hSub)
                ::EnableMenuItem(state.m_hMenu, state.m_nIndex,
                                 MF_BYPOSITION | (AnyRowEnabled(hSub) ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
        } else {
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // an update handler may have removed items
        UINT count = (UINT)pPopupMenu->GetMenuItemCount();
        // Steps back by the number of removed rows so that none is skipped. If row 4 of 10 removes
        // itself, the count drops to 9, the index to 3, and the loop's increment lands on the new
        // row 4. At row 0 the unsigned index wraps and the increment brings it back to 0.
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= state.m_nIndexMax - count;
            state.m_nIndexMax = count;
        }
    }
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    CStringArray files;
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    UINT count = ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char name[MAX_PATH] = {};
        ::DragQueryFileA(hDropInfo, i, name, MAX_PATH);
        // The names are collected first because DragFinish frees the drop data before the files
        // are opened.
        files.Add(name);
    }
    ::DragFinish(hDropInfo);
    OpenDroppedFiles(files);
}

void CFrameWnd::OpenDroppedFiles(const CStringArray& files)
{
    ::SetActiveWindow(m_hWnd);
    CWinApp* pApp = AfxGetApp();
    for (INT_PTR i = 0; i < files.GetSize() && pApp; ++i)
        pApp->OpenDocumentFile(files[i]);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The exclusions below change the clip region of a DC that others go on using; RestoreDC
    // undoes them.
    const int nSaved = pDC->SaveDC();
    // a transparent bar asks the frame to erase its own background in its own DC
    const HWND hAsking = ::WindowFromDC(pDC->GetSafeHdc());
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        CRect rc;
        if (h == hAsking || !::IsWindowVisible(h) || !::GetWindowRect(h, &rc))
            continue;
        ScreenToClient(&rc);
        pDC->ExcludeClipRect(&rc);
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    ::FillRect(pDC->GetSafeHdc(), &rcClient, (HBRUSH)::GetClassLongPtrA(m_hWnd, GCLP_HBRBACKGROUND));
    pDC->RestoreDC(nSaved);
    // Tells Windows that the background is done, so it doesn't erase again.
    return TRUE;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // However many DelayRecalcLayout calls came since the last pass, they cost a single layout. It
    // goes before the floating bars are raised, so that pending shows and hides are already
    // settled.
    if (m_bDelayedLayout)
        RecalcLayout();
    if (m_bFloatingBarsBehind) {
        m_bFloatingBarsBehind = FALSE;
        ShowFloatingBars();
    }
    OnUpdateFrameTitle(TRUE);
    // a box disables the frame, which takes the keys from its window before the frame hears of it
    if (IsWindowEnabled() && ::GetActiveWindow() == m_hWnd)
        KeepFocus();
    return 0;
}

// Each child other than the left-over one gets WM_SIZEPARENT with the same structure, and what
// remains in layout.rect goes to the left-over child. With an 800 by 600 client area, a bar taking
// 30 at the top and one taking 20 at the bottom leave 0,30 to 800,580, so the view becomes 800 by
// 550.
void AfxRepositionBars(CWnd* pParent, UINT nIDLeftOver, LPRECT lpRectClient)
{
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = TRUE;
    if (lpRectClient)
        layout.rect = *lpRectClient;
    else
        pParent->GetClientRect(&layout.rect);
    // The 8 is just a starting size; the list grows as needed. The moves are gathered to be
    // carried out together, which avoids flicker between them.
    layout.hDWP = ::BeginDeferWindowPos(8);
    HWND hLeftOver = nullptr;
    for (HWND h = ::GetWindow(pParent->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // Children are visited in z-order, so a bar higher up claims its space earlier. The
        // left-over child is just remembered, since its size is known after the last bar has
        // answered.
        if ((UINT)::GetDlgCtrlID(h) == nIDLeftOver)
            hLeftOver = h;
        else
            ::SendMessageA(h, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }
    if (hLeftOver) {
        CRect r(layout.rect);
        // A deferred move that fails returns null, and the view is then moved directly.
        if (layout.hDWP)
            layout.hDWP = ::DeferWindowPos(layout.hDWP, hLeftOver, nullptr, r.left, r.top, r.Width(), r.Height(),
                                           SWP_NOACTIVATE | SWP_NOZORDER);
        else
            ::MoveWindow(hLeftOver, r.left, r.top, r.Width(), r.Height(), TRUE);
    }
    if (layout.hDWP)
        ::EndDeferWindowPos(layout.hDWP);
}
