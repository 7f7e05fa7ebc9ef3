/*
 * Keeps references to notes that outlast the note objects. Each holds a pointer and, for a note of
 * a shared folder, its directory, directory number and name, by which Get finds the note again
 * after its object was destroyed. Bind and Unbind keep the pointer in step with s_byNote, and the
 * On functions must be called when notes, folders, directories or names change, or references
 * would dangle or search in the wrong place. Other methods compare a reference with the disk,
 * where another user may have moved or replaced the note.
 */
#include "model/HeldNote.h"
#include "model/DirectoryPath.h"
#include "model/ElementWalk.h"
#include "model/ModelHooks.h"
#include "model/NoteDirectoryFiles.h"
#include "model/SharedFolderDirectory.h"
#include "model/XMLTree.h"

#include <unordered_map>
#include <unordered_set>

namespace
{
// Holds each living reference, so that changes to folders and directories reach unbound ones too.
std::unordered_set<CHeldNote*> s_refs;
// Several references can hold one note, hence a multimap. A reference has an entry here exactly
// while its m_pNote is set.
std::unordered_multimap<const XMLelement*, const CHeldNote*> s_byNote;
}

CHeldNote::CHeldNote(CXMLTree* pFolder, XMLelement* pNote)
{
    s_refs.insert(this);
    Set(pFolder, pNote);
}

CHeldNote::CHeldNote(const CHeldNote& other)
    : m_pFolder(other.m_pFolder), m_strDir(other.m_strDir), m_nDirectoryId(other.m_nDirectoryId),
      m_strName(other.m_strName)
{
    s_refs.insert(this);
    Bind(other.m_pNote);
}

CHeldNote& CHeldNote::operator=(const CHeldNote& other)
{
    // Assigning a reference to itself must do nothing: Unbind would clear the note before Bind
    // could read it.
    if (this != &other) {
        s_refs.insert(this);
        Unbind();
        m_pFolder = other.m_pFolder;
        m_strDir = other.m_strDir;
        m_nDirectoryId = other.m_nDirectoryId;
        m_strName = other.m_strName;
        Bind(other.m_pNote);
    }
    return *this;
}

CHeldNote::~CHeldNote()
{
    Unbind();
    s_refs.erase(this);
}

void CHeldNote::Set(CXMLTree* pFolder, XMLelement* pNote)
{
    s_refs.insert(this);
    Unbind();
    m_pFolder = pFolder;
    m_strDir.Empty();
    m_nDirectoryId = 0;
    m_strName.Empty();
    // For a note outside a shared folder m_strDir stays empty, so Get returns NULL once that note
    // is destroyed.
    if (pFolder && pFolder->m_bShared && pNote) {
        CString strDir = pNote->GetValue("share_path");
        m_strDir = strDir == NOT_FOUND_VALUE ? CString() : strDir;
        m_nDirectoryId = pNote->m_nDirectoryId;
        m_strName = pNote->GetValue("name");
    }
    Bind(pNote);
}

CString CHeldNote::NotFoundText(const CString& strName)
{
    return "Note with name '" + strName + "' not found.";
}

XMLelement* CHeldNote::Get() const
{
    if (m_pNote || m_strDir.IsEmpty() || !m_pFolder)
        return m_pNote;
    // the note of its own directory, else the same note in the directory another user's
    // change gave it; known by its directory's number, never by the name alone
    XMLelement* pAtDir = nullptr;
    // Second choice: the first note with the same number and name in another directory. A match at
    // the kept directory wins and ends the walk.
    XMLelement* pMoved = nullptr;
    const CElementArray& aRoots = m_pFolder->GetElements();
    for (int i = 0; i < aRoots.GetSize() && !pAtDir; ++i)
        WalkElements(aRoots[i], [&](XMLelement* pElement, int) {
            if (pAtDir || !pElement->IsNote())
                return false;
            if (IsHeldNote(*pElement)) {
                if (pElement->GetValue("share_path").CompareNoCase(m_strDir) == 0)
                    pAtDir = pElement;
                else if (!pMoved && m_nDirectoryId != 0 && pElement->m_nDirectoryId == m_nDirectoryId)
                    pMoved = pElement;
            }
            return !pAtDir;
        });
    XMLelement* pFound = pAtDir ? pAtDir : pMoved;
    // Remembering the directory found lets the next search begin from where the note is now.
    if (pFound)
        m_strDir = pFound->GetValue("share_path");
    Bind(pFound);
    return pFound;
}

