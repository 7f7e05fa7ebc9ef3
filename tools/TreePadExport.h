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

    // FALSE, with the error shown, when the file cannot be written.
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

// The stored text of a plain-text, HTML or rich-text note; empty for any other type.
CString StoredNoteBody(CXMLTree& folder, XMLelement* pNote);
// The stored text, unless the note is under a view password that is not given now (it is
// asked for as selecting the note asks): then the text that stands for a locked note, and
// *pbLocked is set.
CString ExportedNoteBody(CXMLTree& folder, XMLelement* pNote, BOOL* pbLocked = nullptr);
// One node per note of the folder, in tree order, of the type "RTF".
void CollectFolderNotes(CXMLTree& folder, CTreePadNodeArray& aNodes);
