/*
 * Carries a command's change to a note into the place where its folder keeps it: with m_bShared
 * set, the files on disk and then the model, otherwise the model alone. The property setters
 * locate the note through Find or FindSubtree, write the file and touch the model last, so an
 * early return leaves the model as it was. NumberNotes runs the other way, because its files take
 * the names the model has just been given. Making or pasting a note in a shared folder creates
 * directories and chooses the new one, but builds no element here. The methods share the folder's
 * bodies and selected mark, and the global note clipboard.
 */
#include "model/NoteStore.h"
#include "app/FolderHelpers.h"
#include "framework/StringArray.h"
#include "model/DirectoryPath.h"
#include "model/ElementWalk.h"
#include "model/HeldNote.h"
#include "model/ModelHooks.h"
#include "model/NoteDirectoryFiles.h"
#include "model/NoteFolderDirectory.h"
#include "model/SharedFolderDirectory.h"
#include "model/XMLTree.h"
#include "model/XMLelement.h"

#include <cstdlib>
#include <cstring>

namespace
{
namespace Files = NoteDirectoryFiles;

// The file of a shared note's directory that holds the property; NULL for one kept in the
// document only.
const char* FileOfProperty(const char* pszProperty)
{
    // Searched before the mirror files. The body text has no entry, since Convert writes the
    // content file itself to be able to put it back.
    static const struct
    {
        const char* pszProperty;
        const char* pszFile;
    } kOwnFiles[] = {
        {"name", Files::kName},
        {"type", Files::kType},
        {"icon", Files::kIcon},
        {"description", Files::kDescription},
        {"password", Files::kPassword},
    };
    for (const auto& entry : kOwnFiles)
        if (strcmp(entry.pszProperty, pszProperty) == 0)
            return entry.pszFile;
    // A NULL from here makes WriteFile succeed without writing and RemoveProperty skip the
    // deletion, so such a property changes in the model alone.
    return CSharedFolderDirectory::FindMirrorFile(pszProperty);
}
}

CNoteStore::CNoteStore(CXMLTree& folder) : m_folder(folder)
{
}

void CNoteStore::Say(const Answer& answer, void (*pfnInformation)(const CString&),
                     void (*pfnWarning)(const CString&, const CString&))
{
    // A failure with an empty text also ends here: whatever failed has told the user already, and
    // a second message would repeat it.
    if (answer || answer.strText.IsEmpty())
        return;
    if (answer.eKind == Answer::kFailed)
        pfnWarning(answer.strText, "Warning");
    else
        pfnInformation(answer.strText);
}

BOOL CNoteStore::HoldsNotesOnDisk() const
{
    return m_folder.m_bShared;
}

void CNoteStore::Reload()
{
    if (m_folder.m_bShared)
        m_folder.ReloadSharedFolder();
}

CNoteStore::Answer CNoteStore::Gone(const XMLelement* pNote) const
{
    // The name comes from the model, so the user reads the one last shown, even if the disk now
    // has another note in that place.
    return {Answer::kGone, CHeldNote::NotFoundText(pNote->GetValue("name"))};
}

CNoteStore::Answer CNoteStore::Find(XMLelement* pNote)
{
    return m_folder.FollowNoteToDisk(pNote) ? Answer() : Gone(pNote);
}

BOOL CNoteStore::IsRemoved(const XMLelement* pNote) const
{
    // A note with no path, or an empty one, has never been tied to a directory and so does not
    // count as removed.
    const CString strDir = pNote->GetValue("share_path");
    return m_folder.m_bShared && strDir != NOT_FOUND_VALUE && !strDir.IsEmpty() &&
           !CSharedFolderDirectory::HoldsNoteFile(strDir);
}

CNoteStore::Answer CNoteStore::FindSubtree(XMLelement* pNote)
{
    // The note named in the answer may be one below pNote, not pNote itself.
    XMLelement* pGone = m_folder.FirstNoteGoneFromDisk(pNote, TRUE);
    return pGone ? Gone(pGone) : Answer();
}

CNoteStore::Answer CNoteStore::FindWithPassword(XMLelement* pNote)
{
    return m_folder.ReadPasswordFromDisk(pNote) ? Answer() : Gone(pNote);
}

BOOL CNoteStore::WriteFile(const XMLelement* pNote, const char* pszProperty, const CString& strValue)
{
    const char* pszFile = FileOfProperty(pszProperty);
    // TRUE means that nothing stands in the way of the model change, not that a file was written:
    // an ordinary folder and a property without a file both pass. The tests run left to right, so
    // the disk is reached only when both conditions for it hold.
    return !m_folder.m_bShared || !pszFile || CNoteFolderDirectory::WriteFile(pNote, pszFile, strValue);
}

