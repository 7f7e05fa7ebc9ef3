#pragma once
// Declarations ("FONT-SIZE: 13px; COLOR: red") and the rules of a style
// sheet's text, for the own DOM's styles.
#include <string>
#include <utility>
#include <vector>

class CDomCss
{
public:
    typedef std::vector<std::pair<std::wstring, std::wstring>> Declarations;
    struct Rule
    {
        size_t nSelector, nSelectorEnd, nBody, nBodyEnd;  // offsets into the sheet's text
    };

    static Declarations Parse(const std::wstring& strText);
    static std::wstring Write(const Declarations& declarations);
    // The value of a property (any case), empty when absent.
    static std::wstring Get(const Declarations& declarations, const std::wstring& strName);
    // Sets or, for an empty value, removes the property.
    static void Set(Declarations& declarations, const std::wstring& strName, const std::wstring& strValue);
    static std::vector<Rule> ParseRules(const std::wstring& strSheet);
};
