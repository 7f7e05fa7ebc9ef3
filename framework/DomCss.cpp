/*
 * Turns style text into an ordered list of name and value pairs and back, and finds where the
 * rules of a sheet lie. Names are upper-cased when stored and when looked up, so they can be
 * compared exactly. Parse stores through Set, so duplicates and empty values are treated alike in
 * both.
 */
#include "framework/DomCss.h"
#include <windows.h>

namespace
{
// Works on the half-open range from nFrom to nTo. The second loop stops at nFrom, so a range of
// blanks gives an empty string.
std::wstring Trimmed(const std::wstring& s, size_t nFrom, size_t nTo)
{
    while (nFrom < nTo && iswspace(s[nFrom]))
        ++nFrom;
    while (nTo > nFrom && iswspace(s[nTo - 1]))
        --nTo;
    return s.substr(nFrom, nTo - nFrom);
}

std::wstring UpperName(std::wstring s)
{
    for (wchar_t& c : s)
        if (c >= L'a' && c <= L'z')
            c -= 32;
    return s;
}
}

CDomCss::Declarations CDomCss::Parse(const std::wstring& strText)
{
    Declarations declarations;
    size_t start = 0;
    while (start < strText.size())
    {
        size_t end = strText.find(L';', start);
        if (end == std::wstring::npos)
            end = strText.size();
        // The search may run past this declaration: in "a; b: c" the colon found for "a" belongs
        // to "b", and the test against end drops "a". A result of npos fails the same test.
        size_t colon = strText.find(L':', start);
        if (colon < end)
        {
            std::wstring name = UpperName(Trimmed(strText, start, colon));
            if (!name.empty())
                Set(declarations, name, Trimmed(strText, colon + 1, end));
        }
        start = end + 1;
    }
    return declarations;
}

std::wstring CDomCss::Write(const Declarations& declarations)
{
    std::wstring text;
    for (const auto& d : declarations)
    {
        if (!text.empty())
            text += L"; ";
        text += d.first + L": " + d.second;
    }
    return text;
}

std::wstring CDomCss::Get(const Declarations& declarations, const std::wstring& strName)
{
    std::wstring name = UpperName(strName);
    for (const auto& d : declarations)
        if (d.first == name)
            return d.second;
    return std::wstring();
}

void CDomCss::Set(Declarations& declarations, const std::wstring& strName, const std::wstring& strValue)
{
    std::wstring name = UpperName(strName);
    // A repeated name keeps its first place and takes the latest value: "color: red; top: 0;
    // color: blue" gives COLOR: blue, then TOP: 0.
    for (auto it = declarations.begin(); it != declarations.end(); ++it)
        if (it->first == name)
        {
            if (strValue.empty())
                declarations.erase(it);
            else
                it->second = strValue;
            return;
        }
    if (!strValue.empty())
        declarations.emplace_back(name, strValue);
}

std::vector<CDomCss::Rule> CDomCss::ParseRules(const std::wstring& strSheet)
{
    std::vector<Rule> rules;
    size_t at = 0;
    while (at < strSheet.size())
    {
        size_t open = strSheet.find(L'{', at);
        if (open == std::wstring::npos)
            break;
        size_t close = strSheet.find(L'}', open);
        if (close == std::wstring::npos)
            close = strSheet.size();
        size_t selector = at;
        while (selector < open && (iswspace(strSheet[selector]) || strSheet[selector] == L'<' ||
                                   strSheet[selector] == L'!' || strSheet[selector] == L'-'))
            ++selector;  // blanks and the "<!--" that hides a sheet from old browsers
        size_t selectorEnd = open;
        while (selectorEnd > selector && iswspace(strSheet[selectorEnd - 1]))
            --selectorEnd;
        // For "P {color:red}" this stores 0, 1, 3 and 12: the ends are exclusive and the braces
        // lie outside both ranges.
        rules.push_back({selector, selectorEnd, open + 1, close});
        at = close + 1;
    }
    return rules;
}