CNoteStore::Answer CNoteStore::SetProperty(XMLelement* pNote, const char* pszProperty, const CString& strValue)
{
    if (Answer found = Find(pNote); !found)
        return found;
    if (!WriteFile(pNote, pszProperty, strValue))
        return {Answer::kFailed, CString()};
    // Reached only once the file took the value, or none was needed; setting it earlier would show
    // a value that the next refill from disk takes away.
    pNote->SetOwnValue(pszProperty, strValue);
    return Answer();
}

CNoteStore::Answer CNoteStore::RemoveProperty(XMLelement* pNote, const char* pszProperty)
{
    if (Answer found = Find(pNote); !found)
        return found;
    const char* pszFile = FileOfProperty(pszProperty);
    if (m_folder.m_bShared && pszFile && !CNoteFolderDirectory::RemoveFile(pNote, pszFile))
        return {Answer::kFailed, CString()};
    pNote->RemoveOwnProperty(pszProperty);
    return Answer();
}

CNoteStore::Answer CNoteStore::SetAttachments(XMLelement* pNote, const CAttachmentArray& aList)
{
    // The file and the model both get the whole list, not a difference, so aList must also hold
    // the attachments that stay.
    Answer written = WriteAttachmentFile(pNote, aList);
    if (written)
        NoteAttachments::Write(*pNote, aList);
    return written;
}

CNoteStore::Answer CNoteStore::WriteAttachmentFile(XMLelement* pNote, const CAttachmentArray& aList)
{
    if (Answer found = Find(pNote); !found)
        return found;
    if (m_folder.m_bShared &&
        !CNoteFolderDirectory::WriteFile(pNote, Files::kAttachments, NoteAttachments::ToSharedText(aList)))
        return {Answer::kFailed, CString()};
    return Answer();
}

CNoteStore::Answer CNoteStore::SetPassword(XMLelement* pNote, const CString& strPassword, BOOL bSubnotes)
{
    // The whole subtree is looked up before the first write, so one missing note stops the change
    // while no password file has been touched.
    Answer answer = bSubnotes ? FindSubtree(pNote) : Find(pNote);
    if (!answer)
        return answer;
    // up to the first file that cannot be written, which is said
    ForEachLevel(pNote, bSubnotes, [&](XMLelement* pElement) {
        // Once a write fails, answer is false and the remaining elements are passed over without a
        // write.
        if (answer && !WriteFile(pElement, "password", strPassword))
            answer = {Answer::kFailed, CString()};
    });
    // One call sets the model for the same range as the files, after all of them took the
    // password.
    if (answer)
        pNote->SetValue("password", strPassword, (BYTE)bSubnotes);
    return answer;
}

CNoteStore::Answer CNoteStore::Convert(XMLelement* pNote, int nType, const CString& strText)
{
    if (Answer found = Find(pNote); !found)
        return found;
    // Only meaningful when pOld is found; a note whose body is missing still gets a new one, and
    // the removal below is skipped.
    int nOldIndex = -1;
    CBaseContentNode* pOld = m_folder.FindContentNode(pNote->GetValue("content"), nOldIndex);
    CString strType;
    strType.Format("%d", nType);
    // a shared note stays as its directory holds it unless both files take the change
    if (m_folder.m_bShared) {
        // Taken before the content file is overwritten, since it is what goes back if the type
        // file then fails. Without it the directory would hold the new text under the old type.
        const CString strOldText = pOld ? pOld->GetText() : CString();
        if (!CNoteFolderDirectory::WriteFile(pNote, Files::kContent, strText))
            return {Answer::kFailed, CString()};
        if (!CNoteFolderDirectory::WriteFile(pNote, Files::kType, strType)) {
            CModelHooks::WriteTextFile(pNote->GetValue("share_path") + Files::kContent, strOldText);
            return {Answer::kFailed, CString()};
        }
    }
    // The new body inherits the link flag and file path of the old one, so a conversion does not
    // detach a linked note from its file.
    CBaseContentNode* pNew = CBaseContentNode::CreateOfKind(nType, CString(), pOld ? pOld->m_bLinked : FALSE,
                                                            pOld ? pOld->m_strFilePath : CString());
    m_folder.m_aBodies.Add(pNew);  // after the old body: its index stays
    if (m_folder.m_bShared)
        pNew->m_strText = strText;  // already in its file
    else
        pNew->SetText(strText);
    // The note refers to its body by this key, not by array index, so it must be switched to the
    // new body before the old one is deleted.
    pNote->SetValue("content", pNew->m_sAddressHash);
    pNote->SetValue("type", strType);
    if (pOld) {
        m_folder.m_aBodies.RemoveAt(nOldIndex);
        // The folder may still point at the old body as its current one; left in place, the
        // pointer would dangle after the delete.
        if (m_folder.m_pCurrentBody == pOld)
            m_folder.m_pCurrentBody = nullptr;
        delete pOld;
    }
    return Answer();
}

