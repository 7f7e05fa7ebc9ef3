/*
 * Wraps one element node of the engine, passing reads, edits and tree walks on to m_node. Narrow
 * arguments become UTF-16 through Wide. Tag names, texts and HTML come back as BSTRs that
 * BstrToEntities converts and frees, while attribute values go through VariantToString into the
 * ANSI code page. Apart from the validity and tag tests, methods use m_node directly, so a caller
 * checks IsValid first. Searches that find nothing return a wrapper around no node.
 */
#include "editors/HtmlElement.h"
#include "editors/HtmlStyle.h"
#include "editors/HtmlTable.h"
#include "editors/HtmlTableRow.h"

BOOL CHtmlEditor::cHtmlElement::IsValid() const
{
    return m_node && m_node->GetKind() == CHtmlNode::kindElement;
}

BOOL CHtmlEditor::cHtmlElement::HasTag(const wchar_t* pszTag, const wchar_t* pszOther) const
{
    // The qualified call matters: overrides such as those of the rule and image wrappers are built
    // on HasTag, so a virtual call here would recurse without end.
    if (!cHtmlElement::IsValid())
        return FALSE;
    BSTR tag = m_node->GetTagName();
    // The comparison is case-sensitive, and a null tag name matches nothing.
    BOOL bMatch = tag && (wcscmp(tag, pszTag) == 0 || (pszOther && wcscmp(tag, pszOther) == 0));
    ::SysFreeString(tag);
    return bMatch;
}

CString CHtmlEditor::cHtmlElement::GetTagName() const
{
    return BstrToEntities(m_node->GetTagName());
}

CString CHtmlEditor::cHtmlElement::GetClassName() const
{
    return GetAttribute("className");
}

CString CHtmlEditor::cHtmlElement::GetInnerText() const
{
    return BstrToEntities(m_node->GetInnerText());
}

CString CHtmlEditor::cHtmlElement::GetInnerHTML() const
{
    return BstrToEntities(m_node->GetInnerHTML());
}

CString CHtmlEditor::cHtmlElement::GetOuterHTML() const
{
    return BstrToEntities(m_node->GetOuterHTML());
}

BOOL CHtmlEditor::cHtmlElement::IsEmpty() const
{
    // Any child that is not text, even an element without content, makes the element non-empty. A
    // non-breaking space in a text also counts as content.
    for (NodeRef p(m_node->GetFirstChild()); p; p = NodeRef(p->GetNextSibling()))
    {
        if (p->GetKind() != CHtmlNode::kindText)
            return FALSE;
        BSTR text = p->GetNodeValue();
        BOOL bBlank = TRUE;
        for (UINT i = 0, n = ::SysStringLen(text); i < n && bBlank; ++i)
            bBlank = text[i] == L' ' || text[i] == L'\t' || text[i] == L'\r' || text[i] == L'\n';
        ::SysFreeString(text);
        if (!bBlank)
            return FALSE;
    }
    return TRUE;
}

CString CHtmlEditor::cHtmlElement::GetAttribute(const char* pszName) const
{
    VARIANT value;
    if (!m_node->GetAttribute(Wide(pszName).c_str(), &value))
        return CString();
    CString text = VariantToString(value);
    ::VariantClear(&value);
    return text;
}

int CHtmlEditor::cHtmlElement::GetIntAttribute(const wchar_t* pszName, int nDefault) const
{
    VARIANT value;
    if (!m_node->GetAttribute(pszName, &value))
        return nDefault;
    // VariantChangeType clears its destination first, so number must be initialised. A value that
    // does not convert to an integer gives nDefault, just as a missing attribute does.
    VARIANT number;
    ::VariantInit(&number);
    int n = SUCCEEDED(::VariantChangeType(&number, &value, 0, VT_I4)) ? number.lVal : nDefault;
    ::VariantClear(&value);
    return n;
}

CString CHtmlEditor::cHtmlElement::GetTextAttribute(const char* pszName, const char* pszDefault) const
{
    CString text = GetAttribute(pszName);
    // An attribute that is present but empty also takes the default.
    return text.IsEmpty() ? CString(pszDefault) : text;
}

BOOL CHtmlEditor::cHtmlElement::SetAttribute(const char* pszName, const char* pszValue)
{
    return m_node->SetAttribute(Wide(pszName).c_str(), Wide(pszValue).c_str());
}

BOOL CHtmlEditor::cHtmlElement::RemoveAttribute(const char* pszName)
{
    return m_node->RemoveAttribute(Wide(pszName).c_str());
}

BOOL CHtmlEditor::cHtmlElement::SetInnerHTML(const char* pszHtml)
{
    return m_node->SetInnerHTML(Wide(pszHtml).c_str());
}

BOOL CHtmlEditor::cHtmlElement::SetDivContent(const char* pszText)
{
    return SetInnerHTML("<DIV>" + CString(pszText) + "</DIV>");
}

BOOL CHtmlEditor::cHtmlElement::InsertHTML(const char* pszHtml, BOOL bBefore, BOOL bInside)
{
    // With bBefore set and bInside clear, the HTML lands in front of the element as a sibling;
    // with both set it becomes its first content.
    const wchar_t* pszWhere = bBefore ? (bInside ? L"afterBegin" : L"beforeBegin")
                                      : (bInside ? L"beforeEnd" : L"afterEnd");
    return m_node->InsertAdjacentHTML(pszWhere, Wide(pszHtml).c_str());
}

int CHtmlEditor::cHtmlElement::GetChildren(CHtmlRef<CHtmlNodeList>& children) const
{
    children.Reset(m_node->GetChildElements());
    return children ? children->GetLength() : 0;
}

CHtmlEditor::cHtmlElement CHtmlEditor::cHtmlElement::GetParent() const
{
    return cHtmlElement(NodeRef(m_node->GetParentElement()));
}

CHtmlEditor::cHtmlElement CHtmlEditor::cHtmlElement::FindAncestor(const char* pszTag) const
{
    // The search starts at the element itself, so a TR finds itself. The nearest match wins, and
    // pszTag must have the case of the engine's tag names.
    for (cHtmlElement e = *this; e.IsValid(); e = e.GetParent())
        if (e.GetTagName() == pszTag)
            return e;
    return cHtmlElement();
}

CHtmlEditor::cHtmlElement CHtmlEditor::cHtmlElement::SkipAncestorsIn(const char* pszList) const
{
    CString list = pszList;
    for (cHtmlElement e = *this; e.IsValid(); e = e.GetParent())
        if (list.Find("<" + e.GetTagName() + ">") < 0)
            return e;
    return cHtmlElement();
}

CHtmlEditor::cHtmlStyle CHtmlEditor::cHtmlElement::GetStyle() const
{
    return cHtmlStyle(CHtmlRef<CHtmlStyle>(m_node->GetStyle()));
}

CHtmlEditor::cHtmlElement CHtmlEditor::cHtmlElement::CreateChild(const char* pszTag)
{
    // The new node has no place in the tree until AppendChild puts it under this element.
    NodeRef child(m_node->CreateElement(Wide(pszTag).c_str()));
    return child ? AppendChild(cHtmlDomNode(child)) : cHtmlElement();
}

CHtmlEditor::cHtmlTableRow CHtmlEditor::cHtmlElement::GetRow() const
{
    return cHtmlTableRow(FindAncestor("TR").m_node);
}

CHtmlEditor::cHtmlTable CHtmlEditor::cHtmlElement::GetTable() const
{
    return cHtmlTable(FindAncestor("TABLE").m_node);
}
