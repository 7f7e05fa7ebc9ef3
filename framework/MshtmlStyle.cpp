/*
 * Reads and writes CSS properties by name through whichever of the two MSHTML style interfaces the
 * object holds. Both calls convert the name first and free the converted string afterwards; the
 * inline style is preferred when it is set.
 */
#include "framework/MshtmlStyle.h"
#include <string>

namespace
{
// "font-size" to "fontSize".
BSTR PropertyName(LPCWSTR pszCssName)
{
    // A hyphen is dropped and raises the next letter; other letters are lowered, so
    // "BACKGROUND-Color" gives "backgroundColor". A null name gives an empty string.
    std::wstring name;
    bool upper = false;
    for (const wchar_t* p = pszCssName; p && *p; ++p)
    {
        if (*p == L'-')
            upper = true;
        else
        {
            name += upper ? towupper(*p) : towlower(*p);
            upper = false;
        }
    }
    return ::SysAllocString(name.c_str());
}
}

CMshtmlStyle::~CMshtmlStyle()
{
    if (m_pStyle)
        m_pStyle->Release();
    if (m_pRuleStyle)
        m_pRuleStyle->Release();
}


BOOL CMshtmlStyle::GetProperty(LPCWSTR pszName, VARIANT* pValue)
{
    ::VariantInit(pValue);
    BSTR name = PropertyName(pszName);
    HRESULT hr = m_pStyle ? m_pStyle->getAttribute(name, 0, pValue) : m_pRuleStyle->getAttribute(name, 0, pValue);
    ::SysFreeString(name);
    return SUCCEEDED(hr);
}

BOOL CMshtmlStyle::SetProperty(LPCWSTR pszName, LPCWSTR pszValue)
{
    VARIANT value;
    value.vt = VT_BSTR;
    // A null value is sent as an empty string. The variant owns this string, so VariantClear frees
    // it below.
    value.bstrVal = ::SysAllocString(pszValue ? pszValue : L"");
    BSTR name = PropertyName(pszName);
    HRESULT hr = m_pStyle ? m_pStyle->setAttribute(name, value, 0) : m_pRuleStyle->setAttribute(name, value, 0);
    ::SysFreeString(name);
    ::VariantClear(&value);
    return SUCCEEDED(hr);
}
