// Measures and draws a generated tooltip text of many styled lines with links and a
// table, at two sizes; the time per line should stay flat as the text grows.
#include "bench/BenchClock.h"
#include "tooltip/PPHtmlDrawer.h"

#include <cstdio>

namespace
{
const int kRuns = 5;

CString MakeText(int nLines, int nTableColumns, int nTableRows)
{
    CString text;
    for (int i = 0; i < nLines; ++i)
        text.AppendFormat("<b>Line %d</b> with <i>styled</i> <font color=#ff0000>text</font> and "
                          "<a href=\"http://example.invalid/%d\">a link</a><br>",
                          i, i);
    text += "<table border=1>";
    for (int r = 0; r < nTableRows; ++r) {
        text += "<tr>";
        for (int c = 0; c < nTableColumns; ++c)
            text.AppendFormat("<td>%d,%d</td>", r, c);
        text += "</tr>";
    }
    text += "</table>";
    return text;
}

// Seconds to measure and draw the text on a memory DC; the best of kRuns.
double MeasureAndDraw(const CString& text)
{
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 800, 600);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        CPPHtmlDrawer drawer;
        double start = Seconds();
        CSize size = drawer.PrepareOutput(hDC, text);
        RECT rc = { 0, 0, size.cx, size.cy };
        drawer.DrawPreparedOutput(hDC, text, &rc);
        double elapsed = Seconds() - start;
        if (elapsed < best)
            best = elapsed;
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    return best;
}
}

int main()
{
    const int kSmall = 200, kLarge = 2000;
    double tSmall = MeasureAndDraw(MakeText(kSmall, 4, 40));
    double tLarge = MeasureAndDraw(MakeText(kLarge, 40, 40));
    double perLineSmall = tSmall / kSmall, perLineLarge = tLarge / kLarge;
    std::printf("%d lines and a 4 x 40 table: %.3f s (%.1f us per line)\n", kSmall, tSmall, perLineSmall * 1e6);
    std::printf("%d lines and a 40 x 40 table: %.3f s (%.1f us per line)\n", kLarge, tLarge, perLineLarge * 1e6);
    std::printf("tooltip-layout ratio %.2f\n", perLineLarge / perLineSmall);
    return 0;
}
