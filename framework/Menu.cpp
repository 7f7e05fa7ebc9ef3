/*
 * Ties menu objects to menu handles and passes owner-draw and keyboard messages to the object of
 * the menu concerned. Attach and Detach keep m_hMenu and the shared handle map in step, and the
 * create and load calls go through Attach. Popups are noted in s_openPopups as they open, because
 * a later WM_MEASUREITEM has to be traced back to its menu by searching them.
 */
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

// An attached menu is destroyed with its object; call Detach first to keep the handle alive.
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
    // Temporary objects do not own their menus. Clearing the handle keeps the destructor from
    // destroying a menu still in use.
    MenuMap().DeleteTemp([](CMenu* p) { p->m_hMenu = nullptr; });
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // Refuses null, so a failed create or load ends as FALSE, and refuses a second handle while
    // one is held.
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
    // The map entry goes before the handle does, as Windows may reuse the value for another menu.
    HMENU h = Detach();
    return h && ::DestroyMenu(h);
}

// The result may be a temporary object, so it should not be stored past the next idle time.
CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

int CMenu::GetMenuString(UINT nID, CString& s, UINT nFlags) const
{
    // The first call only measures; the buffer needs one more character for the terminating null.
    int n = ::GetMenuStringA(m_hMenu, nID, nullptr, 0, nFlags);
    char* buf = s.GetBuffer(n + 1);
    ::GetMenuStringA(m_hMenu, nID, buf, n + 1, nFlags);
    s.ReleaseBuffer();
    return s.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    NoteOpenPopup(m_hMenu);  // also without WM_INITMENUPOPUP (TPM_NONOTIFY)
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}

BOOL CMenu::MenuChar(UINT, UINT, LRESULT&)
{
    return FALSE;
}

// FALSE means that no menu object took the message, and the window should handle it.
BOOL CMenu::DeliverItemMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CMenu* pMenu = nullptr;
    switch (message) {
    case WM_DRAWITEM: {
        auto* pDIS = (LPDRAWITEMSTRUCT)lParam;
        // For menu items hwndItem holds the menu handle, not a window.
        if (pDIS->CtlType != ODT_MENU || !(pMenu = FromHandlePermanent((HMENU)pDIS->hwndItem)))
            return FALSE;
        pMenu->DrawItem(pDIS);
        *pResult = TRUE;
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* pMIS = (LPMEASUREITEMSTRUCT)lParam;
        // This structure has no menu handle, so the item is looked up in the noted popups.
        if (pMIS->CtlType != ODT_MENU || !(pMenu = FindOpenPopupOf(pMIS->itemID, pMIS->itemData)))
            return FALSE;
        pMenu->MeasureItem(pMIS);
        *pResult = TRUE;
        return TRUE;
    }
    case WM_MENUCHAR:
        pMenu = FromHandlePermanent((HMENU)lParam);
        return pMenu && pMenu->MenuChar(LOWORD(wParam), HIWORD(wParam), *pResult);
    default:
        return FALSE;
    }
}

// A system menu is noted like any popup, but its object is not told.
void CMenu::AfterInitMenuPopup(HMENU hPopup, BOOL bSysMenu)
{
    NoteOpenPopup(hPopup);
    if (CMenu* pMenu = bSysMenu ? nullptr : FromHandlePermanent(hPopup))
        pMenu->OnPopupInitialized();
}

// WM_MEASUREITEM names only the item: its menu is one of the popups opened last.
void CMenu::NoteOpenPopup(HMENU hPopup)
{
    // Finds the popup's present place, or stops at the last slot if it is not listed. With A, B, C
    // noted, opening C again gives C, A, B; a new popup pushes out the oldest once the list is
    // full.
    int nAt = 0;
    while (nAt < kOpenPopups - 1 && s_openPopups[nAt] != hPopup)
        ++nAt;
    for (; nAt > 0; --nAt)
        s_openPopups[nAt] = s_openPopups[nAt - 1];
    s_openPopups[0] = hPopup;
}

CMenu* CMenu::FindOpenPopupOf(UINT nItemID, ULONG_PTR nItemData)
{
    // Newest first, so when two popups hold a matching item the one opened last wins.
    for (HMENU hPopup : s_openPopups) {
        // Popups without an attached object are passed over with an item count of 0.
        CMenu* pMenu = hPopup ? FromHandlePermanent(hPopup) : nullptr;
        for (int i = 0, n = pMenu ? ::GetMenuItemCount(hPopup) : 0; i < n; ++i) {
            MENUITEMINFOA mii = { sizeof mii };
            mii.fMask = MIIM_DATA | MIIM_ID;
            // TRUE makes i a position. Items with data are matched by the data alone, others by
            // their ID.
            if (::GetMenuItemInfoA(hPopup, (UINT)i, TRUE, &mii) &&
                (nItemData ? mii.dwItemData == nItemData : mii.wID == nItemID))
                return pMenu;
        }
    }
    return nullptr;
}

HMENU CMenu::s_openPopups[CMenu::kOpenPopups] = {};
