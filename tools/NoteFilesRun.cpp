/*
 * Collects the notes an export starts from and drives the caller's walk over them twice, first to
 * look for files in the way, then to write. The walk calls back into the run for names,
 * directories and files, and the writing flag decides what those calls do. Names are claimed
 * afresh in each pass, so the walk must ask for them in the same order both times, or the planned
 * paths differ from the written ones.
 */
#include "tools/NoteFilesRun.h"
#include <windows.h>
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/HeldNote.h"
#include "model/XMLTree.h"
#include "tools/ExportedNote.h"
#include "tools/InterchangeFiles.h"
#include "tools/NoteToolHooks.h"

CNoteRefs ScopeStartNotes(CFolderList& folders, EExportScope scope, XMLelement* pSelected)
{
    CNoteRefs starts;
    int nCurrent = folders.m_iCurFolder;
    for (int f = 0; f < folders.m_arFolders.GetSize(); ++f)
    {
        CXMLTree* pFolder = folders.m_arFolders[f];
        if (scope == EExportScope::kSelectedNote)
        {
            if (f == nCurrent && pSelected)
                starts.push_back({ pFolder, pSelected });
            continue;
        }
        if (scope == EExportScope::kCurrentFolder && f != nCurrent)
            continue;
        const CElementArray& aTop = pFolder->GetElements();
        for (int i = 0; i < aTop.GetSize(); ++i)
            if (aTop[i]->IsNote())
                starts.push_back({ pFolder, aTop[i] });
    }
    return starts;
}

CString WithFinalBackslash(const CString& strFolder)
{
    return strFolder.Right(1) == "\\" ? strFolder : strFolder + "\\";
}

BOOL CNoteFilesRun::Run(const CNoteRefs& starts, const Walk& walk)
{
    std::vector<CHeldNote> held;
    std::vector<CString> names;
    held.reserve(starts.size());
    for (const CNoteRef& start : starts) {
        held.emplace_back(start.pFolder, start.pNote);
        // The name is copied now because a note that goes away during the question can no longer
        // be asked for it.
        names.push_back(start.pNote->GetValue("name"));
    }
    return RunNoteWalk([&] {
        m_aExisting.RemoveAll();
        m_aFailures.RemoveAll();
        m_bWriting = FALSE;
        m_names.Reset();
        for (const CNoteRef& start : starts)
            walk(*this, *start.pFolder, start.pNote);
        if (m_aExisting.GetSize() > 0) {
            CString strQuestion;
            strQuestion.Format("%d file(s) already exist and would be replaced:\n", (int)m_aExisting.GetSize());
            // The question lists ten paths at most: twelve existing files give the count 12, ten
            // paths and "...".
            for (int i = 0; i < m_aExisting.GetSize() && i < 10; ++i)
                strQuestion += m_aExisting[i] + "\n";
            if (m_aExisting.GetSize() > 10)
                strQuestion += "...\n";
            if (CNoteToolHooks::pfnAskQuestion(strQuestion + "Replace them?") != IDYES)
                return FALSE;
            // The question box lets other work run, and the second walk uses the raw pointers in
            // starts, so each must still be the note that was held.
            for (size_t i = 0; i < starts.size(); ++i)
                if (!held[i].GetFolder() || held[i].Get() != starts[i].pNote)
                    throw CNoteGoneUnderBox{names[i]};
        }
        m_bWriting = TRUE;
        // Without this reset the second pass would find its own planned names taken, and "a" would
        // be written as "a (2)".
        m_names.Reset();
        for (const CNoteRef& start : starts)
            walk(*this, *start.pFolder, start.pNote);
        if (m_aFailures.GetSize() > 0) {
            CString strText = "These notes were not written:";
            for (int i = 0; i < m_aFailures.GetSize(); ++i)
                strText += "\n" + m_aFailures[i];
            CDocumentHooks::pfnShowMessage(strText, "Error");
        }
        return TRUE;
    });
}

CString CNoteFilesRun::Claim(const CString& strDirectory, const CString& strNoteName)
{
    return strDirectory + m_names.Claim(strDirectory, strNoteName);
}

BOOL CNoteFilesRun::MakeDirectory(const CString& strPath, const CString& strNoteName)
{
    if (!m_bWriting)
        return TRUE;
    // A directory that is there already is used as it is; a plain file of that name makes the
    // creation fail and the note is listed.
    DWORD dwAttributes = ::GetFileAttributesA(strPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return TRUE;
    if (::CreateDirectoryA(strPath, NULL))
        return TRUE;
    AddFailure(strNoteName, strPath + "\\", SystemErrorText(::GetLastError()));
    return FALSE;
}

void CNoteFilesRun::WriteFile(const CString& strPath, const CString& strNoteName,
                              const std::function<CString()>& text)
{
    if (!m_bWriting)
    {
        // Only a plain file counts as something to replace. A directory at this path is not asked
        // about.
        DWORD dwAttributes = ::GetFileAttributesA(strPath);
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
            m_aExisting.Add(strPath);
        return;
    }
    CString strCause;
    if (!WriteCrLfFile(strPath, ToLineFeeds(text()), strCause))
        AddFailure(strNoteName, strPath, strCause);
}

void CNoteFilesRun::AddFailure(const CString& strNoteName, const CString& strPath, const CString& strCause)
{
    m_aFailures.Add("\"" + strNoteName + "\": " + strPath + ": " + strCause);
}
