/*
 * Makes random texts from the character classes that are on. TickedSets lists the sets, Generate
 * draws a set and then a character from it, and UniformBelow turns raw draws into evenly spread
 * numbers. The define must precede the first inclusion of stdlib.h, or rand_s is not declared.
 */
#define _CRT_RAND_S
#include "richtext/KeyGeneration.h"

#include <climits>
#include <cstdlib>

namespace KeyGeneration
{
const char* const kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char* const kLower = "abcdefghijklmnopqrstuvwxyz";
const char* const kDigits = "0123456789";
const char* const kSymbols = "!@#$%^*()_+|-<>.,/\\\xb9?][}{";

void TickedSets(KeyClasses& classes, CStringArray& aSets)
{
    aSets.RemoveAll();
    if (classes.bUpper)
        aSets.Add(kUpper);
    if (classes.bLower)
        aSets.Add(kLower);
    if (classes.bDigits)
        aSets.Add(kDigits);
    if (classes.bSymbols)
        aSets.Add(kSymbols);
    if (!classes.strOwn.IsEmpty())
        aSets.Add(classes.strOwn);
    if (aSets.GetSize() == 0)
    {
        classes.bUpper = true;
        aSets.Add(kUpper);
    }
}

CString Generate(int n, KeyClasses& classes, int (*pfnBelow)(int))
{
    CStringArray aSets;
    TickedSets(classes, aSets);
    CString strResult;
    for (int i = 0; i < n; ++i)
    {
        // With upper case and digits on, "7" has a chance of 1/2 * 1/10, but "A" only 1/2 * 1/26.
        const CString& strSet = aSets[pfnBelow((int)aSets.GetSize())];
        strResult += strSet[pfnBelow(strSet.GetLength())];
    }
    return strResult;
}

int UniformBelow(int nBound, unsigned int (*pfnDraw)())
{
    const unsigned int nBound32 = static_cast<unsigned int>(nBound);
    // For a bound of 10 the limit is 4294967290, so the top six values are redrawn. The bound must
    // be above zero.
    const unsigned int nLimit = UINT_MAX - UINT_MAX % nBound32;  // a whole multiple of nBound
    unsigned int value;
    do
        value = pfnDraw();
    while (value >= nLimit);
    return static_cast<int>(value % nBound32);
}

int SecureRandomBelow(int nBound)
{
    return UniformBelow(nBound, [] {
        unsigned int value = 0;
        rand_s(&value);
        return value;
    });
}
}
