/*
 * Wraps an MSHTML style sheet together with its rules collection, both fetched once in Wrap and
 * held until destruction. Rule queries go through Rule, which returns a reference that its callers
 * release after taking the selector or style from it. Failed queries come back as null or zero.
 */
#include "framework/MshtmlStyleSheet.h"
#include "framework/MshtmlStyle.h"
#include "framework/TempBstr.h"

CHtmlStyleSheet* CMshtmlStyleSheet::Wrap(IDispatch* pDispatch)
{
    IHTMLStyleSheet* pSheet = nullptr;
    if (!pDispatch || FAILED(pDispatch->QueryInterface(IID_IHTMLStyleSheet, reinterpret_cast<void**>(&pSheet))))
        return nullptr;
    IHTMLStyleSheetRulesCollection* pRules = nullptr;
    if (FAILED(pSheet->get_rules(&pRules)) || !pRules)
    {
        pSheet->Release();
        return nullptr;
    }
    // The new object takes over both references obtained above; the reference on pDispatch stays
    // with the caller.
    return new CMshtmlStyleSheet(pSheet, pRules);
}

CMshtmlStyleSheet::~CMshtmlStyleSheet()
{
    m_pRules->Release();
    m_pSheet->Release();
}


BSTR CMshtmlStyleSheet::GetHref()
{
    BSTR bstr = nullptr;
    return SUCCEEDED(m_pSheet->get_href(&bstr)) ? bstr : nullptr;
}

int CMshtmlStyleSheet::GetRuleCount()
{
    long n = 0;
    return SUCCEEDED(m_pRules->get_length(&n)) ? static_cast<int>(n) : 0;
}

// Returns a referenced rule, or null when the index cannot be fetched.
IHTMLStyleSheetRule* CMshtmlStyleSheet::Rule(int nIndex) const
{
    IHTMLStyleSheetRule* pRule = nullptr;
    return SUCCEEDED(m_pRules->item(nIndex, &pRule)) ? pRule : nullptr;
}

BSTR CMshtmlStyleSheet::GetRuleSelector(int nIndex)
{
    IHTMLStyleSheetRule* pRule = Rule(nIndex);
    BSTR bstr = nullptr;
    if (pRule && FAILED(pRule->get_selectorText(&bstr)))
        bstr = nullptr;
    if (pRule)
        pRule->Release();
    return bstr;
}

CHtmlStyle* CMshtmlStyleSheet::GetRuleStyle(int nIndex)
{
    IHTMLStyleSheetRule* pRule = Rule(nIndex);
    IHTMLRuleStyle* pStyle = nullptr;
    if (pRule && FAILED(pRule->get_style(&pStyle)))
        pStyle = nullptr;
    if (pRule)
        pRule->Release();
    // The style object takes over the reference in pStyle, so it is not released here.
    return pStyle ? new CMshtmlStyle(nullptr, pStyle) : nullptr;
}

BOOL CMshtmlStyleSheet::AddRule(LPCWSTR pszSelector, LPCWSTR pszStyle, int nIndex)
{
    // addRule reports the new rule's index here; callers learn only whether the call succeeded.
    long nNew = 0;
    return SUCCEEDED(m_pSheet->addRule(CTempBstr(pszSelector), CTempBstr(pszStyle), nIndex, &nNew));
}
