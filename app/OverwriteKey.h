#pragma once
// The Insert key alone switches an editor between inserting and overwriting; with Shift it
// pastes, with Ctrl it copies and with Alt it runs a paste command, leaving the mode as it was.
#include <windows.h>

inline BOOL TogglesOverwrite(const MSG* pMsg)
{
    return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_INSERT && ::GetKeyState(VK_SHIFT) >= 0 &&
           ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
}
