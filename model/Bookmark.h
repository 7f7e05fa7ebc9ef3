// A bookmark: the folder and the path of a note, so that the note can be found again.
#pragma once

#include <windows.h>
#include "framework/String.h"

class CArchive;

class CBookmark
{
public:
    CBookmark();

    // The record in either direction: BYTE set flag, int32 folder index, two int32
    // reserved values, folder name, note path. It has no version of its own.
    void Serialize(CArchive& ar);

    BYTE m_bSet;
    INT32 m_iFolderIndex;
    INT32 m_iReserved1;     // written as 0 when the bookmark is set
    INT32 m_iReserved2;
    CString m_strFolderName;
    CString m_strNotePath;  // note names from a top-level note down, joined by "/"
};
