/*
 * Converts text between the engine's UTF-16 and the narrow strings used elsewhere, and holds small
 * helpers for URLs, CSS lengths, HTML fragments and registry values. Text leaves the engine by two
 * roads: BstrToEntities yields pure ASCII with numeric references, while VariantToString yields
 * the ANSI code page. Wide is the way back in and does not decode references. The helpers keep no
 * state between calls.
 */
#include "editors/HtmlMisc.h"
#include <climits>
#include <cstdio>
#include <memory>
#include "editors/HtmlElement.h"
#include "framework/HexDigit.h"

namespace
{
CString WideToAnsi(const wchar_t* p, int n)
{
    if (n <= 0)
        return CString();
    int cb = ::WideCharToMultiByte(CP_ACP, 0, p, n, nullptr, 0, nullptr, nullptr);
    CString text;
    if (cb > 0)
    {
        ::WideCharToMultiByte(CP_ACP, 0, p, n, text.GetBuffer(cb), cb, nullptr, nullptr);
        // The length is passed because a conversion with an explicit count writes no terminator.
        text.ReleaseBuffer(cb);
    }
    return text;
}
}

CString CHtmlEditor::cMisc::UrlDecode(const CString& strText)
{
    CString result;
    int n = strText.GetLength();
    for (int i = 0; i < n; ++i)
    {
        char c = strText[i];
        // Only a percent sign followed by two hex digits is decoded, so "a%20b" becomes "a b". An
        // incomplete sequence is copied as it stands, and so is a plus sign.
        if (c == '%' && i + 2 < n && HexDigitValue(strText[i + 1]) >= 0 && HexDigitValue(strText[i + 2]) >= 0)
        {
            result += static_cast<char>(HexDigitValue(strText[i + 1]) * 16 + HexDigitValue(strText[i + 2]));
            i += 2;
        }
        else
            result += c;
    }
    return result;
}

// Both counts are in-out parameters, so a caller with a small buffer can tell how far the
// conversion came. Conversion works per UTF-16 unit: U+00E9 becomes "&#x00E9;", and a surrogate
// pair becomes two references. An ampersand in the source is copied unchanged.
void CHtmlEditor::cMisc::WideToEntities(const wchar_t* pSource, int& nCount, char* pOut, int& nCapacity)
{
    int nTotal = 8;  // room for one reference and the terminating NUL
    int nWritten = 0;
    int nUnit = 0;
    for (; nUnit < nCount && pSource[nUnit] != 0 && nTotal < nCapacity; ++nUnit)
    {
        wchar_t c = pSource[nUnit];
        int n;
        if (c >= 1 && c <= 126)
        {
            pOut[nWritten] = static_cast<char>(c);
            n = 1;
        }
        else
        {
            char reference[16];
            n = snprintf(reference, sizeof reference, "&#x%04X;", static_cast<unsigned>(c));
            memcpy(pOut + nWritten, reference, n);
        }
        nWritten += n;
        nTotal += n;
    }
    if (nCapacity > 0)
        pOut[nWritten] = 0;
    nCount = nUnit;
    nCapacity = nWritten;
}

CString CHtmlEditor::cMisc::BstrToEntities(BSTR bstr)
{
    int nCount = static_cast<int>(::SysStringLen(bstr));
    CString text;
    if (nCount > 0)
    {
        // A reference takes eight characters, so this fits the worst case plus the NUL. For one
        // unit the capacity is 9, which just passes the converter's starting total of 8.
        int nCapacity = nCount * 8 + 1;
        std::unique_ptr<char[]> buffer(new char[nCapacity]);
        WideToEntities(bstr, nCount, buffer.get(), nCapacity);
        text = CString(buffer.get(), nCapacity);
    }
    ::SysFreeString(bstr);
    return text;
}

// The comparison ignores case and at most one occurrence goes: "page.HTM" without the suffix
// ".htm" is "page".
CString CHtmlEditor::cMisc::StripAffix(const CString& strText, const CString& strAffix, BOOL bSuffix)
{
    int n = strAffix.GetLength();
    if (strText.IsEmpty() || strAffix.IsEmpty() || strText.GetLength() < n)
        return strText;
    CString part = bSuffix ? strText.Right(n) : strText.Left(n);
    if (part.CompareNoCase(strAffix) != 0)
        return strText;
    return bSuffix ? strText.Left(strText.GetLength() - n) : strText.Mid(n);
}

