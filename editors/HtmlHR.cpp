/*
 * Reads and writes a rule's colour, size and width through tables indexed by property number, and
 * its shading through the noShade attribute.
 */
#include "editors/HtmlHR.h"

namespace
{
// Both tables follow the order of propColor, propSize and propWidth.
const char* const kNames[] = {"color", "size", "width"};
const char* const kDefaults[] = {"", "2", "100%"};
}

CString CHtmlEditor::cHtmlHR::GetProperty(int nProperty) const
{
    if (nProperty < propColor || nProperty > propWidth)
        return CString();
    CString value = GetTextAttribute(kNames[nProperty], kDefaults[nProperty]);
    return value.MakeUpper();
}

BOOL CHtmlEditor::cHtmlHR::SetProperty(int nProperty, const char* pszValue)
{
    return nProperty >= propColor && nProperty <= propWidth && SetAttribute(kNames[nProperty], pszValue);
}

BOOL CHtmlEditor::cHtmlHR::GetShade() const
{
    VARIANT value;
    if (!m_node->GetAttribute(L"noShade", &value))
        return TRUE;
    // Any string, even an empty one, means noShade is set.
    BOOL bNoShade = value.vt == VT_BSTR || (value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE);
    ::VariantClear(&value);
    return !bNoShade;
}

BOOL CHtmlEditor::cHtmlHR::SetShade(BOOL bShade)
{
    // When the removal fails, the call still succeeds if the rule is already shaded.
    if (bShade)
        return RemoveAttribute("noShade") || GetShade();
    return SetAttribute("noShade", "");
}
