// One node as it passes between a TreePad or KeyNote file and a folder.
#pragma once

#include <windows.h>
#include "framework/Array.h"
#include "framework/String.h"

class CTreePadNode
{
public:
    CTreePadNode() = default;
    CTreePadNode(const CString& strTitle, int nLevel, const CString& strBody, const CString& strType);

    CString m_strTitle;
    INT32 m_nLevel = 0;        // 0 is a top-level note
    CString m_strBody;         // the body as stored: plain text, HTML or RTF source
    CString m_strEndMarker;    // always kEndMarker
    CString m_strType;         // "RTF", "HTML", "TXT" or "Text"

    static const char* const kEndMarker;
};

typedef CArray<CTreePadNode*, CTreePadNode*> CTreePadNodeArray;

// Deletes every node of the array and empties it.
void DeleteTreePadNodes(CTreePadNodeArray& aNodes);
// The level a node may take after one of nPreviousLevel (-1 before the first):
// 0 up to one deeper than the node before it.
int ClampNodeLevel(long nLevel, int nPreviousLevel);
