/*
 * Connects window handles to C++ objects and turns window messages into calls on them. A handle
 * map links each attached HWND to its object, and a thread hook makes that link while
 * CreateWindowExA is still running. AfxWndProc then looks up the object, records the message in
 * g_currentMsg and calls WindowProc, where OnWndMsg tries the command, reflection and message-map
 * routes before the previous window procedure gets its turn. Default() and the default handlers
 * replay the recorded message, so they make sense only during dispatch. WM_NCDESTROY breaks the
 * link, after which the object may delete itself.
 */
#include "framework/Wnd.h"
#include <shellapi.h>
#include <string>
#include <unordered_map>
#include "framework/CmdUI.h"
#include "framework/HandleMap.h"
#include "framework/DC.h"
#include "framework/Menu.h"
#include "framework/OleControlSite.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {
// Never destroyed: windows may still detach while static objects go away at exit.
CHandleMap<HWND, CWnd>& WndMap()
{
    static auto* map = new CHandleMap<HWND, CWnd>;
    return *map;
}
CWnd* g_pWndInit = nullptr;     // the object the next created window is attached to
// Set by the first AfxHookWindowCreate and then left installed; while g_pWndInit is null the hook
// lets windows pass untouched.
HHOOK g_hCbtHook = nullptr;
MSG g_currentMsg = {};          // the message being dispatched (saved across nesting)
}

// ---- handle maps ----

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return WndMap().LookupPermanent(hWnd);
}

// When the map has no object for the handle, the lambda builds one. It sets m_hWnd directly
// instead of calling Attach, so the temporary object never becomes the permanent owner of the
// window.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    return WndMap().FromHandle(hWnd, [](HWND h) {
        CWnd* temp = new CWnd;
        temp->m_hWnd = h;
        return temp;
    });
}

void CWnd::DeleteTempMap()
{
    // With the handle cleared, ~CWnd finds nothing to detach and does not reach back into the map
    // that is being emptied.
    WndMap().DeleteTemp([](CWnd* p) { p->m_hWnd = nullptr; });
}

BOOL CWnd::Attach(HWND hWnd)
{
    // An object holds one handle at a time. A second Attach fails and keeps the first link instead
    // of orphaning it.
    if (!hWnd || m_hWnd)
        return FALSE;
    m_hWnd = hWnd;
    WndMap().SetPermanent(hWnd, this);
    return TRUE;
}

// Breaks the link but leaves the window procedure alone. A window that still runs AfxWndProc then
// has no object, and its messages fall through to DefWindowProcA there; UnsubclassWindow is the
// call that also restores the procedure. Without a handle this does nothing and returns null.
HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (h)
        WndMap().RemoveHandle(h, this);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    // Runs after the object is attached but before its procedure is installed, so messages caused
    // in here still go to the control's old procedure.
    PreSubclassWindow();
    WNDPROC old = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
    // A window that already runs AfxWndProc must not have it stored as its previous procedure:
    // DefWindowProc would call AfxWndProc, which would dispatch to DefWindowProc again without
    // end.
    if (old != &AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND h = ::GetDlgItem(pParent->m_hWnd, nID);
    return h && SubclassWindow(h);
}

HWND CWnd::UnsubclassWindow()
{
    // Without a saved procedure there is nothing to put back, and only the link is removed.
    if (m_pfnSuper)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    m_pfnSuper = nullptr;
    return Detach();
}

// The derived part of the object is already gone here, so virtual calls reach CWnd's own versions.
// Messages sent by DestroyWindow therefore do not run a derived OnDestroy, and the empty
// CWnd::PostNcDestroy runs instead of one that would delete the object again. A class that needs
// those handlers has to destroy its window before its destructor ends.
CWnd::~CWnd()
{
    if (m_pCtrlSite)
        m_pCtrlSite->DestroyControl();
    if (m_pCtrlCont)
        DestroyControlContainer();
    // Only the permanently attached object takes the window down with it; a temporary object for
    // somebody else's window leaves it alone.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    // Does nothing if WM_NCDESTROY has already detached the object; it matters for a handle whose
    // window was gone before the check above.
    Detach();
}

