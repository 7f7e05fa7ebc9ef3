// The folder's notes moved: the selected mark, up, down, left, right and sorted, with their
// directories in a shared folder.
#include "model/XMLTree.h"
#include <vector>
#include "model/SharedFolderDirectory.h"

namespace
{
int IndexOf(const CElementArray& aList, const XMLelement* pElement)
{
    for (int i = 0; i < aList.GetSize(); ++i)
        if (aList[i] == pElement)
            return i;
    return -1;
}

// The nearest note in the list before (nStep -1) or after (nStep 1) position nIndex; -1 when none.
int NeighbourNote(const CElementArray& aList, int nIndex, int nStep)
{
    for (int i = nIndex + nStep; i >= 0 && i < aList.GetSize(); i += nStep)
        if (aList[i]->IsNote())
            return i;
    return -1;
}
}

// AddProperty does not look for an existing property, so the mark is taken off pNote as well as
// off the other two before it is added. The result tells whether the mirror files followed; the
// marks in memory move either way.
BOOL CXMLTree::MoveSelectedMark(XMLelement* pNote, XMLelement* pAlsoFrom, CString* pstrFailure)
{
    BOOL bMirrored = TRUE;
    CString strNotDeleted, strNotWritten;
    for (XMLelement* pFrom : { pAlsoFrom, m_pCurrentNote, pNote })
        if (pFrom)
            bMirrored &= pFrom->RemoveProperty("selected", FALSE, &strNotDeleted);
    if (pNote)
        bMirrored &= pNote->AddProperty("selected", "true", FALSE, &strNotWritten);
    // One path is reported, and a file that could not be deleted goes before one that could not be
    // written.
    if (pstrFailure && !bMirrored)
        *pstrFailure = strNotDeleted.IsEmpty() ? "Cannot write the file " + strNotWritten
                                               : "Cannot delete the file " + strNotDeleted;
    // ReadMirrorFiles compares this number when the share is read again, so the choice outlives
    // the elements; 0 lets the share's own marks count.
    if (m_bShared)
        m_nChosenDirectoryId = pNote ? pNote->m_nDirectoryId : 0;
    return bMirrored;
}

void CXMLTree::ChooseNoteDirectory(const CString& strDir)
{
    if (m_bShared)
        m_nChosenDirectoryId = CSharedFolderDirectory::GetDirectoryId(strDir);
}

// Swaps the note with the nearest note on that side and leaves elements between them in place.
// With note A at 0, another element at 1 and note B at 2, moving B up gives B, element, A. In a
// shared folder the directories are moved and the list here stays as it is.
BOOL CXMLTree::MoveNoteBy(XMLelement* pParent, XMLelement* pNote, int nStep)
{
    CElementArray& aList = GetChildElements(pParent);
    int nIndex = IndexOf(aList, pNote);
    int nOther = nIndex < 0 ? -1 : NeighbourNote(aList, nIndex, nStep);
    if (nOther < 0)
        return FALSE;
    if (m_bShared)
    {
        CSharedFolderDirectory directory(m_strSharePath);
        CString strDir = pNote->GetValue("share_path");
        return IsOwnNoteDirectory(pNote) &&
               (nStep < 0 ? directory.MoveUp(strDir) : directory.MoveDown(strDir));
    }
    ClearSelected();
    aList[nIndex] = aList[nOther];
    aList[nOther] = pNote;
    MoveSelectedMark(pNote);
    return TRUE;
}

BOOL CXMLTree::MoveNoteUp(XMLelement* pParent, XMLelement* pNote)
{
    return MoveNoteBy(pParent, pNote, -1);
}

BOOL CXMLTree::MoveNoteDown(XMLelement* pParent, XMLelement* pNote)
{
    return MoveNoteBy(pParent, pNote, 1);
}

