/*
 * Adds numbered properties and shading to the element wrapper, valid only on an HR.
 */
#pragma once
// CHtmlEditor::cHtmlHR: a horizontal rule.
#include "editors/HtmlElement.h"

class CHtmlEditor::cHtmlHR : public CHtmlEditor::cHtmlElement
{
public:
    // These values index the name and default tables, so they stay consecutive from zero.
    enum { propColor = 0, propSize = 1, propWidth = 2 };

    cHtmlHR() = default;
    explicit cHtmlHR(const NodeRef& node) : cHtmlElement(node) {}

    BOOL IsValid() const override { return HasTag(L"HR"); }
    CString GetProperty(int nProperty) const;
    BOOL SetProperty(int nProperty, const char* pszValue);
    BOOL GetShade() const;
    BOOL SetShade(BOOL bShade);
};
