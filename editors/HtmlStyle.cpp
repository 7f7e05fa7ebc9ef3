/*
 * Reads and writes a style's properties by index, translating each index to its CSS name first. An
 * invalid style or an index out of range gives an empty string or FALSE.
 */
#include "editors/HtmlStyle.h"

namespace
{
// The order must match the property enum, since the index picks the name directly: propFontSize is
// 5 and gives "font-size".
const wchar_t* const kProperties[] = {L"background-color", L"color", L"border", L"border-width", L"border-style",
                                      L"font-size", L"font-family", L"width", L"height", L"text-decoration"};
}

const wchar_t* CHtmlEditor::cHtmlStyle::PropertyName(int nIndex)
{
    return nIndex >= 0 && nIndex < propCount ? kProperties[nIndex] : nullptr;
}

CString CHtmlEditor::cHtmlStyle::GetProperty(int nIndex) const
{
    VARIANT value;
    if (!IsValid() || !PropertyName(nIndex) || !m_style->GetProperty(PropertyName(nIndex), &value))
        return CString();
    CString text = VariantToString(value);
    ::VariantClear(&value);
    return text;
}

BOOL CHtmlEditor::cHtmlStyle::SetProperty(int nIndex, const char* pszValue)
{
    return IsValid() && PropertyName(nIndex) && m_style->SetProperty(PropertyName(nIndex), Wide(pszValue).c_str());
}
