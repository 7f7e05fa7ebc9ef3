// The shared folder's notes on disk: read from their directories, refilled, their texts and
// files written only while their directory still holds them.
#include "model/XMLTree.h"
#include <memory>
#include <utility>
#include <vector>
#include "app/FolderHelpers.h"
#include "model/DirectoryPath.h"
#include "model/ElementWalk.h"
#include "model/ModelHooks.h"
#include "model/NoteAttachments.h"
#include "model/NoteDirectoryFiles.h"
#include "model/NoteFolderDirectory.h"
#include "model/ShareLinks.h"
#include "model/SharedFolderDirectory.h"

// The file name is appended as it is, so strDir must end in a separator.
CString CXMLTree::ReadSharedFile(const CString& strDir, const char* pszFile) const
{
    return CModelHooks::ReadTextFile(strDir + pszFile);
}

// FALSE outside a shared folder, for a path the share does not contain and for a directory that
// now holds another note. The moves and the sorting ask this before they touch a directory.
BOOL CXMLTree::IsOwnNoteDirectory(const XMLelement* pNote) const
{
    return m_bShared && pNote && CSharedFolderDirectory(m_strSharePath).Contains(pNote->GetValue("share_path")) &&
           !CHeldNote(const_cast<CXMLTree*>(this), const_cast<XMLelement*>(pNote)).IsReplaced();
}

// Turns the files beside a note into its properties. A property the note has already is kept and
// its file is not read. m_nDirectoryId must be set before the call, since the remembered choice is
// matched by it.
void CXMLTree::ReadMirrorFiles(XMLelement* pNote, const CString& strDir)
{
    for (int i = 0; i < CSharedFolderDirectory::kMirrorFileCount; ++i)
    {
        const CSharedFolderDirectory::MirrorFile& entry = CSharedFolderDirectory::kMirrorFiles[i];
        CString strPath = strDir + entry.pszFile;
        const bool bSelectMark = CString(entry.pszProperty) == "selected";
        // the check mark was read when the note was made; once this program chose a note, the
        // selection marks of the share are other programs' choices, not this user's
        if (pNote->HasProperty(entry.pszProperty) || !FileExists(strPath) || (bSelectMark && m_nChosenDirectoryId))
            continue;
        CString strValue = ReadSharedFile(strDir, entry.pszFile);
        // Text other than exactly "true" is no mark, so an empty file selects nothing.
        if (bSelectMark && strValue != "true")
            continue;
        AppendProperty(pNote, entry.pszProperty, strValue);
    }
    // The number stands for the directory rather than for its name, so the user's choice is found
    // again after a rename. 0 means that nothing was chosen and matches no note.
    if (m_nChosenDirectoryId && pNote->m_nDirectoryId == m_nChosenDirectoryId)
        AppendProperty(pNote, "selected", "true");
    if (FileExists(strDir + NoteDirectoryFiles::kAttachments)) {
        CAttachmentArray aAttachments;
        NoteAttachments::LoadSharedText(ReadSharedFile(strDir, NoteDirectoryFiles::kAttachments), aAttachments);
        NoteAttachments::Write(*pNote, aAttachments);
        NoteAttachments::DeleteAll(aAttachments);
    }
}

