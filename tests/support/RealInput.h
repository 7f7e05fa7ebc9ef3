// Input as a user gives it: keys through SendInput to whatever has the focus, clicks at
// a window's client points, and the message pump that carries them through the
// application's pre-translation as the program's own loop does.
#pragma once

#include <windows.h>
#include <initializer_list>

// Presses the keys in order and lets them go in reverse (a chord such as Ctrl+Shift+N).
void PressKeys(std::initializer_list<WORD> keys);
// A left (or right) click at a point of the window's client area.
void ClickAt(HWND hWnd, POINT ptClient, bool bRight = false);
// Brings the window to the front with the keyboard focus.
void FocusWindow(HWND hWnd);
// Dispatches what is queued for about nMs milliseconds, through AfxGetApp's pre-translation.
void PumpFor(int nMs = 100);
