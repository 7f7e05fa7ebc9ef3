// The notes of a folder: made, inserted, found, selected and deleted. The folder's record, its
// moves, its note clipboard and its shared directory are in XMLTree*.cpp beside it.
#include "model/XMLTree.h"
#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include "app/FolderHelpers.h"
#include "app/StringHelpers.h"
#include "model/ElementWalk.h"
#include "model/ModelHooks.h"
#include "model/NoteDirectoryFiles.h"
#include "model/NoteStatistics.h"
#include "model/ShareLinks.h"
#include "model/SharedTexts.h"

namespace
{
// Local time in fixed-width, zero-padded fields from year down to second, so comparing two such
// texts as strings also orders them by time.
CString CurrentTimeText()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    CString str;
    str.Format("%04d/%02d/%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour,
               st.wMinute, st.wSecond);
    // Notes made within the same second share the text.
    thread_local CString s_strLast;
    if (str != s_strLast)
        s_strLast = str;
    return s_strLast;
}

// Searches from the end, so children that are not notes and stand behind the last note are passed
// over. NULL when no child is a note.
XMLelement* LastChildNote(const XMLelement* pElement)
{
    for (int i = pElement->m_aChildren.GetSize() - 1; i >= 0; --i)
        if (pElement->m_aChildren[i]->IsNote())
            return pElement->m_aChildren[i];
    return NULL;
}

// Compacts the list in place and keeps its order. nKept never runs ahead of i, so no unread entry
// is overwritten: A, B, C without B becomes A, C with size 2. Only pointers are compared and
// dropped; nothing is deleted.
void RemoveEntries(CElementArray& aList, const std::unordered_set<const XMLelement*>& notes)
{
    int nKept = 0;
    for (int i = 0; i < aList.GetSize(); ++i)
        if (!notes.count(aList[i]))
            aList[nKept++] = aList[i];
    aList.SetSize(nKept);
}
}

CXMLTree::CXMLTree(const char* pszXml, int nLength)
    : CMiniXMLParser(pszXml, nLength), m_strName("Folder #1"), m_nIcon(47), m_bShared(0),
      m_bShowHidden(0), m_bDefaultBkColor(1), m_clrBackground(GetSysColor(COLOR_WINDOW)),
      m_bAutoCalendar(0), m_nAutoCalCount(0), m_nHScrollPos(0), m_nVScrollPos(0),
      m_pCurrentBody(NULL), m_pCurrentNote(NULL), m_aBackNotes(this), m_aForwardNotes(this)
{
    // Level 0 needs no parent note, so this works on an empty tree. It goes through InsertNote and
    // therefore calls the default-icon and modified hooks while the folder is still being
    // constructed.
    AddNote(0, "Note #1", 2, CString(), FALSE, CString());
}

// The bodies belong to the folder, since notes only name them by key, so they are deleted here one
// by one.
CXMLTree::~CXMLTree()
{
    for (int i = 0; i < m_aBodies.GetSize(); ++i)
        delete m_aBodies[i];
    m_aBodies.RemoveAll();
    m_pCurrentBody = NULL;
    m_pCurrentNote = NULL;
    ClearNoteClipboard();
    CHeldNote::OnFolderDestroyed(this);
    CShareLinks::CloseRoot(this);
}

CBaseContentNode* CXMLTree::FindContentNode(const CString& strKey, int& nIndex) const
{
    return CBaseContentNode::FindByKey(m_aBodies, strKey, &nIndex);
}

// A note stores only its body's key, under "content"; the body itself is looked up among the
// folder's bodies. NULL for no note or no matching body.
CBaseContentNode* CXMLTree::GetNoteBody(const XMLelement* pNote) const
{
    int nIndex = -1;
    return pNote ? FindContentNode(pNote->GetValue("content"), nIndex) : NULL;
}

void CXMLTree::AppendProperty(XMLelement* pNote, const CString& strName,
                               const CString& strValue)
{
    pNote->m_properties.Append(SharedText(strName), SharedText(strValue), 1,
                               static_cast<int>(pNote->m_aChildren.GetSize()));
}

