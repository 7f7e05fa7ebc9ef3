#include "framework/Menu.h"
#include <unordered_map>
#include "framework/Wnd.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {
std::unordered_map<HMENU, CMenu*> g_permanentMenus;
std::unordered_map<HMENU, CMenu*> g_tempMenus;
}

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (!hMenu)
        return nullptr;
    auto it = g_permanentMenus.find(hMenu);
    if (it != g_permanentMenus.end())
        return it->second;
    CMenu*& temp = g_tempMenus[hMenu];
    if (!temp) {
        temp = new CMenu;
        temp->m_hMenu = hMenu;
    }
    return temp;
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    auto it = g_permanentMenus.find(hMenu);
    return it != g_permanentMenus.end() ? it->second : nullptr;
}

void CMenu::DeleteTempMap()
{
    for (auto& entry : g_tempMenus) {
        entry.second->m_hMenu = nullptr;
        delete entry.second;
    }
    g_tempMenus.clear();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    g_permanentMenus[hMenu] = this;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h) {
        auto it = g_permanentMenus.find(h);
        if (it != g_permanentMenus.end() && it->second == this)
            g_permanentMenus.erase(it);
    }
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return Attach(::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)));
}

BOOL CMenu::DestroyMenu()
{
    HMENU h = Detach();
    return h && ::DestroyMenu(h);
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

int CMenu::GetMenuString(UINT nID, CString& s, UINT nFlags) const
{
    int n = ::GetMenuStringA(m_hMenu, nID, nullptr, 0, nFlags);
    char* buf = s.GetBuffer(n + 1);
    ::GetMenuStringA(m_hMenu, nID, buf, n + 1, nFlags);
    s.ReleaseBuffer();
    return s.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}
