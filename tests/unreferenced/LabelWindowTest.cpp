/*
 * Tests CLabel on a real static control by reading back its painted pixels, its font and what its
 * clicks cause. LabelHost creates a visible parent window, subclasses a static child with the
 * label and keeps the codes of the WM_NOTIFY messages that reach it. Tests change the label
 * through its chained setters, send WM_TIMER by hand to step the blinking, then look at single
 * pixels or count a colour. Clicks are real input, and links go through the replaceable pointer
 * CLabel::s_pfnShellOpen, which is shared by all labels and must be put back afterwards.
 */
#include "unreferenced/Label.h"

#include <gtest/gtest.h>

#include "support/RealInput.h"

#include <string>
#include <vector>

namespace {

// A window holding one static control that becomes the label; it records the
// notifications it gets.
class LabelHost : public CWnd
{
public:
    LabelHost(const char* lpszText, DWORD dwStaticStyle, int cx = 200, int cy = 40)
    {
        CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_WINDOW + 1)), "labels", WS_POPUP | WS_VISIBLE, 50,
                 50, cx + 20, cy + 20, nullptr, nullptr);
        HWND hStatic = ::CreateWindowExA(0, "STATIC", lpszText, WS_CHILD | WS_VISIBLE | dwStaticStyle, 10, 10, cx, cy,
                                         m_hWnd, (HMENU)77, nullptr, nullptr);
        ::SendMessageA(hStatic, WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
        // The font was set on the plain static control beforehand, so the label finds a finished
        // window with text and font when it attaches.
        label.SubclassWindow(hStatic);
    }
    ~LabelHost() override
    {
        // Detached first, so that the label no longer handles messages when the parent takes the
        // static control down with it.
        label.UnsubclassWindow();
        DestroyWindow();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The code is copied at once because the NMHDR belongs to the sender and is valid only
        // during the message. The message still goes on to CWnd.
        if (message == WM_NOTIFY)
            notifications.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    COLORREF Pixel(int x, int y)
    {
        // UpdateWindow paints only what has been invalidated. A setter that forgot to invalidate
        // the label would leave the old pixels here and fail the test.
        label.UpdateWindow();
        HDC hDC = ::GetDC(label.m_hWnd);
        COLORREF clr = ::GetPixel(hDC, x, y);
        ::ReleaseDC(label.m_hWnd, hDC);
        return clr;
    }
    // Pixels of that colour in the label, and the rows they lie in.
    int Count(COLORREF clr, int* pTop = nullptr, int* pBottom = nullptr)
    {
        label.UpdateWindow();
        CRect rect;
        label.GetClientRect(&rect);
        HDC hDC = ::GetDC(label.m_hWnd);
        // Start values for a search that finds nothing: the count is 0, the top is the label's
        // height and the bottom is -1, so top lies below bottom.
        int n = 0, nTop = rect.bottom, nBottom = -1;
        for (int y = 0; y < rect.bottom; ++y)
            for (int x = 0; x < rect.right; ++x)
                if (::GetPixel(hDC, x, y) == clr) {
                    ++n;
                    nTop = std::min(nTop, y);
                    nBottom = std::max(nBottom, y);
                }
        ::ReleaseDC(label.m_hWnd, hDC);
        if (pTop)
            *pTop = nTop;
        if (pBottom)
            *pBottom = nBottom;
        return n;
    }

    CLabel label;
    std::vector<UINT> notifications;
};

struct ShellCall
{
    std::string verb, file;
};
std::vector<ShellCall> g_shellCalls;

HINSTANCE WINAPI RecordShellOpen(HWND, const char* lpszVerb, const char* lpszFile, const char*, const char*, int)
{
    g_shellCalls.push_back({lpszVerb ? lpszVerb : "<none>", lpszFile});
    // ShellExecute reports success with a value above 32, so 42 passes for a link that opened.
    return reinterpret_cast<HINSTANCE>(42);
}

const COLORREF kBlue = RGB(0, 0, 255);

} // namespace

TEST(Label, PaintsOnTheButtonFaceOrItsBackground)
{
    LabelHost host("", 0);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), host.Pixel(3, 3));
    host.label.SetBackground(RGB(200, 0, 0));
    EXPECT_EQ(RGB(200, 0, 0), host.Pixel(3, 3));
    // The label is 200 x 40, so this is its last pixel: the fill reaches the far corner.
    EXPECT_EQ(RGB(200, 0, 0), host.Pixel(199, 39));
}

