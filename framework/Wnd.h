/*
 * Declares the framework's window object, the message-map entries for window messages and the
 * functions that tie an object to a handle. Creation arms AfxHookWindowCreate, after which
 * AfxWndProc feeds WindowProc; a derived class joins in by overriding the virtual steps or by
 * listing ON_WM_xxx entries in its map. Each entry pairs a member function with a dispatcher from
 * afx_wnd_dispatch, and the two must agree on the signature. Reflected entries sit in the same map
 * under numbers shifted by WM_REFLECT_BASE and let a control answer what Windows sends to its
 * parent. The thin wrappers act directly on m_hWnd and need an attached window.
 */
#pragma once
// CWnd: a C++ object attached to a window handle, with message-map dispatch.
#include <windows.h>
#include <shellapi.h>
#include <oaidl.h>
#include "framework/CmdTarget.h"
#include "framework/String.h"
#include "framework/Types.h"

#ifndef WM_CTLCOLOR
// Serves as a map key: OnWndMsg and ReflectChildNotify replace the seven separate numbers by it
// before they search for an entry.
#define WM_CTLCOLOR 0x0019  // the one message number every WM_CTLCOLORxxx is mapped under
#endif

class CDC;
class CMenu;
class CScrollBar;
class COleControlContainer;
class COleControlSite;

