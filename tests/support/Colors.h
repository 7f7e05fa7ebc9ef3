#pragma once
// Pure colours the drawing tests paint and look for.
#include <windows.h>

const COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255),
               kYellow = RGB(255, 255, 0), kMagenta = RGB(255, 0, 255);
