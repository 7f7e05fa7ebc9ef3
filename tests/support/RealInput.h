// Input as a user gives it: keys through SendInput to whatever has the focus, clicks at
// a window's client points, and the message pump that carries them through the
// application's pre-translation as the program's own loop does.
#pragma once

#include <windows.h>
#include <initializer_list>
#include <string>

// One key going down or up, flagged extended where the keyboard's navigation block is.
INPUT KeyEvent(WORD vk, bool bUp);
// The mouse moving to a point of the screen.
INPUT MouseMoveEvent(POINT ptScreen);

// Presses the keys in order and lets them go in reverse (a chord such as Ctrl+Shift+N);
// without bPump the keys are only queued (for a modal loop to carry them).
void PressKeys(std::initializer_list<WORD> keys, bool bPump = true);
// One key, with Ctrl and Shift held when asked; pumped.
void PressKey(WORD vk, bool bCtrl = false, bool bShift = false);
// Types the text key by key, as the keyboard layout spells it; queued only unless bPump.
void TypeText(const std::string& strText, bool bPump = false);
// A click queued at a point of the window's client area, for a modal loop to carry.
void QueueClickAt(HWND hWnd, POINT ptClient, bool bRight = false);
// The centre of a child window in its own client coordinates.
POINT CentreOf(HWND hWnd);
// A left (or right) click at a point of the window's client area.
void ClickAt(HWND hWnd, POINT ptClient, bool bRight = false);
// Brings the window to the front with the keyboard focus.
void FocusWindow(HWND hWnd);
// Dispatches what is queued, through AfxGetApp's pre-translation, then runs the application's
// idle passes (the command update of the main window and its bars) as the program's loop does
// whenever its queue runs dry.
void PumpWaiting();
// PumpWaiting for about nMs milliseconds.
void PumpFor(int nMs = 100);
