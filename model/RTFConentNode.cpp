#include "model/RTFConentNode.h"

CRTFConentNode::CRTFConentNode(const CString& strText, BOOL bLinked, const CString& strFilePath)
    : CBaseContentNode(bLinked, strFilePath)
{
    m_nKind = 2;
    m_strText = strText;
}

CRTFConentNode::~CRTFConentNode() = default;

void CRTFConentNode::Serialize(CArchive& ar)
{
    CBaseContentNode::Serialize(ar);
    SerializeText(ar);
}

CBaseContentNode* CRTFConentNode::Clone() const
{
    return new CRTFConentNode(m_strText, m_bLinked, m_strFilePath);
}
