// Whether a text is drawn on the screen in a window's area: the text is drawn here in the
// same font, and its ink is looked for, pixel for pixel, among the screen's pixels that stand
// out from the area's background (any colours, any place within the area).
#pragma once

#include <windows.h>
#include <string>

// rcClient is in the window's client coordinates; hFont is the font the window draws with.
bool ScreenShowsText(HWND hWnd, const RECT& rcClient, const std::string& text, HFONT hFont);
// A font of the system's metrics (the menu font, the message font); the caller deletes it.
HFONT CreateMetricsFont(LOGFONTA NONCLIENTMETRICSA::*pFont);
