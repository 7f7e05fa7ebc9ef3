// One KeyNote tree note: a folder's name and its nodes in tree order.
#pragma once

#include "tools/TreePadNode.h"

class CKeyNoteTree
{
public:
    explicit CKeyNoteTree(const CString& strName = CString()) : m_strName(strName) {}
    ~CKeyNoteTree() { DeleteTreePadNodes(m_aNodes); }

    CString m_strName;
    CTreePadNodeArray m_aNodes;

private:
    CKeyNoteTree(const CKeyNoteTree&) = delete;
    CKeyNoteTree& operator=(const CKeyNoteTree&) = delete;
};

typedef CArray<CKeyNoteTree*, CKeyNoteTree*> CKeyNoteTreeArray;

// Deletes every record of the array and empties it.
void DeleteKeyNoteTrees(CKeyNoteTreeArray& aTrees);
