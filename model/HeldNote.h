// A note held across refills of its folder, by a dialog, a list of results or a
// history. A shared folder's refill makes every note anew from its directory, and
// another user may delete or move notes there at any time, which renumbers the
// directories: the reference keeps what was read of the note at the refill (its
// directory's number in the file system and its name) and finds the note that is
// still that one, wherever its directory went, never another note. An ordinary folder
// keeps its notes; there the note is held until it is destroyed. A destroyed note, or a
// closed folder, resolves to none.
#pragma once

#include "framework/String.h"

class CXMLTree;
class XMLelement;

class CHeldNote
{
public:
    CHeldNote() = default;
    CHeldNote(CXMLTree* pFolder, XMLelement* pNote);
    CHeldNote(const CHeldNote& other);
    CHeldNote& operator=(const CHeldNote& other);
    ~CHeldNote();

    void Set(CXMLTree* pFolder, XMLelement* pNote);
    // The note as its folder holds it now; NULL when it is gone.
    XMLelement* Get() const;
    // The note before anything is written to it: a shared note only while no other note is
    // in its directory. When another user's change gave it another number among its
    // siblings, or moved it under another note, the whole folder is read again from its
    // directory (the tree refilled when it shows the folder) and the note taken from there.
    // NULL when it is gone and another note is in its place; a note whose directory was taken
    // away comes back as it is: writing to it fails and says so.
    XMLelement* GetCheckedRereadingFolder() const;
    // Another note is in the shared note's directory now, as the file system shows it (the
    // folder is not read again): nothing may be written there for the held note.
    bool IsReplaced() const;
    // Where the held shared note lies now, as the file system shows it (the folder is not read
    // again): in its directory; moved by another program's change to a sibling directory, or
    // under another note, named in strDir; replaced: another note is in its directory and no
    // other directory holds it; or none: no note is in its directory and no other directory
    // holds it (writing there fails and says so).
    enum EOnDisk { kInItsDirectory, kMoved, kReplaced, kNone };
    EOnDisk FindOnDisk(CString& strDir) const;
    // The folder; NULL once it is destroyed.
    CXMLTree* GetFolder() const { return m_pFolder; }

    // Another note than the one of that name and file-system directory number (0: unknown)
    // lies in the note directory now, as the file system shows it.
    static bool HoldsAnotherNote(const CString& strDir, const CString& strName, ULONGLONG nDirectoryId);

    // The message for a note that is gone: "Note with name '...' not found.".
    static CString NotFoundText(const CString& strName);

    // Told by the model and the directory operations: a note element destroyed, a
    // folder destroyed, a note directory of a shared folder renamed or deleted.
    static void OnNoteDestroyed(const XMLelement* pNote);
    static void OnFolderDestroyed(const CXMLTree* pFolder);
    static void OnDirectoryMoved(const CString& strFrom, const CString& strTo);
    static void OnDirectoryDeleted(const CString& strDir);
    // The program wrote a new name into a note directory's name file.
    static void OnNameWritten(const CString& strDir, const CString& strName);

private:
    void Bind(XMLelement* pNote) const;
    void Unbind() const;
    // The note made from the directory at the last refill is the held one.
    bool IsHeldNote(const XMLelement& note) const;
    // The directory holds the held note now, as the file system shows it.
    bool DirectoryHoldsIt(const CString& strDir) const;
    static bool DirectoryHolds(const CString& strDir, const CString& strName, ULONGLONG nDirectoryId);
    // The other directory that holds it now: one of the same parent, else, where its directory's
    // number is known, one anywhere in the shared folder; empty when none does.
    CString OtherDirectoryHoldingIt(const CString& strDir) const;
    // The first note directory below strParent, at most kMaxNoteLevel levels deep, that holds it
    // now, strDir left out; empty when none does.
    CString DirectoryBelowHoldingIt(const CString& strParent, const CString& strDir, int nLevel) const;

    CXMLTree* m_pFolder = nullptr;
    mutable XMLelement* m_pNote = nullptr;  // NULL while the note is not known to live
    mutable CString m_strDir;               // the note directory of a shared folder's note; followed by Get
    ULONGLONG m_nDirectoryId = 0;           // that directory's number in the file system, 0 unknown
    CString m_strName;                      // the name in its directory's name file
};
