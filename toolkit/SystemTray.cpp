/*
 * Keeps one taskbar notification icon: the calls fill the shared m_tnd, set uFlags to the fields
 * they mean, and pass it to the shell through Notify. Create must succeed first, since it sets
 * m_bEnabled, which the calls that change the icon check; m_bHidden marks an icon taken out of the
 * shell but still described in m_tnd. Mouse messages return through WindowProc to
 * OnTrayNotification, which turns a left press or a menu choice into a command for RunCommand.
 * Animation runs on a timer of the same window and sends the icons of m_IconList through SetIcon.
 */
#include "toolkit/SystemTray.h"
#include <limits>
#include <new>
#include "framework/MemoryException.h"
#include "framework/OleDateTimeSpan.h"
#include "framework/WinApp.h"
#include "toolkit/BoxWaitedFor.h"

namespace {
BOOL ShellNotify(DWORD dwMessage, NOTIFYICONDATAA* pData)
{
    return ::Shell_NotifyIconA(dwMessage, pData);
}
TrayNotifyFunction g_pfnNotify = ShellNotify;
}

// Swaps the function for the whole process and returns the previous one, so a caller can put it
// back. Null selects the real shell call.
TrayNotifyFunction SetTrayNotifyFunction(TrayNotifyFunction pfn)
{
    TrayNotifyFunction pfnOld = g_pfnNotify;
    g_pfnNotify = pfn ? pfn : ShellNotify;
    return pfnOld;
}

CSystemTray::CSystemTray()
{
    Initialise();
}

CSystemTray::CSystemTray(CWnd* pParent, UINT uCallbackMessage, const char* lpszTip, HICON hIcon, UINT uID)
{
    Initialise();
    Create(pParent, uCallbackMessage, lpszTip, hIcon, uID);
}

CSystemTray::~CSystemTray()
{
    // The icon goes while the window that may receive its messages still exists; the window goes
    // last.
    RemoveIcon();
    m_IconList.RemoveAll();
    DestroyWindow();
}

void CSystemTray::Initialise()
{
    // A zeroed uCallbackMessage means "not created yet"; WindowProc relies on it.
    ZeroMemory(&m_tnd, sizeof(m_tnd));
    m_bEnabled = FALSE;
    m_bHidden = FALSE;
    m_uIDTimer = 0;
    m_hSavedIcon = nullptr;
    m_uDefaultMenuItem = 0;
    m_bDefaultByPosition = TRUE;
}

BOOL CSystemTray::Notify(DWORD dwMessage)
{
    return g_pfnNotify(dwMessage, &m_tnd);
}

// The first data layout holds a tip of 63 characters and the terminator; longer texts are cut.
static void CopyTip(NOTIFYICONDATAA& tnd, const char* lpszTip)
{
    // The 64 counts the terminator: a text of 70 characters keeps its first 63. Null gives an
    // empty tip.
    lstrcpynA(tnd.szTip, lpszTip ? lpszTip : "", 64);
}

BOOL CSystemTray::Create(CWnd* pParent, UINT uCallbackMessage, const char* lpszTip, HICON hIcon, UINT uID)
{
    if (LOBYTE(LOWORD(::GetVersion())) < 4) {
        m_bEnabled = FALSE;
        return FALSE;
    }
    // The hidden window is made once and kept, so a second Create reuses it. It is needed even
    // with a parent, because the animation timer runs on it.
    if (!m_hWnd && !CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr))
        return m_bEnabled;
    m_tnd.cbSize = NOTIFYICONDATAA_V1_SIZE;
    // The shell sends mouse messages to the parent if it has a window, otherwise to the hidden
    // window.
    m_tnd.hWnd = pParent && pParent->GetSafeHwnd() ? pParent->GetSafeHwnd() : m_hWnd;
    m_tnd.uID = uID;
    m_tnd.hIcon = hIcon;
    m_tnd.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_tnd.uCallbackMessage = uCallbackMessage;
    CopyTip(m_tnd, lpszTip);
    m_bEnabled = Notify(NIM_ADD);
    return m_bEnabled;
}

