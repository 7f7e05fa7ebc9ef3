#pragma once
// A memory context with a screen-compatible bitmap selected, for reading painted pixels
// the way controls paint them on screen.
#include <windows.h>
#include "framework/Bitmap.h"
#include "framework/DC.h"

struct ScreenCanvas
{
    CDC dc;
    CBitmap bitmap;
    CBitmap* pOld = nullptr;
    ScreenCanvas(int cx, int cy)
    {
        CDC screen;
        screen.Attach(::GetDC(nullptr));
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, cx, cy);
        ::ReleaseDC(nullptr, screen.Detach());
        pOld = dc.SelectObject(&bitmap);
    }
    ~ScreenCanvas() { dc.SelectObject(pOld); }
};
