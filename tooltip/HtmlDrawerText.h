// The small text and number readers the HTML drawer's parts share; coordinates are clamped
// far from overflow whatever the text asks for.
#pragma once

#include "framework/String.h"

namespace HtmlDrawerText
{
const long long kCoordLimit = 1 << 28;

int ClampCoord(long long v);
// A letter, digit or ".": where a style name or value starts.
bool IsNameStart(char c);
// Skips to the next letter, digit or "."; the name runs to a blank or the stop character.
// Empty at the end of the text.
CString NextName(const CString& s, int& i, char chStop);
// An unsigned number, decimal or "0x" hexadecimal; no digits give 0.
unsigned long long ParseNumber(const CString& s);
// ParseNumber kept within the coordinate limit.
int ParseInt(const CString& s);
// a * b / c, clamped; 0 when c is 0.
int MulDivSafe(int a, int b, int c);
// a * b / c rounded half away from zero, as MulDiv rounds; clamped instead of failing.
int MulDivRounded(int a, int b, int c);
CString Lower(CString s);
// Just past the next ">" from nFrom; the end of the text when there is none.
int PastNextGreater(const CString& s, int nFrom);
}  // namespace HtmlDrawerText
