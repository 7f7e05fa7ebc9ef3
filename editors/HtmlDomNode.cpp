/*
 * Passes tree changes and sibling searches to the engine node held in m_node. Each method
 * dereferences that node without a test, so callers make sure of IsValid first.
 */
#include "editors/HtmlDomNode.h"
#include "editors/HtmlElement.h"

BOOL CHtmlEditor::cHtmlDomNode::RemoveWithContent()
{
    return m_node->RemoveNode(TRUE);
}

BOOL CHtmlEditor::cHtmlDomNode::RemoveKeepContent()
{
    return m_node->RemoveNode(FALSE);
}

CHtmlEditor::cHtmlElement CHtmlEditor::cHtmlDomNode::AppendChild(const cHtmlDomNode& node)
{
    return cHtmlElement(NodeRef(m_node->AppendChild(node.GetNode())));
}

CHtmlEditor::cHtmlElement CHtmlEditor::cHtmlDomNode::GetPrevElement() const
{
    NodeRef p(m_node->GetPreviousSibling());
    // The null test comes first, as the walk may run past the first sibling without meeting an
    // element.
    while (p && p->GetKind() != CHtmlNode::kindElement)
        p = NodeRef(p->GetPreviousSibling());
    return cHtmlElement(p);
}

CHtmlEditor::cHtmlElement CHtmlEditor::cHtmlDomNode::GetNextElement() const
{
    NodeRef p(m_node->GetNextSibling());
    while (p && p->GetKind() != CHtmlNode::kindElement)
        p = NodeRef(p->GetNextSibling());
    return cHtmlElement(p);
}