// ---- creation ----

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    // HCBT_CREATEWND arrives before WM_NCCREATE, which is why the object can take part in the
    // whole creation sequence.
    if (code == HCBT_CREATEWND && g_pWndInit) {
        CWnd* pWnd = g_pWndInit;
        // Cleared before any other call, because a window created from within PreSubclassWindow
        // would otherwise be attached to this same object.
        g_pWndInit = nullptr;
        HWND hWnd = (HWND)wParam;
        pWnd->Attach(hWnd);
        pWnd->PreSubclassWindow();
        WNDPROC old = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
        if (old != &AfxWndProc)
            pWnd->m_pfnSuper = old;
    }
    // The next hook's answer is passed on, since a nonzero return for HCBT_CREATEWND makes Windows
    // cancel the new window.
    return ::CallNextHookEx(g_hCbtHook, code, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd)
{
    // The hook is limited to the calling thread, so windows created by other threads do not pass
    // through it.
    if (!g_hCbtHook)
        g_hCbtHook = ::SetWindowsHookExA(WH_CBT, &AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    g_pWndInit = pWnd;
}

bool AfxUnhookWindowCreate()
{
    // A null pointer means the hook has consumed the object, that is, a window was attached.
    // Clearing it afterwards disarms the hook if no window came.
    bool attached = g_pWndInit == nullptr;
    g_pWndInit = nullptr;
    return attached;
}

// The class name is built from all the arguments, so equal arguments give the same name and the
// class is registered on the first call only. The returned pointer refers to a string in the
// static map; unordered_map does not move its elements when it grows, so the pointer stays valid
// after later registrations.
const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::unordered_map<std::string, std::string> registered;
    // With 16-digit pointers and an 8-digit style the name takes at most 80 characters, plus the
    // terminator.
    char name[96];
    wsprintfA(name, "Afx:%p:%x:%p:%p:%p", (void*)::GetModuleHandleA(nullptr), nClassStyle,
              (void*)hCursor, (void*)hbrBackground, (void*)hIcon);
    auto it = registered.find(name);
    if (it != registered.end())
        return it->second.c_str();
    WNDCLASSA wc = {};
    wc.style = nClassStyle;
    // The class itself has no behaviour. A CWnd created with it gets its own through AfxWndProc,
    // with DefWindowProcA saved as the previous procedure.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);
    return (registered[name] = name).c_str();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Only a missing class name is filled in. CS_DBLCLKS is what makes Windows send double-click
    // messages to the window, and the brush is the colour index plus one, as a window class
    // expects, because zero would mean no background brush.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                           (HBRUSH)(COLOR_WINDOW + 1));
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, void* lpParam)
{
    CREATESTRUCT cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // PreCreateWindow may edit cs, so the call below takes every value from cs and none from the
    // parameters. After a refusal no window exists and no WM_NCDESTROY can come, so PostNcDestroy
    // is called from here; it may delete the object, and nothing touches it afterwards.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Armed directly before the creation call, since the next window made on the thread is the one
    // that gets attached.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Disarms the hook even when creation failed early; a leftover pointer would attach this
    // object to the next unrelated window.
    AfxUnhookWindowCreate();
    if (!hWnd)
        PostNcDestroy();
    return hWnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, void* lpParam)
{
    // Turns the corners into a size: (10, 20, 110, 70) becomes x 10, y 20, width 100 and height
    // 50. Windows reads the menu argument of a child window as its id, hence the cast of nID.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext)
{
    // WS_CHILD is added whatever the caller passes, so this form cannot make a top-level window;
    // CreateEx can.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::DestroyWindow()
{
    if (m_pCtrlSite)
    {
        // The control goes first; its site then destroys the window.
        m_pCtrlSite->DestroyControl();
        return TRUE;
    }
    // FALSE when there is no window. On success WM_NCDESTROY has already run, so m_hWnd is null
    // again and the object may have deleted itself.
    return m_hWnd && ::DestroyWindow(m_hWnd);
}

// ---- dispatch ----

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Covers a window whose object was detached while this procedure stayed installed.
    if (!pWnd)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    // Handlers often send further messages. If a WM_LBUTTONDOWN handler calls SetFocus,
    // WM_SETFOCUS is dispatched inside it and overwrites g_currentMsg; restoring the copy
    // afterwards lets a later Default() in the mouse handler still forward WM_LBUTTONDOWN.
    MSG saved = g_currentMsg;
    g_currentMsg.hwnd = hWnd;
    g_currentMsg.message = message;
    g_currentMsg.wParam = wParam;
    g_currentMsg.lParam = lParam;
    LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    // Runs after the window's own handler has had the chance to fill or change the popup. The high
    // word of lParam tells whether it is the window menu.
    if (message == WM_INITMENUPOPUP)
        CMenu::AfterInitMenuPopup((HMENU)wParam, HIWORD(lParam));
    // The window's own handling has ended; its controls go while their windows still exist.
    if (message == WM_DESTROY && pWnd->m_pCtrlCont && CWnd::FromHandlePermanent(hWnd) == pWnd)
        pWnd->DestroyControlContainer();
    // WM_NCDESTROY is the last message of a window. The handle test skips this when a handler has
    // already detached the object, and the link is removed first because PostNcDestroy may free
    // the object.
    if (message == WM_NCDESTROY && pWnd->m_hWnd == hWnd) {
        pWnd->UnsubclassWindow();
        pWnd->PostNcDestroy();  // may delete the object
    }
    // Uses only the local copy and the global, not pWnd, which may no longer exist.
    g_currentMsg = saved;
    return result;
}

const MSG* CWnd::GetCurrentMessage()
{
    // Only hwnd, message, wParam and lParam are ever filled in; the time and pt members stay zero.
    return &g_currentMsg;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // result is meaningful only when OnWndMsg returns TRUE; otherwise the previous procedure
    // supplies the reply.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Calling the saved procedure is what keeps a subclassed control working: an unhandled key in
    // an edit control still reaches the edit's own code.
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    return DefWindowProc(g_currentMsg.message, g_currentMsg.wParam, g_currentMsg.lParam);
}

// The child window a notification message came from, for reflection.
static HWND NotifyingChild(HWND hParent, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM: {
        auto* dis = (LPDRAWITEMSTRUCT)lParam;
        // Menu items have no child window. Null leaves the message to the window's own message
        // map.
        return dis->CtlType == ODT_MENU ? nullptr : dis->hwndItem;
    }
    case WM_MEASUREITEM: {
        auto* mis = (LPMEASUREITEMSTRUCT)lParam;
        // WM_MEASUREITEM carries an id but no window handle, so the child is looked up by that id.
        return mis->CtlType == ODT_MENU ? nullptr : ::GetDlgItem(hParent, (int)mis->CtlID);
    }
    case WM_COMPAREITEM:
        return ((LPCOMPAREITEMSTRUCT)lParam)->hwndItem;
    case WM_DELETEITEM:
        return ((LPDELETEITEMSTRUCT)lParam)->hwndItem;
    case WM_CTLCOLORBTN: case WM_CTLCOLORDLG: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
    case WM_HSCROLL: case WM_VSCROLL:
        // For scrolling, lParam is null when the window's own scroll bar moved; then there is no
        // child to ask.
        return (HWND)lParam;
    default:
        (void)wParam;
        return nullptr;
    }
}

