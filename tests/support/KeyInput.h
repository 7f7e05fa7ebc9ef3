// Real keyboard and mouse input: SendInput to whatever has the focus, then the
// thread's messages are dispatched (through the application's pump when there is
// one) so the input arrives.
#pragma once

#include <windows.h>
#include <string>

void PumpInput();
// Presses and releases a key, with Ctrl and Shift held when asked.
void PressKey(WORD vk, bool bCtrl = false, bool bShift = false);
// Types the characters (letters, digits, space and ASCII punctuation).
void TypeText(const std::string& strText);
// A left (or right) click at a point of the window's client area.
void ClickAt(HWND hWnd, POINT ptClient, bool bRight = false);
// Makes the window the foreground window and gives it the focus.
void FocusWindow(HWND hWnd);
