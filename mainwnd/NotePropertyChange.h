#pragma once
// The property changes of one note command. In a shared folder each change writes or
// deletes a file of the note's directory; the first one that fails is said once, with its path.
#include "framework/String.h"

class XMLelement;

class CNotePropertyChange
{
public:
    void Add(XMLelement* pNote, const char* pszProperty, const CString& strValue);
    void Remove(XMLelement* pNote, const char* pszProperty);
    // Says the first failure; TRUE when every change reached the disk.
    BOOL Report() const;

private:
    CString m_strError;
};
