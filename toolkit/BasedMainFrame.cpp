/*
 * Runs the main window's common behaviour around settings that are read and written as things
 * happen, not gathered at exit. Creation reads the stored place, builds the toolbar, then adds
 * topmost state, tooltip, progress window and tray icon. Moves and resizes write the place back,
 * and minimizing may hide the window and save the document. Tray commands and that save go through
 * COutsideEventGate, because they can arrive while a modal box is up. Keys pass the tooltip and
 * the external tools' hot keys before normal handling.
 */
#include "toolkit/BasedMainFrame.h"
#include <shellapi.h>
#include "app/BasedApp.h"
#include "app/ExternalTool.h"
#include "app/MessageBoxes.h"
#include "app/OutsideEventGate.h"
#include "framework/CmdUI.h"
#include "framework/Document.h"
#include "app/ImageHelpers.h"
#include "framework/Menu.h"
#include "framework/View.h"
#include "resources/resource.h"
#include "toolkit/BoxWaitedFor.h"
#include "toolkit/ProgressBar.h"

IMPLEMENT_DYNCREATE(CBasedMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CBasedMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CONTEXTMENU()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
    ON_MESSAGE(WM_TRAY_NOTIFY, OnTrayNotification)
    ON_COMMAND(ID_TRAY_SHOW, OnTrayShow)
    ON_COMMAND(ID_TRAY_MINIMIZE, OnTrayMinimize)
    ON_COMMAND(ID_ALWAYS_ON_TOP, OnAlwaysOnTop)
    ON_UPDATE_COMMAND_UI(ID_ALWAYS_ON_TOP, OnUpdateAlwaysOnTop)
    ON_COMMAND(ID_FULL_SCREEN, OnFullScreen)
    ON_UPDATE_COMMAND_UI(ID_FULL_SCREEN, OnUpdateFullScreen)
    ON_UPDATE_COMMAND_UI(ID_EXTERNAL_TOOLS, OnUpdateExternalTools)
    ON_COMMAND_RANGE(ID_EXTERNAL_TOOL_FIRST, ID_EXTERNAL_TOOL_LAST, OnRunTool)
    ON_COMMAND(ID_SUPPORT, OnSupport)
    ON_COMMAND(ID_FILE_PROPERTIES, OnFileProperties)
END_MESSAGE_MAP()

namespace {
const char kSettings[] = "Settings";

int Setting(const char* section, const char* key, int nDefault)
{
    // Without an application object the default is returned, and WriteSetting below does nothing.
    return g_pBasedApp ? g_pBasedApp->GetSettingInt(section, key, nDefault) : nDefault;
}

void WriteSetting(const char* section, const char* key, int nValue)
{
    if (g_pBasedApp)
        g_pBasedApp->WriteSettingInt(section, key, nValue);
}

// The height of a bitmap resource: its pictures are square, side by side.
int PictureHeight(UINT nBitmap)
{
    // Zeroed so that a bitmap that fails to load has height 0 and falls to the default of 16
    // below.
    BITMAP bm = {};
    if (HBITMAP hBitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmap))) {
        ::GetObjectA(hBitmap, sizeof(bm), &bm);
        ::DeleteObject(hBitmap);
    }
    return bm.bmHeight > 0 ? bm.bmHeight : 16;
}
}  // namespace

int CBasedMainFrame::s_nMenuIconSize = 32;

CBasedMainFrame::CBasedMainFrame()
{
    // Only the flag comes back here; no rectangle is stored with it, a case ToggleFullScreen
    // handles when leaving full screen.
    m_bFullScreen = Setting("CBasedMainFrame", "m_bFullScreen", 0) != 0;
    SetMenuIconSize(32);
}

void CBasedMainFrame::SetMenuIconSize(int nSize)
{
    s_nMenuIconSize = nSize;
    BCMenu::SetIconSize(nSize, nSize);
}

CBasedMainFrame::~CBasedMainFrame()
{
    WriteSetting("CBasedMainFrame", "m_bFullScreen", m_bFullScreen);
    m_pProgress.reset();
}

