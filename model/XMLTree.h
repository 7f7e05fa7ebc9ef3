// One folder (one tab): its top-level notes, the bodies of all its notes, its
// own properties and the note tree's state for it.
#pragma once

#include "framework/String.h"
#include "model/MiniXMLParser.h"
#include "model/BaseContentNode.h"
#include "model/HeldNote.h"
#include "model/NewNote.h"
#include "model/NoteHistory.h"

#include <memory>
#include <vector>

class CArchive;

// The note clipboard, shared by all folders and emptied when any folder is destroyed.
extern XMLelement* g_pClipboardNote;
extern CBodyArray g_aClipboardBodies;

class CXMLTree : public CMiniXMLParser
{
public:
    CXMLTree(const char* pszXml = "", int nLength = 0);
    virtual ~CXMLTree();

    // The folder record; nContainerVersion is the version of the enclosing container.
    void Serialize(CArchive& ar, int nContainerVersion, const CString& strText = CString());
    // Throws CTooLargeException*, naming the folder and the note, for the first body whose
    // text is more than a note holds: a document holding it would not open again.
    void CheckNoteTextSizes();

    XMLelement* CreateNote(const CString& strName, int nType, const CString& strText, int nIcon,
                           BOOL bLinked, const CString& strFilePath);
    XMLelement* InsertNote(const CString& strName, XMLelement* pParent, XMLelement* pSibling,
                           int nType, int nIcon, const CString& strText, BOOL bBefore,
                           BOOL bLinked, const CString& strFilePath);
    // FALSE when there is no note at the level above, or nLevel is deeper than kMaxNoteLevel.
    BOOL AddNote(int nLevel, const CString& strName, int nType, const CString& strText,
                 BOOL bLinked, const CString& strFilePath);
    void AppendProperty(XMLelement* pNote, const CString& strName, const CString& strValue);
    // The last note at the level above nLevel, under which AddNote puts a note; NULL when none.
    XMLelement* GetLastNoteAtLevel(int nLevel);

    // Gives every note the body its stored key names, looked up once by key;
    // a note naming none, or a body another note took, gets a new body.
    void RelinkContent(CElementArray& aElements);
    CBaseContentNode* FindContentNode(const CString& strKey, int& nIndex) const;
    // The body that a note's "content" names, looked up among this folder's bodies.
    CBaseContentNode* GetNoteBody(const XMLelement* pNote) const;

    static int RemapOldIcon(int nOldIcon);

    // The note asks for a view password: its "password" is neither empty nor missing.
    static BOOL HasViewPassword(const XMLelement* pNote);
    // The note opens without its password box: it asks for no view password, or for the one
    // this folder remembers.
    BOOL OpensWithoutPasswordBox(const XMLelement* pNote) const;

    // Note operations. A NULL parent stands for the folder's top-level notes.
    // Makes the note current, has the view of its type load its body and moves
    // "selected" to it; NULL leaves no current note. Gives back the note as the folder
    // holds it after the view's password box: NULL when it or the folder is gone.
    XMLelement* SelectNote(XMLelement* pNote);
    // Moves the "selected" mark to the note: off the current note and off pAlsoFrom (the note
    // the tree shows selected, when that is another), then one "selected" = "true" on pNote;
    // NULL only takes it off. A shared note's selection file follows: FALSE when one could not
    // be written or deleted, said in pstrFailure ("Cannot delete the file PATH" first).
    BOOL MoveSelectedMark(XMLelement* pNote, XMLelement* pAlsoFrom = nullptr, CString* pstrFailure = nullptr);
    // A shared folder's note just made in that directory, selected, is this program's choice.
    void ChooseNoteDirectory(const CString& strDir);
    void ClearSelected();
    CElementArray& GetChildElements(XMLelement* pNote);
    BOOL HasChildNotes(XMLelement* pNote);
    // Depth of a note of this folder, 0 for a top-level note; -1 when the folder does not hold it.
    int GetNoteLevel(const XMLelement* pNote);
    // FALSE when the notes of pSubtree (NULL: one new note) put below pParent (NULL: the
    // top level) would lie deeper than kMaxNoteLevel, where no document could hold them.
    BOOL FitsBelow(const XMLelement* pParent, const XMLelement* pSubtree);
    // The note and its ancestors, innermost first; FALSE when the folder does not hold it.
    BOOL GetAncestors(CElementArray& aAncestors, const XMLelement* pNote);
    // The names from the top-level note down to the note, joined by the separator; "" when the folder does not hold it.
    CString GetNamePath(const XMLelement* pNote, char cSeparator);
    // The note below pElement whose names from pElement down are aNames[nIndex...]; NULL when none.
    static XMLelement* FindNoteByPath(XMLelement* pElement, const CStringArray& aNames, int nIndex);

