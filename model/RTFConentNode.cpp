/*
 * Creates, stores and copies a rich-text body; the base class's data passes through the archive
 * before the text, and reading must keep that order.
 */
#include "model/RTFConentNode.h"
#include "framework/Archive.h"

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
    // earlier versions stored the NUL the rich edit writes after the text
    int nLength = m_strText.GetLength();
    // Drops a single NUL, on loading only; the length test keeps empty text from being indexed.
    if (!ar.IsStoring() && nLength > 0 && m_strText[nLength - 1] == '\0')
        m_strText = m_strText.Left(nLength - 1);
}

CBaseContentNode* CRTFConentNode::Clone() const
{
    return CopyState(new CRTFConentNode(m_strText, m_bLinked, m_strFilePath));
}
