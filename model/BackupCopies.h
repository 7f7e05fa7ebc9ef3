// The backup copies of a document named N: N + ".1.bak" (the newest) up to
// N + "." + n + ".bak", in the backup folder or beside the document.
#pragma once

#include "framework/String.h"

class CBackupCopies
{
public:
    enum { kMaxCopies = 100 };  // a larger count from the settings is taken as this
    // strFolder is the "AutoBackupFolder" setting (empty: beside the document).
    CBackupCopies(const CString& strTarget, const CString& strFolder, int nCopies);

    // Copy k: k 0 is the document itself.
    CString GetPath(int k) const;
    // The name a copy is made under before it replaces its target.
    static CString GetTempPath(const CString& strCopy) { return strCopy + ".~copy"; }

    // Every copy moves one place up, the document becomes copy 1. Each copy
    // is first made under its temporary name; only when all are complete do
    // they replace their targets. A missing backup folder is made (with the
    // folders above it) before the first copy. A failed copy throws
    // CFileException* and leaves every backup as it was.
    void Rotate();
    // The folder the copies go to, with its final separator.
    CString GetFolder() const;
    // The copies go to a folder of their own, not beside the document.
    BOOL HasOwnFolder() const { return m_bOwnFolder; }
    // Deletes the temporary copies an interrupted rotation left (of any number),
    // read-only ones too. Throws CStaleFileException* for one that stays, or is a folder.
    void RemoveStaleCopies() const;

private:
    CString m_strTarget;
    // Makes the backup folder when it is missing; throws CFileException* naming it.
    void MakeFolder() const;

    CString m_strBase;  // backup folder + the document's file name
    int m_nCopies;
    BOOL m_bOwnFolder;
};