BOOL CSystemTray::SetIcon(HICON hIcon)
{
    if (!m_bEnabled)
        return FALSE;
    // Only the icon is flagged, so the shell keeps its tip and callback message. The handle also
    // stays in m_tnd, from where ShowIcon and Refresh add it again.
    m_tnd.uFlags = NIF_ICON;
    m_tnd.hIcon = hIcon;
    return Notify(NIM_MODIFY);
}

BOOL CSystemTray::SetIconResource(const char* lpszResourceName)
{
    return SetIcon(::LoadIconA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CSystemTray::SetStandardIcon(const char* lpszIconName)
{
    return SetIcon(::LoadIconA(nullptr, lpszIconName));
}

// Takes the icon out of the shell but leaves m_bEnabled set and m_tnd filled, so that ShowIcon can
// add it back without the caller's data.
void CSystemTray::HideIcon()
{
    if (m_bEnabled && !m_bHidden) {
        m_tnd.uFlags = NIF_ICON;
        Notify(NIM_DELETE);
        m_bHidden = TRUE;
    }
}

void CSystemTray::ShowIcon()
{
    if (m_bEnabled && m_bHidden) {
        m_tnd.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        Notify(NIM_ADD);
        m_bHidden = FALSE;
    }
}

void CSystemTray::RemoveIcon()
{
    if (!m_bEnabled)
        return;
    m_tnd.uFlags = 0;
    Notify(NIM_DELETE);
    m_bEnabled = FALSE;
}

void CSystemTray::Refresh()
{
    if (!m_bEnabled)
        return;
    // A hidden icon is already out of the shell, so only the adding remains. Either way the icon
    // ends up visible.
    if (!m_bHidden) {
        m_tnd.uFlags = 0;
        Notify(NIM_DELETE);
    }
    m_tnd.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    Notify(NIM_ADD);
    m_bHidden = FALSE;
}

BOOL CSystemTray::SetTooltipText(const char* lpszTip)
{
    if (!m_bEnabled)
        return FALSE;
    m_tnd.uFlags = NIF_TIP;
    CopyTip(m_tnd, lpszTip);
    return Notify(NIM_MODIFY);
}

BOOL CSystemTray::SetTooltipTextId(UINT nID)
{
    // Same size as the tip that CopyTip fills. It starts zeroed, so a missing string resource
    // gives an empty tip.
    char text[64] = {};
    ::LoadStringA(AfxGetResourceHandle(), nID, text, (int)sizeof(text));
    return SetTooltipText(text);
}

CString CSystemTray::GetTooltipText() const
{
    return m_bEnabled ? CString(m_tnd.szTip) : CString();
}

BOOL CSystemTray::SetNotificationWnd(CWnd* pWnd)
{
    if (!m_bEnabled)
        return FALSE;
    m_tnd.hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    m_tnd.uFlags = 0;
    return Notify(NIM_MODIFY);
}

BOOL CSystemTray::SetMenuDefaultItem(UINT uItem, BOOL bByPosition)
{
    if (m_uDefaultMenuItem == uItem && m_bDefaultByPosition == bByPosition)
        return TRUE;
    // Stored before the menu is loaded: the choice is kept even when FALSE reports a missing menu.
    // OnTrayNotification sets it again on each menu it loads.
    m_uDefaultMenuItem = uItem;
    m_bDefaultByPosition = bByPosition;
    HMENU hSub = nullptr;
    HMENU hMenu = LoadTrayMenu(hSub);
    if (!hSub)
        return FALSE;
    ::SetMenuDefaultItem(hSub, uItem, bByPosition);
    ::DestroyMenu(hMenu);
    return TRUE;
}

BOOL CSystemTray::SetIconList(UINT uFirstIconID, UINT uLastIconID)
{
    if (uFirstIconID > uLastIconID)
        return FALSE;
    // Both ends count, so ids 101 to 104 give 4 icons. The sum is done in 64 bits because the
    // range 0 to 0xFFFFFFFF would wrap to 0 in a UINT.
    return FillIconList((ULONGLONG)uLastIconID - uFirstIconID + 1, [uFirstIconID](INT_PTR i) {
        return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(uFirstIconID + (UINT)i));
    });
}

// nLastIndex is the last valid index, not a count: 3 reads four icons. A null array or negative
// index empties the list and still returns TRUE.
BOOL CSystemTray::SetIconList(const HICON* pIcons, int nLastIndex)
{
    return FillIconList(pIcons && nLastIndex >= 0 ? (ULONGLONG)nLastIndex + 1 : 0,
                        [pIcons](INT_PTR i) { return pIcons[i]; });
}

BOOL CSystemTray::FillIconList(ULONGLONG nCount, const std::function<HICON(INT_PTR)>& icon)
{
    m_IconList.RemoveAll();
    try {
        // Keeps the size in bytes within INT_PTR; a larger count takes the same path as a failed
        // allocation.
        if (nCount > (ULONGLONG)(std::numeric_limits<INT_PTR>::max() / sizeof(HICON)))
            throw std::bad_alloc();
        m_IconList.SetSize((INT_PTR)nCount);  // the whole list at once, before any icon is loaded
        for (INT_PTR i = 0; i < (INT_PTR)nCount; ++i)
            m_IconList[i] = icon(i);
    } catch (const std::bad_alloc&) {
        char szMessage[64];
        CMemoryException().GetErrorMessage(szMessage, sizeof(szMessage));
        AfxMessageBox(szMessage, MB_ICONEXCLAMATION);
        m_IconList.RemoveAll();
        return FALSE;
    }
    return TRUE;
}

BOOL CSystemTray::Animate(UINT nDelayMilliSeconds, int nNumSeconds)
{
    // Must come before GetIcon below: it puts back the icon saved by a running animation, so that
    // a frame isn't saved as the original.
    StopAnimation();
    m_nCurrentIcon = 0;
    m_StartTime = COleDateTime::GetCurrentTime();
    m_nAnimationPeriod = nNumSeconds;
    if (m_bEnabled)
        m_hSavedIcon = GetIcon();
    m_uIDTimer = SetTimer(kAnimationTimerId, nDelayMilliSeconds);
    return m_uIDTimer != 0;
}

BOOL CSystemTray::StepAnimation()
{
    if (m_IconList.GetSize() == 0)
        return FALSE;
    // Advances before showing, so with three icons a fresh animation shows 1, 2, 0, 1.
    if (++m_nCurrentIcon >= m_IconList.GetSize())
        m_nCurrentIcon = 0;
    return SetIcon(m_IconList[m_nCurrentIcon]);
}

// Also serves when nothing runs: it then returns FALSE. The saved icon is cleared, so a second
// call doesn't set it again.
BOOL CSystemTray::StopAnimation()
{
    BOOL bResult = FALSE;
    if (m_uIDTimer)
        bResult = KillTimer(m_uIDTimer);
    m_uIDTimer = 0;
    if (m_hSavedIcon && m_bEnabled)
        SetIcon(m_hSavedIcon);
    m_hSavedIcon = nullptr;
    return bResult;
}

void CSystemTray::OnTimer(UINT_PTR)
{
    COleDateTimeSpan elapsed = COleDateTime::GetCurrentTime() - m_StartTime;
    // Rounds to whole seconds. With a period of 5, 5.4 s gives 5 and goes on, 5.5 s gives 6 and
    // stops. A period of 0 or less runs until StopAnimation.
    long nSeconds = (long)(elapsed.GetTotalSeconds() + 0.5);
    if (m_nAnimationPeriod > 0 && m_nAnimationPeriod < nSeconds)
        StopAnimation();
    else
        StepAnimation();
}

// The caller destroys the returned menu, which takes the submenu with it. Both handles are null on
// failure, so testing hSubMenu is enough.
HMENU CSystemTray::LoadTrayMenu(HMENU& hSubMenu) const
{
    HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_tnd.uID));
    hSubMenu = hMenu ? ::GetSubMenu(hMenu, 0) : nullptr;
    if (hMenu && !hSubMenu) {
        ::DestroyMenu(hMenu);
        hMenu = nullptr;
    }
    return hMenu;
}

