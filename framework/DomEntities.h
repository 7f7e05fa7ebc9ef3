#pragma once
// Character references of HTML 4: named, decimal and hexadecimal.
#include <string>

class CDomEntities
{
public:
    // p points at "&": on a known reference appends its character (two units
    // above U+FFFF), sets pNext past it and answers true; else false.
    static bool Decode(const wchar_t* p, const wchar_t* pEnd, const wchar_t*& pNext, std::wstring& out);
    // Appends the text with every known reference decoded.
    static void AppendDecoded(const wchar_t* p, const wchar_t* pEnd, std::wstring& out);
};
