/*
 * Keeps one row per result in three parallel arrays: the owned CFindInfo, the held note and the
 * folder name. Add, Clear and ForgetFolder change all three together, so one index fits them. The
 * readers check that index first, and Resolve turns a row into a folder index and a note.
 */
#include "mainwnd/FindResults.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "tools/FindInfo.h"

CFindResults::CFindResults() = default;

CFindResults::~CFindResults()
{
    Clear();
}

void CFindResults::Add(CFindInfo* pInfo)
{
    m_aResults.Add(pInfo);
    m_aNotes.push_back(std::make_unique<CHeldNote>(pInfo->m_pFolder, pInfo->m_pNote));
    m_aFolderNames.Add(pInfo->m_pFolder ? pInfo->m_pFolder->m_strName : CString());
}

void CFindResults::Clear()
{
    for (int i = 0; i < m_aResults.GetSize(); ++i)
        delete m_aResults[i];
    m_aResults.RemoveAll();
    m_aNotes.clear();
    m_aFolderNames.RemoveAll();
}

const CFindInfo* CFindResults::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_aResults[nIndex] : nullptr;
}

CString CFindResults::GetFolderName(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_aFolderNames[nIndex] : CString();
}

XMLelement* CFindResults::GetNote(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_aNotes[nIndex]->Get() : nullptr;
}

CFindResults::EResolve CFindResults::Resolve(int nIndex, CFolderList& folders, int& nFolder,
                                             XMLelement*& pNote) const
{
    const CFindInfo* pInfo = GetAt(nIndex);
    if (!pInfo)
        return kNoSuchRow;
    nFolder = -1;
    // Compares addresses only, so a folder already deleted is not read here.
    for (int i = 0; i < folders.m_arFolders.GetSize(); ++i)
        if (folders.m_arFolders[i] == pInfo->m_pFolder)
            nFolder = i;
    if (nFolder < 0)
        return kFolderGone;
    pNote = GetNote(nIndex);
    // A result found without a note is a folder's row and resolves with pNote null.
    return pInfo->m_pNote && !pNote ? kNoteGone : kResolved;
}

void CFindResults::ForgetFolder(const CXMLTree* pFolder)
{
    // Backwards, since removing row 1 moves row 2 into its place, already checked.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (m_aResults[i]->m_pFolder == pFolder) {
            delete m_aResults[i];
            m_aResults.RemoveAt(i);
            m_aNotes.erase(m_aNotes.begin() + i);
            m_aFolderNames.RemoveAt(i);
        }
}