// Adds the notes found in strDir and calls itself for each one's directory, so a note stands in
// the tree before its sub-notes are read. nLevel is 0 for the share's root, and a note just added
// from there is fetched back at level 1.
void CXMLTree::ImportSharedFolder(const CString& strDir, int nLevel)
{
    if (nLevel == 0)
        CShareLinks::OpenRoot(this, strDir);
    // Before the listing, so that directories put back here are among those listed.
    CSharedFolderDirectory::RestoreParkedDirectories(strDir);
    CStringArray aDirs;
    CSharedFolderDirectory::ListNoteDirectories(strDir, aDirs);
    for (int i = 0; i < aDirs.GetSize(); ++i)
    {
        const CString& strNoteDir = aDirs[i];
        CString strName = ReadSharedFile(strNoteDir, NoteDirectoryFiles::kName);
        // A name file ending in a line break would otherwise carry it into the name: "Plan\r\n"
        // becomes "Plan".
        strName.Remove('\r');
        strName.Remove('\n');
        int nType = atoi(ReadSharedFile(strNoteDir, NoteDirectoryFiles::kType));
        // When a note is not added, its directory is passed over with everything below it, as
        // there is no element to hang the sub-notes on.
        if (!AddNote(nLevel, strName, nType, CString(), TRUE, strNoteDir + NoteDirectoryFiles::kContent))
            continue;
        XMLelement* pNote = GetLastNoteAtLevel(nLevel + 1);
        pNote->m_nDirectoryId = CSharedFolderDirectory::GetDirectoryId(strNoteDir);
        ReadMirrorFiles(pNote, strNoteDir);
        ImportSharedFolder(strNoteDir, nLevel + 1);
    }
}

// Brings share_path up to date after directories were moved or renamed on disk. FALSE means that
// the note or one above it was replaced. With the chain note, parent, top note, the loop takes
// index 2, then 1, and the note itself comes last.
BOOL CXMLTree::FollowNoteToDisk(XMLelement* pNote)
{
    if (!m_bShared || !pNote)
        return TRUE;
    CString strDir;
    if (CHeldNote(this, pNote).FindOnDisk(strDir) == CHeldNote::kInItsDirectory)
        return TRUE;  // and so are its parents
    // its parent first: a note is looked for among the directories of its parent's directory
    CElementArray aChain;  // the note, its parent, ... its top-level note
    GetAncestors(aChain, pNote);
    for (INT_PTR i = aChain.GetSize() - 1; i > 0; --i)
        if (!FollowOneNoteToDisk(aChain[i]))
            return FALSE;
    return FollowOneNoteToDisk(pNote);
}

// Returns the first missing note, or null when all are there. pNote is followed together with its
// parents; the sub-notes then need just their own step, as the walk reaches them after their
// parent.
XMLelement* CXMLTree::FirstNoteGoneFromDisk(XMLelement* pNote, BOOL bSubnotes)
{
    if (!m_bShared || !pNote)
        return nullptr;
    if (!FollowNoteToDisk(pNote))
        return pNote;
    // a parent before its subnotes: each is looked for among its parent's directories as they are now
    XMLelement* pGone = nullptr;
    WalkElements(pNote, [&](XMLelement* pElement, int nDepth) {
        if (pGone || !pElement->IsNote() || (nDepth > 0 && !bSubnotes))
            return false;
        CString strDir;
        // Following corrects the path of a moved note, and the second look must then find the note
        // there: FollowOneNoteToDisk refuses a replaced note but no other state.
        if (!FollowOneNoteToDisk(pElement) ||
            CHeldNote(this, pElement).FindOnDisk(strDir) != CHeldNote::kInItsDirectory)
            pGone = pElement;
        return pGone == nullptr;
    });
    return pGone;
}

// Finds a directory on disk that no sub-note in memory stands for, such as one another program
// made since the last refill. The walk goes down through the known notes, and once one is found
// the rest is skipped.
CString CXMLTree::NoteDirectoryAddedBelow(const XMLelement* pNote) const
{
    if (!m_bShared || !pNote)
        return CString();
    CString strAdded;
    WalkElements(pNote, [&](const XMLelement* pElement, int nDepth) {
        if (!strAdded.IsEmpty() || (nDepth > 0 && !pElement->IsNote()))
            return false;
        CStringArray aDirs;
        CSharedFolderDirectory::ListNoteDirectories(pElement->GetValue("share_path"), aDirs);
        for (int i = 0; i < aDirs.GetSize() && strAdded.IsEmpty(); ++i) {
            BOOL bKnown = FALSE;
            for (int j = 0; j < pElement->m_aChildren.GetSize() && !bKnown; ++j)
                bKnown = pElement->m_aChildren[j]->IsNote() &&
                         IsSameDirectory(pElement->m_aChildren[j]->GetValue("share_path"), aDirs[i]);
            if (!bKnown)
                strAdded = aDirs[i];
        }
        return strAdded.IsEmpty() == TRUE;
    });
    return strAdded;
}

