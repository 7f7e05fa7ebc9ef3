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
    ::SendMessageA(s.found, LVM_ENSUREVISIBLE, nItem, FALSE);  // scrolled to, as a user would
    RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
    RECT rc = { LVIR_ICON };
    buffer.Write(&rc, sizeof rc);
    ASSERT_TRUE(::SendMessageA(s.found, LVM_GETITEMRECT, nItem, (LPARAM)buffer.At(0)));
    buffer.Read(&rc, sizeof rc);
    program.ClickWindow(s.found, POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 });
    ASSERT_TRUE(WaitFor([&] {
        return ::SendMessageA(s.found, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) == nItem;
    }));
}
