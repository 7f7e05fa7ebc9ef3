// Writes the notes of one folder as a TreePad 2.7 file (".hjt").
#pragma once

#include "tools/TreePadNode.h"

class CXMLTree;
class XMLelement;

class CTreePadExport
{
public:
    CTreePadExport() = default;
    virtual ~CTreePadExport();

    // FALSE, with the error shown, when the file cannot be written, or when a note went away
    // under its password box: then nothing is written.
    BOOL ExportToFile(const CString& strPath, CXMLTree& folder);
    // One node per note of the folder, in tree order.
    void CollectNodes(CXMLTree& folder);
    // The file's text with line feeds; the write makes each a carriage return + line feed.
    CString BuildText() const;

    CTreePadNodeArray m_aNodes;

private:
    CTreePadExport(const CTreePadExport&) = delete;
    CTreePadExport& operator=(const CTreePadExport&) = delete;
};

// One node per note of the folder, in tree order, of the type "RTF".
void CollectFolderNotes(CXMLTree& folder, CTreePadNodeArray& aNodes);