// A linked body is read after its note was followed, since that also corrects the body's file
// path. An empty result can therefore mean an empty body, no body or a note that was not found.
CString CXMLTree::ReadNoteBody(XMLelement* pNote)
{
    CBaseContentNode* pBody = pNote ? GetNoteBody(pNote) : nullptr;
    if (!pBody || (pBody->m_bLinked && !FollowNoteToDisk(pNote)))
        return CString();
    return pBody->GetText();
}

BOOL CXMLTree::ReadPasswordFromDisk(XMLelement* pNote)
{
    if (!m_bShared || !pNote)
        return TRUE;
    if (!FollowNoteToDisk(pNote))
        return FALSE;
    const CString strPath = pNote->GetValue("share_path") + NoteDirectoryFiles::kPassword;
    BOOL bRead = FALSE;
    const CString strPassword = CModelHooks::ReadTextFile(strPath, &bRead);
    // a file that cannot be read leaves the password read at the refill; a missing one is none;
    // the password the note holds already is no change to the document
    const BOOL bSame = pNote->HasProperty("password") && pNote->GetValue("password") == strPassword;
    if ((bRead || !FileExists(strPath)) && !bSame)
        pNote->SetValue("password", strPassword);
    return TRUE;
}

// Replaces the note's attachments by those on disk, and warns when the note is not found or its
// file cannot be read. A missing file is not such a failure and goes on to the comparison.
BOOL CXMLTree::ReadAttachmentsFromDisk(XMLelement* pNote)
{
    if (!m_bShared || !pNote)
        return TRUE;
    if (!FollowNoteToDisk(pNote)) {
        CModelHooks::pfnShowWarning(CHeldNote::NotFoundText(pNote->GetValue("name")));
        return FALSE;
    }
    const CString strPath = pNote->GetValue("share_path") + NoteDirectoryFiles::kAttachments;
    BOOL bRead = FALSE;
    const CString strText = CModelHooks::ReadTextFile(strPath, &bRead);
    if (!bRead && FileExists(strPath)) {
        CModelHooks::pfnShowWarning("Cannot read the file " + strPath + ", so the note's attachments are left as they are.");
        return FALSE;
    }
    CAttachmentArray aOnDisk, aHeld;
    NoteAttachments::LoadSharedText(strText, aOnDisk);
    NoteAttachments::Load(*pNote, aHeld);
    // Compared as text, so a note whose list is unchanged is not written to.
    if (NoteAttachments::ToSharedText(aOnDisk) != NoteAttachments::ToSharedText(aHeld))
        NoteAttachments::Write(*pNote, aOnDisk);
    NoteAttachments::DeleteAll(aOnDisk);
    NoteAttachments::DeleteAll(aHeld);
    return TRUE;
}

// One step of FollowNoteToDisk, which needs the parent's path to be up to date already. A move
// from S/old/ to S/new/ turns a sub-note's S/old/sub/ into S/new/sub/.
BOOL CXMLTree::FollowOneNoteToDisk(XMLelement* pNote)
{
    CString strDir;
    CHeldNote::EOnDisk where = CHeldNote(this, pNote).FindOnDisk(strDir);
    if (where == CHeldNote::kMoved) {
        // the directories below it moved with it
        const CString strOld = pNote->GetValue("share_path");
        WalkElements(pNote, [&](XMLelement* pElement, int nDepth) {
            if (nDepth > 0 && !pElement->IsNote())
                return false;
            const CString strPath = pElement->GetValue("share_path");
            if (IsAtOrBelow(strPath, strOld))
                pElement->SetValue("share_path", MovedPath(strPath, strOld, strDir));
            // The linked body holds a path of its own, which would otherwise go on naming the old
            // directory.
            if (CBaseContentNode* pBody = GetNoteBody(pElement); pBody && pBody->m_bLinked)
                pBody->m_strFilePath = MovedPath(pBody->m_strFilePath, strOld, strDir);
            return true;
        });
    }
    return where != CHeldNote::kReplaced;
}

