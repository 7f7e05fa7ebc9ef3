// The one way a command changes a folder's notes where they are kept. An ordinary
// folder's notes live in the document: the store changes the model. A shared folder's
// notes live in its directory, where another user may change them at any time: the store
// first finds the note where the disk holds it now (followed across another user's
// renumbering, move or rename), writes the note's file first, and the model takes a
// value only once its file took it. Links and loops in the directory are refused by
// the directory layer below it. A command acts on notes through the store, never on
// paths, and only says what the store's answer means to the user.
#pragma once

#include "framework/String.h"
#include "model/BaseContentNode.h"
#include "model/ElementArray.h"
#include "model/NewNote.h"
#include "model/NoteAttachments.h"

class CXMLTree;
class XMLelement;

class CNoteStore
{
public:
    explicit CNoteStore(CXMLTree& folder);

    // What came of a change: done; gone (another note lies in the note's place now, and
    // nothing was written); failed (a file could not be written: nothing of the change is
    // in the model); or refused (nothing was changed, for the reason given).
    struct Answer
    {
        enum EKind { kDone, kGone, kFailed, kRefused } eKind = kDone;
        CString strText;  // what to tell the user; empty when it was told already
        explicit operator bool() const { return eKind == kDone; }
    };
    // The answer told: gone and refused as information, failed as a warning.
    static void Say(const Answer& answer, void (*pfnInformation)(const CString&),
                    void (*pfnWarning)(const CString&, const CString&));

    // The folder's notes live in its directory, and each refill makes them anew from there:
    // a note missing now may be found at the next refill, and what only the document's own
    // notes allow (dragging, a body linked to a file, TreePad import) is refused.
    BOOL HoldsNotesOnDisk() const;
    // The notes read again from where they are kept (a shared folder's directory).
    void Reload();

    // The note where the disk holds it now; gone when another note lies in its place.
    Answer Find(XMLelement* pNote);
    // A shared note whose directory holds none of its files any more: another user removed it,
    // and the next refill drops it.
    BOOL IsRemoved(const XMLelement* pNote) const;
    // Find, for the note and each note below it.
    Answer FindSubtree(XMLelement* pNote);
    // Find, and the note's view password read from where it lies now.
    Answer FindWithPassword(XMLelement* pNote);

    // A property with a file in a shared note's directory (name, type, icon, description,
    // password, the marks and the look): the file first, then the model.
    Answer SetProperty(XMLelement* pNote, const char* pszProperty, const CString& strValue);
    // Such a property taken off the note: a shared note's file deleted first, then the model.
    Answer RemoveProperty(XMLelement* pNote, const char* pszProperty);
    // The note's attachment list: a shared note's list file first, then the model.
    Answer SetAttachments(XMLelement* pNote, const CAttachmentArray& aList);
    // A shared note's list file alone, written before the document's streams change (the model
    // follows through SetAttachments once they did); nothing in an ordinary folder.
    Answer WriteAttachmentFile(XMLelement* pNote, const CAttachmentArray& aList);
    // The view password of the note, and with bSubnotes of each note below it.
    Answer SetPassword(XMLelement* pNote, const CString& strPassword, BOOL bSubnotes);
    // The note's body replaced by strText as a body of the type: both files or neither.
    Answer Convert(XMLelement* pNote, int nType, const CString& strText);
    // Names the note and the notes below it "1.", "1.1."...
    Answer NumberNotes(XMLelement* pNote);

    // Where a new note goes, beside or below the note given (NULL: the top level, last).
    enum EPlace { kUnder, kAfter, kBefore };
    // A new note; a selected one becomes this program's choice in a shared folder.
    Answer MakeNote(XMLelement* pPlace, EPlace place, const CNewNote& note);
    // The note with its subtree deleted, found in pList or below it (NULL: anywhere).
    Answer DeleteNote(XMLelement* pNote, CElementArray* pList);
    // The note onto the note clipboard and out of the folder; in a shared folder copied, not
    // cut, where another user made notes below it since it was shown.
    Answer Cut(XMLelement* pNote, XMLelement* pParent);
    // The clipboard's notes as new notes under the note.
    Answer Paste(XMLelement* pParent);
    // The note and its subtree onto the note clipboard, the texts as they are now.
    Answer Copy(XMLelement* pNote);

    // A directory that holds a shared folder's notes, or its mark.
    static BOOL HoldsShare(const CString& strDirectory);
    // Makes the directory (with its final "\") a shared folder's: its mark, and a first note
    // where it holds none; a directory that already holds notes keeps every one of them.
    static BOOL InitShare(const CString& strDirectory, CString& strError);
    // The folder's notes are kept in the directory from now on.
    static void KeepIn(CXMLTree& folder, const CString& strDirectory);

private:
    Answer Gone(const XMLelement* pNote) const;
    // A directory file of the note written; FALSE once said.
    BOOL WriteFile(const XMLelement* pNote, const char* pszProperty, const CString& strValue);
    Answer MakeNoteInDocument(XMLelement* pPlace, EPlace place, const CNewNote& note);
    Answer MakeNoteOnDisk(XMLelement* pPlace, EPlace place, const CNewNote& note);

    CXMLTree& m_folder;
};