// The note comes back in no list, but its body is already in m_aBodies. A caller that does not
// insert the note must therefore undo both, as InsertNote does. In a shared folder the
// description, password, icon and check mark come from files in the note's directory.
XMLelement* CXMLTree::CreateNote(const CString& strName, int nType, const CString& strText,
                                 int nIcon, BOOL bLinked, const CString& strFilePath)
{
    XMLelement* pNote = new XMLelement;
    pNote->m_strName = SharedText("source");

    CString strDir = GetFolderFromPath(strFilePath);
    AppendProperty(pNote, "share_path", strDir);
    AppendProperty(pNote, "name", strName);
    AppendProperty(pNote, "type", FormatInteger(nType, FALSE));
    AppendProperty(pNote, "description", CString());
    if (m_bShared)
        pNote->SetValue("description", ReadSharedFile(strDir, NoteDirectoryFiles::kDescription));
    AppendProperty(pNote, "password", CString());
    if (m_bShared)
        pNote->SetValue("password", ReadSharedFile(strDir, NoteDirectoryFiles::kPassword));
    AppendProperty(pNote, "Create time", CurrentTimeText());
    AppendProperty(pNote, "Modificate time", CurrentTimeText());
    AppendProperty(pNote, "icon", FormatInteger(nIcon, FALSE));
    if (m_bShared)
    {
        // In a shared folder the text read from the directory takes the place of nIcon.
        pNote->SetValue("icon", ReadSharedFile(strDir, NoteDirectoryFiles::kIcon));
        CString strChecked = ReadSharedFile(strDir, NoteDirectoryFiles::kCheck);
        // Unlike the other properties, "checked" is added only when there is a value for it.
        if (!strChecked.IsEmpty())
            AppendProperty(pNote, "checked", strChecked);
    }
    AppendProperty(pNote, "scroll_pos", "0");
    AppendProperty(pNote, "curline", "0");

    CBaseContentNode* pBody = CBaseContentNode::CreateOfKind(nType, strText, bLinked, strFilePath);
    // Without a body the note gets no "content" property at all.
    if (pBody)
    {
        m_aBodies.Add(pBody);
        AppendProperty(pNote, "content", pBody->m_sAddressHash);
    }
    return pNote;
}

// The body leaves the list and the current pointer before it is deleted, so neither is left
// pointing at freed memory. NULL is accepted, as for a note that got no body.
void CXMLTree::DeleteBody(CBaseContentNode* pBody)
{
    for (int i = 0; i < m_aBodies.GetSize(); ++i)
    {
        if (m_aBodies[i] == pBody)
        {
            m_aBodies.RemoveAt(i);
            break;
        }
    }
    if (m_pCurrentBody == pBody)
        m_pCurrentBody = NULL;
    delete pBody;
}

// Without a sibling the note goes to the end of the parent's children, or of the top-level list
// when pParent is NULL, and bBefore has no effect. A sibling must be in that same list; otherwise
// the result is NULL and the tree is unchanged.
XMLelement* CXMLTree::InsertNote(const CString& strName, XMLelement* pParent,
                                 XMLelement* pSibling, int nType, int nIcon,
                                 const CString& strText, BOOL bBefore, BOOL bLinked,
                                 const CString& strFilePath)
{
    XMLelement* pNote = CreateNote(strName, nType, strText, nIcon, bLinked, strFilePath);
    CElementArray& aList = pParent ? pParent->m_aChildren : GetElements();
    if (!pSibling)
    {
        aList.Add(pNote);
    }
    else
    {
        int nIndex = -1;
        for (int i = 0; i < aList.GetSize() && nIndex < 0; ++i)
            if (aList[i] == pSibling)
                nIndex = i;
        if (nIndex < 0)
        {
            // The body is found through the note's key, so it has to go before the note does.
            DeleteBody(GetNoteBody(pNote));
            delete pNote;
            return NULL;
        }
        // With the sibling at index 2, the new note lands at 2 when placed before it and at 3 when
        // placed after it.
        aList.InsertAt(bBefore ? nIndex : nIndex + 1, pNote);
    }
    CModelHooks::SetModified();
    return pNote;
}

// Gives the parent for a new last note on nLevel, so the note returned is one level higher. For
// nLevel 2 it takes the last top-level note, then that note's last child note. Only this last
// branch is followed: NULL if it ends too early, even where an earlier branch is deep enough.
XMLelement* CXMLTree::GetLastNoteAtLevel(int nLevel)
{
    if (nLevel <= 0)
        return NULL;  // top-level notes have no parent note
    const CElementArray& aRoots = GetElements();
    XMLelement* pParent = NULL;
    for (int i = aRoots.GetSize() - 1; i >= 0 && !pParent; --i)
        if (aRoots[i]->IsNote())
            pParent = aRoots[i];
    for (int i = 1; i < nLevel && pParent; ++i)
        pParent = LastChildNote(pParent);
    return pParent;
}