// TRUE means that the body took the text or that a copy beside the note did. Otherwise the text
// stays in memory, and in a shared folder a body marked unwritten puts its note on
// m_aUnwrittenNotes, from which ReloadSharedFolder carries it over a refill. For a body that is
// not a file of the share the disk tests are skipped and SetText decides.
BOOL CXMLTree::SetNoteText(XMLelement* pNote, CBaseContentNode* pBody, const CString& strText)
{
    const BOOL bSharedFile = m_bShared && pBody->m_bLinked;
    // a note renamed elsewhere is the same note: the file system numbers its directory as before
    if (!bSharedFile || FollowNoteToDisk(pNote) ||
        CNoteFolderDirectory::IsItsOwnDirectory(pNote, pNote->GetValue("share_path"))) {
        // another user's text in the file, or one too large to read, is not written over: the
        // text typed here goes beside it; a file refused for now (another program holds it) keeps
        // the text here until it can be read and compared
        const CBaseContentNode::EFileState state = bSharedFile ? pBody->GetFileState() : CBaseContentNode::kAsShown;
        const CString strPath = pBody->GetResolvedFilePath();
        if (state == CBaseContentNode::kUnreadable && !CModelHooks::IsTooLargeToRead(strPath)) {
            // Said once: if m_bUnwritten is set already, an earlier attempt failed, and
            // WriteKeptTexts comes back here with the same text.
            if (!pBody->m_bUnwritten)
                CModelHooks::pfnShowWarning("Cannot read the note's file \"" + strPath +
                                            "\", so it is not written over. The note keeps the text until the file "
                                            "can be read.");
            pBody->m_strText = strText;
            pBody->m_bUnwritten = 1;
        } else if (state != CBaseContentNode::kAsShown) {
            // Reached when the file's text was changed elsewhere or is too large to read. The
            // typed text goes into a separate note, and the text this body holds is left alone
            // when that succeeds.
            const BOOL bWritten = WriteTextBeside(pNote, pBody, strText, state, !pBody->m_bUnwritten);
            pBody->m_bUnwritten = !bWritten;
            if (bWritten)
                return TRUE;
            pBody->m_strText = strText;
        } else if (pBody->SetText(strText))
            return TRUE;
    } else {
        if (!pBody->m_bUnwritten)
            CModelHooks::pfnShowWarning(CHeldNote::NotFoundText(pNote->GetValue("name")));
        pBody->m_strText = strText;
        pBody->m_bUnwritten = 1;
    }
    BOOL bHeld = FALSE;
    for (const CHeldNote& held : m_aUnwrittenNotes)
        bHeld = bHeld || held.Get() == pNote;
    if (m_bShared && pBody->m_bUnwritten && !bHeld)
        m_aUnwrittenNotes.emplace_back(this, pNote);
    return FALSE;
}