// Object and window have separate lifetimes. Destroying the window detaches the object, while
// destroying a permanently attached object also destroys its window. A temporary object only
// borrows the handle.
class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    // Null while no window is attached. Use Attach and Detach to change it: a handle assigned
    // directly is missing from the handle map, and AfxWndProc then finds no object for its
    // messages.
    HWND m_hWnd = nullptr;

    CWnd() = default;
    ~CWnd() override;
    // A copy would share the handle and the control pointers without being the mapped object, and
    // its destructor would close the same control a second time.
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    operator HWND() const { return this ? m_hWnd : nullptr; }
    HWND GetSafeHwnd() const { return this ? m_hWnd : nullptr; }

    // The object attached to a handle; FromHandle makes a temporary one when none is,
    // which lives until the next idle time.
    static CWnd* FromHandle(HWND hWnd);
    // Finds only objects linked by Attach. Dispatch relies on this to decide whether a window has
    // an object at all.
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Frees the temporary objects, so a pointer from FromHandle must not be stored in a member;
    // keep the HWND instead.
    static void DeleteTempMap();
    BOOL Attach(HWND hWnd);
    // Hands the window over to the caller, who then has to see to its destruction.
    HWND Detach();
    // Routes an existing control's messages through this object.
    BOOL SubclassWindow(HWND hWnd);
    // FALSE both when the parent has no child with the id and when this object already has a
    // window.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // The returned handle is still a live window, now running its earlier procedure again.
    HWND UnsubclassWindow();

    // pContext reaches the WM_CREATE handler as lpCreateParams of its CREATESTRUCT.
    virtual BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    // Create and the RECT form both end here. A derived class that overrides this form hides the
    // other one, so it needs a using declaration to keep both callable.
    virtual BOOL CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName,
                          DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                          HMENU nIDorHMenu, void* lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName,
                  DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, void* lpParam = nullptr);
    // Do not touch the object after this call if its class deletes itself in PostNcDestroy.
    virtual BOOL DestroyWindow();

    // The message flow: WindowProc -> OnWndMsg (message map) -> DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE means that the message is finished and *pResult is the reply; FALSE passes it on to
    // DefWindowProc.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE means that the message was consumed and must not be translated or dispatched any more.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // The place to change class, style, position or size before the window exists. Returning FALSE
    // cancels the creation, and CreateEx then fails.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // The handle is already valid here, but messages do not yet reach the object. For a window
    // being created this comes before WM_CREATE.
    virtual void PreSubclassWindow() {}
    // Grows a client rectangle by the window's borders (its style's non-client parts).
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);
    // The last call that AfxWndProc makes on the object, with the handle already detached. An
    // object made with new can delete itself here but not in an earlier handler, because
    // AfxWndProc goes on using it until this point.
    virtual void PostNcDestroy() {}
    // TRUE when the command was dealt with, which includes a disabled menu command that was
    // ignored.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A control gets its own notifications back first; TRUE when it handled them.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The map lookup behind OnChildNotify. An override of OnChildNotify can call it to keep the
    // reflected map entries working.
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Runs the platform's handling of the message being dispatched now.
    LRESULT Default();
    // Points to shared storage that the next dispatched message overwrites; copy the structure to
    // keep it.
    static const MSG* GetCurrentMessage();

    // Thin wrappers.
    LRESULT SendMessage(UINT m, WPARAM w = 0, LPARAM l = 0) const { return ::SendMessageA(m_hWnd, m, w, l); }
    // Returns before the message is handled, so anything lParam points to has to outlive the
    // caller.
    BOOL PostMessage(UINT m, WPARAM w = 0, LPARAM l = 0) const { return ::PostMessageA(m_hWnd, m, w, l); }
    // The result tells whether the window was visible before, not whether the call worked.
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    // Only marks the client area as dirty. Painting follows with the next WM_PAINT, or at once
    // through UpdateWindow.
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT r, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, r, bErase); }
    // With the default flags the window is erased and painted before the call returns, unlike
    // Invalidate.
    BOOL RedrawWindow(LPCRECT r = nullptr, HRGN rgn = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    { return ::RedrawWindow(m_hWnd, r, rgn, flags); }
    // An OLE control moves through its site.
    void MoveWindow(int x, int y, int w, int h, BOOL bRepaint = TRUE);
    // Takes corners, not a size: (5, 5, 55, 25) means 50 wide and 20 high. For a child they are in
    // the parent's client coordinates.
    void MoveWindow(LPCRECT r, BOOL bRepaint = TRUE) { MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint); }
    BOOL SetWindowPos(const CWnd* pAfter, int x, int y, int cx, int cy, UINT flags);
    // The left and top values are always 0, so right and bottom are the width and height.
    void GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
    // Gives screen coordinates even for a child; convert them with the parent's ScreenToClient
    // before passing them to MoveWindow.
    void GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
    void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
    void ClientToScreen(LPRECT r) const;
    void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
    void ScreenToClient(LPRECT r) const;
    void SetWindowText(const char* s) { ::SetWindowTextA(m_hWnd, s); }
    void GetWindowText(CString& s) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    void SetDlgItemText(int nID, const char* s) { ::SetDlgItemTextA(m_hWnd, nID, s); }
    int GetDlgItemText(int nID, CString& s) const;
    // bSigned decides how the bits are printed: 0xFFFFFFFF shows as -1 with TRUE and as 4294967295
    // with FALSE.
    void SetDlgItemInt(int nID, UINT v, BOOL bSigned = TRUE) { ::SetDlgItemInt(m_hWnd, nID, v, bSigned); }
    // 0 is a valid number as well as the failure result, and only *pTrans tells them apart. With
    // bSigned a negative value comes back as a UINT and has to be cast to int.
    UINT GetDlgItemInt(int nID, BOOL* pTrans = nullptr, BOOL bSigned = TRUE) const
    { return ::GetDlgItemInt(m_hWnd, nID, pTrans, bSigned); }
    void CheckDlgButton(int nID, UINT nCheck) { ::CheckDlgButton(m_hWnd, nID, nCheck); }
    // A three-state box can also return BST_INDETERMINATE (2), so compare with BST_CHECKED instead
    // of testing for nonzero.
    UINT IsDlgButtonChecked(int nID) const { return ::IsDlgButtonChecked(m_hWnd, nID); }
    CWnd* GetDlgItem(int nID) const;
    // The first window with the id among all descendants (only objects, bOnlyPerm).
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    // Follows parents, not owners: a control in a dialog gives the dialog, not the frame that owns
    // the dialog.
    CWnd* GetTopLevelParent() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    // The result is nonzero if the window was disabled before, which is not a success code.
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    // False also when a parent is hidden, although the window itself has WS_VISIBLE. A window
    // covered by others still counts as visible.
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    // Counts indirect descendants too, but not the window itself.
    BOOL IsChild(const CWnd* p) const { return p && ::IsChild(m_hWnd, p->m_hWnd); }
    DWORD GetStyle() const { return (DWORD)::GetWindowLongPtrA(m_hWnd, GWL_STYLE); }
    DWORD GetExStyle() const { return (DWORD)::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE); }
    // nFlags takes extra SWP_xxx flags for a SetWindowPos call; 0 skips that call. FALSE means
    // that the style already had the requested bits.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
    // Returns the previous position. It moves only the scroll box; the contents have to be
    // scrolled separately.
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    // An id already in use on this window replaces that timer. Without proc the ticks arrive as
    // WM_TIMER.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC proc = nullptr)
    { return ::SetTimer(m_hWnd, nIDEvent, nElapse, proc); }
    // A WM_TIMER already waiting in the queue is not removed, so one more tick can follow.
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    void DragAcceptFiles(BOOL bAccept = TRUE);
    HMENU GetMenuHandle() const { return ::GetMenu(m_hWnd); }
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    // Needed after the menu bar has been changed, since Windows does not redraw it by itself.
    void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    // Returns the window that had the capture before. The capture lasts until ReleaseCapture or
    // until another window takes it.
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    // Without lpRect the whole client area moves, child windows included.
    void ScrollWindow(int dx, int dy, LPCRECT lpRect = nullptr, LPCRECT lpClip = nullptr)
    { ::ScrollWindow(m_hWnd, dx, dy, lpRect, lpClip); }
    // Returns the icon that was set before. The window does not take ownership of either one, so
    // the caller frees icons it has created.
    HICON SetIcon(HICON hIcon, BOOL bBig) { return (HICON)SendMessage(WM_SETICON, bBig, (LPARAM)hIcon); }
    // The control keeps only the handle, so the font must live as long as the control uses it.
    void SetFont(HFONT hFont, BOOL bRedraw = TRUE) { SendMessage(WM_SETFONT, (WPARAM)hFont, bRedraw); }
    // Null means that the control draws with the system font.
    HFONT GetFontHandle() const { return (HFONT)SendMessage(WM_GETFONT); }
    // Contexts of the client area or the whole window, given back with ReleaseDC.
    CDC* GetDC();
    CDC* GetWindowDC();
    // Has to be called on the window the context came from, because Windows releases it against
    // that handle.
    int ReleaseDC(CDC* pDC);
    // Windows rejects the call unless length holds the structure's size, so it is filled in here.
    BOOL GetWindowPlacement(WINDOWPLACEMENT* p) const { p->length = sizeof(*p); return ::GetWindowPlacement(m_hWnd, p); }
    // The structure is const and is passed as it stands, so the caller must have set length, for
    // instance by reading the placement first.
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* p) { return ::SetWindowPlacement(m_hWnd, p); }
    int MessageBox(const char* lpszText, const char* lpszCaption = nullptr, UINT nType = MB_OK);
    static CWnd* GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
    static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
    // Sends the message to every descendant window (bDeep) or to the direct children.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);
    // Routes WM_IDLEUPDATECMDUI-style updates to child controls that command ids name.
    virtual void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // OLE controls. CreateControl makes the control of the class id in place over the
    // rectangle of the parent and attaches this object to its window; the parent's
    // CreateControlSite, else the module's control-container manager, makes the site.
    BOOL CreateControl(REFCLSID clsid, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID);
    // The control this window is (no reference added); null for a plain window.
    IUnknown* GetControlUnknown() const;
    // A site of the window's own for a new control (*ppSite null: the manager makes it).
    virtual BOOL CreateControlSite(COleControlContainer* pContainer, COleControlSite** ppSite, UINT nID,
                                   REFCLSID clsid);
    // An ambient property a contained control asks for; FALSE leaves it to the site.
    virtual BOOL OnAmbientProperty(COleControlSite* pSite, DISPID dispid, VARIANT* pvar);
    // An event a contained control fired.
    virtual void OnControlEvent(UINT nCtrlID, DISPID dispid, DISPPARAMS* pParams);
    // When this is set, DestroyWindow and the destructor close the control through the site and do
    // not destroy the window directly.
    COleControlSite* m_pCtrlSite = nullptr;       // the site of the control this window is
    COleControlContainer* m_pCtrlCont = nullptr;  // the controls this window holds, one reference
    // Closes the controls the window holds and lets go of their container.
    void DestroyControlContainer();