BOOL CXMLTree::MoveNoteLeft(XMLelement* pParent, XMLelement* pNote, XMLelement* pGrandparent)
{
    if (!pParent)
        return FALSE;
    int nIndex = IndexOf(pParent->m_aChildren, pNote);
    CElementArray& aOuter = GetChildElements(pGrandparent);
    int nParentIndex = IndexOf(aOuter, pParent);
    if (nIndex < 0 || nParentIndex < 0)
        return FALSE;
    if (m_bShared)
        return IsOwnNoteDirectory(pNote) && IsOwnNoteDirectory(pParent) &&
               CSharedFolderDirectory(m_strSharePath)
                   .MoveLeft(pNote->GetValue("share_path"), pParent->GetValue("share_path"));
    ClearSelected();
    pParent->m_aChildren.RemoveAt(nIndex);
    // Directly after its old parent: with the parent at 2 the note lands at 3. Taking it out of
    // the parent's children did not shift aOuter, so the index still holds.
    aOuter.InsertAt(nParentIndex + 1, pNote);
    MoveSelectedMark(pNote);
    return TRUE;
}

BOOL CXMLTree::MoveNoteRight(XMLelement* pParent, XMLelement* pNote, XMLelement* pPrevious)
{
    CElementArray& aList = GetChildElements(pParent);
    int nIndex = IndexOf(aList, pNote);
    int nPrevious = nIndex < 0 ? -1 : NeighbourNote(aList, nIndex, -1);
    if (nPrevious < 0)
        return FALSE;
    // A caller may name the note to go under. It need not be the nearest one, but it must be a
    // note of the same list and not stand after pNote.
    if (pPrevious)
    {
        nPrevious = IndexOf(aList, pPrevious);
        if (nPrevious < 0 || nPrevious > nIndex || !pPrevious->IsNote())
            return FALSE;
    }
    XMLelement* pTarget = aList[nPrevious];
    if (!FitsBelow(pTarget, pNote))
        return FALSE;
    if (m_bShared)
        return IsOwnNoteDirectory(pNote) && IsOwnNoteDirectory(pTarget) &&
               CSharedFolderDirectory(m_strSharePath)
                   .MoveRight(pNote->GetValue("share_path"), pTarget->GetValue("share_path"));
    ClearSelected();
    aList.RemoveAt(nIndex);
    pTarget->m_aChildren.Add(pNote);
    MoveSelectedMark(pNote);
    return TRUE;
}

// Gives up at the first note without a directory of its own, so a partly known list is not
// renumbered.
BOOL CXMLTree::CollectDirectories(const CElementArray& aList, CStringArray& aDirs) const
{
    for (int i = 0; i < aList.GetSize(); ++i)
        if (aList[i]->IsNote())
        {
            if (!IsOwnNoteDirectory(aList[i]))
                return FALSE;
            aDirs.Add(aList[i]->GetValue("share_path"));
        }
    return TRUE;
}

// Sorts the direct sub-notes of pParent, or with no parent those of each top-level note and then
// the top level itself; deeper levels keep their order. In a shared folder the directories are
// then handed over in the new order to be renumbered.
BOOL CXMLTree::SortNotes(XMLelement* pParent, const CString& strProperty)
{
    // the lists to sort; in a shared folder the sub-notes' directories go first, while
    // their parents' directories keep their names
    std::vector<CElementArray*> lists;
    CElementArray& aTop = GetElements();
    if (pParent)
        lists.push_back(&pParent->m_aChildren);
    else
        for (int i = 0; i < aTop.GetSize(); ++i)
            if (aTop[i]->IsNote())
                lists.push_back(&aTop[i]->m_aChildren);
    // One slot for each list, and one more for the top level that joins the lists below: three
    // top-level notes make four. Sized once, because aLists keeps pointers to the slots.
    std::vector<CStringArray> dirs(lists.size() + (pParent ? 0 : 1));
    for (CElementArray* pList : lists)
        XMLelement::SortNotes(*pList, strProperty);
    if (!pParent)
    {
        XMLelement::SortNotes(aTop, strProperty);
        lists.push_back(&aTop);
    }
    if (!m_bShared)
        return TRUE;
    std::vector<const CStringArray*> aLists;
    for (size_t i = 0; i < lists.size(); ++i)
    {
        if (!CollectDirectories(*lists[i], dirs[i]))
            return FALSE;
        aLists.push_back(&dirs[i]);
    }
    return CSharedFolderDirectory(m_strSharePath).RenumberAll(aLists);
}
