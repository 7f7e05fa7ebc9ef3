/*
 * Creates, copies and deletes the numbered directories behind a shared folder's notes, and writes
 * or removes single files in them. Work on an existing note first compares the directory's file
 * system number with the one remembered on the note, so that another note's directory is left
 * alone. Renumbering of siblings goes through a CDirectoryRenameJournal, which CreateNoteDirectory
 * undoes when a later step fails. CreateNoteTree builds on CreateNoteDirectory and calls itself
 * for the sub-notes. WriteFile and RemoveFile show their own warnings, while the others hand the
 * problem back in strError.
 */
#include "model/NoteFolderDirectory.h"
#include "app/FolderHelpers.h"
#include "framework/StringArray.h"
#include "model/DirectoryPath.h"
#include "model/DirectoryRenameJournal.h"
#include "model/HeldNote.h"
#include "model/ModelHooks.h"
#include "model/NoteAttachments.h"
#include "model/NoteDirectoryFiles.h"
#include "model/ShareLinks.h"
#include "model/SharedFolderDirectory.h"
#include "model/XMLTree.h"
#include "model/XMLelement.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
namespace Files = NoteDirectoryFiles;

// Keeps the not-found marker from being written to the disk as if it were a name, description or
// password.
CString ValueOf(const XMLelement& note, const char* pszProperty)
{
    CString strValue = note.GetValue(pszProperty);
    return strValue == NOT_FOUND_VALUE ? CString() : strValue;
}

// One past the highest number in use, so gaps are not filled: directories 0 and 4 give 5, and an
// empty directory gives 0.
int NextNumber(const CString& strDir)
{
    CStringArray aDirs;
    CSharedFolderDirectory::ListNoteDirectories(strDir, aDirs);
    int nNext = 0;
    for (int i = 0; i < aDirs.GetSize(); ++i)
        nNext = std::max(nNext, CSharedFolderDirectory::GetNoteNumber(aDirs[i]) + 1);
    return nNext;
}
}

BOOL CNoteFolderDirectory::WriteTextFile(const CString& strPath, const CString& strText, CString& strError)
{
    if (CModelHooks::WriteTextFile(strPath, strText))
        return TRUE;
    strError = "Cannot write the file " + strPath;
    return FALSE;
}

// Both numbers have to be known and differ. With a 0 on either side the answer is FALSE, and
// writing goes ahead.
BOOL CNoteFolderDirectory::IsAnotherNotesDirectory(const XMLelement* pNote, const CString& strDir)
{
    const ULONGLONG nOnDisk = CSharedFolderDirectory::GetDirectoryId(strDir);
    return pNote->m_nDirectoryId != 0 && nOnDisk != 0 && nOnDisk != pNote->m_nDirectoryId;
}

// This is not the opposite of IsAnotherNotesDirectory: for a note without a remembered number both
// return FALSE.
BOOL CNoteFolderDirectory::IsItsOwnDirectory(const XMLelement* pNote, const CString& strDir)
{
    return pNote->m_nDirectoryId != 0 && CSharedFolderDirectory::GetDirectoryId(strDir) == pNote->m_nDirectoryId;
}

namespace
{
// Callers treat kNone as success with nothing to do, and kAnotherNotes as a failure the user has
// already been told about.
enum class EDirectory { kNone, kAnotherNotes, kOwn };

// The note's own directory, where its files are written; another note's now is said.
EDirectory OwnDirectory(const XMLelement* pNote, CString& strDir)
{
    strDir = pNote->GetValue("share_path");
    if (strDir == NOT_FOUND_VALUE || strDir.IsEmpty())
        return EDirectory::kNone;
    if (!CNoteFolderDirectory::IsAnotherNotesDirectory(pNote, strDir))
        return EDirectory::kOwn;
    CModelHooks::pfnShowWarning(CHeldNote::NotFoundText(pNote->GetValue("name")));
    return EDirectory::kAnotherNotes;
}
}

