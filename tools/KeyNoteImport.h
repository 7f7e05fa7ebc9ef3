// Reads a KeyNote 1.6.5 file (".knt"): every KeyNote note becomes a new
// folder, every node a note; the folders are added once the whole file is read.
#pragma once

#include "tools/KeyNoteTree.h"

class CFolderList;
class CImportLines;
class CXMLTree;

class CKeyNoteImport
{
public:
    CKeyNoteImport() = default;
    virtual ~CKeyNoteImport();

    // The whole file as bytes; strPath names it in messages and is where
    // relative "VF=" paths start. FALSE, with a warning, when the file is
    // refused; then nothing has changed.
    BOOL Import(const CString& strText, const CString& strPath, CFolderList& folders);

    void AddNode(const CString& strName, long nLevel, const CString& strBody, int nTypeCode);
    // Ends the note being read: its nodes become a folder of that name once the file is read.
    void CreateFolder(const CString& strName);
    void ClearNodes();
    // KeyNote's internal links rewritten as the program's own.
    static CString ConvertLinks(const CString& strBody);

    CTreePadNodeArray m_aNodes;
    CString m_strName;

private:
    // The cause of a refusal, or empty; strMarker is the note's "%+" or "%" line.
    CString ParseNotes(CImportLines& lines, CString strMarker);
    // Properties and body of one node; strEnd gets the marker line that ended it.
    CString ReadNode(CImportLines& lines, const CString& strName, long nLevel, CString& strEnd);
    CString ReadExternalBody(const CString& strFile, int& nTypeCode) const;
    static CXMLTree* BuildFolder(const CKeyNoteTree& tree);

    CKeyNoteTreeArray m_aRead;
    CString m_strFileFolder;
    int m_nPreviousLevel = -1;

    CKeyNoteImport(const CKeyNoteImport&) = delete;
    CKeyNoteImport& operator=(const CKeyNoteImport&) = delete;
};

// The text without its first n characters; empty when it is shorter.
CString DropPrefix(const CString& strText, int n);
