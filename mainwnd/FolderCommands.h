// The folder list's own changes behind the folder commands: new, shared, delete,
// move, sort and lookup by name. No windows: the tabs bar adds the questions,
// the stored editor text and the refresh.
#pragma once

#include "framework/String.h"

struct CCalendarDay;
struct CCalendarIcons;
class CFolderList;
class CXMLTree;

class CFolderCommands
{
public:
    // prefix + the lowest k >= nFirst that no folder of the list is named.
    static CString UnusedFolderName(const CFolderList& folders, const CString& strPrefix, int nFirst);
    // A default folder at the end, made current: "Folder #k".
    static CXMLTree* AddFolder(CFolderList& folders);
    // A folder bound to a shared directory ("\" appended when missing), made current.
    // A directory that is no share yet is made one first (CNoteStore::InitShare); when any of
    // its files cannot be written, no folder is added and strError says why.
    static CXMLTree* AddSharedFolder(CFolderList& folders, CString strDirectory, CString& strError);
    // "Autocalendar" at the end, made current, with nCount (at most 10) top-level notes
    // named 1, 2, ... each over the day's year, month and day notes.
    static CXMLTree* AddAutoCalendarFolder(CFolderList& folders, int nCount, const CCalendarDay& day,
                                           const CCalendarIcons& icons);
    // FALSE when the current folder is the only one: the list always keeps a folder.
    static BOOL DeleteCurrentFolder(CFolderList& folders);
    // Moves the current folder to nIndex (clamped into the list), which becomes current.
    static void MoveCurrentFolder(CFolderList& folders, int nIndex);
    // Selection sort by name (case-sensitive); the first folder becomes current.
    static void SortFolders(CFolderList& folders, BOOL bAscending);
    // Index of the first folder of that exact name, -1 when none.
    static int FindFolder(const CFolderList& folders, const CString& strName);
};
