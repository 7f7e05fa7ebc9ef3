#pragma once
// CFrameWnd: a top-level window with a menu, accelerators and a view.
#include "framework/ByteArray.h"
#include "framework/ControlBar.h"
#include "framework/PtrList.h"
#include "framework/StringArray.h"
#include "framework/View.h"
#include "framework/Wnd.h"

class CDocument;
class CControlBar;
class CDockBar;
class CCmdUI;

// The frame adds the document's title to its caption.
const DWORD FWS_ADDTOTITLE = 0x00008000L;

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;

    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    BOOL m_bAutoMenuEnable = TRUE;
    CString m_strTitle;
    UINT m_nIDHelp = 0;

    // Creates the frame from a resource id: its menu, accelerators, icon and title string.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, const char* lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    CView* GetActiveView() const { return m_pViewActive; }
    virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual void ActivateFrame(int nCmdShow = -1);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    HACCEL GetDefaultAccelerator() const { return m_hAccelTable; }
    void SetTitle(const char* lpszTitle) { m_strTitle = lpszTitle; }
    const CString& GetTitle() const { return m_strTitle; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    // The frame does not clip its children: it erases only where none of them stands, or it
    // would paint over a view where a moved bar uncovered the frame. A transparent bar that
    // passes its erase up has its own area erased.
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSetFocus(CWnd* pOldWnd);
    // Deactivated, the frame keeps the window that has the keys; activated again (a box gone, the
    // user back from another program), it gives them back to it, else to the view.
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    // The floating bars go with the frame: none of their commands runs under a modal box.
    void OnEnable(BOOL bEnable);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    // Brings the rows of the menu up to date; TRUE when one of them (or of its sub-menus) is enabled.
    BOOL AnyRowEnabled(HMENU hMenu);
    void OnDropFiles(HDROP hDropInfo);
    // The files dropped on the window, opened one after another.
    virtual void OpenDroppedFiles(const CStringArray& files);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // TTN_NEEDTEXTA/W of a bar's tooltip: the tip of the command's string (FrameWndToolTips.cpp).
    void OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

    static const CRect rectDefault;

    // Control bars and docking (FrameWndDocking.cpp).
    CPtrList m_listControlBars;      // every bar whose layout this frame owns
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    CControlBar* GetControlBar(UINT nID);
    // The status bar (the descendant object with AFX_IDW_STATUS_BAR).
    CWnd* GetMessageBar() const { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }
    // Creates the dock bars of the sides named by CBRS_ALIGN_ bits.
    void EnableDocking(DWORD dwDockStyle);
    // Docks into the given dock bar (0: the first side the bar allows), at the row and
    // place of lpRect (screen) or on a new last row.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // Puts the bar into its own small frame at a screen point; CBRS_ALIGN_TOP floats it
    // horizontally, CBRS_ALIGN_LEFT vertically.
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // Bar state under the sections "<name>-Summary" and "<name>-Bar<n>" of the profile.
    void SaveBarState(const char* lpszProfileName) const;
    void LoadBarState(const char* lpszProfileName);
    // The visibility of the frame's bars as bytes (a count, then each bar's id and shown
    // flag), for options that keep a layout of their own.
    void SaveBarLayout(CByteArray& layout);
    // Shows or hides the bars the layout names; an empty or damaged layout changes nothing.
    void LoadBarLayout(const CByteArray& layout);
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    // ON_COMMAND_EX / ON_UPDATE_COMMAND_UI handlers for a bar's own id: toggle its visibility.
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    // The text of the status bar's first pane.
    void SetMessageText(const char* lpszText);

protected:
    CView* m_pViewActive = nullptr;
    DWORD m_dwCreateStyle = 0;
    CCreateContext* m_pCreateContext = nullptr;
    DWORD m_dwDockStyle = 0;
    BOOL m_bDelayedLayout = FALSE;
    BOOL m_bInRecalcLayout = FALSE;
    // Shown in front of a frame that came forward, its floating bars may stand behind it until
    // they are shown in front again.
    BOOL m_bFloatingBarsBehind = FALSE;
    HWND m_hWndFocusKept = nullptr;  // the frame's window that last had the keys
    void KeepFocus();
    BOOL GiveBackFocus();
    void ShowFloatingBars();
    // The shell's DDE conversation (FrameWndDde.cpp).
    LRESULT OnDDEInitiate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDDEExecute(WPARAM wParam, LPARAM lParam);
    LRESULT OnDDETerminate(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// Asks the frame's children to take their share of the client area (control bars),
// then lays the child with id nIDLeftOver (the view) over what is left.
struct AFX_SIZEPARENTPARAMS
{
    HDWP hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};
const UINT WM_SIZEPARENT = 0x0361;
void AfxRepositionBars(CWnd* pParent, UINT nIDLeftOver, LPRECT lpRectClient = nullptr);
