#pragma once
// The numbered note directories of a shared folder: "00000\", "00001\"... in the
// directory of the parent note, each holding the note's small text files.
#include "framework/String.h"

class XMLelement;

class CNoteFolderDirectory
{
public:
    // Writes one text file into the note's own directory ("share_path").
    static void WriteFile(const XMLelement* pNote, const char* pszFile, const CString& strText);
    // Creates the next numbered directory in strBaseDir (with its final "\") and
    // the files of a new note named strName; returns the new directory with "\".
    static CString CreateNoteDirectory(const CString& strBaseDir, const CString& strName);
    // Deletes the note's directory and renumbers the later siblings without a gap.
    static void DeleteNoteDirectory(const XMLelement* pNote);
    // The directory part of a path, through its last "\".
    static CString DirectoryOf(const CString& strPath);
};