BOOL CBasedMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.x = Setting(kSettings, "Main Frame X", 0);
    cs.y = Setting(kSettings, "Main Frame Y", 0);
    cs.cx = Setting(kSettings, "Main Frame Width", 800);
    cs.cy = Setting(kSettings, "Main Frame Height", 600);
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Set after the base call, so this style replaces whatever the base put into cs.
    cs.style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    return TRUE;
}

int CBasedMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY,
                               CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(kMainMenu))
        return -1;
    CreateImageListFromBitmap(kToolbarBitmap, m_imgToolbar, m_nToolbarImageSize, m_nToolbarImageSize,
                              ILC_COLOR24 | ILC_MASK, m_nToolbarImageCount, m_crToolbarImageKey,
                              ::GetSysColor(COLOR_BTNFACE));
    m_wndToolBar.SetImageListsSized(kToolbarBitmap, RGB(255, 0, 255), PictureHeight(kToolbarBitmap));
    m_wndToolBar.SetWindowText("Main Toolbar");
    // Both the bar and the frame must allow docking before DockControlBar can place the bar.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    ApplyTopmost();  // before the tooltip: Wine makes no window topmost that owns a popup
    m_tooltip.Create(this, TRUE);
    CreateProgressWindow("Done");
    CreateTrayIcon();
    return 0;
}

void CBasedMainFrame::CreateTrayIcon()
{
    HICON hIcon = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kTrayIcon), IMAGE_ICON, 16, 16, 0);
    m_TrayIcon.Create(this, WM_TRAY_NOTIFY, AfxGetAppName(), hIcon, kTrayIcon);
    // the tray stays in reach while a box is up: what it asks for waits for the box, but Show,
    // which brings the window back with the box to answer
    m_TrayIcon.SetCommandRunner([](UINT uCommand) {
        // Captures the command by value because the gate may run it after this call has returned.
        // The main window is looked up only when it runs, as it may be gone by then.
        auto send = [uCommand] {
            if (CWnd* pMain = AfxGetMainWnd())
                pMain->SendMessage(WM_COMMAND, uCommand, 0);
        };
        if (uCommand == ID_TRAY_SHOW)
            send();
        else
            COutsideEventGate::Run(COutsideEventGate::kTrayCommand, send);
    });
}

void CBasedMainFrame::CreateProgressWindow(const CString& strLabel)
{
    // Creates the window once; a later call keeps the existing one and ignores its label.
    if (m_pProgress)
        return;
    m_pProgress.reset(new CProgressBar(strLabel, 100, 100, FALSE, 0));
    m_pProgress->SetRange(0, 100, 1);
    if (m_pProgress->GetSafeHwnd())
        m_pProgress->ShowWindow(SW_HIDE);
}

void CBasedMainFrame::ApplyTopmost()
{
    ::SetWindowPos(m_hWnd, IsTopmostSet() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CBasedMainFrame::IsInView(CWnd* pWnd)
{
    // Starts with the window itself and climbs its parents, so a control nested deep in a view
    // counts too. A null window gives FALSE.
    for (CWnd* p = pWnd; p; p = p->GetParent())
        if (p->IsKindOf(RUNTIME_CLASS(CView)))
            return TRUE;
    return FALSE;
}

void CBasedMainFrame::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (IsInView(pWnd))
        return;
    // A fresh copy of the menu is loaded for each click. The popup belongs to it, so destroying
    // the whole menu afterwards frees both; the chosen command goes to this frame as WM_COMMAND.
    HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kMainMenu));
    if (HMENU hPopup = hMenu ? ::GetSubMenu(hMenu, 1) : nullptr)
        ::TrackPopupMenu(hPopup, TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    if (hMenu)
        ::DestroyMenu(hMenu);
}

void CBasedMainFrame::EnableMenuItemById(UINT nID, BOOL bEnable)
{
    if (HMENU hMenu = ::GetMenu(m_hWnd))
        ::EnableMenuItem(hMenu, nID, MF_BYCOMMAND | (bEnable ? MF_ENABLED : MF_GRAYED));
}

