#pragma once
// What the favourites and the file manager show of a document file: its name, path, size
// and times; a file that cannot be read leaves size and times empty.
#include "framework/String.h"

class CDocumentFileInfo
{
public:
    explicit CDocumentFileInfo(const CString& strPath);

    CString m_strTitle;     // the file name without its extension
    CString m_strPath;
    CString m_strSize;      // bytes with "," between groups of three digits
    CString m_strCreated, m_strAccessed, m_strModified;  // local time, the locale's "%x %X"
};
