#pragma once
// The property changes of one note command, each through the folder's note store: in a
// shared folder a file of the note's directory is written or deleted first, and the model
// follows. The first change that cannot be made is said, and the ones after it are not made.
#include "framework/String.h"
#include "model/NoteStore.h"

class CXMLTree;
class XMLelement;

class CNotePropertyChange
{
public:
    explicit CNotePropertyChange(CXMLTree& folder);

    void Add(XMLelement* pNote, const char* pszProperty, const CString& strValue);
    // Nothing when the note does not hold the property.
    void Remove(XMLelement* pNote, const char* pszProperty);
    // The folder's "selected" mark moved to pTo (NULL: only taken off), off pFrom too.
    void MoveSelectedMark(XMLelement* pTo, XMLelement* pFrom);
    // Says what the store answered, when it was not said already; TRUE when every change was made.
    BOOL Report() const;

private:
    CXMLTree& m_folder;
    CNoteStore::Answer m_answer;
};