HMENU CBasedMainFrame::LoadOwnerDrawnMenu()
{
    // The icon size is shared by all BCMenu objects and CBasedGridDlgBar sets it to 32 for its
    // context menu, so the frame's own size is set again before loading.
    BCMenu::SetIconSize(s_nMenuIconSize, s_nMenuIconSize);
    if (!m_menu.LoadMenu(kMainMenu))
        return nullptr;
    static const UINT toolbars[] = { kMainMenu, 119, 261 };
    for (UINT nID : toolbars)
        m_menu.LoadToolbar(nID);
    return m_menu.Detach();
}

// ---- size, place and state ----

void CBasedMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED) {
        // Hiding comes before the save is requested, so the window leaves the screen even when the
        // save has to wait for a box.
        if (g_pBasedApp && g_pBasedApp->m_bMinimizeToTray)
            HideApplication();
        // under a box the command that opened it is not done with the notes yet
        COutsideEventGate::Run(COutsideEventGate::kMinimizeSave, [] {
            // The save may run later, so the frame is looked up again instead of being captured.
            if (auto* pFrame = dynamic_cast<CBasedMainFrame*>(AfxGetMainWnd()))
                pFrame->SaveAfterMinimize();
        });
    }
    // The state is written for every size message, but the dimensions only for a normal window.
    // Maximizing an 800 by 600 window stores SIZE_MAXIMIZED and leaves 800 and 600 as the size to
    // return to.
    WriteSetting(kSettings, "Main Frame State", (int)nType);
    if (nType == SIZE_MAXIMIZED || nType == SIZE_MINIMIZED)
        return;
    CRect rc;
    GetWindowRect(&rc);
    if (rc.Width() > 0)
        WriteSetting(kSettings, "Main Frame Width", rc.Width());
    if (rc.Height() > 0)
        WriteSetting(kSettings, "Main Frame Height", rc.Height());
}

void CBasedMainFrame::SaveAfterMinimize()
{
    // Must come first: the text still in the view reaches the document here, and only then does
    // IsModified tell whether there is something to save.
    StoreActiveViewContent();
    CDocument* pDoc = GetActiveDocument();
    // an untitled document has no file to go to: it waits for the user to save it
    if (g_pBasedApp && g_pBasedApp->m_bAutoSaveByMinimize && pDoc && pDoc->IsModified() &&
        !pDoc->GetPathName().IsEmpty())
        pDoc->OnSaveDocument(pDoc->GetPathName());
}

void CBasedMainFrame::OnMove(int, int)
{
    Default();
    WINDOWPLACEMENT wp;
    GetWindowPlacement(&wp);
    CRect rc;
    GetWindowRect(&rc);
    // Windows parks a minimized window near -32000, and a maximized one sits at the screen's edge;
    // neither is a position to reopen at.
    if (wp.showCmd == SW_SHOWMAXIMIZED || rc.top < -30000)
        return;
    WriteSetting(kSettings, "Main Frame X", rc.left);
    WriteSetting(kSettings, "Main Frame Y", rc.top);
}

void CBasedMainFrame::OnDestroy()
{
    // The icon sends its notifications to this window, so it goes before the window does.
    m_TrayIcon.HideIcon();
    CFrameWnd::OnDestroy();
}

// ---- tray ----

void CBasedMainFrame::HideApplication()
{
    ::ShowOwnedPopups(m_hWnd, FALSE);
    // Hiding an owner does not hide the popups it owns, which is why they are hidden separately
    // above. OnTrayShow shows both again.
    ShowWindow(SW_HIDE);
}

LRESULT CBasedMainFrame::OnTrayNotification(WPARAM wParam, LPARAM lParam)
{
    return m_TrayIcon.OnTrayNotification(wParam, lParam);
}

void CBasedMainFrame::OnTrayShow()
{
    // The plain case: no box is up and the window is not in the tray, so restoring it is enough.
    if (IsWindowVisible() && IsWindowEnabled()) {
        ShowWindow(SW_RESTORE);
        return;
    }
    // hidden in the tray, or under a box (also minimised to the taskbar): the window comes back
    // with the box in front
    SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    ShowWindow(IsIconic() ? SW_RESTORE : SW_SHOW);  // disabled under a box, it takes no system command
    ::ShowOwnedPopups(m_hWnd, TRUE);  // a box went to the tray with the window and comes back with it
    ::BringWindowToTop(m_hWnd);
    ::UpdateWindow(m_hWnd);
    // A disabled window cannot take the focus, so under a box the box itself is brought to the
    // foreground for the user to answer.
    if (IsWindowEnabled()) {
        ::SetFocus(m_hWnd);
        ::SetForegroundWindow(m_hWnd);
    } else {
        ::SetForegroundWindow(BoxWaitedFor(m_hWnd));
    }
}