    // Moves within the tree (or, in a shared folder, of the note directories
    // only: the caller's refill rebuilds the notes). FALSE when nothing moved.
    BOOL MoveNoteUp(XMLelement* pParent, XMLelement* pNote);
    BOOL MoveNoteDown(XMLelement* pParent, XMLelement* pNote);
    BOOL MoveNoteLeft(XMLelement* pParent, XMLelement* pNote, XMLelement* pGrandparent);
    // pPrevious: a note sibling before the note, NULL for the nearest one.
    BOOL MoveNoteRight(XMLelement* pParent, XMLelement* pNote, XMLelement* pPrevious);
    // Sorts the parent's sub-notes by the property; with no parent the top-level notes and their sub-notes.
    // In a shared folder the note directories take the new order (the caller's refill rebuilds the
    // notes); FALSE, with the directories as they were, when a rename fails.
    BOOL SortNotes(XMLelement* pParent, const CString& strProperty);

    // The copy on the note clipboard holds the texts themselves, read from a shared folder's files,
    // each where the disk holds its note now. FALSE, with the note named in *ppGone, when one note
    // of the subtree is gone from the disk: the clipboard is left as it was.
    BOOL CopyNote(XMLelement* pNote, XMLelement** ppGone = nullptr);
    BOOL PasteNote(XMLelement* pParent);
    // Moves the note, with its properties, bodies and sub-notes, to the end of the new
    // parent's sub-notes (NULL: the top level). FALSE when the folder does not hold both,
    // or the new parent is the note itself or below it.
    BOOL RelinkNote(XMLelement* pNote, XMLelement* pNewParent);
    // A deep copy of the note and its sub-notes, each body copied under a new key, made
    // before it is appended to the new parent's sub-notes; NULL when the folder does not
    // hold the note or is a shared folder (the copy would have no note directory).
    XMLelement* CopyNoteInto(const XMLelement* pNote, XMLelement* pNewParent);
    BOOL CutNote(XMLelement* pNote, XMLelement* pParent);
    static void ClearNoteClipboard();

    // Deletes the note found in pList or below it, the bodies of its whole
    // subtree, and every reference into the subtree (current note and body,
    // back, forward and flat lists). FALSE when the note is not there.
    BOOL DeleteNote(XMLelement* pNote, CElementArray* pList);
    void DeleteAllNotes();
    // Appends the notes of the list and below to m_aAllNotes, in preorder.
    void CollectAllNotes(CElementArray& aList);

    // Builds notes from a shared folder's numbered note directories below strDir.
    void ImportSharedFolder(const CString& strDir, int nLevel);
    // The body's SetText. A shared folder's note whose file does not take the text keeps
    // it through the refills that rebuild the note, wherever its directory goes; so does one
    // whose directory holds another note now (another user's change), which is said once and
    // left as that user left it.
    BOOL SetNoteText(XMLelement* pNote, CBaseContentNode* pBody, const CString& strText);
    // Before a shared note's body is read or written: the note as the disk holds it now. Where
    // another program's change moved its directory among its siblings, the note, its subnotes
    // and their bodies follow it there; FALSE when another note lies in its place. TRUE for a
    // note of an ordinary folder.
    BOOL FollowNoteToDisk(XMLelement* pNote);
    // Before notes are made under a shared note, or its subtree is read as a whole: the note (with
    // bSubnotes also each note below it) followed to the directory that holds it now, as
    // FollowNoteToDisk does. The first of them that no directory holds now (another note lies in
    // its place, or none); NULL when every one is found, and in an ordinary folder.
    XMLelement* FirstNoteGoneFromDisk(XMLelement* pNote, BOOL bSubnotes);
    // A note directory below the shared note's that none of its subnotes lies in (another user's
    // note, made there since the last refill); empty when there is none, and in an ordinary folder.
    CString NoteDirectoryAddedBelow(const XMLelement* pNote) const;
    // The note's body text; a shared note's only from the directory that holds it now, empty
    // when another note lies in its place.
    CString ReadNoteBody(XMLelement* pNote);
    // Before a shared note's text is shown: its view password as its directory holds it now
    // (another user may have set it since the last refill), the note followed there first.
    // FALSE when another note lies in its place. TRUE for a note of an ordinary folder.
    BOOL ReadPasswordFromDisk(XMLelement* pNote);
    // Before a shared note's attachment list is changed: the list its directory holds now
    // (another user may have changed it since the last refill) becomes the note's. FALSE, said,
    // when the list's file cannot be read or another note lies in the note's place.
    BOOL ReadAttachmentsFromDisk(XMLelement* pNote);
    // Rebuilds a shared folder's notes from its directory; the texts kept by SetNoteText
    // go to the notes rebuilt from their directories. A text whose note is found nowhere
    // (deleted elsewhere, or the share out of reach) stays, named by WriteKeptTexts, and goes
    // to its note at a later refill that finds it.
    void ReloadSharedFolder();
    // Each text kept for a note whose file did not take it is written once more; the notes
    // whose files still refuse it are appended to the list, each as "NAME/PATH" in the folder,
    // and so are the notes deleted elsewhere whose texts the last refill found no place for.
    void WriteKeptTexts(CStringArray& aStillKept);
    // Writes "Stat.html" in the program folder, shows it and deletes it again.
    void WriteNoteStatistics(XMLelement* pNote);

