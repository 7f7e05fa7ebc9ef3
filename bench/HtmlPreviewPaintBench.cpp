// A paint of the HTML preview's drawer at the top of a page of 4 MB over the page's layout:
// a paint draws what shows, the layout goes through all of the page, so the ratio should
// stay far below 1.
#include "bench/BenchClock.h"
#include "tooltip/PPHtmlDrawer.h"

#include <cstdio>

namespace
{
CString MakePage(int nBytes)
{
    CString page;
    for (int i = 0; page.GetLength() < nBytes; ++i)
        page.AppendFormat("<b>Line %d</b> of <i>a long note</i> with <a href=\"x%d\">a link</a>\n", i, i);
    return page;
}
}

int main()
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = ::CreateBitmap(600, 400, 1, 32, nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const CString page = MakePage(4 * 1024 * 1024);
    CPPHtmlDrawer drawer;
    RECT rc = {0, 0, 0, 0};
    auto layout = [&] {
        const double start = Seconds();
        const CSize size = drawer.PrepareOutput(hDC, page);
        rc = RECT{0, 0, size.cx, size.cy};
        return Seconds() - start;
    };
    auto paint = [&] {
        const double start = Seconds();
        drawer.DrawPreparedOutput(hDC, page, &rc);
        return Seconds() - start;
    };
    std::printf("%d bytes: layout %.3f s", page.GetLength(), layout());
    std::printf(", paint %.3f s\n", paint());
    std::printf("html-preview-paint ratio %.3f\n", MedianRatio(3, paint, layout));
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    return 0;
}
