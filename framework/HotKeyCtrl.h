#pragma once
// CHotKeyCtrl: a hot-key control ("msctls_hotkey32"); its modifier flags are HOTKEYF_*.
#include <windows.h>
#include <commctrl.h>
#include "framework/Wnd.h"

class CHotKeyCtrl : public CWnd
{
    DECLARE_DYNAMIC(CHotKeyCtrl)
public:
    void SetHotKey(WORD wVirtualKeyCode, WORD wModifiers)
    {
        SendMessage(HKM_SETHOTKEY, MAKEWORD(wVirtualKeyCode, wModifiers));
    }
    void GetHotKey(WORD& wVirtualKeyCode, WORD& wModifiers) const
    {
        WORD wKey = (WORD)SendMessage(HKM_GETHOTKEY);
        wVirtualKeyCode = LOBYTE(wKey);
        wModifiers = HIBYTE(wKey);
    }
};
