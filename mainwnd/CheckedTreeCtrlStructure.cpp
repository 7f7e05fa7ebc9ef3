// The note tree's commands that change the shape of the current folder (moves,
// sorts, expansion, the note clipboard, numbering) and those that move the
// selection (navigation keys, back and forward, to the top-level note).
#include "mainwnd/CheckedTreeCtrl.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"

void CCheckedTreeCtrl::MoveSelectedNote(Direction direction)
{
    // in a shared folder the directories move: only while the note's still holds the note, which
    // a refill may have made anew
    XMLelement* pNote = SelectedNoteToWrite();
    if (!pNote)
        return;
    // Looked up by the regained note rather than taken from the caret, so that the item and the
    // note belong together. Without an item there are no neighbours to move between.
    HTREEITEM hCaret = ItemOfNote(pNote);
    if (!hCaret)
        return;
    HTREEITEM hParent = GetParentItem(hCaret);
    XMLelement* pParent = NoteOf(hParent);
    CXMLTree* pFolder = GetCurrentFolder();
    BOOL bMoved = FALSE;
    switch (direction) {
    case kUp: bMoved = pFolder->MoveNoteUp(pParent, pNote); break;
    case kDown: bMoved = pFolder->MoveNoteDown(pParent, pNote); break;
    // Moving left takes the note out of its parent, so the grandparent is needed too; for a
    // top-level note there is none and null is passed.
    case kLeft: bMoved = pFolder->MoveNoteLeft(pParent, pNote, hParent ? NoteOf(GetParentItem(hParent)) : nullptr); break;
    case kRight:
        // Moving right puts the note below its previous sibling. The fit is tested first, and a
        // refusal has already warned the user, so nothing moves.
        bMoved = FitsBelowOrWarn(NoteOf(GetPrevSiblingItem(hCaret)), pNote) &&
                 pFolder->MoveNoteRight(pParent, pNote, NoteOf(GetPrevSiblingItem(hCaret)));
        break;
    }
    // A move that was not made leaves the tree as it stands, without a refill.
    if (bMoved)
        FillTree(TRUE);
}

void CCheckedTreeCtrl::MoveSelectedNoteUp() { MoveSelectedNote(kUp); }
void CCheckedTreeCtrl::MoveSelectedNoteDown() { MoveSelectedNote(kDown); }
void CCheckedTreeCtrl::MoveSelectedNoteLeft() { MoveSelectedNote(kLeft); }
void CCheckedTreeCtrl::MoveSelectedNoteRight() { MoveSelectedNote(kRight); }

// ---- sorts ----

void CCheckedTreeCtrl::SortNotes(BOOL bSubnotes, const char* pszProperty, const char* pszKey)
{
    // For the whole folder pNote stays null, and that null is what tells the folder's SortNotes to
    // sort from the top.
    CXMLTree* pFolder = nullptr;
    XMLelement* pNote = nullptr;
    // Just one of the two questions runs. Each fills pFolder, which is the folder as it is after
    // the box and the one to sort.
    if (bSubnotes ? !(pNote = SelectedNoteAfterYes("Are you sure", pszKey, &pFolder))
                  : !(pFolder = CurrentFolderAcrossBox([&](CXMLTree&) {
                        return CNoteTreeHooks::pfnAskOnce("Are you sure", pszKey, "Question") == IDYES;
                    })))
        return;
    // With subnotes the view was already stored by SelectedNoteAcrossBox; the folder path does not
    // do it.
    if (!bSubnotes)
        StoreActiveView();
    // A failure is told but does not end the command: the folder still counts as modified and the
    // tree is refilled to show the order it has now.
    if (!pFolder->SortNotes(pNote, pszProperty))
        CNoteTreeHooks::pfnShowWarning("Cannot rename the note folders in " + pFolder->m_strSharePath, "Warning");
    CModelHooks::SetModified();
    FillTree(TRUE);
}

