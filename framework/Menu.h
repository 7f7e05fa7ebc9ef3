#pragma once
// CMenu: a C++ object over a menu handle.
#include <windows.h>
#include "framework/Object.h"
#include "framework/String.h"

class CWnd;

class CMenu : public CObject
{
    DECLARE_DYNCREATE(CMenu)
public:
    HMENU m_hMenu = nullptr;

    CMenu() = default;
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    operator HMENU() const { return this ? m_hMenu : nullptr; }
    HMENU GetSafeHmenu() const { return this ? m_hMenu : nullptr; }
    // The object attached to a handle; a temporary one lives until the next idle time.
    static CMenu* FromHandle(HMENU hMenu);
    // The object attached to a handle, or null; never makes a temporary one.
    static CMenu* FromHandlePermanent(HMENU hMenu);
    static void DeleteTempMap();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();

    CMenu* GetSubMenu(int nPos) const;
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
    int GetMenuString(UINT nID, CString& s, UINT nFlags) const;
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr)
    { return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem); }
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr)
    { return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem); }
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr)
    { return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem); }
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
    BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
    UINT EnableMenuItem(UINT nID, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nID, nEnable); }
    DWORD CheckMenuItem(UINT nID, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nID, nCheck); }
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // Owner-drawn items of this menu: whichever window tracks the menu, the framework hands
    // WM_DRAWITEM and WM_MEASUREITEM of the item to the menu object that holds it.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    // WM_MENUCHAR while this menu is open; FALSE leaves the message to the window.
    virtual BOOL MenuChar(UINT nChar, UINT nFlags, LRESULT& result);
    // Called once the owner window has handled WM_INITMENUPOPUP for this menu.
    virtual void OnPopupInitialized() {}

    // The framework's side of the above, run for every message a window gets: TRUE when a
    // menu object answered it (WM_MEASUREITEM, WM_DRAWITEM, WM_MENUCHAR).
    static BOOL DeliverItemMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // After the window's own WM_INITMENUPOPUP handling.
    static void AfterInitMenuPopup(HMENU hPopup, BOOL bSysMenu);

private:
    enum { kOpenPopups = 8 };
    static HMENU s_openPopups[kOpenPopups];  // newest first
    static void NoteOpenPopup(HMENU hPopup);
    static CMenu* FindOpenPopupOf(UINT nItemID, ULONG_PTR nItemData);
};
