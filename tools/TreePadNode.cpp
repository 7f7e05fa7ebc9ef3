#include "tools/TreePadNode.h"

const char* const CTreePadNode::kEndMarker = "5P9i0s8y19Z";

CTreePadNode::CTreePadNode(const CString& strTitle, int nLevel, const CString& strBody,
                           const CString& strType)
    : m_strTitle(strTitle), m_nLevel(nLevel), m_strBody(strBody), m_strEndMarker(kEndMarker),
      m_strType(strType)
{
}

void DeleteTreePadNodes(CTreePadNodeArray& aNodes)
{
    for (int i = 0; i < aNodes.GetSize(); ++i)
    {
        delete aNodes[i];
        aNodes[i] = NULL;
    }
    aNodes.RemoveAll();
}

int ClampNodeLevel(long nLevel, int nPreviousLevel)
{
    if (nLevel < 0)
        return 0;
    return nLevel > nPreviousLevel + 1 ? nPreviousLevel + 1 : static_cast<int>(nLevel);
}
