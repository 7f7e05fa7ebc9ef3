/*
 * Presents a STYLE or LINK element as a style sheet. The element's own text is the only store:
 * rule queries parse it afresh and AddRule rewrites it, so a rule's index holds only until the
 * text changes.
 */
#include "framework/DomStyleSheet.h"
#include "framework/DomCss.h"
#include "framework/DomStyle.h"

CDomStyleSheet::CDomStyleSheet(CDomNode* pElement) : m_pElement(pElement)
{
    m_pElement->AddRef();
}


// The caller frees the string; a STYLE, or a LINK without href, gives an empty one, not null.
BSTR CDomStyleSheet::GetHref()
{
    const std::wstring* pHref = m_pElement->Is(L"LINK") ? m_pElement->FindAttribute(L"href") : nullptr;
    return pHref ? ::SysAllocStringLen(pHref->data(), static_cast<UINT>(pHref->size())) : ::SysAllocString(L"");
}

int CDomStyleSheet::GetRuleCount()
{
    if (!m_pElement->Is(L"STYLE"))
        return 0;
    return static_cast<int>(CDomCss::ParseRules(CDomStyle::SheetText(m_pElement)).size());
}

BSTR CDomStyleSheet::GetRuleSelector(int nIndex)
{
    std::wstring sheet = CDomStyle::SheetText(m_pElement);
    std::vector<CDomCss::Rule> rules = CDomCss::ParseRules(sheet);
    // The count is 0 for anything but a STYLE, so a LINK ends here at any index.
    if (nIndex < 0 || nIndex >= GetRuleCount())
        return nullptr;
    const CDomCss::Rule& r = rules[nIndex];
    return ::SysAllocStringLen(sheet.data() + r.nSelector, static_cast<UINT>(r.nSelectorEnd - r.nSelector));
}

CHtmlStyle* CDomStyleSheet::GetRuleStyle(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetRuleCount())
        return nullptr;
    // The style takes its own reference to the element, so it can outlive this sheet object.
    return new CDomStyle(m_pElement, nIndex);
}

BOOL CDomStyleSheet::AddRule(LPCWSTR pszSelector, LPCWSTR pszStyle, int nIndex)
{
    // Rules can only be appended: -1 stands for the end, and any other position is refused.
    if (!m_pElement->Is(L"STYLE") || !pszSelector || !*pszSelector || nIndex != -1)
        return FALSE;
    std::wstring rule = std::wstring(pszSelector) + L" { " +
                        CDomCss::Write(CDomCss::Parse(pszStyle ? pszStyle : L"")) + L" }";
    std::wstring sheet = CDomStyle::SheetText(m_pElement);
    CDomStyle::SetSheetText(m_pElement, sheet.empty() ? rule : sheet + L"\r\n" + rule);
    return TRUE;
}
