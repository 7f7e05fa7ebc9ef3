#pragma once
// CHtmlEditor::cHtmlImg: an IMG.
#include "editors/HtmlElement.h"

class CHtmlEditor::cHtmlImg : public CHtmlEditor::cHtmlElement
{
public:
    cHtmlImg() = default;
    explicit cHtmlImg(const NodeRef& node) : cHtmlElement(node) {}

    BOOL IsValid() const override { return HasTag(L"IMG"); }
    // The resolved address; "" on failure.
    CString GetHref() const;
    BOOL SetSrc(const char* pszSrc);
};
