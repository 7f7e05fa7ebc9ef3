#pragma once
// The rules by which the login and password generator picks each character: one of
// the classes that are on, each as likely as the others, then one character of its
// set, each as likely as the others.
#include "framework/String.h"
#include "framework/StringArray.h"

struct KeyClasses
{
    bool bUpper = false, bLower = false, bDigits = false, bSymbols = false;
    CString strOwn;  // the user's own characters, used when not empty
};

namespace KeyGeneration
{
extern const char* const kUpper;
extern const char* const kLower;
extern const char* const kDigits;
extern const char* const kSymbols;  // the twentieth is the numero sign of code page 1251

// The sets that are on: upper, lower, digits, symbols, own, in this order; without
// any, upper case, which is then ticked.
void TickedSets(KeyClasses& classes, CStringArray& aSets);
// n characters; pfnBelow(k) gives a number from 0 to k - 1.
CString Generate(int n, KeyClasses& classes, int (*pfnBelow)(int));
// A number from 0 to nBound - 1, each equally likely, from 32-bit draws: a draw past
// the last whole multiple of nBound is thrown away and drawn again.
int UniformBelow(int nBound, unsigned int (*pfnDraw)());
// UniformBelow over the system's cryptographic random source.
int SecureRandomBelow(int nBound);
}
