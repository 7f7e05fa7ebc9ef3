#pragma once
// Wide texts for the wide APIs the tests call.
#include <windows.h>
#include <oleauto.h>
#include <string>

// A text of single-byte characters widened one to one.
inline std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// A system string's text; the string is freed.
inline std::wstring Taken(BSTR bstr)
{
    std::wstring text(bstr ? bstr : L"", ::SysStringLen(bstr));
    ::SysFreeString(bstr);
    return text;
}
