// The directory of a shared folder: one numbered subdirectory per note
// ("00000\", "00001\", ...), nested like the notes, holding the note's files.
// Only directories of exactly five digits that hold a note's file (its name, type
// or body, see NoteDirectoryFiles.h) are notes: the user's own folders beside them are
// never listed, written into, renamed or deleted. Every rename
// is checked and a failed move is undone, and nothing is renamed or created
// outside the folder's directory.
#pragma once

#include "framework/String.h"
#include "framework/StringArray.h"

#include <vector>

class CDirectoryRenameJournal;

class CSharedFolderDirectory
{
public:
    // The root is the shared folder's directory; a missing trailing backslash is added.
    explicit CSharedFolderDirectory(const CString& strRoot);

    // The properties mirrored into files of a note's directory.
    struct MirrorFile
    {
        const char* pszProperty;
        const char* pszFile;
    };
    static const MirrorFile kMirrorFiles[];
    static const int kMirrorFileCount;
    static const char* FindMirrorFile(const CString& strProperty);

    // The digits of a note directory's name, and the highest number they hold.
    static const int kDigits = 5;
    static const int kMaxNumber = 99999;

    // The number of a note directory "...\00012\" (12); -1 when its last
    // component is not five digits.
    static int GetNoteNumber(const CString& strDir);
    // Five digits: 7 gives "00007".
    static CString FormatNumber(int nNumber);
    // An absolute directory ending in a backslash, without "." or ".." parts,
    // stray colons or device names: mirror files may be written into it.
    static BOOL IsSafeDirectory(const CString& strDir);
    // The note directories of strDir by number, each with a trailing backslash; a link
    // there (CShareLinks) is none, and said.
    static void ListNoteDirectories(const CString& strDir, CStringArray& aDirs);
    // The directory (with its trailing backslash) holds one of a note's files.
    static BOOL HoldsNoteFile(const CString& strDir);
    // Deletes a file of a note's directory; TRUE once it is gone. A link is not deleted:
    // deleting it would delete what it leads to.
    static BOOL RemoveFile(const CString& strPath);
    // The number the file system gives the directory, kept through renames; 0 when it
    // gives none or the directory cannot be opened.
    static ULONGLONG GetDirectoryId(const CString& strDir);

    // The note directories of strDir (with its trailing backslash) numbered nFrom and
    // above move one number up, the last first; FALSE when a rename fails, the renames
    // done kept in the journal for it to undo.
    static BOOL ShiftNumbersUp(const CString& strDir, int nFrom, CDirectoryRenameJournal& journal);

    // strDir lies below the root through note directories only.
    BOOL Contains(const CString& strDir) const;

    // The directory side of the note moves; FALSE, with every rename undone,
    // when a directory is not a note directory of this folder, when there is no
    // place to move to, or when a rename fails.
    BOOL MoveUp(const CString& strNoteDir) const;
    BOOL MoveDown(const CString& strNoteDir) const;
    BOOL MoveLeft(const CString& strNoteDir, const CString& strParentDir) const;
    BOOL MoveRight(const CString& strNoteDir, const CString& strPreviousDir) const;
    // Gives the note directories of one parent the numbers 0, 1, 2... in the order
    // given (a sort); FALSE, with every rename undone, as for the moves.
    BOOL Renumber(const CStringArray& aNoteDirs) const;
    // Renumbers each list in turn (a list of sub-notes before its parents' list); FALSE,
    // with the renames of every list undone, when one fails.
    BOOL RenumberAll(const std::vector<const CStringArray*>& aLists) const;
    // A note directory that a rename left with its parked name ("00003_", when the
    // program ended between the renames of a sort or a move) takes its number back,
    // or the first free one when that is taken.
    static void RestoreParkedDirectories(const CString& strDir);
    // Appended to a note directory's name while it is parked during a rename.
    static const char* const kParkedSuffix;

    const CString& GetRoot() const { return m_strRoot; }

private:
    BOOL Exchange(const CString& strNoteDir, int nOffset) const;

    CString m_strRoot;
};
