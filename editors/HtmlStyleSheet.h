#pragma once
// CHtmlEditor::cHtmlStyleSheet: a style sheet and its rules.
#include "editors/HtmlStyle.h"

class CHtmlEditor::cHtmlStyleSheet : public CHtmlEditor::cMisc
{
public:
    cHtmlStyleSheet() = default;
    explicit cHtmlStyleSheet(const CHtmlRef<CHtmlStyleSheet>& sheet) : m_sheet(sheet) {}
    virtual ~cHtmlStyleSheet() = default;

    virtual BOOL IsValid() const { return m_sheet.Get() != nullptr; }
    // The style of the first rule whose selector equals the text without case.
    cHtmlStyle FindRuleStyle(const char* pszSelector) const;
    BOOL AddRule(int nIndex, const char* pszSelector, const char* pszValue);
    BOOL SetRule(int nIndex, const char* pszSelector, const char* pszValue);

private:
    CHtmlRef<CHtmlStyleSheet> m_sheet;
};