CString CHtmlEditor::cMisc::VariantToString(const VARIANT& value)
{
    CString text;
    switch (value.vt)
    {
    case VT_I4: text.Format("%d", static_cast<int>(value.lVal)); break;
    // VARIANT_TRUE is -1, so a true value reads "-1".
    case VT_BOOL: text.Format("%d", static_cast<int>(static_cast<short>(value.boolVal))); break;
    case VT_BSTR: text = WideToAnsi(value.bstrVal, static_cast<int>(::SysStringLen(value.bstrVal))); break;
    default: break;
    }
    return text;
}

// The leading integer, as atol reads it but held at the ends of the range.
int CHtmlEditor::cMisc::CssLengthToPixels(const CString& strText)
{
    const char* p = strText;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\f' || *p == '\v')
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long n = 0;
    // Digits stop accumulating once n exceeds INT_MAX, which leaves room in 64 bits for the
    // multiplication by a unit below.
    for (; *p >= '0' && *p <= '9'; ++p)
        if (n <= INT_MAX)
            n = n * 10 + (*p - '0');
    if (negative)
        n = -n;
    if (n == 0)
        return 0;
    struct Unit
    {
        const char* name;
        long long multiply, divide;
    };
    // The factors assume 96 pixels to the inch, with 38 to the centimetre: "12pt" gives 12 * 4 / 3
    // = 16 and "10mm" gives 38. Text without one of these lower-case units keeps its number
    // unchanged.
    static const Unit kUnits[] = {{"pt", 4, 3}, {"mm", 38, 10}, {"cm", 38, 1}, {"pc", 16, 1}, {"in", 96, 1}};
    long long pixels = n;
    for (const Unit& unit : kUnits)
        if (strText.Find(unit.name, 1) > 0)
        {
            pixels = n * unit.multiply / unit.divide;
            break;
        }
    return pixels > INT_MAX ? INT_MAX : pixels < INT_MIN ? INT_MIN : static_cast<int>(pixels);
}

CString CHtmlEditor::cMisc::TrimBlanks(const CString& strText)
{
    CString text = strText;
    text.Trim(" \t\r\n");
    return text;
}

CString CHtmlEditor::cMisc::ExtractInnerHTML(const CString& strFragment, const CString& strTag)
{
    CString fragment = TrimBlanks(strFragment);
    CString tag = strTag;
    tag.MakeUpper();
    CString upper = fragment;
    upper.MakeUpper();
    // The bracket is left open so that a tag with attributes matches too: "<p class=a>x</p>" with
    // tag "p" gives "x". Without a matching pair the trimmed fragment comes back whole.
    CString opening = "<" + tag;
    CString closing = "</" + tag + ">";
    if (upper.Left(opening.GetLength()) != opening || upper.GetLength() < closing.GetLength() ||
        upper.Right(closing.GetLength()) != closing)
        return fragment;
    // Positions found in the upper-case copy are applied to the original, which keeps its case.
    int nStart = upper.Find('>', opening.GetLength());
    int nEnd = upper.GetLength() - closing.GetLength();
    if (nStart < 0 || nStart + 1 > nEnd)
        return fragment;
    return fragment.Mid(nStart + 1, nEnd - nStart - 1);
}

// Creates the key when it does not exist. Failure is silent, and the stored size includes the
// terminating NUL, as REG_SZ expects.
void CHtmlEditor::cMisc::WriteRegistryString(HKEY hRoot, const char* pszSubKey, const char* pszName,
                                             const CString& strText)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(hRoot, pszSubKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return;
    ::RegSetValueExA(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(strText.GetString()),
                     strText.GetLength() + 1);
    ::RegCloseKey(hKey);
}

void CHtmlEditor::cMisc::WriteRegistryDword(HKEY hRoot, const char* pszSubKey, const char* pszName, DWORD dwValue)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(hRoot, pszSubKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return;
    ::RegSetValueExA(hKey, pszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue);
    ::RegCloseKey(hKey);
}

CHtmlEditor::cHtmlElement CHtmlEditor::cMisc::CollectionItem(CHtmlNodeList* pCollection, int nIndex)
{
    // A null collection gives an element that is not valid.
    return cHtmlElement(NodeRef(pCollection ? pCollection->Item(nIndex) : nullptr));
}

std::wstring CHtmlEditor::cMisc::Wide(const char* psz)
{
    // With length -1 the count includes the NUL: "HR" gives 3 and a string of 2. Null and empty
    // text give an empty string.
    int n = psz && *psz ? ::MultiByteToWideChar(CP_ACP, 0, psz, -1, nullptr, 0) : 0;
    std::wstring text(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1)
        ::MultiByteToWideChar(CP_ACP, 0, psz, -1, &text[0], n);
    return text;
}
