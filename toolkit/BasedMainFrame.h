#pragma once
// CBasedMainFrame: the reusable base of the main window: remembered size and state, the
// tray icon and hiding to it, always on top, full screen, the owner-drawn main menu, the
// Tools menu of external tools with their hot keys, and the HTML tooltip relay.
#include "framework/FrameWnd.h"
#include "framework/ImageList.h"
#include "framework/StatusBar.h"
#include "toolkit/BCMenu.h"
#include "toolkit/ChevBar.h"
#include "toolkit/SystemTray.h"
#include "toolkit/ToolBarEx.h"
#include "tooltip/PPToolTip.h"
#include <memory>

class CProgressBar;

class CBasedMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CBasedMainFrame)
public:
    enum {
        ID_EXTERNAL_TOOLS = 32833,
        ID_SUPPORT = 38000,
        ID_FULL_SCREEN = 38001,
        ID_FILE_PROPERTIES = 33024,
        WM_TRAY_NOTIFY = WM_USER + 4096,
        kMainMenu = 105,       // the main menu, and the main toolbar of the same id
        kToolbarBitmap = 146,  // the main toolbar's images
        kTrayIcon = 108,       // the tray icon, and the tray menu of the same id
    };

    CBasedMainFrame();
    ~CBasedMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Menu 105 with the images of toolbars 105, 119 and 261; the caller owns the handle.
    virtual HMENU LoadOwnerDrawnMenu();

    BOOL IsFullScreen() const { return m_bFullScreen; }
    static BOOL IsTopmostSet();
    // The icon size of the frame's owner-drawn menus, one for the whole program (32 until a
    // frame sets its own); the dialogs' context menus take it too. Setting it sets the menus'.
    static int GetMenuIconSize() { return s_nMenuIconSize; }
    static void SetMenuIconSize(int nSize);

    // After a minimize: the shown note back into the document, which goes to its file when
    // "m_bAutoSaveByMinimize" is set.
    void SaveAfterMinimize();
    void OnMove(int x, int y);
    void OnDestroy();
    void OnFileProperties();

    // Greys or enables the item of the window's menu with that command id.
    void EnableMenuItemById(UINT nID, BOOL bEnable);
    // The window is a view or lies inside one.
    static BOOL IsInView(CWnd* pWnd);

    CChevBar m_wndReBar;
    BCMenu m_menu;
    CStatusBar m_wndStatusBar;
    CToolBarEx m_wndToolBar;  // the main toolbar
    CImageList m_imgToolbar, m_imgToolbar2;
    int m_nToolbarImageCount = 24;
    int m_nToolbarImageSize = 32;
    COLORREF m_crToolbarImageKey = 0xC0C0C0;
    CPPToolTip m_tooltip;
    CSystemTray m_TrayIcon;
    // Load and save progress in the status bar; made once by the frame that has a status bar.
    std::unique_ptr<CProgressBar> m_pProgress;

protected:
    static int s_nMenuIconSize;
    bool m_bFullScreen = false;
    bool m_bStatusBarWasVisible = false;
    bool m_bWasMaximized = false;
    bool m_bHaveFullScreenRect = false;
    RECT m_rcBeforeFullScreen = {};

    // The current view writes its note back into the document; the note keeper fills it in.
    virtual void StoreActiveViewContent() {}
    // Hides the window; the tray icon stays.
    void HideApplication();
    // Runs the first tool whose hot key is this key with these modifiers down.
    BOOL RunToolForKey(UINT nKey);
    void ToggleFullScreen();
    // The parts of window creation every main frame shares: the tray icon (icon 108, the
    // application's title), the hidden load and save progress, the stored "Topmost".
    void CreateTrayIcon();
    void CreateProgressWindow(const CString& strLabel);
    void ApplyTopmost();

    // The main toolbar from toolbar 105 with the images of bitmap 146, then the shared parts.
    int OnCreate(LPCREATESTRUCT lpcs);
    // Outside the views: submenu 1 of menu 105 at the point.
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnTrayNotification(WPARAM wParam, LPARAM lParam);
    void OnTrayShow();
    void OnTrayMinimize();
    void OnAlwaysOnTop();
    void OnUpdateAlwaysOnTop(CCmdUI* pCmdUI);
    void OnFullScreen();
    void OnUpdateFullScreen(CCmdUI* pCmdUI);
    void OnUpdateExternalTools(CCmdUI* pCmdUI);
    void OnRunTool(UINT nID);
    void OnSupport();
    LRESULT OnEnterIdle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