protected:
    // Null sends unhandled messages to DefWindowProcA. It must never hold AfxWndProc, which would
    // call itself.
    WNDPROC m_pfnSuper = nullptr;  // the window's own procedure when it was subclassed
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    // Needs access to m_pfnSuper, which it fills in when it replaces the procedure of a new
    // window.
    friend LRESULT CALLBACK AfxCbtFilterHook(int, WPARAM, LPARAM);

public:
    // Default handlers: each runs the platform's handling of the current message.
    int OnCreate(LPCREATESTRUCT);
    // These handlers are not virtual. A derived function of the same name only hides this one and
    // runs only if the derived class also lists the ON_WM_xxx entry.
    void OnDestroy();
    void OnNcDestroy();
    void OnClose();
    // An override has to validate the window with BeginPaint and EndPaint or call this version,
    // otherwise WM_PAINT keeps coming.
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnTimer(UINT_PTR nIDEvent);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The point is in client coordinates and may be negative while the mouse is captured.
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    // pt is in screen coordinates here, unlike the point of the button and move handlers.
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // pos is in screen coordinates, or (-1, -1) when the menu was asked for from the keyboard.
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    // Fill in the structure in place. It can arrive before WM_CREATE, so the handler must not
    // depend on anything OnCreate sets up.
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnSysCommand(UINT nID, LPARAM lParam);
    // A handler that takes the files itself has to release hDropInfo with DragFinish.
    void OnDropFiles(HDROP hDropInfo);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2);
    void OnDrawClipboard();
    void OnChangeCbChain(HWND hWndRemove, HWND hWndAfter);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Takes screen coordinates and returns an HTxxx code, which decides how Windows treats the
    // mouse at that spot.
    LRESULT OnNcHitTest(CPoint point);
    void OnEnable(BOOL bEnable);
    void OnCaptureChanged(CWnd* pWnd);
    // Nonzero tells Windows that the background is done; with 0 it remains marked for erasing.
    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnNcPaint();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    // The non-client handlers get the hit-test code in place of key flags, and their point is in
    // screen coordinates.
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcLButtonUp(UINT nHitTest, CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnSettingChange(UINT uFlags, const char* lpszSection);
    void OnCancelMode();
    void OnSysColorChange();
    UINT OnGetDlgCode();
    void OnMouseLeave();
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnMButtonUp(UINT nFlags, CPoint point);

protected:
    DECLARE_MESSAGE_MAP()
};