UINT CSystemTray::DefaultCommand(HMENU hSubMenu) const
{
    return m_bDefaultByPosition ? ::GetMenuItemID(hSubMenu, (int)m_uDefaultMenuItem) : m_uDefaultMenuItem;
}

LRESULT CSystemTray::OnTrayNotification(WPARAM wParam, LPARAM lParam)
{
    if (wParam != m_tnd.uID)
        return 0;
    CWnd* pTarget = AfxGetMainWnd();
    UINT uMessage = LOWORD(lParam);
    if (uMessage == WM_LBUTTONDOWN || uMessage == WM_LBUTTONDBLCLK) {
        if (!pTarget || !pTarget->m_hWnd)
            return 0;
        ::SetForegroundWindow(BoxWaitedFor(pTarget->m_hWnd));
        UINT uCommand = m_uDefaultMenuItem;
        // A position means something only within a menu, so the menu is loaded to find the id. A
        // default given by id needs no menu.
        if (m_bDefaultByPosition) {
            HMENU hSub = nullptr;
            HMENU hMenu = LoadTrayMenu(hSub);
            if (!hSub)
                return 0;
            uCommand = DefaultCommand(hSub);
            ::DestroyMenu(hMenu);
        }
        RunCommand(pTarget, uCommand);
    } else if (uMessage == WM_LBUTTONUP) {
        // the shell may activate its own window for the click after the press was answered:
        // what the press brought forward comes in front again once the click is over
        if (pTarget && pTarget->m_hWnd && pTarget->IsWindowVisible() && !pTarget->IsIconic())
            ::SetForegroundWindow(BoxWaitedFor(pTarget->m_hWnd));
    } else if (uMessage == WM_RBUTTONUP) {
        HMENU hSub = nullptr;
        HMENU hMenu = LoadTrayMenu(hSub);
        if (!hSub)
            return 0;
        ::SetMenuDefaultItem(hSub, m_uDefaultMenuItem, m_bDefaultByPosition);
        POINT pos = {};
        ::GetCursorPos(&pos);
        HWND hOwner = pTarget ? pTarget->m_hWnd : m_hWnd;
        // a box the window is waiting for comes to the front, not the window over it
        ::SetForegroundWindow(BoxWaitedFor(hOwner));
        // TPM_RETURNCMD hands back the chosen id instead of sending WM_COMMAND, so the choice can
        // go through RunCommand; 0 means the menu was dismissed.
        const UINT uCommand = (UINT)::TrackPopupMenu(hSub, TPM_LEFTBUTTON | TPM_RETURNCMD, pos.x, pos.y, 0, hOwner, nullptr);
        ::PostMessageA(hOwner, WM_NULL, 0, 0);
        ::DestroyMenu(hMenu);
        // Runs after the menu is destroyed, so a command that takes long doesn't hold it.
        if (uCommand)
            RunCommand(CWnd::FromHandle(hOwner), uCommand);
    }
    return 1;
}

void CSystemTray::RunCommand(CWnd* pTarget, UINT uCommand) const
{
    if (m_runCommand)
        m_runCommand(uCommand);
    else if (pTarget && pTarget->m_hWnd)
        pTarget->SendMessage(WM_COMMAND, uCommand, 0);
}

LRESULT CSystemTray::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Until Create fills it, uCallbackMessage is 0, which equals WM_NULL; the second test keeps
    // such messages out of the tray handler.
    if (message == m_tnd.uCallbackMessage && message != 0)
        return OnTrayNotification(wParam, lParam);
    if (message == WM_TIMER) {
        OnTimer(wParam);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
