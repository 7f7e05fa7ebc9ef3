// One result of the advanced find: the folder, the note (none for a match of the
// folder's name) and the text shown for it.
#pragma once

#include "framework/String.h"

class CXMLTree;
class XMLelement;

class CFindInfo
{
public:
    CFindInfo(CXMLTree* pFolder, XMLelement* pNote, const CString& strText)
        : m_pFolder(pFolder), m_pNote(pNote), m_strText(strText)
    {
    }

    CXMLTree* m_pFolder;
    XMLelement* m_pNote;
    CString m_strText;
};
