// Writes every folder of the document as a KeyNote 1.6.5 file (".knt"): a
// tree note per folder, a node per note.
#pragma once

#include "tools/KeyNoteTree.h"

class CFolderList;
class CXMLTree;

class CKeyNoteExport
{
public:
    CKeyNoteExport() = default;
    virtual ~CKeyNoteExport();

    // FALSE, with the error shown, when the file cannot be written, or when a note went away
    // under its password box: then nothing is written.
    BOOL ExportToFile(const CString& strPath, const CFolderList& folders);
    void CollectFolders(const CFolderList& folders);
    void CollectFolderNodes(CXMLTree& folder, CKeyNoteTree& tree);
    // The file's text with line feeds; the write makes each a carriage return + line feed.
    CString BuildText() const;
    void ClearFolders();

    CKeyNoteTreeArray m_aFolders;

private:
    CKeyNoteExport(const CKeyNoteExport&) = delete;
    CKeyNoteExport& operator=(const CKeyNoteExport&) = delete;
};