// Puts the text into a new note named after the first, such as 'Plan (kept copy)', and remembers
// in m_pShownFile where it went and what it held. Further typing then overwrites that copy instead
// of making one more.
BOOL CXMLTree::WriteTextBeside(const XMLelement* pNote, CBaseContentNode* pBody, const CString& strText,
                               CBaseContentNode::EFileState state, BOOL bSayFailure)
{
    if (!pBody->m_pShownFile)  // a body whose text was never shown
        pBody->m_pShownFile.reset(new CBaseContentNode::ShownFile);
    CBaseContentNode::ShownFile& shown = *pBody->m_pShownFile;
    const CString strName = pNote->GetValue("name");
    const CString strCopyName = strName + " (kept copy)";
    const CString strWhy = state == CBaseContentNode::kUnreadable
                               ? "The note's file \"" + pBody->GetResolvedFilePath() + "\" cannot be read, so it is left as it is"
                               : "The note '" + strName + "' was changed by another program after it was shown here";
    // the copy made before takes the text again while it holds what it was given
    if (!shown.strCopyDir.IsEmpty() && ReadSharedFile(shown.strCopyDir, NoteDirectoryFiles::kName) == strCopyName) {
        // Both the name and the content must be as they were left here. A copy that someone has
        // edited since is kept, and a further one is made.
        BOOL bRead = FALSE;
        CString strCopied = CModelHooks::ReadTextFile(shown.strCopyDir + NoteDirectoryFiles::kContent, &bRead);
        if (bRead && strCopied == shown.strCopyText &&
            CModelHooks::WriteTextFile(shown.strCopyDir + NoteDirectoryFiles::kContent, strText)) {
            shown.strCopyText = strText;
            return TRUE;
        }
    }
    CNewNote copy = KeptCopyOf(pNote);
    copy.strText = strText;
    CString strError;
    CString strDir = CNoteFolderDirectory::CreateNoteDirectory(ParentDirectory(pNote->GetValue("share_path")), -1,
                                                               copy, strError);
    if (strDir.IsEmpty()) {
        if (bSayFailure)
            CModelHooks::pfnShowWarning(strWhy + ". " + strError + ", so the note keeps the text typed here.");
        return FALSE;
    }
    shown.strCopyDir = strDir;
    shown.strCopyText = strText;
    const CString strTyped = state == CBaseContentNode::kUnreadable ? "; the text typed into the note '" + strName + "'"
                                                                     : ". Its file keeps that text; the text typed here";
    CModelHooks::pfnShowWarning(strWhy + strTyped + " is kept as the new note '" + strCopyName + "' beside it.");
    return TRUE;
}

// Name, type and icon carry over but the text does not: whoever makes the note from this sets
// strText.
CNewNote CXMLTree::KeptCopyOf(const XMLelement* pNote)
{
    // a locked note's text goes into the copy only behind the same password
    const CString strPassword = HasViewPassword(pNote) ? pNote->GetValue("password") : CString();
    return CNewNote{ pNote->GetValue("name") + " (kept copy)", atoi(pNote->GetValue("type")),
                     atoi(pNote->GetValue("icon")), CString(), false, CString(), strPassword };
}

// Makes the note where the lost one stood, or at the share's root when that parent directory is
// gone or not in the share. FALSE leaves the text with the caller, which goes on holding it.
BOOL CXMLTree::KeepAsNewNote(const KeptText& kept)
{
    const CString strParent = ParentDirectory(kept.strDir);
    const BOOL bParentThere = IsAtOrBelow(strParent, WithTrailingSlash(m_strSharePath)) && DirectoryExists(strParent);
    CNewNote copy = kept.copy;
    copy.strText = kept.strText;
    CString strError;
    if (CNoteFolderDirectory::CreateNoteDirectory(bParentThere ? strParent : WithTrailingSlash(m_strSharePath), -1,
                                                  copy, strError)
            .IsEmpty())
        return FALSE;
    CModelHooks::pfnShowWarning("The note " + kept.strLabel + " was deleted by another program; the text typed into it is "
                                "kept as the new note '" + kept.copy.strName + "'.");
    return TRUE;
}