TEST(Label, GradientsHaveOneBandPerPixelUpToAHundred)
{
    const COLORREF crStart = RGB(0, 40, 250), crEnd = RGB(200, 140, 50);
    // Works in 1/256 steps, as integers. For band 25 of 50 red is (0 + 25 * (200 * 256 / 50)) /
    // 256 = 25600 / 256 = 100, green is 90 and blue 150. Band 49 gives red 196, so the end colour
    // itself is not reached.
    auto expected = [&](int nBand, int nBands) {
        int nDivisor = nBands > 1 ? nBands : 1;
        auto channel = [&](int from, int to) { return (from * 256 + nBand * ((to - from) * 256 / nDivisor)) / 256; };
        return RGB(channel(0, 200), channel(40, 140), channel(250, 50));
    };
    // Each pair is a pixel column and its band. At width 300 the 100 bands are 3 pixels wide:
    // column 2 is still band 0, column 3 is band 1, and 297 to 299 are band 99. Up to 100 pixels,
    // a column is its own band.
    struct Case { int nWidth; std::vector<std::pair<int, int>> pixelBands; int nBands; } cases[] = {
        {1, {{0, 0}}, 1},
        {50, {{0, 0}, {1, 1}, {25, 25}, {49, 49}}, 50},
        {300, {{0, 0}, {2, 0}, {3, 1}, {150, 50}, {296, 98}, {297, 99}, {299, 99}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nWidth);
        LabelHost host("", 0, c.nWidth, 20);
        host.label.SetBackground(crStart, crEnd, TRUE);
        for (auto [x, nBand] : c.pixelBands)
            EXPECT_EQ(expected(nBand, c.nBands), host.Pixel(x, 10)) << "x " << x;
    }
}

TEST(Label, SetCaptionWaitsForTheWindow)
{
    CLabel loose;
    // Without a window the call has nothing to set and must simply return. The host's label is
    // another object and keeps the text its control was created with.
    loose.SetCaption("lost");
    LabelHost host("kept", 0);
    CString strText;
    host.label.GetWindowText(strText);
    EXPECT_STREQ("kept", strText);
    host.label.SetCaption("new");
    host.label.GetWindowText(strText);
    EXPECT_STREQ("new", strText);
}

TEST(Label, BlinkingTextAlternatesWithTheBackgroundBrushColour)
{
    LabelHost host("WWWWWWWW", 0);
    host.label.SetForeground(kBlue).BlinkText(TRUE);
    // Phase 0 without a background colour: black text.
    EXPECT_EQ(0, host.Count(kBlue));
    EXPECT_GT(host.Count(RGB(0, 0, 0)), 10);
    // Steps the blink phase directly. The test pumps no messages, so the timer that is really
    // running cannot add a step of its own.
    host.label.SendMessage(WM_TIMER, 1);
    EXPECT_GT(host.Count(kBlue), 10);
    host.label.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(0, host.Count(kBlue));

    // Over a solid background the text vanishes into it.
    host.label.SetBackground(RGB(0, 200, 0)).BlinkText(TRUE);
    EXPECT_EQ(0, host.Count(kBlue));
    // All 8000 pixels have the background colour, so no trace of the text is left in this phase.
    EXPECT_EQ(200 * 40, host.Count(RGB(0, 200, 0)));

    // Stopped, the text shows steadily in its colour, and no timer runs.
    host.label.BlinkText(FALSE);
    EXPECT_GT(host.Count(kBlue), 10);
    EXPECT_EQ(0, host.label.GetBlinkMode());
    // KillTimer fails when no timer with that id exists, which shows that BlinkText(FALSE) has
    // already ended it.
    EXPECT_FALSE(host.label.KillTimer(1));
}

TEST(Label, BlinkingBackgroundAlternatesWithTheButtonFace)
{
    LabelHost host("", 0);
    host.label.SetBackground(RGB(0, 200, 0)).BlinkBackground(TRUE);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), host.Pixel(5, 5));
    host.label.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(RGB(0, 200, 0), host.Pixel(5, 5));
    host.label.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), host.Pixel(5, 5));
    // Stopping ends the timer but keeps the mode; the background shows steadily.
    host.label.BlinkBackground(FALSE);
    // Unlike BlinkText(FALSE), which brings the mode back to 0, this leaves it at 2. The mode
    // alone therefore does not tell whether a timer is running.
    EXPECT_EQ(2, host.label.GetBlinkMode());
    EXPECT_FALSE(host.label.KillTimer(1));
    EXPECT_EQ(RGB(0, 200, 0), host.Pixel(5, 5));
}