BOOL CNoteFolderDirectory::WriteFile(const XMLelement* pNote, const char* pszFile, const CString& strText)
{
    CString strDir;
    if (const EDirectory dir = OwnDirectory(pNote, strDir); dir != EDirectory::kOwn)
        return dir == EDirectory::kNone;
    CString strError;
    // The path is joined without a separator, so "share_path" has to end with a backslash.
    if (WriteTextFile(strDir + pszFile, strText, strError)) {
        // Held notes are told of a new name only once it is on the disk.
        if (strcmp(pszFile, Files::kName) == 0)
            CHeldNote::OnNameWritten(strDir, strText);
        return TRUE;
    }
    CModelHooks::pfnShowWarning(strError);
    return FALSE;
}

BOOL CNoteFolderDirectory::RemoveFile(const XMLelement* pNote, const char* pszFile)
{
    CString strDir;
    if (const EDirectory dir = OwnDirectory(pNote, strDir); dir != EDirectory::kOwn)
        return dir == EDirectory::kNone;
    if (CSharedFolderDirectory::RemoveFile(strDir + pszFile))
        return TRUE;
    CModelHooks::pfnShowWarning("Cannot delete the file " + strDir + pszFile);
    return FALSE;
}

CString CNoteFolderDirectory::CreateNoteDirectory(const CString& strBaseDir, int nNumber, const NewNote& note,
                                                  CString& strError)
{
    CDirectoryRenameJournal shift;
    // Tested even when a number is given, because inserting moves the highest directory up by one
    // as well.
    if (NextNumber(strBaseDir) > CSharedFolderDirectory::kMaxNumber)
    {
        strError = "No free note number is left in " + strBaseDir;
        return CString();
    }
    // Inserting at 1 among 0, 1 and 2 leaves 0, 2 and 3, with 1 free for the new directory.
    if (nNumber < 0)
        nNumber = NextNumber(strBaseDir);
    else if (!CSharedFolderDirectory::ShiftNumbersUp(strBaseDir, nNumber, shift))
    {
        // Some siblings may already have moved when the shift fails, so they are put back.
        shift.Undo();
        strError = "Cannot renumber the folders in " + strBaseDir;
        return CString();
    }
    CString strDir = strBaseDir + CSharedFolderDirectory::FormatNumber(nNumber) + "\\";
    if (!::CreateDirectoryA(strDir, nullptr))
    {
        shift.Undo();
        strError = "Cannot create the folder " + strDir;
        return CString();
    }
    CString strType, strIcon;
    strType.Format("%d", note.nType);
    strIcon.Format("%d", note.nIcon);
    // the password before the text: no other program reads a locked text unlocked
    const struct
    {
        const char* pszFile;
        CString strText;
    } files[] = {
        {Files::kName, note.strName},         {Files::kType, strType},
        {Files::kPassword, note.strPassword}, {Files::kContent, note.strText},
        {Files::kIcon, strIcon},              {Files::kDescription, note.strDescription},
        {Files::kExpand, "false"},            {Files::kSelect, note.bSelected ? "true" : "false"},
    };
    for (const auto& file : files)
        if (!WriteTextFile(strDir + file.pszFile, file.strText, strError))
        {
            // The unfinished directory goes before the undo, because a shifted sibling may have to
            // return to the same number.
            DeleteFolderOrFile(WithoutTrailingSlash(strDir));
            shift.Undo();
            return CString();
        }
    return strDir;
}

