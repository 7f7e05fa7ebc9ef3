// Auto-calendar folders: a top-level note marked "autocalparent" with a note per
// year, under it one per month and under that one per day. Keeping them up to
// date adds today's notes where they are missing.
#pragma once

#include "framework/String.h"

class CElementArray;
class CFolderList;
class CXMLTree;
class XMLelement;

struct CCalendarDay
{
    CString strYear, strMonth, strDay;  // "%Y", "%B", "%d"
    static CCalendarDay Today();
};

struct CCalendarIcons
{
    int nRoot = 402, nYear = 145, nMonth = 181, nDay = 0;
};

class CAutoCalendar
{
public:
    CAutoCalendar(const CCalendarDay& day, const CCalendarIcons& icons) : m_Day(day), m_Icons(icons) {}

    // Every auto-calendar folder from index nFirst on, nFirst included.
    void UpdateFolders(CFolderList& folders, int nFirst);
    // The index of the first auto-calendar folder at or after nFrom, -1 when none.
    static int NextFolder(const CFolderList& folders, int nFrom);
    // Adds whatever of today's year, month and day notes the folder lacks.
    void EnsureNotes(CXMLTree& folder);
    // The first element of the array, or the first child of the note, whose "autocalparent"
    // is exactly "true"; null when none is, or when given null.
    static XMLelement* FindCalendarParent(const CElementArray* pElements);
    static XMLelement* FindChildCalendarParent(const XMLelement* pNote);

private:
    enum ELevel { kNothing, kRoot, kYear, kMonth };
    // Builds the chain below pParent, whose level says what it is.
    void CreateNotes(CXMLTree& folder, ELevel level, XMLelement* pParent);
    XMLelement* MakeNote(CXMLTree& folder, const CString& strName, int nIcon);
    static XMLelement* FindChild(XMLelement* pParent, const CString& strName);
    // The first top-level note marked selected; the day note takes the mark from it and from
    // the folder's current note. Notes below the top level are not looked at: each calendar
    // note's new day keeps its mark.
    static XMLelement* MarkedTopLevelNote(CXMLTree& folder);

    CCalendarDay m_Day;
    CCalendarIcons m_Icons;
};
