// A shared folder's notes on its disk: a note's directory made (with its files, or with
// the files of a whole copied note tree) or deleted, its later siblings renumbered, and
// the note's small text files written. The directories are numbered "00000\",
// "00001\"... in the directory of the parent note; only numbered directories are
// notes, other directories there are left alone.
#pragma once

#include "framework/String.h"
#include "model/BaseContentNode.h"
#include "model/NewNote.h"

class XMLelement;

class CNoteFolderDirectory
{
public:
    using NewNote = CNewNote;

    // Writes a text file; FALSE with strError naming its path when it cannot be written.
    static BOOL WriteTextFile(const CString& strPath, const CString& strText, CString& strError);
    // Writes one text file into the note's own directory ("share_path"); TRUE
    // when the note has none. A file that cannot be written is said, with its path; a
    // directory that is another note's now (IsAnotherNotesDirectory) takes nothing and
    // the note is said not found.
    static BOOL WriteFile(const XMLelement* pNote, const char* pszFile, const CString& strText);
    // Deletes one file of the note's own directory, as WriteFile writes one: TRUE once it is gone.
    static BOOL RemoveFile(const XMLelement* pNote, const char* pszFile);
    // Creates the directory of a new note with number nNumber in strBaseDir (with
    // its final "\"), with every file a note's directory is made with (see
    // NoteDirectoryFiles.h), the numbered directories from nNumber on moving one up;
    // nNumber < 0 places it after the last. Returns the new directory with "\"; on failure nothing is
    // left changed, the result is empty and strError names the path.
    static CString CreateNoteDirectory(const CString& strBaseDir, int nNumber, const NewNote& note,
                                       CString& strError);
    // The note and its sub-notes as new directories after the last one in strBaseDir, each
    // with its name, type, text (from aBodies), icon, description, password, attachment list
    // and the mirrored properties; only the top one is selected. Returns its directory; on failure nothing
    // is left and strError names the path.
    static CString CreateNoteTree(const CString& strBaseDir, const XMLelement& note, const CBodyArray& aBodies,
                                  CString& strError, bool bSelected = true);
    // Deletes the note's directory and renumbers the later siblings without a gap;
    // FALSE with strError naming the path that could not be deleted or renamed, or
    // the note not found where its directory is another note's now.
    static BOOL DeleteNoteDirectory(const XMLelement* pNote, CString& strError);
    // The directory the note was read from at its folder's last refill is another one now, as
    // the file system's directory numbers show (unknown numbers tell nothing): the note has to
    // be found where the disk holds it (CXMLTree::FollowNoteToDisk) before anything is written.
    static BOOL IsAnotherNotesDirectory(const XMLelement* pNote, const CString& strDir);
    // The file system numbers the directory as the one the note was read from, whatever its name
    // file says now: another user renamed the note there, and it is the same note.
    static BOOL IsItsOwnDirectory(const XMLelement* pNote, const CString& strDir);
};
