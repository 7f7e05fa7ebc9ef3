/*
 * Builds and deletes the nodes of the outline exchange and limits how far a node's level may jump.
 */
#include "tools/TreePadNode.h"

const char* const CTreePadNode::kEndMarker = "5P9i0s8y19Z";

namespace
{
// Every node holds these texts alike: they are shared, not copied.
const CString& EndMarkerText()
{
    static const CString s_strEndMarker(CTreePadNode::kEndMarker);
    return s_strEndMarker;
}
}

CTreePadNode::CTreePadNode(const CString& strTitle, int nLevel, const CString& strBody,
                           const CString& strType)
    : m_strTitle(strTitle), m_nLevel(nLevel), m_strBody(strBody), m_strEndMarker(EndMarkerText()),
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
    // After level 2, a 5 becomes 3 while a 1 stays 1. The cast is reached only within that bound,
    // so the long value fits an int.
    return nLevel > nPreviousLevel + 1 ? nPreviousLevel + 1 : static_cast<int>(nLevel);
}
