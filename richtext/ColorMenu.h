#pragma once
// The owner-drawn colour menu of the format bar's colour buttons: 19 named colours,
// each drawn as a swatch beside its label, and the colours last chosen for them.
#include "framework/Menu.h"

class CColorMenu : public CMenu
{
public:
    enum { kFirstColor = 33200, kCustom = 33217, kAutomatic = 33218 };

    CColorMenu();
    ~CColorMenu() override;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override { Measure(lpMIS); }
    // The size of a colour item, for whichever window owns the menu.
    static void Measure(LPMEASUREITEMSTRUCT lpMIS);
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
};

// The colour of a menu command, remembered for the button whose drop-down chose it.
COLORREF GetColorOfId(UINT nID);
// Keeps the colour as the Text Fill button's (when its drop-down chose it) or the Text
// Color button's (when that one's did, which is then done).
void RememberClickColor(COLORREF clr);
// The remembered colours of the two buttons, and their defaults.
COLORREF GetClickTextColor();
COLORREF GetClickFillColor();
