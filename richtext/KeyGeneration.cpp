#define _CRT_RAND_S
#include "richtext/KeyGeneration.h"

#include <cstdlib>
#include <cstring>

namespace KeyGeneration
{
const char* const kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char* const kLower = "abcdefghijklmnopqrstuvwxyz";
const char* const kDigits = "0123456789";
const char* const kSymbols = "!@#$%^*()_+|-<>.,/\\\xb9?][}{";

int Order(int r)
{
    if (r % 2 == 0)
        return r % 5 == 0 ? 0 : 1;
    if (r % 3 == 0)
        return 2;
    return r % 5 == 0 ? 3 : 4;
}

float Fraction(int r)
{
    float f = static_cast<float>(r);
    while (f > 1)
        f = f / 10;
    return f;
}

int Index(int nLength, float f)
{
    const int k = static_cast<int>(static_cast<float>(nLength) * f);
    return k < nLength ? k : nLength - 1;
}

CString CharacterSet(int nOrder, KeyClasses& classes)
{
    enum Source { kU, kL, kD, kS, kO };
    static const Source sequences[5][5] = {
        { kU, kL, kD, kS, kO }, { kL, kU, kD, kS, kO }, { kD, kU, kL, kS, kO },
        { kS, kU, kL, kD, kO }, { kO, kU, kL, kD, kS },
    };
    for (Source source : sequences[nOrder])
    {
        switch (source)
        {
        case kU: if (classes.bUpper) return kUpper; break;
        case kL: if (classes.bLower) return kLower; break;
        case kD: if (classes.bDigits) return kDigits; break;
        case kS: if (classes.bSymbols) return kSymbols; break;
        case kO: if (!classes.strOwn.IsEmpty()) return classes.strOwn; break;
        }
    }
    classes.bUpper = true;
    return kUpper;
}

CString Generate(int n, KeyClasses& classes, int (*pfnRandom)())
{
    CString strResult;
    for (int i = 0; i < n; ++i)
    {
        const int r = pfnRandom();
        const CString strSet = CharacterSet(Order(r), classes);
        strResult += strSet[Index(strSet.GetLength(), Fraction(r))];
    }
    return strResult;
}

int SecureRandom()
{
    unsigned int value = 0;
    rand_s(&value);
    return static_cast<int>(value % 32768);
}
}