// The middle text names the property to sort by and has to keep its exact spelling, "Modificate
// time" included. The last one is the key of the question, a different one for each of the six
// commands.
void CCheckedTreeCtrl::SortSubnotesByName() { SortNotes(TRUE, "name", "NodeSort"); }
void CCheckedTreeCtrl::SortSubnotesByCreationTime() { SortNotes(TRUE, "Create time", "SortCrTime"); }
void CCheckedTreeCtrl::SortSubnotesByModificationTime() { SortNotes(TRUE, "Modificate time", "SortMdTime"); }
void CCheckedTreeCtrl::SortAllByName() { SortNotes(FALSE, "name", "SortAllTree"); }
void CCheckedTreeCtrl::SortAllByCreationTime() { SortNotes(FALSE, "Create time", "SortCrTimeAll"); }
void CCheckedTreeCtrl::SortAllByModificationTime() { SortNotes(FALSE, "Modificate time", "SortMdTimeAll"); }

// ---- expansion ----

// "expand" on the note and every note below it; with no note on the whole folder.
void CCheckedTreeCtrl::SetExpanded(XMLelement* pNote, BOOL bExpand)
{
    StoreActiveView();
    CElementArray& aTop = GetCurrentFolder()->GetElements();
    // With a note the loop runs once, on that note; without one it goes over the top-level
    // elements, and the TRUE arguments carry the change down from there.
    for (int i = 0; i < (pNote ? 1 : aTop.GetSize()); ++i) {
        XMLelement* p = pNote ? pNote : aTop[i];
        // Collapsed is the absence of the property, so collapsing is this removal alone and
        // expanding adds "true" afterwards.
        p->RemoveProperty("expand", TRUE);
        if (bExpand)
            p->AddProperty("expand", "true", TRUE);
    }
    CModelHooks::SetModified();
    FillTree(TRUE);
}

void CCheckedTreeCtrl::CollapseAll()
{
    HTREEITEM hCaret = GetSelectedItem();
    XMLelement* pNote = NoteOf(hCaret);
    // Collapsing hides just the notes below the top level. A selected top-level note stays in
    // sight and keeps its mark; a deeper one loses it before the refill.
    if (pNote && GetParentItem(hCaret)) {
        pNote->RemoveProperty("selected", TRUE);  // no hidden note stays selected
        GetCurrentFolder()->MoveSelectedMark(nullptr);
    }
    SetExpanded(nullptr, FALSE);
}

void CCheckedTreeCtrl::CollapseSubnotes()
{
    if (XMLelement* pNote = GetSelectedNote())
        SetExpanded(pNote, FALSE);
}

void CCheckedTreeCtrl::ExpandSubnotes()
{
    if (XMLelement* pNote = GetSelectedNote())
        SetExpanded(pNote, TRUE);
}

void CCheckedTreeCtrl::ExpandAll()
{
    SetExpanded(nullptr, TRUE);
}

// Lets the tree's own key handling do the work. The key is posted, not sent, so it is handled
// after the current command has returned.
void CCheckedTreeCtrl::PostTreeKey(UINT nKey)
{
    if (HasSelectedNote())
        PostMessage(WM_KEYDOWN, nKey, 0);
}

// In a standard tree view the numeric minus and plus keys close and open the selected item by one
// level, and Backspace selects its parent.
void CCheckedTreeCtrl::CollapseSingleLevel() { PostTreeKey(VK_SUBTRACT); }
void CCheckedTreeCtrl::ExpandSingleLevel() { PostTreeKey(VK_ADD); }
void CCheckedTreeCtrl::NavigateUp() { PostTreeKey(VK_UP); }
void CCheckedTreeCtrl::NavigateDown() { PostTreeKey(VK_DOWN); }
void CCheckedTreeCtrl::NavigateLeft() { PostTreeKey(VK_LEFT); }
void CCheckedTreeCtrl::NavigateRight() { PostTreeKey(VK_RIGHT); }
void CCheckedTreeCtrl::NavigateToParent() { PostTreeKey(VK_BACK); }

// ---- note clipboard and numbering ----

BOOL CCheckedTreeCtrl::CopyOrSayGone(XMLelement* pNote)
{
    // The answer tests true on success, and eKind tells the refusals apart: a note that is gone
    // calls for a refill, other failures leave the tree alone.
    const CNoteStore::Answer copied = CNoteStore(*GetCurrentFolder()).Copy(pNote);
    CNoteTreeHooks::Say(copied);
    if (copied.eKind == CNoteStore::Answer::kGone)
        FillTree(TRUE);  // another user's change took it: the tree shows the folder as it is now
    return copied ? TRUE : FALSE;
}

void CCheckedTreeCtrl::CopySelectedNote()
{
    if (XMLelement* pNote = GetSelectedNote()) {
        StoreActiveView();  // the copy carries the text as shown
        CopyOrSayGone(pNote);
    }
}

