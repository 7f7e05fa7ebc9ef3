#pragma once
// An own-DOM style: an element's "style" attribute, or one rule of the sheet
// written in a STYLE element.
#include "framework/DomNode.h"
#include "framework/HtmlRefCounted.h"

class CDomStyle : public CHtmlRefCounted<CHtmlStyle>
{
public:
    // nRule -1: the element's inline style; else that rule of the STYLE element.
    CDomStyle(CDomNode* pElement, int nRule);

    BOOL GetProperty(LPCWSTR pszName, VARIANT* pValue) override;
    BOOL SetProperty(LPCWSTR pszName, LPCWSTR pszValue) override;

    // The text of a STYLE element, and its replacement.
    static std::wstring SheetText(CDomNode* pStyle);
    static void SetSheetText(CDomNode* pStyle, const std::wstring& strText);

private:
    ~CDomStyle() override { m_pElement->Release(); }
    std::wstring Declarations(size_t* pnStart, size_t* pnEnd) const;
    CDomNode* m_pElement;
    int m_nRule;
};
