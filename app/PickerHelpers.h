#pragma once
// The platform's colour, font and icon pickers as single calls.
#include <windows.h>
#include "framework/Types.h"

class CWnd;

// TRUE with the chosen colour in clr; a cancelled dialog leaves clr alone.
BOOL PickColor(COLORREF& clr);
// Screen fonts with effects, starting from lf and clr; TRUE with the chosen font and colour.
BOOL PickFont(COLORREF& clr, LOGFONTA& lf);
// The shell's icon picker (shell32 ordinal 62) over an ANSI path of nChars characters;
// the dialog's result (above 0 a confirmed choice, written back; 0 a cancel; -1 a dialog
// that could not open), 0 when the picker cannot be found.
int PickIconDialog(CWnd* pOwner, char* pszPath, UINT nChars, int& nIndex);
int PickIconDialogW(CWnd* pOwner, wchar_t* pszPath, UINT nChars, int& nIndex);