void CCheckedTreeCtrl::CutSelectedNote()
{
    HTREEITEM hCaret = GetSelectedItem();
    XMLelement* pNote = NoteOf(hCaret);
    if (!pNote)
        return;
    StoreActiveView();
    // Cut also takes the parent, found through the tree item, so hCaret must still be valid here;
    // the refill comes last.
    const CNoteStore::Answer cut = CNoteStore(*GetCurrentFolder()).Cut(pNote, NoteOf(GetParentItem(hCaret)));
    CNoteTreeHooks::Say(cut);
    if (cut)
        CModelHooks::SetModified();
    FillTree(TRUE);
}

void CCheckedTreeCtrl::PasteIntoSelectedNote()
{
    XMLelement* pNote = GetSelectedNote();
    // Tested before anything is stored or pasted. A missing note or an empty clipboard ends
    // silently, a note that does not fit ends with a warning.
    if (!pNote || !g_pClipboardNote || !FitsBelowOrWarn(pNote, g_pClipboardNote))
        return;
    StoreActiveView();
    // under the note chosen, where the disk holds it now
    const CNoteStore::Answer pasted = CNoteStore(*GetCurrentFolder()).Paste(pNote);
    CNoteTreeHooks::Say(pasted);
    if (pasted)
        CModelHooks::SetModified();
    FillTree(TRUE);
}

void CCheckedTreeCtrl::AutoNumberNotes()
{
    CXMLTree* pFolder = nullptr;
    XMLelement* pNote = SelectedNoteAfterYes("Are you sure", "Numbering", &pFolder);
    if (!pNote)
        return;
    // the subnotes the user was asked about, each where the disk holds it now, before their names change
    CNoteTreeHooks::Say(CNoteStore(*pFolder).NumberNotes(pNote));
    FillTree(TRUE);
}

// ---- back, forward, to the top ----

void CCheckedTreeCtrl::SelectThroughRefill(XMLelement* pTarget)
{
    // The selection changes by moving the mark in the folder's data and refilling, not by picking
    // an item. Callers must first have asked MayLeaveNote and stored the active view, as both here
    // do.
    GetCurrentFolder()->MoveSelectedMark(pTarget, GetSelectedNote());
    FillTree(TRUE);
}

void CCheckedTreeCtrl::NavigateHistory(BOOL bBack)
{
    CXMLTree* pFolder = GetCurrentFolder();
    // Two stacks that trade notes. With A, B behind, C selected and nothing ahead, going back
    // selects B, leaves A behind and puts C ahead; going forward then selects C and puts B behind
    // again.
    CNoteHistory& aFrom = bBack ? pFolder->m_aBackNotes : pFolder->m_aForwardNotes;
    CNoteHistory& aTo = bBack ? pFolder->m_aForwardNotes : pFolder->m_aBackNotes;
    int nLast = (int)aFrom.GetSize() - 1;
    // An empty list beeps on the way back and is silent on the way forward.
    if (nLast < 0) {
        if (bBack)
            ::MessageBeep(0xFFFFFFFF);
        return;
    }
    // Asked before either list changes, so a refusal leaves the history as it was.
    if (!CNoteViews::MayLeaveNote())
        return;
    StoreActiveView();
    // Read before the removal, which takes the entry out of the list.
    XMLelement* pTarget = aFrom[nLast];
    aFrom.RemoveAt(nLast);
    if (XMLelement* pSelected = GetSelectedNote())
        aTo.Add(pSelected);
    SelectThroughRefill(pTarget);
}

void CCheckedTreeCtrl::NavigateBack() { NavigateHistory(TRUE); }
void CCheckedTreeCtrl::NavigateForward() { NavigateHistory(FALSE); }

void CCheckedTreeCtrl::NavigateToRoot()
{
    HTREEITEM hItem = GetSelectedItem();
    if (!NoteOf(hItem) || !GetParentItem(hItem))
        return;
    // Ends at the item that has no parent, the top-level one. The test above has already ruled out
    // a start from there.
    while (HTREEITEM hParent = GetParentItem(hItem))
        hItem = hParent;
    if (XMLelement* pTop = NoteOf(hItem); pTop && CNoteViews::MayLeaveNote()) {
        StoreActiveView();
        SelectThroughRefill(pTop);
    }
}
