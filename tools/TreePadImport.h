// Reads a TreePad 2.7 file (".hjt") and puts its nodes into the document as
// plain-text notes: below the selected note, or as a new folder. The file is
// read twice, once to check it whole and once to put each node in as it is
// read, so that no node is held apart from its note.
#pragma once

#include "framework/String.h"

class CFolderList;
class COutlineBuilder;
class CXMLTree;
class XMLelement;

class CTreePadImport
{
public:
    CTreePadImport() = default;

    // The whole file as bytes; strPath names it in messages. FALSE, with a
    // warning, when the file is refused (also for a body larger than a note
    // holds, with the note-text message); then nothing has changed. A warning
    // naming the file also tells of nodes put higher than their level.
    BOOL Import(const CString& strText, const CString& strPath, CFolderList& folders, XMLelement* pSelectedNote);

    static const char* const kHeader;
    static const char* const kEndLine;

private:
    // FALSE, with the warning shown, when the text is not a whole TreePad file.
    static BOOL CheckText(const CString& strText, const CString& strPath);
    // Below the selected note of the current folder, or as the last folder when none is selected.
    // Nodes deeper than a document may hold are put at the deepest level it may hold.
    void InsertNodes(const CString& strText, CFolderList& folders, XMLelement* pSelectedNote);
    // A new folder "from TreePad" holding the nodes.
    CXMLTree* CreateFolder(const CString& strText);
    // Puts every node of the checked text into the folder through the builder.
    void AddNodes(const CString& strText, COutlineBuilder& builder);

    BOOL m_bFlattened = FALSE;  // the last insertion put some node higher than its level

    CTreePadImport(const CTreePadImport&) = delete;
    CTreePadImport& operator=(const CTreePadImport&) = delete;
};
