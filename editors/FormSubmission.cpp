/*
 * Works out the address a form leads to from the DOM nodes alone, keeping no state between calls.
 * Address reads the action and method; unless the method is post, it has Query walk the nodes
 * under the form and append one encoded pair per field that counts. Type, value, checked and
 * selected are read as properties, while name, disabled and method are read as attributes, as is
 * the test for whether a value was written at all.
 */
#include "editors/FormSubmission.h"
#include <windows.h>
#include <oleauto.h>
#include <cctype>
#include <cwctype>
#include "framework/DomNode.h"

namespace
{
std::wstring Lower(std::wstring s)
{
    for (wchar_t& c : s)
        c = (wchar_t)towlower(c);
    return s;
}

// A property as text ("1" or "" for a flag), empty when the element has none.
std::wstring PropertyText(CDomNode* pElement, const wchar_t* pszName)
{
    VARIANT value;
    ::VariantInit(&value);
    std::wstring s;
    if (pElement->GetProperty(pszName, &value))
    {
        // The stored length is used, so zeros inside the string survive. Types other than string
        // and flag leave the result empty.
        if (value.vt == VT_BSTR && value.bstrVal)
            s.assign(value.bstrVal, ::SysStringLen(value.bstrVal));
        else if (value.vt == VT_BOOL)
            s = value.boolVal ? L"1" : L"";
    }
    ::VariantClear(&value);
    return s;
}

void Add(std::wstring& strQuery, const std::wstring& strName, const std::wstring& strValue)
{
    if (!strQuery.empty())
        strQuery += L"&";
    strQuery += CFormSubmission::Encode(strName) + L"=" + CFormSubmission::Encode(strValue);
}

// Query handles the submitter before it asks this, so a button that passes this test there is one
// that was not pressed.
bool IsButton(const std::wstring& strType)
{
    return strType == L"submit" || strType == L"reset" || strType == L"button" || strType == L"image";
}
}

// For example, "a b&é" becomes "a+b%26%C3%A9": the accented letter is two bytes in UTF-8, and each
// is escaped by itself.
std::wstring CFormSubmission::Encode(const std::wstring& strText)
{
    std::string utf8;
    if (!strText.empty())
    {
        // The explicit length leaves out a terminating zero. Empty text is skipped beforehand
        // because the conversion fails on a zero length.
        const int n = ::WideCharToMultiByte(CP_UTF8, 0, strText.data(), (int)strText.size(), nullptr, 0, nullptr,
                                            nullptr);
        utf8.resize(n);
        ::WideCharToMultiByte(CP_UTF8, 0, strText.data(), (int)strText.size(), &utf8[0], n, nullptr, nullptr);
    }
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    std::wstring s;
    // The bytes must be unsigned: isalnum needs a non-negative value, and c >> 4 must stay within
    // 0 to 15 to index kHex.
    for (unsigned char c : utf8)
    {
        if (isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_')
            s += (wchar_t)c;
        else if (c == ' ')
            s += L'+';
        else
            s += std::wstring{L'%', kHex[c >> 4], kHex[c & 15]};
    }
    return s;
}

// A submit input without a value sends the caption it shows, as a browser does.
static std::wstring SubmitterValue(CDomNode* pSubmitter)
{
    const bool bBareSubmitInput = pSubmitter->Is(L"INPUT") && !pSubmitter->FindAttribute(L"value") &&
                                  Lower(PropertyText(pSubmitter, L"type")) == L"submit";
    return bBareSubmitInput ? L"Submit" : PropertyText(pSubmitter, L"value");
}

std::wstring CFormSubmission::Query(CDomNode* pForm, CDomNode* pSubmitter)
{
    std::wstring strQuery;
    for (CDomNode* p = pForm->First(); p; p = p->NextInOrder(pForm, false))
    {
        const std::wstring* pName = p->FindAttribute(L"name");
        if (!pName || pName->empty() || p->FindAttribute(L"disabled"))
            continue;
        // This test comes first so that the pressed button is not dropped by the button check
        // below.
        if (p == pSubmitter)
            Add(strQuery, *pName, SubmitterValue(p));
        else if (p->Is(L"INPUT"))
        {
            const std::wstring strType = Lower(PropertyText(p, L"type"));
            const bool bChoice = strType == L"checkbox" || strType == L"radio";
            if (IsButton(strType) || (bChoice && PropertyText(p, L"checked").empty()))
                continue;
            std::wstring strValue = PropertyText(p, L"value");
            // The attribute is looked up because value="" must send an empty value, while a
            // missing attribute sends "on".
            if (bChoice && strValue.empty() && !p->FindAttribute(L"value"))
                strValue = L"on";  // a box without a value of its own
            Add(strQuery, *pName, strValue);
        }
        else if (p->Is(L"TEXTAREA"))
            Add(strQuery, *pName, PropertyText(p, L"value"));
        else if (p->Is(L"SELECT"))
        {
            // Each selected option adds its own pair under the select's name, so a multiple choice
            // repeats the name.
            for (CDomNode* pOption = p->First(); pOption; pOption = pOption->NextInOrder(p, false))
                if (pOption->Is(L"OPTION") && !PropertyText(pOption, L"selected").empty())
                    Add(strQuery, *pName, PropertyText(pOption, L"value"));
        }
    }
    return strQuery;
}

std::wstring CFormSubmission::Address(CDomNode* pForm, const std::wstring& strPageUrl, CDomNode* pSubmitter)
{
    std::wstring strAction = PropertyText(pForm, L"action");
    if (strAction.empty())
        strAction = strPageUrl;
    const std::wstring* pMethod = pForm->FindAttribute(L"method");
    if (pMethod && Lower(*pMethod) == L"post")
        return strAction;
    // Cuts at the first "?" or "#", whichever comes earlier: "list?x=1#top" with field q=a gives
    // "list?q=a". With neither present, npos keeps the whole action. The "?" is added even when no
    // field counts.
    return strAction.substr(0, strAction.find_first_of(L"?#")) + L"?" + Query(pForm, pSubmitter);
}
