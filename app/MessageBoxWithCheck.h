// A message box that can carry a check box under its buttons, built as a dialog in memory.
#pragma once

#include <windows.h>

class CWnd;

// Flag and result bits of the check box; the other flags are the platform's MB_ bits.
const UINT MB_DONT_ASK_AGAIN = 0x1000000;   // "Don't ask me again"
const UINT MB_DONT_TELL_AGAIN = 0x2000000;  // "Don't tell me again" (only without the first)

// Returns the id of the button that closed the box (IDOK .. IDNO, 10 Continue), plus the
// check-box bit when the box was ticked. Without an owner the box belongs to the desktop.
// With MB_ICONHAND and MB_SYSTEMMODAL together the platform's own box is shown.
int MessageBoxWithCheck(CWnd* pOwner, const char* pszText, const char* pszCaption, UINT uFlags,
                        DWORD dwHelpContext);