CNoteStore::Answer CNoteStore::NumberNotes(XMLelement* pNote)
{
    if (Answer found = FindSubtree(pNote); !found)
        return found;
    // Numbering happens in the model first, and the walk below then copies the resulting names to
    // the files.
    pNote->NumberNotes("1.");
    Answer answer;  // up to the first name that cannot be written, which is said
    WalkElements(pNote, [&](XMLelement* pElement, int) {
        if (answer && pElement->IsNote() && !WriteFile(pElement, "name", pElement->GetValue("name")))
            answer = {Answer::kFailed, CString()};
        return answer && pElement->IsNote();
    });
    return answer;
}

CNoteStore::Answer CNoteStore::MakeNote(XMLelement* pPlace, EPlace place, const CNewNote& note)
{
    return m_folder.m_bShared ? MakeNoteOnDisk(pPlace, place, note) : MakeNoteInDocument(pPlace, place, note);
}

CNoteStore::Answer CNoteStore::MakeNoteInDocument(XMLelement* pPlace, EPlace place, const CNewNote& note)
{
    XMLelement* pParent = pPlace;
    XMLelement* pSibling = nullptr;
    // With kUnder, pPlace itself is the parent and there is no sibling; with no pPlace both stay
    // NULL, which means the top level.
    if (pPlace && place != kUnder) {
        CElementArray aChain;  // the note, its parent, ... its top-level note
        m_folder.GetAncestors(aChain, pPlace);
        // For C inside B inside A the chain is C, B, A, so the parent is B. For A alone the chain
        // has one entry and the parent is NULL.
        pParent = aChain.GetSize() > 1 ? aChain[1] : nullptr;
        pSibling = pPlace;
    }
    XMLelement* pNote = m_folder.InsertNote(note.strName, pParent, pSibling, note.nType, note.nIcon, note.strText,
                                            place == kBefore, FALSE, CString());
    if (!pNote)
        return {Answer::kFailed, CString()};
    if (note.bSelected)
        m_folder.MoveSelectedMark(pNote, pPlace);
    return Answer();
}

CNoteStore::Answer CNoteStore::MakeNoteOnDisk(XMLelement* pPlace, EPlace place, const CNewNote& note)
{
    // beside or under the note chosen, in the directory that holds it now
    if (pPlace && m_folder.FirstNoteGoneFromDisk(pPlace, FALSE))
        return Gone(pPlace);
    CString strBase = m_folder.m_strSharePath;
    // Stays -1 when no position is asked for: under a note, or at the top level without pPlace.
    int nNumber = -1;
    if (pPlace) {
        // Read after the check above, because following the note on disk can give it another
        // directory.
        const CString strPlace = pPlace->GetValue("share_path");
        const int nPlace = CSharedFolderDirectory::GetNoteNumber(strPlace);
        if (nPlace < 0)
            return {Answer::kFailed, "The note has no numbered folder in " + m_folder.m_strSharePath};
        if (place == kUnder)
            strBase = strPlace;
        else {
            strBase = ParentDirectory(strPlace);
            // Beside a note numbered 4, kAfter asks for 5 and kBefore for 4, the note's own
            // number, both in the parent's directory.
            nNumber = nPlace + (place == kAfter ? 1 : 0);
        }
    }
    // the mark off the disk before the directories move: the new note is the selected one
    XMLelement* pCurrent = m_folder.m_pCurrentNote;
    if (note.bSelected)
        m_folder.MoveSelectedMark(nullptr, pPlace);
    CString strError;
    const CString strNew = CNoteFolderDirectory::CreateNoteDirectory(strBase, nNumber, note, strError);
    if (strNew.IsEmpty()) {
        if (note.bSelected)
            m_folder.MoveSelectedMark(pCurrent);
        return {Answer::kFailed, strError};
    }
    if (note.bSelected)
        m_folder.ChooseNoteDirectory(strNew);
    return Answer();
}

