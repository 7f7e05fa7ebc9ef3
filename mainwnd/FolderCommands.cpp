/*
 * Changes the folder array and the current index together, so that the index still names the right
 * folder after an addition, a deletion or a move. New folders go to the end and become current.
 * AddSharedFolder builds on AddFolder and then renames the result; numbered names come from
 * UnusedFolderName, which asks FindFolder until a number is free.
 */
#include "mainwnd/FolderCommands.h"
#include "app/FolderHelpers.h"
#include "mainwnd/AutoCalendar.h"
#include "model/FolderList.h"
#include "model/NoteStore.h"
#include "model/XMLTree.h"

CString CFolderCommands::UnusedFolderName(const CFolderList& folders, const CString& strPrefix, int nFirst)
{
    // Numbers below nFirst are not tried: with "Folder #0" and "Folder #2" in the list and nFirst
    // 2, the result is "Folder #3", not "Folder #1".
    for (int k = nFirst < 0 ? 0 : nFirst;; ++k) {
        CString name;
        name.Format("%s%d", (const char*)strPrefix, k);
        if (FindFolder(folders, name) < 0)
            return name;
    }
}

CXMLTree* CFolderCommands::AddFolder(CFolderList& folders)
{
    CXMLTree* pFolder = new CXMLTree;
    pFolder->m_bAutoCalendar = 0;
    int n = (int)folders.m_arFolders.GetSize();
    pFolder->m_strName = UnusedFolderName(folders, "Folder #", n);
    folders.m_arFolders.Add(pFolder);
    folders.m_iCurFolder = n;
    // the refill shows the new folder's first note, selected
    CElementArray& aNotes = pFolder->GetElements();
    if (aNotes.GetSize() > 0 && aNotes[0] && aNotes[0]->IsNote())
        aNotes[0]->AddProperty("selected", "true");
    return pFolder;
}

CXMLTree* CFolderCommands::AddSharedFolder(CFolderList& folders, CString strDirectory, CString& strError)
{
    if (strDirectory.IsEmpty()) {
        strError = "No folder was chosen";
        return nullptr;
    }
    if (strDirectory.Right(1) != "\\")
        strDirectory += "\\";
    // Runs before AddFolder, so a failure leaves the list and the current folder as they were.
    if (!CNoteStore::InitShare(strDirectory, strError))
        return nullptr;
    CXMLTree* pFolder = AddFolder(folders);
    CNoteStore::KeepIn(*pFolder, strDirectory);
    pFolder->m_nIcon = 15;
    // Replaces the "Folder #k" name AddFolder gave. The search starts at the new folder's index,
    // so a list that held one folder gets "Shared Folder #1".
    pFolder->m_strName = UnusedFolderName(folders, "Shared Folder #", folders.m_iCurFolder);
    return pFolder;
}

CXMLTree* CFolderCommands::AddAutoCalendarFolder(CFolderList& folders, int nCount, const CCalendarDay& day,
                                                 const CCalendarIcons& icons)
{
    CXMLTree* pFolder = new CXMLTree;
    pFolder->m_bAutoCalendar = 1;
    pFolder->m_strName = "Autocalendar";
    pFolder->m_nIcon = 402;
    pFolder->m_nAutoCalCount = nCount > 10 ? 10 : nCount;
    // Notes the constructor may have made would otherwise stand before the numbered ones.
    pFolder->DeleteAllNotes();
    // A count of 12 gives the notes 1 to 10; zero or less gives none, and EnsureNotes is skipped.
    for (int i = 1; i <= pFolder->m_nAutoCalCount; ++i) {
        CString strName;
        strName.Format("%d", i);
        XMLelement* pRoot = pFolder->CreateNote(strName, 2, CString(), icons.nRoot, FALSE, CString());
        pRoot->SetValue("autocalparent", "true");
        pRoot->SetValue("expand", "true");
        pFolder->GetElements().Add(pRoot);
    }
    if (pFolder->m_nAutoCalCount > 0)
        CAutoCalendar(day, icons).EnsureNotes(*pFolder);
    folders.m_arFolders.Add(pFolder);
    folders.m_iCurFolder = (int)folders.m_arFolders.GetSize() - 1;
    return pFolder;
}

BOOL CFolderCommands::DeleteCurrentFolder(CFolderList& folders)
{
    int nCount = (int)folders.m_arFolders.GetSize();
    int nCurrent = folders.m_iCurFolder;
    if (nCount <= 1 || nCurrent < 0 || nCurrent >= nCount)
        return FALSE;
    CXMLTree* pFolder = folders.m_arFolders[nCurrent];
    // Taken out of the list before it is freed, so the list never holds a dangling pointer.
    folders.m_arFolders.RemoveAt(nCurrent);
    delete pFolder;
    // The left neighbour becomes current; when folder 0 goes, the former folder 1 slides into
    // index 0.
    folders.m_iCurFolder = nCurrent > 0 ? nCurrent - 1 : 0;
    return TRUE;
}

void CFolderCommands::MoveCurrentFolder(CFolderList& folders, int nIndex)
{
    int nCount = (int)folders.m_arFolders.GetSize();
    int nCurrent = folders.m_iCurFolder;
    if (nCurrent < 0 || nCurrent >= nCount)
        return;
    // nIndex is the place in the finished list. With A, B, C and A current, index 2 leaves B, C
    // after the removal and gives B, C, A. The limit nCount - 1 equals the shortened list's size,
    // so InsertAt appends at most.
    nIndex = nIndex < 0 ? 0 : (nIndex >= nCount ? nCount - 1 : nIndex);
    CXMLTree* pFolder = folders.m_arFolders[nCurrent];
    folders.m_arFolders.RemoveAt(nCurrent);
    folders.m_arFolders.InsertAt(nIndex, pFolder);
    folders.m_iCurFolder = nIndex;
}

void CFolderCommands::SortFolders(CFolderList& folders, BOOL bAscending)
{
    CArray<CXMLTree*, CXMLTree*>& a = folders.m_arFolders;
    for (int i = 0; i < a.GetSize(); ++i) {
        int nCandidate = i;
        for (int j = i + 1; j < a.GetSize(); ++j) {
            // Case counts, so capitals come first: b, a, C sorted ascending becomes C, a, b.
            int nCompare = a[j]->m_strName.Compare(a[nCandidate]->m_strName);
            if (bAscending ? nCompare < 0 : nCompare > 0)
                nCandidate = j;
        }
        CXMLTree* pSwap = a[i];
        a[i] = a[nCandidate];
        a[nCandidate] = pSwap;
    }
    folders.m_iCurFolder = 0;
}

int CFolderCommands::FindFolder(const CFolderList& folders, const CString& strName)
{
    for (int i = 0; i < folders.m_arFolders.GetSize(); ++i)
        if (folders.m_arFolders[i]->m_strName == strName)
            return i;
    return -1;
}