// Notes added in outline order rebuild the outline, because each goes below the last note one
// level up. A level cannot be skipped: level 2 straight after a level 0 note returns FALSE. So
// does a level above kMaxNoteLevel.
BOOL CXMLTree::AddNote(int nLevel, const CString& strName, int nType, const CString& strText,
                       BOOL bLinked, const CString& strFilePath)
{
    if (nLevel > kMaxNoteLevel)
        return FALSE;
    XMLelement* pParent = NULL;
    if (nLevel > 0)
    {
        pParent = GetLastNoteAtLevel(nLevel);
        if (!pParent)
            return FALSE;
    }
    return InsertNote(strName, pParent, NULL, nType, CModelHooks::GetDefaultIcon(), strText,
                      FALSE, bLinked, strFilePath) != NULL;
}

BOOL CXMLTree::HasViewPassword(const XMLelement* pNote)
{
    const CString strPassword = pNote->GetValue("password");
    // GetValue answers NOT_FOUND_VALUE for a property the note lacks, so that text must not count
    // as a password.
    return !strPassword.IsEmpty() && strPassword != NOT_FOUND_VALUE;
}

BOOL CXMLTree::OpensWithoutPasswordBox(const XMLelement* pNote) const
{
    return !HasViewPassword(pNote) || pNote->GetValue("password") == m_strViewPassword;
}

// Makes the note current and loads it into its view; NULL just clears the selection. No exception
// gets out: after one, no note is current. The result comes from the held note, so callers that
// need to know whether the load succeeded must look at m_pCurrentNote instead.
XMLelement* CXMLTree::SelectNote(XMLelement* pNote)
{
    const CHeldNote held(this, pNote);  // across the view's password box
    try
    {
        if (m_pCurrentNote)
            m_pCurrentNote->RemoveProperty("selected");
        m_pCurrentNote = pNote;
        m_pCurrentBody = pNote ? GetNoteBody(pNote) : NULL;
        if (!pNote)
            return NULL;
        int nType = atoi(pNote->GetValue("type"));
        // Other types become current without the view being asked to load anything. atoi gives 0
        // for text that does not start with a number, so such a note loads as type 0.
        if (nType >= 0 && nType <= 2)
            CModelHooks::pfnLoadNoteInView(nType, m_pCurrentBody, pNote);
        // The note may have gone while the password box was open, so it is touched again only if
        // it is still the held one.
        if (held.Get() == pNote)
            MoveSelectedMark(pNote);
    }
    catch (CException* e)
    {
        // Framework exceptions are caught by pointer and have to be released by the handler.
        e->Delete();
        m_pCurrentNote = NULL;
        m_pCurrentBody = NULL;
    }
    catch (...)
    {
        m_pCurrentNote = NULL;
        m_pCurrentBody = NULL;
    }
    return held.Get();
}

void CXMLTree::ClearSelected()
{
    CElementArray& aRoots = GetElements();
    for (int i = 0; i < aRoots.GetSize(); ++i)
        aRoots[i]->RemoveProperty("selected", TRUE);
}

// NULL stands for the folder's top level. The reference is to the live list, so changes made
// through it change the tree.
CElementArray& CXMLTree::GetChildElements(XMLelement* pNote)
{
    return pNote ? pNote->m_aChildren : GetElements();
}

BOOL CXMLTree::HasChildNotes(XMLelement* pNote)
{
    const CElementArray& aList = GetChildElements(pNote);
    for (int i = 0; i < aList.GetSize(); ++i)
        if (aList[i]->IsNote())
            return TRUE;
    return FALSE;
}

// Top-level notes are level 0; -1 means the note is not in this folder. nLevel is also the stop
// signal: once it is set, the visitor no longer lets the walk go deeper and the loop over the
// top-level elements ends.
int CXMLTree::GetNoteLevel(const XMLelement* pNote)
{
    const CElementArray& aRoots = GetElements();
    int nLevel = -1;
    for (int i = 0; i < aRoots.GetSize() && aRoots[i] && nLevel < 0; ++i)
        WalkElements(static_cast<const XMLelement*>(aRoots[i]), [&](const XMLelement* pElement, int nDepth) {
            if (pElement == pNote)
                nLevel = nDepth;
            return nLevel < 0 && pElement->HasChildNote();
        });
    return nLevel;
}

