/*
 * Finds the visible icon list in a dialog of another process, waits until the item's place holds
 * still, clicks its middle and waits for the selection.
 */
#include "IconPickerInput.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include "ProgramDriver.h"

void PickShownIcon(ProgramDriver& program, HWND hDlg, int nItem)
{
    struct Search { HWND found; } s = { nullptr };
    ::EnumChildWindows(hDlg, [](HWND h, LPARAM l) -> BOOL {
        if (ClassOf(h) == "SysListView32" && ::IsWindowVisible(h)) {
            reinterpret_cast<Search*>(l)->found = h;
            return FALSE;
        }
        return TRUE;
    }, (LPARAM)&s);
    ASSERT_TRUE(s.found) << program.BoxText();
    // the list filled and laid out: the item's place the same on two readings, inside the list
    ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(s.found, LVM_GETITEMCOUNT, 0, 0) > nItem; })) << program.BoxText();
    // The list view writes the rectangle through a pointer that must be valid in its own process,
    // so the memory is set aside there.
    RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
    const auto itemRect = [&] {
        ::SendMessageA(s.found, LVM_ENSUREVISIBLE, nItem, FALSE);  // scrolled to, as a user would
        // LVM_GETITEMRECT reads the wanted part of the item from the left field before overwriting
        // it with the result.
        RECT rcItem = { LVIR_ICON };
        buffer.Write(&rcItem, sizeof rcItem);
        // An empty rectangle fails the check in the wait below, so the reading is tried again.
        if (!::SendMessageA(s.found, LVM_GETITEMRECT, nItem, (LPARAM)buffer.At(0)))
            return RECT{};
        buffer.Read(&rcItem, sizeof rcItem);
        return rcItem;
    };
    RECT rc = {}, rcClient = {};
    ASSERT_TRUE(WaitFor([&] {
        const RECT rcBefore = itemRect();
        rc = itemRect();
        ::GetClientRect(s.found, &rcClient);
        const POINT center = { (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
        return ::EqualRect(&rcBefore, &rc) && !::IsRectEmpty(&rc) && ::PtInRect(&rcClient, center);
    })) << program.BoxText();
    program.ClickWindow(s.found, POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 });
    ASSERT_TRUE(WaitFor([&] {
        return ::SendMessageA(s.found, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) == nItem;
    }));
}
