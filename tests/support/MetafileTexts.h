// The texts an enhanced metafile draws, for reading what a page or a print preview shows.
#pragma once

#include <windows.h>
#include <string>
#include <vector>

// Each text drawn (ExtTextOutW), in order.
std::vector<std::wstring> DrawnTexts(HENHMETAFILE hImage);
