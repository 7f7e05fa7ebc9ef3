#pragma once
// The rules by which the login and password generator picks each character: a random
// number r (0 to 32767) chooses the order of the character classes and, through its
// leading digits, the position in the chosen class's set.
#include "framework/String.h"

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

// The order of the classes (0 to 4) that r chooses.
int Order(int r);
// r as a fraction: divided by ten while above 1, in single precision.
float Fraction(int r);
// The position in a set of nLength characters for the fraction; never past the last one.
int Index(int nLength, float f);
// The first class of the order that is on; without any, upper case, which is then ticked.
CString CharacterSet(int nOrder, KeyClasses& classes);
// n characters, each from a number of pfnRandom.
CString Generate(int n, KeyClasses& classes, int (*pfnRandom)());
// A number from 0 to 32767 from the system's cryptographic random source.
int SecureRandom();
}
