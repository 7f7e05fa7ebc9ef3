#pragma once
// An MSHTML inline style or rule style; CSS names become its property names ("font-size", fontSize).
#include <mshtml.h>
#include "framework/HtmlNode.h"
#include "framework/HtmlRefCounted.h"

class CMshtmlStyle : public CHtmlRefCounted<CHtmlStyle>
{
public:
    // Takes over the reference on whichever is given.
    CMshtmlStyle(IHTMLStyle* pStyle, IHTMLRuleStyle* pRuleStyle) : m_pStyle(pStyle), m_pRuleStyle(pRuleStyle) {}

    BOOL GetProperty(LPCWSTR pszName, VARIANT* pValue) override;
    BOOL SetProperty(LPCWSTR pszName, LPCWSTR pszValue) override;

private:
    ~CMshtmlStyle() override;
    IHTMLStyle* m_pStyle;
    IHTMLRuleStyle* m_pRuleStyle;
};
