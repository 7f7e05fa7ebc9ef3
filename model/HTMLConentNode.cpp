/*
 * Implements the HTML note body: the common state is serialized by the base class before the text,
 * and Clone passes a new node through CopyState.
 */
#include "model/HTMLConentNode.h"

CHTMLConentNode::CHTMLConentNode(const CString& strText, BOOL bLinked, const CString& strFilePath)
    : CBaseContentNode(bLinked, strFilePath)
{
    m_nKind = 1;
    m_strText = strText;
}

CHTMLConentNode::~CHTMLConentNode() = default;

void CHTMLConentNode::Serialize(CArchive& ar)
{
    CBaseContentNode::Serialize(ar);
    SerializeText(ar);
}

CBaseContentNode* CHTMLConentNode::Clone() const
{
    return CopyState(new CHTMLConentNode(m_strText, m_bLinked, m_strFilePath));
}