// ---- message-map entries for window messages ----
namespace afx_wnd_dispatch {
// Spells out the shared dispatcher signature. A new dispatcher needs both a name in this list and
// a definition in Wnd.cpp.
#define AFX_WND_DISPATCHER(name) LRESULT name(CCmdTarget*, AFX_PMSG, UINT, WPARAM, LPARAM);
AFX_WND_DISPATCHER(Create) AFX_WND_DISPATCHER(Void) AFX_WND_DISPATCHER(Size) AFX_WND_DISPATCHER(Move)
AFX_WND_DISPATCHER(Timer) AFX_WND_DISPATCHER(FocusWnd) AFX_WND_DISPATCHER(Key) AFX_WND_DISPATCHER(Mouse)
AFX_WND_DISPATCHER(Wheel) AFX_WND_DISPATCHER(ContextMenu) AFX_WND_DISPATCHER(SetCursor)
AFX_WND_DISPATCHER(Activate) AFX_WND_DISPATCHER(ActivateApp) AFX_WND_DISPATCHER(ShowWindow)
AFX_WND_DISPATCHER(MinMaxInfo) AFX_WND_DISPATCHER(SysCommand) AFX_WND_DISPATCHER(DropFiles)
AFX_WND_DISPATCHER(InitMenuPopup) AFX_WND_DISPATCHER(MeasureItem) AFX_WND_DISPATCHER(DrawItem)
AFX_WND_DISPATCHER(MenuChar) AFX_WND_DISPATCHER(HotKey) AFX_WND_DISPATCHER(ChangeCbChain)
AFX_WND_DISPATCHER(WindowPosChanged) AFX_WND_DISPATCHER(Sizing) AFX_WND_DISPATCHER(Scroll)
AFX_WND_DISPATCHER(NcHitTest) AFX_WND_DISPATCHER(Enable) AFX_WND_DISPATCHER(EraseBkgnd)
AFX_WND_DISPATCHER(CtlColor) AFX_WND_DISPATCHER(CtlColorReflect) AFX_WND_DISPATCHER(DrawItemReflect)
AFX_WND_DISPATCHER(MeasureItemReflect) AFX_WND_DISPATCHER(NcCalcSize) AFX_WND_DISPATCHER(MouseActivate)
AFX_WND_DISPATCHER(SettingChange) AFX_WND_DISPATCHER(UintVoid)
#undef AFX_WND_DISPATCHER
}

