#include "tooltip/HtmlDrawerText.h"
#include <cstdlib>

namespace HtmlDrawerText
{

int ClampCoord(long long v)
{
    return (int)(v > kCoordLimit ? kCoordLimit : v < -kCoordLimit ? -kCoordLimit : v);
}

bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
}

// Skips to the next letter, digit or "."; the name runs to a blank or the stop character.
// Empty at the end of the text.
CString NextName(const CString& s, int& i, char chStop)
{
    const int nLen = s.GetLength();
    while (i < nLen && !IsNameStart(s[i]))
        i++;
    const int nStart = i;
    while (i < nLen && s[i] != ' ' && s[i] != chStop)
        i++;
    return s.Mid(nStart, i - nStart);
}

// An unsigned number, decimal or "0x" hexadecimal; no digits give 0.
unsigned long long ParseNumber(const CString& s)
{
    const char* p = s;
    while (*p == ' ')
        p++;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        return std::strtoull(p + 2, nullptr, 16);
    if (*p < '0' || *p > '9')
        return 0;
    return std::strtoull(p, nullptr, 10);
}

int ParseInt(const CString& s)
{
    const unsigned long long v = ParseNumber(s);
    return (int)(v > (unsigned long long)kCoordLimit ? kCoordLimit : v);
}

int MulDivSafe(int a, int b, int c)
{
    return c == 0 ? 0 : ClampCoord((long long)a * b / c);
}

// a * b / c rounded half away from zero, as MulDiv rounds; clamped instead of failing.
int MulDivRounded(int a, int b, int c)
{
    if (c == 0)
        return 0;
    if (c < 0)
        a = -a, c = -c;
    const long long p = (long long)a * b;
    return ClampCoord((p < 0 ? p - c / 2 : p + c / 2) / c);
}

CString Lower(CString s)
{
    s.MakeLower();
    return s;
}

int PastNextGreater(const CString& s, int nFrom)
{
    const int n = nFrom < 0 ? -1 : s.Find('>', nFrom);
    return n < 0 ? s.GetLength() : n + 1;
}

}  // namespace HtmlDrawerText
