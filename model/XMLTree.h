// One folder (one tab): its top-level notes, the bodies of all its notes, its
// own properties and the note tree's state for it.
#pragma once

#include "framework/String.h"
#include "model/MiniXMLParser.h"
#include "model/BaseContentNode.h"

class CArchive;

// The note clipboard, shared by all folders and emptied when any folder is destroyed.
extern XMLelement* g_pClipboardNote;
extern CBodyArray g_aClipboardBodies;

class CXMLTree : public CMiniXMLParser
{
public:
    CXMLTree(const char* pszXml = "", int nLength = 0);
    virtual ~CXMLTree();

    // The folder record; nContainerVersion is the version of the enclosing container.
    void Serialize(CArchive& ar, int nContainerVersion, const CString& strText = CString());

    XMLelement* CreateNote(const CString& strName, int nType, const CString& strText, int nIcon,
                           BOOL bLinked, const CString& strFilePath);
    XMLelement* InsertNote(const CString& strName, XMLelement* pParent, XMLelement* pSibling,
                           int nType, int nIcon, const CString& strText, BOOL bBefore,
                           BOOL bLinked, const CString& strFilePath);
    BOOL AddNote(int nLevel, const CString& strName, int nType, const CString& strText,
                 BOOL bLinked, const CString& strFilePath);
    XMLelement* AppendProperty(XMLelement* pNote, const CString& strName, const CString& strValue);
    // The last note at the level above nLevel, under which AddNote puts a note; NULL when none.
    XMLelement* GetLastNoteAtLevel(int nLevel);

    void RelinkContent(CElementArray& aElements);
    CBaseContentNode* FindContentNode(const CString& strKey, int& nIndex) const;
    // The body that a note's "content" names, looked up among this folder's bodies.
    CBaseContentNode* GetNoteBody(const XMLelement* pNote) const;

    static int RemapOldIcon(int nOldIcon);
    static void ClearNoteClipboard();

    CString m_strName;
    int m_nIcon;
    BYTE m_bShared;
    BYTE m_bShowHidden;
    CString m_strSharePath;
    CString m_strDescription;
    BYTE m_bDefaultBkColor;
    COLORREF m_clrBackground;
    BYTE m_bAutoCalendar;
    int m_nAutoCalCount;
    int m_nHScrollPos;
    int m_nVScrollPos;
    CBaseContentNode* m_pCurrentBody;
    XMLelement* m_pCurrentNote;
    CElementArray m_aBackNotes;
    CElementArray m_aForwardNotes;
    CElementArray m_aAllNotes;
    CBodyArray m_aBodies;

private:
    void StoreRecord(CArchive& ar);
    void LoadRecord(CArchive& ar, int nContainerVersion);
    void DeleteNotesAndBodies();
    void DeleteBody(CBaseContentNode* pBody);
    CString ReadSharedFile(const CString& strDir, const char* pszFile) const;
};
