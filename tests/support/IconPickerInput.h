// The icon picker of the running program, played with the mouse.
#pragma once

#include <windows.h>

class ProgramDriver;

// A click on an icon of the picker's shown page, waited for until the icon is selected; OK
// then puts the chosen icon at the front of the recent icons, which is how a test learns its number.
void PickShownIcon(ProgramDriver& program, HWND hDlg, int nItem);
