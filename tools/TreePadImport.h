// Reads a TreePad 2.7 file (".hjt") and puts its nodes into the document as
// plain-text notes: below the selected note, or as a new folder.
#pragma once

#include "tools/TreePadNode.h"

class CFolderList;
class COutlineBuilder;
class CXMLTree;
class XMLelement;

class CTreePadImport
{
public:
    CTreePadImport() = default;
    virtual ~CTreePadImport();

    // The whole file as bytes; strPath names it in messages. FALSE, with a
    // warning, when the file is refused; then nothing has changed. A warning
    // naming the file also tells of nodes put higher than their level.
    BOOL Import(const CString& strText, const CString& strPath, CFolderList& folders, XMLelement* pSelectedNote);
    // Reads the nodes alone; FALSE with the warning shown when refused.
    BOOL ReadNodes(const CString& strText, const CString& strPath);
    // Below the selected note of the current folder, or as the last folder when none is selected;
    // the node list is emptied. Nodes deeper than a document may hold are put at the deepest
    // level it may hold.
    void InsertNodes(CFolderList& folders, XMLelement* pSelectedNote);
    // A new folder "from TreePad" holding the nodes.
    CXMLTree* CreateFolder();

    CTreePadNodeArray m_aNodes;

    static const char* const kHeader;
    static const char* const kEndLine;

private:
    // Puts every node into the folder through the builder and empties the node list.
    void MoveNodesInto(COutlineBuilder& builder);

    BOOL m_bFlattened = FALSE;  // the last insertion put some node higher than its level

    CTreePadImport(const CTreePadImport&) = delete;
    CTreePadImport& operator=(const CTreePadImport&) = delete;
};