// Rereads the share without dropping typed text. Unwritten texts are taken out first, because
// DeleteAllNotes discards the notes they belong to. After the import each one goes back to its
// note, becomes a new note, or waits in m_aTextsOfNotesNotFound for the next reload.
void CXMLTree::ReloadSharedFolder()
{
    std::vector<KeptText> kept = std::move(m_aTextsOfNotesNotFound);
    m_aTextsOfNotesNotFound.clear();
    for (const CHeldNote& held : m_aUnwrittenNotes)
    {
        XMLelement* pNote = held.Get();
        CBaseContentNode* pBody = GetNoteBody(pNote);
        // SetNoteText adds to the list but takes nothing off it, so a note whose text has been
        // written since may still be there; the flag decides.
        if (pBody && pBody->m_bUnwritten)
            kept.push_back({ held, pNote->GetValue("share_path"), pNote->m_nDirectoryId, pBody->m_strText,
                             KeptTextLabel(pNote), std::move(pBody->m_pShownFile), KeptCopyOf(pNote) });
    }
    m_aUnwrittenNotes.clear();
    const CString strDir = m_strSharePath;
    DeleteAllNotes();
    ImportSharedFolder(strDir, 0);
    // a text whose note is gone from a share that is there (not out of reach a moment) becomes a
    // note, shown once the folder is read again
    BOOL bMade = FALSE;
    if (DirectoryExists(strDir))
        for (auto it = kept.begin(); it != kept.end();)
            if (!GetNoteBody(FindNoteOfKeptText(*it)) && KeepAsNewNote(*it)) {
                it = kept.erase(it);
                bMade = TRUE;
            } else
                ++it;
    // The new notes are so far just directories; a second import brings them into the tree.
    if (bMade) {
        DeleteAllNotes();
        ImportSharedFolder(strDir, 0);
    }
    // the held notes followed their directories: each is found in its directory now, or nowhere
    for (KeptText& entry : kept)
        if (XMLelement* pNote = FindNoteOfKeptText(entry); CBaseContentNode* pBody = GetNoteBody(pNote))
        {
            pBody->m_strText = entry.strText;
            pBody->m_bUnwritten = 1;
            pBody->m_pShownFile = std::move(entry.pShownFile);
            m_aUnwrittenNotes.emplace_back(this, pNote);
        }
        else
            m_aTextsOfNotesNotFound.push_back(std::move(entry));
}

// The held reference is tried first. Failing that, both the directory's number and its path,
// compared without case, have to match. Number 0 identifies no directory and finds nothing.
XMLelement* CXMLTree::FindNoteOfKeptText(const KeptText& kept)
{
    if (XMLelement* pNote = kept.held.Get())
        return pNote;
    XMLelement* pFound = nullptr;
    if (kept.nDirectoryId == 0)
        return pFound;
    const CElementArray& aRoots = GetElements();
    for (int i = 0; i < aRoots.GetSize() && !pFound; ++i)
        WalkElements(aRoots[i], [&](XMLelement* pElement, int) {
            if (pFound || !pElement->IsNote())
                return false;
            if (pElement->m_nDirectoryId == kept.nDirectoryId &&
                pElement->GetValue("share_path").CompareNoCase(kept.strDir) == 0)
                pFound = pElement;
            return !pFound;
        });
    return pFound;
}

CString CXMLTree::KeptTextLabel(XMLelement* pNote)
{
    CString strLabel;
    strLabel.Format("\"%s\" in the folder \"%s\"", (const char*)GetNamePath(pNote, '/'), (const char*)m_strName);
    return strLabel;
}

// Tries once more to write each unwritten text and lists the notes that still refuse. Texts
// without a note cannot be tried and are listed straight away.
void CXMLTree::WriteKeptTexts(CStringArray& aStillKept)
{
    const CElementArray& aRoots = GetElements();
    for (int i = 0; i < aRoots.GetSize(); ++i)
        WalkElements(aRoots[i], [&](XMLelement* pElement, int) {
            if (!pElement->IsNote())
                return false;
            CBaseContentNode* pBody = GetNoteBody(pElement);
            if (pBody && pBody->m_bUnwritten && !SetNoteText(pElement, pBody, pBody->m_strText))
                aStillKept.Add(KeptTextLabel(pElement));
            return true;
        });
    for (const KeptText& entry : m_aTextsOfNotesNotFound)
        aStillKept.Add(entry.strLabel + " (its note was deleted elsewhere)");
}
