#pragma once
// CHtmlEditor::cHtmlDomNode: one engine node, held by one reference.
#include "editors/HtmlMisc.h"

class CHtmlEditor::cHtmlDomNode : public CHtmlEditor::cMisc
{
public:
    cHtmlDomNode() = default;
    explicit cHtmlDomNode(const NodeRef& node) : m_node(node) {}
    virtual ~cHtmlDomNode() = default;

    virtual BOOL IsValid() const { return m_node.Get() != nullptr; }
    CHtmlNode* GetNode() const { return m_node.Get(); }
    const NodeRef& GetRef() const { return m_node; }
    bool operator==(const cHtmlDomNode& other) const { return m_node.Get() == other.m_node.Get(); }

    BOOL RemoveWithContent();
    BOOL RemoveKeepContent();  // the children stay where the node was
    cHtmlElement AppendChild(const cHtmlDomNode& node);
    // The nearest sibling that is an element; invalid when none.
    cHtmlElement GetPrevElement() const;
    cHtmlElement GetNextElement() const;

protected:
    NodeRef m_node;
};
