#pragma once
// The numbered note directories of a shared folder: "00000\", "00001\"... in the
// directory of the parent note, each holding the note's small text files. Only
// numbered directories are notes; other directories there are left alone.
#include "framework/String.h"

class XMLelement;

class CNoteFolderDirectory
{
public:
    struct NewNote
    {
        CString strName;
        int nType;
        int nIcon;
        CString strText;  // "Content.rtf"
    };

    // Writes one text file into the note's own directory ("share_path"); TRUE
    // when the note has none.
    static BOOL WriteFile(const XMLelement* pNote, const char* pszFile, const CString& strText);
    // Sets a property whose value lives in a file of the note's directory too.
    static void WriteProperty(XMLelement* pNote, const char* pszProperty, const CString& strValue);
    // Creates the directory of a new note with number nNumber in strBaseDir (with
    // its final "\"), the numbered directories from nNumber on moving one up;
    // nNumber < 0 places it after the last. The new note is the selected one
    // ("Select.txt"). Returns the new directory with "\"; on failure nothing is
    // left changed, the result is empty and strError names the path.
    static CString CreateNoteDirectory(const CString& strBaseDir, int nNumber, const NewNote& note,
                                       CString& strError);
    // Deletes the note's directory and renumbers the later siblings without a gap.
    static void DeleteNoteDirectory(const XMLelement* pNote);
    // The directory part of a path, through its last "\".
    static CString DirectoryOf(const CString& strPath);
};