TEST(Label, CentreImageCentresOneLineVerticallyOnly)
{
    LabelHost single("Hi", SS_CENTERIMAGE, 200, 80);
    single.label.SetForeground(kBlue);
    int nTop, nBottom;
    ASSERT_GT(single.Count(kBlue, &nTop, &nBottom), 0);
    // The label is 80 high, so its middle row is 40. The tolerance allows for letters that do not
    // fill the height of their line evenly.
    EXPECT_NEAR(40, (nTop + nBottom) / 2, 4);

    LabelHost twoLines("Hi\r\nthere", SS_CENTERIMAGE, 200, 80);
    twoLines.label.SetForeground(kBlue);
    ASSERT_GT(twoLines.Count(kBlue, &nTop, &nBottom), 0);
    // Text with a line break ignores the centring and starts at the top.
    EXPECT_LT(nTop, 6);
}

TEST(Label, ClicksOpenTheLinkOrNotifyTheParent)
{
    CLabel::ShellOpen pfnOld = CLabel::s_pfnShellOpen;
    // The hook is static, so the old function is kept and put back below; otherwise later tests
    // would land in the recorder.
    CLabel::s_pfnShellOpen = &RecordShellOpen;
    g_shellCalls.clear();
    {
        LabelHost host("www.example.org", 0);
        host.label.SetUrlLink(TRUE);
        // Clicks apart, so that no two make a double click.
        ClickAt(host.label.m_hWnd, {10, 10});
        host.label.SetLinkTarget("http://target.example/");
        ClickAt(host.label.m_hWnd, {40, 30});
        // The mail address is taken from the label's text, not from the link target set before,
        // and the shell is called without a verb.
        host.label.SetMailtoLink(TRUE);
        ClickAt(host.label.m_hWnd, {70, 10});
        EXPECT_TRUE(host.notifications.empty());

        host.label.SetUrlLink(TRUE, TRUE);
        ClickAt(host.label.m_hWnd, {100, 30});
        // Exactly one notification, and the count of three shell calls below shows that this click
        // opened nothing.
        EXPECT_EQ(std::vector<UINT>{CLabel::kClickNotify}, host.notifications);

        // Without a link the static control lets the click through to its parent.
        host.label.SetUrlLink(FALSE);
        EXPECT_FALSE(host.label.GetStyle() & SS_NOTIFY);
    }
    // Put back before the ASSERT, which would leave the test at once on failure.
    CLabel::s_pfnShellOpen = pfnOld;
    ASSERT_EQ(3u, g_shellCalls.size());
    EXPECT_EQ("open", g_shellCalls[0].verb);
    EXPECT_EQ("www.example.org", g_shellCalls[0].file);
    EXPECT_EQ("http://target.example/", g_shellCalls[1].file);
    EXPECT_EQ("<none>", g_shellCalls[2].verb);
    EXPECT_EQ("mailto:www.example.org", g_shellCalls[2].file);
}

TEST(Label, FontsChangePieceByPiece)
{
    LabelHost host("Text", 0);
    host.label.SetFace("A face name of forty characters, exactly", ANSI_CHARSET);
    // A LOGFONT face name holds 31 characters and a terminator, so the name is cut after
    // "characters".
    EXPECT_STREQ("A face name of forty characters", host.label.GetLogFont().lfFaceName);
    EXPECT_EQ(ANSI_CHARSET, host.label.GetLogFont().lfCharSet);
    host.label.SetFace("Arial").SetBold(TRUE).SetItalic(TRUE).SetUnderlined(TRUE).SetPointSize(20).SetAngle(90);
    const LOGFONT& lf = host.label.GetLogFont();
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    EXPECT_EQ(1, lf.lfItalic);
    EXPECT_EQ(1, lf.lfUnderline);
    // A negative height asks for character height, not cell height. At 96 dots per inch, 20 points
    // give -27.
    EXPECT_EQ(-::MulDiv(20, ::GetDeviceCaps(::GetDC(nullptr), LOGPIXELSY), 72), lf.lfHeight);
    // LOGFONT counts angles in tenths of a degree, so 90 becomes 900.
    EXPECT_EQ(900, lf.lfEscapement);
    EXPECT_EQ(900, lf.lfOrientation);
}

TEST(Label, EmbossedTextIsDrawnAgainOffset)
{
    LabelHost host("MMMM", 0);
    host.label.SetBackground(RGB(0, 200, 0)).SetForeground(kBlue).SetEmbossColor(RGB(255, 255, 0));
    // Setting the emboss colour alone draws nothing until SetEmboss switches it on.
    EXPECT_EQ(0, host.Count(RGB(255, 255, 0)));
    host.label.SetEmboss(TRUE, TRUE);
    int nTop, nBottom, nTextTop, nTextBottom;
    ASSERT_GT(host.Count(RGB(255, 255, 0), &nTop, &nBottom), 0);
    host.Count(kBlue, &nTextTop, &nTextBottom);
    // Count reports rows only, so this proves the shift down by one, not the one to the right.
    EXPECT_EQ(nTop, nTextTop + 1) << "raised: one pixel right and down";
}