// The deepest note would land at the parent's level plus the subtree's height: a subtree of height
// 2 below a level 3 note reaches level 5. The top level counts as -1, so a single note there gets
// level 0. A NULL subtree stands for one new note.
BOOL CXMLTree::FitsBelow(const XMLelement* pParent, const XMLelement* pSubtree)
{
    int nParentLevel = pParent ? GetNoteLevel(pParent) : -1;
    int nHeight = pSubtree ? pSubtree->GetNoteHeight() : 1;
    return nParentLevel + nHeight <= kMaxNoteLevel;
}

BOOL CXMLTree::GetAncestors(CElementArray& aAncestors, const XMLelement* pNote)
{
    CElementArray& aRoots = GetElements();
    for (int i = 0; i < aRoots.GetSize(); ++i)
        if (aRoots[i]->IsNote() && aRoots[i]->CollectAncestors(aAncestors, pNote))
            break;
    // The whole array is tested, not just what was added here, so callers must pass it in empty.
    return aAncestors.GetSize() > 0;
}

CString CXMLTree::GetNamePath(const XMLelement* pNote, char cSeparator)
{
    CElementArray aAncestors;
    CString strPath;
    // The ancestors are read from the end of the array, so the outermost name comes first: entries
    // C, B, A with '/' give "A/B/C". An unknown note gives an empty path.
    if (pNote && GetAncestors(aAncestors, pNote))
        for (int i = (int)aAncestors.GetSize() - 1; i >= 0; --i)
        {
            strPath += aAncestors[i]->GetValue("name");
            if (i > 0)
                strPath += cSeparator;
        }
    return strPath;
}

// Matches pElement itself against aNames[nIndex] and each level below against the next name. With
// nIndex 1 and three names, pElement must bear the second and a child note the third. Where
// several siblings share a name, each of their branches is tried until one matches to the end.
XMLelement* CXMLTree::FindNoteByPath(XMLelement* pElement, const CStringArray& aNames, int nIndex)
{
    if (!pElement || nIndex < 0 || nIndex >= aNames.GetSize())
        return NULL;
    XMLelement* pFound = NULL;
    WalkElements(pElement, [&](XMLelement* pVisited, int nDepth) {
        if (pFound || (nDepth > 0 && !pVisited->IsNote()) || pVisited->GetValue("name") != aNames[nIndex + nDepth])
            return false;
        // A match on the last name ends the descent, which also keeps nIndex + nDepth inside
        // aNames.
        if (nIndex + nDepth == aNames.GetSize() - 1)
            pFound = pVisited;
        return !pFound;
    });
    return pFound;
}

// Clears what the folder keeps about a subtree: its bodies, the current note and the entries in
// m_aAllNotes. The elements are neither unlinked nor deleted; that is left to the caller, who must
// call this while the subtree is still whole.
void CXMLTree::ForgetSubtree(XMLelement* pNote)
{
    CStringArray aKeys;
    pNote->CollectContentIds(aKeys);
    // How often each key is named; as many bodies of that key go, the first ones.
    std::unordered_map<std::string, int> keys;
    for (int i = 0; i < aKeys.GetSize(); ++i)
        ++keys[static_cast<const char*>(aKeys[i])];
    // One pass over the bodies, whatever the size of the subtree.
    int nKept = 0;
    for (int i = 0; i < m_aBodies.GetSize(); ++i)
    {
        CBaseContentNode* pBody = m_aBodies[i];
        std::unordered_map<std::string, int>::iterator it = keys.find(static_cast<const char*>(pBody->m_sAddressHash));
        // If the subtree names a key twice and three bodies have it, the first two are deleted and
        // the third stays for a note elsewhere.
        if (it != keys.end() && it->second > 0)
        {
            --it->second;
            if (m_pCurrentBody == pBody)
                m_pCurrentBody = NULL;
            delete pBody;
        }
        else
        {
            m_aBodies[nKept++] = pBody;
        }
    }
    m_aBodies.SetSize(nKept);
    std::unordered_set<const XMLelement*> notes;
    WalkElements(static_cast<const XMLelement*>(pNote), [&](const XMLelement* pElement, int nDepth) {
        // The top element is taken whatever its kind, because DeleteAllNotes passes a bare holder.
        if (nDepth > 0 && !pElement->IsNote())
            return false;
        notes.insert(pElement);
        return true;
    });
    if (notes.count(m_pCurrentNote))
    {
        m_pCurrentNote = NULL;
        m_pCurrentBody = NULL;
    }
    // m_aAllNotes holds plain pointers, which would dangle once the caller deletes the notes.
    RemoveEntries(m_aAllNotes, notes);
}

