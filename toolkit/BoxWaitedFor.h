#pragma once
// The box a window of this program waits for: while a modal box is up its owner is disabled,
// and what would bring the owner forward brings that box instead.
#include <windows.h>

// The shown box in front of the chain of boxes over a disabled window; the window itself when
// it is enabled or no shown box of this thread belongs to it.
HWND BoxWaitedFor(HWND hWnd);