void CBasedMainFrame::OnTrayMinimize()
{
    HideApplication();
}

// ---- always on top and full screen ----

BOOL CBasedMainFrame::IsTopmostSet()
{
    return Setting("MainFrame", "Topmost", 0) != 0;
}

void CBasedMainFrame::OnAlwaysOnTop()
{
    // The stored setting is the only record of the topmost state, which the menu check mark and
    // ApplyTopmost read as well. It is read once here and its opposite is written below.
    BOOL bWasTopmost = IsTopmostSet();
    ::SetWindowPos(m_hWnd, bWasTopmost ? HWND_NOTOPMOST : HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    WriteSetting("MainFrame", "Topmost", !bWasTopmost);
}

void CBasedMainFrame::OnUpdateAlwaysOnTop(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsTopmostSet());
}

// Switches both ways on m_bFullScreen. Entering records the status bar, the maximized state and
// the rectangle before changing them; leaving uses these records and then drops the rectangle.
void CBasedMainFrame::ToggleFullScreen()
{
    // A frame may have no status bar window, so its handle is tested before it is asked or shown.
    BOOL bHaveStatusBar = m_wndStatusBar.m_hWnd != nullptr;
    if (!m_bFullScreen) {
        m_bStatusBarWasVisible = bHaveStatusBar && m_wndStatusBar.IsWindowVisible();
        if (m_bStatusBarWasVisible)
            ShowControlBar(&m_wndStatusBar, FALSE, FALSE);
        // Must be read before ModifyStyle removes WS_MAXIMIZE, the style IsZoomed reports on.
        m_bWasMaximized = IsZoomed() != FALSE;
        GetWindowRect(&m_rcBeforeFullScreen);
        m_bHaveFullScreenRect = true;
        // WS_BORDER and WS_DLGFRAME together make WS_CAPTION, which the way back adds again. The
        // window then reaches 4 pixels past each screen edge: on a 1920 by 1080 screen it is 1928
        // by 1088, placed at -4, -4.
        ModifyStyle(WS_MAXIMIZE | WS_BORDER | WS_DLGFRAME, 0);
        ::SetWindowPos(m_hWnd, nullptr, -4, -4, ::GetSystemMetrics(SM_CXSCREEN) + 8,
                       ::GetSystemMetrics(SM_CYSCREEN) + 8, SWP_NOZORDER | SWP_FRAMECHANGED);
        RecalcLayout();
        m_bFullScreen = true;
        return;
    }
    ModifyStyle(0, WS_CAPTION);
    if (m_bStatusBarWasVisible && bHaveStatusBar)
        ShowControlBar(&m_wndStatusBar, TRUE, FALSE);
    // a flag stored by an earlier run comes without a rectangle to go back to
    if (m_bHaveFullScreenRect) {
        // SetWindowPos takes a width and height, so they are derived from the saved edges.
        // SWP_FRAMECHANGED makes the restored caption take effect.
        const RECT& r = m_rcBeforeFullScreen;
        ::SetWindowPos(m_hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_FRAMECHANGED);
    } else {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
    }
    RecalcLayout();
    // The caption styles alone do not bring back WS_MAXIMIZE, so the window is maximized again
    // explicitly.
    if (m_bWasMaximized)
        ShowWindow(SW_MAXIMIZE);
    m_bFullScreen = false;
    m_bHaveFullScreenRect = false;
}

void CBasedMainFrame::OnFullScreen()
{
    ToggleFullScreen();
}

void CBasedMainFrame::OnUpdateFullScreen(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bFullScreen);
}

// ---- external tools ----