// Returns the note if its directory still holds it, and otherwise rereads the folder at most once
// to find it.
XMLelement* CHeldNote::GetCheckedRereadingFolder() const
{
    XMLelement* pNote = Get();
    if (!pNote || m_strDir.IsEmpty())
        return pNote;
    CString strDir = pNote->GetValue("share_path");
    if (DirectoryHoldsIt(strDir))
        return pNote;
    // With no other directory holding it, a note file that is now another note's gives NULL, while
    // a directory without a note file still gives the tree's note.
    if (OtherDirectoryHoldingIt(strDir).IsEmpty())  // the tree shows it until its next refill
        return CSharedFolderDirectory::HoldsNoteFile(strDir) ? nullptr : pNote;
    // another user's change renumbered it: the notes read at the last refill are no longer
    // their directories'
    Unbind();
    // Unbound before this call, so that the Get after it searches the refilled tree instead of
    // returning the old pointer.
    CModelHooks::pfnRereadSharedFolder(m_pFolder);
    pNote = Get();
    return pNote && DirectoryHoldsIt(pNote->GetValue("share_path")) ? pNote : nullptr;
}

bool CHeldNote::IsReplaced() const
{
    XMLelement* pNote = Get();
    if (!pNote || m_strDir.IsEmpty())
        return false;
    return HoldsAnotherNote(pNote->GetValue("share_path"), m_strName, m_nDirectoryId);
}

// Also answers kInItsDirectory when there is no note, with strDir empty, and when no directory is
// kept; a caller that must tell these apart has to ask Get.
CHeldNote::EOnDisk CHeldNote::FindOnDisk(CString& strDir) const
{
    XMLelement* pNote = Get();
    strDir = pNote ? pNote->GetValue("share_path") : CString();
    if (!pNote || m_strDir.IsEmpty() || DirectoryHoldsIt(strDir))
        return kInItsDirectory;
    CString strSibling = OtherDirectoryHoldingIt(strDir);
    if (!strSibling.IsEmpty()) {
        strDir = strSibling;
        return kMoved;
    }
    return CSharedFolderDirectory::HoldsNoteFile(strDir) ? kReplaced : kNone;
}

bool CHeldNote::HoldsAnotherNote(const CString& strDir, const CString& strName, ULONGLONG nDirectoryId)
{
    return CSharedFolderDirectory::HoldsNoteFile(strDir) && !DirectoryHolds(strDir, strName, nDirectoryId);
}

bool CHeldNote::IsHeldNote(const XMLelement& note) const
{
    // A number of 0 on either side means it is not known, and the name alone then decides.
    bool bSameDirectory = m_nDirectoryId == 0 || note.m_nDirectoryId == 0 || note.m_nDirectoryId == m_nDirectoryId;
    return bSameDirectory && note.GetValue("name") == m_strName;
}

CString CHeldNote::OtherDirectoryHoldingIt(const CString& strDir) const
{
    // The neighbouring directories are tried first; the search through the whole shared folder
    // follows only when they fail and a number is kept.
    CStringArray aSiblings;
    CSharedFolderDirectory::ListNoteDirectories(ParentDirectory(strDir), aSiblings);
    for (int i = 0; i < aSiblings.GetSize(); ++i)
        if (aSiblings[i].CompareNoCase(strDir) != 0 && DirectoryHoldsIt(aSiblings[i]))
            return aSiblings[i];
    // moved under another note: known by its directory's number alone, never by its name
    if (m_nDirectoryId == 0 || !m_pFolder)
        return CString();
    return DirectoryBelowHoldingIt(WithTrailingSlash(m_pFolder->m_strSharePath), strDir, 0);
}

