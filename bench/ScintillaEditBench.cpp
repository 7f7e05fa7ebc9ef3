// The Scintilla window's cost per byte for a 10 MB, 200,000-line C-like text
// over that for a 1 MB, 20,000-line one: set the text, colour it with the C++
// lexer, type one character per 500 bytes in ten runs at lines spread over the
// text (each keystroke followed by the style and the line at the caret), and
// find a word that only the last line holds. A keystroke that costs more in a
// longer text drives the ratio towards 10.
#include "bench/BenchClock.h"
#include "scilexer/ScintillaMessages.h"

#include <cstdio>
#include <string>

namespace
{
std::string CLikeText(int nLines)
{
    static const char* const kLines[] = {
        "int counter_%d = compute(value, 42); /* note */",
        "    if (x > 0) { return \"text %d\"; } // done",
        "#define LIMIT_%d 100",
        "    for (int i = 0; i < n; ++i) total += data[i];",
    };
    std::string strText;
    char szLine[128];
    for (int i = 0; i < nLines - 1; ++i)
    {
        snprintf(szLine, sizeof szLine, kLines[i % 4], i);
        strText += szLine;
        strText += '\n';
    }
    return strText + "last_line_marker();\n";
}

double SecondsPerByte(HWND hEditor, int nLines)
{
    std::string strText = CLikeText(nLines);
    double dStart = Seconds();
    ::SendMessageA(hEditor, SCI_SETTEXT, 0, (LPARAM)strText.c_str());
    ::SendMessageA(hEditor, SCI_SETLEXER, SCLEX_CPP, 0);
    ::SendMessageA(hEditor, SCI_COLOURISE, 0, -1);
    int nKeys = (int)strText.size() / 500;
    for (int nRun = 0; nRun < 10; ++nRun)
    {
        int nLine = (int)((long long)nLines * (2 * nRun + 1) / 20);
        ::SendMessageA(hEditor, SCI_GOTOLINE, nLine, 0);
        for (int k = 0; k < nKeys / 10; ++k)
        {
            ::SendMessageA(hEditor, WM_CHAR, 'x', 0);
            LRESULT nCaret = ::SendMessageA(hEditor, SCI_GETCURRENTPOS, 0, 0);
            ::SendMessageA(hEditor, SCI_GETSTYLEAT, nCaret, 0);
            ::SendMessageA(hEditor, SCI_LINEFROMPOSITION, nCaret, 0);
        }
    }
    LRESULT nLength = ::SendMessageA(hEditor, SCI_GETLENGTH, 0, 0);
    SciTextToFind find = { { 0, (long)nLength }, "last_line_marker", { 0, 0 } };
    LRESULT nFound = ::SendMessageA(hEditor, SCI_FINDTEXT, SCFIND_MATCHCASE, (LPARAM)&find);
    double dSeconds = Seconds() - dStart;
    if (nFound < 0)
        printf("the marker was not found\n");
    return dSeconds / (double)strText.size();
}
}

int main()
{
    HMODULE hDll = ::LoadLibraryA("scilexer.dll");
    if (!hDll)
    {
        printf("scilexer.dll not found\n");
        return 1;
    }
    HWND hEditor = ::CreateWindowExA(0, "Scintilla", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
    double dSmall = SecondsPerByte(hEditor, 20000);
    double dLarge = SecondsPerByte(hEditor, 200000);
    printf("small %.1f ns/byte, large %.1f ns/byte\n", dSmall * 1e9, dLarge * 1e9);
    printf("scintilla-edit ratio %.2f\n", dLarge / dSmall);
    ::DestroyWindow(hEditor);
    ::FreeLibrary(hDll);
    return 0;
}
