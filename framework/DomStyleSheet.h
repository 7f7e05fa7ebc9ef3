#pragma once
// An own-DOM style sheet: the rules written in a STYLE element, or a linked
// sheet (LINK) whose rules are not loaded.
#include "framework/DomNode.h"
#include "framework/HtmlRefCounted.h"

class CDomStyleSheet : public CHtmlRefCounted<CHtmlStyleSheet>
{
public:
    explicit CDomStyleSheet(CDomNode* pElement);

    BSTR GetHref() override;
    int GetRuleCount() override;
    BSTR GetRuleSelector(int nIndex) override;
    CHtmlStyle* GetRuleStyle(int nIndex) override;
    BOOL AddRule(LPCWSTR pszSelector, LPCWSTR pszStyle, int nIndex) override;

private:
    ~CDomStyleSheet() override { m_pElement->Release(); }
    CDomNode* m_pElement;
};
