/*
 * Builds a note body from its text; Clone passes a fresh node through CopyState.
 */
#include "model/ConentNode.h"

CConentNode::CConentNode(const CString& strText, BOOL bLinked, const CString& strFilePath)
    : CBaseContentNode(bLinked, strFilePath)
{
    m_nKind = 0;
    m_strText = strText;
}

CConentNode::~CConentNode() = default;

void CConentNode::Serialize(CArchive& ar)
{
    CBaseContentNode::Serialize(ar);
    // The text follows the base fields in both directions.
    SerializeText(ar);
}

CBaseContentNode* CConentNode::Clone() const
{
    return CopyState(new CConentNode(m_strText, m_bLinked, m_strFilePath));
}
