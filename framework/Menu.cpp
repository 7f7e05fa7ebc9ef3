#include "framework/Menu.h"
#include "framework/HandleMap.h"
#include "framework/Wnd.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {
// Never destroyed: static menus may still detach while static objects go away at exit.
CHandleMap<HMENU, CMenu>& MenuMap()
{
    static auto* map = new CHandleMap<HMENU, CMenu>;
    return *map;
}
}

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return MenuMap().FromHandle(hMenu, [](HMENU h) {
        CMenu* temp = new CMenu;
        temp->m_hMenu = h;
        return temp;
    });
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    return MenuMap().LookupPermanent(hMenu);
}

void CMenu::DeleteTempMap()
{
    MenuMap().DeleteTemp([](CMenu* p) { p->m_hMenu = nullptr; });
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    MenuMap().SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h)
        MenuMap().RemoveHandle(h, this);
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
