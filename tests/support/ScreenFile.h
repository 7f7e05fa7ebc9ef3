// A picture of what the screen shows, saved as a 24-bit .bmp file, for a look at it.
#pragma once

#include <windows.h>
#include <string>

// The screen rectangle into the file; false when it could not be read or written.
bool SaveScreen(const RECT& rc, const std::string& strPath);
// The whole screen.
bool SaveScreen(const std::string& strPath);
