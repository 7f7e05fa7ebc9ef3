// The HTML source's colouring in the rich edit: a source of 200 KB on one line over the same
// source in lines. Each run painted in a line makes the control lay the whole line out again,
// so the one line must not be painted run by run: the ratio should stay near or below 1.
#include "bench/BenchClock.h"
#include "editors/HtmlRichEditCtrl.h"

#include <cstdio>

namespace
{
CString MakeSource(int nBytes, const char* pszBreak)
{
    CString text;
    while (text.GetLength() < nBytes)
        text += CString("<P>line of a note with <B>bold</B> and <I>italic</I> text</P>") + pszBreak;
    return text;
}
}

int main()
{
    AfxInitRichEdit5();
    HWND hTop = ::CreateWindowExA(0, "STATIC", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                  nullptr, nullptr, nullptr);
    HWND hEdit = ::CreateWindowExA(0, "RICHEDIT50W", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 0, 0,
                                   780, 560, hTop, nullptr, nullptr, nullptr);
    ::SendMessageA(hEdit, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    CHtmlRichEditCtrl colours;
    const CString lines = MakeSource(200 * 1024, "\r\n"), oneLine = MakeSource(200 * 1024, " ");
    auto colour = [&](const CString& text) {
        SETTEXTEX st = {ST_DEFAULT, CP_ACP};
        ::SendMessageA(hEdit, EM_SETTEXTEX, (WPARAM)&st, (LPARAM)(const char*)text);
        const double start = Seconds();
        colours.ColourAllOf(hEdit);
        return Seconds() - start;
    };
    const double ratio = MedianRatio(3, [&] { return colour(oneLine); }, [&] { return colour(lines); });
    std::printf("%d bytes on one line and in lines\n", oneLine.GetLength());
    std::printf("html-source-colour ratio %.2f\n", ratio);
    ::DestroyWindow(hTop);
    return 0;
}
