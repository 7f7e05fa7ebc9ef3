// The folder's note clipboard: a note copied or cut with its sub-notes and bodies, pasted
// as a copy of its own.
#include "model/XMLTree.h"
#include "model/ModelHooks.h"

// Owned here and NULL while nothing is copied. Its "content" keys refer to the bodies in
// g_aClipboardBodies, so the two are filled and emptied together. Being global, they let a note
// copied in one tree be pasted into another.
XMLelement* g_pClipboardNote = NULL;
CBodyArray g_aClipboardBodies;

void CXMLTree::ClearNoteClipboard()
{
    delete g_pClipboardNote;
    g_pClipboardNote = NULL;
    for (int i = 0; i < g_aClipboardBodies.GetSize(); ++i)
        delete g_aClipboardBodies[i];
    g_aClipboardBodies.RemoveAll();
}

BOOL CXMLTree::CopyNote(XMLelement* pNote, XMLelement** ppGone)
{
    if (!pNote)
        return FALSE;
    // The note and its sub-notes must all still be on disk. The test stands before the clearing,
    // so a refused copy leaves the earlier clipboard as it was.
    if (XMLelement* pGone = FirstNoteGoneFromDisk(pNote, TRUE)) {
        if (ppGone)
            *ppGone = pGone;
        return FALSE;
    }
    ClearNoteClipboard();
    g_pClipboardNote = pNote->Clone(&g_aClipboardBodies, &m_aBodies);
    // detached first: the copy's mark is its own, not a file of the note's directory
    if (m_bShared)
        DetachFromSharedFolder(g_pClipboardNote, g_aClipboardBodies);
    g_pClipboardNote->RemoveProperty("selected");
    return TRUE;
}

// Unlinks the body from its file, empties share_path, then does the same for the sub-notes. Bodies
// are found by the copy's own "content" keys, so aBodies must be the array Clone filled for it.
void CXMLTree::DetachFromSharedFolder(XMLelement* pNote, const CBodyArray& aBodies)
{
    const CString* pSharePath = pNote->m_properties.Find("share_path");
    if (pSharePath && !pSharePath->IsEmpty())
    {
        CBaseContentNode* pBody = CBaseContentNode::FindByKey(aBodies, pNote->GetValue("content"));
        if (pBody)
            pBody->Unlink();
        pNote->m_properties.SetValue("share_path", CString(), FALSE);
    }
    for (int i = 0; i < pNote->m_aChildren.GetSize(); ++i)
        if (pNote->m_aChildren[i]->IsNote())
            DetachFromSharedFolder(pNote->m_aChildren[i], aBodies);
}

XMLelement* CXMLTree::AppendCopy(const XMLelement& note, const CBodyArray& aSourceBodies, XMLelement* pParent)
{
    CBodyArray aNewBodies;
    XMLelement* pCopy = note.Clone(&aNewBodies, &aSourceBodies);
    // Outside a shared folder the copy keeps its text but no longer mirrors
    // into, or reads from, the directory of the note it was copied from.
    if (!m_bShared)
        DetachFromSharedFolder(pCopy, aNewBodies);
    GetChildElements(pParent).Add(pCopy);
    m_aBodies.Append(aNewBodies);
    return pCopy;
}

BOOL CXMLTree::PasteNote(XMLelement* pParent)
{
    if (!g_pClipboardNote || !FitsBelow(pParent, g_pClipboardNote))
        return FALSE;
    // The clipboard is cloned again rather than handed over, so it can be pasted repeatedly, each
    // time with bodies of its own.
    MoveSelectedMark(AppendCopy(*g_pClipboardNote, g_aClipboardBodies, pParent));
    return TRUE;
}

// Moves the element itself, so its bodies stay where they are; a NULL pNewParent means the top
// level. Contains counts the note itself, so neither the note nor one of its sub-notes can become
// its parent.
BOOL CXMLTree::RelinkNote(XMLelement* pNote, XMLelement* pNewParent)
{
    CElementArray aAncestors;
    if (!pNote || !GetAncestors(aAncestors, pNote) || pNote->Contains(pNewParent))
        return FALSE;
    if ((pNewParent && GetNoteLevel(pNewParent) < 0) || !FitsBelow(pNewParent, pNote))
        return FALSE;
    // The note comes first in the array and its parent second, so a single entry means a top-level
    // note, held in the list that NULL selects.
    CElementArray& aFrom = GetChildElements(aAncestors.GetSize() > 1 ? aAncestors[1] : NULL);
    for (int i = 0; i < aFrom.GetSize(); ++i)
        if (aFrom[i] == pNote)
        {
            aFrom.RemoveAt(i);
            break;
        }
    GetChildElements(pNewParent).Add(pNote);
    CModelHooks::SetModified();
    return TRUE;
}

XMLelement* CXMLTree::CopyNoteInto(const XMLelement* pNote, XMLelement* pNewParent)
{
    if (m_bShared || !pNote || GetNoteLevel(pNote) < 0 || (pNewParent && GetNoteLevel(pNewParent) < 0) ||
        !FitsBelow(pNewParent, pNote))
        return NULL;
    XMLelement* pCopy = AppendCopy(*pNote, m_aBodies, pNewParent);
    pCopy->RemoveProperty("selected", TRUE);
    CModelHooks::SetModified();
    return pCopy;
}

// The copy comes first, and nothing is deleted when it is refused.
BOOL CXMLTree::CutNote(XMLelement* pNote, XMLelement* pParent)
{
    if (!CopyNote(pNote))
        return FALSE;
    DeleteNote(pNote, &GetChildElements(pParent));
    return TRUE;
}
