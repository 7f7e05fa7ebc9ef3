#pragma once
// The property changes of one note command. In a shared folder each change writes or
// deletes a file of the note's directory; the first one that fails is said once, with its path.
#include "framework/String.h"

class CXMLTree;
class XMLelement;

class CNotePropertyChange
{
public:
    void Add(XMLelement* pNote, const char* pszProperty, const CString& strValue);
    void Remove(XMLelement* pNote, const char* pszProperty);
    // The folder's "selected" mark moved to pTo (NULL: only taken off), off pFrom too.
    void MoveSelectedMark(CXMLTree& folder, XMLelement* pTo, XMLelement* pFrom);
    // Says the first failure; TRUE when every change reached the disk.
    BOOL Report() const;

private:
    CString m_strError;
};
