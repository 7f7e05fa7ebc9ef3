#pragma once
// CSystemTray: the program's icon in the taskbar notification area, with a hidden
// window as notification target, a tray menu and icon animation.
#include <windows.h>
#include <shellapi.h>
#include <functional>
#include "framework/Array.h"
#include "framework/OleDateTime.h"
#include "framework/String.h"
#include "framework/Wnd.h"

// Shell_NotifyIcon, replaceable so that tests can record the calls.
typedef BOOL (*TrayNotifyFunction)(DWORD dwMessage, NOTIFYICONDATAA* pData);
TrayNotifyFunction SetTrayNotifyFunction(TrayNotifyFunction pfn);

class CSystemTray : public CWnd
{
public:
    enum { kAnimationTimerId = 4567 };

    CSystemTray();
    CSystemTray(CWnd* pParent, UINT uCallbackMessage, const char* lpszTip, HICON hIcon, UINT uID);
    ~CSystemTray() override;

    BOOL Create(CWnd* pParent, UINT uCallbackMessage, const char* lpszTip, HICON hIcon, UINT uID);
    BOOL IsEnabled() const { return m_bEnabled; }
    BOOL IsHidden() const { return m_bHidden; }

    BOOL SetIcon(HICON hIcon);
    BOOL SetIconResource(const char* lpszResourceName);
    BOOL SetStandardIcon(const char* lpszIconName);
    HICON GetIcon() const { return m_bEnabled ? m_tnd.hIcon : nullptr; }
    void HideIcon();
    void ShowIcon();
    void RemoveIcon();
    void Refresh();

    BOOL SetTooltipText(const char* lpszTip);
    BOOL SetTooltipTextId(UINT nID);
    CString GetTooltipText() const;
    BOOL SetNotificationWnd(CWnd* pWnd);
    CWnd* GetNotificationWnd() const { return CWnd::FromHandle(m_tnd.hWnd); }
    // How a command chosen from the tray (its menu, or the default command of a click) is run;
    // by default it is sent to the main window at once.
    void SetCommandRunner(std::function<void(UINT)> runCommand) { m_runCommand = std::move(runCommand); }
    BOOL SetMenuDefaultItem(UINT uItem, BOOL bByPosition);
    void GetMenuDefaultItem(UINT& uItem, BOOL& bByPosition) const { uItem = m_uDefaultMenuItem; bByPosition = m_bDefaultByPosition; }

    BOOL SetIconList(UINT uFirstIconID, UINT uLastIconID);
    BOOL SetIconList(const HICON* pIcons, int nLastIndex);
    int GetIconListSize() const { return (int)m_IconList.GetSize(); }
    BOOL Animate(UINT nDelayMilliSeconds, int nNumSeconds);
    BOOL StepAnimation();
    BOOL StopAnimation();
    int GetAnimationPosition() const { return m_nCurrentIcon; }

    virtual LRESULT OnTrayNotification(WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL m_bEnabled = FALSE;
    BOOL m_bHidden = FALSE;
    NOTIFYICONDATAA m_tnd;
    CArray<HICON, HICON> m_IconList;
    UINT_PTR m_uIDTimer = 0;
    int m_nCurrentIcon = 0;
    COleDateTime m_StartTime;
    int m_nAnimationPeriod = 0;
    HICON m_hSavedIcon = nullptr;
    UINT m_uDefaultMenuItem = 0;
    BOOL m_bDefaultByPosition = TRUE;
    std::function<void(UINT)> m_runCommand;

    void Initialise();
    // Empties the list, then takes nCount icons; out of memory: says so, empties it, FALSE.
    BOOL FillIconList(ULONGLONG nCount, const std::function<HICON(INT_PTR)>& icon);
    BOOL Notify(DWORD dwMessage);
    void OnTimer(UINT_PTR nIDEvent);
    UINT DefaultCommand(HMENU hSubMenu) const;
    void RunCommand(CWnd* pTarget, UINT uCommand) const;
    // The menu resource named by the icon id and its submenu 0; null when either is missing.
    HMENU LoadTrayMenu(HMENU& hSubMenu) const;
};
