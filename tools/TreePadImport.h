// Reads a TreePad 2.7 file (".hjt") and puts its nodes into the document as
// plain-text notes: below the selected note, or as a new folder.
#pragma once

#include "tools/TreePadNode.h"

class CFolderList;
class CXMLTree;
class XMLelement;

class CTreePadImport
{
public:
    CTreePadImport() = default;
    virtual ~CTreePadImport();

    // The whole file as bytes; strPath names it in messages. FALSE, with a
    // warning, when the file is refused; then nothing has changed.
    BOOL Import(const CString& strText, const CString& strPath, CFolderList& folders, XMLelement* pSelectedNote);
    // Reads the nodes alone; FALSE with the warning shown when refused.
    BOOL ReadNodes(const CString& strText, const CString& strPath);
    // Below the selected note of the current folder, or as the last folder when none is selected.
    void InsertNodes(CFolderList& folders, XMLelement* pSelectedNote);
    // A new folder "from TreePad" holding the nodes.
    CXMLTree* CreateFolder();

    CTreePadNodeArray m_aNodes;

    static const char* const kHeader;
    static const char* const kEndLine;

private:
    CTreePadImport(const CTreePadImport&) = delete;
    CTreePadImport& operator=(const CTreePadImport&) = delete;
};