CNoteStore::Answer CNoteStore::DeleteNote(XMLelement* pNote, CElementArray* pList)
{
    CString strError;
    // The directory goes first; if it cannot be deleted, the note and its bodies stay in the
    // model.
    if (m_folder.m_bShared && !CNoteFolderDirectory::DeleteNoteDirectory(pNote, strError))
        return {Answer::kFailed, strError};
    m_folder.DeleteNote(pNote, pList);  // with the bodies of its whole subtree
    return Answer();
}

CNoteStore::Answer CNoteStore::Copy(XMLelement* pNote)
{
    XMLelement* pGone = nullptr;
    if (m_folder.CopyNote(pNote, &pGone))
        return Answer();
    // pGone is set when a note was missing on disk; a copy that failed for another reason leaves
    // it NULL and gives a failure without text.
    return pGone ? Gone(pGone) : Answer{Answer::kFailed, CString()};
}

CNoteStore::Answer CNoteStore::Cut(XMLelement* pNote, XMLelement* pParent)
{
    if (!m_folder.m_bShared)
        return m_folder.CutNote(pNote, pParent) ? Answer() : Answer{Answer::kFailed, CString()};
    // the clipboard holds the texts before the directory goes
    if (Answer copied = Copy(pNote); !copied)
        return copied;
    // what another user made below it since is not on the clipboard: it stays, and so does the note
    if (!m_folder.NoteDirectoryAddedBelow(pNote).IsEmpty())
        return {Answer::kRefused, "Notes were made below '" + pNote->GetValue("name") +
                                      "' elsewhere since it was shown. It is copied, not cut."};
    CString strError;
    // Only the directory is removed here. The element stays in the model until the folder is read
    // again, and pParent plays no part in a shared folder.
    if (!CNoteFolderDirectory::DeleteNoteDirectory(pNote, strError))
        return {Answer::kFailed, strError};
    return Answer();
}

CNoteStore::Answer CNoteStore::Paste(XMLelement* pParent)
{
    if (!m_folder.m_bShared)
        return m_folder.PasteNote(pParent) ? Answer() : Answer{Answer::kFailed, CString()};
    // In a shared folder pParent must not be NULL, as its path is where the clipboard's tree is
    // created.
    if (!g_pClipboardNote)
        return {Answer::kFailed, CString()};
    // under the note chosen, in the directory that holds it now
    if (m_folder.FirstNoteGoneFromDisk(pParent, FALSE))
        return Gone(pParent);
    m_folder.MoveSelectedMark(nullptr, pParent);  // the pasted note is the selected one
    CString strError;
    const CString strNew = CNoteFolderDirectory::CreateNoteTree(pParent->GetValue("share_path"), *g_pClipboardNote,
                                                                g_aClipboardBodies, strError);
    if (strNew.IsEmpty()) {
        m_folder.MoveSelectedMark(pParent);
        return {Answer::kFailed, strError};
    }
    m_folder.ChooseNoteDirectory(strNew);
    return Answer();
}

BOOL CNoteStore::HoldsShare(const CString& strDirectory)
{
    CStringArray aNotes;
    CSharedFolderDirectory::ListNoteDirectories(strDirectory, aNotes);
    // The file name is appended directly, so strDirectory needs its final backslash.
    return aNotes.GetSize() > 0 || FileExists(strDirectory + Files::kShareDescription);
}

BOOL CNoteStore::InitShare(const CString& strDirectory, CString& strError)
{
    if (FileExists(strDirectory + Files::kShareDescription))
        return TRUE;
    // a directory that already holds notes (a share whose mark was not copied) is taken as the
    // shared folder it is: no note of it is written over; else the first note, with an empty
    // read-only mark besides its usual files
    if (!HoldsShare(strDirectory)) {
        const CNewNote first{"New Shared Note", 2, 0, CString(), true};
        const CString strNote = CNoteFolderDirectory::CreateNoteDirectory(strDirectory, -1, first, strError);
        if (strNote.IsEmpty() ||
            !CNoteFolderDirectory::WriteTextFile(strNote + Files::kReadOnly, CString(), strError))
            return FALSE;
    }
    // The mark is written last, so a failure while making the first note leaves the directory
    // without it.
    return CNoteFolderDirectory::WriteTextFile(strDirectory + Files::kShareDescription, "Velmora Shared Folder",
                                               strError);
}

void CNoteStore::KeepIn(CXMLTree& folder, const CString& strDirectory)
{
    // Switches the folder's mode only: nothing is written, moved or read, so existing notes reach
    // the directory by other means and Reload brings in what it holds.
    folder.m_bShared = 1;
    folder.m_strSharePath = strDirectory;
}