// The static_cast makes the compiler reject a handler whose signature differs from the one its
// dispatcher will cast back to; the outer cast then drops the type so that all entries fit one
// table. The three zeros match the zero code and id with which OnWndMsg searches.
#define AFX_WND_ENTRY(message, dispatcher, signature, memberFxn) \
    { (UINT)(message), 0, 0, 0, &afx_wnd_dispatch::dispatcher, \
      (AFX_PMSG)static_cast<signature>(&ThisClass::memberFxn) },

// A handler returning -1 makes the window creation fail; 0 lets it continue.
#define ON_WM_CREATE() AFX_WND_ENTRY(WM_CREATE, Create, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() AFX_WND_ENTRY(WM_DESTROY, Void, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY() AFX_WND_ENTRY(WM_NCDESTROY, Void, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_CLOSE() AFX_WND_ENTRY(WM_CLOSE, Void, void (CWnd::*)(), OnClose)
#define ON_WM_PAINT() AFX_WND_ENTRY(WM_PAINT, Void, void (CWnd::*)(), OnPaint)
#define ON_WM_SIZE() AFX_WND_ENTRY(WM_SIZE, Size, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() AFX_WND_ENTRY(WM_MOVE, Move, void (CWnd::*)(int, int), OnMove)
#define ON_WM_TIMER() AFX_WND_ENTRY(WM_TIMER, Timer, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_SETFOCUS() AFX_WND_ENTRY(WM_SETFOCUS, FocusWnd, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WND_ENTRY(WM_KILLFOCUS, FocusWnd, void (CWnd::*)(CWnd*), OnKillFocus)
// Shares the focus dispatcher, which reads the window from lParam for this one message.
#define ON_WM_CAPTURECHANGED() AFX_WND_ENTRY(WM_CAPTURECHANGED, FocusWnd, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_KEYDOWN() AFX_WND_ENTRY(WM_KEYDOWN, Key, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_WND_ENTRY(WM_KEYUP, Key, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_WND_ENTRY(WM_CHAR, Key, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSKEYDOWN() AFX_WND_ENTRY(WM_SYSKEYDOWN, Key, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_LBUTTONDOWN() AFX_WND_ENTRY(WM_LBUTTONDOWN, Mouse, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WND_ENTRY(WM_LBUTTONUP, Mouse, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
// Sent only to windows whose class has CS_DBLCLKS, which the default class from PreCreateWindow
// has. The second press then arrives as this message instead of another WM_LBUTTONDOWN.
#define ON_WM_LBUTTONDBLCLK() AFX_WND_ENTRY(WM_LBUTTONDBLCLK, Mouse, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WND_ENTRY(WM_RBUTTONDOWN, Mouse, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WND_ENTRY(WM_RBUTTONUP, Mouse, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_MOUSEMOVE() AFX_WND_ENTRY(WM_MOUSEMOVE, Mouse, void (CWnd::*)(UINT, CPoint), OnMouseMove)
// Uses its own dispatcher because wParam packs the key flags and the signed distance together.
#define ON_WM_MOUSEWHEEL() AFX_WND_ENTRY(WM_MOUSEWHEEL, Wheel, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_CONTEXTMENU() AFX_WND_ENTRY(WM_CONTEXTMENU, ContextMenu, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_SETCURSOR() AFX_WND_ENTRY(WM_SETCURSOR, SetCursor, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_ACTIVATE() AFX_WND_ENTRY(WM_ACTIVATE, Activate, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_ACTIVATEAPP() AFX_WND_ENTRY(WM_ACTIVATEAPP, ActivateApp, void (CWnd::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_SHOWWINDOW() AFX_WND_ENTRY(WM_SHOWWINDOW, ShowWindow, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_GETMINMAXINFO() AFX_WND_ENTRY(WM_GETMINMAXINFO, MinMaxInfo, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
// Mask nID with 0xFFF0 before comparing it with an SC_xxx constant.
#define ON_WM_SYSCOMMAND() AFX_WND_ENTRY(WM_SYSCOMMAND, SysCommand, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_DROPFILES() AFX_WND_ENTRY(WM_DROPFILES, DropFiles, void (CWnd::*)(HDROP), OnDropFiles)
#define ON_WM_INITMENUPOPUP() AFX_WND_ENTRY(WM_INITMENUPOPUP, InitMenuPopup, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_MEASUREITEM() AFX_WND_ENTRY(WM_MEASUREITEM, MeasureItem, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
// Belongs in the parent's map. It is reached for menu items that the menu code leaves alone and
// for controls that do not handle the reflected message themselves.
#define ON_WM_DRAWITEM() AFX_WND_ENTRY(WM_DRAWITEM, DrawItem, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MENUCHAR() AFX_WND_ENTRY(WM_MENUCHAR, MenuChar, LRESULT (CWnd::*)(UINT, UINT, CMenu*), OnMenuChar)
#define ON_WM_HOTKEY() AFX_WND_ENTRY(WM_HOTKEY, HotKey, void (CWnd::*)(UINT, UINT, UINT), OnHotKey)
#define ON_WM_DRAWCLIPBOARD() AFX_WND_ENTRY(WM_DRAWCLIPBOARD, Void, void (CWnd::*)(), OnDrawClipboard)
#define ON_WM_CHANGECBCHAIN() AFX_WND_ENTRY(WM_CHANGECBCHAIN, ChangeCbChain, void (CWnd::*)(HWND, HWND), OnChangeCbChain)
#define ON_WM_WINDOWPOSCHANGED() AFX_WND_ENTRY(WM_WINDOWPOSCHANGED, WindowPosChanged, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_SIZING() AFX_WND_ENTRY(WM_SIZING, Sizing, void (CWnd::*)(UINT, LPRECT), OnSizing)
// The same dispatcher serves both directions; only the entry tells the handlers apart.
#define ON_WM_HSCROLL() AFX_WND_ENTRY(WM_HSCROLL, Scroll, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() AFX_WND_ENTRY(WM_VSCROLL, Scroll, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_NCHITTEST() AFX_WND_ENTRY(WM_NCHITTEST, NcHitTest, LRESULT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_ENABLE() AFX_WND_ENTRY(WM_ENABLE, Enable, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_ERASEBKGND() AFX_WND_ENTRY(WM_ERASEBKGND, EraseBkgnd, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
// Every WM_CTLCOLORxxx reaches this one handler; nCtlColor is CTLCOLOR_BTN, CTLCOLOR_EDIT...
#define ON_WM_CTLCOLOR() AFX_WND_ENTRY(WM_CTLCOLOR, CtlColor, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_NCPAINT() AFX_WND_ENTRY(WM_NCPAINT, Void, void (CWnd::*)(), OnNcPaint)
#define ON_WM_NCCALCSIZE() AFX_WND_ENTRY(WM_NCCALCSIZE, NcCalcSize, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
#define ON_WM_NCLBUTTONDOWN() AFX_WND_ENTRY(WM_NCLBUTTONDOWN, Mouse, void (CWnd::*)(UINT, CPoint), OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_WND_ENTRY(WM_NCLBUTTONUP, Mouse, void (CWnd::*)(UINT, CPoint), OnNcLButtonUp)
#define ON_WM_NCMOUSEMOVE() AFX_WND_ENTRY(WM_NCMOUSEMOVE, Mouse, void (CWnd::*)(UINT, CPoint), OnNcMouseMove)
#define ON_WM_MOUSEACTIVATE() AFX_WND_ENTRY(WM_MOUSEACTIVATE, MouseActivate, int (CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_SETTINGCHANGE() AFX_WND_ENTRY(WM_SETTINGCHANGE, SettingChange, void (CWnd::*)(UINT, const char*), OnSettingChange)
#define ON_WM_CANCELMODE() AFX_WND_ENTRY(WM_CANCELMODE, Void, void (CWnd::*)(), OnCancelMode)
#define ON_WM_SYSCOLORCHANGE() AFX_WND_ENTRY(WM_SYSCOLORCHANGE, Void, void (CWnd::*)(), OnSysColorChange)
// The reply goes back to Windows as DLGC_xxx flags and decides which keys a dialog leaves to the
// control.
#define ON_WM_GETDLGCODE() AFX_WND_ENTRY(WM_GETDLGCODE, UintVoid, UINT (CWnd::*)(), OnGetDlgCode)
// Comes only after TrackMouseEvent(TME_LEAVE).
#define ON_WM_MOUSELEAVE() AFX_WND_ENTRY(WM_MOUSELEAVE, Void, void (CWnd::*)(), OnMouseLeave)
#define ON_WM_RBUTTONDBLCLK() AFX_WND_ENTRY(WM_RBUTTONDBLCLK, Mouse, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_WND_ENTRY(WM_MBUTTONDOWN, Mouse, void (CWnd::*)(UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_WND_ENTRY(WM_MBUTTONUP, Mouse, void (CWnd::*)(UINT, CPoint), OnMButtonUp)

