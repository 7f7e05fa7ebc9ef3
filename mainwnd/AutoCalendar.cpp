/*
 * Keeps a year, month and day path of notes present in folders flagged as auto-calendar.
 * UpdateFolders picks the folders, EnsureNotes finds how deep the path already reaches under each
 * marked top-level note, and CreateNotes builds the rest and moves the selection to the new day.
 * Notes are matched by name against the day given at construction, so a later date needs a new
 * object.
 */
#include "mainwnd/AutoCalendar.h"
#include <ctime>
#include "model/FolderList.h"
#include "model/XMLTree.h"

// The strings serve as note names and search keys. "%B" follows the C locale, so a month note made
// under another locale may not be found again; "%d" pads to two digits, as in "05".
CCalendarDay CCalendarDay::Today()
{
    time_t now = time(nullptr);
    // Copied because localtime returns a pointer to storage that later calls may overwrite.
    struct tm local = *localtime(&now);
    char buf[64];
    CCalendarDay day;
    strftime(buf, sizeof buf, "%Y", &local);
    day.strYear = buf;
    strftime(buf, sizeof buf, "%B", &local);
    day.strMonth = buf;
    strftime(buf, sizeof buf, "%d", &local);
    day.strDay = buf;
    return day;
}

int CAutoCalendar::NextFolder(const CFolderList& folders, int nFrom)
{
    for (int i = nFrom < 0 ? 0 : nFrom; i < folders.m_arFolders.GetSize(); ++i)
        if (folders.m_arFolders[i]->m_bAutoCalendar)
            return i;
    return -1;
}

void CAutoCalendar::UpdateFolders(CFolderList& folders, int nFirst)
{
    // Resuming at i + 1 is what moves the loop on; NextFolder(folders, i) would return the same
    // folder again.
    for (int i = NextFolder(folders, nFirst); i >= 0; i = NextFolder(folders, i + 1))
        EnsureNotes(*folders.m_arFolders[i]);
}

void CAutoCalendar::EnsureNotes(CXMLTree& folder)
{
    CElementArray& aRoots = folder.GetElements();
    if (aRoots.GetSize() == 0) {
        CreateNotes(folder, kNothing, nullptr);
        return;
    }
    BOOL bMarked = FALSE;
    for (int i = 0; i < aRoots.GetSize(); ++i) {
        XMLelement* pRoot = aRoots[i];
        if (!pRoot->IsNote() || pRoot->GetValue("autocalparent") != "true")
            continue;
        bMarked = TRUE;
        XMLelement* pYear = FindChild(pRoot, m_Day.strYear);
        XMLelement* pMonth = pYear ? FindChild(pYear, m_Day.strMonth) : nullptr;
        // The first missing level decides where building starts. If the year exists but not the
        // month, kYear adds month and day under that year. If the day exists too, nothing changes,
        // the selection included.
        if (!pYear)
            CreateNotes(folder, kRoot, pRoot);
        else if (!pMonth)
            CreateNotes(folder, kYear, pYear);
        else if (!FindChild(pMonth, m_Day.strDay))
            CreateNotes(folder, kMonth, pMonth);
    }
    if (!bMarked)
        CreateNotes(folder, kNothing, nullptr);
}

XMLelement* CAutoCalendar::FindCalendarParent(const CElementArray* pElements)
{
    for (int i = 0; pElements && i < pElements->GetSize(); ++i)
        if ((*pElements)[i]->GetValue("autocalparent") == "true")
            return (*pElements)[i];
    return nullptr;
}

XMLelement* CAutoCalendar::FindChildCalendarParent(const XMLelement* pNote)
{
    return pNote ? FindCalendarParent(&pNote->m_aChildren) : nullptr;
}

// The level names the deepest note that exists, and pParent is that note; for kNothing it is
// ignored. Each step makes its note the parent and hands on to the next, so every entry level ends
// with a new day note.
void CAutoCalendar::CreateNotes(CXMLTree& folder, ELevel level, XMLelement* pParent)
{
    if (level == kNothing) {
        pParent = MakeNote(folder, "1", m_Icons.nRoot);
        // This value, not the name, identifies the root. Without it the next EnsureNotes would add
        // another root.
        pParent->SetValue("autocalparent", "true");
        pParent->SetValue("expand", "true");
        folder.GetElements().Add(pParent);
        level = kRoot;
    }
    if (level == kRoot) {
        XMLelement* pYear = MakeNote(folder, m_Day.strYear, m_Icons.nYear);
        pParent->m_aChildren.Add(pYear);
        pYear->SetValue("expand", "true");
        pParent = pYear;
        level = kYear;
    }
    if (level == kYear) {
        XMLelement* pMonth = MakeNote(folder, m_Day.strMonth, m_Icons.nMonth);
        pParent->m_aChildren.Add(pMonth);
        pParent->SetValue("expand", "true");
        pParent = pMonth;
    }
    XMLelement* pDay = MakeNote(folder, m_Day.strDay, m_Icons.nDay);
    pParent->m_aChildren.Add(pDay);
    pParent->SetValue("expand", "true");
    folder.MoveSelectedMark(pDay, MarkedTopLevelNote(folder));
}

XMLelement* CAutoCalendar::MakeNote(CXMLTree& folder, const CString& strName, int nIcon)
{
    return folder.CreateNote(strName, 2, CString(), nIcon, FALSE, CString());
}

XMLelement* CAutoCalendar::FindChild(XMLelement* pParent, const CString& strName)
{
    for (int i = 0; i < pParent->m_aChildren.GetSize(); ++i) {
        XMLelement* pChild = pParent->m_aChildren[i];
        // Looks at direct children only, so the same month name under another year doesn't match.
        // A renamed note counts as missing.
        if (pChild->IsNote() && pChild->GetValue("name") == strName)
            return pChild;
    }
    return nullptr;
}

XMLelement* CAutoCalendar::MarkedTopLevelNote(CXMLTree& folder)
{
    CElementArray& aRoots = folder.GetElements();
    for (int i = 0; i < aRoots.GetSize(); ++i)
        if (aRoots[i]->GetValue("selected") == "true")
            return aRoots[i];
    return nullptr;
}