void CBasedMainFrame::OnUpdateExternalTools(CCmdUI* pCmdUI)
{
    // An update that comes without a menu has nothing to fill.
    if (!pCmdUI->m_hMenu || !g_pBasedApp)
        return;
    // the menu's own object (an owner-drawn menu keeps its rows' records in it)
    FillExternalToolsMenu(*CMenu::FromHandle(pCmdUI->m_hMenu), g_pBasedApp->m_aExternalTools);
}

void CBasedMainFrame::OnRunTool(UINT nID)
{
    // Command ids map to tools by offset: ID_EXTERNAL_TOOL_FIRST + 2 runs the tool at index 2.
    if (g_pBasedApp)
        g_pBasedApp->RunExternalTool((int)(nID - ID_EXTERNAL_TOOL_FIRST));
}

BOOL CBasedMainFrame::RunToolForKey(UINT nKey)
{
    if (!g_pBasedApp)
        return FALSE;
    // GetKeyState is negative while a key is down. The result uses the HOTKEYF bits so that it can
    // be compared directly with a tool's stored modifiers.
    WORD wDown = (::GetKeyState(VK_SHIFT) < 0 ? HOTKEYF_SHIFT : 0) | (::GetKeyState(VK_CONTROL) < 0 ? HOTKEYF_CONTROL : 0) |
                 (::GetKeyState(VK_MENU) < 0 ? HOTKEYF_ALT : 0);
    const CExternalToolArray& tools = g_pBasedApp->m_aExternalTools;
    for (int i = 0; i < tools.GetSize(); ++i) {
        const CExternalTool* pTool = tools[i];
        // Drops other flag bits, such as HOTKEYF_EXT, that would spoil the comparison.
        WORD wWanted = pTool->m_wModifiers & (HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT);
        // The modifiers must match exactly: a tool on Ctrl+F5 does not start with Ctrl+Shift+F5.
        // Key code 0 means the tool has no hot key.
        if (pTool->m_wKeyCode != 0 && pTool->m_wKeyCode == nKey && wWanted == wDown) {
            g_pBasedApp->RunExternalTool(i);
            return TRUE;
        }
    }
    return FALSE;
}

void CBasedMainFrame::OnSupport()
{
    if (g_pBasedApp)
        ::ShellExecuteA(m_hWnd, "open", g_pBasedApp->GetHomePageUrl(), nullptr, nullptr, SW_SHOW);
}

void CBasedMainFrame::OnFileProperties()
{
    CDocument* pDoc = GetActiveDocument();
    if (!pDoc)
        return;
    // The shell's property sheet needs a file on disk, which an untitled document does not have.
    if (pDoc->GetPathName().IsEmpty()) {
        ShowWarning("Now document not saved to disk.", "Warning");
        return;
    }
    SHELLEXECUTEINFOA sei = { sizeof(sei) };
    // The "properties" verb comes from the shell's context menu handlers, not from a file
    // association, and ShellExecuteEx reaches those only with this flag.
    sei.fMask = SEE_MASK_INVOKEIDLIST;
    sei.hwnd = m_hWnd;
    sei.lpVerb = "properties";
    sei.lpFile = pDoc->GetPathName();
    sei.nShow = SW_SHOW;
    ::ShellExecuteExA(&sei);
}

// ---- messages ----

BOOL CBasedMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // Makes the tooltip window again if it is missing, so that the relay below has a window to
    // work with.
    if (!m_tooltip.m_hWnd)
        m_tooltip.Create(this, TRUE);
    // Relayed first, so the tooltip also sees the keys that a tool's hot key consumes below.
    m_tooltip.RelayEvent(pMsg);
    // Alt with a key arrives as a system key
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && RunToolForKey((UINT)pMsg->wParam))
        return TRUE;
    // Reached only when no tool took the key, so a tool's hot key wins over the frame's own
    // handling of the same key.
    return CFrameWnd::PreTranslateMessage(pMsg);
}

LRESULT CBasedMainFrame::OnEnterIdle(WPARAM wParam, LPARAM lParam)
{
    // WM_ENTERIDLE reaches the owner while a menu or modal dialog waits for input; wParam tells
    // which of the two, and lParam is the handle of its window. The tooltip is told, and the
    // message then gets its default handling.
    m_tooltip.OnEnterIdle((UINT)wParam, CWnd::FromHandle((HWND)lParam));
    return Default();
}
