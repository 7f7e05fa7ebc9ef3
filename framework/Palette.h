/*
 * Wraps an HPALETTE: the creators attach a new GDI handle and return the result of Attach.
 */
#pragma once
// CPalette: a GDI colour palette.
#include "framework/GdiObject.h"

class CDC;

class CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)
public:
    static CPalette* FromHandle(HPALETTE hPalette) { return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette)); }
    operator HPALETTE() const { return (HPALETTE)GetSafeHandle(); }

    BOOL CreatePalette(const LOGPALETTE* lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
    BOOL CreateHalftonePalette(CDC* pDC);
    // GDI gives a palette's entry count as a WORD.
    int GetEntryCount() const { WORD n = 0; GetObject(sizeof(n), &n); return n; }
};
