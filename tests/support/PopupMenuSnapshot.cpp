/*
 * Captures a popup menu while its own modal loop blocks the caller. Take stores the keys, starts a
 * thread timer and runs the action; the timer callback then fills the file-wide snapshot, which
 * Take returns as a copy. That shared state allows one Take at a time.
 */
#include "support/PopupMenuSnapshot.h"
#include "support/DialogDriver.h"
#include "support/RealInput.h"
#include "toolkit/BCMenu.h"

namespace
{
PopupMenuSnapshot s_snapshot;
std::vector<WORD> s_keys;

// The row's text: its string, or the text an owner-drawn menu of this process keeps for it.
std::string RowText(HMENU hMenu, int nPos)
{
    char sz[64] = "";
    ::GetMenuStringA(hMenu, nPos, sz, sizeof sz, MF_BYPOSITION);
    CMenu* pMenu = CMenu::FromHandlePermanent(hMenu);
    CString strOwnerDrawn;
    // An owner-drawn item yields no string from the system, so an empty buffer leads to the BCMenu
    // lookup.
    if (!sz[0] && pMenu && pMenu->IsKindOf(RUNTIME_CLASS(BCMenu)))
        static_cast<BCMenu*>(pMenu)->GetMenuText((UINT)nPos, strOwnerDrawn, MF_BYPOSITION);
    return sz[0] ? std::string(sz) : std::string(strOwnerDrawn.GetString());
}

void CALLBACK ReadPopup(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND hMenuWnd = ShownPopupMenu();
    if (!hMenuWnd)
        return;
    ::KillTimer(nullptr, id);
    ::GetWindowRect(hMenuWnd, &s_snapshot.rect);
    HMENU hMenu = (HMENU)::SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0);
    // A row that opens a submenu gets the ID (UINT)-1.
    for (int i = 0; i < ::GetMenuItemCount(hMenu); i++)
        s_snapshot.rows.push_back({RowText(hMenu, i), ::GetMenuItemID(hMenu, i), ::GetMenuState(hMenu, i, MF_BYPOSITION)});
    for (WORD vk : s_keys)
        PressKeys({vk}, false);
    // With no keys to close it, the menu would stay in its modal loop.
    if (s_keys.empty())
        ::EndMenu();
}
}

std::vector<std::string> PopupMenuSnapshot::Texts() const
{
    std::vector<std::string> texts;
    for (const Row& row : rows)
        texts.push_back(row.text);
    return texts;
}

std::string PopupMenuSnapshot::Checked() const
{
    for (const Row& row : rows)
        if (row.nState & MF_CHECKED)
            return row.text;
    return std::string();
}

UINT PopupMenuSnapshot::StateOf(UINT nID) const
{
    for (const Row& row : rows)
        if (row.nID == nID)
            return row.nState;
    // All bits are set, so masking with MF_CHECKED would succeed; compare for equality first.
    return (UINT)-1;
}

PopupMenuSnapshot PopupMenuSnapshot::Take(std::vector<WORD> keys, const std::function<void()>& open)
{
    s_snapshot = PopupMenuSnapshot();
    s_keys = std::move(keys);
    UINT_PTR timer = ::SetTimer(nullptr, 0, 30, &ReadPopup);
    open();
    // An action that only posts its command returns before the menu opens.
    PumpFor(300);
    ::KillTimer(nullptr, timer);
    return s_snapshot;
}
