#pragma once
// An MSHTML style sheet with its rules collection.
#include <mshtml.h>
#include "framework/HtmlNode.h"
#include "framework/HtmlRefCounted.h"

class CMshtmlStyleSheet : public CHtmlRefCounted<CHtmlStyleSheet>
{
public:
    // Null when the object is no sheet or has no rules.
    static CHtmlStyleSheet* Wrap(IDispatch* pSheet);

    BSTR GetHref() override;
    int GetRuleCount() override;
    BSTR GetRuleSelector(int nIndex) override;
    CHtmlStyle* GetRuleStyle(int nIndex) override;
    BOOL AddRule(LPCWSTR pszSelector, LPCWSTR pszStyle, int nIndex) override;

private:
    CMshtmlStyleSheet(IHTMLStyleSheet* pSheet, IHTMLStyleSheetRulesCollection* pRules)
        : m_pSheet(pSheet), m_pRules(pRules) {}
    ~CMshtmlStyleSheet() override;
    IHTMLStyleSheetRule* Rule(int nIndex) const;
    IHTMLStyleSheet* m_pSheet;
    IHTMLStyleSheetRulesCollection* m_pRules;
};
