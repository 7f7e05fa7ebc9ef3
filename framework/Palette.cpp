/*
 * Makes a halftone palette for a device context and attaches it.
 */
#include "framework/Palette.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return Attach(::CreateHalftonePalette(pDC->GetSafeHdc()));
}
