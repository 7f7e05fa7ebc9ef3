// Reads a KeyNote 1.6.5 file (".knt"): every KeyNote note becomes a new
// folder, every node a note; the folders are added once the whole file is read.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include "tools/KeyNoteTree.h"

class CFolderList;
class CImportLines;
class CXMLTree;

class CKeyNoteImport
{
public:
    // What the files that nodes link ("VF=") may add to one import, counted
    // each time a file is named, as their text is read.
    static const ULONGLONG kLinkedBytesBudget = ULONGLONG(256) << 20;
    // The lines that end a body: "%-", "%", "%+", "%%".
    static const char* const kMarkers[4];

    explicit CKeyNoteImport(ULONGLONG nLinkedBytesBudget = kLinkedBytesBudget);
    virtual ~CKeyNoteImport();

    // The whole file as bytes; strPath names it in messages and is where
    // relative "VF=" paths start. FALSE, with a warning, when the file is
    // refused (also for a body or linked file larger than a note holds, with
    // the note-text message, and when links bring in more than the budget); then
    // nothing has changed. Nodes deeper than a document may hold are put at
    // the deepest level it may hold, with a warning naming the file.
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
    // The text of a linked file, each file read once and measured before it is held; the cause
    // of a refusal (a text larger than a note holds, or past the budget), or empty.
    CString ReadExternalBody(const CString& strFile, CString& strBody, int& nTypeCode);
    // The note-text message for what is named; the refusal shows it as it is.
    CString NoteTextMessage(const CString& strWhat, ULONGLONG nBytes);
    // The folder of a note read; its node list is emptied.
    CXMLTree* BuildFolder(CKeyNoteTree& tree);

    CKeyNoteTreeArray m_aRead;
    CString m_strPath;
    CString m_strFileFolder;
    BOOL m_bCauseIsMessage = FALSE;  // the cause of the refusal is a whole message
    int m_nPreviousLevel = -1;
    BOOL m_bFlattened = FALSE;
    ULONGLONG m_nLinkedBytesBudget;
    ULONGLONG m_nLinkedBytes = 0;
    // Whether each linked file could be read, and its text, by its full path in lower case.
    typedef std::unordered_map<std::string, std::pair<BOOL, CString>> CLinkedTexts;
    CLinkedTexts m_linkedTexts;

    CKeyNoteImport(const CKeyNoteImport&) = delete;
    CKeyNoteImport& operator=(const CKeyNoteImport&) = delete;
};

// The text without its first n characters; empty when it is shorter.
CString DropPrefix(const CString& strText, int n);
