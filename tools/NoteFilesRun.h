// One run that writes notes as files below a chosen folder: names cleaned and kept
// apart, directories made, every failure kept and listed once at the end. The run is
// walked twice: a planning pass writes nothing and finds the files that would be
// replaced, so that the user can be asked first; the writing pass then does the work.
#pragma once

#include <functional>
#include <vector>
#include "framework/StringArray.h"
#include "tools/NoteFileNames.h"

class CFolderList;
class CXMLTree;
class XMLelement;

struct CNoteRef
{
    CXMLTree* pFolder;
    XMLelement* pNote;
};
typedef std::vector<CNoteRef> CNoteRefs;

enum class EExportScope
{
    kSelectedNote,
    kCurrentFolder,
    kAllFolders
};

// The notes a scope starts from: the selected note of the current folder (none without
// one), the current folder's top-level notes, or those of every folder in tab order.
CNoteRefs ScopeStartNotes(CFolderList& folders, EExportScope scope, XMLelement* pSelected);
// The folder with a final "\".
CString WithFinalBackslash(const CString& strFolder);

class CNoteFilesRun
{
public:
    CNoteFilesRun() = default;

    typedef std::function<void(CNoteFilesRun& run, CXMLTree& folder, XMLelement* pNote)> Walk;
    // Runs the walk from each start once to plan and, unless the user declines to replace
    // existing files, once more to write; then lists what was not written. The starts are
    // held across the question. FALSE when the user declined, or when a note went away
    // under a box (said; the walk stops there).
    BOOL Run(const CNoteRefs& starts, const Walk& walk);

    // The path of a note's file or directory in the directory: its cleaned, unique name.
    CString Claim(const CString& strDirectory, const CString& strNoteName);
    // The note's directory; FALSE, listed, when it cannot be made.
    BOOL MakeDirectory(const CString& strPath, const CString& strNoteName);
    // The note's file, its text with every line break written as carriage return + line
    // feed; the text is asked for only when writing.
    void WriteFile(const CString& strPath, const CString& strNoteName, const std::function<CString()>& text);

    CStringArray m_aExisting;
    CStringArray m_aFailures;

private:
    void AddFailure(const CString& strNoteName, const CString& strPath, const CString& strCause);
    BOOL m_bWriting = FALSE;
    CNoteFileNames m_names;
};