static bool IsCtlColor(UINT message)
{
    // The seven messages have consecutive numbers, from WM_CTLCOLORMSGBOX (0x0132) to
    // WM_CTLCOLORSTATIC (0x0138), so a range test is enough.
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// Offers the message to one candidate after another and stops at the first that handles it.
// WM_COMMAND and WM_NOTIFY are settled by OnCommand and OnNotify and never reach the map lookup
// below under their own numbers.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT r = 0;
        if (!OnNotify(wParam, lParam, &r))
            return FALSE;
        *pResult = r;
        return TRUE;
    }
    // Item messages go to the menu code before the child and the message map are asked.
    if (CMenu::DeliverItemMessage(message, wParam, lParam, pResult))
        return TRUE;
    if (HWND hChild = NotifyingChild(m_hWnd, message, wParam, lParam)) {
        CWnd* pChild = FromHandlePermanent(hChild);
        // The child answers first. Excluding this window keeps a message that names the window
        // itself from being reflected back to it.
        if (pChild && pChild != this && pChild->OnChildNotify(message, wParam, lParam, pResult))
            return TRUE;
    }
    // The colour messages share the single number WM_CTLCOLOR in the map, but the dispatcher still
    // receives the real one and can tell the kinds apart.
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(IsCtlColor(message) ? WM_CTLCOLOR : message, 0, 0);
    if (!e)
        return FALSE;
    *pResult = e->pfnDispatch(this, e->pfn, message, wParam, lParam);
    return TRUE;
}

