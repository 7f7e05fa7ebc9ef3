// The advanced find's results as the find results pane keeps them. A result
// points into the folders, which may change after the search: every use checks
// that its folder is still there, and holds its note as a CHeldNote, so that a
// destroyed note never resolves and a shared folder's note is found again in its
// own directory alone.
#pragma once

#include <memory>
#include <vector>
#include "framework/Array.h"
#include "framework/String.h"
#include "model/HeldNote.h"

class CFindInfo;
class CFolderList;
class CXMLTree;
class XMLelement;

class CFindResults
{
public:
    CFindResults();
    ~CFindResults();

    // Takes over the result; the folder's name is remembered for messages.
    void Add(CFindInfo* pInfo);
    void Clear();
    int GetCount() const { return (int)m_aResults.GetSize(); }
    const CFindInfo* GetAt(int nIndex) const;
    // The folder name the result had when it was found.
    CString GetFolderName(int nIndex) const;

    enum EResolve { kResolved, kNoSuchRow, kFolderGone, kNoteGone };
    // The result's folder index and note, checked against the open folders.
    EResolve Resolve(int nIndex, CFolderList& folders, int& nFolder, XMLelement*& pNote) const;
    // The result's note as its folder holds it now; NULL for a folder's row or a note gone.
    XMLelement* GetNote(int nIndex) const;
    // Drops every result of a folder that is about to be deleted.
    void ForgetFolder(const CXMLTree* pFolder);

    CString m_strSearch;
    BOOL m_bMatchCase = FALSE;
    BOOL m_bWholeWord = FALSE;

private:
    CArray<CFindInfo*, CFindInfo*> m_aResults;
    std::vector<std::unique_ptr<CHeldNote>> m_aNotes;
    CArray<CString, const CString&> m_aFolderNames;

    CFindResults(const CFindResults&) = delete;
    CFindResults& operator=(const CFindResults&) = delete;
};
