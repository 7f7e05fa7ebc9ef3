// One control of a dialog template built in memory, with its place in dialog units.
#pragma once

#include <windows.h>

class CDialogItem
{
public:
    enum { kButtonClass = 0x80, kStaticClass = 0x82, kMaxText = 1023 };

    // A control of the class atom with the id at the pixel rectangle (none: at 0, 0
    // with no size), converted with the dialog base units; the text is cut to kMaxText.
    void Initialize(DWORD dwClass, UINT nID, const RECT* pRect, const char* pszText, DWORD dwStyle);
    // x and width * 4 / the horizontal base unit, y and height * 8 / the vertical one.
    static void PixelsToDialogUnits(const RECT& rc, short& x, short& y, short& cx, short& cy);

    DWORD m_dwStyle;
    DWORD m_dwExtendedStyle;
    short m_x, m_y, m_cx, m_cy;
    WORD m_wId;
    DWORD m_dwClass;
    char m_szText[kMaxText + 1];
};