namespace {
// Asks the update handlers whether a command is enabled now.
class CTestCmdUI : public CCmdUI
{
public:
    // Starts as TRUE so that a command whose handlers never call Enable counts as enabled.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override { m_bEnabled = bOn; m_bEnableChanged = TRUE; }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(const char*) override {}
};
}

// Splits the message by its source. A click on button 100 has wParam 0x00000064 and a control
// handle, giving nID 100 and nCode 0 (BN_CLICKED). The accelerator for the same id has wParam
// 0x00010064 and no handle; its high word 1 is replaced by CN_COMMAND, so menu items and
// accelerators reach the same handler.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hCtl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (hCtl) {
        CWnd* pChild = FromHandlePermanent(hCtl);
        LRESULT r = 0;
        if (pChild && pChild != this && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, &r))
            return TRUE;
    } else {
        // a menu item or an accelerator: a disabled command is ignored
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        // Returning TRUE reports the command as handled, which stops it from going any further.
        if (!state.m_bEnabled)
            return TRUE;
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    CWnd* pChild = FromHandlePermanent(pNMHDR->hwndFrom);
    // The sender may handle its own notification first; its reply goes straight into *pResult.
    if (pChild && pChild != this && pChild->OnChildNotify(WM_NOTIFY, 0, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify = { pResult, pNMHDR };
    // Packs the notification code and WM_NOTIFY into one number so that it cannot be mistaken for
    // a WM_COMMAND code. Only the low 16 bits of the code survive: NM_CLICK is -2, or 0xFFFFFFFE,
    // and becomes 0x004EFFFE.
    return OnCmdMsg((UINT)pNMHDR->idFrom, (int)MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs in the control, not in the parent. Adding WM_REFLECT_BASE keeps these entries apart from
// the control's ordinary ones, so a control can handle both a reflected WM_COMMAND and one sent to
// itself. FALSE hands the notification back to the parent's handlers.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
        if (!e)
            return FALSE;
        e->pfnDispatch(this, e->pfn, WM_COMMAND, LOWORD(wParam), 0);
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        // Compares the whole 32-bit code, unlike OnNotify, which packs it into 16 bits.
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_REFLECT_BASE + WM_NOTIFY, pNMHDR->code, 0);
        if (!e)
            return FALSE;
        AFX_NOTIFY notify = { pResult, pNMHDR };
        e->pfnDispatch(this, e->pfn, WM_NOTIFY, pNMHDR->idFrom, (LPARAM)&notify);
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_REFLECT_BASE + (IsCtlColor(message) ? WM_CTLCOLOR : message), 0, 0);
    if (!e)
        return FALSE;
    LRESULT r = e->pfnDispatch(this, e->pfn, message, wParam, lParam);
    if (IsCtlColor(message) && !r)
        return FALSE;  // no brush of its own: the parent colours it
    *pResult = r;
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    // An OLE control's active object takes its keys first.
    return m_pCtrlSite && m_pCtrlSite->PreTranslateMessage(pMsg);
}

// ---- wrappers ----

void CWnd::ClientToScreen(LPRECT r) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)r);
    ::ClientToScreen(m_hWnd, ((LPPOINT)r) + 1);
}