// Entries a control uses to receive its own notifications back from its parent.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    { WM_REFLECT_BASE + WM_COMMAND, (UINT)(wNotifyCode), 0, 0, &afx_dispatch::Void, \
      (AFX_PMSG)static_cast<void (CCmdTarget::*)()>(&ThisClass::memberFxn) },
// The inner cast selects the member with the (NMHDR*, LRESULT*) signature and the outer one
// converts it to the common notification type. The code is stored in full, so NM_CLICK (-2)
// becomes 0xFFFFFFFE and equals the code in the header.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    { WM_REFLECT_BASE + WM_NOTIFY, (UINT)(wNotifyCode), 0, 0, &afx_dispatch::Notify, \
      (AFX_PMSG)static_cast<AFX_PMSG_NOTIFY>(static_cast<void (ThisClass::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn)) },

// A control's own WM_CTLCOLORxxx from its parent: HBRUSH CtlColor(CDC*, UINT nCtlColor).
// A null brush leaves the message to the parent.
#define ON_WM_CTLCOLOR_REFLECT() \
    { WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, &afx_wnd_dispatch::CtlColorReflect, \
      (AFX_PMSG)static_cast<HBRUSH (CWnd::*)(CDC*, UINT)>(&ThisClass::CtlColor) },
// An owner-drawn control's own WM_DRAWITEM / WM_MEASUREITEM: void DrawItem(LPDRAWITEMSTRUCT),
// void MeasureItem(LPMEASUREITEMSTRUCT).
#define ON_WM_DRAWITEM_REFLECT() \
    { WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, &afx_wnd_dispatch::DrawItemReflect, \
      (AFX_PMSG)static_cast<void (CWnd::*)(LPDRAWITEMSTRUCT)>(&ThisClass::DrawItem) },
// The dispatcher answers TRUE for the control, so the parent's OnMeasureItem is not called for it.
#define ON_WM_MEASUREITEM_REFLECT() \
    { WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0, &afx_wnd_dispatch::MeasureItemReflect, \
      (AFX_PMSG)static_cast<void (CWnd::*)(LPMEASUREITEMSTRUCT)>(&ThisClass::MeasureItem) },

// The window procedure of every window that has a CWnd.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The next window created on this thread is attached to pWnd (its procedure is subclassed
// before its first message). Used by CreateEx and by dialog creation.
void AfxHookWindowCreate(CWnd* pWnd);
// Call it straight after the creation call, successful or not. It returns true if a window took
// the object and otherwise withdraws the object, so that a later window cannot get it.
bool AfxUnhookWindowCreate();
// Whether the keyboard focus is on the window or on a window within it.
BOOL AfxHasFocusWithin(HWND hWnd);
// Registers (once) and returns a window class with the given styles, cursor, brush and icon.
const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);
