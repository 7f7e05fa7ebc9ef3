// The advanced find's results as the find results pane keeps them. A result
// points into the folders, which may change after the search: every use checks
// that its folder is still there, and a result whose note was destroyed never
// resolves, even when another note later takes the same place in memory. A
// shared folder's notes are made anew at every refill: its results are found
// again by their path.
#pragma once

#include "framework/Array.h"
#include "framework/String.h"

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
    // A shared folder's result in the folder as it is now: the note whose names from the
    // top level down are the result's path, the one in the result's directory first;
    // NULL when there is none.
    XMLelement* FindByPath(int nIndex, CXMLTree& folder) const;
    // Drops every result of a folder that is about to be deleted.
    void ForgetFolder(const CXMLTree* pFolder);

    CString m_strSearch;
    BOOL m_bMatchCase = FALSE;
    BOOL m_bWholeWord = FALSE;

private:
    static void OnElementDestroyed(const XMLelement* pElement);

    CArray<CFindInfo*, CFindInfo*> m_aResults;
    CArray<BYTE, BYTE> m_aNoteGone;
    CArray<CString, const CString&> m_aFolderNames;
    CArray<CString, const CString&> m_aNoteDirs;  // "share_path" of a shared folder's note

    CFindResults(const CFindResults&) = delete;
    CFindResults& operator=(const CFindResults&) = delete;
};
