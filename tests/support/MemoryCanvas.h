#pragma once
// A memory context with a screen-compatible bitmap selected, for reading painted pixels.
#include <windows.h>
#include "framework/Bitmap.h"
#include "framework/DC.h"

struct MemoryCanvas
{
    CDC dc;
    CBitmap bitmap;
    CBitmap* pOld = nullptr;
    MemoryCanvas(int cx, int cy)
    {
        CDC screen;
        screen.Attach(::GetDC(nullptr));
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, cx, cy);
        ::ReleaseDC(nullptr, screen.Detach());
        pOld = dc.SelectObject(&bitmap);
    }
    ~MemoryCanvas() { dc.SelectObject(pOld); }
};
