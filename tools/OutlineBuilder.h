// Puts the nodes of an outline file into a folder in file order, each below
// the last note one level up, keeping the path of the last note of each level
// so that every node takes constant time whatever its depth.
#pragma once

#include <vector>
#include "framework/String.h"

class CXMLTree;
class XMLelement;

class COutlineBuilder
{
public:
    // Level 0 goes below pBase, or to the top level when it is NULL.
    COutlineBuilder(CXMLTree& folder, XMLelement* pBase);

    // A plain note of that type, name and text at nLevel: a level deeper than the
    // note before it plus one is taken as that, and one deeper than a document may
    // hold as the deepest it may hold. NULL when pBase already lies that deep.
    XMLelement* Add(int nLevel, const CString& strName, int nType, const CString& strText);
    // Whether some node was put higher than its level.
    BOOL Flattened() const { return m_bFlattened; }
    // The cause shown when nodes were put higher.
    static CString FlattenedCause();

private:
    CXMLTree& m_folder;
    XMLelement* m_pBase;
    int m_nMaxLevel;  // the deepest level below the base that a document may hold
    std::vector<XMLelement*> m_path;
    BOOL m_bFlattened;
};