CString CNoteFolderDirectory::CreateNoteTree(const CString& strBaseDir, const XMLelement& note,
                                             const CBodyArray& aBodies, CString& strError, bool bSelected)
{
    // A note without a body in aBodies still gets its content file, with empty text.
    CBaseContentNode* pBody = CBaseContentNode::FindByKey(aBodies, note.GetValue("content"));
    NewNote files{ValueOf(note, "name"),
                  atoi(note.GetValue("type")),
                  atoi(note.GetValue("icon")),
                  pBody ? pBody->GetText() : CString(),
                  bSelected,
                  ValueOf(note, "description"),
                  ValueOf(note, "password")};
    // Placing the directory last moves no sibling, so a later failure is cleaned up by deleting
    // this one directory.
    CString strDir = CreateNoteDirectory(strBaseDir, -1, files, strError);
    if (strDir.IsEmpty())
        return strDir;
    std::vector<std::pair<CString, CString>> more;
    for (int i = 0; i < CSharedFolderDirectory::kMirrorFileCount; ++i)
    {
        const CSharedFolderDirectory::MirrorFile& entry = CSharedFolderDirectory::kMirrorFiles[i];
        // CreateNoteDirectory has already written the selection mark from bSelected. Copying the
        // property too could leave several notes of the tree marked as selected.
        if (note.HasProperty(entry.pszProperty) && CString(entry.pszProperty) != "selected")
            more.push_back({entry.pszFile, note.GetValue(entry.pszProperty)});
    }
    CAttachmentArray aAttachments;
    NoteAttachments::Load(note, aAttachments);
    if (aAttachments.GetSize() > 0)
        more.push_back({Files::kAttachments, NoteAttachments::ToSharedText(aAttachments)});
    // The records served only to build the text, which now holds its own copy of the names and
    // dates.
    NoteAttachments::DeleteAll(aAttachments);
    BOOL bWritten = TRUE;
    // After the first failure nothing more is written, so strError keeps the path that failed.
    for (const auto& file : more)
        bWritten = bWritten && WriteTextFile(strDir + file.first, file.second, strError);
    // Each sub-note is appended after the previous one, which keeps their order. A level that
    // fails removes its own directory and returns empty, so every level above does the same.
    for (int i = 0; bWritten && i < note.m_aChildren.GetSize(); ++i)
        if (note.m_aChildren[i]->IsNote())
            bWritten = !CreateNoteTree(strDir, *note.m_aChildren[i], aBodies, strError, false).IsEmpty();
    if (bWritten)
        return strDir;
    DeleteFolderOrFile(WithoutTrailingSlash(strDir));
    return CString();
}

BOOL CNoteFolderDirectory::DeleteNoteDirectory(const XMLelement* pNote, CString& strError)
{
    CString strDir = pNote->GetValue("share_path");
    int nNumber = CSharedFolderDirectory::GetNoteNumber(strDir);
    // A note that has no numbered directory has nothing to delete, which counts as success.
    if (strDir == NOT_FOUND_VALUE || nNumber < 0)
        return TRUE;
    if (IsAnotherNotesDirectory(pNote, strDir)) {
        strError = CHeldNote::NotFoundText(pNote->GetValue("name"));
        return FALSE;
    }
    strDir = WithoutTrailingSlash(strDir);
    CString strLink;
    // The refusal comes before anything has been deleted or renamed.
    if (CShareLinks::HoldsLink(strDir, strLink)) {
        strError = CShareLinks::LinkText(strLink);
        return FALSE;
    }
    CString strParent = ParentDirectory(strDir);
    CStringArray aDirs;
    // Listed before the deletion, so the deleted directory is still among the entries. The loop
    // below passes over it because its number equals nNumber.
    CSharedFolderDirectory::ListNoteDirectories(strParent, aDirs);
    if (!DeleteFolderOrFile(strDir))
    {
        strError = "Cannot delete the folder " + strDir;
        return FALSE;
    }
    // The next sibling may take over this very path below, so held notes are told while it still
    // stands for the deleted note.
    CHeldNote::OnDirectoryDeleted(strDir);
    CDirectoryRenameJournal renames;
    // Deleting 1 from 0, 1, 2 and 3 renames 2 to 1 and then 3 to 2. Each target must be free by
    // then, so the list has to be in ascending order.
    for (int i = 0; i < aDirs.GetSize(); ++i)
    {
        int nSibling = CSharedFolderDirectory::GetNoteNumber(aDirs[i]);
        if (nSibling <= nNumber)
            continue;
        CString strTo = strParent + CSharedFolderDirectory::FormatNumber(nSibling - 1);
        if (!renames.Rename(aDirs[i], strTo))
        {
            // The note's own directory is already gone here, so FALSE does not mean that the note
            // is still on the disk.
            strError = "Cannot rename the folder " + WithoutTrailingSlash(aDirs[i]) + " to " + strTo;
            return FALSE;
        }
    }
    return TRUE;
}
