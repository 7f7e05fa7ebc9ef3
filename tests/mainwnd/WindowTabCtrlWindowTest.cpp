// The folder tab strip's look setters on a real strip: its style bits, the font it
// draws with, and the colours its tabs show on the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include "framework/WinApp.h"
#include "mainwnd/WindowTabCtrl.h"
#include "support/ScreenPixels.h"
#include "support/StateWait.h"

namespace {

const int kStripId = 501;

class StripHost : public CWnd
{
public:
    StripHost()
    {
        CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), "strip", WS_POPUP | WS_VISIBLE, 40,
                 40, 420, 80, nullptr, nullptr);
        strip.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(10, 10, 410, 60), this, kStripId);
        strip.InsertItem(0, "Selected");
        strip.InsertItem(1, "Other");
        strip.SetCurSel(0);
        UpdateWindow();
    }
    ~StripHost() override { DestroyWindow(); }

    LOGFONTA ControlFont()
    {
        LOGFONTA lf = {};
        ::GetObjectA((HFONT)strip.SendMessage(WM_GETFONT), sizeof(lf), &lf);
        return lf;
    }
    // How many pixels of the tab show the colour, once it is drawn again.
    int PixelsOfColour(int nTab, COLORREF clr)
    {
        strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        CRect rect;
        strip.GetItemRect(nTab, &rect);
        ScreenPixels pixels(strip.m_hWnd, rect);
        int n = 0;
        for (int y = 0; y < pixels.Height(); ++y)
            for (int x = 0; x < pixels.Width(); ++x)
                n += pixels.At(x, y) == clr;
        return n;
    }

    CWindowTabCtrl strip;
};

LOGFONTA FontOfHeight(int nHeight, int nWeight)
{
    LOGFONTA lf = {};
    lf.lfHeight = nHeight;
    lf.lfWeight = nWeight;
    strcpy(lf.lfFaceName, "Tahoma");
    return lf;
}

} // namespace

// Buttons on or off; a flat style once set is not taken away by buttons without flat.
TEST(WindowTabCtrl, TheButtonStyleFollowsItsRules)
{
    const DWORD kBoth = TCS_BUTTONS | TCS_FLATBUTTONS;
    const struct { DWORD dwBefore; BOOL bButtons, bFlat; DWORD dwAfter; } cases[] = {
        { 0, TRUE, FALSE, TCS_BUTTONS },
        { 0, TRUE, TRUE, kBoth },
        { TCS_BUTTONS, TRUE, TRUE, kBoth },
        { kBoth, TRUE, FALSE, kBoth },
        { kBoth, FALSE, FALSE, 0 },
        { TCS_BUTTONS, FALSE, TRUE, 0 },
        { TCS_FLATBUTTONS, FALSE, FALSE, TCS_FLATBUTTONS },  // nothing to take without buttons
    };
    StripHost host;
    for (const auto& c : cases) {
        host.strip.ModifyStyle(kBoth, c.dwBefore);
        host.strip.SetButtonStyle(c.bButtons, c.bFlat);
        EXPECT_EQ(c.dwAfter, host.strip.GetStyle() & kBoth)
            << "before " << c.dwBefore << ", buttons " << c.bButtons << ", flat " << c.bFlat;
    }
}

// Each font setter leaves the control with the font its rule picks, made anew from the given one.
TEST(WindowTabCtrl, TheFontSettersGiveTheControlTheFontTheirRulePicks)
{
    StripHost host;
    CFont small, large;
    LOGFONTA lfSmall = FontOfHeight(-11, FW_NORMAL), lfLarge = FontOfHeight(-20, FW_BOLD);
    small.CreateFontIndirect(&lfSmall);
    large.CreateFontIndirect(&lfLarge);

    const struct { const char* pszCase; std::function<void(CWindowTabCtrl&)> set; LONG nHeight, nWeight; BYTE bItalic; }
        cases[] = {
            // the greater lfHeight, compared with its sign: -11 is above -20
            { "fonts, small selected", [&](CWindowTabCtrl& s) { s.SetFonts(&small, &large); }, -11, FW_NORMAL, 0 },
            { "fonts, large selected", [&](CWindowTabCtrl& s) { s.SetFonts(&large, &small); }, -11, FW_NORMAL, 0 },
            { "selected tab font", [&](CWindowTabCtrl& s) { s.SetTabFont(&large, TRUE); }, -20, FW_BOLD, 0 },
            { "normal tab font", [&](CWindowTabCtrl& s) { s.SetTabFont(&small, FALSE); }, -11, FW_NORMAL, 0 },
            // styles on the control's current font: the heavier of the two is the control's
            { "selected heavier", [](CWindowTabCtrl& s) { s.SetFontStyles(FW_BOLD, FALSE, FALSE, FW_NORMAL, TRUE, TRUE); },
              -11, FW_BOLD, 0 },
            { "normal heavier", [](CWindowTabCtrl& s) { s.SetFontStyles(FW_NORMAL, FALSE, FALSE, FW_BOLD, TRUE, FALSE); },
              -11, FW_BOLD, 1 },
            { "equal weights", [](CWindowTabCtrl& s) { s.SetFontStyles(FW_BOLD, FALSE, FALSE, FW_BOLD, TRUE, FALSE); },
              -11, FW_BOLD, 1 },
        };
    for (const auto& c : cases) {
        c.set(host.strip);
        HFONT hFont = (HFONT)host.strip.SendMessage(WM_GETFONT);
        EXPECT_NE((HFONT)small, hFont) << c.pszCase << ": a font of its own";
        EXPECT_NE((HFONT)large, hFont) << c.pszCase << ": a font of its own";
        LOGFONTA lf = host.ControlFont();
        EXPECT_EQ(c.nHeight, lf.lfHeight) << c.pszCase;
        EXPECT_EQ(c.nWeight, lf.lfWeight) << c.pszCase;
        EXPECT_EQ(c.bItalic, lf.lfItalic) << c.pszCase;
    }
}

// The other tabs' text shows in the normal colour given; the selected tab's colour is replaced
// at its drawing (black without the folder text setting), so the one given does not show.
TEST(WindowTabCtrl, OnlyTheNormalColourGivenLasts)
{
    StripHost host;
    const COLORREF clrSelected = RGB(0, 160, 0), clrNormal = RGB(200, 0, 0);
    ASSERT_EQ(0, host.PixelsOfColour(1, clrNormal));
    host.strip.SetColors(clrSelected, RGB(0, 0, 200), clrNormal);
    // the screen holds the new drawing once the display has taken it
    EXPECT_TRUE(PumpUntil([&] { return host.PixelsOfColour(1, clrNormal) > 10; }));
    EXPECT_TRUE(PumpUntil([&] { return host.PixelsOfColour(0, RGB(0, 0, 0)) > 10; }));
    EXPECT_EQ(0, host.PixelsOfColour(0, clrSelected));
}