    CString m_strName;
    int m_nIcon;
    BYTE m_bShared;
    BYTE m_bShowHidden;
    CString m_strSharePath;
    CString m_strDescription;
    BYTE m_bDefaultBkColor;
    COLORREF m_clrBackground;
    BYTE m_bAutoCalendar;
    int m_nAutoCalCount;
    int m_nHScrollPos;
    int m_nVScrollPos;
    CBaseContentNode* m_pCurrentBody;
    XMLelement* m_pCurrentNote;
    CNoteHistory m_aBackNotes;
    CNoteHistory m_aForwardNotes;
    CElementArray m_aAllNotes;
    CBodyArray m_aBodies;
    CString m_strViewPassword;  // the last view password typed in this folder; memory only

private:
    std::vector<CHeldNote> m_aUnwrittenNotes;  // the notes of SetNoteText's kept texts
    // A shared folder's selection marks are every program's: this program's choice is the note
    // of this directory (its file-system id, kept across renames and renumbering); 0 until it
    // chose one, when the marks in the share choose.
    ULONGLONG m_nChosenDirectoryId = 0;
    // A kept text with its note, as held when the text was kept.
    struct KeptText
    {
        CHeldNote held;
        CString strDir;              // the note's directory then
        ULONGLONG nDirectoryId = 0;  // and its number in the file system
        CString strText;
        CString strLabel;
        std::unique_ptr<CBaseContentNode::ShownFile> pShownFile;
        CNewNote copy;  // the note it becomes when its own is gone, but for the text
    };
    std::vector<KeptText> m_aTextsOfNotesNotFound;  // kept texts whose notes the last refill did not find
    // The note of a kept text as the refill made it anew: the held note, else the note read from
    // the same directory, which the file system still numbers as that note's (renamed elsewhere).
    XMLelement* FindNoteOfKeptText(const KeptText& kept);
    // A kept text whose note is gone from a share that is there becomes a new note, in the gone
    // note's parent while that is there, else at the top; TRUE when made, which is said.
    BOOL KeepAsNewNote(const KeptText& kept);

    void StoreRecord(CArchive& ar);
    void LoadRecord(CArchive& ar, int nContainerVersion);
    void DeleteNotesAndBodies();
    void DeleteBody(CBaseContentNode* pBody);
    // The note whose "content" names the body; NULL when none does.
    XMLelement* FindNoteOfBody(const CBaseContentNode* pBody);
    CString ReadSharedFile(const CString& strDir, const char* pszFile) const;
    // "NAME/PATH" in the folder, as the kept-text lists name a note.
    CString KeptTextLabel(XMLelement* pNote);
    // The new note "NAME (kept copy)" that keeps a text of the note, behind the note's password;
    // the text is the caller's to give.
    static CNewNote KeptCopyOf(const XMLelement* pNote);
    // The text typed for a shared note whose file another program changed since it was shown,
    // or which cannot be read (the state): written as the note's copy after its last sibling (the
    // same copy again while it holds what it was given), and said; FALSE when the copy cannot be
    // made, said when bSayFailure.
    BOOL WriteTextBeside(const XMLelement* pNote, CBaseContentNode* pBody, const CString& strText,
                         CBaseContentNode::EFileState state, BOOL bSayFailure);
    void ForgetSubtree(XMLelement* pNote);
    // Exchanges the note with its nearest note sibling before (-1) or after (1) it.
    BOOL MoveNoteBy(XMLelement* pParent, XMLelement* pNote, int nStep);
    // The note directories of the list's notes, in its order; FALSE when one is not a note directory of the folder.
    BOOL CollectDirectories(const CElementArray& aList, CStringArray& aDirs) const;
    // The note's directory lies in the folder's and still holds that note, not another one
    // that another user's change put there since the last refill.
    BOOL IsOwnNoteDirectory(const XMLelement* pNote) const;
    void DetachFromSharedFolder(XMLelement* pNote, const CBodyArray& aBodies);
    // Appends a deep copy of the note, its bodies taken from aSourceBodies, to the parent's sub-notes.
    XMLelement* AppendCopy(const XMLelement& note, const CBodyArray& aSourceBodies, XMLelement* pParent);
    void ReadMirrorFiles(XMLelement* pNote, const CString& strDir);
    // FollowNoteToDisk for the note alone, its parent's directory taken as it is.
    BOOL FollowOneNoteToDisk(XMLelement* pNote);
};