// Tests each directory before those below it and returns the first match. The level limit bounds
// the recursion whatever the disk holds.
CString CHeldNote::DirectoryBelowHoldingIt(const CString& strParent, const CString& strDir, int nLevel) const
{
    if (nLevel > kMaxNoteLevel)
        return CString();
    CStringArray aDirs;
    CSharedFolderDirectory::ListNoteDirectories(strParent, aDirs);
    for (int i = 0; i < aDirs.GetSize(); ++i) {
        if (aDirs[i].CompareNoCase(strDir) != 0 && DirectoryHoldsIt(aDirs[i]))
            return aDirs[i];
        CString strFound = DirectoryBelowHoldingIt(aDirs[i], strDir, nLevel + 1);
        if (!strFound.IsEmpty())
            return strFound;
    }
    return CString();
}

bool CHeldNote::DirectoryHoldsIt(const CString& strDir) const
{
    return DirectoryHolds(strDir, m_strName, m_nDirectoryId);
}

bool CHeldNote::DirectoryHolds(const CString& strDir, const CString& strName, ULONGLONG nDirectoryId)
{
    if (!CSharedFolderDirectory::HoldsNoteFile(strDir))
        return false;
    ULONGLONG nId = CSharedFolderDirectory::GetDirectoryId(strDir);
    CString strInFile = CModelHooks::ReadTextFile(strDir + NoteDirectoryFiles::kName);
    // Line breaks in the name file must not make equal names differ.
    strInFile.Remove('\r');
    strInFile.Remove('\n');
    return strInFile == strName && (nDirectoryId == 0 || nId == 0 || nId == nDirectoryId);
}

// Does not remove an earlier entry, so a bound reference has to go through Unbind first.
void CHeldNote::Bind(XMLelement* pNote) const
{
    m_pNote = pNote;
    if (pNote)
        s_byNote.emplace(pNote, this);
}

void CHeldNote::Unbind() const
{
    if (!m_pNote)
        return;
    auto range = s_byNote.equal_range(m_pNote);
    // Other references to the same note share this range, so only the entry of this one is erased.
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == this) {
            s_byNote.erase(it);
            break;
        }
    m_pNote = nullptr;
}

void CHeldNote::OnNoteDestroyed(const XMLelement* pNote)
{
    if (s_byNote.empty())
        return;
    auto range = s_byNote.equal_range(pNote);
    // Clears the pointers directly, since Unbind would erase entries from the range being walked.
    // Directory and name stay, so that Get can look for the note's successor. The note serves only
    // as a key and is not read.
    for (auto it = range.first; it != range.second; ++it)
        it->second->m_pNote = nullptr;
    s_byNote.erase(range.first, range.second);
}

void CHeldNote::OnFolderDestroyed(const CXMLTree* pFolder)
{
    // Unbind changes s_byNote but not s_refs, so this loop stays valid. Without a folder Get
    // searches no more.
    for (CHeldNote* pRef : s_refs)
        if (pRef->m_pFolder == pFolder) {
            pRef->Unbind();
            pRef->m_pFolder = nullptr;
        }
}

void CHeldNote::OnDirectoryMoved(const CString& strFrom, const CString& strTo)
{
    // The closing slash tells a directory from one whose name only begins the same, such as Note1
    // and Note10.
    CString strOld = WithTrailingSlash(strFrom), strNew = WithTrailingSlash(strTo);
    for (CHeldNote* pRef : s_refs)
        pRef->m_strDir = MovedPath(pRef->m_strDir, strOld, strNew);
}

void CHeldNote::OnDirectoryDeleted(const CString& strDir)
{
    CString strGone = WithTrailingSlash(strDir);
    for (CHeldNote* pRef : s_refs)
        if (IsAtOrBelow(pRef->m_strDir, strGone)) {
            // With the directory emptied as well, Get cannot take another note of the same name
            // for the deleted one.
            pRef->Unbind();
            pRef->m_strDir.Empty();
        }
}

void CHeldNote::OnNameWritten(const CString& strDir, const CString& strName)
{
    // The kept name must follow a rename, or IsHeldNote would no longer know the note. An empty
    // strDir is left out because it would match each reference that has no directory.
    for (CHeldNote* pRef : s_refs)
        if (!strDir.IsEmpty() && pRef->m_strDir.CompareNoCase(strDir) == 0)
            pRef->m_strName = strName;
}