// Searches pList, or the whole folder when it is NULL. Until it is found, pNote is only compared
// and never read, so a note that is not there gives FALSE with nothing changed.
BOOL CXMLTree::DeleteNote(XMLelement* pNote, CElementArray* pList)
{
    if (!pNote)
        return FALSE;
    // The list that holds the note: pList itself or the children of a note below it.
    CElementArray* pHolder = NULL;
    CElementArray& aList = pList ? *pList : GetElements();
    for (int i = 0; i < aList.GetSize() && !pHolder; ++i)
        WalkElements(aList[i], [&](XMLelement* pElement, int nDepth) {
            if (nDepth == 0 && pElement == pNote)
                pHolder = &aList;
            if (pHolder || !pElement->IsNote())
                return false;
            for (int j = 0; j < pElement->m_aChildren.GetSize() && !pHolder; ++j)
                if (pElement->m_aChildren[j] == pNote)
                    pHolder = &pElement->m_aChildren;
            return !pHolder;
        });
    if (!pHolder)
        return FALSE;
    // The order matters: ForgetSubtree reads the note's keys and children, then the note leaves
    // its list, and only then is it deleted.
    ForgetSubtree(pNote);
    for (int i = 0; i < pHolder->GetSize(); ++i)
        if ((*pHolder)[i] == pNote)
        {
            pHolder->RemoveAt(i);
            break;
        }
    delete pNote;
    CModelHooks::SetModified();
    return TRUE;
}

void CXMLTree::DeleteAllNotes()
{
    m_aAllNotes.RemoveAll();
    CElementArray& aRoots = GetElements();
    // The top-level notes go together, below one holder: one pass over the bodies
    // whatever their number; the holder deletes them.
    XMLelement all;
    for (int i = 0; i < aRoots.GetSize(); ++i)
        if (aRoots[i])
            all.m_aChildren.Add(aRoots[i]);
    // Emptied before the holder deletes the notes on return, so the folder never lists freed ones.
    aRoots.RemoveAll();
    ForgetSubtree(&all);
    if (all.m_aChildren.GetSize() > 0)
        CModelHooks::SetModified();
}

// Appends to m_aAllNotes without clearing it, so a second call over the same list would enter its
// notes twice. A note comes before its subnotes, and a NULL entry ends the collection.
void CXMLTree::CollectAllNotes(CElementArray& aList)
{
    for (int i = 0; i < aList.GetSize() && aList[i]; ++i)
        WalkElements(aList[i], [&](XMLelement* pElement, int) {
            if (pElement->IsNote())
                m_aAllNotes.Add(pElement);
            return pElement->HasChildNote() == TRUE;
        });
}

void CXMLTree::WriteNoteStatistics(XMLelement* pNote)
{
    if (!pNote)
        return;
    CString strViewText;
    int nViewLines = 0;
    CBaseContentNode* pBody = GetNoteBody(pNote);
    // The current note is counted as its view shows it, with the view's own number of lines. For
    // another note, the line breaks in the converted text plus one are taken: "a\nb" gives 2.
    if (pNote == m_pCurrentNote)
        CModelHooks::pfnGetViewText(strViewText, nViewLines);
    else if (pBody && CModelHooks::pfnRichTextToPlain(ReadNoteBody(pNote), strViewText))
        nViewLines = (int)std::count((const char*)strViewText, (const char*)strViewText + strViewText.GetLength(),
                                     '\n') + 1;  // a note that is not shown: its paragraphs
    // each subnote's text too from the directory that holds it now
    CNoteStatistics statistics(*pNote, m_aBodies, [this](XMLelement& note) { return ReadNoteBody(&note); },
                               strViewText, nViewLines);
    CString strPath = GetAppFolder() + "Stat.html";
    CModelHooks::WriteTextFile(strPath, statistics.BuildPage());
    // The page exists only during this call, so the hook must be done with the file when it
    // returns.
    CModelHooks::pfnShowNoteStatistics();
    DeleteFileA(strPath);
}