// A RECT is laid out as two POINTs, (left, top) and (right, bottom), so each corner is converted
// on its own.
void CWnd::ScreenToClient(LPRECT r) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)r);
    ::ScreenToClient(m_hWnd, ((LPPOINT)r) + 1);
}

void CWnd::GetWindowText(CString& s) const
{
    int n = ::GetWindowTextLengthA(m_hWnd);
    // The extra character is for the terminator, which GetWindowTextA counts in its limit: "Hello"
    // has n = 5 and needs 6.
    char* buf = s.GetBuffer(n + 1);
    ::GetWindowTextA(m_hWnd, buf, n + 1);
    s.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& s) const
{
    HWND h = ::GetDlgItem(m_hWnd, nID);
    // Emptied first, so a missing control gives an empty string and length 0 instead of the
    // caller's old text.
    s.Empty();
    if (h)
        FromHandle(h)->GetWindowText(s);
    return s.GetLength();
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
// The FALSE passed for the menu means that a menu bar is not allowed for; a window with one ends
// up with a client area that much smaller.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT)
{
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, GetExStyle());
}

CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

CWnd* CWnd::GetTopLevelParent() const
{
    HWND h = m_hWnd;
    // Climbs only while the window is a child, so it stops at the first non-child and does not go
    // on to that window's owner. A top-level window returns itself.
    while (h && (::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD))
        h = ::GetParent(h);
    return FromHandle(h);
}

static BOOL ModifyStyleBits(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = (DWORD)::GetWindowLongPtrA(hWnd, nIndex);
    // Bits are removed before others are added, so a bit in both masks ends up set. For example
    // 0x50000000 without 0x10000000 and with 0x00800000 gives 0x40800000.
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtrA(hWnd, nIndex, (LONG_PTR)newStyle);
    // Windows caches frame data, so a changed border shows only after SetWindowPos with
    // SWP_FRAMECHANGED in nFlags. The zero position and size are ignored because of the other
    // flags.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    ::DragAcceptFiles(m_hWnd, bAccept);
}

CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc());
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    CRect area;
    HWND hOwner = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    // A child is positioned in its parent's client coordinates, so the parent's client rectangle
    // is used and any owner is ignored. Other windows use screen coordinates, and a hidden or
    // minimized owner is passed over for the work area of the primary screen.
    if (GetStyle() & WS_CHILD) {
        ::GetClientRect(::GetParent(m_hWnd), &area);
    } else if (hOwner && ::IsWindowVisible(hOwner) && !::IsIconic(hOwner)) {
        ::GetWindowRect(hOwner, &area);
    } else {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    }
    CRect r;
    GetWindowRect(&r);
    // Only the size of r matters. An area 800 wide and a window 300 wide give an offset of 250; a
    // window wider than the area gets a negative offset and hangs over both sides equally.
    int x = area.left + (area.Width() - r.Width()) / 2;
    int y = area.top + (area.Height() - r.Height()) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::MessageBox(const char* lpszText, const char* lpszCaption, UINT nType)
{
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    // Each child gets the message before its own descendants do. The walk continues from h, so a
    // receiver that destroys its window ends the loop early.
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        ::SendMessageA(h, message, wParam, lParam);
        // Windows without children are skipped so that no temporary object is made for them.
        if (bDeep && ::GetWindow(h, GW_CHILD))
            FromHandle(h)->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

// Only push buttons go grey for want of a handler: edits, lists, trees, combos,
// group boxes and automatic check boxes and radio buttons work on their own.
static bool IsDisabledWithoutHandler(HWND h)
{
    // A button identifies itself in its reply to WM_GETDLGCODE, so subclassed buttons with other
    // class names are recognised too.
    if (!(::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
        return false;
    // The low four bits hold the button type as a number, not as flags, so the whole value is
    // compared: BS_AUTORADIOBUTTON is 9, and testing single bits would confuse it with other
    // types.
    switch (::GetWindowLong(h, GWL_STYLE) & 0x0F) {
    case BS_AUTOCHECKBOX:
    case BS_AUTO3STATE:
    case BS_GROUPBOX:
    case BS_AUTORADIOBUTTON:
        return false;
    // Besides push buttons this takes in the non-automatic BS_CHECKBOX and BS_RADIOBUTTON, whose
    // state changes only if code changes it.
    default:
        return true;
    }
}

// Visits direct children only. Every control gets a fresh CCmdUI, so nothing set for one control
// carries over to the next.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        UINT id = (UINT)::GetDlgCtrlID(h);
        if (id == 0 || id == 0xFFFF)
            continue;
        CCmdUI state;
        state.m_nID = id;
        state.m_pOther = FromHandle(h);
        state.DoUpdate(pTarget, bDisableIfNoHndler && IsDisabledWithoutHandler(h));
    }
}

// ---- default handlers ----

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// The default handlers ignore their parameters and replay the message in g_currentMsg. An override
// that calls CWnd::OnChar with a different character therefore does not change what the platform
// processes.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
// The platform's handling validates the update region. A handler that neither does so nor comes
// here gets WM_PAINT again and again.
void CWnd::OnPaint() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*) { return Default(); }
void CWnd::OnHotKey(UINT, UINT, UINT) { Default(); }
void CWnd::OnDrawClipboard() { Default(); }
void CWnd::OnChangeCbChain(HWND, HWND) { Default(); }
// DefWindowProcA produces WM_SIZE and WM_MOVE from this message, so an override that does not call
// it also silences OnSize and OnMove.
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return (HBRUSH)Default(); }
void CWnd::OnNcPaint() { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
void CWnd::OnSettingChange(UINT, const char*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnSysColorChange() { Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }

// The map is empty on purpose of dispatch: a message that no derived class maps goes straight to
// DefWindowProc without a detour through the handlers above.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

// ---- dispatchers of window-message handlers ----

namespace afx_wnd_dispatch {
// Undoes the cast made by AFX_WND_ENTRY. The type named here must be exactly the one in the
// matching ON_WM_xxx macro, because the compiler can no longer check it.
template <class F> static inline F Fn(AFX_PMSG pfn) { return reinterpret_cast<F>(pfn); }
static inline CWnd* W(CCmdTarget* p) { return static_cast<CWnd*>(p); }
static inline CPoint Pt(LPARAM l) { return CPoint(l); }

// The reply is passed on: -1 from the handler makes Windows abandon the creation.
LRESULT Create(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM, LPARAM l)
{ return (W(p)->*Fn<int (CWnd::*)(LPCREATESTRUCT)>(f))((LPCREATESTRUCT)l); }
LRESULT Void(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM, LPARAM)
{ (W(p)->*Fn<void (CWnd::*)()>(f))(); return 0; }
LRESULT Size(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(UINT, int, int)>(f))((UINT)w, (short)LOWORD(l), (short)HIWORD(l)); return 0; }
// The halves are signed. A window at x = -100 arrives as 0xFF9C, which is 65436 without the cast
// to short.
LRESULT Move(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(int, int)>(f))((short)LOWORD(l), (short)HIWORD(l)); return 0; }
LRESULT Timer(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM)
{ (W(p)->*Fn<void (CWnd::*)(UINT_PTR)>(f))((UINT_PTR)w); return 0; }
// The focus messages name the other window in wParam, WM_CAPTURECHANGED in lParam.
LRESULT FocusWnd(CCmdTarget* p, AFX_PMSG f, UINT m, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(CWnd*)>(f))(CWnd::FromHandle(m == WM_CAPTURECHANGED ? (HWND)l : (HWND)w)); return 0; }
// An lParam of 0x001E0001 gives a repeat count of 1 and flags of 0x1E, the scan code in the low
// byte.
LRESULT Key(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(UINT, UINT, UINT)>(f))((UINT)w, LOWORD(l), HIWORD(l)); return 0; }
LRESULT Mouse(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(UINT, CPoint)>(f))((UINT)w, Pt(l)); return 0; }
// The distance is signed: 0xFF88 becomes -120, one notch towards the user. The low word holds the
// key flags.
LRESULT Wheel(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ return (W(p)->*Fn<BOOL (CWnd::*)(UINT, short, CPoint)>(f))(LOWORD(w), (short)HIWORD(w), Pt(l)); }
LRESULT ContextMenu(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(CWnd*, CPoint)>(f))(CWnd::FromHandle((HWND)w), Pt(l)); return 0; }
LRESULT SetCursor(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ return (W(p)->*Fn<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(f))(CWnd::FromHandle((HWND)w), LOWORD(l), HIWORD(l)); }
LRESULT Activate(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(UINT, CWnd*, BOOL)>(f))(LOWORD(w), CWnd::FromHandle((HWND)l), HIWORD(w)); return 0; }
LRESULT ActivateApp(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(BOOL, DWORD)>(f))((BOOL)w, (DWORD)l); return 0; }
LRESULT ShowWindow(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(BOOL, UINT)>(f))((BOOL)w, (UINT)l); return 0; }
LRESULT MinMaxInfo(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(MINMAXINFO*)>(f))((MINMAXINFO*)l); return 0; }
// The id is passed unmasked. Windows uses its low four bits itself, so a handler has to compare
// nID & 0xFFF0: 0xF012 then matches SC_MOVE, 0xF010.
LRESULT SysCommand(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(UINT, LPARAM)>(f))((UINT)w, l); return 0; }
LRESULT DropFiles(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM)
{ (W(p)->*Fn<void (CWnd::*)(HDROP)>(f))((HDROP)w); return 0; }
LRESULT InitMenuPopup(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(CMenu*, UINT, BOOL)>(f))(CMenu::FromHandle((HMENU)w), LOWORD(l), HIWORD(l)); return 0; }
LRESULT MeasureItem(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(f))((int)w, (LPMEASUREITEMSTRUCT)l); return TRUE; }
LRESULT DrawItem(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(f))((int)w, (LPDRAWITEMSTRUCT)l); return TRUE; }
// The reply matters: its high word tells Windows what to do with the menu and its low word which
// item is meant.
LRESULT MenuChar(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ return (W(p)->*Fn<LRESULT (CWnd::*)(UINT, UINT, CMenu*)>(f))(LOWORD(w), HIWORD(w), CMenu::FromHandle((HMENU)l)); }
LRESULT HotKey(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(UINT, UINT, UINT)>(f))((UINT)w, LOWORD(l), HIWORD(l)); return 0; }
LRESULT ChangeCbChain(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(HWND, HWND)>(f))((HWND)w, (HWND)l); return 0; }
LRESULT WindowPosChanged(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(WINDOWPOS*)>(f))((WINDOWPOS*)l); return 0; }
// The handler edits the drag rectangle in place, and TRUE tells Windows that the message was
// processed.
LRESULT Sizing(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(UINT, LPRECT)>(f))((UINT)w, (LPRECT)l); return TRUE; }
// The position has only 16 bits, so 70000 arrives as 4464. Longer ranges have to be read with
// GetScrollInfo.
LRESULT Scroll(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(UINT, UINT, CScrollBar*)>(f))(LOWORD(w), HIWORD(w), (CScrollBar*)CWnd::FromHandle((HWND)l)); return 0; }
LRESULT NcHitTest(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM, LPARAM l)
{ return (W(p)->*Fn<LRESULT (CWnd::*)(CPoint)>(f))(Pt(l)); }
LRESULT Enable(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM)
{ (W(p)->*Fn<void (CWnd::*)(BOOL)>(f))((BOOL)w); return 0; }
LRESULT EraseBkgnd(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM)
{ return (W(p)->*Fn<BOOL (CWnd::*)(CDC*)>(f))(CDC::FromHandle((HDC)w)); }
// The subtraction yields the CTLCOLOR_xxx value: WM_CTLCOLOREDIT is 0x0133, minus 0x0132 gives 1,
// CTLCOLOR_EDIT.
LRESULT CtlColor(CCmdTarget* p, AFX_PMSG f, UINT m, WPARAM w, LPARAM l)
{ return (LRESULT)(W(p)->*Fn<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(f))(CDC::FromHandle((HDC)w), CWnd::FromHandle((HWND)l), m - WM_CTLCOLORMSGBOX); }
LRESULT CtlColorReflect(CCmdTarget* p, AFX_PMSG f, UINT m, WPARAM w, LPARAM)
{ return (LRESULT)(W(p)->*Fn<HBRUSH (CWnd::*)(CDC*, UINT)>(f))(CDC::FromHandle((HDC)w), m - WM_CTLCOLORMSGBOX); }
LRESULT DrawItemReflect(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(LPDRAWITEMSTRUCT)>(f))((LPDRAWITEMSTRUCT)l); return TRUE; }
LRESULT MeasureItemReflect(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(LPMEASUREITEMSTRUCT)>(f))((LPMEASUREITEMSTRUCT)l); return TRUE; }
// The handler returns nothing and the reply is fixed at 0, so results are given only through the
// rectangles in the structure.
LRESULT NcCalcSize(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*)>(f))((BOOL)w, (NCCALCSIZE_PARAMS*)l); return 0; }
LRESULT MouseActivate(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ return (W(p)->*Fn<int (CWnd::*)(CWnd*, UINT, UINT)>(f))(CWnd::FromHandle((HWND)w), LOWORD(l), HIWORD(l)); }
LRESULT SettingChange(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM w, LPARAM l)
{ (W(p)->*Fn<void (CWnd::*)(UINT, const char*)>(f))((UINT)w, (const char*)l); return 0; }
LRESULT UintVoid(CCmdTarget* p, AFX_PMSG f, UINT, WPARAM, LPARAM)
{ return (W(p)->*Fn<UINT (CWnd::*)()>(f))(); }
}  // namespace afx_wnd_dispatch

// Searches depth first: a child is tested before its own subtree, and that subtree before the next
// sibling. If the id occurs twice, one nested in the first child wins over a later direct child.
static HWND FindDescendant(HWND hParent, int nID, BOOL bOnlyPerm)
{
    for (HWND hChild = ::GetWindow(hParent, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(hChild) == nID && (!bOnlyPerm || CWnd::FromHandlePermanent(hChild)))
            return hChild;
        if (HWND hFound = FindDescendant(hChild, nID, bOnlyPerm))
            return hFound;
    }
    return nullptr;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    HWND hFound = FindDescendant(m_hWnd, nID, bOnlyPerm);
    // Returns null directly instead of asking FromHandle about a null handle.
    return hFound ? FromHandle(hFound) : nullptr;
}

BOOL AfxHasFocusWithin(HWND hWnd)
{
    // GetFocus sees only the calling thread's windows, so focus in another program counts as none.
    HWND hFocus = ::GetFocus();
    return hWnd && hFocus && (hFocus == hWnd || ::IsChild(hWnd, hFocus));
}
