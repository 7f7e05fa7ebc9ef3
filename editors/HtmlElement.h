#pragma once
// CHtmlEditor::cHtmlElement: an element of the document. Texts read are in entity form.
#include "editors/HtmlDomNode.h"

class CHtmlEditor::cHtmlElement : public CHtmlEditor::cHtmlDomNode
{
public:
    cHtmlElement() = default;
    explicit cHtmlElement(const NodeRef& node) : cHtmlDomNode(node) {}

    BOOL IsValid() const override;

    CString GetTagName() const;
    CString GetClassName() const;
    CString GetInnerText() const;
    CString GetInnerHTML() const;
    CString GetOuterHTML() const;
    // No content but blanks, tabs, CR and LF (read from the nodes, nothing serialized).
    BOOL IsEmpty() const;
    CString GetAttribute(const char* pszName) const;
    BOOL SetAttribute(const char* pszName, const char* pszValue);
    BOOL RemoveAttribute(const char* pszName);
    BOOL SetInnerHTML(const char* pszHtml);
    BOOL SetDivContent(const char* pszText);
    BOOL InsertHTML(const char* pszHtml, BOOL bBefore, BOOL bInside);
    // The child element collection (one reference for the caller) and its length.
    int GetChildren(CHtmlRef<CHtmlNodeList>& children) const;
    cHtmlElement GetParent() const;
    cHtmlElement FindAncestor(const char* pszTag) const;
    cHtmlElement SkipAncestorsIn(const char* pszList) const;
    cHtmlStyle GetStyle() const;
    cHtmlElement CreateChild(const char* pszTag);
    cHtmlTableRow GetRow() const;
    cHtmlTable GetTable() const;

protected:
    // The element is of one of the two tags.
    BOOL HasTag(const wchar_t* pszTag, const wchar_t* pszOther = nullptr) const;
    int GetIntAttribute(const wchar_t* pszName, int nDefault) const;
    CString GetTextAttribute(const char* pszName, const char* pszDefault) const;
};
