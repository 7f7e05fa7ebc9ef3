/*
 * Finds, adds and changes rules of a style sheet by selector, setting one property at a time.
 */
#include "editors/HtmlStyleSheet.h"

CHtmlEditor::cHtmlStyle CHtmlEditor::cHtmlStyleSheet::FindRuleStyle(const char* pszSelector) const
{
    // The first match wins, ignoring case, so a later rule with the same selector is not reached.
    for (int i = 0, n = m_sheet->GetRuleCount(); i < n; ++i)
        if (BstrToEntities(m_sheet->GetRuleSelector(i)).CompareNoCase(pszSelector) == 0)
            return cHtmlStyle(CHtmlRef<CHtmlStyle>(m_sheet->GetRuleStyle(i)));
    return cHtmlStyle();
}

BOOL CHtmlEditor::cHtmlStyleSheet::AddRule(int nIndex, const char* pszSelector, const char* pszValue)
{
    const wchar_t* pszName = cHtmlStyle::PropertyName(nIndex);
    if (!pszName)
        return FALSE;
    std::wstring rule = std::wstring(pszName) + L":" + Wide(pszValue);
    return m_sheet->AddRule(Wide(pszSelector).c_str(), rule.c_str(), -1);
}

BOOL CHtmlEditor::cHtmlStyleSheet::SetRule(int nIndex, const char* pszSelector, const char* pszValue)
{
    // An invalid style means that no rule matched, and only then is one added, such as "color:red"
    // for propColor. A failed change returns FALSE without adding a rule.
    cHtmlStyle style = FindRuleStyle(pszSelector);
    if (style.IsValid())
        return style.SetProperty(nIndex, pszValue);
    return AddRule(nIndex, pszSelector, pszValue);
}
