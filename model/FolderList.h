// The open folders of the document, one per tab, and the index of the current
// one; the body of the document's stream "Contents". The note tree owns it.
#pragma once

#include "framework/Array.h"
#include "framework/String.h"
#include "framework/StringArray.h"

class CArchive;
class CXMLTree;

class CBaseContentNode;
class XMLelement;

class CFolderList
{
public:
    enum { kContainerVersion = 5 };

    // One default folder.
    CFolderList();
    ~CFolderList();

    // The container in either direction. Storing with bExportCurrent writes the
    // current folder alone. Loading with bReplace 0 appends the folders read
    // to the open ones; a stream older than version 4 always replaces them.
    void SerializeFolders(CArchive& ar, BYTE bReplace, const CString& strName, BOOL bExportCurrent = FALSE);
    // Moves every folder of the other list after this list's own; the current folder stays.
    void AppendFoldersOf(CFolderList& other);
    // Deletes every folder and makes one new default folder the only and current one.
    CXMLTree* ResetFolders(const CString& strName);
    // Throws the invalid-argument exception when the index is outside the folders.
    CXMLTree* GetCurrentFolder() const;
    // The note and body are the current folder's current ones; FALSE without a current folder.
    BOOL IsCurrentNote(const XMLelement* pNote, const CBaseContentNode* pBody) const;
    // The bytes of every body's text: what a stored container mostly holds.
    ULONGLONG GetBodyTextBytes() const;
    // CXMLTree::CheckNoteTextSizes of the folders a store writes: all, or with
    // bExportCurrent the current one.
    void CheckNoteTextSizes(BOOL bExportCurrent) const;
    // CXMLTree::WriteKeptTexts of every folder: the notes whose texts have not reached their files.
    void WriteKeptTexts(CStringArray& aStillKept) const;

    CArray<CXMLTree*, CXMLTree*> m_arFolders;
    int m_iCurFolder;

private:
    void StoreFolders(CArchive& ar, const CString& strName, BOOL bExportCurrent);
    void LoadFolders(CArchive& ar, BYTE bReplace, const CString& strName);
    void DeleteFolders();

    CFolderList(const CFolderList&) = delete;
    CFolderList& operator=(const CFolderList&) = delete;
};
